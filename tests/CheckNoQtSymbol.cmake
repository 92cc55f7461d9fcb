# Fails when FILE, a static library or an executable, has an undefined symbol of Qt: one of its
# classes (QString::...), its namespace (Qt::...), its free functions (qt_assert, qHash, ...) or a
# symbol versioned by a Qt library (@Qt_6). Run as: cmake -DNM=... -DFILE=... -P CheckNoQtSymbol.cmake
execute_process(COMMAND ${NM} -u -C ${FILE} OUTPUT_VARIABLE symbols ERROR_VARIABLE errors
                RESULT_VARIABLE status)
if(status)
  message(FATAL_ERROR "${NM} failed on ${FILE}: ${errors}")
endif()
string(REGEX MATCHALL "[^\n]*[^A-Za-z0-9_\n](Q[A-Z]|Qt::|qt_|q[A-Z]|@Qt_)[^\n]*" qt "${symbols}")
if(qt)
  string(REPLACE ";" "\n" qt "${qt}")
  message(FATAL_ERROR "needs Qt\n${FILE}:\n${qt}")
endif()
string(REGEX MATCHALL "\n[^\n]* U [^\n]*" undefined "${symbols}")
list(LENGTH undefined count)
message(STATUS "${FILE}: ${count} undefined symbols, none of Qt")
