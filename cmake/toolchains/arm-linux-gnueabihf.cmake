# 32-bit ARM with hardware floating point (armhf) with Debian's cross compiler
# (g++-arm-linux-gnueabihf): ARMv7 and later, so a Raspberry Pi from the Pi 2 on under 32-bit
# Raspberry Pi OS, not the ARMv6 Pi 1 or Zero. Its programs run under qemu's user-mode emulator as
# the Pi 2's Cortex-A7, with the cross compiler's libraries. Here char is unsigned.
set(CMAKE_SYSTEM_PROCESSOR armv7l)
set(KC_TRIPLET arm-linux-gnueabihf)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
find_program(KC_QEMU_ARM qemu-arm NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${KC_QEMU_ARM} -cpu cortex-a7 -L ${KC_TARGET_ROOT})
