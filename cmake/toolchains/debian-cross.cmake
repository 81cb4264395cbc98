# What a Debian cross compiler for KC_TRIPLET (g++-TRIPLET) needs: its compilers, and libraries
# and headers from its own tree, never the build machine's.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_C_COMPILER ${KC_TRIPLET}-gcc)
set(CMAKE_CXX_COMPILER ${KC_TRIPLET}-g++)
set(KC_TARGET_ROOT /usr/${KC_TRIPLET})
set(CMAKE_FIND_ROOT_PATH ${KC_TARGET_ROOT})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
