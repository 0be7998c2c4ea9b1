// One airdrop crate (also the film missions' supply box): its drop area, the
// opening zone and ring, the opening sequence and its pick-ups.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/data/game_enums.h"
#include "engine/animation/animator.h"
#include "engine/base/ref.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/network_id.h"
#include "engine/core/object.h"
#include "engine/core/sequence.h"
#include "engine/core/transform.h"
#include "engine/physics/sphere_collider.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

class FilmEnv;
class SupplyBronPoit;
class SupplyFactory;
class SupplyListen;
class SupplySound;
class SupplyUI;
class UI_FilmType;

class Supply : public eng::Component {
 public:
  static constexpr const char* kRingTemplate = "Textures/UI/Prefabs/SupplyUI";
  // An opened crate goes away once its player is this far.
  static constexpr float kDespawnDistance = 60;
  // ... tested once per this many rendered frames.
  static constexpr int kDespawnFrames = 200;
  static constexpr float kDefaultOpenTime = 18;

  // Set-up by the spawner: owner, parts, and the ring under the level root's
  // "SupplyUI" object.
  void Init(SupplyFactory* owner);
  // A new drop in `area`.
  void Show(SupplyBronPoit* area);
  void OnTriggerEnter(eng::Collider& other) override;
  void OnTriggerExit(eng::Collider& other) override;
  void FixedUpdate() override;
  // The ring's step while someone opens the crate.
  void OpenIng(float dt);
  // The ring on (for `crate`) and off.
  void eh_Show(const eng::Ref<eng::Object>& crate);
  void eh_Close();
  // Host or single play; a client returns at once.
  void Open();
  void NetSendOpen();
  // A client's side of the host's opening.
  void NetOpen();
  // Percent roll; nothing calls it.
  static bool Rate(int percent);

  // Contents.
  eng::Sequence OpenIe();
  void XiPai();
  void UpdateFood() { AddProp(propType::Food); }
  void UpdateBattery() { AddProp(propType::Battery); }
  void UpdateDrink() { AddProp(propType::Drink); }
  void UpdateGrenade() { AddProp(propType::Grenade); }
  void UpdateDrug() { AddProp(propType::Drug); }
  void UpdateAmmo() { AddProp(propType::Ammo); }
  // The match total of a type word ("food", "drug", "battery", "grenade",
  // "drink"); 0 for any other word.
  static int GetAllRolePropNum(const std::string& word);
  void NetSendInstProp(const eng::Ref<eng::Object>& prop, eng::Vector3 position);
  // A client's side of a pick-up the host placed.
  eng::Sequence NetInstProp(propType type, int netId, eng::Vector3 position);
  void PickUpProp(propType type, eng::Ref<eng::Object> go, eng::Ref<eng::Transform> at);

  // Film crates: no ring of their own; the film controller times the opening.
  void InitFilm(UI_FilmType* film, FilmEnv* env);
  void OpenFilm();
  eng::Sequence OpenFilmIe();
  void PickUpProp2(propType type, eng::Ref<eng::Object> go, eng::Ref<eng::Transform> at);

  // Puts props at the permuted slots (the host also tells the clients);
  // those beyond the slots go back to their pools (logged).
  void PlaceProps(bool tellClients);

  // Where this crate stands: its drop area's and drop point's names.
  std::string AreaName() const;
  std::string PointName() const;

  eng::Ref<eng::Animator> ani;
  eng::Ref<eng::SphereCollider> boxCollider;
  std::vector<eng::Ref<eng::Object>> points;
  std::vector<eng::Ref<eng::Object>> props;
  std::vector<int> randomIndex;
  eng::Ref<SupplyFactory> spf;
  eng::Ref<SupplyBronPoit> sbp;
  bool isOpen = false;
  eng::Ref<eng::Object> roleTarget;
  eng::Ref<SupplySound> sluSound;
  eng::Ref<eng::Object> effect;
  eng::Ref<eng::Object> effect2;
  eng::Ref<eng::Object> effect3;
  eng::Ref<UI_FilmType> uiFilm;
  eng::Ref<FilmEnv> filmEnv;
  bool isFilm = false;
  eng::Ref<SupplyListen> listen;
  eng::Ref<eng::Object> target;
  eng::Ref<eng::Text> OpenText;
  eng::Ref<eng::RectTransform> rect;
  eng::Ref<eng::Object> Cd;
  eng::Ref<eng::Image> cdImage;
  float time = 0;
  eng::Vector3 offect{0, 5, 0};
  eng::Ref<SupplyUI> supplyUI;
  std::map<eng::NetworkInstanceId, eng::Ref<eng::Collider>> netGamePlayerDic;

 private:
  void TakeParts();
  void SetEffects(bool opening, bool waiting, bool closed);
  float OpenTime() const;
  // Leaving the zone: the ring (or the film's opening) stops.
  void BreakOpening();
  // What the host and a client both do when the crate opens.
  void OpenHere();
  // One pick-up of `type` from its pool into props, subscribed to `handler`.
  eng::Ref<eng::Object> TakeProp(propType type, void (Supply::*handler)(propType, eng::Ref<eng::Object>,
                                                                       eng::Ref<eng::Transform>));
  void AddProp(propType type) { TakeProp(type, &Supply::PickUpProp); }
  void SetPropTriggers(bool on);
  void DespawnTest();
  eng::Object* NearestPlayer() const;
  void ReturnProps();

  std::int64_t despawnBlock_ = 0;
  bool opened_ = false;
};
