// Game code naming a library the engine wraps: this must not compile (a test
// builds it and expects the header to be missing).
#include <SDL.h>

int LayerProbeSdl() { return SDL_INIT_VIDEO; }
