// Compiled only by the tests that keep SDL out of the engine's and the
// game's reach: as code of those libraries this file must not find SDL.
#include <SDL.h>

int sdlMajorVersion() {
    SDL_version version;
    SDL_GetVersion(&version);
    return version.major;
}
