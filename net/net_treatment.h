// The revive zone around a fallen role in network play. A living teammate
// who stands in it fills a ring on the screen; after 15 s the host's zone
// revives the role on every peer ("net_Treatment"). Every peer times every
// zone itself from the role bodies it sees; only the host's ring decides.
//
// The player object makes one from "_PreNet/NetTreatment" under each role,
// calls Init and hides it; "net_OpenRevivePre" shows it and calls Show.
#pragma once

#include "engine/base/ref.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/network_id.h"
#include "net/insertion_ordered_map.h"

namespace eng {
class Collider;
class Image;
class Object;
class RectTransform;
class Text;
}  // namespace eng
class RoleBase;

class NetTreatment : public eng::Component {
 public:
  static constexpr float kReviveSeconds = 15;
  static constexpr const char* kRingTemplate = "Textures/UI/Prefabs/RoleReviveUI";

  // Makes the ring under the level root's "SupplyUI", hidden, captioned
  // "NetUI_Treatment", and remembers the fallen role. A missing level root
  // or template is logged: the zone then times its revivers without a ring.
  void Init(RoleBase& role);
  // The zone opens: both effects show.
  void Show();
  // On the host only: the ring completed, the role is revived everywhere.
  void RoleRevive();
  // The ring opens from 0 for the reviver `go`.
  void eh_Show(eng::Ref<eng::Object> go);
  void eh_Close();

  void OnTriggerEnter(eng::Collider& other) override;
  void OnTriggerExit(eng::Collider& other) override;
  void Update() override;
  void OnDestroy() override;
  // The per-frame step: the ring follows the zone and fills by scaled time,
  // so it stands still while the game is stopped.
  void TreatmentIng();

  // --- Template.
  eng::Ref<eng::Object> effect;   // no reviver present
  eng::Ref<eng::Object> effect2;  // the zone is open

  // --- Run time.
  eng::Ref<RoleBase> baseRole;
  float nowTime = 0;
  float maxTime = kReviveSeconds;
  eng::Ref<eng::Object> roleTarget;  // the reviver running the ring; none while it is closed
  eng::Ref<eng::Text> OpenText;
  eng::Ref<eng::RectTransform> rect;
  eng::Ref<eng::Object> Cd;
  eng::Ref<eng::Image> cdImage;
  eng::Vector3 offect{0, 5, 0};
  // The revivers inside, by their role's network id, in the order they came.
  InsertionOrderedMap<eng::NetworkInstanceId, eng::Ref<eng::Collider>> netGamePlayerDic;

 private:
  // A living teammate's role behind `other`, or none for anybody else.
  RoleBase* Reviver(eng::Collider& other) const;
  void ShowEffects(bool noReviver, bool open);
  void PlaceRing();
  void SetFill(float fill);
  void ShowRing(bool on);
};
