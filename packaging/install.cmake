# Installing the game as a desktop application, and its Debian package.
#   cmake --install build --prefix /usr/local     (or make install PREFIX=...)
#   cpack --config build/CPackConfig.cmake         (or make package)
# PREFIX/bin/nightwood finds its data in PREFIX/share/nightwood (engine/app/data_folder.h).

set(NW_APP_ID org.nightwood.Nightwood)
set(NW_RELEASE_DATE 2026-12-25)  # the date of PROJECT_VERSION, for the AppStream release entry
set(NW_ICON_SIZES 16 22 24 32 48 64 128 256 512)

# The icon's PNG files, drawn at build time by a small program of our own.
add_executable(nightwood-icons packaging/icon/make_icons.cpp engine/render/png_writer.cpp)
target_link_libraries(nightwood-icons PRIVATE nw_icon nw_warnings PNG::PNG)
set(NW_ICON_DIR ${CMAKE_BINARY_DIR}/icons/hicolor)
set(NW_ICON_FILES)
foreach(size ${NW_ICON_SIZES})
  list(APPEND NW_ICON_FILES ${NW_ICON_DIR}/${size}x${size}/apps/nightwood.png)
endforeach()
add_custom_command(OUTPUT ${NW_ICON_FILES}
  COMMAND nightwood-icons ${NW_ICON_DIR} ${NW_ICON_SIZES}
  DEPENDS nightwood-icons
  COMMENT "Drawing the icon at ${NW_ICON_SIZES}")
add_custom_target(nightwood_icons ALL DEPENDS ${NW_ICON_FILES})

configure_file(packaging/${NW_APP_ID}.metainfo.xml.in ${CMAKE_BINARY_DIR}/${NW_APP_ID}.metainfo.xml @ONLY)

install(TARGETS nightwood RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The game's data: everything under game/ but its C++ sources, folders kept as they are.
file(GLOB_RECURSE NW_DATA_FILES CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}/game ${CMAKE_SOURCE_DIR}/game/*)
list(FILTER NW_DATA_FILES EXCLUDE REGEX "\\.(cpp|h)$")
foreach(file ${NW_DATA_FILES})
  get_filename_component(folder ${file} DIRECTORY)
  install(FILES game/${file} DESTINATION ${CMAKE_INSTALL_DATADIR}/nightwood/${folder})
endforeach()
install(FILES packaging/${NW_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_BINARY_DIR}/${NW_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${NW_ICON_DIR} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)

# The Debian package. dpkg-shlibdeps finds the linked libraries; libcurl, FFmpeg and the device and
# text libraries (engine/libs/) are opened only when first needed, so their packages (the ones
# built against) are named here, as are the fonts the twelve languages are drawn with.
set(NW_OPENED_LIBRARIES curl avformat avcodec swscale swresample avutil SDL2 openal freetype harfbuzz icuuc png16)
set(NW_OPENED_PACKAGES)
foreach(lib ${NW_OPENED_LIBRARIES})
  find_library(NW_LIB_${lib} ${lib})
  if(NW_LIB_${lib})
    file(REAL_PATH ${NW_LIB_${lib}} real)
    execute_process(COMMAND dpkg-query -S ${real} OUTPUT_VARIABLE owner ERROR_QUIET OUTPUT_STRIP_TRAILING_WHITESPACE)
    string(REGEX REPLACE "^([^:,]+).*" "\\1" owner "${owner}")
    if(owner)
      list(APPEND NW_OPENED_PACKAGES ${owner})
    endif()
  endif()
endforeach()
list(APPEND NW_OPENED_PACKAGES fonts-noto-core fonts-noto-cjk)
list(JOIN NW_OPENED_PACKAGES ", " NW_DEB_DEPENDS)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME nightwood)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "nightwood developers <nightwood@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "first-person horror game in a forest at night")
set(CPACK_PACKAGE_DESCRIPTION "Find eight notes in a forest at night with a flashlight while a tall\nfaceless figure hunts you.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "${NW_DEB_DEPENDS}")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri, fonts-droid-fallback, ca-certificates")
include(CPack)
