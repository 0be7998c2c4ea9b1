/*
 * Turns the two message events into pooled text lines. Listening starts by clearing the lines in
 * ifms; after that each event takes the first free line, or a new one from NewLine, activates it
 * and passes on the composed text. The handlers judge "free" differently: showInfo2 wants an
 * inactive object, showInfo asks IsCanUse.
 */
#include "hud/pick_info_manager.h"

#include "app/data/language.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/resources/resources.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"

void PickInfoManager::addEventListener() {
  // The template's lines are shown once and cleared, so that every one of
  // them counts as free for both events.
  for (const eng::Ref<InfoMessage>& line : ifms) {
    if (!line) continue;
    line->object().SetActive(true);
    line->ClearText();
  }
  KvEventCenter& hub = KvEventCenter::Instance();
  hub.AddListener(ev::ShowMessage2_0o, this, &PickInfoManager::showInfo);
  hub.AddListener(ev::ShowMessage_0o, this, &PickInfoManager::showInfo2);
}

// Mirrors the AddListener pairs above; an event added there needs its removal here too.
void PickInfoManager::removeEventListener() {
  KvEventCenter& hub = KvEventCenter::Instance();
  hub.RemoveListener(ev::ShowMessage2_0o, this, &PickInfoManager::showInfo);
  hub.RemoveListener(ev::ShowMessage_0o, this, &PickInfoManager::showInfo2);
}

// With the language text "Gold" and temp " +5" the line reads "Gold +5".
std::string PickInfoManager::TextOf(const MessagInfoParams& info) {
  return Language::Instance().GetText(info.txtId) + info.temp;
}

InfoMessage* PickInfoManager::NewLine() {
  auto tmpl = eng::LoadTemplate(kLineTemplate);
  InfoMessage* line = nullptr;
  if (tmpl) {
    eng::Object& made = eng::Instantiate(*tmpl, &transform());
    line = made.GetComponent<InfoMessage>();
    // Without this the useless copy would stay under the manager as a child that the pool does not
    // know.
    if (!line) engine().Destroy(made);
  }
  if (!line) {
    if (!templateMissingLogged_) {
      eng::Log::Error(std::string("PickInfoManager: no message line from \"") + kLineTemplate +
                      "\"; messages beyond the lines in use are dropped");
      templateMissingLogged_ = true;
    }
    return nullptr;
  }
  // Appending can move the vector's storage, so NewLine must not be called from inside a loop over
  // ifms; both handlers call it after theirs.
  ifms.emplace_back(line);
  return line;
}

void PickInfoManager::showInfo2(std::shared_ptr<MessagInfoParams> info) {
  if (!info) return;
  InfoMessage* line = nullptr;
  for (const eng::Ref<InfoMessage>& candidate : ifms) {
    if (candidate && !candidate->object().activeSelf()) {
      line = candidate.get();
      break;
    }
  }
  if (!line) line = NewLine();
  if (!line) return;
  // Activating the line also marks it as taken for the next showInfo2 search.
  line->object().SetActive(true);
  line->ShowInfoMessage(info->transform, TextOf(*info), info->showTime, info->showColor, info->type);
}

void PickInfoManager::showInfo(std::shared_ptr<MessagInfoParams> info) {
  if (!info) return;
  InfoMessage* line = nullptr;
  for (const eng::Ref<InfoMessage>& candidate : ifms) {
    if (candidate && candidate->IsCanUse()) {
      line = candidate.get();
      break;
    }
  }
  if (!line) line = NewLine();
  if (!line) return;
  line->object().SetActive(true);
  line->ShowInfoMessage2(info->transform, TextOf(*info), info->showTime, info->showColor);
}
