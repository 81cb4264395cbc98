# The libraries, one per layer, lowest first: util, platform, services, convert. A layer's sources
# see the include paths of its own layer and of those below it, and nothing above, so an include
# that runs back up does not compile. Includes keep their spelling ("platform/host_files.hpp"): in the
# build tree each layer has an include root of its own, holding one link named for the layer to
# its folder.
include(cmake/platform_sources.cmake)
file(GLOB_RECURSE KC_SERVICES_SOURCES CONFIGURE_DEPENDS services/*.cpp)
file(GLOB KC_CONVERT_SOURCES CONFIGURE_DEPENDS convert/*.cpp)

set(KC_LAYER_ROOTS ${CMAKE_BINARY_DIR}/layers)
foreach(layer util platform services convert)
  file(MAKE_DIRECTORY ${KC_LAYER_ROOTS}/${layer})
  file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${layer} ${KC_LAYER_ROOTS}/${layer}/${layer} SYMBOLIC)
endforeach()

add_library(kc_util INTERFACE)
target_include_directories(kc_util INTERFACE ${KC_LAYER_ROOTS}/util)

add_library(kc_platform STATIC ${KC_PLATFORM_SOURCES})
target_include_directories(kc_platform PUBLIC ${KC_LAYER_ROOTS}/platform)
target_compile_definitions(kc_platform PRIVATE ${KC_PLATFORM_DEFINITIONS})
target_link_libraries(kc_platform PUBLIC kc_util)

add_library(kc_services STATIC ${KC_SERVICES_SOURCES})
target_include_directories(kc_services PUBLIC ${KC_LAYER_ROOTS}/services)
target_link_libraries(kc_services PUBLIC kc_platform)
# The one version number, carried into --version and the ADIF 3 file's header.
target_compile_definitions(kc_services PUBLIC KESTCONV_VERSION="${PROJECT_VERSION}")

if(KC_CONVERT_SOURCES)
  add_library(kc_convert STATIC ${KC_CONVERT_SOURCES})
  target_include_directories(kc_convert PUBLIC ${KC_LAYER_ROOTS}/convert)
  target_link_libraries(kc_convert PUBLIC kc_services)
endif()
