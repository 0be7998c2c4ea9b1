// The film crates' opening ring, the messages of their pick-ups and the
// mission's intro hint.
#include <memory>
#include <string>

#include "app/data/language.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"
#include "hud/messag_info_params.h"
#include "level/supply.h"
#include "level/ui_film_type.h"

namespace {

constexpr int kSoundFilmBox = 37;
constexpr int kSoundSupplyBegin = 27;
const eng::Color kGreen{0, 1, 0, 1};
const eng::Color kWhite{1, 1, 1, 1};

}  // namespace

// The time starts from zero on each entry, so a player who leaves the zone early must stand the
// full 20 s again. An empty crate makes no progress: the next StepOpening cancels it.
void UI_FilmType::StartOpenSupply(const eng::Ref<eng::Object>& crate) {
  if (supplyUI) supplyUI->SetActive(true);
  KvEventCenter::Instance().SendEvent(ev::Eax_UnlockSpully_0Tr,
                                      crate ? eng::Ref<eng::Transform>(&crate->transform()) : eng::Ref<eng::Transform>());
  supplyOpenTime = 0;
  supply = crate;
  startOpen = true;
}

// Ends an opening that was not finished. Clearing startOpen is what stops FixedUpdate from
// stepping the ring.
void UI_FilmType::BreakOpening() {
  if (supplyUI) supplyUI->SetActive(false);
  KvEventCenter::Instance().SendEvent(ev::Eax_CloseUnlockSupply);
  supply = {};
  startOpen = false;
}

void UI_FilmType::FixedUpdate() {
  if (startOpen) StepOpening(eng::Time::deltaTime());
}

void UI_FilmType::StepOpening(float step) {
  if (!supply) {
    // The crate went away under the player: nothing left to open.
    BreakOpening();
    return;
  }
  // Places the ring anew in each step, at the screen point 5 units above the crate, since the
  // camera may have moved. Without a main camera the ring stays where it was and the opening time
  // still runs.
  if (supplyDef) {
    if (eng::Object* cam = engine().MainCamera()) {
      if (eng::Camera* camera = cam->GetComponent<eng::Camera>())
        supplyDef->transform().SetPosition(camera->WorldToScreenPoint(supply->transform().position() + offect));
    }
  }
  supplyOpenTime += step;
  // Five seconds in, the fill is 5 / 20 = 0.25; it reaches 1 in the step that calls FinishOpening.
  if (supplyCdImage) supplyCdImage->SetFillAmount(supplyOpenTime / kOpenSeconds);
  if (supplyOpenTime >= kOpenSeconds) FinishOpening();
}

void UI_FilmType::FinishOpening() {
  if (supplyUI) supplyUI->SetActive(false);
  supplyOpenTime = 0;
  // A copy of the handle, so that a BreakOpening set off by the event or by OpenFilm cannot clear
  // it halfway through.
  eng::Ref<eng::Object> crate = supply;
  KvEventCenter::Instance().SendEvent(ev::Eax_OpenSupplySound_0Tr, eng::Ref<eng::Transform>(&crate->transform()));
  ++number;
  if (numberText) numberText->SetText(std::to_string(number) + "/" + std::to_string(filmArgs.AccountNumber));
  eng::Log::Info(Who() + ": crate " + std::to_string(number) + " of " + std::to_string(filmArgs.AccountNumber) +
                 " opened");
  if (Supply* box = crate->GetComponent<Supply>()) box->OpenFilm();
  KvEventCenter::Instance().SendEvent(
      ev::ShowMessage_0o, std::make_shared<MessagInfoParams>(eng::Ref<eng::Transform>(), "SupplyText", " + 1", 1.0f,
                                                             kGreen, 1));
  // Equality lets this win happen once: with AccountNumber 5 the fifth crate wins and a sixth
  // would only raise the count.
  if (number == filmArgs.AccountNumber) {
    VictoryFilm();
    PlayUISound(kSoundFilmBox);
  }
  supply = {};
  startOpen = false;
}

// Ammo sends its own white message without a count and returns early; the other five kinds only
// choose a text and share the green + 1 message. Unlisted types return without a message, so
// textId is set whenever the last call is reached.
void UI_FilmType::UseProp(propType type, const eng::Ref<eng::Transform>& where) {
  const char* textId = nullptr;
  switch (type) {
    case propType::Food: textId = "EatFoodText"; break;
    case propType::Battery: textId = "BatteryText"; break;
    case propType::Drink: textId = "DrinkText"; break;
    case propType::Grenade: textId = "GrenadeText"; break;
    case propType::Drug: textId = "DrugText"; break;
    case propType::Ammo:
      KvEventCenter::Instance().SendEvent(ev::ShowMessage_0o,
                                          std::make_shared<MessagInfoParams>(where, "AmmoMax", "", 2.0f, kWhite, 1));
      return;
    default: return;
  }
  KvEventCenter::Instance().SendEvent(ev::ShowMessage2_0o,
                                      std::make_shared<MessagInfoParams>(where, textId, " + 1", 1.5f, kGreen, 1));
}

void UI_FilmType::TypeHint(const char* textId) {
  if (!infoText) return;
  eng::Text* text = infoText.get();
  eng::tween::Text(*text, [text] { return text->text; }, [text](const std::string& s) { text->SetText(s); },
                   Language::Instance().GetText(textId), 1.0f, {true, eng::ScrambleMode::None});
  PlayUISound(kSoundSupplyBegin);
  // Both tweens start together: the text is fully typed at 1 s, the fade waits until 4 s and
  // leaves it transparent at 5 s.
  eng::tween::To<eng::Color>(*text, [text] { return text->color; }, [text](eng::Color c) { text->color = c; },
                             eng::Color{0, 0, 0, 0}, 1.0f)
      .SetDelay(4);
}

void UI_FilmType::ShowInfo() {
  if (filmArgs.Type == 2) TypeHint("OpenMapText");
  if (filmArgs.Type == 5) TypeHint("OpenMapText1");
}
