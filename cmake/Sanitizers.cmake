# AddressSanitizer and UndefinedBehaviorSanitizer for the whole build: set globally so that
# every library, test and tool of the project is instrumented alike. The code is optimised a
# little (-O1, as both the sanitizers and libFuzzer advise), whatever the build type: unoptimised
# instrumented code runs the fuzz targets about six times slower, for no finding more.
if(VARNHOLT_SANITIZE)
    if(MSVC)
        message(FATAL_ERROR "VARNHOLT_SANITIZE needs GCC or Clang")
    endif()
    set(_varnholt_san -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_compile_options(${_varnholt_san} -O1)
    add_link_options(${_varnholt_san})
endif()

# libFuzzer comes with Clang only; other compilers build the fuzz targets with a small driver
# that replays the seed inputs, so the targets still build and run everywhere.
if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    set(VARNHOLT_LIBFUZZER ON)
else()
    set(VARNHOLT_LIBFUZZER OFF)
endif()
