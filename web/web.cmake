# The web build: the same game compiled with emscripten into a folder that any
# static web host serves (build/web/site). Configured by tools/web.sh, which
# builds the C libraries into TK_WEB_LIBS and the spoken clips into TK_WEB_VOICES.
set(TK_WEB_LIBS "" CACHE PATH "the web C libraries (include/, lib/), from tools/web.sh")
set(TK_WEB_VOICES "" CACHE PATH "a cache folder holding voices/, the spoken clips made by the desktop build")
if(NOT EXISTS "${TK_WEB_LIBS}/lib/libSDL2.a" OR NOT IS_DIRECTORY "${TK_WEB_VOICES}/voices")
  message(FATAL_ERROR "configure the web build through tools/web.sh (TK_WEB_LIBS, TK_WEB_VOICES)")
endif()

# The libraries under the names the desktop build finds them by.
function(tk_web_library target)
  add_library(${target} INTERFACE IMPORTED)
  list(TRANSFORM ARGN PREPEND "${TK_WEB_LIBS}/lib/")
  target_link_libraries(${target} INTERFACE ${ARGN})
  target_include_directories(${target} INTERFACE "${TK_WEB_LIBS}/include" "${TK_WEB_LIBS}/include/SDL2")
endfunction()
tk_web_library(SDL2::SDL2 libSDL2.a)
tk_web_library(SQLite::SQLite3 libsqlite3.a)
tk_web_library(SDL2_ttf::SDL2_ttf libSDL2_ttf.a libfreetype.a libpng16.a libz.a)
tk_web_library(SDL2_image::SDL2_image libSDL2_image.a libpng16.a libz.a)
tk_web_library(PNG::PNG libpng16.a libz.a)
tk_web_library(SDL2_mixer libSDL2_mixer.a)
# nlohmann-json is headers only: Debian's, without the rest of the desktop's include folder.
file(MAKE_DIRECTORY "${CMAKE_BINARY_DIR}/include")
file(CREATE_LINK /usr/include/nlohmann "${CMAKE_BINARY_DIR}/include/nlohmann" SYMBOLIC)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json INTERFACE "${CMAKE_BINARY_DIR}/include")

# Exceptions carry the game's "one clear message" errors; the compat folder
# gives this C++ library the standard coroutine names (which clang then calls
# deprecated, as they lead to std::experimental).
add_compile_options(-fexceptions -Wno-deprecated-experimental-coroutine)
include_directories(BEFORE SYSTEM "${CMAKE_SOURCE_DIR}/web/compat")

tk_game_layers()
target_link_libraries(tk_platform PUBLIC nlohmann_json::nlohmann_json SQLite::SQLite3 SDL2_ttf::SDL2_ttf
                      SDL2_image::SDL2_image PNG::PNG SDL2_mixer SDL2::SDL2)

# The emoji font cut to the pictures the game names, colour tables kept: a
# fraction of the download.
file(GLOB_RECURSE EMOJI_USERS CONFIGURE_DEPENDS assets/*.json core/*.cpp level/*.cpp tutorial/*.cpp
     progression/*.cpp shell/*.cpp platform/*.cpp)
set(EMOJI_FONT /usr/share/fonts/truetype/noto/NotoColorEmoji.ttf)
set(TEXT_FONT /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)
add_custom_command(OUTPUT emoji.ttf
  COMMAND sh ${CMAKE_SOURCE_DIR}/web/subset-emoji.sh ${EMOJI_FONT} ${CMAKE_BINARY_DIR}/emoji.ttf ${EMOJI_USERS}
  DEPENDS ${EMOJI_USERS} ${CMAKE_SOURCE_DIR}/web/subset-emoji.sh VERBATIM)

file(GLOB_RECURSE ASSET_FILES CONFIGURE_DEPENDS assets/*)
file(GLOB VOICE_FILES CONFIGURE_DEPENDS ${TK_WEB_VOICES}/voices/*.wav)
set(SITE ${CMAKE_BINARY_DIR}/site)
add_custom_target(tk_emoji DEPENDS emoji.ttf)
add_executable(tapkitchen web/main.cpp app/PlayCommand.cpp app/ScenarioRunner.cpp app/ScriptOptions.cpp app/ScriptRun.cpp
               app/ScriptScene.cpp app/StateDump.cpp)
add_dependencies(tapkitchen tk_emoji)
set_target_properties(tapkitchen PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${SITE})
target_link_libraries(tapkitchen PRIVATE tk_shell)
# The files packed into tapkitchen.data sit where the desktop game reads them;
# HOME is emscripten's /home/web_user, so the spoken clips are found in their cache.
target_link_options(tapkitchen PRIVATE -fexceptions -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
  -lidbfs.js "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/saves.js" "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/renderer.js"
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/library-functions.json
  "-sEXPORTED_FUNCTIONS=[\"_main\",\"_tapkitchen_back\",\"_htons\",\"_ntohs\"]"
  "-sEXPORTED_RUNTIME_METHODS=[\"FS\"]"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
  "SHELL:--preload-file ${CMAKE_BINARY_DIR}/emoji.ttf@${EMOJI_FONT}"
  "SHELL:--preload-file ${TEXT_FONT}@${TEXT_FONT}"
  "SHELL:--preload-file ${TK_WEB_VOICES}/voices@/home/web_user/.cache/tapkitchen/voices")
set_property(TARGET tapkitchen APPEND PROPERTY LINK_DEPENDS ${ASSET_FILES} ${VOICE_FILES} ${CMAKE_BINARY_DIR}/emoji.ttf
             ${CMAKE_SOURCE_DIR}/web/saves.js ${CMAKE_SOURCE_DIR}/web/renderer.js)

# The page around the game, and the service worker that keeps it all for offline
# play, named after what it keeps so that a new build replaces the old one.
foreach(file index.html manifest.webmanifest)
  add_custom_command(OUTPUT ${SITE}/${file} COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/web/${file} ${SITE}
                     DEPENDS ${CMAKE_SOURCE_DIR}/web/${file})
endforeach()
add_custom_command(OUTPUT ${SITE}/icon.png ${SITE}/icon.svg COMMAND sh ${CMAKE_SOURCE_DIR}/web/icon.sh ${EMOJI_FONT} ${SITE}
                   DEPENDS ${CMAKE_SOURCE_DIR}/web/icon.sh)
add_custom_command(OUTPUT ${SITE}/sw.js
  COMMAND ${CMAKE_COMMAND} -DSITE=${SITE} -DTEMPLATE=${CMAKE_SOURCE_DIR}/web/sw.js -P ${CMAKE_SOURCE_DIR}/web/stamp.cmake
  DEPENDS tapkitchen ${SITE}/index.html ${SITE}/manifest.webmanifest ${SITE}/icon.png ${CMAKE_SOURCE_DIR}/web/sw.js
          ${CMAKE_SOURCE_DIR}/web/stamp.cmake)
add_custom_target(tk_site ALL DEPENDS ${SITE}/sw.js)
