# The DLLs a Windows build of the editor needs beside its programs: Qt's (Core, Gui, Widgets),
# the plugins Qt loads at run time (the platform, the Windows style, the image formats), and the
# MinGW-w64 runtime that Qt's DLLs were linked with. The programs themselves link the runtime
# statically; Qt's DLLs import it.
#
# Sets VARNHOLT_WINDOWS_RUNTIME_DLLS (full paths of the MinGW runtime DLLs) and copies them into
# <build>/mingw-runtime, the folder the windows-program test preset puts on Wine's path beside Qt's bin.
if(NOT WIN32)
    return()
endif()

set(VARNHOLT_WINDOWS_RUNTIME_DLLS)
# Only MinGW-w64 has these DLLs; an MSVC build uses the system's C++ runtime.
if(MINGW)
    foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
        execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
            OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
        get_filename_component(path "${path}" REALPATH)
        if(NOT EXISTS "${path}")
            message(FATAL_ERROR "The MinGW-w64 runtime DLL ${dll} was not found (asked ${CMAKE_CXX_COMPILER})")
        endif()
        list(APPEND VARNHOLT_WINDOWS_RUNTIME_DLLS "${path}")
    endforeach()
    file(COPY ${VARNHOLT_WINDOWS_RUNTIME_DLLS} DESTINATION ${PROJECT_BINARY_DIR}/mingw-runtime)
endif()

# The plugins a program of Qt Widgets loads, as Qt's deployment tool picks them, with the folder
# each goes in beside the program: the platform (qwindows; qoffscreen for a run without a
# screen), the Windows style and the image formats.
set(VARNHOLT_QT_PLUGINS
    platforms Qt6::QWindowsIntegrationPlugin
    platforms Qt6::QOffscreenIntegrationPlugin
    styles Qt6::QWindowsVistaStylePlugin
    imageformats Qt6::QGifPlugin
    imageformats Qt6::QICOPlugin
    imageformats Qt6::QJpegPlugin)
