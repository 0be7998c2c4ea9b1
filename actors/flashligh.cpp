/*
 * Runs the local player's lamp from one switch state, on_off, and the power and batteries kept by
 * the role. Init must succeed first: it binds role, lamp and clock and works out timePower, the
 * seconds per point of power. OnLightClick flips the switch, FixedUpdate drains the role through
 * UpdateSubPower and at zero uses a battery or darkens the lamp, and eh_UpdateLight lights it
 * again once power is back. Changes of the local lamp go out through NetSendFlashligh, while
 * NetSetFlashligh applies those of other players to their roles' lamps.
 */
#include "actors/flashligh.h"

#include <limits>
#include <string>

#include "actors/role_base.h"
#include "app/data/data_center.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"
#include "level/time_system_ui.h"
#include "net/lobby_manager.h"
#include "net/net_state.h"

namespace {

constexpr const char* kLampName = "Flashligh";
constexpr int kSwitchOnSound = 31;
constexpr int kSwitchOffSound = 32;
constexpr int kFullPower = 100;
constexpr int kPowerPerSegment = 20;
constexpr eng::Color kRed{1, 0, 0, 1};

bool Networked() { return NetState::instan && NetState::instan->isNet; }

bool SameColor(const eng::Color& a, const eng::Color& b) {
  return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

void Show(const eng::Ref<eng::Object>& object, bool shown) {
  if (object) object->SetActive(shown);
}

}  // namespace

void Flashligh::addEventListener() {
  KvEventCenter& hub = KvEventCenter::Instance();
  hub.AddListener(ev::UpdateFlashlight, this, &Flashligh::eh_UpdateLight);
  hub.AddListener(ev::AddBatteryNumber, this, &Flashligh::eh_AddBatteryNumber);
  hub.AddListener(ev::net_UISetFlashligh, this, &Flashligh::NetSetFlashligh);
}

void Flashligh::removeEventListener() {
  KvEventCenter& hub = KvEventCenter::Instance();
  hub.RemoveListener(ev::UpdateFlashlight, this, &Flashligh::eh_UpdateLight);
  hub.RemoveListener(ev::AddBatteryNumber, this, &Flashligh::eh_AddBatteryNumber);
  hub.RemoveListener(ev::net_UISetFlashligh, this, &Flashligh::NetSetFlashligh);
}

eng::Object* Flashligh::FindLocalRoleObject() const {
  if (!Networked()) return engine().FindWithTag("Player");
  const eng::Ref<NetGamePlayer>& player = LobbyManager::Instance().mainGamePlayer;
  return player ? player->go.get() : nullptr;
}

void Flashligh::Init() {
  // Cleared before the checks, so a second Init that fails leaves the widget off instead of
  // running on the old binding.
  ready_ = false;
  drains_ = false;
  role_.reset();
  hours = kBaseHours;
  eng::Object* roleObject = FindLocalRoleObject();
  RoleBase* role = roleObject ? roleObject->GetComponent<RoleBase>() : nullptr;
  eng::Transform* lamp = roleObject ? roleObject->transform().Find(kLampName) : nullptr;
  // Set up again: the lamp went under the camera the first time.
  if (!lamp && flashlighLight) lamp = &flashlighLight->transform();
  // The checks run in order of dependence: the later messages read roleObject's name, which needs
  // the first check to have passed.
  std::string missing;
  if (!roleObject)
    missing = "local role object";
  else if (!role)
    missing = "role on \"" + roleObject->name() + "\"";
  else if (!lamp)
    missing = "child \"Flashligh\" on \"" + roleObject->name() + "\"";
  else if (!timeSystem)
    missing = "level clock (timeSystem)";
  else if (powersImage.empty())
    missing = "power bar (powersImage)";
  if (!missing.empty()) {
    eng::Log::Error("Flashligh: no " + missing + "; the flashlight stays off");
    return;
  }

  role_ = role;
  flashlighLight = &lamp->object();
  // The lamp turns with the view.
  if (eng::Object* camera = engine().MainCamera())
    lamp->SetParent(&camera->transform());
  else
    eng::Log::Warning("Flashligh: no main camera; the lamp stays on the role");
  batteryNumber = role->BatteryNum;
  ShowBatteryNumber();
  UpdateNumberColor();
  role->InitFlashlight();
  timeHourLeght = timeSystem->getHourTime();
  // Must be settled before SetHours, which reads it to choose between a real period and infinity.
  drains_ = timeHourLeght > 0;
  if (!drains_)
    eng::Log::Error("Flashligh: the level clock's hour lasts " + std::to_string(timeHourLeght) +
                    " s; the lamp does not drain");
  // Puts the charge back to its base length, so a level set through LV1 to LV3 before Init is
  // lost.
  SetHours(kBaseHours);
  time = 0;
  on_off = false;
  ShowLamp(false);
  ShowSwitch(false);
  ready_ = true;
}

// Works out the seconds per point: with a 60 s hour and 2 hours, 60 * 2 / 100 = 1.2 s, so 100
// points last 120 s. Without a usable hour the period is infinite and cannot be exceeded.
void Flashligh::SetHours(int h) {
  hours = h;
  timePower = drains_ ? timeHourLeght * static_cast<float>(hours) / static_cast<float>(kFullPower)
                      : std::numeric_limits<float>::infinity();
}

void Flashligh::LV1() { SetHours(3); }
void Flashligh::LV2() { SetHours(4); }
void Flashligh::LV3() { SetHours(5); }

void Flashligh::OnLightClick() {
  if (!ready_ || !role_) return;
  if (Networked() && role_->netDie) return;
  on_off = !on_off;
  if (!on_off) {
    ShowLamp(false);
    // When the lamp had already gone dark for lack of power this sends nothing, since
    // NetSendFlashligh drops a repeated state.
    NetSendFlashligh(false);
    if (timeSystem) timeSystem->PlaySound(kSwitchOffSound, 0);
    ShowSwitch(false);
    eng::Log::Info("Flashlight off");
    return;
  }
  // With an empty lamp the switch stays on and the lamp dark until a battery arrives.
  const bool lit = role_->LightPower() > 0;
  if (lit) {
    ShowLamp(true);
    NetSendFlashligh(true);
  }
  ShowSwitch(true);
  if (timeSystem) timeSystem->PlaySound(kSwitchOnSound, 0);
  eng::Log::Info(lit ? "Flashlight on" : "Flashlight on, the lamp dark: no power");
}

void Flashligh::FixedUpdate() {
  if (!ready_ || !drains_ || !role_) return;
  // Time gathers only while the lamp can burn; a partly used period is kept while the switch is
  // off.
  if (!DataCenter::Instance().m_GameArgs.isStart || !on_off || role_->LightPower() <= 0) return;
  time += eng::Time::deltaTime();
  if (time <= timePower) return;
  UpdateSubPower();
  if (role_->LightPower() <= 0) {
    if (role_->BatteryNum > 0) {
      role_->UseBattery();
      batteryNumber = role_->BatteryNum;
      ShowBatteryNumber();
      UpdateNumberColor();
      // The accumulator is kept: the next step drains the new battery's first point.
      return;
    }
    // on_off is left true, so eh_UpdateLight can relight the lamp without another click.
    CloseAll();
    ShowLamp(false);
    NetSendFlashligh(false);
  }
  // The remainder carries over, so the lamp drains exactly one point per timePower.
  time -= timePower;
  // A step drains one point at most. With timePower 1.2, a time of 1.3 carries 0.1 over; after a
  // long stall, 4.0 would leave 2.8, which is dropped rather than drained over the next steps.
  if (time > timePower) time = 0;
}

void Flashligh::UpdateSubPower() {
  if (!role_) return;
  role_->SubLightPower();
  const int power = role_->LightPower();
  // Integer division plus one: 80 shows five segments, 79 four, 19 the last one. Zero is left to
  // FixedUpdate, which uses a battery or calls CloseAll.
  if (power > 0) ShowPower(power / kPowerPerSegment + 1);
}

void Flashligh::ShowPower(int number) {
  // A number past the bar's size lights the whole bar: with five segments, 6 looks the same as 5.
  for (std::size_t i = 0; i < powersImage.size(); ++i)
    if (powersImage[i]) powersImage[i]->object().SetActive(static_cast<int>(i) <= number - 1);
  if (powersImage.empty() || !powersImage.front()) return;
  eng::Image& first = *powersImage.front();
  const eng::Color wanted = number == 1 ? kRed : eng::Color::White();
  if (!SameColor(first.color, wanted)) first.color = wanted;
}

void Flashligh::UpdateNumberColor() {
  if (batteryNumberText) batteryNumberText->color = batteryNumber <= 0 ? colorred : eng::Color::White();
}

void Flashligh::CloseAll() {
  for (const eng::Ref<eng::Image>& segment : powersImage)
    if (segment) segment->object().SetActive(false);
}

void Flashligh::eh_UpdateLight() {
  if (!ready_ || !role_ || role_->LightPower() <= 0) return;
  if (!on_off) {
    // With the switch off just the bar is redrawn, as full; the lamp waits for OnLightClick.
    ShowPower(kSegments);
    return;
  }
  ShowLamp(true);
  NetSendFlashligh(true);
}

void Flashligh::eh_AddBatteryNumber() {
  // Counts in the widget's own copy; FixedUpdate takes the role's figure again when it uses a
  // battery.
  ++batteryNumber;
  ShowBatteryNumber();
  UpdateNumberColor();
}

void Flashligh::NetSendFlashligh(bool set) {
  if (!Networked() || set == repeatSet) return;
  const eng::Ref<NetGamePlayer>& player = LobbyManager::Instance().mainGamePlayer;
  if (!player) {
    eng::Log::Error("Flashligh: no local network player to send the lamp's state for");
    return;
  }
  // Set after the player is found, so a state that could not be sent is not taken for a repeat
  // next time.
  repeatSet = set;
  KvEventCenter::Instance().SendEvent(ev::net_SetFlashligh, set, player->netId());
}

void Flashligh::NetSetFlashligh(bool set, eng::NetworkInstanceId id) {
  const LobbyManager& lobby = LobbyManager::Instance();
  const auto it = lobby.netGamePlayerDic.find(id);
  if (it == lobby.netGamePlayerDic.end() || !it->second) {
    eng::Log::Warning("Flashligh: no network player " + std::to_string(id.value) + " for a lamp; ignored");
    return;
  }
  // The local lamp follows the local switch only.
  if (lobby.mainGamePlayer && lobby.mainGamePlayer->netId() == id) return;
  const eng::Ref<eng::Object>& roleObject = it->second->go;
  // Init moves just the local lamp under the camera, so another player's lamp is looked up as a
  // child of its role.
  eng::Transform* lamp = roleObject ? roleObject->transform().Find(kLampName) : nullptr;
  if (!lamp) {
    eng::Log::Warning("Flashligh: network player " + std::to_string(id.value) + " has no lamp; ignored");
    return;
  }
  lamp->object().SetActive(set);
}

void Flashligh::ShowLamp(bool lit) { Show(flashlighLight, lit); }

void Flashligh::ShowSwitch(bool on) {
  Show(openImage, on);
  Show(closeImage, !on);
}

void Flashligh::ShowBatteryNumber() {
  if (batteryNumberText) batteryNumberText->SetText(std::to_string(batteryNumber));
}
