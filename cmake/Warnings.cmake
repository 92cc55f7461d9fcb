# The compiler warnings of the project's own code, as an interface target that every target links
# privately, turned into errors when PRADOLIN_WERROR is on. Beyond all and extra warnings: names
# that hide others, classes that are not safe to derive from or whose overrides do not match,
# casts that drop const or hide what they do, implicit conversions that lose value (an Amount
# silently going through double), unchecked format strings, a case falling into the next, an
# override not marked as one, stray semicolons and 0 for a null pointer. GCC adds its checks of
# repeated conditions and branches, of suspicious logical operators, and of functions with external
# linkage that no header declares.
add_library(pradolin_warnings INTERFACE)
if(MSVC)
  target_compile_options(pradolin_warnings INTERFACE /W4 $<$<BOOL:${PRADOLIN_WERROR}>:/WX>)
else()
  set(warnings
      -Wall
      -Wextra
      -Wshadow
      -Wnon-virtual-dtor
      -Woverloaded-virtual
      -Wold-style-cast
      -Wcast-qual
      -Wconversion
      -Wformat=2
      -Wimplicit-fallthrough
      -Wsuggest-override
      -Wextra-semi
      -Wzero-as-null-pointer-constant)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    list(APPEND warnings -Wduplicated-cond -Wduplicated-branches -Wlogical-op
         -Wmissing-declarations)
  elseif(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    # Clang's -Wconversion also covers mixing signed and unsigned, which the code does freely.
    list(APPEND warnings -Wno-sign-conversion)
  endif()
  target_compile_options(pradolin_warnings INTERFACE ${warnings}
                         $<$<BOOL:${PRADOLIN_WERROR}>:-Werror>)
endif()
