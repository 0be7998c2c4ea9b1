// The role picker: browse the roles of the role showcase, read each one's data
// and stat bars, choose one, try a try-first role by video, buy a gem-priced
// role; the condition-unlock table runs at every hub start (InitUnlockRole).
//
// The picker reaches the showcase on the object tagged
// "T_MainCityRolePoint"; without it, or with no listed role, every control
// does nothing. Sounds and the gem display go through the hub view when the
// block sits in one, else through the hub events.
#pragma once

#include <string>
#include <vector>

#include "engine/base/ref.h"
#include "engine/core/component.h"
#include "engine/core/sequence.h"

namespace eng {
class Button;
class Image;
class Object;
class Text;
}  // namespace eng
class ImageAnimator;
class MainRolePrefab;
class RoleBase;
class UIMainCity;

class SelectRole : public eng::Component {
 public:
  // Main-city sound indexes.
  static constexpr int kBrowseSound = 10;
  static constexpr int kUnlockSound = 28;
  static constexpr int kRefusedSound = 36;
  static constexpr float kVoiceLife = 5;  // seconds a pose voice object lives
  static constexpr const char* kVoiceFolder = "Audio\\SFX\\Prefab\\";

  void InitUnlockRole();
  void Init(eng::Object* shownModel);
  void Open();
  void Ready();
  void UpdateRoleList();

  void UpdateText();
  void UpdateShowRole(RoleBase* r);
  void LeftOnClick();
  void RightOnClick();
  void Sure();
  void Exit();
  void TryUseRole();
  void VidoOpen();
  void TryUseAdSuccess();
  void UnLockGem();
  void playAnimator();
  void UpdateUnLock(RoleBase* r);
  void UpdateUnlockRaate(const std::string& roleName);
  void UpdateInfo(RoleBase* r);
  void UpdateNoUnLock();
  // The block's back button: the picker's own exit, then the hub's close.
  void Back();

  // "SFX_" + the id without its first letter + "_" + what + "_pfb".
  static std::string VoicePath(const std::string& role, const char* what);

  // Template fields.
  eng::Ref<eng::Button> sureBtn, tryUseBtn, unlockBtn;
  eng::Ref<eng::Object> unLockType;
  eng::Ref<eng::Text> unLockTypeText;
  eng::Ref<eng::Object> rateBlock;  // the progress block around the bar and its text
  eng::Ref<eng::Image> unlockRatre;
  eng::Ref<eng::Text> rateText;
  std::vector<eng::Ref<eng::Text>> texts;
  eng::Ref<eng::Text> roleName, weight, age, wepon, Info, superPower, selectIndexText;
  eng::Ref<eng::Object> touch;
  eng::Ref<ImageAnimator> hpImage, speedImage, vitImage, lukImage, stomachImage;
  eng::Ref<eng::Object> lockImage, infoOk, infoNo;
  std::vector<eng::Ref<eng::Object>> unLockEffect;
  eng::Ref<eng::Object> loading;

  // State.
  eng::Ref<RoleBase> currectRole;
  eng::Ref<MainRolePrefab> mrp;
  int index = 0;
  int roleNumber = 0;
  std::string lastLangue;
  std::string weaponText, weightText, ageText, unlockText;
  eng::Ref<eng::Object> roleSound;

 private:
  bool Inert() const;
  void PlaySound(int index);
  void UpdateGem();
  void ShowIndex(int position);
  void MakeCurrent(const RoleBase& role);
  // Makes the voice at the role's model; plays it with the sound option on.
  eng::Object* Voice(const RoleBase& role, const char* what);
  static eng::Sequence DestroyLater(eng::Ref<eng::Object> target, float seconds);
};
