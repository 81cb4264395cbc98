# The platform's sources: its portable pieces at the top, then Win32 for Windows, or the Linux
# implementation and the terminal otherwise; the browser has its own, with no terminal.
file(GLOB KC_PLATFORM_SOURCES CONFIGURE_DEPENDS platform/*.cpp)
if(WIN32)
  file(GLOB KC_PLATFORM_OWN_SOURCES CONFIGURE_DEPENDS platform/windows/*.cpp)
  # The Win32 headers as those sources want them.
  set(KC_PLATFORM_DEFINITIONS WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0A00)
  # The terminal's frames and renderer are pure: the console draws with them.
  list(APPEND KC_PLATFORM_OWN_SOURCES platform/terminal/terminal_render.cpp
       platform/terminal/screen_frames.cpp)
elseif(EMSCRIPTEN)
  # The renderer is pure: its tests run under node too.
  file(GLOB KC_PLATFORM_OWN_SOURCES CONFIGURE_DEPENDS platform/web/*.cpp)
  list(APPEND KC_PLATFORM_OWN_SOURCES platform/terminal/terminal_render.cpp
       platform/terminal/screen_frames.cpp)
else()
  file(GLOB KC_PLATFORM_OWN_SOURCES CONFIGURE_DEPENDS platform/posix/*.cpp
       platform/terminal/*.cpp)
endif()
list(APPEND KC_PLATFORM_SOURCES ${KC_PLATFORM_OWN_SOURCES})
