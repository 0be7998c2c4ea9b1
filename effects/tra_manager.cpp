/*
 * Shows a random trail for a flight and hides that same one afterwards.
 */
#include "effects/tra_manager.h"

#include "engine/core/engine.h"
#include "engine/render/trail_renderer.h"

void TraManager::Open() {
  if (tras.empty()) return;
  // The upper bound is excluded: three variants give 0 to 2.
  const int pick = engine().random().Range(0, static_cast<int>(tras.size()));
  currectTra = tras[static_cast<std::size_t>(pick)];
  if (currectTra) currectTra->SetActive(true);
}

void TraManager::Close() {
  if (!currectTra) return;
  currectTra->SetActive(false);
  if (eng::TrailRenderer* trail = currectTra->GetComponent<eng::TrailRenderer>()) trail->Clear();
}
