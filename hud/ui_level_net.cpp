// The level root's network set-up, in two halves: the first, one frame after
// entry on every peer, builds what does not depend on the players and asks
// for the local player's role; the second, started by the network fight
// manager once every player has spawned, builds the HUD, wires the clock
// and plays the intro.
#include <string>

#include "actors/flashligh.h"
#include "actors/role_base.h"
#include "app/data/consts.h"
#include "app/data/data_center.h"
#include "app/data/recorder_center.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/ui/rect_transform.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"
#include "hud/accounts.h"
#include "hud/gold_manager.h"
#include "hud/grenade_ui.h"
#include "hud/level_info.h"
#include "hud/level_options.h"
#include "hud/level_up.h"
#include "hud/min_map.h"
#include "hud/revive_dead.h"
#include "hud/run_walk_ui.h"
#include "hud/ui_level.h"
#include "level/enemy_factory_manager.h"
#include "level/oil_factory_manager.h"
#include "level/prop_factory_manager.h"
#include "level/supply_factory.h"
#include "level/time_system_ui.h"
#include "level/trap_factory_manager.h"
#include "level/ui_def_model_type.h"
#include "level/ui_film_type.h"
#include "level/ui_novice_boot.h"
#include "maincity/ui_animator.h"
#include "net/lobby_manager.h"
#include "net/net_enemy_manager.h"
#include "net/net_state.h"

namespace {

DataCenter& Data() { return DataCenter::Instance(); }
const std::string& CurrentLevel() { return Data().m_UserArgs.levelXmlName; }

// The buff strip's place in network play, from the screen's top-right
// corner that holds it: under the clock, clear of the players' cards.
constexpr eng::Vector2 kNetBuffTips{-522, -80};
// Used by the defence intro alone; the survival intro spells out its own waits, which add up to
// the same seven seconds.
constexpr float kNetIntro = 7;

// Gives a raw pointer that is null while this device has no match player, so the callers below
// test it before use.
NetGamePlayer* LocalPlayer() { return LobbyManager::Instance().mainGamePlayer.get(); }

// An entry whose object is unset or already destroyed is skipped, so the lists may hold gaps.
void HideAll(const std::vector<eng::Ref<eng::Object>>& objects) {
  for (const eng::Ref<eng::Object>& go : objects)
    if (go) go->SetActive(false);
}

}  // namespace

// A null role is stored too and only marked in the log. Net_LevelFun_02 passes TheMainPlayer on to
// the level-up panel, so the role has to arrive before that half runs if the panel is to get one.
void UILevel::Net_SetMainRole(RoleBase* role) {
  TheMainPlayer = role;
  eng::Log::Info(std::string("UILevel: the network layer hands over the local role") + (role ? "" : " (none)"));
}

// The name is taken by value because the body resumes a frame later, when a string the caller
// passed by reference could already be gone.
eng::Sequence UILevel::Net_LevelFun_01(std::string level) {
  co_await eng::NextFrame();
  eng::Log::Info("UILevel: network survival set-up of " + level + ", first half");
  SurvivalOpening();
  if (timeSystemUI) timeSystemUI->Init(level, this);
  Data().m_GameArgs.isStart = false;
  if (accounts) {
    accounts->Init(this);
    accounts->object().SetActive(false);
  }
  // The count lives in the data centre singleton, so without this reset gold from an earlier level
  // would carry over.
  Data().m_UserArgs.PickupGold = 0;
  if (revi) revi->object().SetActive(false);
  PlaceObstacles(level);
  // The enemy factory is kept by the network enemy manager, not by the local player, so the second
  // half can fetch it even when there is no local player.
  NetEnemyManager::Instance().enemyFactoryManger = InitEnemyFacroy(CurrentLevel());
  PropFactoryManager* props = InitPropFacroy(CurrentLevel());
  OilFactoryManager* oil = InitOilFactory();
  TrapFactoryManager* traps = InitTrapFactory();
  // The local player carries the other spawners over to the second half, which reads them back
  // from there; the local pointers end with this sequence.
  if (NetGamePlayer* local = LocalPlayer()) {
    local->propFactoryManager = props;
    local->oilFactoryManager = oil;
    local->trapFactoryManager = traps;
  }
  KvEventCenter& hub = KvEventCenter::Instance();
  hub.SendEvent(ev::Unet_CreateMainPalyer);
  // The request may have made the match: the spawners go to its player.
  if (NetGamePlayer* local = LocalPlayer(); local && !local->propFactoryManager) {
    // An empty propFactoryManager is taken as the sign that the player did not get the spawners
    // above, so all three are handed over together here.
    local->propFactoryManager = props;
    local->oilFactoryManager = oil;
    local->trapFactoryManager = traps;
  }
  // Sent last, so whoever reacts to it by reading the spawners from an existing local player finds
  // them already stored.
  hub.SendEvent(ev::Net_InitSurModel02);
}

// The defence counterpart of Net_LevelFun_01. It takes no level name but reads the current one
// from the user arguments, and it makes no prop factory.
eng::Sequence UILevel::Net_DefModel_01() {
  co_await eng::NextFrame();
  eng::Log::Info("UILevel: network defence set-up of " + CurrentLevel() + ", first half");
  HideIfSet(black);
  if (uiFilmType) uiFilmType->object().SetActive(false);
  HideIfSet(RescueNumGO);
  RecorderCenter::Instance().IncreaseInt(Consts::S_PlayDefGameTimes);
  ++Data().m_UserArgs.playTimes;
  OpenMenu(MenuScreen::Intro);
  uiAni = object().GetComponent<UIAnimator>();
  HideIfSet(damageRed);
  NetEnemyManager::Instance().enemyFactoryManger = InitEnemyFacroy(CurrentLevel());
  OilFactoryManager* oil = InitOilFactory();
  TrapFactoryManager* traps = InitTrapFactory();
  KvEventCenter& hub = KvEventCenter::Instance();
  hub.SendEvent(ev::Unet_CreateMainPalyer);
  // Looked up only after the request, so one hand-over covers both a player that was there before
  // and one made while the event was handled.
  if (NetGamePlayer* local = LocalPlayer()) {
    local->oilFactoryManager = oil;
    local->trapFactoryManager = traps;
  }
  hub.SendEvent(ev::Net_InitDefModel02);
}

// The clock's start and the intro use the name passed in, while the shop, map and options use the
// one in the user arguments. The order matters: the supply factory must exist before the clock is
// given its factories, and the clock is started only after that.
void UILevel::Net_LevelFun_02(const std::string& level) {
  eng::Log::Info("第二段线程开启");
  HideAll(Net_ShouldCloseObject_Sur);
  if (buffRectTra) buffRectTra->anchoredPosition = kNetBuffTips;
  if (netInfo) netInfo->object().SetActive(true);
  InitRolePanels();
  NetGamePlayer* local = LocalPlayer();
  SupplyFactory* supply = InitSupplyFactory();
  // The supply factory is first made in this half, so the first half could not store it with the
  // other spawners.
  if (local) local->supplyFactory = supply;
  const bool debug = NetState::instan && NetState::instan->openDebug;
  // In debug mode the clock is not given its factories, though it is still started below. A
  // missing NetState counts as debug off. Without a local player the prop, oil and trap factories
  // are passed as null, while the enemy and supply factories still go in.
  if (timeSystemUI && !debug) {
    timeSystemUI->InitEnemyFactory(NetEnemyManager::Instance().enemyFactoryManger.get(),
                                   local ? local->propFactoryManager.get() : nullptr,
                                   local ? local->oilFactoryManager.get() : nullptr, supply,
                                   local ? local->trapFactoryManager.get() : nullptr);
  }
  InitShopAndMap(CurrentLevel(), CurrentLevel());
  if (levelUp)
    levelUp->Init(this, TheMainPlayer.get(), minMap.get(), flashlight.get(), ambb.get(), grenadeUI.get(), nullptr);
  InitOptions(CurrentLevel(), true);
  if (timeSystemUI) timeSystemUI->StartTime(level);
  ReadyForIntro();
  // The intro runs as its own sequence, so this method returns while the intro is still waiting.
  StartSequence(NetSurvivalIntro(level));
}

// In a normal run the waits of 0.5, 4, 0.3 and 2.2 s put the camera start and the hand-over at 7
// s, and the join sound is destroyed 5 s later, at 12 s. With isTest the camera starts and control
// is handed over at once, with no sound and no level title.
eng::Sequence UILevel::NetSurvivalIntro(std::string level) {
  KvEventCenter& hub = KvEventCenter::Instance();
  eng::Ref<eng::Object> join;
  if (isTest) {
    hub.SendEvent(ev::Camera_StartMove);
    HandOver();
  } else {
    join = MakeJoinSound("EAX_Join_" + CurrentLevel() + "_pfb");
    startGameAni = engine().FindWithTag("T_StartGameAni");
    hub.SendEvent(ev::Camera_Ani_0b, true);
    co_await eng::Seconds(0.5);
    if (levelInfoText) {
      levelInfoText->object().SetActive(true);
      levelInfoText->Show(timeSystemUI ? timeSystemUI->hour : 0, level, 0, 0, 0);
    }
    co_await eng::Seconds(4);
    co_await eng::Seconds(0.3);
    if (levelInfoText) levelInfoText->CloseColor();
    co_await eng::Seconds(2.2);
    // Seven seconds have passed since the lookup by tag, so the reference is tested again in case
    // the object was never found or has gone in the meantime.
    if (startGameAni) eng::Destroy(startGameAni);
    hub.SendEvent(ev::Camera_StartMove);
    HandOver();
  }
  // Both branches come through here; in a test run join is still empty and nothing is destroyed.
  co_await eng::Seconds(5);
  if (join) eng::Destroy(join);
}

// The clock and DefencePlay get the fixed name "Net2004", while the shop, map and options follow
// the current level name. The enemy factory goes to uiDef here, and the clock gets only the oil
// and trap factories.
void UILevel::Net_DefModel_02() {
  eng::Log::Info("第二段线程开启");
  HideAll(Net_ShouldCloseObject_Def);
  if (buffRectTra) buffRectTra->anchoredPosition = kNetBuffTips;
  if (netInfo) netInfo->object().SetActive(true);
  ShowHUDOnDeath();
  InitHpAndVitUI();
  if (grenadeUI) grenadeUI->InitUI();
  if (runwalk) runwalk->Init();
  if (timeSystemUI) timeSystemUI->Init("Net2004", this);
  if (accounts) {
    accounts->Init(this);
    accounts->object().SetActive(false);
  }
  uiAni = object().GetComponent<UIAnimator>();
  InitShopAndMap(CurrentLevel(), CurrentLevel());
  InitOptions(CurrentLevel());
  NetGamePlayer* local = LocalPlayer();
  if (uiDef) uiDef->SetEnemyFactoryManger(NetEnemyManager::Instance().enemyFactoryManger.get());
  // Without a local player the whole call is left out, unlike the survival half, which passes null
  // for what is missing.
  if (timeSystemUI && local)
    timeSystemUI->InitEnemyFactory(local->oilFactoryManager.get(), local->trapFactoryManager.get());
  DefencePlay("Net2004");
  StartSequence(NetDefenceIntro());
}

// The camera, the clock and the music wait until the 7 s of kNetIntro are over; the join sound
// then has 5 s more before its object is destroyed, 12 s after the start.
eng::Sequence UILevel::NetDefenceIntro() {
  KvEventCenter& hub = KvEventCenter::Instance();
  eng::Ref<eng::Object> join = MakeJoinSound("EAX_Join_" + CurrentLevel() + "_pfb");
  hub.SendEvent(ev::Camera_Ani_0b, true);
  co_await eng::Seconds(kNetIntro);
  hub.SendEvent(ev::Camera_StartMove);
  CloseMenu(MenuScreen::Intro);
  if (timeSystemUI) timeSystemUI->StartTime2();
  if (uiDef) uiDef->OpenMisic();
  co_await eng::Seconds(5);
  if (join) eng::Destroy(join);
}
