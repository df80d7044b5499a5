# Toolchain of the 32-bit deliverables (zorv3_32.so, zorv3c_32.so, zorv3l_32):
#   cmake -S . -B build32 -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/i386.cmake
# The host's g++ with -m32 (g++-multilib) and Debian's i386 libraries.
# SSE2 arithmetic: x87 extended precision would change hit decisions and
# golden values.
# Not a cross build: the host runs i386 programs, so the archive tool and the
# tests run as built.
set(CMAKE_C_COMPILER gcc)
set(CMAKE_CXX_COMPILER g++)
set(CMAKE_C_FLAGS_INIT "-m32 -msse2 -mfpmath=sse")
set(CMAKE_CXX_FLAGS_INIT "-m32 -msse2 -mfpmath=sse")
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
