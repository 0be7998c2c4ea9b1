/*
 * Takes one pooled flame from spawn to return. OnSpawn readies the silent loop and starts the
 * warm-up delay, OnShow lights the flame and raises the volume, and ComeBack lowers it while Close
 * switches the parts off in turn and hands the copy back. Both volume changes share one tween, so
 * the latest call decides how loud the loop ends.
 */
#include "effects/flamethrower_controller.h"

#include "effects/effect_sound.h"
#include "effects/pooled_copy.h"
#include "engine/core/transform.h"
#include "engine/tween/tweens.h"
#include "foundation/pool_base.h"

namespace {

constexpr float kFadeSeconds = 1;

}  // namespace

std::string FlamethrowerController::PoolName() const {
  return PoolNameOf(object(), weaponName.empty() ? std::string() : weaponName + "PrewarmEffect");
}

void FlamethrowerController::OnSpawn(const std::any&) {
  const char* missing = !effectA ? "effectA" : !effectB ? "effectB" : !hideGo ? "hideGo" : nullptr;
  if (missing) return RefuseSpawn(object(), PoolName(), std::string("the template has no ") + missing);
  if (!audioMade_) {
    // Set before the attempt, so a sound that could not be made is not tried again on later
    // spawns.
    audioMade_ = true;
    m_Audio = MakeEffectSound(audioPath, &transform(), PoolName());
  }
  if (m_Audio) {
    m_Audio->SetLoop(true);
    m_Audio->SetVolume(0);
  }
  effectB->SetActive(false);
  isRecly = false;
  StartSequence(ShowWhenWarm());
}

eng::Sequence FlamethrowerController::ShowWhenWarm() {
  co_await eng::Seconds(time);
  ShowPart(hideGo, true);
}

void FlamethrowerController::OnShow() {
  ShowPart(effectA, true);
  if (!m_Audio || !EffectSoundOn()) return;
  m_Audio->Play();
  Fade(1);
}

void FlamethrowerController::ComeBack() {
  isRecly = true;
  if (m_Audio && EffectSoundOn()) {
    Fade(0);
    // Attached after Fade, which replaces fade_; set earlier, the handler would sit on the killed
    // tween.
    fade_.OnComplete(eng::Delegate<void()>::Bind(this, &FlamethrowerController::CloseAudio));
  }
  if (object().activeInHierarchy()) StartSequence(Close());
}

eng::Sequence FlamethrowerController::Close() {
  ShowPart(effectB, true);
  co_await eng::Seconds(0.3f);
  ShowPart(effectA, false);
  co_await eng::Seconds(0.5f);
  ShowPart(hideGo, false);
  co_await eng::Seconds(0.5f);
  ShowPart(effectB, false);
  // Reached 0.3 + 0.5 + 0.5 = 1.3 s after closing starts, later than the 1 s fade.
  PoolBase::Instance().SubUnSpawn(PoolName(), eng::Ref<eng::Object>(&object()));
}

void FlamethrowerController::CloseAudio() {
  if (m_Audio) m_Audio->Stop();
}

// The later fade replaces the earlier one: a quick close does not let the
// fade-in finish over it.
void FlamethrowerController::Fade(float to) {
  fade_.Kill();
  eng::AudioSource* source = m_Audio.get();
  fade_ = eng::tween::To(
      *source, [source] { return source->volume(); }, [source](float v) { source->SetVolume(v); }, to, kFadeSeconds);
}

void FlamethrowerController::OnUnSpawn() {
  ShowPart(effectA, false);
}
