# `cmake --install build [--prefix DIR]`: the show's binary in a private
# directory, a launcher `plonkavia` that starts it from the installed media,
# the capture program, the generated media, the desktop entry with its icons,
# the AppStream metadata and the manual pages. The show's own three places
# are in cmake/install_dirs.cmake.
# The launcher finds the prefix from its own place, so an installation can be moved as a whole.
file(RELATIVE_PATH launcher_to_prefix /prefix/${PLONKAVIA_LAUNCHER_DIR} /prefix)
configure_file(${PROJECT_SOURCE_DIR}/cmake/plonkavia-launcher.in ${PROJECT_BINARY_DIR}/plonkavia-launcher @ONLY)

install(TARGETS plonkavia RUNTIME DESTINATION ${PLONKAVIA_PROGRAM_DIR})
install(TARGETS plonkavia-capture RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(PROGRAMS ${PROJECT_BINARY_DIR}/plonkavia-launcher DESTINATION ${PLONKAVIA_LAUNCHER_DIR} RENAME plonkavia)
install(DIRECTORY ${PROJECT_BINARY_DIR}/data DESTINATION ${PLONKAVIA_MEDIA_DIR} PATTERN .stamp EXCLUDE)

# The icon in the hicolor sizes: the whole title picture, scaled by
# ImageMagick into a square with black bars (the picture may change, so
# nothing is cut at fixed places); the storyboard and the metadata that
# names it (its size comes from the picture the build made).
set(icon_sizes 16 22 24 32 48 64 128 256)
set(icon_dir ${PROJECT_BINARY_DIR}/icons)
set(icons)
foreach(size ${icon_sizes})
  set(icon ${icon_dir}/${size}x${size}/apps/plonkavia.png)
  add_custom_command(OUTPUT ${icon}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${icon_dir}/${size}x${size}/apps
    COMMAND convert ${PROJECT_BINARY_DIR}/data/n_yoz_de.pcx -filter Lanczos -resize ${size}x${size}
      -background black -gravity center -extent ${size}x${size} -strip ${icon}
    DEPENDS media
    COMMENT "Making the ${size}x${size} icon from the title picture")
  list(APPEND icons ${icon})
  install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()

set(storyboard ${PROJECT_BINARY_DIR}/storyboard.png)
add_custom_command(OUTPUT ${storyboard}
  COMMAND plonkavia-capture --media ${PROJECT_BINARY_DIR} --storyboard ${storyboard} > /dev/null
  DEPENDS plonkavia-capture media
  COMMENT "Making the storyboard")
# Named by the component id, as AppStream looks it up.
set(metainfo ${PROJECT_BINARY_DIR}/org.plonkavia.plonkavia.metainfo.xml)
add_custom_command(OUTPUT ${metainfo}
  COMMAND ${CMAKE_COMMAND} -DIN=${PROJECT_SOURCE_DIR}/desktop/plonkavia.metainfo.xml.in -DOUT=${metainfo}
    -DSTORYBOARD=${storyboard} -DHOMEPAGE=${PLONKAVIA_HOMEPAGE} -DVERSION=${PROJECT_VERSION}
    -P ${PROJECT_SOURCE_DIR}/cmake/metainfo.cmake
  DEPENDS ${storyboard} ${PROJECT_SOURCE_DIR}/desktop/plonkavia.metainfo.xml.in ${PROJECT_SOURCE_DIR}/cmake/metainfo.cmake
  COMMENT "Writing the AppStream metadata")
add_custom_target(desktop_files ALL DEPENDS ${icons} ${metainfo})

install(FILES ${PROJECT_SOURCE_DIR}/desktop/plonkavia.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${metainfo} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${storyboard} DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${PROJECT_SOURCE_DIR}/man/plonkavia.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${PROJECT_SOURCE_DIR}/man/plonkavia-capture.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
