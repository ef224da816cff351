# Where `cmake --install` puts the show, relative to the prefix. The Debian
# package puts them where Debian's policy puts games: games,
# lib/games/plonkavia and share/games/plonkavia.
set(PLONKAVIA_LAUNCHER_DIR ${CMAKE_INSTALL_BINDIR} CACHE STRING "where the launcher `plonkavia` goes")
set(PLONKAVIA_PROGRAM_DIR ${CMAKE_INSTALL_LIBEXECDIR}/plonkavia CACHE STRING "where the show's own binary goes")
set(PLONKAVIA_MEDIA_DIR ${CMAKE_INSTALL_DATADIR}/plonkavia CACHE STRING "the directory that holds the media's `data`")
# The metadata's screenshot is the storyboard as published beside the project.
set(PLONKAVIA_HOMEPAGE "https://plonkavia.example/" CACHE STRING "the project's web address, ending in /")

