// The level's long-running and positional sounds that are not one-shot
// effects: vending-machine music at every machine, the crate being unlocked
// and opening, the low-health warning, rain and thunder, the lightning
// strike, and in the defence mode a working and a broken loop at every
// tower, the repair loop and the ammunition-station loop.
//
// Gameplay never calls it: each sound is switched by a hub event "Eax_..."
// (and "EvtId_Eax_OpenGetAmmoSound_0Tr"). Every source but the lightning
// strike hangs under `offOn`, so switching that object off silences the
// whole ambience. Looped sources sound while their objects are active
// (their templates play on activation); the crate opening, the thunder claps
// and the strike are played when asked.
//
// Listeners are live from wake; sources exist from Init (defence sources
// from InitDefModel). An event before then finds no source and does nothing.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "effects/ambient_sound_copies.h"
#include "engine/audio/audio_source.h"
#include "engine/base/ref.h"
#include "engine/core/math.h"
#include "engine/core/sequence.h"
#include "engine/core/transform.h"
#include "engine/tween/tween.h"
#include "hud/base_ui.h"

class AutoMatManager;
class DefModelType;

namespace eng {
class Object;
}

class EaxManager : public BaseUI {
 public:
  static constexpr float kVendingStartDelay = 6;
  static constexpr float kVendingFadeSeconds = 1;
  static constexpr float kStrikeDelay = 0.05f;

  // Makes the sources of every mode (the level name is not used). An empty
  // or missing machine manager makes no vending source.
  void Init(std::string_view levelName, const AutoMatManager* autoManeger);
  // Makes the defence sources: both loops at every tower point, the working
  // one sounding; the repair and ammunition loops, silent.
  void InitDefModel(DefModelType& dmt);

  // --- Template.
  eng::Ref<eng::Object> offOn;

  // --- Run time.
  std::vector<eng::Ref<eng::AudioSource>> autoShopAudios;
  eng::Ref<eng::AudioSource> supllyUnlock, supplyOpen, hpLow, rianSound, lei1, lei2, lei3;
  eng::Ref<DefModelType> def;
  std::vector<eng::Ref<eng::AudioSource>> towerWorking, towerBrokeing;
  eng::Ref<eng::AudioSource> towerRep, getAmmo, leiDian;

 protected:
  void addEventListener() override;
  void removeEventListener() override;

 private:
  template <class Visit>
  void EachListener(Visit&& visit);
  void eh_OpenEaxSound();
  void eh_CloseEaxSound();
  void eh_OpenAutoMatSound();
  void eh_CloseAutoMatSound();
  void eh_UnlockSupply(eng::Ref<eng::Transform> at);
  void eh_CloseUnlockSupply();
  void eh_OpenSupplySound(eng::Ref<eng::Transform> at);
  void eh_OpenHpLowSound();
  void eh_CloseHpLowSound();
  void eh_StartRain(float seconds);
  void eh_EndRain(float seconds);
  void eh_SanDian();
  void eh_GodKill(eng::Vector3 at);
  void eh_TowerBroke(int index);
  void eh_TowerOk(int index);
  void eh_OpenRepTower(eng::Ref<eng::Transform> at);
  void eh_CloseRepTower();
  void eh_OpenGetAmmoSound(eng::Ref<eng::Transform> at);
  void eh_CloseGetAmmoSound();

  eng::Sequence StartVendingLater();
  eng::Sequence SilenceVendingLater();
  // A copy of a sound template under `offOn`, active or not; null when missing.
  eng::AudioSource* Make(std::string_view path, bool active);
  eng::Transform* SourceParent();
  // Working and broken loops of a tower; an index outside the towers is logged.
  void SetTower(const char* eventName, int index, bool working);

  AmbientSoundCopies copies_{"EaxManager"};
  eng::Tween rainFade_;
};
