// UI widgets made from templates: fields set by name, widget events bound
// to operations of other components.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/render_components.h"
#include "engine/resources/component_registry.h"
#include "engine/resources/object_template.h"
#include "engine/resources/resources.h"
#include "engine/ui/button.h"
#include "engine/ui/joystick.h"
#include "engine/ui/pointer_dispatcher.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_components.h"
#include "engine/ui/ui_system.h"
#include "tests/support/asset_folder.h"

namespace {

// Target of the bindings under test. Its three operations take no argument, an int and a string,
// so each form of authored argument has something to land in, and each leaves a trace the tests
// can read back.
class Panel : public eng::Component {
 public:
  int opened = 0;
  // Starts at a value no binding here passes, so a 7 can only come from SetMusic.
  int music = -1;
  std::vector<std::string> calls;
  void Open() { ++opened; }
  void SetMusic(int v) { music = v; }
  void Note(const std::string& what) { calls.push_back(what); }
};

class UiTemplates : public ::testing::Test {
 protected:
  // Templates name component types and operations as strings, so the registry has to know them
  // before a test calls Make(). Op pairs the string used in a binding with the member function it
  // runs.
  UiTemplates() {
    eng::ComponentRegistry& registry = engine.Module<eng::ComponentRegistry>();
    eng::RegisterUiComponents(registry);
    eng::RegisterRenderComponents(registry);
    registry.Register<Panel>("Panel").Op("Open", &Panel::Open).Op("SetMusic", &Panel::SetMusic).Op("Note", &Panel::Note);
  }

  // Writes the JSON as a prefab file and loads it back through Resources, so a test covers the
  // whole path from file to live objects. The load path leaves out the .prefab ending. Returns the
  // template's root object.
  eng::Object& Make(const std::string& json) {
    assets.Write("UI/Panel.prefab", json);
    auto tmpl = engine.Module<eng::Resources>().LoadTemplate("UI/Panel");
    EXPECT_TRUE(tmpl);
    return eng::Instantiate(*tmpl);
  }

  // Must stay declared before the engine: members are built in this order, and the engine's
  // configuration takes the folder's root.
  testsupport::AssetFolder assets;
  eng::Engine engine{eng::EngineConfig{assets.root()}};
};

TEST_F(UiTemplates, AButtonsClickRunsTheOperationItIsBoundTo) {
  eng::Object& root = Make(R"({
    "components": [{"type": "Canvas"}, {"type": "Panel"}],
    "children": [{"name": "Open", "components": [
      {"type": "RectTransform", "fields": {"anchoredPosition": [-500, -300], "sizeDelta": [200, 80]}},
      {"type": "Image", "fields": {"color": [1, 0.5, 0, 1]}},
      {"type": "Button", "bindings": {"onClick": [{"target": "", "component": "Panel", "op": "Open"}]}}]}]
  })");
  auto& ui = engine.Module<eng::UiSystem>();
  // The button's anchoredPosition added to the centre (667, 375) gives (167, 75), the middle of
  // its 200 x 80 rect. No frame is run between making the objects and pressing.
  const eng::Vector2 at{667 - 500, 375 - 300};  // the canvas's centre is the screen's
  ui.pointers().Press(1, at);
  ui.pointers().Release(1, at);
  EXPECT_EQ(root.GetComponent<Panel>()->opened, 1);
}

TEST_F(UiTemplates, AToggleRunsItsBindingWithTheAuthoredArgumentAndCodeListenersGetTheValue) {
  eng::Object& root = Make(R"({
    "components": [{"type": "Canvas"}, {"type": "Panel"}],
    "children": [{"name": "Music", "components": [
      {"type": "Image"},
      {"type": "Toggle", "fields": {"isOn": true},
       "bindings": {"onValueChanged": [{"target": "", "component": "Panel", "op": "SetMusic", "arg": 7}]}}]}]
  })");
  auto* toggle = root.transform().Find("Music")->object().GetComponent<eng::Toggle>();
  ASSERT_NE(toggle, nullptr);
  EXPECT_TRUE(toggle->isOn);
  std::vector<bool> seen;
  // The same event feeds two kinds of receiver: the authored binding passes its fixed 7, while
  // this listener gets the new state, false, because the click flips a toggle that started on.
  toggle->onValueChanged.AddListener([&](bool on) { seen.push_back(on); });
  engine.Module<eng::UiSystem>().pointers().Press(1, {667, 375});
  engine.Module<eng::UiSystem>().pointers().Release(1, {667, 375});
  EXPECT_EQ(root.GetComponent<Panel>()->music, 7);
  EXPECT_EQ(seen, (std::vector<bool>{false}));
  // The toggle is off by now, so this is a real change of value, and the count staying at 1 shows
  // that it raised no event.
  toggle->SetIsOnWithoutNotify(true);
  EXPECT_EQ(seen.size(), 1u);
}

TEST_F(UiTemplates, AJoysticksEventsRunTheirBoundOperationsInOrder) {
  eng::Object& root = Make(R"({
    "components": [{"type": "Canvas"}, {"type": "Panel"}],
    "children": [{"name": "GrenadeJoystick", "components": [
      {"type": "RectTransform", "fields": {"sizeDelta": [200, 200]}},
      {"type": "Image"},
      {"type": "Joystick", "bindings": {
        "onTouchStart": [{"target": "", "component": "Panel", "op": "Note", "arg": "OnTouchStart"}],
        "onMoveStart": [{"target": "", "component": "Panel", "op": "Note", "arg": "OnMoveStart"}],
        "onMove": [{"target": "", "component": "Panel", "op": "Note", "arg": "ReadyGrende"}],
        "onTouchUp": [{"target": "", "component": "Panel", "op": "Note", "arg": "UseGrende"}]}}]}]
  })");
  auto& pointers = engine.Module<eng::UiSystem>().pointers();
  pointers.Press(1, {667, 375});
  // A single move of 33 pixels to the right raises both onMoveStart and onMove, in that order.
  // Press and release supply the first and last entries.
  pointers.Move(1, {700, 375});
  pointers.Release(1, {700, 375});
  EXPECT_EQ(root.GetComponent<Panel>()->calls,
            (std::vector<std::string>{"OnTouchStart", "OnMoveStart", "ReadyGrende", "UseGrende"}));
}

TEST_F(UiTemplates, TextAndCameraFieldsAreSetByName) {
  eng::Object& root = Make(R"({
    "components": [{"type": "Camera", "fields": {"fieldOfView": 40, "cullingMask": 70516736,
                                                 "targetTextureName": "MinMap", "targetTextureSize": [128, 128]}}],
    "children": [{"name": "Label", "components": [
      {"type": "Text", "fields": {"text": "<b>生存</b>", "fontSize": 28, "alignment": 4, "color": [1, 0, 0]}}]}]
  })");
  auto* camera = root.GetComponent<eng::Camera>();
  EXPECT_FLOAT_EQ(camera->fieldOfView, 40);
  // Compared as a whole integer, so a mask that lost bits on its way through the JSON number would
  // show.
  EXPECT_EQ(camera->cullingMask, 70516736);
  EXPECT_TRUE(camera->targetTexture.valid());
  auto* text = root.transform().Find("Label")->object().GetComponent<eng::Text>();
  // The field keeps the markup as written; tags are not stripped when it is set.
  EXPECT_EQ(text->text, "<b>生存</b>");
  EXPECT_EQ(text->alignment, eng::TextAnchor::MiddleCenter);
  // Three authored numbers are enough for a colour: alpha comes out as 1.
  EXPECT_EQ(text->color, (eng::Color{1, 0, 0, 1}));
}

}  // namespace
