// One pool: a template and the copies of it that are free to take. A copy
// that has been taken is not in the free list until it is given back; the
// pool knows only the free ones. The pool never limits its size: it makes a
// new copy whenever no free copy is inactive.
#pragma once

#include <any>
#include <memory>
#include <string>

#include "engine/base/ref.h"
#include "engine/core/object.h"
#include "foundation/pool_free_list.h"

namespace eng {
class ObjectTemplate;
class Transform;
}  // namespace eng

class PoolSub {
 public:
  PoolSub(std::shared_ptr<const eng::ObjectTemplate> prefab, std::string name);

  // Takes the first free copy that is not active, or makes a new one; moves it
  // to the position of `pos` when given (position only), activates it, tells
  // its IReusable components, and returns it. Empty only if a spawn
  // notification destroyed the copy at once.
  eng::Ref<eng::Object> Spawn(const std::any& args = {}, const eng::Transform* pos = nullptr);

  // Gives `go` back: tells its IReusable components, deactivates it and adds
  // it to the free list. An empty or destroyed `go` is ignored, and so is a
  // copy that is already free: taking it back twice would later hand the one
  // object to two takers.
  void Unspawn(const eng::Ref<eng::Object>& go);

  // Adds `go` to the free list unless it is already there.
  void InitRegAddPool(const eng::Ref<eng::Object>& go);
  bool Contains(const eng::Ref<eng::Object>& go) const;

  // Destroys every free copy and empties the list; copies in use are not touched.
  void DesotyPool();
  // The same, as the registry forgets the pool.
  void DeletePool();
  // Gives back every free copy that is still active (notification, then
  // deactivation); the list itself stays as it is.
  void UnspawnAll();

  const std::string& Name() const { return name_; }

  std::shared_ptr<const eng::ObjectTemplate> m_prefabs;
  // The free copies, oldest first. A copy destroyed elsewhere reads as empty
  // here and is dropped when the list is walked.
  PoolFreeList m_Objects;

 private:
  eng::Object& MakeCopy() const;
  std::string name_;
};
