// The panel base: one wake-up order (listeners, controls, texts) for every
// panel, its captions localised by object name, and its listeners removed
// when its object goes.
#include "hud/base_ui.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/text.h"
#include "tests/hud/options_fixture.h"

namespace {

std::vector<std::string> g_calls;

// Records its calls and what its first caption read when its controls were bound.
class FullPanel : public BaseUI {
 protected:
  void addEventListener() override { g_calls.push_back("listeners"); }
  void bindUIListener() override {
    g_calls.push_back("controls" + std::string(Texts.empty() || !Texts[0] ? "" : " (" + Texts[0]->text + ")"));
  }
  void removeEventListener() override { g_calls.push_back("removed"); }
};

// Only binds its controls; the base's listener operations do nothing.
class ControlsOnly : public BaseUI {
 protected:
  void bindUIListener() override { g_calls.push_back("controls"); }
};

class OptionsPanelBase : public ::testing::Test, protected optionstest::Scene {
 protected:
  OptionsPanelBase() { g_calls.clear(); }

  eng::Text& Caption(eng::Object& panel, const std::string& id) {
    eng::Object& go = engine.CreateObject(id);
    go.transform().SetParent(&panel.transform());
    eng::Text& text = go.AddComponent<eng::Text>();
    text.SetText("as authored");
    return text;
  }
  // A panel that wakes at its first activation, with its captions set first.
  template <class P>
  P& Panel(const std::vector<std::string>& captions, bool withEmptyEntry = false) {
    eng::Object& go = engine.CreateObject("Panel");
    go.SetActive(false);
    P& panel = go.AddComponent<P>();
    for (const std::string& id : captions) panel.Texts.push_back(&Caption(go, id));
    if (withEmptyEntry) panel.Texts.insert(panel.Texts.begin(), nullptr);
    go.SetActive(true);
    return panel;
  }
};

TEST_F(OptionsPanelBase, WakeUpRegistersThenBindsThenLocalisesAndDestructionRemoves) {
  FullPanel& panel = Panel<FullPanel>({"GoldText"});
  EXPECT_EQ(g_calls, (std::vector<std::string>{"listeners", "controls (as authored)"}));
  EXPECT_EQ(panel.Texts[0]->text, "Gold");
  EXPECT_FALSE(panel.isInited);
  engine.Destroy(panel.object());
  engine.RunFrames(1, 0.02f);
  EXPECT_EQ(g_calls.back(), "removed");
}

TEST_F(OptionsPanelBase, CaptionsReadTheirObjectsTextOrUndefinedTextAndEmptyEntriesAreSkipped) {
  const struct {
    std::vector<std::string> ids;
    bool emptyEntry;
    std::vector<std::string> shown;
  } cases[] = {{{"GoldText", "NoSuchTextId"}, false, {"Gold", "Undefined text"}},
               {{"GrenadeText"}, true, {"Grenade"}},
               {{}, false, {}},
               {{}, true, {}}};
  for (const auto& c : cases) {
    FullPanel& panel = Panel<FullPanel>(c.ids, c.emptyEntry);
    std::vector<std::string> shown;
    for (const auto& text : panel.Texts)
      if (text) shown.push_back(text->text);
    EXPECT_EQ(shown, c.shown);
  }
}

TEST_F(OptionsPanelBase, APanelOverridingOnlyItsControlsKeepsTheOrderAndRelocalisesOnRequest) {
  ControlsOnly& panel = Panel<ControlsOnly>({"GoldText"});
  EXPECT_EQ(g_calls, std::vector<std::string>{"controls"});
  panel.Texts[0]->SetText("changed");
  panel.setText();
  EXPECT_EQ(panel.Texts[0]->text, "Gold");
  engine.Destroy(panel.object());
  engine.RunFrames(1, 0.02f);
  EXPECT_EQ(g_calls, std::vector<std::string>{"controls"});
}

}  // namespace
