/*
 * Runs the bounty panel on a working copy of the stored task. Init and Open load it, the controls
 * check their conditions, and an accepted payout or refresh runs through the sequence
 * FinshTaskIe1: card out, PayFor, ShowNextTask, card in. changing_ marks a running change and
 * pendingMode_ the part not yet paid, which lets OnDisable complete an interrupted change without
 * paying twice. Init has to come before the controls, since it fills the numbers they compare.
 */
#include "maincity/money_task.h"

#include <algorithm>
#include <utility>

#include "app/data/app_logger_agent.h"
#include "app/data/app_logger_key.h"
#include "app/data/consts.h"
#include "app/data/data_center.h"
#include "app/data/language.h"
#include "app/data/recorder_center.h"
#include "app/data/rewarded_video_ad.h"
#include "engine/animation/tween_animation.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/transform.h"
#include "engine/resources/resources.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "enemies/enemy_base.h"
#include "foundation/kv_random_util.h"
#include "maincity/money_task_rules.h"
#include "maincity/reward_widgets.h"
#include "maincity/ui_main_city.h"

namespace {

std::string Text(std::string_view id) { return Language::Instance().GetText(id); }

// A stored kill count below 1 would make the task finished before a kill.
int UsableCount(int stored) {
  if (stored >= 1) return stored;
  eng::Log::Error("MoneyTask: stored MoneyTaskTargetNumber " + std::to_string(stored) + " is no kill count; showing " +
                  std::to_string(RecorderCenter::kFirstMoneyTaskKills));
  return RecorderCenter::kFirstMoneyTaskKills;
}

// A negative stored reward would take gems from the purse at the payout.
int UsableReward(int stored) {
  if (stored >= 0) return stored;
  eng::Log::Error("MoneyTask: stored MoneyTaskMoneyNumber " + std::to_string(stored) + " is no reward; showing 0");
  return 0;
}

}  // namespace

// Falls back to the hub this object belongs to when Init was given none. Back still tests the
// result before using it.
UIMainCity* MoneyTask::Hub() const { return view_ ? view_.get() : UIMainCity::Of(object()); }

void MoneyTask::PlaySound(int index) const { rewards::PlaySound(index); }

void MoneyTask::InitText() {
  // Each label's object name doubles as its text id, so renaming the object changes the text it
  // shows. todaylookADtimes is kept as a string because its line is put together with a count.
  for (const eng::Ref<eng::Text>& t : texts)
    if (t) t->SetText(Text(t->object().name()));
  todaylookADtimes = Text("todaylookADtimes");
}

std::vector<std::string> MoneyTask::GetEnemyName() const {
  std::vector<std::string> out;
  RecorderCenter& store = RecorderCenter::Instance();
  // Kills are stored under the monster's name plus "Num"; a monster without an entry counts as 0
  // and is left out.
  for (const std::string& name : DataCenter::Instance().GetEnemyList())
    if (store.GetInt(name + "Num", 0) > 0) out.push_back(name);
  return out;
}

void MoneyTask::UpdateEnemyModel(const std::string& name) {
  // The reference is cleared along with the model. If no stand or template is found below, enemyGo
  // stays empty and Open tries again.
  if (enemyGo) eng::Destroy(*enemyGo);
  enemyGo.reset();
  // Without an icon the frame's own picture stays.
  const std::string icon = "Enemy/UI/" + name;
  if (enemyTitle && engine().Module<eng::Resources>().Exists(icon)) enemyTitle->SetSprite(icon);
  if (!enemyPoint) return;
  auto tmpl = eng::LoadTemplate(std::string(Consts::p_EnemyPrefab) + name);
  if (!tmpl) return;  // logged by the loader; the stand stays empty
  eng::Object& model = eng::Instantiate(*tmpl, &enemyPoint->transform());
  model.transform().SetLocalPosition({0, 0, 0});
  model.transform().SetLocalRotation(eng::kIdentity);
  // A monster without an entry in the arguments table stands at scale 1.
  float scale = 1;
  if (auto args = DataCenter::Instance().GetMonsterArgs(name)) scale = args->ScaleValueTitle;
  model.transform().SetLocalScale({scale, scale, scale});
  if (EnemyBase* enemy = model.GetComponent<EnemyBase>()) enemy->InitEnemy(name);
  enemyGo = eng::Ref<eng::Object>(&model);
}

void MoneyTask::ShowVideoRefreshes(int left) {
  // Callers clamp the stored count first, so a negative one arrives here as 0 and disables the
  // button.
  const bool some = left > 0;
  if (lookAdBtn)
    if (auto* button = lookAdBtn->GetComponent<eng::Button>()) button->interactable = some;
  rewards::Tint(todayLookADTimesText, some ? eng::Color::White() : rewards::kRefused);
}

void MoneyTask::ShowFinishedOrNot() {
  const bool finished = rateTarget >= targetNumber;
  // Kills past the goal are cut in the shown copy only: 53 stored against 50 reads 50/50, while
  // the store keeps 53. Payout tests this same copy.
  if (finished) rateTarget = targetNumber;
  rewards::Tint(taskRateText, finished ? rewards::kDone : eng::Color::White());
  rewards::Show(updateBtn, !finished);
  rewards::Show(lookAdBtn, !finished);
  rewards::Show(getRewardBtn, finished);
  rewards::Show(doubleGetRewardBtn, finished);
  rewards::Show(todayLookADTimesText ? eng::Ref<eng::Object>(&todayLookADTimesText->object()) : nullptr, !finished);
  rewards::Write(taskRateText, std::to_string(rateTarget) + "/" + std::to_string(targetNumber));
  rewards::Write(targetAndNumberText, targetName + "×" + std::to_string(targetNumber));
}

void MoneyTask::Init(UIMainCity* view) {
  // Texts come first because the line of videos left, written further down, begins with
  // todaylookADtimes.
  InitText();
  view_ = eng::Ref<UIMainCity>(view);
  if (eng::Object* point = engine().FindWithTag("T_MoneyTaskPoint")) enemyPoint = point;
  // A snapshot for DrawNextTask: a monster first killed after this point becomes a candidate only
  // at the next Init.
  enemyNamesKill = GetEnemyName();
  rewards::Show(adLoad, false);
  RecorderCenter& store = RecorderCenter::Instance();
  const std::string name = store.GetMoneyTaskTargetName();
  targetNumber = UsableCount(store.GetMoneyTaskTargetNumber());
  rateTarget = std::max(0, store.GetMoneyTaskTargetRate());
  rewardNumber = UsableReward(store.GetMoneyTaskMoneyNumber());
  targetName = Text("Name" + name);
  rewards::Write(rewardText, "x" + std::to_string(rewardNumber));
  UpdateEnemyModel(name);
  const int left = std::clamp(store.GetLookAdTodayTaskTimes(), 0, RecorderCenter::kTaskRefreshAdsPerDay);
  rewards::Write(todayLookADTimesText, todaylookADtimes + ":" + std::to_string(left));
  ShowVideoRefreshes(left);
  // Comes after the loading above, since it compares and writes targetNumber, rateTarget and
  // targetName.
  ShowFinishedOrNot();
  eng::Log::Info("MoneyTask: task " + name + " " + std::to_string(rateTarget) + "/" + std::to_string(targetNumber) +
                 " for " + std::to_string(rewardNumber) + " gems");
}

void MoneyTask::Open() {
  AppLoggerAgent::Instance().OnSubStart("UI_MoneyTask");
  rewards::Show(mask, false);
  rewards::Show(mask2, false);
  RecorderCenter& store = RecorderCenter::Instance();
  const std::string& language = DataCenter::Instance().m_UserArgs.language;
  // langue holds the language of the last relabelling. It starts empty, so the first opening comes
  // through here and later ones do after a switch of language. Progress and reward are not read
  // again.
  if (langue != language || langue.empty()) {
    targetName = Text("Name" + store.GetMoneyTaskTargetName());
    targetNumber = UsableCount(store.GetMoneyTaskTargetNumber());
    rewards::Write(targetAndNumberText, targetName + "×" + std::to_string(targetNumber));
    langue = language;
    // Has to run before the video line below, which needs its prefix in the new language.
    InitText();
    const int left = std::clamp(store.GetLookAdTodayTaskTimes(), 0, RecorderCenter::kTaskRefreshAdsPerDay);
    rewards::Write(todayLookADTimesText, todaylookADtimes + ": " + std::to_string(left));
  }
  if (price) price->color = store.IsGoldEnough(kRefreshPrice) ? eng::Color::White() : rewards::kRefused;
  // OnDisable may have dropped the model while completing a change; it is made again here from the
  // stored target.
  if (!enemyGo && enemyPoint) UpdateEnemyModel(store.GetMoneyTaskTargetName());
  eng::Log::Info("MoneyTask: opened");
}

void MoneyTask::UpdatePriceColor() {
  // A hidden panel can skip this because Open sets the colour afresh.
  if (!object().activeInHierarchy() || !price) return;
  price->color = RecorderCenter::Instance().IsGoldEnough(kRefreshPrice) ? eng::Color::White() : rewards::kRefused;
}

void MoneyTask::UpdateTaskToMoney() {
  if (changing_) return;
  if (!RecorderCenter::Instance().IsGoldEnough(kRefreshPrice)) {
    PlaySound(36);
    eng::Log::Info("MoneyTask: refresh refused, less than 3000 gold");
    return;
  }
  // Remembers what the confirmation is for: SureUpdate takes gold on 0 and shows a video on 1.
  // Nothing is charged yet.
  goldOrLookA = 0;
  rewards::Show(mask, true);
}

void MoneyTask::UpdateTaskToLookAD() {
  if (changing_) return;
  // The button is disabled at 0, but a key or a damaged count must not get past it.
  if (RecorderCenter::Instance().GetLookAdTodayTaskTimes() <= 0) return;
  goldOrLookA = 1;
  rewards::Show(mask, true);
}

void MoneyTask::SureUpdate() {
  rewards::Show(mask, false);
  if (changing_) return;
  // The video path starts no change here. The task is replaced when LookAdUpdateCallBack arrives,
  // and until then no refresh is counted off.
  if (goldOrLookA == 1) {
    ShowRewardVido(0);
    return;
  }
  // The purse may have changed since the confirmation opened.
  if (!RecorderCenter::Instance().IsGoldEnough(kRefreshPrice)) {
    PlaySound(36);
    return;
  }
  // mask2 stays up until the sequence or OnDisable takes it down. The gold itself is taken in
  // PayFor, about 0.6 seconds later.
  rewards::Show(mask2, true);
  StartSequence(FinshTaskIe1(kRefreshForGold));
}

void MoneyTask::CancelUpdate() { rewards::Show(mask, false); }

void MoneyTask::Payout(Mode mode) {
  // Paid once per finished task: the buttons hide, but a key or a late video
  // completion can still arrive.
  if (changing_ || rateTarget < targetNumber) return;
  rewards::Show(getRewardBtn, false);
  rewards::Show(doubleGetRewardBtn, false);
  rewards::Show(mask2, true);
  PlaySound(33);
  if (finshTask) {
    finshTask->object().SetActive(true);
    // Rewound first, so the animation plays in full even if an earlier payout left it at its end.
    finshTask->GoToStart();
    finshTask->PlayForward();
  }
  StartSequence(FinshTaskIe1(mode));
}

void MoneyTask::GetMoney() { Payout(kReward); }

void MoneyTask::GetDoubleMoney() {
  // Tested before the video as well as in Payout, so that no video is shown for a reward that
  // could not be paid afterwards.
  if (changing_ || rateTarget < targetNumber) return;
  ShowRewardVido(1);
}

void MoneyTask::CloseADFiled() { rewards::Show(adFilad, false); }

void MoneyTask::Back() {
  if (UIMainCity* hub = Hub()) hub->ExitMoeyTaskOnClick();
  eng::Log::Info("MoneyTask: back");
}

void MoneyTask::ShowRewardVido(int a) {
  rewards::Show(adLoad, true);
  updateOrDouble = a;
  Example& ads = Example::Inst();
  // A video is shown only if it is already loaded. Otherwise a load is requested, the adLoad cover
  // comes down again at once, and the player has to press once more.
  if (ads.isRewardReady()) {
    // Handlers of an earlier request go first; left in place, they could act on this video too.
    // The new ones are added before the show call so that they are there when its events come.
    ads.RemoveAllCallBack();
    ads.AddshowOpen(eng::Delegate<void()>::Bind(this, &MoneyTask::VidoOpen));
    ads.AddShowCallBack(a == 1 ? eng::Delegate<void()>::Bind(this, &MoneyTask::LookAdDoubleCallBack)
                               : eng::Delegate<void()>::Bind(this, &MoneyTask::LookAdUpdateCallBack));
    ads.ShowRewardAd();
  } else {
    ads.LoadRewardAd();
    VidoOpen();
  }
}

void MoneyTask::VidoOpen() { rewards::Show(adLoad, false); }

void MoneyTask::LookAdUpdateCallBack() {
  rewards::Show(adLoad, false);
  // Tested anew because time has passed since the press. The video is counted off in PayFor, not
  // here.
  if (changing_ || RecorderCenter::Instance().GetLookAdTodayTaskTimes() <= 0) return;
  StartSequence(FinshTaskIe1(kRefreshByVideo));
}

void MoneyTask::LookAdDoubleCallBack() {
  rewards::Show(adLoad, false);
  Payout(kDoubleReward);
}

eng::Sequence MoneyTask::FinshTaskIe1(int i) {
  changing_ = true;
  pendingMode_ = i;
  co_await eng::Seconds(i <= kDoubleReward ? 1.0 : 0.1);
  if (infoPanel) eng::tween::MoveLocalX(infoPanel->transform(), kCardOut, 0.5f).SetEase(eng::Ease::InQuart);
  co_await eng::Seconds(0.5);
  // Cleared before the payment, so that an OnDisable from here on only settles the card and cannot
  // pay again. PayFor must precede ShowNextTask, because the draw overwrites rewardNumber with the
  // next task's reward.
  pendingMode_ = 0;
  PayFor(i);
  ShowNextTask(true);
  co_await eng::Seconds(0.2);
  // ShowNextTask has put the card at x 1050, so this move to x 0 brings it in from the side
  // opposite to the one it left by.
  if (infoPanel) eng::tween::MoveLocal(infoPanel->transform(), {0, kCardY, 0}, 0.5f).SetEase(eng::Ease::InOutBack);
  co_await eng::Seconds(0.4);
  rewards::Show(mask2, false);
  changing_ = false;
}

void MoneyTask::OnDisable() {
  if (!changing_) return;
  // Hidden or left while the card slides: the sequence ends with the object,
  // so the change is completed here; a confirmed payout is never lost and the
  // panel does not stay blocked. The model is made again at the next opening.
  if (pendingMode_ != 0) {
    // The same steps as in the sequence and in the same order, with the mode copied and cleared
    // first. With pendingMode_ at 0 the change is already paid, and only the card and the cover
    // remain to be settled.
    const int mode = pendingMode_;
    pendingMode_ = 0;
    PayFor(mode);
    ShowNextTask(false);
  }
  if (infoPanel) {
    // The slide is stopped before the card is put in place; a tween still running would move it
    // away again.
    eng::tween::Kill(infoPanel->transform());
    infoPanel->transform().SetLocalPosition({0, kCardY, 0});
  }
  rewards::Show(mask2, false);
  changing_ = false;
}

void MoneyTask::PayFor(int i) {
  RecorderCenter& store = RecorderCenter::Instance();
  AppLoggerAgent& analytics = AppLoggerAgent::Instance();
  switch (i) {
    case kReward:
    case kDoubleReward: {
      // rewardNumber still belongs to the finished task here: 60 pays 60 gems, or 120 when
      // doubled.
      const int gems = i == kDoubleReward ? 2 * rewardNumber : rewardNumber;
      const char* reason = i == kDoubleReward ? "MoneyTaskDoubleReward" : "MoneyTaskReward";
      store.AddGem(gems);
      rewards::UpdateGem();
      analytics.OnBalance("+Gem", reason, gems);
      analytics.OnReward(AppLoggerKey::GetRewardGemKey(reason), gems);
      eng::Log::Info("MoneyTask: reward " + std::to_string(gems) + " gems");
      break;
    }
    case kRefreshForGold:
      store.SubGold(kRefreshPrice);
      rewards::UpdateGold();
      analytics.OnBalance("-Gold", "IgnoreMonneyTask", kRefreshPrice);
      eng::Log::Info("MoneyTask: refreshed for 3000 gold");
      break;
    case kRefreshByVideo: {
      // Counted down from the stored value rather than the shown one, and held at 0 or above.
      const int left = std::max(0, store.GetLookAdTodayTaskTimes() - 1);
      store.SetLookAdTodayTaskTimes(left);
      rewards::Write(todayLookADTimesText, todaylookADtimes + ":" + std::to_string(left));
      eng::Log::Info("MoneyTask: refreshed by video, " + std::to_string(left) + " left today");
      break;
    }
    default:
      break;
  }
}

void MoneyTask::ShowNextTask(bool withModel) {
  RecorderCenter& store = RecorderCenter::Instance();
  // Read after PayFor has lowered it: when the last refresh of the day takes the count from 1 to
  // 0, the button is disabled here.
  ShowVideoRefreshes(std::clamp(store.GetLookAdTodayTaskTimes(), 0, RecorderCenter::kTaskRefreshAdsPerDay));
  rewards::Show(todayLookADTimesText ? eng::Ref<eng::Object>(&todayLookADTimesText->object()) : nullptr, true);
  DrawNextTask(withModel);
  rewards::Show(updateBtn, true);
  rewards::Show(lookAdBtn, true);
  rewards::Show(getRewardBtn, false);
  rewards::Show(doubleGetRewardBtn, false);
  if (finshTask) finshTask->object().SetActive(false);
  // Start position for the slide in. OnDisable runs no slide and so sets x back to 0 itself.
  if (infoPanel) infoPanel->transform().SetLocalPosition({kCardIn, kCardY, 0});
}

void MoneyTask::SetKillNumberAndReward(const std::string& name, const std::string& address, int level, int& count,
                                       int& gems) {
  const int roll = KvRandomUtil::Instance().Range(0, money_task::kRolls);
  // count and gems go in as well as out: without a table cell they keep the caller's values and
  // only the bonus can be added. For example, level 5 with roll 0 gives 40 kills and 150 gems, and
  // a start day of 10 adds 10, making 160.
  if (auto cell = money_task::TableCell(level, roll)) {
    count = cell->kills;
    gems = cell->gems;
  }
  // The first four characters of the address are the key for the start-day lookup; a shorter
  // address gets no bonus.
  if (address.size() >= 4)
    if (auto day = DataCenter::Instance().GetLevelMonsterStartDay(address.substr(0, 4), name))
      gems += money_task::StartDayBonus(*day);
}

void MoneyTask::UpdateTask2() { DrawNextTask(true); }

void MoneyTask::DrawNextTask(bool withModel) {
  RecorderCenter& store = RecorderCenter::Instance();
  const std::string current = store.GetMoneyTaskTargetName();
  const std::vector<std::string> candidates = money_task::Candidates(enemyNamesKill, current);
  // Without a candidate the current target comes again with a fresh size:
  // drawing until one qualifies never ended.
  std::string next = current;
  if (!candidates.empty())
    next = candidates[static_cast<std::size_t>(KvRandomUtil::Instance().Range(0, static_cast<int>(candidates.size())))];
  targetName = Text("Name" + next);
  // Without a new model the old one still goes, or the stand would show the previous target. Open
  // then builds the new one.
  if (withModel) {
    UpdateEnemyModel(next);
  } else if (enemyGo) {
    eng::Destroy(*enemyGo);
    enemyGo.reset();
  }
  if (auto args = DataCenter::Instance().GetMonsterArgs(next)) {
    SetKillNumberAndReward(args->Name, args->Address, args->Level, targetNumber, rewardNumber);
  } else {
    targetNumber = RecorderCenter::kFirstMoneyTaskKills;
    rewardNumber = RecorderCenter::kFirstMoneyTaskReward;
  }
  // Progress starts at 0, so a count of 0 would make the new task finished at once.
  targetNumber = std::max(1, targetNumber);
  rateTarget = 0;
  // The whole task is stored at once, progress included, so a later Init loads the task that was
  // shown here.
  store.SetMoneyTaskTargetNumber(targetNumber);
  store.SetMoneyTaskTargetName(next);
  store.SetMoneyTaskTargetRate(0);
  store.SetMoneyTaskMoneyNumber(rewardNumber);
  // The paid task may have left this line in the finished colour.
  rewards::Tint(taskRateText, eng::Color::White());
  rewards::Write(targetAndNumberText, targetName + "×" + std::to_string(targetNumber));
  rewards::Write(taskRateText, "0/" + std::to_string(targetNumber));
  rewards::Write(rewardText, "×" + std::to_string(rewardNumber));
  eng::Log::Info("MoneyTask: new task " + next + " 0/" + std::to_string(targetNumber) + " for " +
                 std::to_string(rewardNumber) + " gems");
}
