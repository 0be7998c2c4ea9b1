/*
 * Drives the defence mode's waves from a countdown in whole seconds. FixedUpdate() lowers
 * waveTime; near the end CountSurvived() pays for the wave and offers a level-up, and at 0
 * UpdateEmemy() starts the next wave with its length, gold, enemies and banner. countdownShown_
 * links the two: it is true from the payment until the next wave starts. Enemy events keep a live
 * count on the deciding side; clearing a wave shortens the countdown, and ReturnTime() skips it.
 * Init() must come first, as the countdown stands still without it.
 */
#include "level/ui_def_model_type.h"

#include <algorithm>
#include <memory>

#include "app/data/data_center.h"
#include "app/data/language.h"
#include "effects/audio_mgr.h"
#include "engine/base/log.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/resources/resources.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"
#include "hud/level_options.h"
#include "hud/messag_info_params.h"
#include "hud/ui_level.h"
#include "level/auto_mat_buy_button.h"
#include "level/def_ammo.h"
#include "level/def_model_type.h"
#include "level/defence_looks.h"
#include "level/enemy_factory_manager.h"

namespace {

constexpr int kWaveSound = 103;
constexpr int kRefillSound = 3;

void ShowWidget(const eng::Ref<eng::Text>& widget, bool on) {
  if (eng::Text* t = widget.get()) t->object().SetActive(on);
}

}  // namespace

// n is the number of waves already started, so n = 0 gives the first wave 80 s, or 110 s in
// network play, and n = 6 gives the seventh 100 or 140.
int UIDefModelType::WaveLength(int n, bool network) {
  if (n <= 5) return network ? 110 : 80;
  if (n <= 8) return network ? 140 : 100;
  if (n <= 10) return network ? 170 : 120;
  return network ? 210 : 150;
}

// The gold rate changes only at these steps; 0 means keep the current one. With n waves already
// started, n = 2 sets 120 as wave 3 starts, wave 4 (n = 3) keeps it, and n = 4 raises it to 150
// for wave 5.
int UIDefModelType::GoldFrom(int n) {
  struct Step {
    int n, gold;
  };
  static constexpr Step kSteps[] = {{2, 120}, {4, 150}, {7, 180}, {9, 200}, {11, 250}, {14, 300}, {19, 400}, {24, 500}};
  for (const Step& s : kSteps) {
    if (s.n == n) return s.gold;
  }
  return 0;
}

void UIDefModelType::SetLabel(const eng::Ref<eng::Text>& label, const std::string& value) {
  if (eng::Text* t = label.get()) t->SetText(value);
}

// --- Set-up --------------------------------------------------------------------

void UIDefModelType::Init() {
  const bool network = defence::Network();
  FillFromLevelRoot();
  BuildScene();
  if (network) {
    defence::Show(NetWave, true);
    defence::Show(NetWaveText, true);
    // Network play shows the wave on another label; the swap must come before the "0" is written
    // to waveText below.
    if (eng::Object* label = NetWave.get()) waveText = label->GetComponent<eng::Text>();
  }
  for (const eng::Ref<eng::Object>& o : hideUI) defence::Show(o, false);
  for (const eng::Ref<eng::Text>& t : texts) Language::Instance().SetText(t);

  currectGold = kStartGold;
  SetLabel(goldNumberText, "x" + std::to_string(currectGold));
  const Language& language = Language::Instance();
  enemyComing = language.GetText("EnemyCommingText");
  eTower = language.GetText("eTowerText");
  sTower = language.GetText("sTowerText");
  wTower = language.GetText("wTowerText");
  aTower = language.GetText("aTowerText");
  aSupply = language.GetText("aSupplyFull");

  wave = 0;
  wavetemp = 0;
  realWave = 0;
  SetLabel(waveText, "0");
  waveTime = kFirstCountdown;
  SetLabel(timeText, std::to_string(waveTime));
  ShowWidget(timeText, true);
  // True means no wave is waiting to be paid, so skipping the first countdown gives no gold and no
  // level-up.
  countdownShown_ = true;
  time = 0;
  currectEnemy = 0;
  startReload = false;
  lv = 0;
  offect = {0, 5, 0};
  repTowerTime = kRepTowerTime;
  getAmmoAndSupplyTime = kGetAmmoAndSupplyTime;
  if (waveEnemy.size() < kWaveKeys) {
    eng::Log::Error("UIDefModelType: waveEnemy holds " + std::to_string(waveEnemy.size()) +
                    " wave keys, fewer than 36; the missing ones read as the last one given");
  }

  if (DefModelType* scene = defType.get()) scene->Init(this);
  goldNumber = 0;
  if (eng::Button* button = ReturnTimeBtn.get()) button->object().SetActive(!network);
  // A second Init() must not subscribe again, or each enemy could be counted twice.
  if (!listening_) {
    KvEventCenter::Instance().AddListener(ev::AddOneDefEnemy, this, &UIDefModelType::eh_AddEnemy);
    KvEventCenter::Instance().AddListener(ev::KillOneDefEnemy, this, &UIDefModelType::eh_KillOneEnemy);
    listening_ = true;
  }
  inited_ = true;
}

void UIDefModelType::FillFromLevelRoot() {
  // The block is its own template and cannot point outside itself: the
  // vending button and the options panel are the level root's.
  eng::Ref<UILevel> root = UILevel::instance();
  if (!root) return;
  if (!ambb) ambb = root->ambb;
  if (!levelOptions) levelOptions = root->levelOptions;
}

void UIDefModelType::BuildScene() {
  const char* path = defence::Network() ? "Environment/Net2004DefModel" : "Environment/DefModel";
  const std::shared_ptr<const eng::ObjectTemplate> tmpl = eng::LoadTemplate(path);
  // Without the scene defType stays empty; each use of it tests for that, so the countdown and
  // waves still run.
  if (!tmpl) {
    eng::Log::Error(std::string("UIDefModelType: the defence scene \"") + path + "\" is missing; no towers or crates");
    return;
  }
  eng::Object& go = eng::Instantiate(*tmpl, eng::Vector3{0, 0, 0}, eng::kIdentity);
  defType = go.GetComponent<DefModelType>();
  if (!defType) eng::Log::Error(std::string("UIDefModelType: \"") + path + "\" carries no DefModelType");
}

void UIDefModelType::OnDestroy() {
  if (!listening_) return;
  KvEventCenter::Instance().RemoveListener(ev::AddOneDefEnemy, this, &UIDefModelType::eh_AddEnemy);
  KvEventCenter::Instance().RemoveListener(ev::KillOneDefEnemy, this, &UIDefModelType::eh_KillOneEnemy);
  listening_ = false;
}

void UIDefModelType::OpenMisic() {
  if (LevelOptions* options = levelOptions.get()) options->OpenMuis(0.3f, 10);
}

void UIDefModelType::AddTowerLv(int a) {
  if (DefModelType* scene = defType.get()) scene->AddTowerLv(a);
}

// --- The countdown -------------------------------------------------------------

void UIDefModelType::FixedUpdate() {
  // Runs ahead of the checks below, so a refill goes on while the wave clock is stopped.
  ReloadRing();
  if (!inited_ || !DataCenter::Instance().m_GameArgs.isStart) return;
  time += eng::Time::deltaTime();
  if (time > 1.0f) {
    time = 0;
    --waveTime;
    SetLabel(timeText, std::to_string(waveTime));
    if (waveTime <= 0) UpdateEmemy();
  }
  // Tested on every step, not only on a tick, because KillAllEnemy() can lower waveTime between
  // ticks; countdownShown_ then prevents a second payment for the same wave.
  if (waveTime <= kSurvivedAt && wave >= 1 && !countdownShown_) CountSurvived();
}

void UIDefModelType::CountSurvived() {
  ShowWidget(timeText, true);
  countdownShown_ = true;
  // Clients count lv too, though only the deciding side opens the chooser; past kMaxLevelups the
  // waves and gold still add up.
  if (lv < kMaxLevelups) {
    ++lv;
    // The chooser opens on the host, which relays the pick to the others.
    if (defence::Decides()) KvEventCenter::Instance().SendEvent(ev::ShowLevelup);
  }
  ++realWave;
  goldNumber += currectGold;
  if (AutoMatBuyButton* button = ambb.get()) button->CDEnd();
  eng::Log::Info("Defence: wave " + std::to_string(wave) + " survived with " + std::to_string(waveTime) +
                 " s left, waves " + std::to_string(realWave) + ", gold " + std::to_string(goldNumber));
}

int UIDefModelType::WaveKey() {
  if (waveEnemy.empty()) return 0;
  // A list shorter than the cycle repeats its last key: with 10 keys, wavetemp 12 reads entry 9.
  const std::size_t i = std::min(static_cast<std::size_t>(wavetemp), waveEnemy.size() - 1);
  return waveEnemy[i];
}

eng::Sequence UIDefModelType::SpawnNetWave(int key) {
  if (EnemyFactoryManager* factory = enemyFactoryManger) co_await factory->Net_CreateEnemyDef(key);
}

void UIDefModelType::UpdateEmemy() {
  // n stays the old wave number: the length, the gold step and the first-wave test all go by the
  // waves started before this one.
  const int n = wave;
  const bool network = defence::Network();
  AudioMgr::Instance().PlayUISound(kWaveSound, 0);
  if (n == 0) {
    if (DefModelType* scene = defType.get()) scene->StartWave();
  }
  ShowWidget(timeText, false);
  countdownShown_ = false;
  if (eng::Button* button = ReturnTimeBtn.get()) button->object().SetActive(false);
  waveTime = WaveLength(n, network);
  wave = n + 1;
  if (const int gold = GoldFrom(n)) currectGold = gold;
  SetLabel(goldNumberText, "x" + std::to_string(currectGold));
  if (DefModelType* scene = defType.get()) scene->SetWave(wave);
  DataCenter::Instance().m_GameArgs.GameDay = wave;
  SetLabel(waveText, std::to_string(wave));
  const int key = WaveKey();
  if (!enemyFactoryManger) {
    eng::Log::Error("UIDefModelType: no enemy spawner; wave " + std::to_string(wave) + " brings no enemies");
  } else if (!network) {
    enemyFactoryManger->CreateEnemyDef(key);
  } else {
    StartSequence(SpawnNetWave(key));
  }
  // Moved on only after WaveKey() has read it. After the last of the 36 keys it goes back to
  // kCycleFrom, and later waves repeat the list from there.
  wavetemp = wavetemp == kWaveKeys - 1 ? kCycleFrom : wavetemp + 1;
  // Past wave 36 each wave is 10 s shorter, down to 20 s: single play starts from 150, so wave 37
  // gets 150 - 370 + 360 = 140 s, and wave 49 reaches 20.
  if (wave > kWaveKeys) waveTime = std::max(20, waveTime - 10 * wave + 360);
  eng::Log::Info("Defence: wave " + std::to_string(wave) + " starts, key " + std::to_string(key) + ", " +
                 std::to_string(waveTime) + " s");
  // The banner: cleared at once, then typed, then faded out.
  if (eng::Text* banner = enemyCommingText.get()) {
    // The last wave's fade left endColor on the text, so the colour is put back before it is
    // typed.
    banner->color = startColor;
    eng::tween::Text(
        *banner, [banner] { return banner->text; }, [banner](const std::string& s) { banner->SetText(s); }, "", 0)
        .OnComplete(eng::Delegate<void()>::Bind(this, &UIDefModelType::TextComplete1));
  }
}

void UIDefModelType::TextComplete1() {
  eng::Text* banner = enemyCommingText.get();
  if (!banner) return;
  // Shown only now that the old text is cleared, so that it does not flash up before the typing.
  banner->object().SetActive(true);
  eng::tween::Text(
      *banner, [banner] { return banner->text; }, [banner](const std::string& s) { banner->SetText(s); }, enemyComing, 1)
      .OnComplete(eng::Delegate<void()>::Bind(this, &UIDefModelType::TextComplete2));
}

void UIDefModelType::TextComplete2() {
  eng::Text* banner = enemyCommingText.get();
  if (!banner) return;
  // InExpo changes little at first, so the banner stays readable for most of the 2 s.
  eng::tween::To<eng::Color>(
      *banner, [banner] { return banner->color; }, [banner](eng::Color c) { banner->color = c; }, endColor, 2)
      .SetEase(eng::Ease::InExpo)
      .OnComplete(eng::Delegate<void()>::Bind(this, &UIDefModelType::TextComplete3));
}

void UIDefModelType::TextComplete3() { ShowWidget(enemyCommingText, false); }

// --- Tower and supply messages -------------------------------------------------------

void UIDefModelType::ShowTowerMessage(int index) {
  eng::Text* slot = nullptr;
  for (const eng::Ref<eng::Text>& t : towerTexts) {
    // An inactive slot is a free one; a message holds it from SetActive(true) until the last tween
    // hides it.
    if (t && !t->object().activeSelf()) {
      slot = t.get();
      break;
    }
  }
  if (!slot) return;  // every slot shows a message: this one is dropped
  std::string message;
  if (index == 0) message = wTower;
  if (index == 1) message = sTower;
  if (index == 2) message = eTower;
  if (index == 10) message = aTower;
  if (index == 11) message = aSupply;
  slot->color = startColor2;
  auto get = [slot] { return slot->text; };
  auto set = [slot](const std::string& s) { slot->SetText(s); };
  eng::tween::Text(*slot, get, set, message, 1);
  slot->object().SetActive(true);
  // Typed during the first second, the text stands until 2 s, then fades until 4 s, when the
  // clearing below begins.
  eng::tween::To<eng::Color>(*slot, [slot] { return slot->color; }, [slot](eng::Color c) { slot->color = c; }, endColor2, 2)
      .SetDelay(2);
  // Cleared 4 s after it was typed, the slot hides and is free again.
  eng::tween::Text(*slot, get, set, "", 0)
      .SetDelay(4)
      .OnComplete(eng::Delegate<void()>::Owned(*slot, [slot] { slot->object().SetActive(false); }));
}

// --- The ammo station's ring -----------------------------------------------------------

void UIDefModelType::OpenReload(eng::Object* station) {
  // Progress does not carry over: a station left early starts from 0 when it is opened again.
  reloadTime = 0;
  if (station) defence::PlaceOver(ammoOpen, station->transform().position() + offect);
  defence::Show(reloadUI, true);
  reloadShown_ = true;
  ammo = station;
}

void UIDefModelType::CloseReload() {
  ammo = nullptr;
  defence::Show(reloadUI, false);
  reloadShown_ = false;
}

void UIDefModelType::ReloadRing() {
  const float dt = eng::Time::deltaTime();
  // First phase, the refill: it needs an open station and ends by setting startReload, which hands
  // the following steps to the cool-down.
  if (ammo && !startReload) {
    defence::PlaceOver(ammoOpen, ammo->transform().position() + offect);
    reloadTime += dt;
    if (eng::Image* fill = reloadCdImage.get()) fill->SetFillAmount(reloadTime / getAmmoAndSupplyTime);
    if (reloadTime < getAmmoAndSupplyTime) return;
    KvEventCenter& hub = KvEventCenter::Instance();
    hub.SendEvent(ev::AmmoFull);
    hub.SendEvent(ev::ShowMessage_0o, std::make_shared<MessagInfoParams>(eng::Ref<eng::Transform>(), "AmmoMax", "", 2.0f,
                                                                         eng::Color::Green(), 1));
    AudioMgr::Instance().PlayUISound(kRefillSound, 0);
    eng::Log::Info("Defence: ammo refilled after " + std::to_string(static_cast<int>(reloadTime + 0.5f)) +
                   " s (AmmoFull)");
    reloadTime = 0;
    startReload = true;
    return;
  }
  if (!startReload) return;
  DefAmmo* station = ammo ? ammo->GetComponent<DefAmmo>() : nullptr;
  // Done on the first step after the refill; clearing reloadShown_ keeps it from repeating while
  // the cool-down counts on.
  if (reloadShown_) {
    defence::Show(reloadUI, false);
    reloadShown_ = false;
    if (eng::Image* fill = reloadCdImage.get()) fill->SetFillAmount(0);
    if (station) station->Reloaded();
  }
  reloadTime += dt;
  if (reloadTime < kStationCoolDown) return;
  reloadTime = 0;
  startReload = false;
  if (station) station->Reloaded2();
  // Dropped so that the next refill waits for OpenReload().
  ammo = nullptr;
}

// --- Live enemies and the next wave ------------------------------------------------------

void UIDefModelType::eh_AddEnemy() {
  if (defence::Decides()) ++currectEnemy;
}

void UIDefModelType::eh_KillOneEnemy() {
  // A client's count stays 0, so it stops here; on the deciding side the test ignores a death
  // beyond the count.
  if (!defence::Decides() || currectEnemy <= 0) return;
  if (--currectEnemy > 0) return;
  eng::Log::Info("Defence: wave " + std::to_string(wave) + " cleared");
  NetSendKillAllEnemy();
  KillAllEnemy();
  if (!defence::Network()) {
    if (eng::Button* button = ReturnTimeBtn.get()) button->object().SetActive(true);
  }
}

void UIDefModelType::KillAllEnemy() {
  // This can only shorten the countdown: one already below the cap is left as it is.
  if (waveTime > kClearedCap) waveTime = kClearedCap;
  if (DefModelType* scene = defType.get()) scene->AddTowerTimes();
}

void UIDefModelType::ReturnTime() {
  NetSendReturnTime();
  NetReturnTime();
}

void UIDefModelType::NetReturnTime() {
  // Paid before UpdateEmemy(), which may change currectGold and clears countdownShown_: the other
  // way round, wave 2 skipped early would be paid at wave 3's rate of 120.
  if (!countdownShown_) CountSurvived();
  UpdateEmemy();
}

void UIDefModelType::NetSendKillAllEnemy() {
  if (defence::Network() && defence::Decides()) KvEventCenter::Instance().SendEvent(ev::net_xiaBo_KillAllEnemy);
}

void UIDefModelType::NetSendReturnTime() {
  if (defence::Network() && defence::Decides()) KvEventCenter::Instance().SendEvent(ev::net_xiaBo_ReturnTime);
}
