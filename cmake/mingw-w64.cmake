# Cross-compiling for 64-bit Windows with Debian's mingw-w64 (the posix-thread
# compilers, for std::thread). PLONKAVIA_WINDOWS_PREFIX is where the libraries
# built for Windows are installed (scripts/build-windows); programs and
# libraries are looked for there and in the compiler's own root only.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(triplet x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${triplet}-gcc-posix)
set(CMAKE_CXX_COMPILER ${triplet}-g++-posix)
set(CMAKE_RC_COMPILER ${triplet}-windres)

set(PLONKAVIA_WINDOWS_PREFIX "" CACHE PATH "where the Windows build of the libraries is installed")
set(CMAKE_FIND_ROOT_PATH /usr/${triplet} ${PLONKAVIA_WINDOWS_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# pkg-config answers for the Windows libraries, never for the machine's own.
set(ENV{PKG_CONFIG_LIBDIR} ${PLONKAVIA_WINDOWS_PREFIX}/lib/pkgconfig)
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")

# The compiler's own runtime (libstdc++, libgcc, winpthread) goes into each
# program, so only the libraries' DLLs travel beside them.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static-libgcc -static-libstdc++ -Wl,-Bstatic,--whole-archive -lwinpthread -Wl,--no-whole-archive,-Bdynamic")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static-libgcc -static-libstdc++ -Wl,-Bstatic,--whole-archive -lwinpthread -Wl,--no-whole-archive,-Bdynamic")
