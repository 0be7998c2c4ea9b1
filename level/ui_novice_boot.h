// The tutorial's HUD block: teaching lines, markers and the controls it
// reveals one lesson at a time.
//
// Files: ui_novice_boot.cpp (set-up, the move lesson, the way out),
// ui_novice_boot_steps.cpp (the lessons the step triggers start).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/ref.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/sequence.h"

namespace eng {
class AudioSource;
class Joystick;
class Text;
}  // namespace eng
class NoviceBoot;
class RoleBase;
class UILevel;

class UINoviceBoot : public eng::Component {
 public:
  // Where Init finds the HUD controls the lessons reveal, under the level
  // root, when the template leaves hideUI empty (index: control).
  static const std::vector<std::string_view>& HideUIPaths();
  static constexpr std::string_view kMoveJoyPath = "MoveJoystick";

  void Init(UILevel* ui);
  void InitRole(RoleBase* role);
  // The first lesson, once the intro has ended; `music` is the tutorial's.
  void ShowExit(eng::AudioSource* music);

  // The lessons, started by the environment's step triggers.
  void ShowShot();
  void ShowRun();
  void ShowBuy();
  void ShowGreande();
  void ShowCan();
  void OnLight();
  void EndTeach();
  void CloseBuy();
  // Records the finished tutorial, grants starting gold to an empty purse
  // and goes to the main city.
  void ExitNoviceBoot();

  // The move lesson also ends on a move the stick did not make (keys).
  void Update() override;
  void OnDestroy() override;

  eng::Ref<NoviceBoot> noviceBoot;
  eng::Ref<eng::Object> levelName;  // template
  eng::Ref<UILevel> uilevel;
  eng::Ref<eng::Object> exitBtn;              // template
  std::vector<eng::Ref<eng::Object>> hideUI;  // template, or filled from the level root
  std::vector<eng::Ref<eng::Text>> texts;     // template
  eng::Ref<RoleBase> role;
  eng::Ref<eng::AudioSource> music;
  eng::Ref<eng::Object> green1, green2, green3, green4, green5;  // template
  eng::Ref<eng::Joystick> moveJoy;                               // template, or the level root's stick
  eng::Ref<eng::Text> teachText1, teachText2;                    // template
  eng::Ref<eng::AudioSource> musicOnClick;

 private:
  void FillFromLevelRoot(UILevel* ui);
  void OnMoveStart();
  void PlayHint();
  void Type(const eng::Ref<eng::Text>& line, std::string_view textId);
  void Clear(const eng::Ref<eng::Text>& line);
  void ShowControl(std::size_t index);
  eng::Object* Control(std::size_t index) const;
  // Puts a marker over the control of `index` and shows it.
  void MoveOnto(const eng::Ref<eng::Object>& marker, std::size_t index);

  eng::Sequence AfterMove();
  eng::Sequence AfterShot();
  eng::Sequence AfterRun();
  eng::Sequence AfterGreande();
  eng::Sequence AfterCan();
  eng::Sequence AfterLight();
  eng::Sequence AfterCloseBuy();

  bool moveListening_ = false;
};
