# Cross build for 64-bit ARM Linux with Debian's cross compiler and the arm64 packages of our
# libraries installed beside the native ones (multiarch). scripts/arm64.sh installs both and
# runs the tests under qemu-user, which CMake uses for everything it must run (test discovery
# included).
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)

# Headers shared by both architectures live in /usr/include; libraries and their CMake and
# pkg-config files under the multiarch folder. Never pick up a native library by mistake.
set(CMAKE_FIND_ROOT_PATH /usr/aarch64-linux-gnu /usr/lib/aarch64-linux-gnu)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)
set(PKG_CONFIG_EXECUTABLE aarch64-linux-gnu-pkg-config CACHE FILEPATH "pkg-config for arm64")

# No -L /usr/aarch64-linux-gnu: that is the cross compiler's own C library, a different build
# from the arm64 libc6 the multiarch libraries need, and the two mixed (its loader, the other's
# libc) hang in the first pthread_create. The binaries' own loader, /lib/ld-linux-aarch64.so.1,
# is the multiarch one.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64)
