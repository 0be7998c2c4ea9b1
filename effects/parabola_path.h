// A thrown arc from a start to an end point: level flight at a constant
// horizontal speed, rising Height above the start's height halfway, under a
// constant gravity. The end's height may differ from the start's: the arc
// ends at the start's height and the last point snaps to the end.
#pragma once

#include "engine/core/math.h"

class ParabolaPath {
 public:
  // A speed that is not above 0, or a start above the end (no horizontal
  // distance), gives a path of no time that stands at its start until its
  // time is set, then at its end.
  void Init(eng::Vector3 start, eng::Vector3 end, float height, float _speed);
  // StartPos at exactly 0, EndPos at exactly TotalTime, the arc between.
  eng::Vector3 GetPosition(float time) const;
  // Sets Time (clamped to 0..TotalTime when isClampStartEnd) and Position.
  void time(float t);
  float time() const { return Time; }

  bool isClampStartEnd = false;
  eng::Vector3 StartPos{0, 0, 0};
  eng::Vector3 EndPos{0, 0, 0};
  float Height = 0;
  float m_gravity = 0;
  float UpTime = 0;
  float DownTime = 0;
  float TotalTime = 0;
  eng::Vector3 VelocityStart{0, 0, 0};
  eng::Vector3 Position{0, 0, 0};
  float Time = 0;
};
