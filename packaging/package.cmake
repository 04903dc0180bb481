# The Debian package, made by CPack from the install rules (scripts/package).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vase)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The vase developers")
set(CPACK_PACKAGE_CONTACT "The vase developers <vase-developers@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "interactive viewer of a textured vase of revolution")
set(CPACK_PACKAGE_DESCRIPTION
  "An OpenGL viewer of one object: a vase modelled as a surface of revolution,
evaluated by OpenGL's two-dimensional evaluators from a ten-point profile,
textured from a picture and lit by one directional light.
.
Turn, roll, zoom and pan it with modifier-key mouse drags, turn it with keys,
snap it to preset orientations, change the density of its mesh, and look at
its wire frame and control points.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# Debian keeps manual pages compressed and binaries stripped of notes; the
# plain install keeps vase.1 as it is.
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/packaging/debian_layout.cmake)
include(CPack)
