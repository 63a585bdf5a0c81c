# Cross-building for ARM64 Linux with Debian's cross compiler and multiarch
# :arm64 libraries (Qt 6, GoogleTest), running the tests under qemu-user.
# Configure with -DQT_HOST_PATH=/usr so that moc, uic and rcc are the host's.
#
# No CMAKE_FIND_ROOT_PATH: with multiarch, the arm64 libraries and their CMake
# packages live beside the host's, in /usr/lib/aarch64-linux-gnu, which
# CMAKE_LIBRARY_ARCHITECTURE points the searches at.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)

# -L /: the programs load with the multiarch arm64 loader, /lib/ld-linux-
# aarch64.so.1, which matches the multiarch C library they use. The cross
# compiler's own sysroot (/usr/aarch64-linux-gnu) has an older loader: mixed
# with the newer multiarch libc, a program hangs in its first thread start.
set(CMAKE_CROSSCOMPILING_EMULATOR "qemu-aarch64-static;-L;/")
