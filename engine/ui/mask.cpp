/*
 * Ensures on waking that the object has a rectangle.
 */
#include "engine/ui/mask.h"

#include "engine/ui/rect_transform.h"

namespace eng {

void Mask::Awake() { EnsureRectTransform(object()); }

}  // namespace eng
