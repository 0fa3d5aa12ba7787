# What `cmake --install` puts in the prefix: the game, its package, and a desktop entry with the icon drawn from the
# game's own art. The installed game finds its package in <prefix>/share/torvikan, wherever the prefix is moved.
include(GNUInstallDirs)

set(icon_dir ${PROJECT_BINARY_DIR}/icons)
file(GLOB icon_tools CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tools/assetkit/*.py)
add_custom_command(
  OUTPUT ${icon_dir}/icons.stamp
  COMMAND ${Python3_EXECUTABLE} -B ${PROJECT_SOURCE_DIR}/tools/desktop_icon.py --out ${icon_dir}
  COMMAND ${CMAKE_COMMAND} -E touch ${icon_dir}/icons.stamp
  DEPENDS ${PROJECT_SOURCE_DIR}/tools/desktop_icon.py ${icon_tools} ${PROJECT_SOURCE_DIR}/assets/desktop/icon.json
          ${PROJECT_SOURCE_DIR}/assets/style/palette.json
  COMMENT "Drawing the desktop icon")
add_custom_target(icons ALL DEPENDS ${icon_dir}/icons.stamp)
# Building the game alone (as scripts/play does) leaves all that the install needs.
add_dependencies(torvikan icons)

install(TARGETS torvikan RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The package builder's record of what it last made stays in the build folder.
install(DIRECTORY ${PROJECT_BINARY_DIR}/package/ DESTINATION ${CMAKE_INSTALL_DATADIR}/torvikan
        PATTERN .build-state.json EXCLUDE)
install(FILES ${PROJECT_SOURCE_DIR}/assets/desktop/torvikan.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(DIRECTORY ${icon_dir}/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
