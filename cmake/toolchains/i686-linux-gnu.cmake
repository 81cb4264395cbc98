# 32-bit x86 with Debian's cross compiler (g++-i686-linux-gnu). An x86-64 kernel runs its programs
# itself: they are linked with the cross compiler's own loader and libraries, found through a
# run path, so no emulator and no i386 packages of the host are needed.
set(CMAKE_SYSTEM_PROCESSOR i686)
set(KC_TRIPLET i686-linux-gnu)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
# An old-style run path (DT_RPATH) also serves the libraries' own dependencies. A package's
# program (KC_SYSTEM_LOADER=ON) uses the loader and libraries of the system it is installed on.
if(NOT KC_SYSTEM_LOADER)
  set(CMAKE_EXE_LINKER_FLAGS_INIT "-Wl,--dynamic-linker=${KC_TARGET_ROOT}/lib/ld-linux.so.2 \
-Wl,-rpath,${KC_TARGET_ROOT}/lib -Wl,--disable-new-dtags")
endif()
