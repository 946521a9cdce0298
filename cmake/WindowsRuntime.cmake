# What the window needs beside korvane.exe on Windows, chosen by the build (the part of
# windeployqt's work that Korvane needs): Qt's DLLs, the windows platform plugin, the
# Vista style, Qt's German dialog texts and the MinGW runtime that Qt's DLLs link.
# Copied beside the program in the build tree (with the offscreen plugin and Qt Test for
# the tests) and installed beside the program.

set(KORVANE_QT_TRANSLATIONS_DIR /usr/share/qt6/translations
    CACHE PATH "Folder of Qt's translations (qtbase_de.qm); the same files on every system")

function(korvane_mingw_runtime_dll name out)
  execute_process(
    COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${name}
    OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT IS_ABSOLUTE "${path}" OR NOT EXISTS "${path}")
    message(FATAL_ERROR "The MinGW runtime ${name} was not found beside ${CMAKE_CXX_COMPILER}")
  endif()
  get_filename_component(path "${path}" REALPATH)
  set(${out} "${path}" PARENT_SCOPE)
endfunction()

function(korvane_windows_runtime)
  find_package(Qt6 COMPONENTS Core Gui Widgets Test REQUIRED)
  set(out ${CMAKE_BINARY_DIR})
  set(dlls $<TARGET_FILE:Qt6::Core> $<TARGET_FILE:Qt6::Gui> $<TARGET_FILE:Qt6::Widgets>)
  set(mingw_dlls)
  set(mingw_copies)
  foreach(name libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
    korvane_mingw_runtime_dll(${name} path)
    list(APPEND mingw_dlls ${path})
    list(APPEND mingw_copies ${out}/${name})
  endforeach()
  set(platforms $<TARGET_FILE:Qt6::QWindowsIntegrationPlugin>)
  set(styles $<TARGET_FILE:Qt6::QWindowsVistaStylePlugin>)
  set(translation ${KORVANE_QT_TRANSLATIONS_DIR}/qtbase_de.qm)
  if(NOT EXISTS ${translation})
    message(FATAL_ERROR "${translation} is missing (Debian: qt6-translations-l10n)")
  endif()

  # The build tree: the tests run the program and the window from here under Wine.
  set(test_dlls $<TARGET_FILE:Qt6::Test>)
  set(test_platforms $<TARGET_FILE:Qt6::QOffscreenIntegrationPlugin>)
  add_custom_target(korvane_windows_runtime ALL
    COMMAND ${CMAKE_COMMAND} -E make_directory ${out}/platforms ${out}/styles ${out}/translations
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${dlls} ${test_dlls} ${out}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${mingw_dlls} ${out}
    COMMAND ${CMAKE_STRIP} --strip-unneeded ${mingw_copies}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${platforms} ${test_platforms} ${out}/platforms
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${styles} ${out}/styles
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${translation} ${out}/translations
    COMMENT "Qt and MinGW runtime beside the program"
    VERBATIM)

  # The installation: beside the program; the runtime DLLs stripped (they shrink a lot).
  install(FILES ${dlls} ${mingw_copies} DESTINATION .)
  install(FILES ${platforms} DESTINATION platforms)
  install(FILES ${styles} DESTINATION styles)
  install(FILES ${translation} DESTINATION translations)
endfunction()
