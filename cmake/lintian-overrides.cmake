# Run by CPack while it stages the Debian package (CPACK_INSTALL_SCRIPTS), and only then:
# lintian overrides mean nothing to an install under /usr/local.
set(dir "$ENV{DESTDIR}${CPACK_PACKAGING_INSTALL_PREFIX}/share/lintian/overrides")
file(MAKE_DIRECTORY "${dir}")
configure_file("${CPACK_CONSOLEPROGRAMS_LINTIAN_OVERRIDES}" "${dir}/${CPACK_PACKAGE_NAME}"
               COPYONLY)
file(CHMOD "${dir}/${CPACK_PACKAGE_NAME}" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
