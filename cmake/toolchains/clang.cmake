# x86-64 with clang, for the test suite: the same host, another compiler's warnings and code.
set(CMAKE_C_COMPILER clang)
set(CMAKE_CXX_COMPILER clang++)
