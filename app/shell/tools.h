// Small functions shared by several subsystems: a percentage roll and four
// geometry helpers.
#pragma once

#include <string_view>

#include "engine/core/math.h"

struct Tools {
  // True when a draw from 1 to 100 is at most `num`: `num` is a percentage
  // chance (0 never, 100 always).
  static bool Rate(int num);
  static float Distance(const eng::Vector3& a, const eng::Vector3& b);
  // `origin` turned by `angle` degrees around `axis` through the pivot `point`.
  static eng::Vector3 V3RotateAround(const eng::Vector3& origin, const eng::Vector3& point,
                                     const eng::Vector3& axis, float angle);
  // The angle in degrees from `from` to `to`, signed by the side of the normal `n`.
  static float AngleSigned(const eng::Vector3& from, const eng::Vector3& to, const eng::Vector3& n);
  // Whether a line from `from` to `to` hits a collider on the layer named
  // `layerName`. An unknown name (layer -1) tests layer 31, as (-1 & 31) does.
  static bool HasBlock(const eng::Vector3& from, const eng::Vector3& to, std::string_view layerName);
};
