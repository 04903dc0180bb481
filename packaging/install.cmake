# Where everything goes on `cmake --install`, laid out by GNUInstallDirs. The
# program finds its default texture at ../share/vase/ from its own folder,
# so bin and share stay side by side under one prefix.
include(GNUInstallDirs)

install(TARGETS vase RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${VASE_DEFAULT_TEXTURE}
  DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/vase)
install(FILES ${PROJECT_SOURCE_DIR}/data/vase.desktop
  DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/applications)
foreach(size IN LISTS VASE_ICON_SIZES)
  install(FILES ${VASE_ICON_DIR}/vase-${size}.png
    DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/${size}x${size}/apps
    RENAME vase.png)
endforeach()
install(FILES ${VASE_MAN_PAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

configure_file(${PROJECT_SOURCE_DIR}/data/org.vase_viewer.vase.metainfo.xml
  ${CMAKE_BINARY_DIR}/org.vase_viewer.vase.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/org.vase_viewer.vase.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/metainfo)

# Debian's layout for a native package's documents: the copyright in the
# machine-readable format and the changelog compressed without a timestamp.
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/changelog.gz
  COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/packaging/changelog
          ${CMAKE_BINARY_DIR}/changelog
  COMMAND gzip -9nf ${CMAKE_BINARY_DIR}/changelog
  DEPENDS ${PROJECT_SOURCE_DIR}/packaging/changelog
  COMMENT "Compressing the changelog"
  VERBATIM)
add_custom_target(changelog ALL DEPENDS ${CMAKE_BINARY_DIR}/changelog.gz)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright ${CMAKE_BINARY_DIR}/changelog.gz
  DESTINATION ${CMAKE_INSTALL_DOCDIR})
