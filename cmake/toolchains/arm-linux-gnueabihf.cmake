# 32-bit ARM with hardware floating point (armhf, as Raspberry Pi OS runs it) with Debian's cross
# compiler (g++-arm-linux-gnueabihf); its programs run under qemu's user-mode emulator with the
# cross compiler's libraries. Here char is unsigned.
set(CMAKE_SYSTEM_PROCESSOR armv7l)
set(KC_TRIPLET arm-linux-gnueabihf)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
find_program(KC_QEMU_ARM qemu-arm NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${KC_QEMU_ARM} -L ${KC_TARGET_ROOT})
