# Toolchain of the 32-bit deliverables (zorv3_32.so, zorv3c_32.so, zorv3l_32):
#   cmake -S . -B build32 -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/i386.cmake
# The host's g++ with -m32 (g++-multilib) and Debian's i386 libraries.
# SSE2 arithmetic: x87 extended precision would change hit decisions and
# golden values.
# Not a cross build: where the kernel runs i386 programs, the archive tool and
# the tests run as built. Where it cannot, ZORV_I386_EMULATOR names the
# program that runs them (tools/check_builds.sh passes qemu-i386 then):
# ctest runs every test through it, and the archive tool's custom command
# names it itself (CMake puts the emulator in front of a custom command only
# in a cross build).
set(ZORV_I386_EMULATOR "" CACHE STRING "Program that runs the tree's i386 programs (empty: run them natively)")
if(ZORV_I386_EMULATOR)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${ZORV_I386_EMULATOR})
else()
  unset(CMAKE_CROSSCOMPILING_EMULATOR)
endif()
set(CMAKE_C_COMPILER gcc)
set(CMAKE_CXX_COMPILER g++)
# 64-bit file offsets and inode numbers: files past 2 GiB, and directory
# listings on file systems whose entries carry 64-bit values (ext4's hashed
# offsets, which a 64-bit kernel process such as qemu-i386 is handed: the
# 32-bit readdir fails there with EOVERFLOW).
set(CMAKE_C_FLAGS_INIT "-m32 -msse2 -mfpmath=sse -D_FILE_OFFSET_BITS=64")
set(CMAKE_CXX_FLAGS_INIT "-m32 -msse2 -mfpmath=sse -D_FILE_OFFSET_BITS=64")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-m32")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-m32")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-m32")
set(CMAKE_LIBRARY_ARCHITECTURE i386-linux-gnu)
set(CMAKE_FIND_ROOT_PATH /usr/lib/i386-linux-gnu)
# Libraries and their CMake packages from the i386 folders only; programs
# (java, javac, awk) from the host.
set(CMAKE_IGNORE_PATH /usr/lib/x86_64-linux-gnu /usr/lib/x86_64-linux-gnu/cmake)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
# The JNI headers of the 64-bit JDK serve -m32; the i386 VM runs the program.
set(JAVA_HOME /usr/lib/jvm/java-17-openjdk-amd64 CACHE PATH "JDK whose headers and compiler the build uses")
