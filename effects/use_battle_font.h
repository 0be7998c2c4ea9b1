// Floating battle numbers: a damage or heal value shown over a world point
// on the fight's interface, drifting away and then waiting, hidden under the
// holder "UseBelletFontPos", to be shown again. Digits are drawn with the
// picture font of the "UI/Prefabs/BattleFont" template, in which letters
// stand for digits in three styles (K to T for hurt monsters, A to J for
// heals, a to j for critical hits; plain digits for a hurt player).
//
// Also keeps the name labels of the fight by key.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/data/game_enums.h"
#include "engine/base/ref.h"
#include "engine/core/math.h"
#include "foundation/kv_singleton.h"

namespace eng {
class Object;
class ObjectTemplate;
class Transform;
}  // namespace eng

class UseBattleFont : public KvSingleton<UseBattleFont> {
 public:
  static constexpr const char* kNumberTemplate = "UI/Prefabs/BattleFont";
  static constexpr const char* kNameTemplate = "UI/Prefabs/UIName";
  static constexpr const char* kHolderName = "UseBelletFontPos";
  // The critical pop: to three times its size and back, each way this long.
  static constexpr float kPopSeconds = 0.1f;
  static constexpr float kPopScale = 3;

  // Fills the glyph lists and loads the two templates (when an engine runs;
  // otherwise at the first number).
  UseBattleFont();

  // The interface object numbers are shown under, and a new hidden holder
  // for idle numbers. Once per fight scene, before the first number.
  void SetPos(eng::Transform& tr);
  // Shows `txt` over the world point `pos` for `times` seconds. Nothing
  // without a main camera; a negative number, a time that is not a number
  // of 0 or more, or a missing SetPos or template is logged and shows
  // nothing.
  void UseFont(int txt, const eng::Vector3& pos, FlowFontType fType, float times);

  // One label per key: a key that still has a living label keeps it (logged).
  void SetUIName(int key, eng::Object& go);
  // The label of `id`, or none (logged) for a key never added.
  eng::Object* GetUIName(int id) const;
  void AddUIName(eng::Transform&) {}

  // The text `UseFont` shows for `txt` as `fType`: glyphs for the digits of
  // a number of 0 or more.
  std::string NumberText(int txt, FlowFontType fType) const;
  // The drift of a number of `fType`, in screen units.
  eng::Vector2 Drift(FlowFontType fType) const;

  eng::Ref<eng::Transform> parentPos;
  std::vector<std::string> monsterOnHurtText;
  std::vector<std::string> addHpText;
  std::vector<std::string> critText;
  std::shared_ptr<const eng::ObjectTemplate> dpsTextPrefabs;
  float moveY = 60;
  float moveX = 100;
  eng::Ref<eng::Transform> pool;
  std::shared_ptr<const eng::ObjectTemplate> UIName;
  std::map<int, eng::Ref<eng::Object>> UINameDictionary;

 private:
  void LoadTemplates();
  // An idle number, or a new copy of the template; none (logged) when the
  // template cannot give one.
  eng::Object* TakeNumber();
  void ReportOnce(const std::string& message);

  std::set<std::string> reported_;
};
