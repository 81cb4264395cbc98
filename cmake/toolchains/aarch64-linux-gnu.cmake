# 64-bit ARM (arm64) with Debian's cross compiler (g++-aarch64-linux-gnu); its programs run under
# qemu's user-mode emulator with the cross compiler's libraries. Here char is unsigned.
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(KC_TRIPLET aarch64-linux-gnu)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
find_program(KC_QEMU_AARCH64 qemu-aarch64 NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${KC_QEMU_AARCH64} -L ${KC_TARGET_ROOT})
