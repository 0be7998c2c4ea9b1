/*
 * Gives the pickers their common steps: filling in texts and pictures, finding the hub view and
 * starting a level. A picker writes its choice into UserArgs first and then calls Launch, which
 * reads the level from there for the log and hands control to the hub's launch sequence.
 */
#include "maincity/map_picker_widgets.h"

#include "app/data/data_center.h"
#include "app/data/language.h"
#include "engine/base/log.h"
#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/resources/resources.h"
#include "engine/ui/image.h"
#include "maincity/ui_animator.h"
#include "maincity/ui_main_city.h"

namespace maps {

namespace {
// The hub's interface sound of every picker's start.
constexpr int kStartSound = 6;
}  // namespace

void Localise(const eng::Ref<eng::Text>& text) {
  if (text) text->SetText(Language::Instance().GetText(text->object().name()));
}

bool ShowPicture(const eng::Ref<eng::Image>& image, const std::string& path) {
  if (!image) return false;
  if (!image->engine().Module<eng::Resources>().Exists(path)) return false;
  image->SetSprite(path);
  return true;
}

std::string Fill(std::string text, std::string_view value) {
  for (std::size_t at = text.find('*'); at != std::string::npos; at = text.find('*', at + value.size()))
    text.replace(at, 1, value);
  return text;
}

void Launch(eng::Component& picker, UIMainCity* view, UIAnimator* panel) {
  const UserArgs& args = DataCenter::Instance().m_UserArgs;
  eng::Log::Info("Maps: start " + args.levelXmlName + " (scene " + std::to_string(args.selcetLevelSceneID) + ") from " +
                 picker.object().name());
  // Sound and panel come before the test for a missing hub, so the panel closes in either case.
  if (view) view->PlaySound(kStartSound);
  if (panel) panel->PlayBack();
  if (!view) {
    eng::Log::Warning("Maps: " + picker.object().name() + " has no hub view; the launch sequence does not run");
    return;
  }
  picker.StartSequence(view->LaunchSequence());
}

UIMainCity* HubOf(const eng::Component& picker, UIMainCity* given) {
  return given ? given : UIMainCity::Of(picker.object());
}

}  // namespace maps
