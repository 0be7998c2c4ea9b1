// The button with a selected look: its mark and caption colour follow
// Selected at each updateView, and a button without them is left alone.
#include <gtest/gtest.h>

#include "maincity/select_button.h"
#include "tests/maincity/maps_fixture.h"

namespace {

using mapstest::HubCanvas;

class MapsSelectButton : public HubCanvas {};

TEST_F(MapsSelectButton, TheMarkAndCaptionColourFollowSelected) {
  eng::Object& go = engine.CreateObject("Tab");
  SelectButton& button = go.AddComponent<SelectButton>();
  eng::Object& mark = engine.CreateObject("Mark");
  eng::Text& caption = engine.CreateObject("Caption").AddComponent<eng::Text>();
  button.SelectedImg = eng::Ref<eng::Object>(mark);
  button.BtnText = eng::Ref<eng::Text>(caption);
  button.SelectedColor = {1, 0.8f, 0.2f, 1};
  button.UnSelectedColor = {0.5f, 0.5f, 0.5f, 1};
  for (const bool selected : {true, false, true}) {
    SCOPED_TRACE(selected);
    button.Selected = selected;
    button.updateView();
    EXPECT_EQ(mark.activeSelf(), selected);
    EXPECT_EQ(caption.color.g, selected ? 0.8f : 0.5f);
  }
  SelectButton& bare = engine.CreateObject("Bare").AddComponent<SelectButton>();
  bare.Selected = true;
  bare.updateView();  // nothing to show: no failure
}

}  // namespace
