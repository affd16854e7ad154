# `make install` (cmake --install) and `make deb` (CPack): the program, the
# renderer, their data, manual pages, menu entry, icon and documents, laid
# out the way Debian users expect under any prefix. The program finds its
# datafile relative to its executable, so the prefix needs no rebuild.
include(GNUInstallDirs)

install(TARGETS tonzeka tnzrender RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_BINARY_DIR}/data/tnzdata.dat DESTINATION ${CMAKE_INSTALL_DATADIR}/tonzeka)
install(FILES ${CMAKE_SOURCE_DIR}/docs/man/tonzeka.1 ${CMAKE_SOURCE_DIR}/docs/man/tnzrender.1
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${CMAKE_SOURCE_DIR}/dist/tonzeka.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_BINARY_DIR}/data/tonzeka.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/48x48/apps)
install(FILES ${CMAKE_SOURCE_DIR}/README.md ${CMAKE_SOURCE_DIR}/docs/tnz-format.md
              ${CMAKE_SOURCE_DIR}/docs/library.md
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
# libtonzeka, its header and tonzeka.pc install from src/lib (component "library").

# The Debian package: the same files under /usr. Its dependencies come from
# the binaries through dpkg-shlibdeps.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tonzeka)
set(CPACK_PACKAGE_VERSION 1.2.0)  # the version tnzrender --version and the about box show
set(CPACK_PACKAGE_CONTACT "The Tonzeka developers <tonzeka@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "design short sound effects from parameters")
set(CPACK_PACKAGE_DESCRIPTION
    "Tonzeka renders a small parameter record (a base wave with modifiers,\n\
deformation, wave cuts, variations, an 8-point volume envelope and pitch\n\
curve) to a mono sample, draws it, plays it, exports WAV files and keeps\n\
the record in a 112-byte .tnz file. tnzrender renders .tnz files to WAV\n\
files from the command line.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The package carries libtonzeka.so.1: a shlibs file and the ldconfig trigger.
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
