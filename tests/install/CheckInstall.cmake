# Installs the build tree BUILD_DIR into a fresh DESTDIR under WORK_DIR with the prefix /usr and
# checks what lands there.
include(${CMAKE_CURRENT_LIST_DIR}/InstalledTree.cmake)

file(REMOVE_RECURSE "${WORK_DIR}")
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env DESTDIR=${WORK_DIR} ${CMAKE_COMMAND} --install ${BUILD_DIR}
          --prefix /usr
  RESULT_VARIABLE status)
if(status)
  pradolin_fail("cmake --install failed: ${status}")
endif()
pradolin_check_tree("${WORK_DIR}/usr" "${SOURCE_DIR}")
file(REMOVE_RECURSE "${WORK_DIR}")
