# The libraries of the Windows build (cmake/mingw-w64.cmake, scripts/build-windows):
# SDL2, SDL2_image, libmikmod and libdeflate built statically into PLONKAVIA_WINDOWS_PREFIX.
# (SDL2_image's own package file would look for libpng, which its PNG
# reader here, stb_image, does not need: its library is named directly.)
find_package(SDL2 REQUIRED CONFIG)
find_library(SDL2_IMAGE_LIBRARY NAMES libSDL2_image.a REQUIRED)
find_library(MIKMOD_LIBRARY NAMES libmikmod.a REQUIRED)
find_path(MIKMOD_INCLUDE_DIR mikmod.h REQUIRED)
find_library(DEFLATE_LIBRARY NAMES libdeflate.a REQUIRED)
find_path(DEFLATE_INCLUDE_DIR libdeflate.h REQUIRED)
add_library(plk_windows_deflate INTERFACE)
target_link_libraries(plk_windows_deflate INTERFACE ${DEFLATE_LIBRARY})
target_include_directories(plk_windows_deflate INTERFACE ${DEFLATE_INCLUDE_DIR})
set(deflate_library plk_windows_deflate)

add_library(plk_windows_libraries INTERFACE)
target_link_libraries(plk_windows_libraries INTERFACE ${SDL2_IMAGE_LIBRARY} SDL2::SDL2-static
  ${MIKMOD_LIBRARY} winmm)
target_include_directories(plk_windows_libraries INTERFACE ${MIKMOD_INCLUDE_DIR})
# mikmod.h takes windows.h in, whose BITMAP and min/max would clash with the
# show's own; MIKMOD_STATIC: the library is linked in, not imported from a DLL.
# SDL_MAIN_HANDLED: main stays the programs' own, a console program, for the
# show asks its question on the console.
target_compile_definitions(plk_windows_libraries INTERFACE
  NOGDI NOMINMAX WIN32_LEAN_AND_MEAN MIKMOD_STATIC SDL_MAIN_HANDLED)
set(show_libraries plk_windows_libraries)
# zlib linked in too: the programs travel without DLLs.
set(ZLIB_USE_STATIC_LIBS ON)
set(os_side windows)
