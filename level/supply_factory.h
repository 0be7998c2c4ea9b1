// The level's airdrop spawner: three crates made once and dropped at chosen
// drop areas when the clock asks.
#pragma once

#include <string>
#include <vector>

#include "app/data/game_enums.h"
#include "engine/base/ref.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

class Supply;
class SupplyBronPoit;
class UILevel;

class SupplyFactory : public eng::Component {
 public:
  // Every drop area stands at least this far from the player and from the
  // last drop; near-airdrop mode asks for this band instead.
  static constexpr float kFarDrop = 250;
  static constexpr float kNearMin = 100;
  // Later drops wait for a crowd: this many enemy colliders within kCrowdReach.
  static constexpr int kCrowdColliders = 15;
  static constexpr float kCrowdReach = 100;
  // After this many failed hours the crowd is no longer asked for.
  static constexpr int kCrowdPatience = 3;
  static constexpr int kCrates = 3;
  static constexpr const char* kCrateTemplate = "Prop/Prefabs/Supply";

  void Init(UILevel* ui);
  // Whether the clock may start a drop now (fewer crates out than allowed).
  bool isDrop() const;
  // Tries to drop one crate; true when a crate was placed.
  bool AirdropSuply(int filedTime, bool nearAirdropSuply);
  // A client's side of the host's drop; names and indices are checked.
  void NetAirdropSuply(const std::string& areaName, int index);
  // The host's word of a drop to the clients.
  void NetSendAirdropSuply(const std::string& areaName, int index);
  // The floating message of a crate pick-up.
  void UseProp(propType type, const eng::Ref<eng::Transform>& at);

  bool isDrop2() const { return currectSupplyNumber > 0; }
  void AddSupplyNumber() { ++currectSupplyNumber; }
  // Never below 0.
  void SubSupplyNumber() {
    if (currectSupplyNumber > 0) --currectSupplyNumber;
  }

  // The crate standing at areaName/pointName under this spawner, for the
  // host's "net_SurOpenSupply" and "net_SurInstProp"; nullptr (logged) when
  // a name is malformed or names nothing.
  Supply* FindCrate(const std::string& areaName, const std::string& pointName) const;
  // The client's side of those two messages, through FindCrate.
  void NetSurOpenSupply(const std::string& areaName, const std::string& pointName);
  void NetSurInstProp(const std::string& areaName, const std::string& pointName, propType type, int netId,
                      eng::Vector3 position);

  // The areas that may take the next crate, in array order.
  std::vector<SupplyBronPoit*> Candidates(int filedTime, bool nearAirdropSuply) const;
  // The players of the match: the entries of the network player table; 0 in
  // single play.
  static int MatchPlayers();
  static bool NetPlay();

  std::vector<eng::Ref<Supply>> suplys;
  std::vector<eng::Ref<SupplyBronPoit>> spbps;
  eng::Ref<UILevel> uilevel;
  int currectSupplyNumber = 0;
  eng::Ref<eng::Object> player;
  eng::Ref<eng::Transform> lastPoint;

 private:
  Supply* FreeCrate() const;
  SupplyBronPoit* AreaNamed(const std::string& areaName) const;
};
