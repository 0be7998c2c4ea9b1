// A simple particle system: particles born at `emissionRate` a second (and
// `burstCount` at the start of each cycle) from a cone or sphere shape,
// flying at `startSpeed`, falling with gravity × `gravityModifier`, living
// `startLifetime` seconds, their colour startColor × the colour over life
// (from colorOverLifeStart at birth to colorOverLifeEnd at death) and
// their size startSize × (1 to sizeOverLifeEnd). Drawn as camera-facing
// squares with the renderer's material (a soft disc when it has no texture).
//
// Particles move only when the frame is drawn: headless runs keep no
// particles, but isPlaying follows the clock all the same, so game logic
// reads the same in both. The quality level caps the live particles.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/render/renderer.h"

namespace eng {

enum class ParticleShape { Cone = 0, Sphere = 1 };

class ParticleSystem : public Renderer {
 public:
  float duration = 5;  // one cycle, seconds
  bool loop = true;
  bool playOnAwake = true;  // plays whenever the system becomes enabled and active
  float startDelay = 0;
  float startLifetime = 5;
  float startSpeed = 5;
  float startSize = 1;
  Color startColor = Color::White();
  float emissionRate = 10;  // particles a second
  int burstCount = 0;       // particles at the start of each cycle
  int maxParticles = 1000;
  float gravityModifier = 0;
  Color colorOverLifeStart = Color::White();
  Color colorOverLifeEnd = Color::White();
  float sizeOverLifeEnd = 1;
  ParticleShape shape = ParticleShape::Cone;
  float shapeAngle = 25;     // cone: half-angle around the object's forward axis, degrees
  float shapeRadius = 1;     // where particles start: within this radius
  bool simulateInWorldSpace = true;  // false: particles move with the object
  std::uint32_t randomSeed = 0;      // 0: made from the system itself at each Play, never from the engine's generator

  void OnEnable() override;
  void OnDisable() override;
  std::string_view defaultShader() const override { return "AlphaBlended"; }

  // Starts (again) from the beginning of the first cycle.
  void Play();
  // No more particles are born; those alive live out their lives unless cleared.
  void Stop(bool clearParticles = false);
  void Clear() { particles_.clear(); }
  bool isPlaying() const;
  bool isEmitting() const { return isPlaying(); }
  int particleCount() const { return static_cast<int>(particles_.size()); }

  struct Particle {
    Vector3 position;  // world space, or the object's space when not simulated in world space
    Vector3 velocity;
    float age = 0;
    float lifetime = 1;
  };
  const std::vector<Particle>& particles() const { return particles_; }
  // Colour and size of a particle now.
  Color ColorOf(const Particle& p) const;
  float SizeOf(const Particle& p) const;

  // The renderer's step each drawn frame: moves the system on to game time
  // `now`, keeping at most `budget` particles alive.
  void Simulate(float now, int budget);

 private:
  void Emit(int count, int budget);
  float Now() const;

  std::vector<Particle> particles_;
  Random random_;
  bool playing_ = false;
  float playTime_ = 0;       // game time of Play
  float simulatedTo_ = 0;    // game time the particles have been moved to
  float emitDebt_ = 0;       // fraction of a particle owed to the next step
  int cyclesBurst_ = 0;      // cycles whose burst has been emitted
  std::uint32_t plays_ = 0;
};

}  // namespace eng
