// The level root's own widgets on the screens the game is played on: at the
// reference 1334 x 750, at 4:3 (the canvas matches width) and at 19.5:9 (it
// matches height), each lies on the screen and at least 44 units from its
// left and right sides, and no two HUD groups shown together overlap; in
// network play the players' cards and the buff-tip strip moved for them
// stand on the screen apart from each other and from the rest of the HUD,
// and an empty place draws nothing; the pause button is hit where it is
// drawn and, once pressed, pauses the level; the HUD slides out whole
// under a panel and back into place; Esc presses the pause button in play
// and the open panel's close button in a panel.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "app/data/consts.h"
#include "app/data/data_center.h"
#include "app/data/recorder_center.h"
#include "app/shell/all_components.h"
#include "engine/animation/tween_animation.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/input/input_module.h"
#include "engine/input/test_input_source.h"
#include "engine/resources/component_registry.h"
#include "engine/resources/resources.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "hud/level_options.h"
#include "hud/ui_level.h"
#include "maincity/ui_animator.h"
#include "net/net_figthting_big_ui.h"
#include "tests/hud/root_screen_fixture.h"

namespace {

class RootLayout : public roottest::RootOnScreen {
 protected:
  // The root at 1334 x 750 set up as a survival level, its pause panel able
  // to close.
  UILevel* MakeInPlay() {
    UILevel* root = Make(1334, 750);
    if (!root) return nullptr;
    DataCenter::Instance().m_GameArgs.Mode = GameMode::Survival;
    if (root->levelOptions) root->levelOptions->Init("1001", root, nullptr);
    return root;
  }

  // 44 canvas units in pixels, less half a pixel of rounding: the width
  // decides on narrower screens than the reference.
  static float SideMargin(int width, int height) {
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    return 44 * (w / h < 1334.0f / 750 ? w / 1334 : h / 750) - 0.5f;
  }

  // The HUD's groups: the objects the root's slide moves.
  static std::vector<eng::Object*> Groups(UILevel& root) {
    std::vector<eng::Object*> groups;
    if (const UIAnimator* slide = root.object().GetComponent<UIAnimator>())
      for (const auto& tween : slide->UIList)
        if (tween) groups.push_back(&tween->object());
    return groups;
  }

  // What play shows only at times: the reload offer, the hunger warning,
  // every buff, the grenade's cancel zone, the vending machine's buy button,
  // the airdrop message.
  static void ShowAtTimes(UILevel& root) {
    for (const char* name : {"ChangeWeapon/ReloadButton", "hungerWarring", "Tween_Shot_Run_Grenade/NoGrenade",
                             "AutoMatBuyButton/buyBtn", "SupplyUI/Message"})
      if (eng::Transform* widget = root.transform().Find(name)) widget->object().SetActive(true);
    if (eng::Transform* buffs = root.transform().Find("Buff"))
      for (int i = 0; i < buffs->childCount(); ++i) buffs->GetChild(i).object().SetActive(true);
  }
  // The above, and the players' cards of a match of four.
  static void ShowEverything(UILevel& root) {
    ShowAtTimes(root);
    if (root.netInfo) root.netInfo->object().SetActive(true);
    for (int place = 1; place <= 4; ++place) PutCard(root, place);
  }

  struct Picture {
    const eng::Object* object;
    eng::Rect rect;
  };
  // Every shown picture and caption under `group`, where it is drawn.
  static std::vector<Picture> Pictures(const eng::Object& group) {
    std::vector<Picture> out;
    for (const eng::Graphic* g : group.GetComponentsInChildren<eng::Graphic>()) {
      if (!(g->color.a > 0)) continue;
      if (const eng::RectTransform* rt = g->object().GetComponent<eng::RectTransform>())
        out.push_back({&g->object(), rt->screenRect()});
    }
    return out;
  }

};

bool Overlap(const eng::Rect& a, const eng::Rect& b) {
  constexpr float kSlack = 0.5f;  // rounding of the canvas scale
  return a.xMin() < b.xMax() - kSlack && b.xMin() < a.xMax() - kSlack && a.yMin() < b.yMax() - kSlack &&
         b.yMin() < a.yMax() - kSlack;
}

eng::Rect ScreenRectOf(const eng::Object& o) { return o.GetComponent<eng::RectTransform>()->screenRect(); }

bool Inside(const eng::Rect& inner, const eng::Rect& outer) {
  constexpr float kSlack = 0.5f;
  return inner.xMin() >= outer.xMin() - kSlack && inner.xMax() <= outer.xMax() + kSlack &&
         inner.yMin() >= outer.yMin() - kSlack && inner.yMax() <= outer.yMax() + kSlack;
}

bool Under(const eng::Object* o, const eng::Object& ancestor) {
  for (const eng::Transform* t = &o->transform(); t; t = t->parent())
    if (&t->object() == &ancestor) return true;
  return false;
}

TEST_F(RootLayout, HudGroupsShownTogetherNeverOverlapAndKeepClearOfTheSides) {
  for (const roottest::Screen& s : roottest::kScreens) {
    SCOPED_TRACE(std::to_string(s.width) + " x " + std::to_string(s.height));
    UILevel* root = Make(s.width, s.height);
    ASSERT_TRUE(root);
    ShowEverything(*root);
    engine.Module<eng::UiSystem>().Layout();
    const std::vector<eng::Object*> groups = Groups(*root);
    ASSERT_GE(groups.size(), 12u);
    const float w = static_cast<float>(s.width);
    const float side = SideMargin(s.width, s.height);
    std::vector<std::vector<Picture>> pictures;
    for (const eng::Object* group : groups) {
      pictures.push_back(Pictures(*group));
      EXPECT_FALSE(pictures.back().empty()) << group->name();
      for (const Picture& p : pictures.back()) {
        EXPECT_GE(p.rect.xMin(), side) << group->name() << "/" << p.object->name();
        EXPECT_LE(p.rect.xMax(), w - side) << group->name() << "/" << p.object->name();
      }
    }
    for (std::size_t i = 0; i < groups.size(); ++i)
      for (std::size_t j = i + 1; j < groups.size(); ++j)
        for (const Picture& a : pictures[i])
          for (const Picture& b : pictures[j])
            if (Overlap(a.rect, b.rect))
              ADD_FAILURE() << groups[i]->name() << "/" << a.object->name() << " overlaps " << groups[j]->name()
                            << "/" << b.object->name();
    eng::Destroy(root->object());
    engine.RunFrames(1, 0.02f);
  }
}

// The players' places under "netInfo" in network play: an empty place draws
// nothing, so a match of two or three shows no more cards than it has; each
// place holds the card put in it. The four places and the buff-tip strip,
// which the level root moves for network play, stand on the screen clear of
// its sides, apart from one another and from everything else the network
// HUD draws, on every screen.
TEST_F(RootLayout, ThePlayersCardsStandApartInNetworkPlayAndAnEmptyPlaceDrawsNothing) {
  struct Mode {
    GameMode mode;
    const char* level;
  };
  const Mode modes[] = {{GameMode::Wifi_Survival, "1001"}, {GameMode::Wifi_Defense, "Net2004"}};
  // Drawn over the whole screen, or not HUD at all: the panels over play,
  // the markers that follow enemies and players.
  const char* notHud[] = {"ScreenDragArea", "damageRed", "doDamageAni", "bigMask", "black", "LevelOptions",
                          "Shop", "LevelUp", "ReviveDead", "Accounts", "LevelInfo", "NoviceBootUI",
                          "MinMap/BigMap", "GrowBlind", "Crit", "RoleTips"};
  for (const Mode& m : modes)
    for (const roottest::Screen& s : roottest::kScreens) {
      SCOPED_TRACE(std::string(m.level) + " on " + s.Name());
      UILevel* root = MakeInNetworkPlay(s, m.mode, m.level);
      ASSERT_TRUE(root && root->netInfo);
      ASSERT_TRUE(root->netInfo->object().activeInHierarchy());
      ShowAtTimes(*root);
      eng::UiSystem& ui = engine.Module<eng::UiSystem>();
      std::vector<eng::Transform*> places;
      for (int place = 1; place <= 4; ++place) {
        places.push_back(root->netInfo->Find(NetFigthtingBigUI::CardPlace(place)));
        ASSERT_TRUE(places.back()) << place;
      }

      // The cards come one by one, as the players' roles are made.
      std::vector<eng::Object*> cards;
      for (int players = 0; players <= 4; ++players) {
        SCOPED_TRACE(std::to_string(players) + " cards");
        if (players > 0) {
          cards.push_back(PutCard(*root, players));
          ASSERT_TRUE(cards.back());
        }
        ui.Layout();
        for (std::size_t k = 0; k < places.size(); ++k) {
          const std::vector<Picture> drawn = Pictures(places[k]->object());
          if (k >= cards.size()) {
            for (const Picture& p : drawn)
              ADD_FAILURE() << places[k]->object().name() << " is empty but draws " << p.object->name();
            continue;
          }
          EXPECT_FALSE(drawn.empty()) << cards[k]->name();
          for (const Picture& p : drawn)
            EXPECT_TRUE(Under(p.object, *cards[k])) << places[k]->object().name() << " draws " << p.object->name();
          EXPECT_TRUE(Inside(ScreenRectOf(*cards[k]), ScreenRectOf(places[k]->object())))
              << cards[k]->name() << " spills out of " << places[k]->object().name();
        }
      }

      // The strip's whole row, as any of its tips may show.
      std::vector<const eng::Object*> placed;
      for (const eng::Transform* place : places) placed.push_back(&place->object());
      const eng::Transform* buffs = root->transform().Find("Buff");
      ASSERT_TRUE(buffs);
      placed.push_back(&buffs->object());
      std::vector<eng::Rect> rects;
      const float side = SideMargin(s.width, s.height);
      for (const eng::Object* o : placed) {
        rects.push_back(ScreenRectOf(*o));
        const eng::Rect& r = rects.back();
        EXPECT_GT(r.width * r.height, 1.0f) << o->name() << " is shrunk to nothing";
        EXPECT_GE(r.xMin(), side) << o->name();
        EXPECT_LE(r.xMax(), s.width - side) << o->name();
        EXPECT_GE(r.yMin(), -0.5f) << o->name();
        EXPECT_LE(r.yMax(), s.height + 0.5f) << o->name();
      }
      for (std::size_t i = 0; i < placed.size(); ++i)
        for (std::size_t j = i + 1; j < placed.size(); ++j)
          EXPECT_FALSE(Overlap(rects[i], rects[j])) << placed[i]->name() << " overlaps " << placed[j]->name();
      std::size_t others = 0;
      for (const Picture& p : Pictures(root->object())) {
        if (Under(p.object, root->netInfo->object()) || Under(p.object, buffs->object())) continue;
        const bool skipped = std::any_of(std::begin(notHud), std::end(notHud), [&](const char* name) {
          const eng::Transform* t = root->transform().Find(name);
          return t && Under(p.object, t->object());
        });
        if (skipped) continue;
        ++others;
        const std::string what = p.object->transform().parent()->object().name() + "/" + p.object->name();
        for (std::size_t k = 0; k < placed.size(); ++k)
          if (Overlap(rects[k], p.rect)) ADD_FAILURE() << placed[k]->name() << " overlaps " << what;
      }
      EXPECT_GE(others, 30u) << "the network HUD was not up";
      eng::Destroy(root->object());
      engine.RunFrames(1, 0.02f);
    }
}

TEST_F(RootLayout, TheHudSlidesOutWholeUnderAPanelAndBackIntoPlace) {
  UILevel* root = MakeInPlay();
  ASSERT_TRUE(root && root->levelOptions);
  ShowEverything(*root);
  engine.Module<eng::UiSystem>().Layout();
  const std::vector<eng::Object*> groups = Groups(*root);
  std::vector<std::vector<Picture>> before;
  for (const eng::Object* group : groups) before.push_back(Pictures(*group));

  root->PashAndOptionOnClick();
  engine.RunFrames(30, 0.02f);  // the slide runs on real time while the level stands still
  ASSERT_FLOAT_EQ(eng::Time::timeScale(), 0);
  // What is no HUD group: the screen-wide layers, the panels and the
  // messages that tell of the panels' events.
  const char* notHud[] = {"ScreenDragArea", "damageRed", "doDamageAni", "bigMask", "black", "LevelOptions",
                          "Shop", "LevelUp", "ReviveDead", "Accounts", "LevelInfo", "SupplyUI", "PickInfo",
                          "Crit", "GrowBlind", "RoleTips", "TaskFinshText", "BossDJS", "DefTypeUI",
                          "FilmTypeUI", "NoviceBootUI", "MinMap/BigMap"};
  for (const Picture& p : Pictures(root->object())) {
    const bool inGroup = std::any_of(groups.begin(), groups.end(), [&](const eng::Object* g) { return Under(p.object, *g); });
    if (inGroup) {
      EXPECT_LE(p.rect.width * p.rect.height, 1.0f) << p.object->name() << " is still on screen";
      continue;
    }
    const bool other = std::any_of(std::begin(notHud), std::end(notHud), [&](const char* name) {
      const eng::Transform* t = root->transform().Find(name);
      return t && Under(p.object, t->object());
    });
    EXPECT_TRUE(other) << p.object->name() << " belongs to no HUD group and stays while the HUD slides out";
  }

  root->levelOptions->Close();
  engine.RunFrames(30, 0.02f);
  for (std::size_t i = 0; i < groups.size(); ++i) {
    const std::vector<Picture> after = Pictures(*groups[i]);
    ASSERT_EQ(after.size(), before[i].size()) << groups[i]->name();
    for (std::size_t k = 0; k < after.size(); ++k) {
      SCOPED_TRACE(groups[i]->name() + "/" + after[k].object->name());
      EXPECT_NEAR(after[k].rect.x, before[i][k].rect.x, 0.5f);
      EXPECT_NEAR(after[k].rect.y, before[i][k].rect.y, 0.5f);
      EXPECT_NEAR(after[k].rect.width, before[i][k].rect.width, 0.5f);
      EXPECT_NEAR(after[k].rect.height, before[i][k].rect.height, 0.5f);
    }
  }
}

TEST_F(RootLayout, EscPausesInPlayAndClosesTheOpenPanel) {
  UILevel* root = MakeInPlay();
  ASSERT_TRUE(root && root->levelOptions);
  eng::TestInputSource& keys = engine.Module<eng::InputModule>().UseTestSource();
  auto tap = [&](eng::Key key) {
    keys.KeyDown(key);
    keys.KeyUp(key);
    engine.RunFrames(2, 0.02f);
  };
  tap(eng::Key::Escape);
  EXPECT_TRUE(root->menus().IsOpen(MenuScreen::Pause)) << "Esc in play presses the pause button";
  engine.RunFrames(30, 0.02f);  // the panel has grown in
  tap(eng::Key::Escape);
  EXPECT_FALSE(root->menus().IsOpen(MenuScreen::Pause)) << "Esc in the panel presses its close button";
  EXPECT_GT(eng::Time::timeScale(), 0);
}

TEST_F(RootLayout, TheRootsWidgetsStayOnScreenAndClearOfTheSides) {
  const char* widgets[] = {"Bars",   "hungerWarring", "Flashlight", "netInfo",    "RoleTips",
                           "RescueNumGO", "PauseButton", "TaskFinshText", "BossDJS"};
  for (const roottest::Screen& s : roottest::kScreens) {
    SCOPED_TRACE(std::to_string(s.width) + " x " + std::to_string(s.height));
    UILevel* root = Make(s.width, s.height);
    ASSERT_TRUE(root);
    // The hidden ones too, as they show during play.
    for (const char* name : widgets)
      if (eng::Transform* widget = root->transform().Find(name)) widget->object().SetActive(true);
    engine.Module<eng::UiSystem>().Layout();
    const float w = static_cast<float>(s.width), h = static_cast<float>(s.height);
    const float side = SideMargin(s.width, s.height);
    for (const char* name : widgets) {
      SCOPED_TRACE(name);
      eng::Transform* widget = root->transform().Find(name);
      ASSERT_TRUE(widget);
      const eng::Rect r = widget->object().GetComponent<eng::RectTransform>()->screenRect();
      EXPECT_GE(r.xMin(), side);
      EXPECT_LE(r.xMax(), w - side);
      EXPECT_GE(r.yMin(), -0.5f);
      EXPECT_LE(r.yMax(), h + 0.5f);
    }
    eng::Destroy(root->object());
    engine.RunFrames(1, 0.02f);
  }
}

TEST_F(RootLayout, ThePauseButtonIsHitWhereItIsDrawnAndPauses) {
  UILevel* root = MakeInPlay();
  ASSERT_TRUE(root);
  const eng::Rect r = root->transform().Find("PauseButton")->object().GetComponent<eng::RectTransform>()->screenRect();
  const eng::Vector2 centre{r.x + r.width / 2, r.y + r.height / 2};
  eng::UiSystem& ui = engine.Module<eng::UiSystem>();
  const eng::Object* hit = ui.Raycast(centre);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->name(), "PauseButton");
  eng::TestInputSource& finger = engine.Module<eng::InputModule>().UseTestSource();
  finger.Press(1, centre);
  finger.Release(1, centre);
  engine.RunFrames(2, 0.02f);
  EXPECT_TRUE(root->menus().IsOpen(MenuScreen::Pause));
  EXPECT_FLOAT_EQ(eng::Time::timeScale(), 0);
}

}  // namespace
