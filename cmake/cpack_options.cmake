# Read by cpack for each kind of package it makes (CPACK_PROJECT_CONFIG_FILE
# in packaging.cmake).  The tarball also holds the README and the licence
# at its top; the .deb has the copyright file in its place.
if(CPACK_GENERATOR STREQUAL "TGZ")
  set(CPACK_INSTALLED_DIRECTORIES "${CPACK_GLYPH_TARBALL_EXTRAS};.")
endif()
