// The ad TV of the hub: a press whose ray from the camera hits the TV opens
// the ad TV panel, unless its gift is hidden, the lobby window is up or the
// panel is open already; a press elsewhere or on a widget does nothing.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/input/input_module.h"
#include "engine/input/test_input_source.h"
#include "engine/render/camera.h"
#include "maincity/look_ad.h"
#include "net/lobby_ui.h"
#include "tests/maincity/hub_fixture.h"

namespace {

using hubtest::Hub;

eng::Vector2 ScreenOf(const eng::Object& o) {
  const eng::Vector3 p = eng::Camera::main()->WorldToScreenPoint(o.transform().position());
  return {p.x, p.y};
}

void Tap(Hub& hub, const eng::Vector2& at) {
  eng::TestInputSource& input = hub.engine.Module<eng::InputModule>().UseTestSource();
  input.Press(0, at);
  hub.engine.RunFrame(hubtest::kFrame);
  input.Release(0, at);
  hub.engine.RunFrame(hubtest::kFrame);
}

TEST(HubTv, ATapOnTheTvOpensTheAdPanelOnlyWhenItsGiftIsOfferedAndNothingCoversIt) {
  struct Case {
    const char* name;
    std::function<void(Hub&, eng::Object& tv)> before;
    bool onTv;
    bool opens;
  };
  const Case cases[] = {
      {"offered", [](Hub&, eng::Object&) {}, true, true},
      {"gift hidden", [](Hub&, eng::Object& tv) { tv.transform().Find("liwu")->object().SetActive(false); }, true, false},
      {"lobby window up",
       [](Hub& hub, eng::Object&) {
         eng::Object& lobby = hub.engine.CreateObject("NetManager");
         lobby.AddComponent<LobbyUI>();
         hub.engine.CreateObject("LobbyUI").transform().SetParent(&lobby.transform(), false);
       },
       true, false},
      {"elsewhere", [](Hub&, eng::Object&) {}, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Hub hub;
    ASSERT_TRUE(hub.view && hub.view->lookAd);
    hub.RunSeconds(1.0f);  // the camera stands at its viewpoint
    eng::Object* tv = hub.engine.FindWithTag("T_MainCityTv");
    ASSERT_TRUE(tv);
    c.before(hub, *tv);
    const eng::Vector2 at = c.onTv ? ScreenOf(*tv) : eng::Vector2{667, 600};
    Tap(hub, at);
    EXPECT_EQ(Hub::Shown(hub.view->lookAd), c.opens);
    EXPECT_EQ(hub.Sounds(29), c.opens);
  }
}

TEST(HubTv, ATapWithTheAdPanelOpenDoesNothingMore) {
  Hub hub;
  ASSERT_TRUE(hub.view && hub.view->lookAd);
  hub.RunSeconds(1.0f);
  eng::LogCapture log;
  hub.view->TapTv();
  hub.view->TapTv();
  EXPECT_EQ(log.Count("UIMainCity: open LookAd"), 1u);
}

TEST(HubTv, TheLobbyButtonAsksForTheLobbyWindow) {
  Hub hub;
  ASSERT_TRUE(hub.view);
  eng::Object& manager = hub.engine.CreateObject("NetManager");
  LobbyUI& lobby = manager.AddComponent<LobbyUI>();
  hub.view->OpenNetLobby();
  EXPECT_EQ(lobby.wnd(), LobbyUI::Wnd::Lobby);
}

}  // namespace
