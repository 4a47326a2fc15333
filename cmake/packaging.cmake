# Installing the game under a prefix and packing it as a Debian package (cpack -G DEB).
#
#   <prefix>/games/tangent                          the binary (SDL_GetBasePath() is this folder)
#   <prefix>/share/tangent/resources/               the packaged data folder, found as
#                                                   <binary folder>/../share/tangent/resources
#   <prefix>/share/applications/tangent.desktop     the menu entry
#   <prefix>/share/icons/hicolor/<N>x<N>/apps/      the icon, rendered from tools/art/icon/tangent.svg
#   <prefix>/share/doc/tangent/                     copyright and changelog.gz
#   <prefix>/share/man/man6/tangent.6.gz            the manual page
#
# The player's data is never installed: the game keeps it in the per-user data folder.
include(GNUInstallDirs)

set(TANGENT_PACKAGE_FILES ${CMAKE_SOURCE_DIR}/cmake/package)

install(TARGETS tangent RUNTIME DESTINATION games)
# resources/ beside the build's binary is a link to the checkout's folder; the package gets the
# files themselves.
install(DIRECTORY ${CMAKE_SOURCE_DIR}/resources/ DESTINATION share/tangent/resources)
install(FILES ${TANGENT_PACKAGE_FILES}/tangent.desktop DESTINATION share/applications)

# The icon is drawn at build time: no image file is kept in the repository.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(TANGENT_ICON_SIZES 16 22 24 32 48 64 128 256 512)
set(icon_dir ${CMAKE_BINARY_DIR}/icons)
set(icon_files)
foreach(size ${TANGENT_ICON_SIZES})
  list(APPEND icon_files ${icon_dir}/${size}x${size}/apps/tangent.png)
endforeach()
add_custom_command(OUTPUT ${icon_files}
  COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/tools/render_art.py --icon ${icon_dir} ${TANGENT_ICON_SIZES}
  DEPENDS ${CMAKE_SOURCE_DIR}/tools/render_art.py ${CMAKE_SOURCE_DIR}/tools/art/icon/tangent.svg
  COMMENT "Drawing the application icon")
add_custom_target(tangent_icons ALL DEPENDS ${icon_files})
install(DIRECTORY ${icon_dir}/ DESTINATION share/icons/hicolor)

# Debian wants the changelog and the manual page compressed (gzip -9n: no name or time stamp,
# so the same input makes the same package).
find_program(GZIP_PROGRAM gzip REQUIRED)
file(STRINGS ${TANGENT_PACKAGE_FILES}/changelog changelog_head LIMIT_COUNT 1)
if(NOT changelog_head MATCHES "^tangent \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "cmake/package/changelog starts with \"${changelog_head}\": its first entry "
                      "must be for version ${PROJECT_VERSION} (game/core/game_version.h)")
endif()
set(gzipped)
foreach(file changelog tangent.6)
  set(gz ${CMAKE_BINARY_DIR}/package/${file}.gz)
  add_custom_command(OUTPUT ${gz}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/package
    COMMAND ${GZIP_PROGRAM} -9n -c ${TANGENT_PACKAGE_FILES}/${file} > ${gz}
    DEPENDS ${TANGENT_PACKAGE_FILES}/${file}
    COMMENT "Compressing ${file} for the package")
  list(APPEND gzipped ${gz})
endforeach()
add_custom_target(tangent_package_docs ALL DEPENDS ${gzipped})
install(FILES ${TANGENT_PACKAGE_FILES}/copyright ${CMAKE_BINARY_DIR}/package/changelog.gz DESTINATION share/doc/tangent)
install(FILES ${CMAKE_BINARY_DIR}/package/tangent.6.gz DESTINATION share/man/man6)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tangent)
set(CPACK_PACKAGE_VENDOR "Tangent Games")
set(CPACK_PACKAGE_CONTACT "Tangent Games <games@tangent.invalid>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "one-touch arcade game: leave the orbit along the tangent")
set(CPACK_PACKAGE_DESCRIPTION "A ball orbits a circle; a tap releases it along the tangent,
a downward force pulls it, and the next circle it touches captures it.
Reach the end line to pass the level.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)  # tangent_<version>_<arch>.deb
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The shared libraries' packages come from the binary (dpkg-shlibdeps); the fonts, found at run
# time through fontconfig, and libcurl, loaded at the first HTTP request, are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fontconfig, fonts-noto-core, fonts-noto-cjk, fonts-bebas-neue, libcurl4")
include(CPack)
