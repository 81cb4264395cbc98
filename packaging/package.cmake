# Installation and the Debian package: the binary, its manual page, the copyright file and the
# changelog. The version is the project's; the release date and the maintainer are the
# packager's to set.

set(KC_RELEASE_DATE "2026-12-24"
    CACHE STRING "Release date (YYYY-MM-DD) for the manual page and the changelog")
set(KC_PACKAGE_MAINTAINER "The KESTCONV developers <kestconv@example.org>"
    CACHE STRING "Maintainer of the Debian package, as: Name <address>")

if(NOT KC_RELEASE_DATE MATCHES "^([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9])$")
  message(FATAL_ERROR "KC_RELEASE_DATE must be YYYY-MM-DD, not '${KC_RELEASE_DATE}'")
endif()

# The date as a Debian changelog writes it ("Thu, 24 Dec 2026 12:00:00 +0000"); the weekday by
# Zeller's congruence.
function(kc_changelog_date iso out)
  string(REGEX MATCH "^([0-9]+)-([0-9]+)-([0-9]+)$" _ "${iso}")
  math(EXPR year "${CMAKE_MATCH_1}")
  math(EXPR month "${CMAKE_MATCH_2}")
  math(EXPR day "${CMAKE_MATCH_3}")
  set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
  math(EXPR index "${month} - 1")
  list(GET months ${index} month_name)
  set(y ${year})
  set(m ${month})
  if(m LESS 3)
    math(EXPR m "${m} + 12")
    math(EXPR y "${y} - 1")
  endif()
  math(EXPR h "(${day} + (13 * (${m} + 1)) / 5 + ${y} + ${y} / 4 - ${y} / 100 + ${y} / 400) % 7")
  set(weekdays Sat Sun Mon Tue Wed Thu Fri)
  list(GET weekdays ${h} weekday)
  set(${out} "${weekday}, ${CMAKE_MATCH_3} ${month_name} ${year} 12:00:00 +0000" PARENT_SCOPE)
endfunction()
kc_changelog_date("${KC_RELEASE_DATE}" KC_CHANGELOG_DATE)

set(KC_DOC_DIR ${CMAKE_BINARY_DIR}/doc)
# One manual for both hosts: the Windows build's page describes the Windows program.
if(WIN32)
  set(KC_MANUAL_WINDOWS 1)
else()
  set(KC_MANUAL_WINDOWS 0)
endif()
configure_file(${PROJECT_SOURCE_DIR}/doc/kestconv.1.in ${KC_DOC_DIR}/kestconv.1 @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/packaging/changelog.in ${KC_DOC_DIR}/changelog @ONLY)
# Debian wants both compressed, without a time stamp in the gzip header.
add_custom_command(
  OUTPUT ${KC_DOC_DIR}/kestconv.1.gz ${KC_DOC_DIR}/changelog.gz
  COMMAND gzip -n -9 -k -f kestconv.1 changelog
  DEPENDS ${KC_DOC_DIR}/kestconv.1 ${KC_DOC_DIR}/changelog
  WORKING_DIRECTORY ${KC_DOC_DIR}
  VERBATIM)
add_custom_target(kc_docs ALL DEPENDS ${KC_DOC_DIR}/kestconv.1.gz ${KC_DOC_DIR}/changelog.gz)
# So that a tree built only for the program (./run) installs as well.
if(TARGET kestconv)
  add_dependencies(kestconv kc_docs)
endif()

set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
if(TARGET kestconv)
  install(TARGETS kestconv RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
install(FILES ${KC_DOC_DIR}/kestconv.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES packaging/copyright ${KC_DOC_DIR}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})
# The files an install put in place, for taking them away again: cpack installs into a staging
# directory of its own (DESTDIR set) and rewrites install_manifest.txt with the package's /usr
# paths, but leaves this list as the last real install wrote it.
install(CODE "set(kc_installed_list \"${CMAKE_BINARY_DIR}/installed_files.txt\")")
install(CODE [[
  if("$ENV{DESTDIR}" STREQUAL "")
    list(JOIN CMAKE_INSTALL_MANIFEST_FILES "\n" kc_installed)
    file(WRITE "${kc_installed_list}" "${kc_installed}\n")
  endif()
]])

set(CPACK_PACKAGE_NAME kestconv)
set(CPACK_PACKAGE_VENDOR "The KESTCONV developers")
set(CPACK_PACKAGE_CONTACT "${KC_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${KC_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "convert KESTREL contact logs into ADIF files")
set(CPACK_PACKAGE_DESCRIPTION
    "KESTCONV turns the contact log of an amateur-radio station, kept by the\n"
    "KESTREL logging program as a file of fixed 64-byte records, into an ADIF\n"
    "file that today's logging programs import. It is a Linux rebuild of the\n"
    "DOS converter: the same Italian dialogue, the same files byte for byte.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_DEBIAN_PACKAGE_SECTION hamradio)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS ${CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS})
# A cross build packages for its target: Debian's name for its architecture, and the
# dependencies that packaging/cross_depends.cmake finds.
if(CMAKE_CROSSCOMPILING AND KC_TRIPLET AND TARGET kestconv)
  execute_process(COMMAND dpkg-architecture -t${KC_TRIPLET} -qDEB_HOST_ARCH
                  OUTPUT_VARIABLE CPACK_DEBIAN_PACKAGE_ARCHITECTURE OUTPUT_STRIP_TRAILING_WHITESPACE
                  COMMAND_ERROR_IS_FATAL ANY)
  set(CPACK_KC_PROGRAM ${CMAKE_BINARY_DIR}/kestconv)
  set(CPACK_KC_LIBRARIES ${KC_TARGET_ROOT}/lib)
  set(CPACK_KC_WORK ${CMAKE_BINARY_DIR}/shlibdeps)
  set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/packaging/cross_depends.cmake)
endif()
include(CPack)
