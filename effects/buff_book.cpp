#include "effects/buff_book.h"

#include <algorithm>
#include <utility>

#include "effects/audio_mgr.h"
#include "effects/effect_mgr.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

namespace buffbook {

void Add(List& list, ByType& byType, std::shared_ptr<BaseBuff> buff) {
  if (!buff->HasRow()) return;
  const BuffType type = buff->Type();
  const auto old = std::find_if(list.begin(), list.end(), [&](const auto& b) { return b->Type() == type; });
  if (old != list.end()) {
    *old = buff;
  } else {
    list.push_back(buff);
  }
  byType[type] = buff;
  buff->Start();
}

void Update(const List& list, List& ending, float tick) {
  // A copy: a buff's action may end or add buffs (a poison tick kills).
  const List running = list;
  for (const auto& buff : running) {
    if (buff->Update(tick)) ending.push_back(buff);
  }
  const List ended = std::move(ending);
  ending.clear();
  for (const auto& buff : ended) buff->End();
}

void Remove(List& list, ByType& byType, StartEffects& starts, BaseBuff& buff) {
  const BuffType type = buff.Type();
  std::erase_if(list, [&](const auto& b) { return b.get() == &buff; });
  // Only when the entry is this buff: one replaced by a repeat must not take
  // its successor with it.
  if (const auto it = byType.find(type); it != byType.end() && it->second.get() == &buff) byType.erase(it);
  if (const auto pre = starts.find(type); pre != starts.end()) {
    EffectMgr::Instance().RecycleCommonEft(pre->second);
    starts.erase(pre);
  }
}

void ShowStart(StartEffects& starts, const BaseBuff& buff, eng::Transform& owner) {
  const BuffType type = buff.Type();
  if (!buff.MyData.StartEffectId.empty() && !starts.contains(type)) {
    starts[type] = EffectMgr::Instance().PlayCommonEft(buff.MyData.StartEffectId, owner);
  }
  if (!buff.MyData.StartAudioId.empty()) AudioMgr::Instance().PlayAudio(buff.MyData.StartAudioId, owner.position());
}

}  // namespace buffbook
