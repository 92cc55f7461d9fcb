# The compiler warnings of the project's own code, as an interface target that every target links
# privately: all and extra warnings, turned into errors when PRADOLIN_WERROR is on.
add_library(pradolin_warnings INTERFACE)
if(MSVC)
  target_compile_options(pradolin_warnings INTERFACE /W4 $<$<BOOL:${PRADOLIN_WERROR}>:/WX>)
else()
  target_compile_options(pradolin_warnings INTERFACE -Wall -Wextra
                         $<$<BOOL:${PRADOLIN_WERROR}>:-Werror>)
endif()
