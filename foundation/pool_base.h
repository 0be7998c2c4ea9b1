// The registry of all object pools, keyed by the name of each pool's template
// as stored in the resources (not the path it was loaded from). Every fight
// registers its pools afresh: RemoveAll runs when a fight is left.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/base/ref.h"
#include "engine/core/object.h"
#include "foundation/kv_singleton.h"
#include "foundation/pool_sub.h"

class PoolBase : public KvSingleton<PoolBase> {
 public:
  // The game uses Instance(); a registry of its own is for tests only.
  PoolBase() = default;

  // Loads the template at `path` and makes a pool of `a` copies of it (one
  // when `a` is below 2), the first moved to (1000, 1000, 1000). A template
  // whose name already has a pool makes nothing; a path with no template is
  // logged and registers nothing. `args` is not used.
  void RegisterNewPool(std::string_view path, int a, std::string_view args = {});

  // The pool, or empty with the error "---GetPool---<name> is null~". The
  // pool is shared: one held across a RemoveAll keeps working on its own but
  // is no longer registered.
  std::shared_ptr<PoolSub> GetPool(std::string_view name) const;

  // Gives `go` back to the pool `name`; nothing, silently, when there is none.
  void SubUnSpawn(std::string_view name, const eng::Ref<eng::Object>& go);
  // Destroys the free copies of one pool; the pool stays registered.
  void DestoryPool(std::string_view name);
  // Destroys the free copies of every pool and forgets all pools. Copies in
  // use belong to the scene being left and go with it.
  void RemoveAll();
  // Gives back every free copy that is still active, in every pool.
  void UnSpawnAll();

  std::map<std::string, std::shared_ptr<PoolSub>, std::less<>> m_Pools;
};
