# What `cmake --install` puts where (GNU directories under the prefix), and the .deb that CPack
# makes of it. The game finds its content at ../share/route62 from the binary, so the installed
# tree can be moved as a whole.

set(R62_APP_ID org.route62.Route62)

install(TARGETS route62 RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The desktop face, loaded by the binary from ../lib/route62 when a window is wanted.
install(TARGETS route62-desktop LIBRARY DESTINATION ${R62_DESKTOP_DIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/content/ DESTINATION ${CMAKE_INSTALL_DATADIR}/route62)
install(DIRECTORY ${PROJECT_BINARY_DIR}/${R62_NAVMESH_DIR} DESTINATION ${CMAKE_INSTALL_DATADIR}/route62
        OPTIONAL)
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/docs/ DESTINATION ${CMAKE_INSTALL_DOCDIR}
        PATTERN screenshots EXCLUDE)
install(FILES ${PROJECT_SOURCE_DIR}/content/fonts/LICENSE-DejaVu.txt
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${PROJECT_SOURCE_DIR}/packaging/route62.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/${R62_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/${R62_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# The icons are the generated sprites app_icon_<size> (content/sprites/recipes.json).
foreach(size 48 64 128 256)
  install(FILES ${PROJECT_SOURCE_DIR}/content/sprites/app_icon_${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME ${R62_APP_ID}.png)
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME route62)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "3D bus-driving game")
set(CPACK_PACKAGE_DESCRIPTION
    "Drive a city bus: pick up passengers at the stops, keep to the rules of the road, refuel\n"
    "and repair at the stations, and unlock parking, free-drive and city modes.")
set(CPACK_PACKAGE_CONTACT "route62 developers <route62@localhost>")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The libraries' packages from what the binary links (dpkg-shlibdeps), plus the GL driver that
# SDL loads at run time and dlopen hides from it.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libgl1")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri")
include(CPack)
