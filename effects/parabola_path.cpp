/*
 * Computes a symmetric arc in closed form: Init derives gravity and start velocity, and each
 * position follows from the time alone, so the step size adds no drift.
 */
#include "effects/parabola_path.h"

#include <algorithm>
#include <cmath>

void ParabolaPath::Init(eng::Vector3 start, eng::Vector3 end, float height, float _speed) {
  StartPos = start;
  EndPos = end;
  Height = height;
  const float dx = end.x - start.x;
  const float dz = end.z - start.z;
  const float flat = std::sqrt(dx * dx + dz * dz);
  const float T = _speed > 0 && std::isfinite(_speed) ? flat / _speed : 0;
  TotalTime = T;
  UpTime = DownTime = T / 2;
  if (T > 0) {
    // With height 3 and T 2, gravity is -6 and the upward speed 6; at t = 1 the rise is 6 - 3 = 3.
    m_gravity = -2 * height / ((T / 2) * (T / 2));
    VelocityStart = {dx / T, -m_gravity * T / 2, dz / T};
  } else {
    m_gravity = 0;
    VelocityStart = {0, 0, 0};
  }
  Position = start;
  Time = 0;
}

eng::Vector3 ParabolaPath::GetPosition(float t) const {
  // With TotalTime 0 this line is passed over, so time 0 already gives the end point.
  if (t == 0 && TotalTime > 0) return StartPos;
  if (t == TotalTime) return EndPos;
  return StartPos + VelocityStart * t + eng::Vector3{0, m_gravity * t * t / 2, 0};
}

void ParabolaPath::time(float t) {
  if (isClampStartEnd) t = std::clamp(t, 0.0f, TotalTime);
  Time = t;
  Position = GetPosition(t);
}
