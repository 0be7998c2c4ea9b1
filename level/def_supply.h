// A supply crate of the defence yard. It opens at the first wave; a player
// who stands in its zone for the controller's unlock time opens it, and it
// scatters a haul of pick-ups chosen from the players' stock over its drop
// points. It can be unlocked again 30 s later offline, and in network play
// after a wait set by the room's player count, when the pick-ups left lying
// vanish. In network play only the host chooses the haul; the others replay
// the opening and receive the pick-ups.
#pragma once

#include <map>
#include <string_view>
#include <vector>

#include "app/data/game_enums.h"
#include "engine/base/ref.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/network_id.h"
#include "engine/core/sequence.h"

namespace eng {
class Animator;
class Collider;
class Image;
class Object;
class RectTransform;
class Transform;
}  // namespace eng
class DefModelType;
class DefTV;
class UIDefModelType;
class UILevel;

class DefSupply : public eng::Component {
 public:
  static constexpr float kReopenOffline = 30;
  static constexpr int kRowsOfOpenings = 6;
  // Seconds until a crate can be unlocked again, by the room's player count;
  // another count keeps `fallback`.
  static float NetReopenTime(int players, float fallback);

  void Init(UIDefModelType* m_uidef);
  void StartWave();

  void OnTriggerEnter(eng::Collider& other) override;
  void OnTriggerExit(eng::Collider& other) override;
  void SupplyOpening(eng::Object* box);
  void StopSupplyOpen();
  void FixedUpdate() override;
  void Opening();

  void Open();
  void NetOpen();
  void Opened();
  void Opened2();

  void XiPai();
  void UpdateProp();
  void UpdateAmmo() { Add(propType::Ammo); }
  void UpdateDrink() { Add(propType::Drink); }
  void UpdateBattery() { Add(propType::Battery); }
  void UpdateFood() { Add(propType::Food); }
  void UpdateGrenade() { Add(propType::Grenade); }
  void UpdateDrug() { Add(propType::Drug); }
  int GetAllRolePropNum(std::string_view propName) const;

  void PickUpProp(int type, const eng::Ref<eng::Object>& objiect, const eng::Ref<eng::Transform>& pos);
  void UseProp(int type, const eng::Ref<eng::Transform>& spos);

  void NetSendOpen();
  void NetSendInstProp();
  eng::Sequence NetInstProp(int netPropType, int netPropID, float pos_x, float pos_y, float pos_z);
  // Starts NetInstProp on this crate, refusing (logged) a kind outside 0-5.
  void StartNetInstProp(int netPropType, int netPropID, float pos_x, float pos_y, float pos_z);

  bool Rate(int i);
  void Close() {}

  // This crate's place in the scene's network crate list; −1 when it has none.
  int NetIndex();

  // --- Template.
  eng::Ref<eng::Object> greenOK;
  eng::Ref<eng::Object> greenRnage;
  std::vector<eng::Ref<eng::Object>> points;
  eng::Ref<DefTV> defTV;
  eng::Ref<eng::Object> broadcast;
  float netOkOpenTime = 360;

  // --- Run time.
  eng::Ref<UIDefModelType> uidef;
  eng::Ref<eng::Animator> ani;
  std::vector<eng::Ref<eng::Object>> props;
  std::vector<int> randomIndex;
  int OpenTimes = 1;
  eng::Ref<eng::Collider> m_Collider;
  eng::Ref<UILevel> uilevel;
  eng::Ref<DefSupply> defSupply;
  eng::Ref<eng::Object> supplyUI;
  float supplyOpenTime = 0;
  eng::Ref<eng::Object> supply;
  eng::Ref<eng::RectTransform> supplyDef;
  eng::Ref<eng::Image> supplyCdImage;
  bool startOpen = false;
  eng::Vector3 offect{0, 5, 0};
  eng::Ref<DefModelType> defModel;
  std::map<eng::NetworkInstanceId, eng::Ref<eng::Collider>> netGamePlayerDic;

 private:
  eng::Sequence OpenIe();
  // One pick-up of the kind from its pool, joined to the haul; none (logged)
  // when the pool gives none.
  eng::Object* Add(propType kind);
  void HaulOffline();
  void HaulNetwork(int players);
  void PlaceRing();
  bool Chance(int percent);
  void ForgetDownPlayers();
  void MakeRing();
  std::vector<eng::Ref<eng::Object>> LiveProps() const;
  bool closing_ = false;  // opened: the ring and zone close at the next step
};
