# The editor as a Windows user installs it: an installer (cpack -G NSIS) with a Start menu entry,
# the ".itm" file association and an uninstaller, and a zip of the same files (cpack -G ZIP).
# Both hold varnholt.exe and varnholt-cli.exe with the DLLs they load, found as Qt's deployment
# tool finds them: the Qt DLLs and MinGW runtime DLLs the programs and Qt's plugins import, and
# the plugins Qt loads at run time, in their folders beside the programs.
find_package(Qt6 6.4 REQUIRED COMPONENTS Widgets)

set(plugin_files)
set(plugins ${VARNHOLT_QT_PLUGINS})
while(plugins)
    list(POP_FRONT plugins folder plugin)
    if(NOT TARGET ${plugin})
        message(FATAL_ERROR "Qt for Windows has no plugin ${plugin}")
    endif()
    install(FILES $<TARGET_FILE:${plugin}> DESTINATION bin/${folder} COMPONENT windowsruntime)
    list(APPEND plugin_files $<TARGET_FILE:${plugin}>)
endwhile()

# The DLLs the programs and the plugins import, looked up in Qt's and MinGW's folders; what is
# not there (KERNEL32.dll, USER32.dll, …) is the system's own.
find_program(VARNHOLT_OBJDUMP NAMES x86_64-w64-mingw32-objdump objdump REQUIRED)
install(CODE "
    set(CMAKE_GET_RUNTIME_DEPENDENCIES_PLATFORM windows+pe)
    set(CMAKE_GET_RUNTIME_DEPENDENCIES_TOOL objdump)
    set(CMAKE_GET_RUNTIME_DEPENDENCIES_COMMAND \"${VARNHOLT_OBJDUMP}\")
    file(GET_RUNTIME_DEPENDENCIES
        EXECUTABLES \"$<TARGET_FILE:varnholt>\" \"$<TARGET_FILE:varnholt-cli>\"
        LIBRARIES ${plugin_files}
        DIRECTORIES \"$<TARGET_FILE_DIR:Qt6::Core>\" \"${PROJECT_BINARY_DIR}/mingw-runtime\"
        PRE_EXCLUDE_REGEXES \"^api-ms-\" \"^ext-ms-\"
        RESOLVED_DEPENDENCIES_VAR found
        UNRESOLVED_DEPENDENCIES_VAR system)
    # The names come lowercased (Qt6Core.dll as qt6core.dll): on a system that tells cases
    # apart, the folders' own names are matched without case.
    file(GLOB candidates \"$<TARGET_FILE_DIR:Qt6::Core>/*.dll\")
    foreach(dll IN LISTS system)
        foreach(candidate IN LISTS candidates)
            get_filename_component(candidate_name \"\${candidate}\" NAME)
            string(TOLOWER \"\${candidate_name}\" candidate_name)
            string(TOLOWER \"\${dll}\" dll_name)
            if(candidate_name STREQUAL dll_name)
                list(APPEND found \"\${candidate}\")
            endif()
        endforeach()
    endforeach()
    foreach(dll IN LISTS found)
        file(INSTALL \"\${dll}\" DESTINATION \"\${CMAKE_INSTALL_PREFIX}/bin\")
    endforeach()
    " COMPONENT windowsruntime)

set(CPACK_PACKAGE_NAME Varnholt)
set(CPACK_PACKAGE_VENDOR "Varnholt")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Editor for Baldur's Gate item files")
set(CPACK_PACKAGE_INSTALL_DIRECTORY Varnholt)
set(CPACK_PACKAGE_FILE_NAME "varnholt-${PROJECT_VERSION}-windows-x64")
set(CPACK_COMPONENTS_ALL editor cli windowsruntime)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_ARCHIVE_COMPONENT_INSTALL ON)
# The programs are built with debug information for the tests under Wine; what a user installs
# is stripped of it (MinGW's strip).
set(CPACK_STRIP_FILES ON)
# The Start menu entry: bin\varnholt.exe, named Varnholt.
set(CPACK_PACKAGE_EXECUTABLES varnholt Varnholt)

set(CPACK_NSIS_PACKAGE_NAME "Varnholt ${PROJECT_VERSION}")
set(CPACK_NSIS_DISPLAY_NAME Varnholt)
set(CPACK_NSIS_MUI_ICON "${PROJECT_SOURCE_DIR}/src/app/varnholt.ico")
set(CPACK_NSIS_MUI_UNIICON "${PROJECT_SOURCE_DIR}/src/app/varnholt.ico")
set(CPACK_NSIS_INSTALLED_ICON_NAME "bin\\\\varnholt.exe")
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
# Item files open in the editor from Explorer: ".itm" names the type Varnholt.Item, whose open
# command starts the editor on the file. The uninstaller takes the type away, and ".itm" with it
# while it still names this type.
set(CPACK_NSIS_EXTRA_INSTALL_COMMANDS "
    WriteRegStr SHCTX 'Software\\\\Classes\\\\.itm' '' 'Varnholt.Item'
    WriteRegStr SHCTX 'Software\\\\Classes\\\\Varnholt.Item' '' `Baldur's Gate item`
    WriteRegStr SHCTX 'Software\\\\Classes\\\\Varnholt.Item\\\\DefaultIcon' '' '$INSTDIR\\\\bin\\\\varnholt.exe,0'
    WriteRegStr SHCTX 'Software\\\\Classes\\\\Varnholt.Item\\\\shell\\\\open\\\\command' '' '$\\\\\\\"$INSTDIR\\\\bin\\\\varnholt.exe$\\\\\\\" $\\\\\\\"%1$\\\\\\\"'
    System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
")
set(CPACK_NSIS_EXTRA_UNINSTALL_COMMANDS "
    DeleteRegKey SHCTX 'Software\\\\Classes\\\\Varnholt.Item'
    ReadRegStr $0 SHCTX 'Software\\\\Classes\\\\.itm' ''
    StrCmp $0 'Varnholt.Item' 0 +2
    DeleteRegKey SHCTX 'Software\\\\Classes\\\\.itm'
    System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
")
include(CPack)
cpack_add_component(editor DISPLAY_NAME "Varnholt" REQUIRED HIDDEN)
cpack_add_component(cli DISPLAY_NAME "varnholt-cli" REQUIRED HIDDEN)
cpack_add_component(windowsruntime DISPLAY_NAME "Qt and MinGW runtime" REQUIRED HIDDEN)
