/*
 * Stateless helpers for chance, distance, rotation, signed angles and blocked lines; the two
 * vector products serve AngleSigned.
 */
#include "app/shell/tools.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/physics/physics_world.h"
#include "foundation/kv_random_util.h"

namespace {

float Dot(const eng::Vector3& a, const eng::Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

eng::Vector3 Cross(const eng::Vector3& a, const eng::Vector3& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

}  // namespace

// The upper bound 101 is exclusive. With num at 30, the draws 1 to 30 pass, which is 30 in 100.
bool Tools::Rate(int num) { return KvRandomUtil::Instance().Range(1, 101) <= num; }

float Tools::Distance(const eng::Vector3& a, const eng::Vector3& b) { return std::fabs(eng::Distance(a, b)); }

eng::Vector3 Tools::V3RotateAround(const eng::Vector3& origin, const eng::Vector3& point, const eng::Vector3& axis,
                                   float angle) {
  // Turns the offset from the pivot, then adds the pivot back: (2,0,0) turned 180 degrees about
  // (1,0,0) around y gives (0,0,0).
  return point + eng::AngleAxis(angle, axis) * (origin - point);
}

float Tools::AngleSigned(const eng::Vector3& from, const eng::Vector3& to, const eng::Vector3& n) {
  // The lengths of from and to cancel out, but n has to be a unit vector perpendicular to both.
  // From x to y, n = z gives atan2(1, 0), or 90 degrees, and n = -z gives -90.
  return std::atan2(Dot(n, Cross(from, to)), Dot(from, to)) * 57.29578f;
}

bool Tools::HasBlock(const eng::Vector3& from, const eng::Vector3& to, std::string_view layerName) {
  const int layer = eng::Engine::Current().tagsAndLayers().NameToLayer(layerName);
  // The mask's shift is taken modulo 32 as the original arithmetic did; an
  // unsigned shift keeps layer 31 defined.
  const int mask = static_cast<int>(1u << (layer & 31));
  return eng::Physics::Linecast(from, to, mask);
}
