// The pool of skill effects, keyed by effect id. An effect's template is
// loaded once from its configuration ("<Path><Id>"); instances move between
// an idle queue and an in-use list and are never destroyed by the pool (they
// go with their scene). "EndFighting" forgets templates, queues and lists.
//
// An id without configuration (or without a template) gives no instance:
// the caster and the riding effects then show nothing and go on. The request
// is logged each time, as a configuration error should be seen.
#pragma once

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/ref.h"
#include "foundation/kv_singleton.h"

namespace eng {
class Object;
class ObjectTemplate;
}  // namespace eng

class SkillEffectMgr : public KvSingleton<SkillEffectMgr> {
 public:
  // Listens to "EndFighting", once however often it runs.
  void Init() override;

  // Loads and keeps the template of `eftId` unless it is kept already.
  void registerObject(std::string_view eftId);
  // An active instance of `eftId`, the oldest idle one first; none (logged)
  // when the id has no configuration or template.
  eng::Object* GetObject(std::string_view eftId);
  // Deactivates the instance and queues it as idle. An instance that is not
  // in use under `eftId` (recycled twice, or under another id) is only
  // deactivated: queued twice it would be handed to two users.
  void RecycleObject(std::string_view eftId, eng::Object& instance);

  // The instances in use of `eftId` (for tools and tests).
  std::size_t InUseCount(std::string_view eftId) const;
  std::size_t IdleCount(std::string_view eftId) const;

  std::map<std::string, std::shared_ptr<const eng::ObjectTemplate>, std::less<>> eftStore;
  std::map<std::string, std::deque<eng::Ref<eng::Object>>, std::less<>> cacheDic;
  std::map<std::string, std::vector<eng::Ref<eng::Object>>, std::less<>> inuseDic;

 private:
  void eh_endFighting();

  bool listening_ = false;
};
