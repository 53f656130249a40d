// The browser's back (its button, a phone's back gesture) is the phone's back key. The page
// calls this for each one; the game hears "AC Back" go down and up in its next frame.
#include <SDL.h>
#include <emscripten/emscripten.h>

#include <initializer_list>

extern "C" EMSCRIPTEN_KEEPALIVE void sb_browser_back() {
  for (const Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
    SDL_Event event{};
    event.type = type;
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
    event.key.keysym.sym = SDLK_AC_BACK;
    SDL_PushEvent(&event);
  }
}
