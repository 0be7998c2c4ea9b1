/*
 * Keeps the score and plays a chain of tweens on each gain: Add grows the size, Shrink brings it
 * back to rest and Rest fades the colour. The size tweens write the plain int size, which Update
 * copies to the text while isSizeAni is set. They belong to this object and the colour tween to
 * the text, so Init and Add kill both kinds before they start afresh.
 */
#include "hud/kill_statistics.h"

#include <algorithm>
#include <array>
#include <climits>

#include "app/data/data_center.h"
#include "engine/tween/tweens.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"

namespace {

struct KillRow {
  int points;
  int pulse;
};
// Monster levels 1 to 9.
constexpr std::array<KillRow, 9> kKills{{{4, 60},
                                         {7, 70},
                                         {15, 80},
                                         {30, 75},
                                         {50, 75},
                                         {100, 75},
                                         {300, 75},
                                         {1000, 75},
                                         {2000, 75}}};

constexpr float kGrowTime = 0.15f;
constexpr float kShrinkTime = 0.05f;
constexpr float kColourTime = 0.1f;

}  // namespace

int KillStatistics::KillPoints(int monsterLevel) {
  // Level 1 sits at index 0, so level 4 reads entry 3 and gives 30 points. The range test also
  // guards the array index.
  return monsterLevel >= 1 && monsterLevel <= 9 ? kKills[static_cast<std::size_t>(monsterLevel - 1)].points : 0;
}

int KillStatistics::PulseSize(int monsterLevel) {
  return monsterLevel >= 1 && monsterLevel <= 9 ? kKills[static_cast<std::size_t>(monsterLevel - 1)].pulse : 0;
}

void KillStatistics::Init() {
  role = DataCenter::Instance().m_UserArgs.currectRole;
  scoreNumber = 0;
  size = kRestSize;
  isSizeAni = false;
  // A pulse still running would go on writing size after the reset.
  eng::tween::Kill(*this);
  if (eng::Text* text = scoreText.get()) {
    eng::tween::Kill(*text);
    text->SetText("0");
    text->fontSize = kRestSize;
  }
}

void KillStatistics::addEventListener() {
  KvEventCenter& hub = KvEventCenter::Instance();
  hub.AddListener(ev::AddKillNumber_0i, this, &KillStatistics::eh_AddKillNumber);
  hub.AddListener(ev::BossLevelAddKillNumber_0i, this, &KillStatistics::eh_BossLevelKillScore);
}

void KillStatistics::removeEventListener() {
  KvEventCenter& hub = KvEventCenter::Instance();
  hub.RemoveListener(ev::AddKillNumber_0i, this, &KillStatistics::eh_AddKillNumber);
  hub.RemoveListener(ev::BossLevelAddKillNumber_0i, this, &KillStatistics::eh_BossLevelKillScore);
}

// The pulse size is set before Add reads it. At score 10 a level 3 kill sets 80 and makes the
// score 25; a level 12 kill adds 0 points but still pulses.
void KillStatistics::eh_AddKillNumber(int monsterLevel) {
  // Another level keeps the previous pulse size.
  if (const int pulse = PulseSize(monsterLevel)) targetSize = pulse;
  Add(KillPoints(monsterLevel));
}

// Boss points come ready-made, and targetSize stays as the last known kill left it.
void KillStatistics::eh_BossLevelKillScore(int points) { Add(points); }

void KillStatistics::Add(long long points) {
  const int pulseTo = targetSize > 0 ? targetSize : kFirstPulseSize;
  // Widened before adding: 2,147,483,600 + 100 is 2,147,483,700, which would overflow an int and
  // is held at INT_MAX instead.
  const long long sum = static_cast<long long>(scoreNumber) + points;
  scoreNumber = static_cast<int>(std::clamp<long long>(sum, 0, INT_MAX));
  isSizeAni = true;
  // A gain during a pulse starts a new one from the size reached.
  eng::tween::Kill(*this);
  eng::Text* text = scoreText.get();
  if (text) {
    eng::tween::Kill(*text);
    text->color = startColor;
    text->SetText(std::to_string(scoreNumber));
  }
  // OutBack overshoots its goal, so size can briefly pass pulseTo before Shrink starts.
  eng::tween::To<int>(*this, [this] { return size; }, [this](int v) { size = v; }, pulseTo, kGrowTime)
      .SetEase(eng::Ease::OutBack)
      .OnComplete(eng::Delegate<void()>::Bind(this, &KillStatistics::Shrink));
}

void KillStatistics::Shrink() {
  eng::tween::To<int>(*this, [this] { return size; }, [this](int v) { size = v; }, kRestSize, kShrinkTime)
      .SetEase(eng::Ease::Linear)
      .OnComplete(eng::Delegate<void()>::Bind(this, &KillStatistics::Rest));
}

void KillStatistics::Rest() {
  isSizeAni = false;
  eng::Text* text = scoreText.get();
  if (!text) return;
  // With isSizeAni cleared Update no longer copies size, so the resting size is written here
  // directly.
  text->fontSize = kRestSize;
  eng::tween::To<eng::Color>(*text, [text] { return text->color; }, [text](eng::Color c) { text->color = c; }, endColor,
                             kColourTime);
}

void KillStatistics::Update() {
  if (!isSizeAni) return;
  if (eng::Text* text = scoreText.get()) text->fontSize = size;
}
