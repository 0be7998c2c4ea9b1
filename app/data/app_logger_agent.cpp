/*
 * Turns each report into a named event with a list of fields and passes it to the engine's
 * analytics sink. Every On... method tests isAgentActive first, so while it is false neither the
 * sink nor the stored progress is read. The eh_ handlers send nothing themselves: they go through
 * those methods and rely on the same test.
 */
#include "app/data/app_logger_agent.h"

#include "app/data/app_logger_key.h"
#include "app/data/data_center.h"
#include "engine/core/analytics.h"
#include "engine/core/engine.h"

namespace {

// Looked up for each report, so no reference to an earlier engine's module is kept.
eng::AnalyticsSink& Sink() { return eng::Engine::Current().Module<eng::AnalyticsSink>(); }

// Gives the field its own string, so it does not depend on the caller's view staying alive.
std::string Text(std::string_view text) { return std::string(text); }

}  // namespace

void AppLoggerAgent::InitAgent() {}

void AppLoggerAgent::OnUse(std::string_view item, int count) {
  if (!isAgentActive) return;
  Sink().Record("use", {{"item", Text(item)}, {"count", count}, {"level", AppLoggerKey::GetFilmLevelKey()}});
}

void AppLoggerAgent::OnReward(std::string_view item, int count) {
  if (!isAgentActive) return;
  Sink().Record("reward", {{"item", Text(item)}, {"count", count}, {"level", AppLoggerKey::GetFilmLevelKey()}});
}

void AppLoggerAgent::OnBalance(std::string_view name, std::string_view item, int count) {
  if (!isAgentActive) return;
  Sink().Record("balance", {{"name", Text(name)},
                            {"item", Text(item)},
                            {"count", count},
                            {"level", AppLoggerKey::GetFilmLevelKey()}});
}

void AppLoggerAgent::OnExchange(std::string_view item, int count) {
  if (!isAgentActive) return;
  Sink().Record("exchange", {{"item", Text(item)}, {"count", count}, {"level", AppLoggerKey::GetFilmLevelKey()}});
}

void AppLoggerAgent::OnLevelUp(std::string_view name, std::string_view oldLevel, std::string_view newLevel) {
  if (!isAgentActive) return;
  Sink().Record("level_up", {{"name", Text(name)},
                             {"oldLevel", Text(oldLevel)},
                             {"newLevel", Text(newLevel)},
                             {"level", AppLoggerKey::GetFilmLevelKey()}});
}

// Carries no progress key, like the two page reports below.
void AppLoggerAgent::OnPassFail(bool pass) {
  if (!isAgentActive) return;
  Sink().Record("pass_fail", {{"pass", pass}});
}

void AppLoggerAgent::OnSubStart(std::string_view name) {
  if (!isAgentActive) return;
  Sink().Record("page_open", {{"name", Text(name)}});
}

void AppLoggerAgent::OnSubEnd(std::string_view name) {
  if (!isAgentActive) return;
  Sink().Record("page_close", {{"name", Text(name)}});
}

void AppLoggerAgent::OnCashBuy(std::string_view payService, std::string_view item, int count, float value) {
  if (!isAgentActive) return;
  Sink().Record("buy", {{"payService", Text(payService)},
                        {"item", Text(item)},
                        {"count", count},
                        {"value", value},
                        {"level", AppLoggerKey::GetFilmLevelKey()}});
}

void AppLoggerAgent::eh_OnEnterFightScene() {
  OnUse(AppLoggerKey::GetUseSceneKey(DataCenter::Instance().m_UserArgs.levelXmlName), 1);
}

// One pickup makes two events: 5 gems give a reward "Reward_Gem_Supply" with count 5, then a
// balance "+Gem" with item "Supply" and count 5.
void AppLoggerAgent::eh_OnPickupGem(int gemNum) {
  OnReward(AppLoggerKey::GetRewardGemKey("Supply"), gemNum);
  OnBalance("+Gem", "Supply", gemNum);
}

// The direction lies in the name "-Gold", not in the count: goldNum 20 is reported as 20.
void AppLoggerAgent::eh_OnGoldIsStealByMonster(int goldNum) { OnBalance("-Gold", "Steal by Monster", goldNum); }
