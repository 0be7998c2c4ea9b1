// The network HUD as the host of a match of four sees it, against a
// committed golden: the level root after the network set-up of 1001, the
// four players' cards filled from their player objects the way the game
// fills them and two tips in the buff strip, drawn off-screen at 1334 x 750
// over a plain background and compared at half size with
// tests/golden/hud_net_1001_1334x750.png (the tolerance of the other
// goldens). The test scene makes no role, so the
// weapon button shows its blank icons.
//
// After a deliberate change to the network HUD's looks, regenerate it:
//   DUSKFRONT_UPDATE_GOLDEN=1 ./test_hud --gtest_filter='RootNetGolden.*'
// and open the picture before committing it.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/render/camera.h"
#include "engine/render/render_module.h"
#include "engine/text/font_library.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"
#include "tests/hud/root_screen_fixture.h"
#include "tests/support/image_compare.h"
#include "tests/support/offscreen_gl.h"
#include "tests/support/panel_golden.h"

namespace {

using RootNetGolden = roottest::RootOnScreen;

TEST_F(RootNetGolden, FourPlayersCardsUnderTheBars) {
  constexpr roottest::Screen kScreen{1334, 750};
  eng::FontLibrary& fonts = engine.Module<eng::FontLibrary>();
  if (!fonts.available(fonts.DefaultFonts().regular)) GTEST_SKIP() << "no Noto CJK font installed";
  eng::RenderModule& render = engine.Module<eng::RenderModule>();
  OPEN_OFFSCREEN_OR_SKIP(render, kScreen.width, kScreen.height);
  engine.device().SetQualityLevel(2);  // no multisampling: the picture depends least on the driver
  // The HUD alone: whatever the set-up put in the world stays undrawn.
  eng::Object& eye = testsupport::PlainBackgroundCamera(engine, eng::Color{0.18f, 0.22f, 0.2f, 1});
  eye.GetComponent<eng::Camera>()->cullingMask = 0;
  UILevel* root = MakeInNetworkPlay(kScreen, GameMode::Wifi_Survival, "1001");
  ASSERT_TRUE(root);
  const char* roles[] = {"C10001", "C10004", "C10007", "C10010"};
  for (int place = 1; place <= 4; ++place) {
    eng::Object* card = PutCard(*root, place);
    ASSERT_TRUE(card);
    // The host keeps every slot's number: place n is slot "Pn".
    NetGamePlayer& player =
        *LobbyManager::Instance().netGamePlayerDic.at(eng::NetworkInstanceId{static_cast<std::uint32_t>(place)});
    player.playerP = "P" + std::to_string(place);
    player.roleName = roles[place - 1];
    NetFigthtingBigUI& ui = *card->GetComponent<NetFigthtingBigUI>();
    ui.gamePlayer = &player;
    ui.InitUI();
    ui.UpdateHP(1.0f - 0.2f * static_cast<float>(place - 1));
    ui.UpdateHunger(0.9f - 0.15f * static_cast<float>(place - 1));
  }
  // The local player poisoned and lamed, as the role tells it: the strip's
  // second and last tips.
  KvEventCenter::Instance().SendEvent(ev::ShowBuffTip_0i, 3);
  KvEventCenter::Instance().SendEvent(ev::ShowBuffTip_0i, 11);
  engine.RunFrames(30, 0.02f);  // the bars' tweens
  const auto picture = render.ReadPixels();
  ASSERT_TRUE(picture);
  const std::string file = "hud_net_1001_1334x750.png";
  bool written = false;
  EXPECT_EQ(testsupport::MatchGolden(testsupport::ShrinkImage(*picture, 2),
                                     std::filesystem::path(DUSKFRONT_SOURCE_DIR) / "tests" / "golden" / file,
                                     std::filesystem::path(::testing::TempDir()) / file, written),
            "");
}

}  // namespace
