# Install rules, read after the tools: the library and the icons are theirs.
include(GNUInstallDirs)
# `cmake --install <tree> --prefix DIR`: the program in DIR/bin, its library
# (texts, indexes, fonts and skins) in DIR/share/tavelon/library, where the
# program looks first beside itself, and its menu entry and icons where a
# Linux desktop finds them.
install(TARGETS tavelon RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${TAVELON_LIBRARY_DIR}/DATA DESTINATION ${CMAKE_INSTALL_DATADIR}/tavelon/library)
install(FILES ${PROJECT_SOURCE_DIR}/src/app/tavelon.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size IN LISTS TAVELON_ICON_SIZES)
  install(FILES ${TAVELON_ICON_DIR}/tavelon-${size}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME tavelon.png)
endforeach()
