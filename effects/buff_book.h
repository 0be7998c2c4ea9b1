// The bookkeeping every buff owner does the same way: its buffs in order of
// arrival, by type (one per type), the ones that ended in the current update,
// and the start effect of each type. Owners keep the containers as their own
// fields and call these.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "effects/base_buff.h"

namespace eng {
class Transform;
}
struct EftItem;

namespace buffbook {

using List = std::vector<std::shared_ptr<BaseBuff>>;
using ByType = std::map<BuffType, std::shared_ptr<BaseBuff>>;
using StartEffects = std::map<BuffType, std::shared_ptr<EftItem>>;

// A repeat takes the old buff's place; the old one is dropped without
// ending, so its start effect stays and is not shown twice. Then starts it.
// A buff whose type has no row (the data centre logged it) is not added.
void Add(List& list, ByType& byType, std::shared_ptr<BaseBuff> buff);
// Ages every buff by `tick` in order, then ends those that reached their end.
void Update(const List& list, List& ending, float tick);
// Forgets an ended buff; its start effect is recycled (and so hidden, unless
// its timer recycled it first and it now shows for another holder).
void Remove(List& list, ByType& byType, StartEffects& starts, BaseBuff& buff);
// The buff's start effect on `owner` (once per type) and its start sound.
void ShowStart(StartEffects& starts, const BaseBuff& buff, eng::Transform& owner);

}  // namespace buffbook
