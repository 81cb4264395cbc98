# Read by cpack for a cross build: the package's dependencies from dpkg-shlibdeps, run on the
# program for the target architecture with the cross compiler's libraries. Those belong to
# Debian's cross packages (libc6-armhf-cross, with libc6:armhf in its shlibs file), which stand
# for the target's own (libc6).
if(CPACK_GENERATOR STREQUAL "DEB")
  set(arch ${CPACK_DEBIAN_PACKAGE_ARCHITECTURE})
  file(MAKE_DIRECTORY ${CPACK_KC_WORK}/debian)
  file(TOUCH ${CPACK_KC_WORK}/debian/control)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env DEB_HOST_ARCH=${arch}
            dpkg-shlibdeps -O -l${CPACK_KC_LIBRARIES} -e ${CPACK_KC_PROGRAM}
    WORKING_DIRECTORY ${CPACK_KC_WORK}
    OUTPUT_VARIABLE depends OUTPUT_STRIP_TRAILING_WHITESPACE
    ERROR_VARIABLE errors
    RESULT_VARIABLE status)
  if(NOT status EQUAL 0 OR NOT depends MATCHES "^shlibs:Depends=")
    message(FATAL_ERROR "dpkg-shlibdeps failed on ${CPACK_KC_PROGRAM}: ${errors}")
  endif()
  string(REGEX REPLACE "^shlibs:Depends=" "" depends "${depends}")
  string(REGEX REPLACE ":${arch}|-${arch}-cross" "" depends "${depends}")
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "${depends}")
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS OFF)
endif()
