# The data folder a program finds beside itself at run time (src/engine/share/ShareDir.h):
#   <prefix>/bin/popgrove ...           installed programs
#   <prefix>/share/popgrove/assets/     the packaged resources (levels included)
#   <prefix>/share/popgrove/tables/     tables built from their CSV in the build
#   <prefix>/share/popgrove/server/     the server's development settings (serve --dev)
# The build tree has the same folder, <build>/share/popgrove, whose assets/ and server/dev.json are
# links into the source tree, so programs and tests run from the build tree with what is checked in.
set(POPGROVE_SHARE_BUILD_DIR ${PROJECT_BINARY_DIR}/share/popgrove)
# Tables built from CSV at build time land here; the resource lookup searches it before assets/.
set(POPGROVE_GENERATED_ASSETS_DIR ${POPGROVE_SHARE_BUILD_DIR}/tables)
file(MAKE_DIRECTORY ${POPGROVE_GENERATED_ASSETS_DIR} ${POPGROVE_SHARE_BUILD_DIR}/server)
file(CREATE_LINK ${PROJECT_SOURCE_DIR}/assets ${POPGROVE_SHARE_BUILD_DIR}/assets SYMBOLIC)
file(CREATE_LINK ${PROJECT_SOURCE_DIR}/server/config/dev.json ${POPGROVE_SHARE_BUILD_DIR}/server/dev.json SYMBOLIC)

include(GNUInstallDirs)
set(POPGROVE_INSTALL_SHARE_DIR ${CMAKE_INSTALL_DATADIR}/popgrove)
