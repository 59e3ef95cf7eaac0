# Starts the editor with a display that cannot be opened: it must say so in its own words and
# end with exit code 1, not abort. Run with -DPROGRAM=path/to/varnholt.
execute_process(
    COMMAND ${CMAKE_COMMAND} -E env --unset=WAYLAND_DISPLAY DISPLAY=:31999 QT_QPA_PLATFORM=xcb
        ${PROGRAM}
    RESULT_VARIABLE result ERROR_VARIABLE error OUTPUT_VARIABLE output TIMEOUT 60)
if(NOT result EQUAL 1)
    message(FATAL_ERROR "exit code ${result}, expected 1\n${error}")
endif()
if(NOT error MATCHES "varnholt: no screen to show the window on \\(the display \":31999\" cannot be opened\\)\n$")
    message(FATAL_ERROR "unexpected message:\n${error}")
endif()
