# Cross build for 64-bit Windows with Debian's MinGW-w64 compilers (g++-mingw-w64-x86-64-posix).
# The posix threading variant gives std::thread and std::mutex, which GoogleTest uses. Programs
# are linked statically, so that they run without MinGW's DLLs beside them, and CTest starts
# them through Wine when it is installed.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(_varnholt_triple x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${_varnholt_triple}-gcc-posix)
set(CMAKE_CXX_COMPILER ${_varnholt_triple}-g++-posix)
set(CMAKE_RC_COMPILER ${_varnholt_triple}-windres)

# Libraries and headers come from the MinGW-w64 tree only; programs from the build machine.
set(CMAKE_FIND_ROOT_PATH /usr/${_varnholt_triple})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)

set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
# zlib as a static library too (MinGW-w64's tree holds its import library beside it).
set(ZLIB_USE_STATIC_LIBS ON)

find_program(VARNHOLT_WINE NAMES wine wine64 DOC "Wine, to run the Windows test programs")
if(VARNHOLT_WINE)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${VARNHOLT_WINE})
endif()
