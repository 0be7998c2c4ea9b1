#include "foundation/pool_sub.h"

#include <utility>
#include <vector>

#include "engine/base/log.h"
#include "engine/core/transform.h"
#include "engine/resources/object_template.h"
#include "engine/resources/resources.h"
#include "foundation/ireusable.h"

namespace {

// Every component of the copy's root object that implements IReusable hears
// the call, in component order. A notification may destroy the copy outright;
// the rest are then skipped.
template <class Call>
void TellReusables(const eng::Ref<eng::Object>& copy, Call&& call) {
  const eng::Object* object = copy.get();
  if (!object) return;
  for (IReusable* reusable : object->GetComponents<IReusable>()) {
    if (!copy || copy->IsDestroying()) return;
    call(*reusable);
  }
}

bool IsGone(const eng::Ref<eng::Object>& ref) {
  const eng::Object* o = ref.get();
  return !o || o->IsDestroying();
}

}  // namespace

PoolSub::PoolSub(std::shared_ptr<const eng::ObjectTemplate> prefab, std::string name)
    : m_prefabs(std::move(prefab)), name_(std::move(name)) {}

eng::Object& PoolSub::MakeCopy() const { return eng::Instantiate(*m_prefabs); }

eng::Ref<eng::Object> PoolSub::Spawn(const std::any& args, const eng::Transform* pos) {
  // Taken out before it wakes or hears OnSpawn: a copy that gives itself back
  // from there (an effect with nothing to do) must land in the list as a free
  // copy, not be refused as already free and then dropped from it.
  eng::Ref<eng::Object> copy;
  for (std::size_t i = 0; i < m_Objects.size();) {
    if (IsGone(m_Objects[i])) {
      m_Objects.EraseAt(i);  // destroyed elsewhere: never hand it out
      continue;
    }
    // An active copy in the list is idle but visible (given back twice in
    // older code, or stored active in the template): pass it over.
    if (!m_Objects[i]->activeSelf()) {
      copy = m_Objects[i];
      m_Objects.EraseAt(i);
      break;
    }
    ++i;
  }
  if (!copy) {
    if (!m_prefabs) {
      eng::Log::Error("PoolSub " + name_ + " has no template; nothing was spawned");
      return {};
    }
    copy = MakeCopy();
  }

  if (pos) copy->transform().SetPosition(pos->position());
  copy->SetActive(true);
  TellReusables(copy, [&args](IReusable& r) { r.OnSpawn(args); });
  if (IsGone(copy)) return {};
  return copy;
}

void PoolSub::Unspawn(const eng::Ref<eng::Object>& go) {
  if (IsGone(go)) return;
  if (Contains(go)) {
    eng::Log::Warning("PoolSub " + name_ + ": " + go->name() + " is already free; the second return was ignored");
    return;
  }
  TellReusables(go, [](IReusable& r) { r.OnUnSpawn(); });
  if (IsGone(go)) return;
  go->SetActive(false);
  // A return notification may have given the copy back itself.
  m_Objects.PushBack(go);
}

void PoolSub::InitRegAddPool(const eng::Ref<eng::Object>& go) {
  if (!IsGone(go)) m_Objects.PushBack(go);
}

bool PoolSub::Contains(const eng::Ref<eng::Object>& go) const {
  return m_Objects.Contains(go);
}

void PoolSub::DesotyPool() {
  for (const auto& copy : m_Objects.TakeAll()) eng::Destroy(copy);
}

void PoolSub::DeletePool() { DesotyPool(); }

void PoolSub::UnspawnAll() {
  m_Objects.EraseIf(IsGone);
  // A snapshot: a notification may take or give back copies of this pool.
  const std::vector<eng::Ref<eng::Object>> free(m_Objects.begin(), m_Objects.end());
  for (const auto& copy : free) {
    if (IsGone(copy) || !copy->activeSelf()) continue;
    TellReusables(copy, [](IReusable& r) { r.OnUnSpawn(); });
    if (!IsGone(copy)) copy->SetActive(false);
  }
}
