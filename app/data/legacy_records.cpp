/*
 * Draws a random sound id from a list text, splitting each text once and keeping the pieces in the
 * effect.
 */
#include "app/data/legacy_records.h"

#include "app/data/table_cells.h"
#include "foundation/kv_random_util.h"

std::string EffectCfg::GetStartAudio() { return Draw(StartAudios, startAudios); }

std::string EffectCfg::GetHitAudio() { return Draw(HitAudios, hitAudios); }

std::string EffectCfg::GetDisappearAudio() { return Draw(DisappearAudios, dispAudios); }

std::string EffectCfg::Draw(const std::string& text, std::optional<std::vector<std::string>>& cache) {
  // An empty text leaves the cache unset; a filled cache is kept even if the text changes later.
  if (!cache && !text.empty()) cache = table::SplitList(text);
  return cache ? getRdAudio(*cache) : std::string();
}

std::string EffectCfg::getRdAudio(const std::vector<std::string>& list) {
  if (list.empty()) return {};
  if (list.size() == 1) return list.front();
  // Relies on Range leaving out its upper bound: three items need 0 to 2.
  return list[static_cast<std::size_t>(KvRandomUtil::Instance().Range(0, static_cast<int>(list.size())))];
}
