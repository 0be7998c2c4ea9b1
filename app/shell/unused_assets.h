// Between stages the game lets go of what the last scene loaded.
#pragma once

// Forgets the cached templates and texts; what a live object still holds
// stays valid, the rest is freed.
void ReleaseUnusedAssets();
