/*
 * Runs the role picker: shows one role of the showcase with its figures and lock state, and lets
 * the player choose it, try it for a video or buy it with gems. Init finds the showcase by its
 * tag. Open and the arrows get a role from it and pass it to UpdateShowRole, which sets
 * currectRole, the role the buttons then act on. Ownership is stored in RecorderCenter under the
 * role's name, while the role in use lives in the shared UserArgs. Browsing, choosing, trying and
 * buying do nothing while Inert() is true.
 */
#include "maincity/select_role.h"

#include "actors/role_base.h"
#include "app/data/app_logger_agent.h"
#include "app/data/app_logger_key.h"
#include "app/data/consts.h"
#include "app/data/data_center.h"
#include "app/data/language.h"
#include "app/data/recorder_center.h"
#include "app/data/rewarded_video_ad.h"
#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/resources/resources.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"
#include "maincity/image_animator.h"
#include "maincity/main_city_role_changed_black.h"
#include "maincity/main_role_prefab.h"
#include "maincity/role_texts.h"
#include "maincity/role_unlock_rules.h"
#include "maincity/ui_main_city.h"

namespace {

constexpr const char* kPage = "UI_RoleList";
constexpr const char* kStandTag = "T_MainCityRolePoint";
constexpr const char* kComingSoon = "coming soon...";

// A widget is switched through the object it sits on, a plain object directly by the overload
// below. Both ignore an unset reference.
template <class T>
void Show(const eng::Ref<T>& widget, bool on) {
  if (widget) widget->object().SetActive(on);
}
void Show(const eng::Ref<eng::Object>& object, bool on) {
  if (object) object->SetActive(on);
}
void Write(const eng::Ref<eng::Text>& text, std::string value) {
  if (text) text->SetText(std::move(value));
}
std::string Text(std::string_view id) { return Language::Instance().GetText(id); }

void NormalLook(const RoleBase& role) {
  if (auto* look = role.object().GetComponent<MainCityRoleChangedBlack>()) look->GotOWirte();
}

// The role's own myAnim comes first, and the component lookup is the fallback. The result may be
// null, so callers check it.
eng::Animator* AnimatorOf(const RoleBase& role) {
  return role.myAnim ? role.myAnim.get() : role.object().GetComponent<eng::Animator>();
}

}  // namespace

// The first character of the role's name is dropped: "C10032" with "Pose" ends in
// "SFX_10032_Pose_pfb". The empty name is handled apart because substr(1) throws on an empty
// string.
std::string SelectRole::VoicePath(const std::string& role, const char* what) {
  return std::string(kVoiceFolder) + "SFX_" + (role.empty() ? "" : role.substr(1)) + "_" + what + "_pfb";
}

// Once this is false, mrp and currectRole are both set, and the handlers use them without further
// checks.
bool SelectRole::Inert() const { return !mrp || mrp->GetRoleLength() == 0 || !currectRole; }

// Calls the hub directly when one is found for this object, and otherwise sends the same index as
// an event. UpdateGem follows the same pattern.
void SelectRole::PlaySound(int soundIndex) {
  if (UIMainCity* view = UIMainCity::Of(object())) {
    view->PlaySound(soundIndex);
  } else {
    KvEventCenter::Instance().SendEvent(ev::MainCity_PlaySound_0i, soundIndex);
  }
}

void SelectRole::UpdateGem() {
  if (UIMainCity* view = UIMainCity::Of(object())) {
    view->UpdateGem();
  } else {
    KvEventCenter::Instance().SendEvent(ev::MainCity_UpdateGem);
  }
}

void SelectRole::InitUnlockRole() { roleunlock::ApplyAll(); }

// A null model, or one without a RoleBase, leaves currectRole empty, which makes the picker inert
// just as a missing showcase does.
void SelectRole::Init(eng::Object* shownModel) {
  currectRole = eng::Ref<RoleBase>(shownModel ? shownModel->GetComponent<RoleBase>() : nullptr);
  eng::Object* stand = engine().FindWithTag(kStandTag);
  mrp = eng::Ref<MainRolePrefab>(stand ? stand->GetComponent<MainRolePrefab>() : nullptr);
  UpdateText();
  lastLangue = DataCenter::Instance().m_UserArgs.language;
  roleNumber = mrp ? mrp->GetRoleLength() : 0;
  if (Inert()) eng::Log::Error("Role picker: no role showcase with a listed role; the picker does nothing");
}

// The four words are kept as members because UpdateUnLock and UpdateUnlockRaate put them before
// each role's values. Open calls this again after a language change.
void SelectRole::UpdateText() {
  for (const auto& text : texts) Language::Instance().SetText(text);
  weaponText = Text("GoodWaponText");
  weightText = Text("WeightText");
  ageText = Text("AgeText");
  unlockText = Text("ConditionText");
}

void SelectRole::Open() {
  AppLoggerAgent::Instance().OnSubStart(kPage);
  const std::string& language = DataCenter::Instance().m_UserArgs.language;
  if (language != lastLangue) {
    UpdateText();
    lastLangue = language;
  }
  // The page start is already logged at this point, but no widget is shown for an empty showcase.
  if (Inert()) {
    eng::Log::Info("Role picker opened without roles");
    return;
  }
  index = mrp->GetRoleIndex(DataCenter::Instance().m_UserArgs.currectRole);
  ShowIndex(index);
  UpdateShowRole(mrp->GetRoleBase(index));
  Show(touch, true);
  eng::Log::Info("Role picker opened");
}

void SelectRole::ShowIndex(int position) {
  // Positions count from 0 and the label from 1, so position 2 of 12 reads "3/12".
  Write(selectIndexText, std::to_string(position + 1) + "/" + std::to_string(roleNumber));
}

void SelectRole::UpdateShowRole(RoleBase* r) {
  if (!r || !mrp) return;
  // The role is searched for by pointer, and one that is not in the showcase's list is labelled as
  // the first.
  int position = 0;
  for (int i = 0; i < mrp->GetRoleLength(); ++i) {
    if (mrp->GetRoleBase(i) == r) position = i;
  }
  ShowIndex(position);
  currectRole = eng::Ref<RoleBase>(r);
  UpdateUnLock(r);
  const RoleArgs& a = r->roleArgs;
  if (MainRolePrefab::IsOwned(a.Name)) {
    Show(touch, true);
    // A role with useType 2 needs a video try even when owned. Until that try is recorded the
    // video button stands in for the choose button, so exactly one of the two is shown.
    const bool offerVideo = a.useType == 2 && !RecorderCenter::Instance().IsInTryUse(a.Name);
    Show(tryUseBtn, offerVideo);
    Show(sureBtn, !offerVideo);
    Show(unlockBtn, false);
    Show(lockImage, false);
    Show(unLockType, false);
    Show(unLockTypeText, false);
    Show(rateBlock, false);
  } else {
    Show(unLockTypeText, true);
    // Shown before UpdateUnlockRaate, which passes the block's present state on as the default and
    // may hide the block again.
    Show(rateBlock, true);
    UpdateUnlockRaate(a.Name);
    Show(touch, false);
    Show(lockImage, true);
    Show(sureBtn, false);
    // LockType 1 is bought with gems and gets the price button; a role of another type shows
    // unLockType instead.
    const bool byGems = a.LockType == 1;
    Show(unlockBtn, byGems);
    Show(unLockType, !byGems);
    if (byGems && unlockBtn) {
      // The price label is found by its object name, "Price". Without such a child the button
      // still shows, and no amount is written.
      if (eng::Transform* price = unlockBtn->object().transform().Find("Price")) {
        if (auto* text = price->object().GetComponent<eng::Text>()) text->SetText(std::to_string(a.Price));
      }
    }
  }
  NormalLook(*r);
  eng::Log::Info("Role shown: " + a.Name + " " + (selectIndexText ? selectIndexText->text : std::string()));
}

// Fills in the details alike for owned and locked roles. Text ids are the role's name plus a
// suffix, such as "C10032Introduce"; for the name label the suffix is the label's own object name.
void SelectRole::UpdateUnLock(RoleBase* r) {
  if (!r) return;
  const RoleArgs& a = r->roleArgs;
  if (roleName) Write(roleName, Text(a.Name + roleName->object().name()));
  Write(weight, weightText + ": " + roletexts::PlainNumber(a.Weight) + "KG");
  // An age of 0 stands for an unknown one and prints marks instead of the number.
  Write(age, ageText + ": " + (a.Age == 0 ? std::string("？？") : std::to_string(a.Age)));
  Write(wepon, weaponText + ": " + Text(a.Weapon == "NO" ? std::string("NoText") : a.Weapon + "Text"));
  Write(Info, Text(a.Name + "Introduce"));
  // An empty text is written for a role without a power, as skipping the write would leave the
  // previous role's words.
  Write(superPower, a.Superpowers == 1 ? Text(a.Name + "SuperPower") : std::string());
  Show(infoNo, false);
  Show(infoOk, true);
  UpdateInfo(r);
}

void SelectRole::UpdateInfo(RoleBase* r) {
  if (!r) return;
  const roletexts::StatFills fills = roletexts::Fills(r->roleArgs);
  // The array points to the members, so the loop tests each reference itself and skips a bar the
  // template leaves unset.
  const std::pair<const eng::Ref<ImageAnimator>*, float> bars[] = {
      {&hpImage, fills.hp}, {&speedImage, fills.speed}, {&vitImage, fills.vit}, {&lukImage, fills.luk},
      {&stomachImage, fills.stomach}};
  for (const auto& [bar, fill] : bars) {
    if (*bar) (*bar)->ChangeValue(fill);
  }
}

void SelectRole::UpdateUnlockRaate(const std::string& role) {
  // On this platform these two roles show the coming-soon line instead of their unlock condition;
  // their progress is still worked out below.
  const bool soon = DataCenter::Instance().m_UserArgs.country == PlatformType::TapTap &&
                    (role == "C10032" || role == "C10033");
  Write(unLockTypeText, soon ? std::string(kComingSoon) : unlockText + Text(role + "LockType"));
  // A role in no counter row keeps the block as it stands, which is why the current state goes in.
  // A count of 3 towards 4 fills 0.75 of the bar and reads "3/4".
  const roleunlock::Progress progress =
      roleunlock::ProgressOf(role, rateBlock ? rateBlock->activeSelf() : false);
  Show(rateBlock, progress.shown);
  if (unlockRatre) unlockRatre->SetFillAmount(progress.fill);
  Write(rateText, std::to_string(progress.counter) + "/" + std::to_string(progress.target));
}

// Counterpart of UpdateUnLock: the same texts get marks and infoNo replaces infoOk. The stat bars
// are not touched.
void SelectRole::UpdateNoUnLock() {
  Write(roleName, "？？？？？？");
  Write(weight, weightText + ": ？？？");
  Write(wepon, weaponText + ": ？？？？？");
  std::string marks;
  for (int i = 0; i < 31; ++i) marks += "？";
  Write(Info, marks);
  Write(age, ageText + ": ？？？");
  Write(superPower, "");
  Show(infoOk, false);
  Show(infoNo, true);
}

void SelectRole::LeftOnClick() {
  if (Inert()) return;
  PlaySound(kBrowseSound);
  // A null role from the showcase changes nothing here. playAnimator has to follow, since it acts
  // on the currectRole set by this call.
  UpdateShowRole(mrp->left());
  playAnimator();
}

void SelectRole::RightOnClick() {
  if (Inert()) return;
  PlaySound(kBrowseSound);
  UpdateShowRole(mrp->Righ());
  playAnimator();
}

// The role and its weapon are set together, so the weapon in use belongs to the role in use.
// Nothing is stored here; that is left to Sure.
void SelectRole::MakeCurrent(const RoleBase& role) {
  UserArgs& user = DataCenter::Instance().m_UserArgs;
  AppLoggerAgent::Instance().OnUse(AppLoggerKey::GetUseRoleKey(role.roleArgs.Name), 1);
  user.currectRole = role.roleArgs.Name;
  user.currectGoodWeapon = role.roleArgs.Weapon;
}

void SelectRole::Sure() {
  if (Inert()) return;
  const RoleArgs& a = currectRole->roleArgs;
  const bool tried = RecorderCenter::Instance().IsInTryUse(a.Name);
  // The button hides for these; a stray press must not hand out a role.
  if (!MainRolePrefab::IsOwned(a.Name) || (a.useType == 2 && !tried)) {
    eng::Log::Warning("Role not chosen: " + a.Name + " is locked or not tried yet");
    return;
  }
  // A role under a video try is used but not written as the stored choice, so S_CurrectRole keeps
  // the role chosen before it.
  if (!tried) RecorderCenter::Instance().SetString(Consts::S_CurrectRole, a.Name);
  MakeCurrent(*currectRole);
  eng::Log::Info("Role chosen: " + a.Name + (tried ? " (tried by video, not stored)" : ""));
  Exit();
}

// Sure and TryUseAdSuccess call this after MakeCurrent, so the showcase updates with the new role
// already in UserArgs. From Back it updates with the role in use unchanged.
void SelectRole::Exit() {
  AppLoggerAgent::Instance().OnSubEnd(kPage);
  Show(unLockTypeText, false);
  Show(rateBlock, false);
  Show(touch, false);
  if (mrp) mrp->UpdateShowRole();
  Show(lockImage, false);
}

void SelectRole::Back() {
  // Only the clean-up depends on having roles; the hub is told in either case, so an empty picker
  // can still be closed.
  if (!Inert()) Exit();
  eng::Log::Info("Role picker closed");
  if (UIMainCity* view = UIMainCity::Of(object())) view->ExitSecltRole();
}

// The loading cover goes up first. VidoOpen takes it down when the video opens; if none is ready
// it comes down here, after a load is requested for a later press.
void SelectRole::TryUseRole() {
  if (Inert()) return;
  Show(loading, true);
  Example& ads = Example::Inst();
  if (ads.isRewardReady()) {
    // Clears the callbacks of an earlier press before adding new ones, as a leftover one could run
    // TryUseAdSuccess twice for one video.
    ads.RemoveAllCallBack();
    ads.AddshowOpen(eng::Delegate<void()>::Bind(this, &SelectRole::VidoOpen));
    ads.AddShowCallBack(eng::Delegate<void()>::Bind(this, &SelectRole::TryUseAdSuccess));
    eng::Log::Info("Role video shown for " + currectRole->roleArgs.Name);
    ads.ShowRewardAd();
    return;
  }
  ads.LoadRewardAd();
  Show(loading, false);
  eng::Log::Info("Role video not ready");
}

void SelectRole::VidoOpen() { Show(loading, false); }

void SelectRole::TryUseAdSuccess() {
  if (Inert()) return;
  // Taken as a copy because the name is still needed after Exit, for the try record and the log.
  const std::string role = currectRole->roleArgs.Name;
  MakeCurrent(*currectRole);
  Exit();
  RecorderCenter::Instance().AddTryUse(role);
  // Tried now: the picker offers the choose button for it from here on.
  Show(tryUseBtn, false);
  Show(sureBtn, true);
  eng::Log::Info("Role tried by video: " + role);
}

void SelectRole::UnLockGem() {
  if (Inert()) return;
  const RoleArgs& a = currectRole->roleArgs;
  RecorderCenter& records = RecorderCenter::Instance();
  // Stops a second press from charging for a role that is already owned.
  if (MainRolePrefab::IsOwned(a.Name)) return;
  if (a.LockType != 1 || !records.IsGemEngouh(a.Price)) {
    PlaySound(kRefusedSound);
    eng::Log::Info("Role unlock refused: " + a.Name + " costs " + std::to_string(a.Price) + " gems, " +
                   std::to_string(records.GetGem()) + " held");
    return;
  }
  PlaySound(kUnlockSound);
  records.SubGem(a.Price);
  records.SetString(a.Name, "true");
  eng::Log::Info("Role unlocked for " + std::to_string(a.Price) + " gems: " + a.Name);
  // Comes after the record is written, because the redraw reads ownership from it and swaps the
  // gem button for the choose or video button.
  UpdateShowRole(currectRole.get());
  UpdateGem();
  // The effects serve as a small pool: the first idle one is switched on, and when all are active
  // no further one starts.
  for (const auto& effect : unLockEffect) {
    if (effect && !effect->activeSelf()) {
      effect->SetActive(true);
      break;
    }
  }
}

// Returns null when the role has no such voice template. With the sound option off the object is
// still made, only not played, so a result does not mean that something is heard.
eng::Object* SelectRole::Voice(const RoleBase& role, const char* what) {
  const std::string path = VoicePath(role.roleArgs.Name, what);
  const auto tmpl = eng::LoadTemplate(path);
  if (!tmpl) return nullptr;
  eng::Object& voice = eng::Instantiate(*tmpl, role.object().transform().position(), eng::kIdentity);
  if (DataCenter::Instance().m_UserArgs.OptionSound == 1) {
    if (auto* source = voice.GetComponent<eng::AudioSource>()) source->Play();
  }
  return &voice;
}

// The reference is passed by value so that it stays valid in the suspended sequence. It is tested
// after the wait because the object may be gone by then.
eng::Sequence SelectRole::DestroyLater(eng::Ref<eng::Object> target, float seconds) {
  co_await eng::Seconds(seconds);
  if (target) eng::Destroy(*target);
}

void SelectRole::playAnimator() {
  // Locked roles neither move nor speak when browsed to.
  if (!currectRole || !MainRolePrefab::IsOwned(currectRole->roleArgs.Name)) return;
  // Silences the previous role's voice so that quick browsing does not overlap two of them. Its
  // object is left to the DestroyLater started for it.
  if (roleSound) {
    if (auto* source = roleSound->GetComponent<eng::AudioSource>()) source->Stop();
  }
  if (eng::Animator* animator = AnimatorOf(*currectRole)) animator->SetTrigger("SalT");
  eng::Object* voice = Voice(*currectRole, "Pose");
  roleSound = eng::Ref<eng::Object>(voice);
  if (voice) {
    // On the stand, which stays active while the picker's panel comes and goes.
    eng::Component& owner = mrp ? static_cast<eng::Component&>(*mrp) : *this;
    owner.StartSequence(DestroyLater(roleSound, kVoiceLife));
  }
}

// The voice is not kept in roleSound, so a later playAnimator does not cut it off.
void SelectRole::Ready() {
  if (!currectRole) return;
  if (eng::Animator* animator = AnimatorOf(*currectRole)) animator->SetTrigger("Ready");
  Voice(*currectRole, "Ready");
  eng::Log::Info("Role ready: " + currectRole->roleArgs.Name);
}

void SelectRole::UpdateRoleList() {
  if (mrp) mrp->UpdateRoleList();
}
