# Runs the generator of the table of periods on TABLE and checks that it refuses the table: exit
# status 1, a message on standard error that holds FRAGMENT, and no OUTPUT written.
#   cmake -DPYTHON=... -DGENERATOR=... -DTABLE=... -DOUTPUT=... -DFRAGMENT=... -P RunGeneratorRefusal.cmake
file(REMOVE ${OUTPUT})
execute_process(COMMAND ${PYTHON} ${GENERATOR} --function Table ${TABLE} ${OUTPUT}
                RESULT_VARIABLE status ERROR_VARIABLE err)
string(FIND "${err}" "${FRAGMENT}" at)
if(NOT status EQUAL 1 OR at EQUAL -1 OR EXISTS ${OUTPUT})
  message(FATAL_ERROR "${TABLE}: exit status ${status}, expected 1 and a message with "
                      "${FRAGMENT}\n--- stderr:\n${err}")
endif()
