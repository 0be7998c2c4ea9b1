// Stand-in bodies until timed buffs land.
#include "effects/base_buff.h"

BaseBuff::BaseBuff(BuffType type, float, IBuffOwner& owner) : type_(type), owner_(&owner) {}
void BaseBuff::Start() {}
bool BaseBuff::Update(float) { return false; }
void BaseBuff::End() {}
void BaseBuff::Kill() { killed_ = true; }
