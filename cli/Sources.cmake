# The sources of the batch reader and the result forms, which need no Qt: the library below and
# the fuzz build (tests/fuzz/project) compile the same list.
set(PRADOLIN_CLI_CORE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/Batch.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ClaimsBatch.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ClaimsFormat.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ClaimsInput.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CsvFields.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InsolvencyCase.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InsolvencyFormat.cpp
  ${CMAKE_CURRENT_LIST_DIR}/JsonLine.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LineReader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Progress.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ResultFormat.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Streams.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TextForms.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TextTable.cpp
)
