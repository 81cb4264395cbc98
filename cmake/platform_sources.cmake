# The platform's sources: its portable pieces at the top and the screen that both hosts draw,
# then Win32 for Windows, or the Linux implementation otherwise.
file(GLOB KC_PLATFORM_SOURCES CONFIGURE_DEPENDS platform/*.cpp platform/screen/*.cpp)
if(WIN32)
  file(GLOB KC_PLATFORM_OWN_SOURCES CONFIGURE_DEPENDS platform/windows/*.cpp)
  # The Win32 headers as those sources want them.
  set(KC_PLATFORM_DEFINITIONS WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0A00)
elseif(EMSCRIPTEN)
  file(GLOB KC_PLATFORM_OWN_SOURCES CONFIGURE_DEPENDS platform/web/*.cpp)
else()
  file(GLOB KC_PLATFORM_OWN_SOURCES CONFIGURE_DEPENDS platform/posix/*.cpp)
endif()
list(APPEND KC_PLATFORM_SOURCES ${KC_PLATFORM_OWN_SOURCES})
