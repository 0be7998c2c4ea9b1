#include "level/time_system_ui.h"

#include <cmath>
#include <string>

#include "app/data/data_center.h"
#include "effects/audio_mgr.h"
#include "engine/base/log.h"
#include "engine/core/time.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"

namespace {

constexpr float kHoursPerDay = 24;

GameArgs& Args() { return DataCenter::Instance().m_GameArgs; }

// Days count in the modes that last for days; a film mission's day stays 0.
bool CountsDays(GameMode mode) {
  return mode == GameMode::Survival || mode == GameMode::Wifi_Survival || mode == GameMode::BossChallenge;
}

}  // namespace

void TimeSystemUI::Awake() {
  KvEventCenter::Instance().AddListener(ev::TimeSystemUI_ResTime, this, &TimeSystemUI::ResTime);
}

void TimeSystemUI::OnDestroy() {
  KvEventCenter::Instance().RemoveListener(ev::TimeSystemUI_ResTime, this, &TimeSystemUI::ResTime);
}

void TimeSystemUI::Init(std::string_view sceneName) {
  sceneName_ = std::string(sceneName);
  if (startHour < 0 || startHour >= static_cast<int>(kHoursPerDay)) {
    eng::Log::Error("TimeSystemUI: start hour " + std::to_string(startHour) + " is not 0 to 23; starting at 0");
    startHour = 0;
  }
  if (!(hourLength > 0))
    eng::Log::Error("TimeSystemUI: an hour of " + std::to_string(hourLength) + " s; the clock stands still");
  hour_ = static_cast<float>(startHour);
  inited_ = true;
  GameArgs& args = Args();
  args.GameDay = 0;
  args.isStart = true;
  if (startHour > kSunHour && startHour < kMoonHour)
    Sun();
  else
    Moon();
}

void TimeSystemUI::ResTime() { Args().isStart = true; }

void TimeSystemUI::PlaySound(int index, float delay) { AudioMgr::Instance().PlayUISound(index, delay); }

void TimeSystemUI::FixedUpdate() {
  if (!inited_ || !Args().isStart || !(hourLength > 0)) return;
  const float before = hour_;
  float after = before + eng::Time::deltaTime() / hourLength;
  if (!std::isfinite(after)) return;
  // A step longer than a day (a stalled frame) would only repeat the same events.
  if (after - before > kHoursPerDay) after = before + kHoursPerDay;
  Pass(before, after);
  hour_ = std::fmod(after, kHoursPerDay);
}

void TimeSystemUI::Pass(float from, float to) {
  // Every whole hour h with from < h <= to, in order, midnight included.
  for (float h = std::floor(from) + 1; h <= to; ++h) {
    const int hourOfDay = static_cast<int>(std::fmod(h, kHoursPerDay));
    if (hourOfDay == 0 && CountsDays(Args().Mode)) ++Args().GameDay;
    if (hourOfDay == kSunHour) Sun();
    if (hourOfDay == kMoonHour) Moon();
  }
}

void TimeSystemUI::Sun() {
  Args().dayOrNight = DayType::Sun;
  KvEventCenter::Instance().SendEvent(ev::SunComing);
}

void TimeSystemUI::Moon() {
  Args().dayOrNight = DayType::Moon;
  KvEventCenter::Instance().SendEvent(ev::MoonComing);
}
