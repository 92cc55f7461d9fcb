# GoogleTest for the Windows build, compiled from the sources that Debian's googletest package
# ships; they name their targets GTest::gtest and GTest::gtest_main as find_package(GTest) does.
set(PRADOLIN_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest's source folder")
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(${PRADOLIN_GOOGLETEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)

# The cases are listed by running the test program under Wine when CTest starts; a Wine that
# has to start its server first takes longer than GoogleTest's default of 5 seconds.
function(gtest_discover_tests target)
  _gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 ${ARGN})
endfunction()

# The build makes the Wine prefixes of the two locales that the tests use, so that no test
# waits for one.
set(prefixes)
foreach(locale en_US cs_CZ)
  add_custom_command(OUTPUT ${PRADOLIN_WINE_STATE}/prefix-${locale}/.ready
                     COMMAND env LC_ALL=${locale}.UTF-8 ${CMAKE_CROSSCOMPILING_EMULATOR}
                     COMMENT "Making the Wine prefix for ${locale}" VERBATIM)
  list(APPEND prefixes ${PRADOLIN_WINE_STATE}/prefix-${locale}/.ready)
endforeach()
add_custom_target(pradolin_wine_prefixes ALL DEPENDS ${prefixes})
