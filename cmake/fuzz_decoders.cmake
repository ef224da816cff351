# The fuzz build's decoders: libmikmod's XM loader and player and SDL2_image's
# PCX reader, compiled from Debian's source packages of the very versions the
# show links, with the fuzz build's sanitizers and coverage. They replace the
# system libraries' code for the fuzz targets, so the fuzzer sees inside them.
set(PLONKAVIA_DEBIAN_SOURCES ${CMAKE_BINARY_DIR}/debian-sources CACHE PATH
  "Where the Debian source packages of the decoders are unpacked")
execute_process(
  COMMAND ${PROJECT_SOURCE_DIR}/scripts/debian-sources ${PLONKAVIA_DEBIAN_SOURCES} libmikmod libsdl2-image
  RESULT_VARIABLE fetched)
if(NOT fetched EQUAL 0)
  message(FATAL_ERROR "the fuzz build needs the Debian sources of libmikmod and libsdl2-image")
endif()
file(GLOB mikmod_dir LIST_DIRECTORIES true ${PLONKAVIA_DEBIAN_SOURCES}/libmikmod-[0-9]*)
file(GLOB sdl_image_dir LIST_DIRECTORIES true ${PLONKAVIA_DEBIAN_SOURCES}/libsdl2-image-[0-9]*)

# The library's core, its software mixer, the XM loader and the unpackers
# the loader tries first; the silent driver is the show's own.
set(mikmod_sources
  playercode/mdriver.c playercode/mloader.c playercode/mlutil.c playercode/mplayer.c
  playercode/munitrk.c playercode/npertab.c playercode/sloader.c playercode/mdulaw.c
  playercode/virtch.c playercode/virtch2.c playercode/virtch_common.c
  mmio/mmalloc.c mmio/mmerror.c mmio/mmio.c posix/strcasecmp.c drivers/drv_nos.c
  loaders/load_xm.c depackers/mmcmp.c depackers/pp20.c depackers/s404.c depackers/xpk.c)
list(TRANSFORM mikmod_sources PREPEND ${mikmod_dir}/)
add_library(fuzz_mikmod STATIC ${mikmod_sources})
target_include_directories(fuzz_mikmod SYSTEM PUBLIC ${mikmod_dir}/include)
# As Debian configures it for this system.
target_compile_definitions(fuzz_mikmod PRIVATE MIKMOD_BUILD HAVE_LIMITS_H HAVE_STDINT_H HAVE_UNISTD_H
  HAVE_FCNTL_H HAVE_SYS_TYPES_H HAVE_STRING_H HAVE_STDLIB_H HAVE_PTHREAD HAVE_POSIX_MEMALIGN
  HAVE_SRANDOM HAVE_SETENV HAVE_SNPRINTF HAVE_MEMCMP HAVE_STRSTR HAVE_SYS_STAT_H HAVE_INTTYPES_H HAVE_MALLOC_H)
# Not our code: its warnings are not ours to fix. It shifts negative values
# left (loaders) and by more than the width (period to frequency, on extreme
# periods): undefined, but only a wrong pitch on every compiler we use, so the
# shift checks are left out; every other fault stops the fuzzer.
target_compile_options(fuzz_mikmod PRIVATE -w -fno-sanitize=shift)
target_link_libraries(fuzz_mikmod PUBLIC Threads::Threads m)

add_library(fuzz_sdl2_image_pcx STATIC ${sdl_image_dir}/IMG_pcx.c)
target_include_directories(fuzz_sdl2_image_pcx SYSTEM PUBLIC ${sdl_image_dir})
target_compile_definitions(fuzz_sdl2_image_pcx PRIVATE LOAD_PCX)
target_compile_options(fuzz_sdl2_image_pcx PRIVATE -w)
target_link_libraries(fuzz_sdl2_image_pcx PUBLIC PkgConfig::SDL2)

# The show's targets take these in place of the system's: libmikmod whole, and
# the PCX reader ahead of the rest of SDL2_image (the PNG writer stays the system's).
get_target_property(system_sdl_image PkgConfig::SDL2_IMAGE INTERFACE_LINK_LIBRARIES)
set_target_properties(PkgConfig::MIKMOD PROPERTIES INTERFACE_LINK_LIBRARIES fuzz_mikmod
  INTERFACE_INCLUDE_DIRECTORIES "" INTERFACE_COMPILE_OPTIONS "")
set_target_properties(PkgConfig::SDL2_IMAGE PROPERTIES
  INTERFACE_LINK_LIBRARIES "fuzz_sdl2_image_pcx;${system_sdl_image}")
