// The older data model of behaviour trees, skills, effects, items, numbered
// weapons and map spawn points. The dormant actor layer and skill effects
// read these types; nothing loads them (no table or file feeds them), so the
// data centre's dictionaries of them stay absent.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/math.h"

struct BehaviourTreeNodeCfg {
  BehaviourTreeNodeCfg() = default;
  BehaviourTreeNodeCfg(int nodeIndex, int precondition, int nodeType, int actionType, int parentIndex,
                       std::string name)
      : NodeIndex(nodeIndex),
        Precondition(precondition),
        NodeType(nodeType),
        ActionType(actionType),
        ParentIndex(parentIndex),
        Name(std::move(name)) {}

  int NodeIndex = 0;
  int Precondition = 0;
  int NodeType = 0;
  int ActionType = 0;
  int ParentIndex = 0;
  std::string Name;
};

struct BehaviourTreeItemCfg {
  std::string Id;
  std::string Name;
  std::vector<BehaviourTreeNodeCfg> NodeList;
};

struct AICfg {
  std::vector<BehaviourTreeItemCfg> ItemList;
};

// One skill effect. The sound getters split their "#" list on first use and
// draw one id from it at random.
class EffectCfg {
 public:
  std::string Id;
  std::string Path;  // the template is Path + Id
  std::string StartAudios;
  std::string HitAudios;
  std::string DisappearAudios;
  float RecycleTime = 0;
  float RecycleTime2 = 0;
  float RecycleTime3 = 0;
  float RecycleTime4 = 0;

  std::string GetStartAudio();
  std::string GetHitAudio();
  std::string GetDisappearAudio();
  // Empty for an empty list, the only item of a list of one, else a random item.
  static std::string getRdAudio(const std::vector<std::string>& list);

 private:
  static std::string Draw(const std::string& text, std::optional<std::vector<std::string>>& cache);

  std::optional<std::vector<std::string>> startAudios;
  std::optional<std::vector<std::string>> hitAudios;
  std::optional<std::vector<std::string>> dispAudios;
};

struct ItemCfg {
  int Id = 0;
  std::string Name;
  int MaxNum = 0;  // the most of the item a player may hold
};

struct MapScene {
  std::string SceneId;
  int Index = 0;
  std::string UIbg;
  std::string Musics;
};

struct PlayerPoint {
  int Index = 0;
  eng::Vector3 Pos{};
  eng::Vector3 Rot{};
};

struct MonsterPoint {
  int Index = 0;
  int MonsterId = 0;  // the monster kind is MonsterId / 1000
  eng::Vector3 Pos{};
  eng::Vector3 Rot{};
};

struct MapLevel {
  int LevelIndex = 0;
  std::vector<PlayerPoint> PlayerPoints;
  std::vector<MonsterPoint> MonsterPoints;
};

struct MapLevels {
  int MapId = 0;
  std::vector<MapLevel> MapLevelList;
};

struct MapLevelsCfg {
  std::vector<MapLevels> MapLevelsList;
};

struct MapObjectCreateInfo {
  std::string MapId;
  std::string SceneId;
  int ObjType = 0;
  std::string ObjId;
  int ObjLevel = 0;
  eng::Vector3 Pos{};
};

struct PlayerCreateData {
  int RoleId = 0;
  int RoleLvl = 0;
  int WeaponId = 0;
  int WeaponLvl = 0;
};

struct SkillCfg {
  std::string Id;
  std::string Name;
  int Type = 0;
  int SubType = 0;
  int DamageType = 0;
  int Level = 0;
  int Power = 0;
  float CastTime = 0;
  float Cd = 0;
  std::string PrepEftId;
  float PrepEftStartTime = 0;
  std::string AnimTrigger;
  std::string EftId;
  float EftStartTime = 0;
  float EftFlyTime = 0;
  float EftFlySpeed = 0;
  std::string Buff;
  int EftParam1 = 0;
  int EftParam2 = 0;
  int EftParam3 = 0;
};

struct WeaponCfg {
  int Id = 0;
  std::string Name;
  int Price = 0;
  float PosX = 0;
  float PosY = 0;
  float PosZ = 0;
  float RotX = 0;
  float RotY = 0;
  float RotZ = 0;

  eng::Vector3 WeaponPos() const { return {PosX, PosY, PosZ}; }
  eng::Vector3 WeaponRot() const { return {RotX, RotY, RotZ}; }
};

struct WeaponDataItem {
  int Id = 0;
  std::string Name;
  int Price = 0;
  int Level = 0;
  std::string PrefabName;
  std::string SkillId;
  float Speed = 0;
  int Power = 0;
  int CritRate = 0;
  float AtkDistance = 0;
  int Penetrate = 0;
  int LvlupPrice = 0;
  int Wallop = 0;
  float BulletFlySpeed = 0;
  float BulletFlyDistance = 0;
  eng::Vector3 Pos{};
  eng::Vector3 Rot{};
};

struct WeaponLevelCfg {
  int Id = 0;
  int Level = 0;
  std::string PrefabName;
  std::string SkillId;
  float Speed = 0;
  int Power = 0;
  int CritRate = 0;
  float AtkDistance = 0;
  int Penetrate = 0;
  int Wallop = 0;
  float BulletFlySpeed = 0;
  float BulletFlyDistance = 0;
  int LvlupPrice = 0;
};
