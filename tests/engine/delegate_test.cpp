/*
 * Checks when two delegates count as equal and how a delegate reports that its target is gone.
 * Real components on engine objects serve as targets, so that destroying an object shows its
 * effect on delegates made earlier.
 */
#include <gtest/gtest.h>

#include "engine/base/delegate.h"
#include "engine/core/engine.h"

namespace {

// Both methods share one signature, so delegates to them have the same type and can differ only in
// the method.
struct Listener : eng::Component {
  int calls = 0;
  void OnEvent(int n) { calls += n; }
  void Other(int) {}
};

TEST(Delegates, BoundDelegatesAreEqualForTheSameTargetAndMethodOnly) {
  eng::Engine engine;
  auto& a = engine.CreateObject("a").AddComponent<Listener>();
  auto& b = engine.CreateObject("b").AddComponent<Listener>();
  using D = eng::Delegate<void(int)>;
  EXPECT_TRUE(D::Bind(&a, &Listener::OnEvent) == D::Bind(&a, &Listener::OnEvent));
  EXPECT_FALSE(D::Bind(&a, &Listener::OnEvent) == D::Bind(&b, &Listener::OnEvent));
  EXPECT_FALSE(D::Bind(&a, &Listener::OnEvent) == D::Bind(&a, &Listener::Other));
  // Without a target and method to compare, equality follows the copy: a copy equals its source,
  // while a separately written lambda with the same body does not.
  D lambda([](int) {});
  D copy = lambda;
  EXPECT_TRUE(lambda == copy);
  EXPECT_FALSE(lambda == D([](int) {}));
}

TEST(Delegates, ADelegateOfADestroyedTargetReportsItAndNeverEqualsANewOne) {
  eng::Engine engine;
  auto& first = engine.CreateObject("a").AddComponent<Listener>();
  auto stale = eng::Delegate<void(int)>::Bind(&first, &Listener::OnEvent);
  auto owned = eng::Delegate<void(int)>::Owned(first, [](int) {});
  EXPECT_TRUE(stale.IsTargetAlive());
  // From here on the reference to the first component dangles and must not be used; only the
  // delegates may still be asked.
  engine.DestroyImmediate(first.object());
  EXPECT_FALSE(stale.IsTargetAlive());
  EXPECT_FALSE(owned.IsTargetAlive());
  // A new component may sit at the same address; the old delegate must not match it.
  auto& second = engine.CreateObject("b").AddComponent<Listener>();
  EXPECT_FALSE(stale == eng::Delegate<void(int)>::Bind(&second, &Listener::OnEvent));
  eng::Delegate<void(int)> plain([](int) {});
  EXPECT_TRUE(plain.IsTargetAlive()) << "a delegate with no target never goes stale";
}

}  // namespace
