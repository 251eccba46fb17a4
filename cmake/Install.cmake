# Installation: the programs in bin/, their pictures in share/brelix2 (found there through
# <program folder>/../share/brelix2), desktop entries and icons for the menu; and the Debian
# package built from the same rules (`cpack -G DEB` in the build folder).
include(GNUInstallDirs)

foreach(program configtool sdanalysis sdanalysis-basic nmeaterm transponder-sim aisdecode)
  if(TARGET ${program})
    install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  endif()
endforeach()

file(GLOB BRELIX_PICTURES ${PROJECT_SOURCE_DIR}/resources/configtool/*.bmp ${PROJECT_SOURCE_DIR}/resources/help/Help_GE*.bmp)
install(FILES ${BRELIX_PICTURES} DESTINATION ${CMAKE_INSTALL_DATADIR}/brelix2)

file(GLOB BRELIX_DESKTOP_ENTRIES ${PROJECT_SOURCE_DIR}/resources/desktop/*.desktop)
install(FILES ${BRELIX_DESKTOP_ENTRIES} DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
file(GLOB BRELIX_ICONS ${PROJECT_SOURCE_DIR}/resources/icons/*.svg)
install(FILES ${BRELIX_ICONS} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

set(CPACK_PACKAGE_NAME brelix2-suite)
set(CPACK_PACKAGE_VENDOR "Brelix2 suite developers")
set(CPACK_PACKAGE_CONTACT "Brelix2 suite developers <brelix2-suite@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Programs for Brelix2 Class B AIS transponders")
set(CPACK_PACKAGE_DESCRIPTION
  "Set up a Brelix2 AIS transponder and watch its traffic (configtool), analyse the logs of its SD card (sdanalysis, sdanalysis-basic), show and send NMEA sentences (nmeaterm); with a transponder simulator (transponder-sim) and an AIS sentence decoder (aisdecode).")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt loads these as plugins, which shlibdeps cannot see; the export drives LibreOffice Calc.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libreoffice-calc, python3-uno")
set(CPACK_STRIP_FILES ON)
include(CPack)
