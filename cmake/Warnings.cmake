# Every target of the project links this interface library for its warning flags.
add_library(varnholt_warnings INTERFACE)
if(MSVC)
    target_compile_options(varnholt_warnings INTERFACE /W4 $<$<BOOL:${VARNHOLT_WERROR}>:/WX>)
else()
    target_compile_options(varnholt_warnings INTERFACE
        -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion
        $<$<BOOL:${VARNHOLT_WERROR}>:-Werror>)
endif()
