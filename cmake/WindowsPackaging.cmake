# What a Windows user installs: one folder with korvane.exe, the window library and the
# DLLs it needs (cmake/WindowsRuntime.cmake), the help pages, the examples, a config.ini
# beside the program (so the first start asks for none) and the README. `cpack` makes
# Korvane-<version>-win64.zip and the installer Korvane-<version>-win64-setup.exe
# (scripts/package-windows does all of it).
install(DIRECTORY ${PROJECT_SOURCE_DIR}/examples/ DESTINATION examples)
install(FILES ${PROJECT_SOURCE_DIR}/examples/config.ini ${PROJECT_SOURCE_DIR}/README.md
  DESTINATION .)

# Korvane's licence, and the notices and licence texts of every other part shipped (Qt,
# the GCC runtime, winpthreads), copied from the Debian packages they were built from.
set(KORVANE_LICENSE_TEXTS
  "${CMAKE_PREFIX_PATH}/LICENSES/LGPL-3.0-only.txt|LGPL-3.0.txt"
  "${CMAKE_PREFIX_PATH}/LICENSES/GPL-3.0-only.txt|GPL-3.0.txt"
  "/usr/share/doc/libqt6core6/copyright|Qt-copyright.txt"
  "/usr/share/doc/gcc-mingw-w64-base/copyright|GCC-runtime.txt"
  "/usr/share/doc/mingw-w64-common/copyright|MinGW-w64.txt")
foreach(pair IN LISTS KORVANE_LICENSE_TEXTS)
  string(REPLACE "|" ";" pair "${pair}")
  list(GET pair 0 from)
  list(GET pair 1 to)
  if(NOT EXISTS "${from}")
    message(FATAL_ERROR "The licence text ${from} is missing: the packages need it as "
      "licenses/${to} (Debian: libqt6core6, gcc-mingw-w64-base, mingw-w64-common)")
  endif()
  install(FILES "${from}" DESTINATION licenses RENAME ${to})
endforeach()
function(korvane_package_version package out)
  execute_process(COMMAND dpkg-query -W "-f=\${Version}" ${package}
    OUTPUT_VARIABLE version RESULT_VARIABLE result ERROR_QUIET)
  if(result EQUAL 0)
    set(${out} "(Debian package ${package} ${version})" PARENT_SCOPE)
  else()
    set(${out} "" PARENT_SCOPE)
  endif()
endfunction()
set(KORVANE_QT_VERSION ${Qt6_VERSION})
korvane_package_version(gcc-mingw-w64-x86-64-posix-runtime KORVANE_GCC_VERSION)
korvane_package_version(mingw-w64-x86-64-dev KORVANE_MINGW_VERSION)
configure_file(${PROJECT_SOURCE_DIR}/data/windows/THIRD-PARTY-NOTICES.txt.in
  ${CMAKE_BINARY_DIR}/THIRD-PARTY-NOTICES.txt @ONLY NEWLINE_STYLE CRLF)
configure_file(${PROJECT_SOURCE_DIR}/LICENSE ${CMAKE_BINARY_DIR}/LICENSE.txt COPYONLY)
install(FILES ${CMAKE_BINARY_DIR}/LICENSE.txt ${PROJECT_SOURCE_DIR}/data/windows/LIZENZ.txt
  ${CMAKE_BINARY_DIR}/THIRD-PARTY-NOTICES.txt DESTINATION .)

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
# uninstaller listed under the installed programs; no file types. The PATH entry of the
# current user is an option of the installer's template, unchecked by default.
set(KORVANE_ICON ${PROJECT_SOURCE_DIR}/data/icons/korvane.ico)
set(CPACK_PACKAGE_EXECUTABLES korvane Korvane)
set(CPACK_NSIS_PACKAGE_NAME Korvane)
# The installer's own script (cmake/nsis/NSIS.template.in): German or English throughout.
list(PREPEND CMAKE_MODULE_PATH ${PROJECT_SOURCE_DIR}/cmake/nsis)
set(CPACK_KORVANE_LICENSE_EN ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_KORVANE_LICENSE_DE ${PROJECT_SOURCE_DIR}/data/windows/LIZENZ.txt)
set(CPACK_KORVANE_COPYRIGHT "${KORVANE_COPYRIGHT}")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
# The shipped exe, com and DLLs carry no debug sections.
set(CPACK_STRIP_FILES ON)
# Signing, when scripts/package-windows is given a certificate (KORVANE_SIGN_PKCS12): the
# programs and DLLs before they are packed, the uninstaller and the installer as NSIS
# writes them.
set(CPACK_KORVANE_SIGN_SCRIPT ${PROJECT_SOURCE_DIR}/scripts/sign-windows)
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/SignWindowsFiles.cmake)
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
# The installer's own file name (Korvane-<version>-win64-setup.exe).
configure_file(${PROJECT_SOURCE_DIR}/cmake/CPackWindowsOptions.cmake.in
  ${CMAKE_BINARY_DIR}/CPackWindowsOptions.cmake @ONLY)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_BINARY_DIR}/CPackWindowsOptions.cmake)
include(CPack)
