/*
 * Works out which pool an effect copy belongs to and sends the copy back, at once or after a wait;
 * it also switches effect parts on and off.
 */
#include "effects/pooled_copy.h"

#include "engine/base/log.h"
#include "engine/core/object.h"
#include "foundation/pool_base.h"

std::string PoolNameOf(const eng::Object& copy, std::string_view known) {
  if (!known.empty()) return std::string(known);
  std::string_view name = copy.name();
  constexpr std::string_view kClone = "(Clone)";
  // "Spark(Clone)" gives "Spark"; a name without the suffix is used whole.
  if (name.ends_with(kClone)) name.remove_suffix(kClone.size());
  return std::string(name);
}

void RefuseSpawn(eng::Object& copy, std::string_view known, std::string_view why) {
  const std::string pool = PoolNameOf(copy, known);
  eng::Log::Error("Effect \"" + pool + "\": " + std::string(why) + "; the copy went back to its pool");
  PoolBase::Instance().SubUnSpawn(pool, eng::Ref<eng::Object>(&copy));
}

eng::Sequence GiveBackAfter(eng::Ref<eng::Object> copy, std::string pool, float seconds) {
  // copy and pool are taken by value because the sequence outlives the call that made it.
  co_await eng::Seconds(seconds);
  PoolBase::Instance().SubUnSpawn(pool, copy);
}

void ShowPart(const eng::Ref<eng::Object>& part, bool shown) {
  if (eng::Object* o = part.get()) o->SetActive(shown);
}
