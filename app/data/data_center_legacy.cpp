// The lookups of the legacy data model. Nothing fills its dictionaries, so in
// a normal run each of these answers "not configured".
#include <string>

#include "app/data/data_center.h"
#include "engine/base/log.h"

// Answers questions about item limits, the current map level and effects by testing first that the
// optional dictionary exists and then that it holds the key. The map level is chosen by the
// fighting ids in m_GameArgs, so these must be set before the level or the born point is asked
// for. The item lookups miss silently, while the others log.
bool DataCenter::IsItemMax(int id, int num) const {
  if (!ItemDic) return false;
  const auto it = ItemDic->find(id);
  // The limit itself counts as full: with MaxNum 5, num 5 gives true and 4 false.
  return it != ItemDic->end() && num >= it->second.MaxNum;
}

int DataCenter::GetItemMaxNum(int id) const {
  if (!ItemDic) return -1;
  const auto it = ItemDic->find(id);
  return it == ItemDic->end() ? -1 : it->second.MaxNum;
}

const MapLevel* DataCenter::GetMapLevel() const {
  if (MapLevelsDic) {
    const auto map = MapLevelsDic->find(m_GameArgs.FightingMapId);
    if (map != MapLevelsDic->end()) {
      const auto level = map->second.find(m_GameArgs.FightingLevelId);
      if (level != map->second.end()) return &level->second;
    }
  }
  eng::Log::Warning("No map level " + std::to_string(m_GameArgs.FightingMapId) + "/" +
                    std::to_string(m_GameArgs.FightingLevelId) + " is configured");
  return nullptr;
}

std::optional<eng::Vector3> DataCenter::GetPlayerBornPoint() const {
  const MapLevel* level = GetMapLevel();
  // No log here, since GetMapLevel has already reported the miss.
  if (!level) return std::nullopt;
  if (level->PlayerPoints.empty()) {
    eng::Log::Warning("Map level " + std::to_string(m_GameArgs.FightingMapId) + "/" +
                      std::to_string(m_GameArgs.FightingLevelId) + " has no player point");
    return std::nullopt;
  }
  return level->PlayerPoints.front().Pos;
}

EffectCfg* DataCenter::GetEffectCfg(std::string_view eftId) {
  if (effectCfgDic) {
    const auto it = effectCfgDic->find(eftId);
    if (it != effectCfgDic->end()) return &it->second;
  }
  eng::Log::Error("-------No Effect with id :" + std::string(eftId));
  return nullptr;
}
