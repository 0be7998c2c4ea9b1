// The two records the loader builds from table rows instead of reading them
// as they stand: buffs and role features.
#include <string>

#include "app/data/buff_records.h"
#include "app/data/role_records.h"
#include "app/data/table_cells.h"
#include "engine/base/log.h"

namespace {

// One "day#night" cell into its two numbers.
void ReadDayAndNight(std::string_view source, std::string_view role, std::string_view column,
                     std::string_view cell, float& day, float& night) {
  // A cell of "12#8" gives day 12 and night 8; pieces after the second are ignored without a
  // message.
  const std::vector<std::string> pieces = table::SplitList(cell);
  float* targets[] = {&day, &night};
  for (std::size_t i = 0; i < 2; ++i) {
    // Each half is judged on its own: "12" keeps day 12 and reports just the night. The length
    // test comes first so that a missing piece is not read.
    if (i >= pieces.size() || table::ParseCell(pieces[i], *targets[i]) != table::CellResult::Ok) {
      eng::Log::Error(std::string(source) + ": role " + std::string(role) + " column " + std::string(column) +
                      " holds \"" + std::string(cell) + "\", not a day and a night number separated by \"#\"; " +
                      (i == 0 ? "the day" : "the night") + " value stays 0");
      *targets[i] = 0;
    }
  }
}

}  // namespace

// The source text serves only to name the table in error messages. A bad exclusion costs that one
// entry, not the record.
BuffData BuffData::FromCfg(const BuffCfg& cfg, std::string_view source) {
  BuffData data;
  // BuffType shares its numbers with the Id column, so the cast is the whole mapping: Id 4 becomes
  // Dizzy.
  data.Type = static_cast<BuffType>(cfg.Id);
  data.StartEffectId = cfg.StartEffectId;
  data.StartAudioId = cfg.StartAudioId;
  data.EndEffectId = cfg.EndEffectId;
  data.EndAudioId = cfg.EndAudioId;
  data.MaxTime = cfg.MaxTime;
  data.ChangeTime = cfg.ChangeTime;
  data.PropType = static_cast<RolePropType>(cfg.Prop);
  data.Rate = cfg.Rate;
  data.AbsNum = cfg.AbsNum;
  // Excludes of "2#x#4" yields SubSpeed and Dizzy, in that order, with one error for x.
  for (const std::string& piece : table::SplitList(cfg.Excludes)) {
    int value = 0;
    // Blank is tested apart from the parse so that an empty piece cannot enter the list as a
    // number.
    if (table::IsBlank(piece) || table::ParseCell(piece, value) != table::CellResult::Ok) {
      eng::Log::Error(std::string(source) + ": buff " + std::to_string(cfg.Id) + " excludes \"" + piece +
                      "\", which is not a buff number; it is left out");
      continue;
    }
    data.ExcludeList.push_back(static_cast<BuffType>(value));
  }
  return data;
}

RoleFeatureData RoleFeatureData::FromCfg(const RoleFeatureCfg& cfg, std::string_view source) {
  RoleFeatureData data;
  data.Name = cfg.Name;
  data.Grenade = cfg.Grenade;
  data.Drug = cfg.Drug;
  data.Battery = cfg.Battery;
  data.Drink = cfg.Drink;
  data.Food = cfg.Food;
  data.LibaoGrenade = cfg.LibaoGrenade;
  data.LibaoDrug = cfg.LibaoDrug;
  data.LibaoBattery = cfg.LibaoBattery;
  data.LibaoDrink = cfg.LibaoDrink;
  data.LibaoFood = cfg.LibaoFood;
  data.Revive = cfg.Revive;
  data.Dizzy = cfg.Dizzy;
  data.SubSpeed = cfg.SubSpeed;
  data.Poisoning = cfg.Poisoning;
  data.UseDrug = cfg.UseDrug;
  data.UseDrink = cfg.UseDrink;
  data.UseFood = cfg.UseFood;
  data.StealMoney = cfg.StealMoney;
  // These three text columns each fill a Sun and a Moon field, the day number standing first in
  // the cell.
  ReadDayAndNight(source, cfg.Name, "WalkVitTime", cfg.WalkVitTime, data.SunWalkVitTime, data.MoonWalkVitTime);
  ReadDayAndNight(source, cfg.Name, "IdleVitTime", cfg.IdleVitTime, data.SunIdleVitTime, data.MoonIdleVitTime);
  ReadDayAndNight(source, cfg.Name, "IdleHpTime", cfg.IdleHpTime, data.SunIdleHpTime, data.MoonIdleHpTime);
  // BuffType has no member 0, so a 0 in either column matches no named buff.
  data.OnMoonBuff = static_cast<BuffType>(cfg.OnMoonBuff);
  data.OnRainBuff = static_cast<BuffType>(cfg.OnRainBuff);
  data.IgnoreLayer1 = cfg.IgnoreLayer1;
  data.IgnoreLayer2 = cfg.IgnoreLayer2;
  return data;
}
