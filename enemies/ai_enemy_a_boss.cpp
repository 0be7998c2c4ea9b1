// The teleporting bosses "50010" and "51010": the jump after a target that
// ran far, the attack chooser, the venom balls and the spikes.
#include <algorithm>
#include <string>
#include <vector>

#include "enemies/ai_enemy_a.h"
#include "enemies/enemy_base.h"
#include "engine/animation/animator.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/sequence.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/value_tweens.h"
#include "foundation/kv_random_util.h"

namespace {

constexpr float kFarToTeleport = 100;   // the boss jumps only after a target this far away
constexpr float kTrailStep = 10;        // ... that has moved this far from its recorded spot
constexpr float kMeleeRange = 7.5f;     // closer than this the boss only strikes in melee
constexpr float kFlashSeconds = 0.5f;
constexpr float kLandSeconds = 0.15f;
constexpr float kSplashSeconds = 2.5f;
constexpr float kSpikeSeconds = 2.5f;
constexpr float kSpikesRest = 1;        // "IsJinCi" stays on this long after the last spike
constexpr float kVenomTop = 3;          // the balls' world height at the top of their arc
constexpr float kVenomBottom = -2;

// An unbound look is passed over, so callers need no test of their own.
void Show(const eng::Ref<eng::Object>& look, bool shown) {
  if (look) look->SetActive(shown);
}

// An index past the end is passed over as well, which lets the teleport count to two even when a
// list holds fewer effects.
void ShowAt(const std::vector<eng::Ref<eng::Object>>& list, std::size_t i, bool shown) {
  if (i < list.size()) Show(list[i], shown);
}

// An empty list counts as bound; the callers compare the list sizes before they ask this.
template <class T>
bool AllBound(const std::vector<eng::Ref<T>>& list) {
  return std::all_of(list.begin(), list.end(), [](const eng::Ref<T>& r) { return static_cast<bool>(r); });
}

}  // namespace

// ---- Teleport

void AI_Enemy_A::RecordChuansong() {
  // Needs a living roleTarget, which ChuansongUpdate_50010 has tested. The spot, the timer and the
  // request flag change together, so time gathered against an old spot never counts for a new one.
  isRect = false;
  chuansongPos = roleTarget->transform().position();
  u_chuansongTime = 0;
}

// The time beyond 100 m adds up and is not reset when the boss comes closer;
// the jump lands on the spot recorded for the target, along its trail.
void AI_Enemy_A::ChuansongUpdate_50010() {
  // Runs before the target test of every decision step. With chuansongTime at 1, half a second
  // beyond 100, a spell nearer by and another half second are enough. The target must also be more
  // than 10 from its recorded spot: if it was recorded at x 0 and now stands at x 12, the boss
  // lands at 0, 12 behind it.
  if (!roleTarget) return;
  // While a jump is under way the boss is held in place and no time is gathered, so a second jump
  // cannot start over the first.
  if (isChuansongIng) {
    MoveStop();
    return;
  }
  // A new spot is recorded for a new target, or on the first step after a jump, when isRect is
  // still set from that jump. Otherwise the old spot stays, and the target's distance from it
  // keeps growing.
  if (chuansongTarget.get() != roleTarget.get()) {
    chuansongTarget = roleTarget;
    RecordChuansong();
  } else if (isRect) {
    RecordChuansong();
  }
  const eng::Vector3 there = roleTarget->transform().position();
  if (eng::Distance(transform().position(), there) > kFarToTeleport) u_chuansongTime += eng::Time::deltaTime();
  if (u_chuansongTime >= chuansongTime && eng::Distance(there, chuansongPos) > kTrailStep) {
    u_chuansongTime = 0;
    StartSequence(Chuansong_50010());
  }
}

// Counted from the start: all effects show at 0, the B pair goes off at 0.5 s, the boss moves at 1
// s, is free to act at 1.15 s as the B pair shows again, and everything is hidden at 1.65 s.
eng::Sequence AI_Enemy_A::Chuansong_50010() {
  isRect = true;
  isChuansongIng = true;
  // Too few effects: the boss still jumps, with the looks it has.
  if (chuansongEffectA.size() < 2 || chuansongEffectB.size() < 2) {
    eng::Log::Error("AI_Enemy_A on \"" + object().name() + "\": chuansongEffectA and chuansongEffectB need two " +
                    "effects each (they have " + std::to_string(chuansongEffectA.size()) + " and " +
                    std::to_string(chuansongEffectB.size()) + "); the missing ones are skipped");
  }
  if (!chuansongEffectA.empty() && chuansongEffectA[0]) {
    // The first A effect marks the landing point. It is detached from the boss so that the boss's
    // own move at the jump does not carry it along; AddDie_50010 brings it back under the boss.
    eng::Transform& mark = chuansongEffectA[0]->transform();
    mark.SetParent(nullptr, true);
    mark.SetPosition(chuansongPos);
    if (roleTarget) mark.LookAt(roleTarget->transform());
  }
  for (std::size_t i = 0; i < 2; ++i) {
    ShowAt(chuansongEffectA, i, true);
    ShowAt(chuansongEffectB, i, true);
  }
  co_await eng::Seconds(kFlashSeconds);
  for (std::size_t i = 0; i < 2; ++i) ShowAt(chuansongEffectB, i, false);
  co_await eng::Seconds(kFlashSeconds);
  transform().SetPosition(chuansongPos);
  co_await eng::Seconds(kLandSeconds);
  // Cleared before the closing flash, so the boss decides again while the last effects still show.
  // Left set, it would make ChuansongUpdate_50010 stop the boss at every step.
  isChuansongIng = false;
  for (std::size_t i = 0; i < 2; ++i) ShowAt(chuansongEffectB, i, true);
  co_await eng::Seconds(kFlashSeconds);
  for (std::size_t i = 0; i < 2; ++i) {
    ShowAt(chuansongEffectA, i, false);
    ShowAt(chuansongEffectB, i, false);
  }
}

// ---- Attack chooser

void AI_Enemy_A::ChangeAttackState50010(int d) {
  // `d` is the variant AttackNow drew. Within 7.5 it is ignored and variant 0 is used. Farther
  // away a drawn 0 is drawn again: with three attack types it becomes 1 or 2, while a drawn 1 or 2
  // stands. The std::max keeps the upper bound from falling below 1 when the row has fewer types.
  // EnterAttack still checks the result against enemyskills.
  const float distance = roleTarget ? eng::Distance(transform().position(), roleTarget->transform().position()) : dic;
  int variant = 0;
  if (distance > kMeleeRange) {
    // Far away only the ranged variants, 1 to N-1.
    variant = d != 0 ? d : KvRandomUtil::Instance().Range(1, std::max(1, Info().AttackTypeNumber));
  }
  EnterAttack(variant);
}

// ---- Venom

bool AI_Enemy_A::VenomUsable() {
  // The carriers set the count that the four other lists must match, because Attack2_50010 uses
  // one index for all five. Sizes are compared before entries are tested, and only the first
  // problem found is logged. Five empty lists pass, and the throw then does nothing.
  const std::size_t n = EffectDuYe01Pos_50001.size();
  std::string problem;
  if (EffectDuYe01_50001.size() != n) problem = "EffectDuYe01_50001";
  else if (EffectDuYe02_50001.size() != n) problem = "EffectDuYe02_50001";
  else if (EffectDuYeEndPos.size() != n) problem = "EffectDuYeEndPos";
  else if (timeOrSpeed.size() != n) problem = "timeOrSpeed";
  if (!problem.empty()) {
    eng::Log::Error("AI_Enemy_A on \"" + object().name() + "\": " + problem + " does not match the " +
                    std::to_string(n) + " carriers of EffectDuYe01Pos_50001; the venom is skipped");
    return false;
  }
  if (!AllBound(EffectDuYe01Pos_50001)) problem = "EffectDuYe01Pos_50001";
  else if (!AllBound(EffectDuYe01_50001)) problem = "EffectDuYe01_50001";
  else if (!AllBound(EffectDuYe02_50001)) problem = "EffectDuYe02_50001";
  else if (!AllBound(EffectDuYeEndPos)) problem = "EffectDuYeEndPos";
  if (!problem.empty()) {
    eng::Log::Error("AI_Enemy_A on \"" + object().name() + "\": " + problem + " has an empty entry; the venom is skipped");
    return false;
  }
  return true;
}

// The clip's number is not used. Each throw is split in two: the carrier travels to the landing
// point while its child ball rises and falls. For a flight of 1 s the ball climbs to height 3 in
// 0.4 s and sinks towards -2 in the other 0.6 s, so both end together and Boom_50010 runs on the
// carrier's arrival.
void AI_Enemy_A::Attack2_50010(int) {
  if (!roleTarget || !VenomUsable()) return;
  eng::Random& random = engine().random();
  for (std::size_t i = 0; i < EffectDuYe01Pos_50001.size(); ++i) {
    eng::Vector3 landing = EffectDuYeEndPos[i]->position();
    // The first ball lands on its point; the others scatter around theirs.
    if (i != 0) {
      // For a point at x 10, z 20 the ball lands between x 8 and 12 and between z 17 and 23; the
      // height is kept.
      landing.x = random.Range(landing.x - 2, landing.x + 2);
      landing.z = random.Range(landing.z - 3, landing.z + 3);
    }
    eng::Transform& carrier = EffectDuYe01Pos_50001[i]->transform();
    carrier.SetParent(nullptr, true);
    EffectDuYe01Pos_50001[i]->SetActive(true);
    // The splash is detached and placed at the throw, so the burst happens at the chosen spot even
    // if the boss walks or turns during the flight.
    eng::Transform& splash = EffectDuYe02_50001[i]->transform();
    splash.SetParent(nullptr, true);
    splash.SetPosition(landing);
    EffectDuYe01_50001[i]->SetActive(true);
    const float flight = timeOrSpeed[i];
    // The callbacks run after this loop has moved on, so each keeps its own copy of the index.
    const int n = static_cast<int>(i);
    eng::tween::Move(carrier, landing, flight)
        .OnComplete(eng::Delegate<void()>::Owned(*this, [this, n] { Boom_50010(n); }));
    eng::tween::MoveY(EffectDuYe01_50001[i]->transform(), kVenomTop, flight * 0.4f)
        .SetEase(eng::Ease::OutQuad)
        .OnComplete(eng::Delegate<void()>::Owned(*this, [this, n] { Move2Y_50010(n); }));
  }
}

// The second part of the arc, started when the climb ends. The index is tested again because the
// lists can change between throw and fall.
void AI_Enemy_A::Move2Y_50010(int theNum) {
  const auto i = static_cast<std::size_t>(theNum);
  if (i >= EffectDuYe01_50001.size() || !EffectDuYe01_50001[i] || i >= timeOrSpeed.size()) return;
  eng::tween::MoveY(EffectDuYe01_50001[i]->transform(), kVenomBottom, timeOrSpeed[i] * 0.6f)
      .SetEase(eng::Ease::InOutQuad);
}

void AI_Enemy_A::Boom_50010(int theNum) {
  const auto i = static_cast<std::size_t>(theNum);
  // The lists may have changed since the throw; a gone piece is passed over.
  if (i < EffectDuYe01_50001.size() && EffectDuYe01_50001[i]) {
    // The fall may still have a frame to go: it must not carry the ball off
    // its carrier before the next throw.
    eng::Transform& ball = EffectDuYe01_50001[i]->transform();
    // The fall is ended before the ball is put back at its carrier's origin; in the other order a
    // remaining step could still move it.
    eng::tween::Kill(ball);
    ball.SetLocalPosition(eng::vec3::zero);
  }
  if (i < EffectDuYe01Pos_50001.size() && EffectDuYe01Pos_50001[i]) {
    // The carrier is hidden before it goes back under the boss and to startPos, so the return is
    // not seen. Without a startPos it stays where it landed, but as the boss's child.
    eng::Object& carrier = *EffectDuYe01Pos_50001[i];
    carrier.SetActive(false);
    carrier.transform().SetParent(&transform(), true);
    if (startPos) carrier.transform().SetPosition(startPos->position());
  }
  // The splash is also the centre of the hit: without it there is no burst sound and nobody is
  // hurt.
  if (i >= EffectDuYe02_50001.size() || !EffectDuYe02_50001[i]) return;
  EffectDuYe02_50001[i]->SetActive(true);
  // Venom strikes with attack 1 of enemyskills, at once; the splash stays visible for 2.5 s
  // afterwards but does not hurt again.
  SkillSpere_50010(EffectDuYe02_50001[i]->transform(), 1);
  StartSequence(I_DuYeCloseEffect(theNum, kSplashSeconds));
}

eng::Sequence AI_Enemy_A::I_DuYeCloseEffect(int theNum, float Ontime) {
  co_await eng::Seconds(Ontime);
  const auto i = static_cast<std::size_t>(theNum);
  if (i < EffectDuYe02_50001.size()) Show(EffectDuYe02_50001[i], false);
}

// ---- Point bursts: no cone, no shake, one player at most.

void AI_Enemy_A::SkillSpere_50010(eng::Transform& pos, int enemyskillsNum) {
  // The target only gates the burst. The one hurt is the first player found around `pos`, who may
  // be somebody else, and the `false` below means that no role is spared, unlike in the
  // self-destruct.
  if (!roleTarget) return;
  const EnemySkillArgs* skill = SkillFor(enemyskillsNum, "the boss's point burst");
  if (!skill) return;
  if (!skill->boomAudio.empty() && enemyBase) enemyBase->PlayReadyOrAttackSound(skill->boomAudio, pos);
  HurtFirstPlayer(pos.position(), *skill, false);
}

// ---- Spikes

bool AI_Enemy_A::SpikesUsable() {
  // Markers and spikes are used in pairs by index, so the sizes must match before the entries are
  // tested. Two empty lists pass; the animation flag then simply goes on for the rest time.
  std::string problem;
  if (EffectJinCiUI_50001.size() != EffectJinCi_50001.size()) {
    problem = "EffectJinCiUI_50001 has " + std::to_string(EffectJinCiUI_50001.size()) +
              " markers for the " + std::to_string(EffectJinCi_50001.size()) + " spikes of EffectJinCi_50001";
  } else if (!AllBound(EffectJinCiUI_50001)) {
    problem = "EffectJinCiUI_50001 has an empty entry";
  } else if (!AllBound(EffectJinCi_50001)) {
    problem = "EffectJinCi_50001 has an empty entry";
  }
  if (problem.empty()) return true;
  eng::Log::Error("AI_Enemy_A on \"" + object().name() + "\": " + problem + "; the spikes are skipped");
  return false;
}

void AI_Enemy_A::Attack3_50010() {
  if (!roleTarget || !SpikesUsable()) return;
  StartSequence(I_Attack3_50010());
}

// Spikes overlap, since the next one starts without waiting for the last strike. With the default
// times, markers appear at 0, 0.6 and 1.2 s and their spikes strike at 0.8, 1.4 and 2 s. For three
// spikes the flag goes off at 2.8 s: three steps of 0.6 and the rest of 1.
eng::Sequence AI_Enemy_A::I_Attack3_50010() {
  if (myAnim) myAnim->SetBool("IsJinCi", true);
  for (std::size_t i = 0; i < EffectJinCi_50001.size(); ++i) {
    StartSequence(I_onceAtk(static_cast<int>(i)));
    co_await eng::Seconds(jinCiAgainTime);
    // Death during the pause stops further spikes, and the flag is cleared here because the code
    // after the loop is not reached.
    if (isDead) {
      if (myAnim) myAnim->SetBool("IsJinCi", false);
      co_return;
    }
  }
  co_await eng::Seconds(kSpikesRest);
  if (myAnim) myAnim->SetBool("IsJinCi", false);
}

// The spike strikes where the target stood when its marker appeared.
eng::Sequence AI_Enemy_A::I_onceAtk(int theNum) {
  const auto n = static_cast<std::size_t>(theNum);
  if (isDead || !roleTarget || n >= EffectJinCi_50001.size() || n >= EffectJinCiUI_50001.size()) co_return;
  // Copies of the references keep this run on its own pair if the lists change during the waits.
  // They are tested again after each wait, as the objects may be gone by then.
  const eng::Ref<eng::Object> marker = EffectJinCiUI_50001[n];
  const eng::Ref<eng::Object> spike = EffectJinCi_50001[n];
  if (!marker || !spike) co_return;
  const eng::Vector3 spot = roleTarget->transform().position();
  marker->transform().SetParent(nullptr, true);
  marker->transform().SetPosition(spot);
  marker->SetActive(true);
  co_await eng::Seconds(jinCi_UiToAttackTime);
  // A marker still showing at this point is hidden and brought home by AddDie_50010.
  if (isDead) co_return;
  if (marker) {
    marker->SetActive(false);
    marker->transform().SetParent(&transform(), true);
  }
  if (!spike) co_return;
  // The spike stands free of the boss so that it stays on the spot while the boss moves. It is
  // only hidden at the end, and goes back under the boss at death.
  spike->transform().SetParent(nullptr, true);
  spike->transform().SetPosition(spot);
  spike->SetActive(true);
  // Spikes strike with attack 2 of enemyskills, once, as they appear.
  SkillSpere_50010(spike->transform(), 2);
  co_await eng::Seconds(kSpikeSeconds);
  if (spike) spike->SetActive(false);
}

// ---- Death: every piece that left the boss comes home, hidden.

void AI_Enemy_A::AddDie_50010() {
  // The balls are not listed because they come along as children of their carriers. Markers are
  // hidden here since I_onceAtk leaves early on death. Carriers, splashes and spikes keep their
  // state, and hiding them is left to Boom_50010, I_DuYeCloseEffect and I_onceAtk.
  eng::Transform& home = transform();
  auto bringHome = [&home](const std::vector<eng::Ref<eng::Object>>& list, bool hide) {
    for (const eng::Ref<eng::Object>& o : list) {
      if (!o) continue;
      o->transform().SetParent(&home, true);
      if (hide) o->SetActive(false);
    }
  };
  bringHome(EffectDuYe01Pos_50001, false);
  bringHome(EffectDuYe02_50001, false);
  bringHome(EffectJinCiUI_50001, true);
  bringHome(EffectJinCi_50001, false);
  bringHome(chuansongEffectA, true);
  // The B effects are never detached, so hiding them is enough.
  for (const eng::Ref<eng::Object>& o : chuansongEffectB) Show(o, false);
}
