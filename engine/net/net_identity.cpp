/*
 * Tells the runtime that a networked object is going, then drops the pointer.
 */
#include "engine/net/net_identity.h"

#include "engine/net/net_runtime.h"

namespace eng {

void NetIdentity::OnDestroy() {
  if (runtime_) runtime_->OnIdentityDestroyed(*this);
  runtime_ = nullptr;
}

}  // namespace eng
