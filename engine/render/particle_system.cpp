#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "engine/core/engine.h"
#include "engine/core/transform.h"

namespace eng {
namespace {

// A long gap between two drawn frames (a headless stretch, a stall) moves
// the particles on by this much at most, so no flood is born at once.
constexpr float kMaxStep = 0.25f;
constexpr float kGravity = 9.81f;

Color Multiply(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

}  // namespace

float ParticleSystem::Now() const { return engine().time().time; }

void ParticleSystem::OnEnable() {
  // Pooled effects are shown again by activating them: each showing plays anew.
  if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
  playing_ = false;
  particles_.clear();
}

void ParticleSystem::Play() {
  playing_ = true;
  playTime_ = Now();
  simulatedTo_ = playTime_;
  emitDebt_ = 0;
  cyclesBurst_ = 0;
  // Seeded from the system itself, not the engine's generator, so effects
  // never shift the random numbers the game's rules draw.
  ++plays_;
  random_.Seed(randomSeed != 0 ? randomSeed
                               : static_cast<std::uint32_t>(creationId() * 2654435761u) ^ (plays_ * 40503u));
}

void ParticleSystem::Stop(bool clearParticles) {
  playing_ = false;
  if (clearParticles) particles_.clear();
}

bool ParticleSystem::isPlaying() const {
  if (!playing_) return false;
  if (loop) return true;
  return Now() - playTime_ < startDelay + duration + startLifetime;
}

Color ParticleSystem::ColorOf(const Particle& p) const {
  float t = p.lifetime > 0 ? Clamp01(p.age / p.lifetime) : 1;
  return Multiply(startColor, LerpColor(colorOverLifeStart, colorOverLifeEnd, t));
}

float ParticleSystem::SizeOf(const Particle& p) const {
  float t = p.lifetime > 0 ? Clamp01(p.age / p.lifetime) : 1;
  return startSize * Lerp(1.0f, sizeOverLifeEnd, t);
}

void ParticleSystem::Emit(int count, int budget) {
  const Transform& t = transform();
  for (int i = 0; i < count && static_cast<int>(particles_.size()) < budget; ++i) {
    Vector3 direction, start;
    if (shape == ParticleShape::Sphere) {
      float z = random_.Range(-1.0f, 1.0f);
      float phi = random_.Range(0.0f, 2 * std::numbers::pi_v<float>);
      float s = std::sqrt(std::max(0.0f, 1 - z * z));
      direction = {s * std::cos(phi), s * std::sin(phi), z};
      start = direction * (shapeRadius * std::cbrt(random_.value()));
    } else {
      float cosAngle = std::cos(glm::radians(std::clamp(shapeAngle, 0.0f, 90.0f)));
      float z = random_.Range(cosAngle, 1.0f);
      float phi = random_.Range(0.0f, 2 * std::numbers::pi_v<float>);
      float s = std::sqrt(std::max(0.0f, 1 - z * z));
      direction = {s * std::cos(phi), s * std::sin(phi), z};
      float r = shapeRadius * std::sqrt(random_.value());
      float a = random_.Range(0.0f, 2 * std::numbers::pi_v<float>);
      start = {r * std::cos(a), r * std::sin(a), 0};
    }
    Particle p;
    p.lifetime = std::max(1e-3f, startLifetime);
    if (simulateInWorldSpace) {
      p.position = t.TransformPoint(start);
      p.velocity = t.rotation() * direction * startSpeed;
    } else {
      p.position = start;
      p.velocity = direction * startSpeed;
    }
    particles_.push_back(p);
  }
}

void ParticleSystem::Simulate(float now, int budget) {
  float from = std::max(simulatedTo_, now - kMaxStep);
  float dt = now - from;
  simulatedTo_ = std::max(simulatedTo_, now);
  if (dt <= 0) return;

  Vector3 gravity = vec3::down * (kGravity * gravityModifier);
  if (!simulateInWorldSpace) gravity = transform().InverseTransformDirection(gravity);
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity += gravity * dt;
    p.position += p.velocity * dt;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
  if (static_cast<int>(particles_.size()) > budget) particles_.resize(static_cast<std::size_t>(std::max(0, budget)));

  if (!playing_) return;
  // Emission happens between startDelay and startDelay + duration (for ever when looping).
  const float cycle = std::max(1e-3f, duration);
  const float end = loop ? std::numeric_limits<float>::max() : cycle;
  const float t0 = std::clamp(from - playTime_ - startDelay, 0.0f, end);
  const float t1 = std::clamp(now - playTime_ - startDelay, 0.0f, end);
  if (now - playTime_ - startDelay >= 0) {
    const int cycleNow = loop ? static_cast<int>(t1 / cycle) : 0;
    while (cyclesBurst_ <= cycleNow) {
      Emit(burstCount, budget);
      ++cyclesBurst_;
    }
  }
  emitDebt_ += std::max(0.0f, emissionRate) * (t1 - t0);
  // Sums of frame times fall a hair short of whole seconds; that hair is not a missing particle.
  const float whole = std::floor(emitDebt_ + 1e-3f);
  emitDebt_ = std::max(0.0f, emitDebt_ - whole);
  Emit(static_cast<int>(std::min(whole, static_cast<float>(std::numeric_limits<int>::max() / 2))), budget);
}

}  // namespace eng
