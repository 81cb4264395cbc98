# The zip that a Windows user downloads (kestconv-VERSION-win64.zip): the program, LICENSE, a
# README for Windows users with Windows line ends, the manual page of the Windows program as HTML
# and the sample log with its ADIF files.
find_program(KC_MANDOC mandoc)
set(KC_ZIP_NAME kestconv-${PROJECT_VERSION}-win64)
set(KC_ZIP_STAGE ${CMAKE_BINARY_DIR}/zip/${KC_ZIP_NAME})
set(KC_ZIP ${CMAKE_BINARY_DIR}/${KC_ZIP_NAME}.zip)
if(KC_MANDOC)
  set(KC_MANUAL_COMMAND "${KC_MANDOC} -Thtml ${KC_DOC_DIR}/kestconv.1")
else()
  set(KC_MANUAL_COMMAND "groff -man -Thtml ${KC_DOC_DIR}/kestconv.1")
endif()
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/zip)
set(KC_ZIP_README ${CMAKE_BINARY_DIR}/zip/README.txt)
configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/README.txt.in ${KC_ZIP_README} @ONLY
               NEWLINE_STYLE CRLF)
add_custom_command(
  OUTPUT ${KC_ZIP}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${KC_ZIP_STAGE}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${KC_ZIP_STAGE}/examples
  COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:kestconv> ${KC_ZIP_STAGE}/
  COMMAND ${CMAKE_STRIP} ${KC_ZIP_STAGE}/$<TARGET_FILE_NAME:kestconv>
  COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/LICENSE ${KC_ZIP_STAGE}/LICENSE.txt
  COMMAND ${CMAKE_COMMAND} -E copy ${KC_ZIP_README} ${KC_ZIP_STAGE}/README.txt
  COMMAND sh -c "${KC_MANUAL_COMMAND} > ${KC_ZIP_STAGE}/kestconv.html"
  COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/examples/CONTEST.LOG
          ${PROJECT_SOURCE_DIR}/examples/CONTEST.ADI ${PROJECT_SOURCE_DIR}/examples/CONTEST-ADIF3.ADI
          ${KC_ZIP_STAGE}/examples/
  COMMAND ${PROJECT_SOURCE_DIR}/packaging/reproducible-zip ${KC_ZIP} ${KC_ZIP_NAME}
  WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/zip
  DEPENDS kestconv ${KC_DOC_DIR}/kestconv.1 ${PROJECT_SOURCE_DIR}/packaging/reproducible-zip
          ${PROJECT_SOURCE_DIR}/LICENSE ${KC_ZIP_README} ${PROJECT_SOURCE_DIR}/examples/CONTEST.LOG
          ${PROJECT_SOURCE_DIR}/examples/CONTEST.ADI ${PROJECT_SOURCE_DIR}/examples/CONTEST-ADIF3.ADI
  VERBATIM)
add_custom_target(kc_zip DEPENDS ${KC_ZIP})
