# cmake -DIN=template -DOUT=file -DSTORYBOARD=png -DHOMEPAGE=url -DVERSION=v -P metainfo.cmake
# Fills in the AppStream template: the screenshot's address and the
# storyboard's size, read from its PNG header (width and height, big-endian, at
# bytes 16 to 23). The template's newest release must be the project's version.
file(READ ${STORYBOARD} header OFFSET 16 LIMIT 8 HEX)
string(SUBSTRING ${header} 0 8 width_hex)
string(SUBSTRING ${header} 8 8 height_hex)
math(EXPR STORYBOARD_WIDTH "0x${width_hex}")
math(EXPR STORYBOARD_HEIGHT "0x${height_hex}")

file(READ ${IN} template)
string(REGEX MATCH "<release version=\"([^\"]*)\"" newest "${template}")
if(NOT CMAKE_MATCH_1 STREQUAL VERSION)
  message(FATAL_ERROR "${IN}: the newest release is '${CMAKE_MATCH_1}', the project's version is ${VERSION}")
endif()
configure_file(${IN} ${OUT} @ONLY)
