# The sources of pradolin_conversions, also compiled by the fuzz build (tests/fuzz/project),
# which is a project of its own.
set(PRADOLIN_CONVERSIONS_DIR ${CMAKE_CURRENT_LIST_DIR})
set(PRADOLIN_CONVERSIONS_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/AmountReading.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AmountText.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BigNatural.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Conversions.cpp
)
