# The Debian package: `cpack -G DEB` in a build configured with CMAKE_INSTALL_PREFIX=/usr
# (scripts/package does both). Depends is computed from the binaries by dpkg-shlibdeps;
# the Qt libraries come from the window library only, the program needs none.
set(KORVANE_MAINTAINER "Tessaro <korvane@example.org>" CACHE STRING
  "Maintainer of the Debian package")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME korvane)
set(CPACK_PACKAGE_VENDOR Tessaro)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "write the source of an S7 data block for a cam controller")
set(CPACK_PACKAGE_DESCRIPTION
  "Korvane writes the source text of one Siemens S7 data block (a DATA_BLOCK in STL,
saved as .awl) through which a PLC program talks to a cam controller. The layout
of every table comes from config.ini; cam data (angle-angle cams, angle-time cams,
dead times, turn directions, logic records) comes from CSV cam files.
.
It runs as a Qt 6 desktop program in German or English and as a batch run for
build scripts, which needs neither a display nor the Qt libraries.")
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${KORVANE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION devel)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${KORVANE_HOMEPAGE}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded by Qt at run time, so invisible to dpkg-shlibdeps: the platform plugins that
# open the window, and Debian's translations of Qt's own dialog buttons.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, qt6-translations-l10n")
# Opens the help pages and the PDF manual with the desktop's viewer.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/data/copyright)
include(CPack)
