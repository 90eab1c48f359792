# The game installed as a desktop game, laid out as Debian lays out games: the
# program in games/, its scene data in share/games/tapkitchen, and the menu
# entry, icons, AppStream metadata, manual page and documents where desktops,
# software centres and man look for them. `cpack` makes the Debian package.
include(GNUInstallDirs)
set(TK_GAMES_DIR games)
set(TK_GAME_DATA_DIR ${CMAKE_INSTALL_DATADIR}/games/tapkitchen)
set(TK_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/tapkitchen)
set(TK_APP_ID org.tapkitchen.TapKitchen)

# The program finds its data from its own folder, so a moved install still does.
file(RELATIVE_PATH TK_DATA_FROM_PROGRAM /${TK_GAMES_DIR} /${TK_GAME_DATA_DIR})
target_compile_definitions(tapkitchen PRIVATE TK_VERSION="${PROJECT_VERSION}" TK_DATA_FROM_PROGRAM="${TK_DATA_FROM_PROGRAM}")
# A build tree's program finds the data being written beside it.
file(CREATE_LINK ${CMAKE_SOURCE_DIR}/assets ${CMAKE_BINARY_DIR}/assets SYMBOLIC)

find_program(RSVG_CONVERT rsvg-convert REQUIRED)
find_program(GZIP gzip REQUIRED)
set(DIST ${CMAKE_SOURCE_DIR}/dist)
set(MADE ${CMAKE_BINARY_DIR}/dist)

set(icons)
foreach(size 16 22 24 32 48 64 128 256 512)
  set(icon ${MADE}/icons/${size}x${size}/apps/tapkitchen.png)
  add_custom_command(OUTPUT ${icon} COMMAND ${CMAKE_COMMAND} -E make_directory ${MADE}/icons/${size}x${size}/apps
                     COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} ${DIST}/tapkitchen.svg -o ${icon}
                     DEPENDS ${DIST}/tapkitchen.svg)
  list(APPEND icons ${icon})
endforeach()

# Pictures for the software centre's page, drawn by the game itself.
file(GLOB_RECURSE TK_ASSET_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*)
set(screenshots)
foreach(shot "menu;0;2" "kitchen;3;8")
  list(GET shot 0 name)
  list(GET shot 1 scene)
  list(GET shot 2 at)
  add_custom_command(OUTPUT ${MADE}/screenshots/${name}.png COMMAND ${CMAKE_COMMAND} -E make_directory ${MADE}/screenshots
                     COMMAND tapkitchen --assets ${CMAKE_SOURCE_DIR}/assets screenshot --scene ${scene} --at ${at}
                             -o ${MADE}/screenshots/${name}.png
                     DEPENDS tapkitchen ${TK_ASSET_FILES})
  list(APPEND screenshots ${MADE}/screenshots/${name}.png)
endforeach()

# Debian wants manual pages and changelogs squeezed, without a time stamp.
foreach(file tapkitchen.6 changelog.Debian)
  add_custom_command(OUTPUT ${MADE}/${file}.gz COMMAND ${GZIP} -9n -c ${DIST}/${file} > ${MADE}/${file}.gz
                     DEPENDS ${DIST}/${file})
endforeach()
add_custom_target(tk_dist ALL DEPENDS ${icons} ${screenshots} ${MADE}/tapkitchen.6.gz ${MADE}/changelog.Debian.gz)

install(TARGETS tapkitchen RUNTIME DESTINATION ${TK_GAMES_DIR})
install(DIRECTORY assets/ DESTINATION ${TK_GAME_DATA_DIR})
# The menu entry names the program where this install puts it, so it is written
# at install time, straight into the install (two installs at once each get theirs).
install(CODE "set(TK_PROGRAM \"\${CMAKE_INSTALL_PREFIX}/${TK_GAMES_DIR}/tapkitchen\")
              set(entry \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/applications/${TK_APP_ID}.desktop\")
              message(STATUS \"Installing: \$ENV{DESTDIR}\${entry}\")
              configure_file(${DIST}/${TK_APP_ID}.desktop.in \$ENV{DESTDIR}\${entry} @ONLY)
              list(APPEND CMAKE_INSTALL_MANIFEST_FILES \${entry})")
configure_file(${DIST}/${TK_APP_ID}.metainfo.xml.in ${MADE}/${TK_APP_ID}.metainfo.xml @ONLY)
install(FILES ${MADE}/${TK_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${MADE}/icons/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
install(FILES ${DIST}/tapkitchen.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${MADE}/tapkitchen.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${DIST}/copyright ${MADE}/changelog.Debian.gz DESTINATION ${TK_DOC_DIR})
install(DIRECTORY ${MADE}/screenshots DESTINATION ${TK_DOC_DIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tapkitchen)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGE_CONTACT "TapKitchen developers <developers@tapkitchen.invalid>")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# Found from the program's links, and beside them what it opens at run time:
# SDL_mixer when a window opens its sound, and the two fonts its pictures and
# labels are drawn with. Speech is made by espeak-ng where it is installed.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libsdl2-mixer-2.0-0, fonts-noto-color-emoji, fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS espeak-ng)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "cooking game for young children")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Customers walk into a restaurant kitchen and show their orders in bubbles.
The child taps the kitchen stations to pass ingredients along, cooks them
before they burn, and taps a filled plate to serve the first customer who
asked for it.

Eleven restaurants, levels that unlock one by one, a shop of kitchen
upgrades bought with the coins earned, and a pointing hand that shows the
first levels. Nothing needs reading to play, and nothing leaves the game
without a grown-up.")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                                                WORLD_READ WORLD_EXECUTE)
include(CPack)
