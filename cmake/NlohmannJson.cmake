# nlohmann-json (Debian's nlohmann-json3-dev), header-only and standard C++: the core reads the
# launchers' lists of installed games with it, and varnholt-cli writes its JSON with it. The
# targets link varnholt_json. A native build takes the package's own CMake target. A cross build
# has no package for its target system and needs none, the headers being the same everywhere:
# their folder is copied into the build tree and put on the include path, alone (never the
# build machine's whole /usr/include, whose other headers are not for the target system).
add_library(varnholt_json INTERFACE)
if(NOT CMAKE_CROSSCOMPILING)
    find_package(nlohmann_json 3.10 REQUIRED)
    target_link_libraries(varnholt_json INTERFACE nlohmann_json::nlohmann_json)
else()
    find_path(VARNHOLT_NLOHMANN_JSON_INCLUDE_DIR nlohmann/json.hpp
        PATHS /usr/include NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH
        DOC "The folder holding nlohmann/json.hpp (Debian's nlohmann-json3-dev)")
    if(NOT VARNHOLT_NLOHMANN_JSON_INCLUDE_DIR)
        message(FATAL_ERROR "nlohmann/json.hpp not found: install nlohmann-json3-dev")
    endif()
    set(_varnholt_json_dir ${PROJECT_BINARY_DIR}/nlohmann_json/include)
    file(REMOVE_RECURSE ${_varnholt_json_dir})
    file(COPY ${VARNHOLT_NLOHMANN_JSON_INCLUDE_DIR}/nlohmann DESTINATION ${_varnholt_json_dir})
    target_include_directories(varnholt_json SYSTEM INTERFACE ${_varnholt_json_dir})
endif()
