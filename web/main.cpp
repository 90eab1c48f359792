// TapKitchen in a web page: the game as in its desktop window, with the files
// the page packed beside it (scene data, fonts, the spoken clips) and the saves
// kept in the browser's storage (see saves.js).
#include <SDL.h>
#include <emscripten.h>

#include <iostream>

#include "app/PlayCommand.h"
#include "shell/ShellComponents.h"

// The browser's back gesture, as the page hears it: the game's back key.
extern "C" EMSCRIPTEN_KEEPALIVE void tapkitchen_back() {
    for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
        SDL_Event event{};
        event.type = type;
        event.key.keysym.sym = SDLK_AC_BACK;
        SDL_PushEvent(&event);
    }
}

int main() {
    tapkitchen::registerGame();
    return tapkitchen::play("/assets", {}, std::cerr);
}
