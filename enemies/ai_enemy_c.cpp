/*
 * Throws balls in arcs and lands them as splashes, with tween callbacks driving the sequence.
 * Attack starts two tweens, one moving the carrier to the landing spot and one lifting the ball;
 * the end of the lift calls Move2Y, and the end of the carrier's move calls Boom, which bursts the
 * splash and steps to the next slot. The callbacks read effectIndex instead of being handed a
 * slot, so it must keep its value from throw to landing.
 */
#include "enemies/ai_enemy_c.h"

#include <string>

#include "app/data/fighting_networking.h"
#include "enemies/enemy_ranged.h"
#include "engine/base/log.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/tween/transform_tweens.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"

namespace {

void Show(const eng::Ref<eng::Object>& o, bool shown) {
  if (o) o->SetActive(shown);
}

}  // namespace

void AI_Enemy_C::InitController(const MonsterArgs& info) {
  AI_EnemyAbs::InitController(info);
  enemy_ranged::SetUp(*this, info);
  Show(readyEffect, false);
  for (const eng::Ref<eng::Object>& carrier : effectAPos) Show(carrier, false);
  for (const eng::Ref<eng::Object>& splash : effectB) Show(splash, false);
  effectIndex = 0;
}

void AI_Enemy_C::FixedUpdate() { enemy_ranged::DecisionStep(*this, readyEffect); }

std::optional<AI_Enemy_C::Slot> AI_Enemy_C::SlotAt(int k) {
  const auto at = static_cast<std::size_t>(k);
  const char* missing = nullptr;
  // List lengths are compared before an entry is read, so one short list turns off all slots:
  // three balls with two carriers throw nothing, not even from slot 0. The pointers handed out are
  // borrowed, for use within the call.
  if (effectA.empty()) {
    missing = "effectA is empty";
  } else if (effectAPos.size() != effectA.size()) {
    missing = "effectAPos is not as long as effectA";
  } else if (effectB.size() != effectA.size()) {
    missing = "effectB is not as long as effectA";
  } else if (k < 0 || at >= effectA.size()) {
    missing = "effectIndex is past effectA";
  } else if (!effectA[at] || !effectAPos[at] || !effectB[at]) {
    missing = "effectA, effectAPos or effectB has an empty entry";
  }
  if (!missing) return Slot{effectA[at].get(), effectAPos[at].get(), effectB[at].get()};
  if (!reportedSlots_) {
    reportedSlots_ = true;
    eng::Log::Error("AI_Enemy_C on \"" + object().name() + "\": " + missing + " (slot " + std::to_string(k) +
                    "); it throws nothing");
  }
  return std::nullopt;
}

// Grows the list when a slot is first used. Growing can move the entries, so do not hold a
// returned reference across another FlightAt call.
AI_Enemy_C::Flight& AI_Enemy_C::FlightAt(int k) {
  const auto at = static_cast<std::size_t>(k);
  if (flights_.size() <= at) flights_.resize(at + 1);
  return flights_[at];
}

void AI_Enemy_C::Attack(int) {
  if (!isCurve || !roleTarget) return;
  const std::optional<Slot> slot = SlotAt(effectIndex);
  if (!slot) return;
  // Fixed at the throw: a target that walks on during the flight can get clear of the splash.
  const eng::Vector3 landing = roleTarget->transform().position();
  // A ball still in the air is taken over: only its new flight lands.
  Flight& flight = FlightAt(effectIndex);
  flight.carrier.Kill();
  flight.ball.Kill();
  slot->carrier->transform().SetParent(nullptr, true);
  slot->carrier->SetActive(true);
  slot->splash->transform().SetParent(nullptr, true);
  slot->splash->transform().SetPosition(landing);
  slot->ball->SetActive(true);
  // With a timeOrSpeed of 1 the carrier travels for 1 s, while the ball rises to height 3 in 0.4 s
  // and falls to -1 in the remaining 0.6 s.
  flight.carrier = eng::tween::Move(slot->carrier->transform(), landing, timeOrSpeed);
  flight.carrier.OnComplete(eng::Delegate<void()>::Bind(this, &AI_Enemy_C::Boom));
  // The heights are world heights: the ball rises above whatever ground the
  // carrier crosses and falls to just below the landing spot.
  flight.ball = eng::tween::MoveY(slot->ball->transform(), kPeakHeight, timeOrSpeed * kRiseShare);
  flight.ball.SetEase(eng::Ease::OutQuad).OnComplete(eng::Delegate<void()>::Bind(this, &AI_Enemy_C::Move2Y));
}

void AI_Enemy_C::Move2Y() {
  const std::optional<Slot> slot = SlotAt(effectIndex);
  if (!slot) return;
  Flight& flight = FlightAt(effectIndex);
  flight.ball = eng::tween::MoveY(slot->ball->transform(), kGroundHeight, timeOrSpeed * (1 - kRiseShare));
  flight.ball.SetEase(eng::Ease::InOutQuad);
}

void AI_Enemy_C::Boom() {
  const int k = effectIndex;
  const std::optional<Slot> slot = SlotAt(k);
  if (!slot) return;
  // The fall may end in the same frame, after this: it must not lift the
  // ball off its carrier again.
  FlightAt(k).ball.Kill();
  slot->carrier->SetActive(false);
  slot->carrier->transform().SetParent(&transform(), true);
  if (startPos) {
    slot->carrier->transform().SetPosition(startPos->position());
  } else {
    if (!reportedHome_) {
      reportedHome_ = true;
      eng::Log::Error("AI_Enemy_C on \"" + object().name() +
                      "\": startPos is not bound; carriers go home to the enemy");
    }
    slot->carrier->transform().SetLocalPosition(eng::vec3::zero);
  }
  // The height tweens moved the ball away from its carrier; zeroing the offset puts it back for
  // the slot's next throw.
  slot->ball->transform().SetLocalPosition(eng::vec3::zero);
  slot->splash->SetActive(true);
  SkillSpere(slot->splash->transform());
  // With three slots the index runs 0, 1, 2, 0. It advances even when the splash hurt nobody, but
  // not when SlotAt refused the slot above.
  effectIndex = k + 1 >= static_cast<int>(effectA.size()) ? 0 : k + 1;
}

void AI_Enemy_C::SkillSpere(eng::Transform& pos) {
  // The target may be gone by the time the ball lands; the splash then shows without hurting.
  if (!roleTarget) return;
  // Every throw splashes as attack 0, whatever variant threw it.
  const EnemySkillArgs* skill = Skill(0);
  if (!skill) return;
  testSpherePos = pos.position();
  testSphereDic = skill->dic;
  enemy_ranged::Burst(*this, *skill, pos);
}

void AI_Enemy_C::Dead() {
  AI_EnemyAbs::Dead();
  // Balls are not listed because they hang under their carriers. The flight tweens are left
  // running, so Boom can still follow.
  for (const std::vector<eng::Ref<eng::Object>>* list : {&effectAPos, &effectB}) {
    for (const eng::Ref<eng::Object>& o : *list) {
      if (o) o->transform().SetParent(&transform(), true);
    }
  }
}

void AI_Enemy_C::OnDestroy() {
  for (const std::vector<eng::Ref<eng::Object>>* list : {&effectAPos, &effectB}) {
    for (const eng::Ref<eng::Object>& o : *list) enemy_ranged::DestroyIfDetached(transform(), o);
  }
}

void AI_Enemy_C::Deading() {
  // The message goes out here and not in the base, so NetDeading, which calls the base directly,
  // starts the same sequence on a client without announcing it again.
  NetSendDeading();
  AI_EnemyAbs::Deading();
}

void AI_Enemy_C::NetDeading() { AI_EnemyAbs::Deading(); }

void AI_Enemy_C::NetSendDeading() {
  if (FightingNetworking::Instance().isServer)
    KvEventCenter::Instance().SendEvent(ev::net_enemyC_Deading, enemyNetId());
}
