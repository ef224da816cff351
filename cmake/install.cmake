# `cmake --install build [--prefix DIR]`: the show's binary under libexec, a
# launcher `plonkavia` that starts it from the installed media, the capture
# program, and the generated media under share/plonkavia/data.
install(TARGETS plonkavia RUNTIME DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/plonkavia)
install(TARGETS plonkavia-capture RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(PROGRAMS ${PROJECT_SOURCE_DIR}/cmake/plonkavia-launcher
  DESTINATION ${CMAKE_INSTALL_BINDIR} RENAME plonkavia)
install(DIRECTORY ${PROJECT_BINARY_DIR}/data DESTINATION ${CMAKE_INSTALL_DATADIR}/plonkavia
  PATTERN .stamp EXCLUDE)
