/*
 * Reads the stand's children afresh on each call and keeps nothing but the reference to the stand,
 * so models added or removed later are seen by the next call. The index methods all count
 * positions in GetList, and a missing stand gives an empty list, which makes them do nothing or
 * return their fallback.
 */
#include "maincity/weapon_stand.h"

#include "actors/weapon_base.h"
#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "maincity/object_rotate.h"

WeaponStand::WeaponStand(eng::Object* stand) : stand_(stand) {}

bool WeaponStand::valid() const { return static_cast<bool>(stand_); }

std::vector<WeaponBase*> WeaponStand::GetList() const {
  std::vector<WeaponBase*> list;
  if (!stand_) return list;
  eng::Transform& t = stand_->transform();
  // Children without a WeaponBase, such as the sounds, are skipped, so a list index is not a child
  // index: with children sound, A, B the weapon A has index 0.
  for (int i = 0; i < t.childCount(); ++i)
    if (WeaponBase* weapon = t.GetChild(i).object().GetComponent<WeaponBase>()) list.push_back(weapon);
  return list;
}

int WeaponStand::Count() const { return static_cast<int>(GetList().size()); }

int WeaponStand::Getindex(std::string_view weaponName) const {
  const std::vector<WeaponBase*> list = GetList();
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i]->staticInfo.name == weaponName) return static_cast<int>(i);
  // The answer 0 also stands for the first weapon, so a caller cannot tell an unknown name from
  // it.
  return 0;
}

WeaponBase* WeaponStand::At(int a) const {
  const std::vector<WeaponBase*> list = GetList();
  if (a < 0 || a >= static_cast<int>(list.size())) return nullptr;
  return list[static_cast<std::size_t>(a)];
}

WeaponBase* WeaponStand::OpenSelectWapon(int a) const {
  const std::vector<WeaponBase*> list = GetList();
  WeaponBase* shown = nullptr;
  for (std::size_t i = 0; i < list.size(); ++i) {
    // An index outside the list, -1 for example, matches no model, so every one is hidden and
    // nullptr is returned.
    const bool on = static_cast<int>(i) == a;
    list[i]->object().SetActive(on);
    if (on) shown = list[i];
  }
  return shown;
}

void WeaponStand::CloseAllWeapon() const {
  for (WeaponBase* weapon : GetList()) weapon->object().SetActive(false);
}

void WeaponStand::playEquWeaponSound(std::string_view name) const {
  if (!stand_) return;
  const std::string id = "UI_Weapon_" + std::string(name) + "_Equip_pfb";
  eng::Transform& t = stand_->transform();
  for (int i = 0; i < t.childCount(); ++i) {
    eng::Object& child = t.GetChild(i).object();
    // Copies of a template carry a suffix from "(" on.
    const std::string& n = child.name();
    // Without a "(" find gives npos and the whole name is compared; with one,
    // "UI_Weapon_X_Equip_pfb(Clone)" is compared only up to the bracket.
    if (n.compare(0, n.find('('), id) != 0) continue;
    if (eng::AudioSource* source = child.GetComponent<eng::AudioSource>()) {
      source->Stop();
      source->Play();
    }
    // The first child with the right name ends the search, even when it has no AudioSource.
    return;
  }
}

ObjectRotate* WeaponStand::Rotate() const { return stand_ ? stand_->GetComponent<ObjectRotate>() : nullptr; }
