# Cross-build for Windows x86-64 with Debian's MinGW-w64 (posix threads), tested under Wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(KORVANE_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${KORVANE_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${KORVANE_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${KORVANE_MINGW_TRIPLE}-windres)

# Qt 6 for Windows is CMAKE_PREFIX_PATH (the windows preset: shared/qt6-win64 beside the
# source folder); KORVANE_QT_WIN64 in the environment names another folder, for a checkout
# that has none beside it. It is a root of the search too, else the ONLY modes below
# would re-root it away.
if(DEFINED ENV{KORVANE_QT_WIN64})
  set(CMAKE_PREFIX_PATH $ENV{KORVANE_QT_WIN64})
endif()
set(CMAKE_FIND_ROOT_PATH /usr/${KORVANE_MINGW_TRIPLE})
foreach(prefix IN LISTS CMAKE_PREFIX_PATH)
  # Qt's packages find one another from their own location: without "..", links resolved.
  get_filename_component(normal "${prefix}" ABSOLUTE)
  file(REAL_PATH "${prefix}" real)
  list(APPEND CMAKE_FIND_ROOT_PATH "${normal}" "${real}")
endforeach()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Every executable carries its C++ runtime, libgcc and winpthread, so it runs on a
# Windows machine (and under Wine) without MinGW's DLLs.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# Test programs run under Wine, in a prefix of the build tree: headless, silent, and
# without the Mono and Gecko installers that a new prefix would otherwise offer. Wine
# turns file names into the Unix locale's bytes, so a run without a UTF-8 locale (as CI
# may be) could not reach a file named outside ASCII.
find_program(KORVANE_WINE NAMES wine64 PATHS /usr/lib/wine NO_DEFAULT_PATH)
if(NOT KORVANE_WINE)
  find_program(KORVANE_WINE NAMES wine64 wine)
endif()
if(KORVANE_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR
      env LC_ALL=C.UTF-8 WINEPREFIX=${CMAKE_BINARY_DIR}/wineprefix WINEDEBUG=-all
      "WINEDLLOVERRIDES=mscoree,mshtml=" ${KORVANE_WINE})
endif()
