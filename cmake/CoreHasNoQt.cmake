# Fails when a file of the core includes a Qt header: the core is standard C++ (with zlib, and
# yaml-cpp but on Windows) only, so that any program can link it.
#   cmake -DCORE_DIR=<src/core> -P CoreHasNoQt.cmake
file(GLOB_RECURSE sources ${CORE_DIR}/*.h ${CORE_DIR}/*.cpp)
set(found "")
foreach(source IN LISTS sources)
    file(STRINGS ${source} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"](Q[A-Za-z]*|Qt[A-Za-z]*/)")
    if(lines)
        list(APPEND found "${source}: ${lines}")
    endif()
endforeach()
if(found)
    list(JOIN found "\n" text)
    message(FATAL_ERROR "Qt headers in the core:\n${text}")
endif()
