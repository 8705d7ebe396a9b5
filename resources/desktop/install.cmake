# SPDX-License-Identifier: GPL-3.0-or-later
# Installing Morvadel as a desktop program, and its Debian package.
# `cmake --install build --prefix P` puts the program in P/games, the help page
# in P/share/morvadel (where the program looks for it), and the launcher, the
# icons, the AppStream metadata and the manual page where desktops find them.
# `cpack -G DEB` in the build folder builds morvadel_<version>_amd64.deb.
include(GNUInstallDirs)
set(MORVADEL_INSTALL_BINDIR games CACHE STRING "Folder of the installed program, relative to the prefix")
set(MORVADEL_SCREENSHOT_URL "https://morvadel.invalid/screenshot.png" CACHE STRING
    "Public address of docs/screenshot.png, for software centres")
set(MORVADEL_MAINTAINER "Die Morvadel-Entwickler <morvadel@morvadel.invalid>" CACHE STRING
    "Maintainer field of the Debian package")
set(DESKTOP_DIR ${CMAKE_SOURCE_DIR}/resources/desktop)
set(ICON_SIZES 16 22 24 32 48 64 128 256)

# The PNG icons are painted by the code that paints the window icon.
add_executable(morvadel-icon tools/render_icon.cpp)
target_link_libraries(morvadel-icon PRIVATE morvadel_qt)
set(ICON_PNGS "")
foreach(s ${ICON_SIZES})
  list(APPEND ICON_PNGS ${CMAKE_BINARY_DIR}/icons/${s}/morvadel.png)
endforeach()
add_custom_command(OUTPUT ${ICON_PNGS}
  COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0 $<TARGET_FILE:morvadel-icon> ${CMAKE_BINARY_DIR}/icons ${ICON_SIZES}
  DEPENDS morvadel-icon
  COMMENT "Painting the icon at ${ICON_SIZES} pixels")

# Manual pages, English and German, with the version and date filled in and
# installed compressed, without a time stamp in the archive.
set(MAN_GZ ${CMAKE_BINARY_DIR}/man/morvadel.6.gz)
set(MAN_DE_GZ ${CMAKE_BINARY_DIR}/man/de/morvadel.6.gz)
configure_file(${DESKTOP_DIR}/morvadel.6.in ${CMAKE_BINARY_DIR}/man/morvadel.6 @ONLY)
configure_file(${DESKTOP_DIR}/morvadel.de.6.in ${CMAKE_BINARY_DIR}/man/de/morvadel.6 @ONLY)
add_custom_command(OUTPUT ${MAN_GZ}
  COMMAND gzip -9nc ${CMAKE_BINARY_DIR}/man/morvadel.6 > ${MAN_GZ}
  DEPENDS ${CMAKE_BINARY_DIR}/man/morvadel.6)
add_custom_command(OUTPUT ${MAN_DE_GZ}
  COMMAND gzip -9nc ${CMAKE_BINARY_DIR}/man/de/morvadel.6 > ${MAN_DE_GZ}
  DEPENDS ${CMAKE_BINARY_DIR}/man/de/morvadel.6)
set(CHANGELOG_GZ ${CMAKE_BINARY_DIR}/changelog.gz)
add_custom_command(OUTPUT ${CHANGELOG_GZ}
  COMMAND gzip -9nc ${DESKTOP_DIR}/changelog > ${CHANGELOG_GZ}
  DEPENDS ${DESKTOP_DIR}/changelog)
add_custom_target(morvadel_desktop_files ALL DEPENDS ${ICON_PNGS} ${MAN_GZ} ${MAN_DE_GZ} ${CHANGELOG_GZ})

configure_file(${DESKTOP_DIR}/morvadel.metainfo.xml.in ${CMAKE_BINARY_DIR}/morvadel.metainfo.xml @ONLY)

# A read-only relocation table once loaded, as Debian builds its programs.
target_link_options(morvadel PRIVATE -Wl,-z,relro,-z,now)

install(TARGETS morvadel RUNTIME DESTINATION ${MORVADEL_INSTALL_BINDIR})
install(FILES resources/MorvadelHilfe.html DESTINATION ${CMAKE_INSTALL_DATADIR}/morvadel)
install(FILES ${DESKTOP_DIR}/morvadel.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_BINARY_DIR}/morvadel.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${DESKTOP_DIR}/morvadel.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(s ${ICON_SIZES})
  install(FILES ${CMAKE_BINARY_DIR}/icons/${s}/morvadel.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${s}x${s}/apps)
endforeach()
install(FILES ${MAN_GZ} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${MAN_DE_GZ} DESTINATION ${CMAKE_INSTALL_MANDIR}/de/man6)
install(FILES ${DESKTOP_DIR}/copyright ${CHANGELOG_GZ} DESTINATION ${CMAKE_INSTALL_DOCDIR})

# ---------------------------------------------------------------- Debian package
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME morvadel)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_PACKAGE_CONTACT "${MORVADEL_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${MORVADEL_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "German dice game with five dice and a seven-column sheet")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Roll five dice up to three times, keep any of them between rolls and enter
the result into one empty box of a score sheet of seven columns, alone or
against a built-in computer opponent.  Games can be saved and loaded, the ten
best results are kept, and a help page explains the rules.")
# The Qt libraries come from the program's own linkage; the German texts of
# Qt's dialogs and the browser hand-off for the help page are not linked.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-translations-l10n, xdg-utils")
# Without Qt's Wayland plugin a Wayland session runs the game through XWayland.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# Reproducible by default: the archive's time stamps are the changelog's date
# unless SOURCE_DATE_EPOCH says otherwise.
configure_file(${DESKTOP_DIR}/cpack_project.cmake.in ${CMAKE_BINARY_DIR}/cpack_project.cmake @ONLY)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_BINARY_DIR}/cpack_project.cmake)
include(CPack)
