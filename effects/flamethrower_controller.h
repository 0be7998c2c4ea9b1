// The flame's warm-up: the flame and its looping roar fade in when shown;
// coming back, the roar fades out while a closing burst plays, and then the
// copy goes back to "<weaponName>PrewarmEffect".
#pragma once

#include <any>
#include <string>

#include "effects/ishow_prewarm_effect.h"
#include "engine/audio/audio_source.h"
#include "engine/base/ref.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/sequence.h"
#include "engine/tween/tween.h"
#include "foundation/ireusable.h"

class FlamethrowerController : public eng::Component, public IReusable, public IshowPrewarmEffect {
 public:
  // Makes the loop on the first spawn (later spawns reuse it) and sets it
  // silent, hides the burst, and shows hideGo after `time` seconds. A
  // template without effectA, effectB or hideGo is logged and the copy goes
  // back at once.
  void OnSpawn(const std::any& args) override;
  // Hides the flame.
  void OnUnSpawn() override;
  // Shows the flame; with sound on the loop plays and fades in over 1 s.
  void OnShow() override;
  // Closes: the loop fades out over 1 s and stops; an active copy shows the
  // burst, drops the flame, then hideGo, then the burst (0.3, 0.5, 0.5 s)
  // and goes back to its pool.
  void ComeBack();
  void CloseAudio();

  // Template settings.
  eng::Ref<eng::Object> effectA;  // the flame
  eng::Ref<eng::Object> effectB;  // the closing burst
  eng::Ref<eng::Object> hideGo;   // shown once warmed up
  float time = 0;                 // warm-up delay in seconds
  std::string weaponName;         // its pool is weaponName + "PrewarmEffect"
  std::string audioPath;          // the loop's sound name

  bool isRecly = false;  // closing
  eng::Ref<eng::AudioSource> m_Audio;

 private:
  eng::Sequence ShowWhenWarm();
  eng::Sequence Close();
  void Fade(float to);
  std::string PoolName() const;

  bool audioMade_ = false;  // the loop is made, or was refused, once per copy
  eng::Tween fade_;
};
