# Installation (see PopgroveLayout.cmake for the tree) and the server's Debian package.
#   cmake --install build/release --prefix DIR     the three programs and their data, relocatable
#   cd build/release && cpack -G DEB               popgrove-server_<version>_<arch>.deb
# Components: client (popgrove and its resources), server (popgrove-server, the level blocks),
# server-dev (the development settings), tools (popgrove-tool), and server-system (the systemd unit
# and the files in /etc), which only the package installs: a plain `cmake --install` never writes
# outside its prefix.

if(TARGET popgrove)
  install(TARGETS popgrove RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT client)
endif()
if(TARGET popgrove-tool)
  install(TARGETS popgrove-tool RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT tools)
endif()
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/ DESTINATION ${POPGROVE_INSTALL_SHARE_DIR}/assets
  COMPONENT client
  PATTERN Levels EXCLUDE
  PATTERN README.md EXCLUDE)
install(DIRECTORY ${POPGROVE_GENERATED_ASSETS_DIR}/ DESTINATION ${POPGROVE_INSTALL_SHARE_DIR}/tables
  COMPONENT client)

if(TARGET popgrove-server)
  install(TARGETS popgrove-server RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT server)
  # The development settings carry the example key: installed trees have them for `serve --dev`,
  # the Debian package does not.
  install(FILES ${PROJECT_SOURCE_DIR}/server/config/dev.json DESTINATION ${POPGROVE_INSTALL_SHARE_DIR}/server
    COMPONENT server-dev)
  install(FILES ${PROJECT_SOURCE_DIR}/server/config/popgrove-server.example.json
    DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/popgrove-server COMPONENT server)
endif()
# The client plays the level blocks too; both components carry them.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/Levels DESTINATION ${POPGROVE_INSTALL_SHARE_DIR}/assets
  COMPONENT server
  PATTERN README.md EXCLUDE)

# The package's system files. The prefix of the package is /usr; the unit names the binary there.
set(POPGROVE_DEB_PREFIX /usr)
configure_file(${PROJECT_SOURCE_DIR}/packaging/server/popgrove-server.service.in
  ${PROJECT_BINARY_DIR}/packaging/popgrove-server.service @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/packaging/popgrove-server.service
  DESTINATION /lib/systemd/system COMPONENT server-system EXCLUDE_FROM_ALL)
install(FILES ${PROJECT_SOURCE_DIR}/server/config/popgrove-server.example.json
  DESTINATION /etc/popgrove-server RENAME popgrove-server.json COMPONENT server-system EXCLUDE_FROM_ALL)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/server/popgrove-server.env
  DESTINATION /etc/popgrove-server PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ
  COMPONENT server-system EXCLUDE_FROM_ALL)

set(CPACK_PACKAGE_NAME popgrove)
set(CPACK_PACKAGE_VENDOR "Popgrove")
set(CPACK_PACKAGE_CONTACT "Popgrove developers <dev@popgrove.invalid>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX ${POPGROVE_DEB_PREFIX})
set(CPACK_GENERATOR DEB)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL server server-system)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_NAME popgrove-server)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Popgrove game server")
string(CONCAT CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "The money authority of the Popgrove puzzle game, run as the popgrove-server system\n"
  "service: settings in /etc/popgrove-server/popgrove-server.json, the request key\n"
  "(POPGROVE_AES_KEY) in /etc/popgrove-server/popgrove-server.env, SQLite data in\n"
  "/var/lib/popgrove-server (or a PostgreSQL database).")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "adduser")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA
  ${PROJECT_SOURCE_DIR}/packaging/server/conffiles
  ${PROJECT_SOURCE_DIR}/packaging/server/postinst
  ${PROJECT_SOURCE_DIR}/packaging/server/prerm
  ${PROJECT_SOURCE_DIR}/packaging/server/postrm)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
