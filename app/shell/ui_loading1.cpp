/*
 * Turns the loading stage's event into a background load that is held and then let go. The event
 * starts LoadSceneAsync, which polls the operation once a frame and passes its percentage to
 * updataText; at exactly 100 that starts loadingOk, which permits activation after a delay. The
 * sequences share async, and the polling ends only when the operation reports that it is done.
 */
#include "app/shell/ui_loading1.h"

#include <string>

#include "app/data/data_center.h"
#include "engine/base/log.h"
#include "engine/scene/scene_manager.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"
#include "foundation/kv_global_script.h"

void UILoading1::addEventListener() {
  KvEventCenter::Instance().AddListener(ev::LoadSceneSync_0i, this, &UILoading1::eh_loadSceneAsync);
}

void UILoading1::removeEventListener() {
  // Has to name the same event, object and method as addEventListener.
  KvEventCenter::Instance().RemoveListener(ev::LoadSceneSync_0i, this, &UILoading1::eh_loadSceneAsync);
}

// Only starts the sequence, so the sender of the event goes on while the load runs over later
// frames.
void UILoading1::eh_loadSceneAsync(int id) { StartSequence(LoadSceneAsync(id)); }

int UILoading1::LoadPercent(float progress) {
  const float percent = progress * 100.0f;
  // At 0.9 the product is 100.8, cut to 100. At 0.89 the result is 99 and at 1.0 it is 112, and
  // neither of these passes the test for exactly 100 in updataText.
  return static_cast<int>(static_cast<double>(percent) * 1.12);
}

eng::Sequence UILoading1::LoadSceneAsync(int id) {
  DataCenter& data = DataCenter::Instance();
  if (data.DataInited) {
    co_await eng::EndOfFrame();
  } else {
    co_await eng::EndOfFrame();
    data.Init();
    StartSequence(LoadXml());
    co_await eng::EndOfFrame();
  }
  async = eng::Scenes().LoadSceneAsync(id);
  // Held at 90 %: the old scene stays on screen until loadingOk lets go.
  async->SetAllowSceneActivation(false);
  while (true) {
    if (async->isDone()) {
      if (async->failed()) {
        eng::Log::Error("UILoading1: scene " + std::to_string(id) +
                        " could not be loaded; the game stays on the loading screen");
      }
      co_await eng::WaitFor(*async);
      co_return;
    }
    updataText(LoadPercent(async->progress()));
    co_await eng::EndOfFrame();
  }
}

void UILoading1::updataText(int percent) {
  // The held load reports 100 on every frame, so a loadingOk starts on each;
  // the first lets the switch through, the others end with this scene.
  if (percent == 100) StartSequence(loadingOk());
}

eng::Sequence UILoading1::loadingOk() {
  co_await eng::Seconds(2.0);
  KvGlobalScript::s_Singleton().PrintLog("---------场景异步加载完毕---------", 0);
  if (async) async->SetAllowSceneActivation(true);
}

eng::Sequence UILoading1::LoadXml() {
  while (!DataCenter::Instance().DataInited) co_await eng::EndOfFrame();
  KvGlobalScript::s_Singleton().PrintLog(std::string("---------配置数据加载完毕---------") + "True", 0);
  co_await eng::NextFrame();
}
