# Installation: the programs in bin/, their pictures in share/brelix2 (found there through
# <program folder>/../share/brelix2), desktop entries, icons and AppStream metadata for the menu
# and software centres, manual pages; and the Debian package built from the same rules
# (`cpack -G DEB` in the build folder, configured with CMAKE_INSTALL_PREFIX=/usr so that the
# paths the programs and pages name are the installed ones).
include(GNUInstallDirs)

set(BRELIX_INSTALLED_PROGRAMS)
foreach(program configtool sdanalysis sdanalysis-basic nmeaterm transponder-sim aisdecode)
  if(TARGET ${program})
    install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    # A stripped install (the package) also drops the compiler's notes, as Debian's own tools do.
    install(CODE "if(CMAKE_INSTALL_DO_STRIP)
      execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
        \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/${program}\" COMMAND_ERROR_IS_FATAL ANY)
    endif()")
    list(APPEND BRELIX_INSTALLED_PROGRAMS ${program})
  endif()
endforeach()

file(GLOB BRELIX_PICTURES ${PROJECT_SOURCE_DIR}/resources/configtool/*.bmp ${PROJECT_SOURCE_DIR}/resources/help/Help_GE*.bmp)
install(FILES ${BRELIX_PICTURES} DESTINATION ${CMAKE_INSTALL_DATADIR}/brelix2)

file(GLOB BRELIX_DESKTOP_ENTRIES ${PROJECT_SOURCE_DIR}/resources/desktop/*.desktop)
install(FILES ${BRELIX_DESKTOP_ENTRIES} DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
file(GLOB BRELIX_ICONS ${PROJECT_SOURCE_DIR}/resources/icons/*.svg)
install(FILES ${BRELIX_ICONS} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
# The same drawings as pictures, for menus and task bars that take no SVG (resources/icons/make_icons.sh).
install(DIRECTORY ${PROJECT_SOURCE_DIR}/resources/icons/hicolor/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor
  FILES_MATCHING PATTERN "*.png")

set(BRELIX_PACKAGE_MAINTAINER "Brelix2 suite developers <brelix2-suite@example.org>" CACHE STRING
  "Maintainer of the Debian package, as \"Name <address>\"; also signs its changelog")
set(BRELIX_PACKAGE_HOMEPAGE "https://brelix2-suite.example.org/" CACHE STRING
  "Home page of the suite, named by the package and the software-centre entries")

# The software-centre entries list the releases the changelog names, newest first, with their
# dates; the top entry is the project's version.
file(STRINGS ${PROJECT_SOURCE_DIR}/packaging/debian/changelog.in BRELIX_CHANGELOG_LINES
  REGEX "^brelix2-suite \\(|^ -- ")
set(BRELIX_APPSTREAM_RELEASES)
set(BRELIX_MONTHS Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
foreach(line IN LISTS BRELIX_CHANGELOG_LINES)
  if(line MATCHES "^brelix2-suite \\(([^)]+)\\)")
    set(version ${CMAKE_MATCH_1})
    if(version STREQUAL "@BRELIX_DEBIAN_VERSION@")
      set(version ${PROJECT_VERSION})
    endif()
    string(REGEX REPLACE "-[^-]*$" "" version "${version}")
  elseif(line MATCHES ", ([0-9]+) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
    list(FIND BRELIX_MONTHS ${CMAKE_MATCH_2} month)
    math(EXPR month "${month} + 1")
    set(day ${CMAKE_MATCH_1})
    set(year ${CMAKE_MATCH_3})
    foreach(part month day)
      string(LENGTH "${${part}}" length)
      if(length EQUAL 1)
        set(${part} "0${${part}}")
      endif()
    endforeach()
    list(APPEND BRELIX_APPSTREAM_RELEASES "    <release version=\"${version}\" date=\"${year}-${month}-${day}\"/>")
  endif()
endforeach()
list(JOIN BRELIX_APPSTREAM_RELEASES "\n" BRELIX_APPSTREAM_RELEASES)
file(GLOB BRELIX_METAINFO_SOURCES ${PROJECT_SOURCE_DIR}/resources/metainfo/*.metainfo.xml.in)
foreach(source IN LISTS BRELIX_METAINFO_SOURCES)
  get_filename_component(name ${source} NAME)
  string(REGEX REPLACE "\\.in$" "" name ${name})
  configure_file(${source} ${PROJECT_BINARY_DIR}/generated/metainfo/${name} @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/generated/metainfo/${name} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
endforeach()
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(BRELIX_DEBIAN_VERSION "${PROJECT_VERSION}-${CPACK_DEBIAN_PACKAGE_RELEASE}")

# Manual pages, the changelog and the copyright file are configured (version, paths,
# maintainer) and compressed as Debian wants them: gzip -9n, no name or time stamp inside.
find_program(BRELIX_GZIP gzip REQUIRED)
set(BRELIX_GENERATED_DOCS ${PROJECT_BINARY_DIR}/generated/docs)
set(BRELIX_COMPRESSED_DOCS)
function(brelix_compressed_doc source name)
  configure_file(${source} ${BRELIX_GENERATED_DOCS}/${name} @ONLY)
  add_custom_command(OUTPUT ${BRELIX_GENERATED_DOCS}/${name}.gz
    COMMAND ${BRELIX_GZIP} -9nkf ${name}
    WORKING_DIRECTORY ${BRELIX_GENERATED_DOCS}
    DEPENDS ${BRELIX_GENERATED_DOCS}/${name}
    VERBATIM)
  set(BRELIX_COMPRESSED_DOCS ${BRELIX_COMPRESSED_DOCS} ${BRELIX_GENERATED_DOCS}/${name}.gz PARENT_SCOPE)
endfunction()

foreach(program configtool sdanalysis sdanalysis-basic nmeaterm transponder-sim aisdecode)
  brelix_compressed_doc(${PROJECT_SOURCE_DIR}/docs/man/${program}.1.in ${program}.1)
  install(FILES ${BRELIX_GENERATED_DOCS}/${program}.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()
# A new version gets its own entry at the top of the changelog; the top entry carries the
# project's version.
brelix_compressed_doc(${PROJECT_SOURCE_DIR}/packaging/debian/changelog.in changelog.Debian)
set(BRELIX_PACKAGE_DOCDIR ${CMAKE_INSTALL_DATADIR}/doc/brelix2-suite)
install(FILES ${BRELIX_GENERATED_DOCS}/changelog.Debian.gz DESTINATION ${BRELIX_PACKAGE_DOCDIR})
configure_file(${PROJECT_SOURCE_DIR}/packaging/debian/copyright.in ${BRELIX_GENERATED_DOCS}/copyright @ONLY)
install(FILES ${BRELIX_GENERATED_DOCS}/copyright DESTINATION ${BRELIX_PACKAGE_DOCDIR})
add_custom_target(brelix_docs ALL DEPENDS ${BRELIX_COMPRESSED_DOCS})
# Everything the install (and so the package) takes, without the tests and benchmarks.
add_custom_target(package_contents DEPENDS ${BRELIX_INSTALLED_PROGRAMS} brelix_docs)

set(CPACK_PACKAGE_NAME brelix2-suite)
set(CPACK_PACKAGE_VENDOR "Brelix2 suite developers")
set(CPACK_PACKAGE_CONTACT "${BRELIX_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Programs for Brelix2 Class B AIS transponders")
# The long description below the summary line, in lines of less than 80 characters.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Set up a Brelix2 AIS transponder and watch its traffic (configtool),
analyse the logs of its SD card (sdanalysis, sdanalysis-basic), show and
send NMEA sentences (nmeaterm); with a transponder simulator
(transponder-sim) and an AIS sentence decoder (aisdecode).")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${BRELIX_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt loads these as plugins, which shlibdeps cannot see; the export drives LibreOffice Calc.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libreoffice-calc, python3-uno")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${BRELIX_PACKAGE_HOMEPAGE}")
# On purge, what the programs wrote under the system configuration folder goes too.
configure_file(${PROJECT_SOURCE_DIR}/packaging/debian/postrm.in ${PROJECT_BINARY_DIR}/generated/packaging/postrm @ONLY
  FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${PROJECT_BINARY_DIR}/generated/packaging/postrm)
# The files and folders as dpkg expects them whatever the builder's umask: 0755 folders,
# 0644 control files.
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_STRIP_FILES ON)
include(CPack)
