# Cross-building the Windows game on Debian with MinGW-w64 (g++-mingw-w64-x86-64-posix).
# The runtime is linked in statically: the .exe needs no DLL beside it.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(TABI_MINGW x86_64-w64-mingw32)
# The posix thread model: std::thread and std::mutex work (GCC 12's win32 model has neither).
set(CMAKE_C_COMPILER ${TABI_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TABI_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${TABI_MINGW}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${TABI_MINGW})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

# Tests and test discovery run the programs under Wine.
find_program(TABI_WINE NAMES wine wine64)
if(TABI_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${TABI_WINE})
endif()
