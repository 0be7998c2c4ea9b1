// Game code naming a library the engine wraps: this must not compile (a test
// builds it and expects the header to be missing).
#include <btBulletDynamicsCommon.h>

int LayerProbeBullet() { return static_cast<int>(sizeof(btVector3)); }
