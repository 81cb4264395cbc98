# s390x, big-endian, with Debian's cross compiler (g++-s390x-linux-gnu); its programs run under
# qemu's user-mode emulator with the cross compiler's libraries.
set(CMAKE_SYSTEM_PROCESSOR s390x)
set(KC_TRIPLET s390x-linux-gnu)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
find_program(KC_QEMU_S390X qemu-s390x NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${KC_QEMU_S390X} -L ${KC_TARGET_ROOT})
