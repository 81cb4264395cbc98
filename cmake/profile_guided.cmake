# -DKC_PROFILE=ON: the program is optimised with a profile of the program at its one job,
# converting a generated log of contacts, redirected, as a script does. The compiler then lays
# out and inlines the record loop for the way it really runs.
#
# The profile comes from a build tree of its own, profile/build, of the same sources with the
# same configuration and instrumented; cmake/profile_training.cmake runs it. Functions the
# training does not run (the dialogue's editing, the screen) are optimised as without a profile.

if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  message(FATAL_ERROR "KC_PROFILE=ON needs GCC (its profile options are GCC's); "
                      "the compiler is ${CMAKE_CXX_COMPILER_ID}. Configure without KC_PROFILE.")
endif()
if(CMAKE_CROSSCOMPILING)
  message(FATAL_ERROR "KC_PROFILE=ON trains the program on the build machine, which cannot run "
                      "a cross-compiled one. Configure without KC_PROFILE.")
endif()
if(KC_SANITIZE OR KC_FUZZ)
  message(FATAL_ERROR "KC_PROFILE=ON is for an optimised build, not with KC_SANITIZE or KC_FUZZ.")
endif()
# The training runs in a session of its own, so that it never touches the builder's terminal.
find_program(KC_SETSID setsid)
if(NOT KC_SETSID)
  message(FATAL_ERROR "KC_PROFILE=ON needs setsid (util-linux) for its training run.")
endif()

include(ExternalProject)

set(KC_PROFILE_ROOT ${CMAKE_BINARY_DIR}/profile)
set(KC_PROFILE_BUILD ${KC_PROFILE_ROOT}/build)
set(KC_PROFILE_DATA ${KC_PROFILE_ROOT}/data)

# The instrumented tree gets this tree's whole cache (toolchain file, compilers, flags, options),
# then the instrumentation on top of its flags.
set(cache "")
get_cmake_property(variables CACHE_VARIABLES)
foreach(variable ${variables})
  get_property(type CACHE ${variable} PROPERTY TYPE)
  if(type STREQUAL "INTERNAL" OR type STREQUAL "STATIC" OR variable MATCHES "^KC_PROFILE")
    continue()
  endif()
  if(type STREQUAL "UNINITIALIZED")
    set(type STRING)
  endif()
  string(APPEND cache "set(${variable} [==[$CACHE{${variable}}]==] CACHE ${type} \"\" FORCE)\n")
endforeach()
file(WRITE ${KC_PROFILE_ROOT}/cache.cmake "${cache}")

# Both trees name the profile of an object by its path inside the tree, so they find each other's.
set(instrument "-fprofile-generate=${KC_PROFILE_DATA} -fprofile-update=single \
-fprofile-prefix-path=${KC_PROFILE_BUILD}")

# Under make the instrumented tree shares the jobs of the build that called it.
set(KC_PROFILE_TARGETS kestconv bench_generate_log)
if(CMAKE_GENERATOR MATCHES "Make")
  set(KC_PROFILE_BUILD_COMMAND $(MAKE) ${KC_PROFILE_TARGETS})
else()
  set(KC_PROFILE_BUILD_COMMAND ${CMAKE_COMMAND} --build <BINARY_DIR> --target ${KC_PROFILE_TARGETS})
endif()

ExternalProject_Add(kc_instrumented
  SOURCE_DIR ${PROJECT_SOURCE_DIR}
  BINARY_DIR ${KC_PROFILE_BUILD}
  CMAKE_ARGS
    -C ${KC_PROFILE_ROOT}/cache.cmake
    -DKC_PROFILE=OFF
    -DKC_TESTS=OFF
    -DKC_BENCH=ON
    "-DCMAKE_CXX_FLAGS=${CMAKE_CXX_FLAGS} ${instrument}"
    "-DCMAKE_EXE_LINKER_FLAGS=${CMAKE_EXE_LINKER_FLAGS} -fprofile-generate"
  BUILD_COMMAND ${KC_PROFILE_BUILD_COMMAND}
  BUILD_BYPRODUCTS ${KC_PROFILE_BUILD}/kestconv
  INSTALL_COMMAND ""
  BUILD_ALWAYS ON)

add_custom_command(OUTPUT ${KC_PROFILE_ROOT}/trained
  COMMAND ${CMAKE_COMMAND} -DBUILD=${KC_PROFILE_BUILD} -DDATA=${KC_PROFILE_DATA}
          -DWORK=${KC_PROFILE_ROOT}/run -DSETSID=${KC_SETSID}
          -P ${CMAKE_CURRENT_LIST_DIR}/profile_training.cmake
  COMMAND ${CMAKE_COMMAND} -E touch ${KC_PROFILE_ROOT}/trained
  DEPENDS kc_instrumented ${KC_PROFILE_BUILD}/kestconv ${CMAKE_CURRENT_LIST_DIR}/profile_training.cmake
  COMMENT "Profiling the instrumented program on a generated log"
  VERBATIM)
add_custom_target(kc_profile DEPENDS ${KC_PROFILE_ROOT}/trained)

# A missing profile (a failed training) or one older than a source (a build interrupted between
# the two trees) is set aside for that function with a warning, never a failed build.
add_compile_options(-fprofile-use=${KC_PROFILE_DATA} -fprofile-partial-training
                    -fprofile-prefix-path=${CMAKE_BINARY_DIR} -Wno-missing-profile
                    -Wno-error=coverage-mismatch)

# Every target that compiles waits for the training: call once all targets exist.
function(kc_use_profile)
  set(directories ${PROJECT_SOURCE_DIR})
  while(directories)
    list(POP_FRONT directories directory)
    get_property(subdirectories DIRECTORY ${directory} PROPERTY SUBDIRECTORIES)
    list(APPEND directories ${subdirectories})
    get_property(targets DIRECTORY ${directory} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target ${targets})
      get_property(type TARGET ${target} PROPERTY TYPE)
      if(NOT type STREQUAL "UTILITY" AND NOT type STREQUAL "INTERFACE_LIBRARY")
        add_dependencies(${target} kc_profile)
      endif()
    endforeach()
  endwhile()
endfunction()
