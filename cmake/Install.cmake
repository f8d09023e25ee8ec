# Install layout (any prefix): the program in bin/, its resource tree in share/spire-climb/
# (found from the program's own place at run time), the desktop entry, the icons rendered from
# the game's Icon scene, and the AppStream metainfo. `cpack -G DEB` packs the same tree.
include(GNUInstallDirs)

set(SPIRE_APP_ID org.spireclimb.game)
set(SPIRE_ICON_SIZES 16 22 24 32 48 64 128 256 512)
option(SPIRE_RENDER_ICONS "Render the application icons from the game's Icon scene (needs an EGL/GL driver)" ON)

install(TARGETS spire-climb RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${SPIRE_ASSETS_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/spire-climb
  PATTERN ".generated" EXCLUDE)
install(FILES packaging/${SPIRE_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
configure_file(packaging/${SPIRE_APP_ID}.metainfo.xml.in ${CMAKE_BINARY_DIR}/${SPIRE_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/${SPIRE_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# Each size is its own render of the scene (sharper at small sizes than a scaled-down picture),
# drawn headless by SDL's offscreen driver.
if(SPIRE_RENDER_ICONS)
  set(icon_files)
  foreach(size ${SPIRE_ICON_SIZES})
    set(icon ${CMAKE_BINARY_DIR}/icons/${size}x${size}/${SPIRE_APP_ID}.png)
    add_custom_command(OUTPUT ${icon}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icons/${size}x${size}
      COMMAND ${CMAKE_COMMAND} -E env SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
              $<TARGET_FILE:spire-climb> --scene Icon --screen ${size}x${size} --at-seconds 0.2
              --screenshot ${icon} --data-dir ${CMAKE_BINARY_DIR}/icons/data/${size} --log-level error
      DEPENDS spire-climb spire_assets ${CMAKE_SOURCE_DIR}/assets/Scenes/Icon.json
      COMMENT "Rendering the ${size}x${size} icon"
      VERBATIM)
    list(APPEND icon_files ${icon})
    install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
  endforeach()
  add_custom_target(spire_icons ALL DEPENDS ${icon_files})

  # The shop's hero icons: one render of the HeroIcons scene, a square cell per hero from left
  # to right, into the built assets (the sprites UI/HeroIcons/Hero_NN cut the cells out). Without
  # it the shop's rows show numbered tiles.
  set(SPIRE_HERO_ICON_CELL 160)
  file(GLOB hero_templates CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/Prefabs/Heroes/Hero.json
       ${CMAKE_SOURCE_DIR}/assets/Prefabs/Heroes/Hero_*.json)
  list(LENGTH hero_templates hero_count)
  math(EXPR hero_sheet_width "${SPIRE_HERO_ICON_CELL} * ${hero_count}")
  set(hero_sheet ${SPIRE_ASSETS_DIR}/UI/HeroIcons/Heroes.png)
  add_custom_command(OUTPUT ${hero_sheet}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${SPIRE_ASSETS_DIR}/UI/HeroIcons
    COMMAND ${CMAKE_COMMAND} -E env SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
            $<TARGET_FILE:spire-climb> --scene HeroIcons --screen ${hero_sheet_width}x${SPIRE_HERO_ICON_CELL}
            --at-seconds 0.2 --screenshot ${hero_sheet} --data-dir ${CMAKE_BINARY_DIR}/icons/data/heroes
            --log-level error
    DEPENDS spire-climb spire_assets ${CMAKE_SOURCE_DIR}/assets/Scenes/HeroIcons.json ${hero_templates}
            ${CMAKE_SOURCE_DIR}/assets/Prefabs/Heroes/HeroBase.json
    COMMENT "Rendering the hero icons"
    VERBATIM)
  add_custom_target(spire_hero_icons ALL DEPENDS ${hero_sheet})
endif()

# The Debian package: its dependencies are worked out from the libraries the program links.
set(CPACK_PACKAGE_NAME spire-climb)
set(CPACK_PACKAGE_VENDOR "Spire Climb Team")
set(CPACK_PACKAGE_CONTACT "Spire Climb Team <team@spireclimb.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "3D climbing game: climb the tower before the sea and the clock catch you")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_INSTALL_DIRECTORY spire-climb)
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://spireclimb.org")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
include(CPack)
