# The browser's build with Debian's emscripten: the wasm of the conversion and its JavaScript
# loader, for the page (web/) and for the unit suites run under node.
# This machine's node is not Debian's: emscripten's own JavaScript tools find Debian's acorn only
# through NODE_PATH.
set(ENV{NODE_PATH} /usr/share/nodejs)
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)
# Exceptions as wasm instructions: RaiseError throws, and JavaScript-emulated catching costs every
# call that may throw.
set(CMAKE_CXX_FLAGS_INIT "-fwasm-exceptions")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-fwasm-exceptions -sALLOW_MEMORY_GROWTH=1 -sMAXIMUM_MEMORY=4GB")
# Debian's cache has the libraries for full link-time optimisation only, not for thin.
set(CMAKE_CXX_FLAGS_RELEASE_INIT "-flto")
set(CMAKE_EXE_LINKER_FLAGS_RELEASE_INIT "-O3 -flto")
# The unit suites run under node, whose fetch this emscripten's loader would take the wasm file's
# path to, instead of reading it.
set(CMAKE_CROSSCOMPILING_EMULATOR node --no-experimental-fetch)
