# Cross-building for Windows x64 with MinGW-w64, running the tests under Wine
# (tools/wine-run). Linked statically, so a program needs no MinGW DLLs
# beside it. The posix thread model gives the full C++ thread library.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR AMD64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

# Headers and libraries from the MinGW sysroot only; programs from the host.
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
# With LOTSPLIT_QT_PREFIX, the static Qt for MinGW that tools/build-qt-mingw
# made there too (the ONLY package mode below searches nowhere else), with
# Debian's own moc, rcc and uic of the same version as its host tools.
if(LOTSPLIT_QT_PREFIX)
  list(APPEND CMAKE_FIND_ROOT_PATH ${LOTSPLIT_QT_PREFIX})
  list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES LOTSPLIT_QT_PREFIX)
  set(QT_HOST_PATH /usr CACHE PATH "")
  set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake CACHE PATH "")
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
# Debug information as DWARF 4: Wine's DbgHelp, which names the frames of
# a stack trace under Wine, reads no DWARF 5 (GCC's default). Only in the
# builds that carry debug information (CMake adds its -g after this, which
# keeps the version): -gdwarf-4 alone turns it on, and the Qt built with
# this file (Release) would grow from 0.1 to 0.9 GB.
foreach(lang C CXX)
  set(CMAKE_${lang}_FLAGS_DEBUG_INIT -gdwarf-4)
  set(CMAKE_${lang}_FLAGS_RELWITHDEBINFO_INIT -gdwarf-4)
endforeach()

get_filename_component(lotsplit_wine_run ${CMAKE_CURRENT_LIST_DIR}/../../tools/wine-run ABSOLUTE)
set(CMAKE_CROSSCOMPILING_EMULATOR ${lotsplit_wine_run})
