/*
 * Creates the level's ambient sound sources and switches, moves or fades them when hub events
 * arrive. Init and InitDefModel fill handles that the event handlers share; a handler whose handle
 * is empty leaves that sound alone, so events may come in any order. Loops are controlled by
 * activating their objects, while one-shots stay active and are started explicitly. Fades run as
 * tweens on the volume, and for the vending music and the rain the object is switched off once the
 * fade-out is over.
 */
#include "effects/eax_manager.h"

#include <cmath>
#include <string>

#include "app/data/consts.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/tween/tweens.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"
#include "level/auto_mat_manager.h"
#include "level/def_model_type.h"

namespace {

constexpr std::string_view kVendingMusic = "Audio\\Music\\Mus_VendingMachine_pfb";

std::string Sfx(std::string_view id) { return std::string(Consts::P_EaxAudio) + std::string(id); }
std::string Ambience(std::string_view id) { return std::string(Consts::P_EaxAudio2) + std::string(id); }

// One-shots are played only where they can sound: under a switched-off offOn
// a play would only log a warning for each crate and flash.
void PlayIfSounding(eng::AudioSource& source) {
  if (source.isActiveAndEnabled()) source.Play();
}

void SetSourceActive(const eng::Ref<eng::AudioSource>& source, bool active) {
  if (eng::AudioSource* s = source.get()) s->object().SetActive(active);
}

// Moves a source to where the event says; false (logged) when the event carries no place.
bool MoveTo(const eng::Ref<eng::AudioSource>& source, const eng::Ref<eng::Transform>& at, const char* eventName) {
  // A missing source is a quiet false; only a missing place is logged.
  eng::AudioSource* s = source.get();
  if (!s) return false;
  if (!at) {
    eng::Log::Error(std::string("EaxManager: \"") + eventName + "\" names no place; the sound stays as it was");
    return false;
  }
  // The place is read once: the source does not follow a transform that moves later, and needs
  // another event to be moved again.
  s->transform().SetPosition(at->position());
  return true;
}

// The getter reads the volume the source has now, so a fade that interrupts another goes on from
// the level already reached instead of jumping.
eng::Tween FadeVolume(eng::AudioSource& source, float volume, float seconds) {
  // The finiteness test is needed beside the sign test: NaN < 0 is false, so a NaN would otherwise
  // pass as a length of time.
  if (!std::isfinite(seconds) || seconds < 0) {
    eng::Log::Error("EaxManager: a fade of " + std::to_string(seconds) + " s for \"" + source.object().name() +
                    "\" is no length of time; it fades at once");
    seconds = 0;
  }
  eng::AudioSource* s = &source;
  return eng::tween::To<float>(
      source, [s] { return s->volume(); }, [s](float v) { s->SetVolume(v); }, volume, seconds);
}

}  // namespace

// --- Listeners ---------------------------------------------------------------

// Every event heard and its handler, once for adding and removing alike.
template <class Visit>
void EaxManager::EachListener(Visit&& visit) {
  // The handlers differ in their parameters, so the visitor has to accept any method type, as the
  // generic lambdas below do. An event given a line here is both added and removed; one registered
  // elsewhere would stay behind.
  visit(ev::Eax_OpenEaxSound, &EaxManager::eh_OpenEaxSound);
  visit(ev::Eax_CloseEaxSound, &EaxManager::eh_CloseEaxSound);
  visit(ev::Eax_OpenAutoMatSound, &EaxManager::eh_OpenAutoMatSound);
  visit(ev::Eax_CloseAutoMatSound, &EaxManager::eh_CloseAutoMatSound);
  visit(ev::Eax_UnlockSpully_0Tr, &EaxManager::eh_UnlockSupply);
  visit(ev::Eax_CloseUnlockSupply, &EaxManager::eh_CloseUnlockSupply);
  visit(ev::Eax_OpenSupplySound_0Tr, &EaxManager::eh_OpenSupplySound);
  visit(ev::Eax_OpenHpLowSound, &EaxManager::eh_OpenHpLowSound);
  visit(ev::Eax_CloseHpLowSound, &EaxManager::eh_CloseHpLowSound);
  visit(ev::Eax_StartRain_0f, &EaxManager::eh_StartRain);
  visit(ev::Eax_EndRain_0f, &EaxManager::eh_EndRain);
  visit(ev::Eax_SanDian, &EaxManager::eh_SanDian);
  visit(ev::Eax_GodKill_0V3, &EaxManager::eh_GodKill);
  visit(ev::Eax_TowerBroke_0i, &EaxManager::eh_TowerBroke);
  visit(ev::Eax_TowerOk_0i_Blank, &EaxManager::eh_TowerOk);
  visit(ev::Eax_OpenRepTowar_0Tr, &EaxManager::eh_OpenRepTower);
  visit(ev::Eax_CloseRepTower, &EaxManager::eh_CloseRepTower);
  visit(ev::EvtId_Eax_OpenGetAmmoSound_0Tr, &EaxManager::eh_OpenGetAmmoSound);
  visit(ev::Eax_CloseGetAmmoSound, &EaxManager::eh_CloseGetAmmoSound);
}

void EaxManager::addEventListener() {
  // The hub gets the id, this object and the method; removal below passes the same three.
  EachListener([this](auto id, auto method) { KvEventCenter::Instance().AddListener(id, this, method); });
}

void EaxManager::removeEventListener() {
  EachListener([this](auto id, auto method) { KvEventCenter::Instance().RemoveListener(id, this, method); });
}

// --- Set-up ------------------------------------------------------------------

eng::Transform* EaxManager::SourceParent() { return offOn ? &offOn->transform() : &transform(); }

// A null is handed on to the caller, whose handle then stays empty, and later events for that
// sound do nothing.
eng::AudioSource* EaxManager::Make(std::string_view path, bool active) {
  eng::AudioSource* source = copies_.Make(path, SourceParent());
  if (source && !active) source->object().SetActive(false);
  return source;
}

void EaxManager::Init(std::string_view, const AutoMatManager* autoManeger) {
  if (!offOn) {
    eng::Log::Error("EaxManager: \"" + object().name() +
                    "\" has no offOn; its sounds hang under it and the sound switch cannot silence them");
  }
  autoShopAudios.clear();
  if (autoManeger) {
    for (const eng::Ref<eng::Transform>& machine : autoManeger->GetAutoMats()) {
      if (!machine) continue;  // a machine gone since it was placed
      eng::AudioSource* music = copies_.Make(kVendingMusic, SourceParent());
      if (!music) break;  // the template is missing: no machine would get music
      music->transform().SetPosition(machine->position());
      // Off until the start delay of 6 s is over, unless an open event switches it on sooner.
      music->object().SetActive(false);
      autoShopAudios.emplace_back(music);
    }
  }
  supllyUnlock = Make(Sfx("SFX_Battle_Supply_Unlocking_lp_pfb"), false);
  // Left active although nothing should sound yet: the opening and the claps are played on demand,
  // and PlayIfSounding skips a source whose object is off.
  supplyOpen = Make(Sfx("SFX_Battle_Supply_Unpack_pfb"), true);
  hpLow = Make(Sfx("SFX_Battle_Crises_pfb"), false);
  lei1 = Make(Ambience("EAX_Weather_Thunder01_pfb"), true);
  lei2 = Make(Ambience("EAX_Weather_Thunder02_pfb"), true);
  lei3 = Make(Ambience("EAX_Weather_Thunder03_pfb"), true);
  rianSound = Make(Ambience("EAX_Weather_Rain_pfb"), false);
  // The rain's fade starts from the present volume, so the first rain must find it at 0 to rise
  // from silence.
  if (eng::AudioSource* rain = rianSound.get()) rain->SetVolume(0);
  // Outside offOn: the strike is heard with the ambience switched off.
  leiDian = copies_.Make(Sfx("SFX_Tower_Attack_01_pfb"), nullptr);
  StartSequence(StartVendingLater());
}

eng::Sequence EaxManager::StartVendingLater() {
  co_await eng::Seconds(kVendingStartDelay);
  for (const eng::Ref<eng::AudioSource>& music : autoShopAudios) SetSourceActive(music, true);
}

void EaxManager::InitDefModel(DefModelType& dmt) {
  def = &dmt;
  towerWorking.clear();
  towerBrokeing.clear();
  for (const eng::Ref<eng::Transform>& point : dmt.towerPoint) {
    // A tower's index in both lists is its point's: a missing point keeps its place, empty.
    eng::AudioSource* working = point ? Make(Sfx("SFX_Tower_Working_Loop_pfb"), true) : nullptr;
    // Both loops stand at the same point and only one is active at a time; SetTower swaps them.
    eng::AudioSource* broken = point ? Make(Sfx("SFX_Tower_Break_Loop_pfb"), false) : nullptr;
    if (working) working->transform().SetPosition(point->position());
    if (broken) broken->transform().SetPosition(point->position());
    towerWorking.emplace_back(working);
    towerBrokeing.emplace_back(broken);
  }
  // These two get no position here. Their open events place them before switching them on.
  towerRep = Make(Sfx("SFX_RepicTower_01_pfb"), false);
  getAmmo = Make(Sfx("SFX_GetAmmo_pfb"), false);
}

// --- Events ------------------------------------------------------------------

void EaxManager::eh_OpenEaxSound() {
  if (eng::Object* o = offOn.get()) o->SetActive(true);
}

void EaxManager::eh_CloseEaxSound() {
  // Only the parent is switched. The sources' own switches are left alone, so the loops that were
  // on are on again when it is reopened.
  if (eng::Object* o = offOn.get()) o->SetActive(false);
}

void EaxManager::eh_OpenAutoMatSound() {
  for (const eng::Ref<eng::AudioSource>& music : autoShopAudios) {
    if (eng::AudioSource* s = music.get()) {
      // A closed machine is both switched off and faded to 0, so opening has to undo both: first
      // the object, then the volume.
      s->object().SetActive(true);
      FadeVolume(*s, 1, kVendingFadeSeconds);
    }
  }
}

void EaxManager::eh_CloseAutoMatSound() {
  // Without machines there is nothing to fade, and no wait is started.
  if (autoShopAudios.empty()) return;
  for (const eng::Ref<eng::AudioSource>& music : autoShopAudios) {
    if (eng::AudioSource* s = music.get()) FadeVolume(*s, 0, kVendingFadeSeconds);
  }
  // Not cancelled by a later open: the machines go quiet when the wait ends.
  StartSequence(SilenceVendingLater());
}

eng::Sequence EaxManager::SilenceVendingLater() {
  // The wait is as long as the fade, so the objects go off when the volume has come down and the
  // music is not cut short.
  co_await eng::Seconds(kVendingFadeSeconds);
  for (const eng::Ref<eng::AudioSource>& music : autoShopAudios) SetSourceActive(music, false);
}

void EaxManager::eh_UnlockSupply(eng::Ref<eng::Transform> at) {
  // Moved before it is switched on, so that the loop does not start at the previous crate. Without
  // a place it is not switched on at all.
  if (MoveTo(supllyUnlock, at, "Eax_UnlockSpully_0Tr")) SetSourceActive(supllyUnlock, true);
}

void EaxManager::eh_CloseUnlockSupply() { SetSourceActive(supllyUnlock, false); }

void EaxManager::eh_OpenSupplySound(eng::Ref<eng::Transform> at) {
  // A true from MoveTo also means that the source exists, which the dereference relies on.
  if (MoveTo(supplyOpen, at, "Eax_OpenSupplySound_0Tr")) PlayIfSounding(*supplyOpen);
}

void EaxManager::eh_OpenHpLowSound() { SetSourceActive(hpLow, true); }
void EaxManager::eh_CloseHpLowSound() { SetSourceActive(hpLow, false); }

void EaxManager::eh_StartRain(float seconds) {
  eng::AudioSource* rain = rianSound.get();
  if (!rain) return;
  // A new rain takes over from the fade of the last one, whose end would switch it off.
  rainFade_.Kill();
  rain->object().SetActive(true);
  // InQuart follows the fourth power of the elapsed share: halfway through a rise from 0 to 1 the
  // volume is 0.5^4, about 0.06, and most of the gain comes near the end.
  rainFade_ = FadeVolume(*rain, 1, seconds).SetEase(eng::Ease::InQuart);
}

void EaxManager::eh_EndRain(float seconds) {
  eng::AudioSource* rain = rianSound.get();
  if (!rain) return;
  // Two fades must not drive the same volume, so a rise still under way is stopped first and the
  // new fade goes down from the level it reached.
  rainFade_.Kill();
  // The completion holds a handle of its own, so a source destroyed during the fade is skipped
  // when it ends.
  eng::Ref<eng::AudioSource> fading = rain;
  rainFade_ = FadeVolume(*rain, 0, seconds)
                  .SetEase(eng::Ease::InQuart)
                  .OnComplete(eng::Delegate<void()>::Owned(*this, [fading] { SetSourceActive(fading, false); }));
}

void EaxManager::eh_SanDian() {
  // Without a single clap, as before Init, no random number is drawn.
  if (!lei1 && !lei2 && !lei3) return;
  const eng::Ref<eng::AudioSource>* claps[] = {&lei1, &lei2, &lei3};
  eng::AudioSource* clap = claps[engine().random().Range(0, 3)]->get();
  // If the drawn clap is missing or still sounding, this flash stays silent; no other clap is
  // tried in its place.
  if (clap && !clap->isPlaying()) PlayIfSounding(*clap);
}

void EaxManager::eh_GodKill(eng::Vector3 at) {
  eng::AudioSource* strike = leiDian.get();
  if (!strike) return;
  // One source serves every strike, so each new strike moves it, whether or not it can sound at
  // present.
  strike->transform().SetPosition(at);
  if (strike->isActiveAndEnabled()) strike->PlayDelayed(kStrikeDelay);
}

void EaxManager::SetTower(const char* eventName, int index, bool working) {
  // With three towers the indices 0 to 2 pass. Before InitDefModel the list is empty, so any index
  // is refused and logged.
  if (index < 0 || static_cast<std::size_t>(index) >= towerWorking.size()) {
    eng::Log::Error(std::string("EaxManager: \"") + eventName + "\" names tower " + std::to_string(index) +
                    ", outside the " + std::to_string(towerWorking.size()) + " towers; nothing changes");
    return;
  }
  const auto i = static_cast<std::size_t>(index);
  // One range check covers both lists, because InitDefModel appends to them in pairs. A tower
  // whose point was missing has empty handles, and nothing happens for it.
  SetSourceActive(towerWorking[i], working);
  SetSourceActive(towerBrokeing[i], !working);
}

void EaxManager::eh_TowerBroke(int index) { SetTower("Eax_TowerBroke_0i", index, false); }
void EaxManager::eh_TowerOk(int index) { SetTower("Eax_TowerOk_0i ", index, true); }

void EaxManager::eh_OpenRepTower(eng::Ref<eng::Transform> at) {
  if (MoveTo(towerRep, at, "Eax_OpenRepTowar_0Tr")) SetSourceActive(towerRep, true);
}

void EaxManager::eh_CloseRepTower() { SetSourceActive(towerRep, false); }

void EaxManager::eh_OpenGetAmmoSound(eng::Ref<eng::Transform> at) {
  // An open event while the loop is already sounding just moves it to the new place.
  if (MoveTo(getAmmo, at, "EvtId_Eax_OpenGetAmmoSound_0Tr")) SetSourceActive(getAmmo, true);
}

void EaxManager::eh_CloseGetAmmoSound() { SetSourceActive(getAmmo, false); }
