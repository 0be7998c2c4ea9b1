/*
 * Builds a hidden model and, where there is one, an equip sound for each weapon name, both under
 * the stand. Models are addressed by list position but sounds by name, so a weapon left off the
 * list shifts the positions after it without upsetting the sounds.
 */
#include "maincity/main_weapon_prefab.h"

#include "actors/weapon_base.h"
#include "app/data/data_center.h"
#include "engine/audio/audio_source.h"
#include "engine/base/log.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/resources/resources.h"

std::string MainWeaponPrefab::EquipSoundPath(std::string_view weapon) {
  return "Audio\\UI\\Prefab\\UI_Weapon_" + std::string(weapon) + "_Equip_pfb";
}

void MainWeaponPrefab::Init() {
  weaponList = InitWeaponPrefabs();
  eng::Log::Info("Weapon showcase: " + std::to_string(weaponList.size()) + " weapons listed");
}

std::vector<eng::Ref<WeaponBase>> MainWeaponPrefab::InitWeaponPrefabs() {
  audios.clear();
  std::vector<eng::Ref<WeaponBase>> list;
  eng::Transform& stand = object().transform();
  for (const std::string& name : DataCenter::Instance().GetWeaponNames()) {
    const auto tmpl = eng::LoadTemplate(kModelFolder + name);
    WeaponBase* weapon = nullptr;
    eng::Object* model = nullptr;
    if (tmpl) {
      model = &eng::Instantiate(*tmpl);
      weapon = model->GetComponent<WeaponBase>();
    }
    if (!weapon) {
      eng::Log::Error("Weapon showcase: no model with a WeaponBase at \"" + std::string(kModelFolder) + name + "\"; " +
                      name + " is not listed");
      // The template was already instantiated, so a model without a WeaponBase has to be destroyed
      // or it would stay in the scene.
      if (model) eng::Destroy(*model);
      continue;
    }
    if (const auto sound = eng::LoadTemplate(EquipSoundPath(name))) {
      eng::Object& made = eng::Instantiate(*sound, &stand);
      // A sound object without an AudioSource gets no entry, and its weapon then equips silently.
      if (auto* source = made.GetComponent<eng::AudioSource>()) audios[name] = eng::Ref<eng::AudioSource>(source);
    } else {
      eng::Log::Error("Weapon showcase: no equip sound \"" + EquipSoundPath(name) + "\"; " + name + " equips silently");
    }
    weapon->Init(name);
    model->SetName(name);
    model->transform().SetParent(&stand, false);
    // The local pose is set after the parent, so it counts from the stand: centred, unturned,
    // scale 1.
    model->transform().SetLocalPosition(eng::vec3::zero);
    model->transform().SetLocalRotation(eng::kIdentity);
    model->transform().SetLocalScale(1);
    model->SetActive(false);
    list.emplace_back(weapon);
  }
  return list;
}

void MainWeaponPrefab::playEquWeaponSound(const std::string& name) {
  const auto it = audios.find(name);
  // A name without an entry, or an entry whose reference is empty, plays nothing.
  if (it != audios.end() && it->second) it->second->Play();
}

int MainWeaponPrefab::Getindex(std::string_view weaponName) const {
  for (std::size_t i = 0; i < weaponList.size(); ++i) {
    if (weaponList[i] && weaponList[i]->staticInfo.name == weaponName) return static_cast<int>(i);
  }
  // A result of 0 means the first weapon or no match, and on an empty list it is no valid
  // position.
  return 0;
}

// Goes on after a match, since the models behind it must be hidden too; passing -1 hides them all
// and returns null.
WeaponBase* MainWeaponPrefab::OpenSelectWapon(int a) {
  WeaponBase* shown = nullptr;
  for (std::size_t i = 0; i < weaponList.size(); ++i) {
    if (!weaponList[i]) continue;
    const bool on = static_cast<int>(i) == a;
    weaponList[i]->object().SetActive(on);
    if (on) shown = weaponList[i].get();
  }
  return shown;
}

void MainWeaponPrefab::CloseAllWeapon() {
  for (const auto& weapon : weaponList) {
    if (weapon) weapon->object().SetActive(false);
  }
}
