# A release build of the program is optimised with a profile of the program at its one job:
# converting a generated log of contacts, redirected, as a script does. The compiler then lays
# out and inlines the record loop for the way it really runs, which matters there: each record
# comes back from a system call to cold caches.
#
# The profile comes from a build tree of its own, profile/build, of the same sources with the
# same options and instrumented; cmake/profile_training.cmake runs it. Functions the training does
# not run (the dialogue's editing, the screen) are optimised as without a profile.

include(ExternalProject)

# Under make the instrumented tree shares the jobs of the build that called it.
set(KC_PROFILE_TARGETS kestconv bench_generate_log)
if(CMAKE_GENERATOR MATCHES "Make")
  set(KC_PROFILE_BUILD_COMMAND $(MAKE) ${KC_PROFILE_TARGETS})
else()
  set(KC_PROFILE_BUILD_COMMAND ${CMAKE_COMMAND} --build <BINARY_DIR> --target ${KC_PROFILE_TARGETS})
endif()

set(KC_PROFILE_ROOT ${CMAKE_BINARY_DIR}/profile)
set(KC_PROFILE_BUILD ${KC_PROFILE_ROOT}/build)
set(KC_PROFILE_DATA ${KC_PROFILE_ROOT}/data)
# Both trees name the profile of an object by its path inside the tree, so they find each other's.
set(KC_PROFILE_FLAGS -fprofile-prefix-path=${CMAKE_BINARY_DIR})

ExternalProject_Add(kc_instrumented
  SOURCE_DIR ${PROJECT_SOURCE_DIR}
  BINARY_DIR ${KC_PROFILE_BUILD}
  CMAKE_ARGS
    -DCMAKE_BUILD_TYPE=${CMAKE_BUILD_TYPE}
    -DCMAKE_CXX_COMPILER=${CMAKE_CXX_COMPILER}
    -DKC_PROFILE=OFF
    -DKC_BENCH=ON
    "-DCMAKE_CXX_FLAGS=${CMAKE_CXX_FLAGS} -fprofile-generate=${KC_PROFILE_DATA} -fprofile-update=single -fprofile-prefix-path=${KC_PROFILE_BUILD}"
    -DCMAKE_EXE_LINKER_FLAGS=-fprofile-generate
  BUILD_COMMAND ${KC_PROFILE_BUILD_COMMAND}
  BUILD_BYPRODUCTS ${KC_PROFILE_BUILD}/kestconv
  INSTALL_COMMAND ""
  BUILD_ALWAYS ON)

add_custom_command(OUTPUT ${KC_PROFILE_ROOT}/trained
  COMMAND ${CMAKE_COMMAND} -DBUILD=${KC_PROFILE_BUILD} -DDATA=${KC_PROFILE_DATA}
          -DWORK=${KC_PROFILE_ROOT}/run -P ${CMAKE_CURRENT_LIST_DIR}/profile_training.cmake
  COMMAND ${CMAKE_COMMAND} -E touch ${KC_PROFILE_ROOT}/trained
  DEPENDS kc_instrumented ${KC_PROFILE_BUILD}/kestconv ${CMAKE_CURRENT_LIST_DIR}/profile_training.cmake
  COMMENT "Profiling the instrumented program on a generated log"
  VERBATIM)
add_custom_target(kc_profile DEPENDS ${KC_PROFILE_ROOT}/trained)

# A profile older than a source (a build interrupted between the two trees) is set aside for
# that function with a warning, never a failed build.
add_compile_options(-fprofile-use=${KC_PROFILE_DATA} -fprofile-partial-training
                    ${KC_PROFILE_FLAGS} -Wno-missing-profile -Wno-error=coverage-mismatch)

# Every target of the program compiles after the training: call after the targets exist.
function(kc_use_profile)
  foreach(target ${ARGN})
    if(TARGET ${target})
      add_dependencies(${target} kc_profile)
    endif()
  endforeach()
endfunction()
