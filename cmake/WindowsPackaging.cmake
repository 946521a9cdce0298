# What a Windows user installs: one folder with korvane.exe, the window library and the
# DLLs it needs (cmake/WindowsRuntime.cmake), the help pages, the examples, a config.ini
# beside the program (so the first start asks for none) and the README. `cpack` makes
# Korvane-<version>-win64.zip and the installer Korvane-<version>-win64-setup.exe
# (scripts/package-windows does all of it).
install(DIRECTORY ${PROJECT_SOURCE_DIR}/examples/ DESTINATION examples)
install(FILES ${PROJECT_SOURCE_DIR}/examples/config.ini ${PROJECT_SOURCE_DIR}/README.md
  DESTINATION .)

set(CPACK_GENERATOR ZIP NSIS)
set(CPACK_PACKAGE_NAME Korvane)
set(CPACK_PACKAGE_VENDOR Tessaro)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Korvane writes the source of an S7 data block for a cam controller")
set(CPACK_PACKAGE_FILE_NAME Korvane-${PROJECT_VERSION}-win64)
set(CPACK_PACKAGE_INSTALL_DIRECTORY Korvane)
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY Korvane)
# The ZIP unpacks into one folder of the package's name.
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)

# The installer: Program Files (64-bit), a Start-menu entry with the program's icon, an
# uninstaller listed under the installed programs; no PATH change, no file types.
set(KORVANE_ICON ${PROJECT_SOURCE_DIR}/data/icons/korvane.ico)
set(CPACK_PACKAGE_EXECUTABLES korvane Korvane)
set(CPACK_NSIS_PACKAGE_NAME Korvane)
set(CPACK_NSIS_DISPLAY_NAME "Korvane ${PROJECT_VERSION}")
# A 64-bit installer (Debian's nsis has the amd64 stubs), so it runs where korvane.exe
# runs, and writes the 64-bit registry view.
set(CPACK_NSIS_DEFINES "Target amd64-unicode")
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
set(CPACK_NSIS_MUI_ICON ${KORVANE_ICON})
set(CPACK_NSIS_MUI_UNIICON ${KORVANE_ICON})
set(CPACK_NSIS_INSTALLED_ICON_NAME korvane.exe)
set(CPACK_NSIS_MODIFY_PATH OFF)
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
set(CPACK_NSIS_EXECUTABLES_DIRECTORY .)
set(CPACK_NSIS_UNINSTALL_NAME Uninstall)
set(CPACK_NSIS_MANIFEST_DPI_AWARE ON)
# The installer's own file name (Korvane-<version>-win64-setup.exe).
configure_file(${PROJECT_SOURCE_DIR}/cmake/CPackWindowsOptions.cmake.in
  ${CMAKE_BINARY_DIR}/CPackWindowsOptions.cmake @ONLY)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_BINARY_DIR}/CPackWindowsOptions.cmake)
# CPack's installer stores its folder and Start-menu folder under
# Software\<vendor>\<key>, which is the program's own settings key: both values are
# taken out again, so only the uninstall entry stays registered.
set(CPACK_NSIS_EXTRA_INSTALL_COMMANDS
  "DeleteRegValue SHCTX 'Software\\\\Tessaro\\\\Korvane' ''
  DeleteRegValue SHCTX 'Software\\\\Tessaro\\\\Korvane' 'Start Menu Folder'
  DeleteRegKey /ifempty SHCTX 'Software\\\\Tessaro\\\\Korvane'
  DeleteRegKey /ifempty SHCTX 'Software\\\\Tessaro'")
include(CPack)
