// The straight rocket. While play runs it flies along its forward direction
// for at most flyTime; the first enemy, oil barrel, wall or NPC it meets
// stops it with a blast: the explosion shown, a camera shake, area damage
// around the explosion and the blast sound. A rocket whose flight ends in
// the open vanishes without a blast.
#pragma once

#include <string>

#include "effects/effect_base.h"
#include "engine/audio/audio_source.h"
#include "engine/base/ref.h"
#include "engine/physics/box_collider.h"
#include "engine/render/particle_system.h"

class BoomEffect : public EffectBase {
 public:
  // Checks the template's parts.
  void Awake() override;
  void OnSpawn(const std::any& args) override;
  void OnUnSpawn() override;
  void FixedUpdate() override;
  void OnTriggerEnter(eng::Collider& other) override;

  eng::Ref<eng::Object> effectA;  // template: the flying rocket
  eng::Ref<eng::Object> effectB;  // template: the explosion
  float dic = 0;                  // template: blast radius in metres
  float speed = 0;                // template: metres a second
  float flyTime = 0;              // template: longest flight in seconds
  eng::Ref<eng::BoxCollider> bCollider;  // template: the rocket's trigger
  float time = 0;                 // seconds flown
  bool isFly = false;
  eng::Ref<eng::ParticleSystem> ps;  // template, optional: the trail
  eng::Ref<eng::AudioSource> m_Audio;
  float boomShakeTime = 0;        // template
  float boomShakeValue = 0;       // template
  std::string audioName;          // template: the blast sound's name

 private:
  void EndFlight();

  bool usable_ = false;
  bool soundMade_ = false;  // the blast sound is made on the first spawn, found or not
};
