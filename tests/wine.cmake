# Programs built for Windows run under Wine, in a prefix of this build tree's own (never the
# user's ~/.wine) and without Wine's own messages. The prefix takes seconds to make, so it is
# made once, before anything runs in it.
find_program(KC_WINE_COMMAND wine REQUIRED)
find_program(KC_WINESERVER wineserver REQUIRED)
set(KC_WINE_PREFIX ${CMAKE_BINARY_DIR}/wine-prefix)
set(KC_WINE_ENV WINEPREFIX=${KC_WINE_PREFIX} WINEDEBUG=-all)
add_custom_command(
  OUTPUT ${KC_WINE_PREFIX}/system.reg
  COMMAND ${CMAKE_COMMAND} -E env ${KC_WINE_ENV} ${KC_WINE_COMMAND} wineboot --init
  COMMAND ${CMAKE_COMMAND} -E env ${KC_WINE_ENV} ${KC_WINESERVER} --wait
  VERBATIM)
add_custom_target(kc_wine_prefix DEPENDS ${KC_WINE_PREFIX}/system.reg)

if(WIN32)
  set(CMAKE_CROSSCOMPILING_EMULATOR env ${KC_WINE_ENV} ${KC_WINE_COMMAND})
  # The test programs start through a script that tries again a start Wine gave up on.
  set(KC_TEST_EMULATOR ${CMAKE_CURRENT_SOURCE_DIR}/windows/wine_start.sh
      ${CMAKE_CROSSCOMPILING_EMULATOR})
else()
  # The whole-run tests start the program as a command: this one runs kestconv.exe, or with
  # KC_WINE_FROM_CMD set has cmd start it, as from a shell that shares its console.
  set(KC_LAUNCHER ${CMAKE_BINARY_DIR}/kestconv-wine)
  string(REPLACE "/" "\\" windows_path "Z:${KC_WINDOWS_PROGRAM}")
  file(CONFIGURE OUTPUT ${KC_LAUNCHER} @ONLY CONTENT "#!/bin/sh
export WINEPREFIX='${KC_WINE_PREFIX}' WINEDEBUG=-all
if [ -n \"$KC_WINE_FROM_CMD\" ]; then
  exec '${KC_WINE_COMMAND}' cmd /c '${windows_path}' \"$@\"
fi
exec '${KC_WINE_COMMAND}' '${KC_WINDOWS_PROGRAM}' \"$@\"
")
  file(CHMOD ${KC_LAUNCHER} PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
       GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
endif()
