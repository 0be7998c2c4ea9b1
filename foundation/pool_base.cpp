#include "foundation/pool_base.h"

#include <string>

#include "engine/base/log.h"
#include "engine/core/transform.h"
#include "engine/platform/log_text.h"
#include "engine/resources/object_template.h"
#include "engine/resources/resources.h"

namespace {
// Where the first copy of a pool waits, out of sight of every map.
constexpr eng::Vector3 kFirstCopyPosition{1000.0f, 1000.0f, 1000.0f};
}  // namespace

void PoolBase::RegisterNewPool(std::string_view path, int a, std::string_view /*args*/) {
  std::shared_ptr<const eng::ObjectTemplate> prefab = eng::LoadTemplate(path);
  if (!prefab) {
    eng::Log::Error("RegisterNewPool: there is no template at " + eng::QuoteForLog(path) +
                    "; no pool was registered");
    return;
  }
  std::string name = prefab->name();
  if (m_Pools.contains(name)) return;

  auto pool = std::make_shared<PoolSub>(prefab, name);
  eng::Object& first = eng::Instantiate(*prefab);
  first.transform().SetPosition(kFirstCopyPosition);
  pool->InitRegAddPool(first);
  // The others stay where the template places them.
  for (int i = 1; i < a; ++i) pool->InitRegAddPool(eng::Instantiate(*prefab));
  m_Pools.emplace(std::move(name), std::move(pool));
}

std::shared_ptr<PoolSub> PoolBase::GetPool(std::string_view name) const {
  auto it = m_Pools.find(name);
  if (it == m_Pools.end()) {
    eng::Log::Error("---GetPool---" + std::string(name) + " is null~");
    return {};
  }
  return it->second;
}

void PoolBase::SubUnSpawn(std::string_view name, const eng::Ref<eng::Object>& go) {
  auto it = m_Pools.find(name);
  if (it == m_Pools.end()) return;
  // Held for the call: a return notification may end the fight, and RemoveAll
  // would otherwise destroy the pool under its own Unspawn.
  const std::shared_ptr<PoolSub> pool = it->second;
  pool->Unspawn(go);
}

void PoolBase::DestoryPool(std::string_view name) {
  if (auto it = m_Pools.find(name); it != m_Pools.end()) it->second->DesotyPool();
}

void PoolBase::RemoveAll() {
  for (auto& [name, pool] : m_Pools) pool->DeletePool();
  m_Pools.clear();
}

void PoolBase::UnSpawnAll() {
  // A snapshot: a return notification may register or remove pools.
  auto pools = m_Pools;
  for (auto& [name, pool] : pools) pool->UnspawnAll();
}
