// The floating health bars of the actor layer, one pool per HpBarType. The
// launcher initialises it third of its singletons. A bar of a type is made
// from "Textures\UI\Prefabs\HpBar_<type>" under the object tagged
// "HPBarCanvas" when no bar of that type is free (inactive); the pools are
// emptied when the fight scene is left, whose canvas the bars go with.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/data/game_enums.h"
#include "engine/base/ref.h"
#include "engine/core/math.h"
#include "foundation/kv_singleton.h"

namespace eng {
class Transform;
}
class HpBar;
class KvCharacter;

class HpManager : public KvSingleton<HpManager> {
 public:
  static constexpr const char* kTemplatePrefix = "Textures\\UI\\Prefabs\\HpBar_";
  static constexpr const char* kCanvasTag = "HPBarCanvas";

  // Listens to "OnFightingSceneLoadOver" and "OnLeaveFightingScene", once
  // however often it runs.
  void Init() override;

  // The first inactive bar of `type`, or a new one, initialised for `owner`
  // and still hidden: the caller shows it. A missing template or canvas is
  // one error (per type and scene) and gives a plain bar, so a caller always
  // gets one.
  HpBar& GetHpBar(KvCharacter& owner, HpBarType type);
  // The same for a bar following `owner` at `offset` above it.
  HpBar& GetHpBar(eng::Transform& owner, const eng::Vector3& offset, HpBarType type);

  // The type's name as the templates spell it ("Enemy", "MainPlayer", ...).
  static const char* TypeName(HpBarType type);

  std::map<HpBarType, std::vector<eng::Ref<HpBar>>> hpBarDic;

 private:
  void eh_fightingSceneLoadOver();
  void eh_leaveFightingScene();
  HpBar& Take(HpBarType type);
  HpBar& Make(HpBarType type);
  void ReportOnce(const std::string& message);

  bool listening_ = false;
  std::set<std::string> reported_;
};
