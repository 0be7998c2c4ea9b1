/*
 * Shows floating numbers over the scene and keeps a register of name labels. UseFont takes an idle
 * number from a hidden holder or makes one, places it at the screen point of a world position and
 * lets it drift; when the drift ends the number goes back to the holder. SetPos must run before
 * the first number and again for a new scene, as it supplies both the visible parent and the
 * holder.
 */
#include "effects/use_battle_font.h"

#include <cmath>

#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/resources/object_template.h"
#include "engine/resources/resources.h"
#include "engine/tween/tweens.h"
#include "engine/ui/text.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"

UseBattleFont::UseBattleFont()
    : monsterOnHurtText{"K", "L", "M", "N", "O", "P", "Q", "R", "S", "T"},
      addHpText{"A", "B", "C", "D", "E", "F", "G", "H", "I", "J"},
      critText{"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"} {
  LoadTemplates();
}

void UseBattleFont::ReportOnce(const std::string& message) {
  // insert reports whether the text is new, so each different message is logged once, however many
  // numbers fail.
  if (reported_.insert(message).second) eng::Log::Error(message);
}

void UseBattleFont::LoadTemplates() {
  // Construction may come before the engine exists; TakeNumber tries again when it needs the
  // template.
  if (!eng::Engine::HasCurrent()) return;
  eng::Resources& resources = eng::Engine::Current().Module<eng::Resources>();
  if (!dpsTextPrefabs && resources.Exists(kNumberTemplate)) dpsTextPrefabs = resources.LoadTemplate(kNumberTemplate);
  if (!UIName && resources.Exists(kNameTemplate)) UIName = resources.LoadTemplate(kNameTemplate);
}

void UseBattleFont::SetPos(eng::Transform& tr) {
  parentPos = &tr;
  // Numbers idle under the earlier holder of this scene go with it.
  if (pool) eng::Destroy(pool->object());
  eng::Object& holder = eng::Engine::Current().CreateObject(kHolderName);
  // An inactive holder hides whatever is put under it, so idle numbers need no switching of their
  // own.
  holder.SetActive(false);
  pool = &holder.transform();
}

// The letters stand in for digits, one table for each kind. 120 becomes "-120" for PlayerOnHurt,
// "*LMK" for MonsterOnHurt, "bca" for OnCrit and "+BCA" for AddHp. txt must not be negative, which
// UseFont ensures.
std::string UseBattleFont::NumberText(int txt, FlowFontType fType) const {
  const std::string digits = std::to_string(txt);
  auto glyphs = [&digits](const std::vector<std::string>& table) {
    std::string out;
    for (char d : digits) out += table[static_cast<std::size_t>(d - '0')];
    return out;
  };
  switch (fType) {
    case FlowFontType::PlayerOnHurt: return "-" + digits;
    case FlowFontType::MonsterOnHurt: return "*" + glyphs(monsterOnHurtText);
    case FlowFontType::OnCrit: return glyphs(critText);
    case FlowFontType::AddHp: return "+" + glyphs(addHpText);
  }
  return digits;
}

eng::Vector2 UseBattleFont::Drift(FlowFontType fType) const {
  switch (fType) {
    case FlowFontType::PlayerOnHurt: return {-moveX, moveY};
    case FlowFontType::MonsterOnHurt: return {moveX, moveY};
    case FlowFontType::OnCrit: return {0, 90};
    case FlowFontType::AddHp: return {0, 30};
  }
  return {0, 0};
}

eng::Object* UseBattleFont::TakeNumber() {
  if (pool && pool->childCount() > 0) {
    eng::Transform& idle = pool->GetChild(0);
    // A pop still running from its last showing would resize it.
    eng::tween::Kill(idle);
    return &idle.object();
  }
  LoadTemplates();
  if (!dpsTextPrefabs) {
    ReportOnce(std::string("UseBattleFont: the number template \"") + kNumberTemplate + "\" is missing; no numbers");
    return nullptr;
  }
  eng::Object& made = eng::Instantiate(*dpsTextPrefabs);
  eng::Transform* num = made.transform().Find("FontNum");
  // Checked once when a number is made, so UseFont can use both children without testing them
  // again.
  if (!num || !num->object().GetComponent<eng::Text>() || !made.transform().Find("IsCirt")) {
    ReportOnce(std::string("UseBattleFont: the number template \"") + kNumberTemplate +
               "\" lacks \"FontNum\" with a text or \"IsCirt\"; no numbers");
    eng::Destroy(made);
    return nullptr;
  }
  return &made;
}

void UseBattleFont::UseFont(int txt, const eng::Vector3& pos, FlowFontType fType, float times) {
  // The glyph tables hold the digits 0 to 9: a sign would index outside them.
  if (txt < 0) {
    eng::Log::Error("UseBattleFont: cannot show the negative number " + std::to_string(txt));
    return;
  }
  if (!std::isfinite(times) || times < 0) {
    eng::Log::Error("UseBattleFont: a number cannot drift for " + std::to_string(times) + " seconds");
    return;
  }
  const eng::Camera* camera = eng::Camera::main();
  if (!camera) return;
  if (!parentPos || !pool) {
    ReportOnce("UseBattleFont: numbers are shown only after SetPos");
    return;
  }
  // Taken only after all refusals above, so a refused call leaves the pool as it was.
  eng::Object* number = TakeNumber();
  if (!number) return;
  eng::Transform& tr = number->transform();
  tr.Find("IsCirt")->object().SetActive(fType == FlowFontType::OnCrit);
  eng::Text& text = *tr.Find("FontNum")->object().GetComponent<eng::Text>();
  text.SetText("");

  tr.SetParent(parentPos.get(), false);
  const eng::Vector3 screen = camera->WorldToScreenPoint(pos);
  tr.SetPosition({screen.x, screen.y, 0});
  // A number whose pop was stopped halfway may come back enlarged.
  tr.SetLocalScale(eng::Vector3{1, 1, 1});
  text.SetText(NumberText(txt, fType));

  if (fType == FlowFontType::OnCrit) {
    eng::tween::Scale(tr, kPopScale, kPopSeconds);
    // The delay equals the length of the first tween, so shrinking begins when growing ends.
    eng::tween::Scale(tr, 1, kPopSeconds).SetDelay(kPopSeconds);
    KvEventCenter::Instance().SendEvent(ev::DoUICamera);
  }
  const eng::Vector2 drift = Drift(fType);
  eng::Ref<eng::Transform> shown(&tr);
  // The number remembers the holder of its own showing. After a new SetPos that reference is
  // empty, so an old number is destroyed and does not enter the new pool.
  eng::Ref<eng::Transform> holder = pool;
  eng::tween::Move(tr, {screen.x + drift.x, screen.y + drift.y, 0}, times)
      .OnComplete([shown, holder] {
        // Back under the hidden holder, which hides it; with the holder gone
        // (a new SetPos) the number has nowhere to wait and goes.
        if (!shown) return;
        if (holder) {
          shown->SetParent(holder.get(), true);
        } else {
          eng::Destroy(shown->object());
        }
      });
}

void UseBattleFont::SetUIName(int key, eng::Object& go) {
  // try_emplace leaves an existing entry untouched, so registering the same label twice changes
  // nothing.
  auto [it, added] = UINameDictionary.try_emplace(key, &go);
  if (added) return;
  if (!it->second) {
    // The label of an earlier scene is gone: the key is free again.
    it->second = &go;
    return;
  }
  if (it->second.get() != &go) {
    eng::Log::Error("UseBattleFont: the name label key " + std::to_string(key) + " is taken; the first label is kept");
  }
}

eng::Object* UseBattleFont::GetUIName(int id) const {
  auto it = UINameDictionary.find(id);
  if (it == UINameDictionary.end()) {
    eng::Log::Error("UseBattleFont: no name label has the key " + std::to_string(id));
    return nullptr;
  }
  // Null here means that the label was registered but has since been destroyed; unlike an unknown
  // key, this is not logged.
  return it->second.get();
}
