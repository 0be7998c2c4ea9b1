/*
 * Types the level's opening lines one after another and then asks for the crosshair. Show copies
 * its arguments into members and starts the chain TypePlace, TypeTarget, TargetTyped, in which the
 * end of one line's tween calls the next step. The steps take no parameters, so those members
 * carry the place, kind, number and time through the chain. Awake has to run before the first
 * Show, because Show resets the line colours from what Awake saved.
 */
#include "hud/level_info.h"

#include <array>
#include <string_view>

#include "app/data/language.h"
#include "engine/base/delegate.h"
#include "engine/base/log.h"
#include "engine/core/object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/text.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"

namespace {

// The index is the hour of a 24-hour clock, so both 0 and 12 read "12:00" and the suffix alone
// tells midnight from noon.
constexpr std::array<std::string_view, 24> kTwelveHour = {
    "12:00 a.m", "01:00 a.m", "02:00 a.m", "03:00 a.m", "04:00 a.m", "05:00 a.m", "06:00 a.m", "07:00 a.m",
    "08:00 a.m", "09:00 a.m", "10:00 a.m", "11:00 a.m", "12:00 p.m", "01:00 p.m", "02:00 p.m", "03:00 p.m",
    "04:00 p.m", "05:00 p.m", "06:00 p.m", "07:00 p.m", "08:00 p.m", "09:00 p.m", "10:00 p.m", "11:00 p.m"};

std::string Text(std::string_view id) { return Language::Instance().GetText(id); }

std::string ReplaceStars(std::string text, int value) {
  const std::string number = std::to_string(value);
  for (std::size_t at = text.find('*'); at != std::string::npos; at = text.find('*', at + number.size()))
    text.replace(at, 1, number);
  return text;
}

void Clear(const eng::Ref<eng::Text>& text) {
  if (text) text->SetText("");
}

}  // namespace

void LevelInfo::Awake() {
  const eng::Ref<eng::Text> lines[] = {timeText, addresText, targetText};
  for (int i = 0; i < 3; ++i)
    if (lines[i]) lineColours_[i] = lines[i]->color;
}

void LevelInfo::Init() {
  Clear(timeText);
  Clear(addresText);
  Clear(targetText);
  Clear(luckText);
  object().SetActive(false);
}

std::string LevelInfo::Get12Hour(int b) const {
  // b counts from 1, so Show passes hours + 1: hour 13 gives b = 14 and entry 13, "01:00 p.m".
  if (b < 1 || b > 24) return {};
  return std::string(kTwelveHour[static_cast<std::size_t>(b - 1)]);
}

std::string LevelInfo::TargetOf(int aType, int number, int timea) const {
  switch (aType) {
    case 0: return Text("filmType0");
    case 1: return Text("filmType1");
    case 2: return ReplaceStars(Text("filmType2"), number);
    case 3: return ReplaceStars(Text("filmType3"), number);
    case 4: return ReplaceStars(Text("filmType4"), timea);
    case 5: return Text("filmType5");
    case 5001: return Text("filmType5001");
    default: return {};
  }
}

void LevelInfo::Show(int hours, const std::string& xmlName, int aType, int number, int timea) {
  // The members are set before TypeLine, which runs TypePlace at once when timeText is missing.
  num = number;
  time = timea;
  showType = aType;
  addres = xmlName;
  hours_ = hours;
  const eng::Ref<eng::Text> lines[] = {timeText, addresText, targetText};
  for (int i = 0; i < 3; ++i)
    if (lines[i]) lines[i]->color = lineColours_[i];
  object().SetActive(true);
  eng::Log::Info("LevelInfo: intro of " + xmlName + " at hour " + std::to_string(hours) + ", target kind " +
                 std::to_string(aType));
  TypeLine(timeText, Text("TimeText") + ": " + Get12Hour(hours + 1), kTimeLine, &LevelInfo::TypePlace);
}

void LevelInfo::TypePlace() {
  TypeLine(addresText, Text("AddressText1") + ": " + Text("LevelNameText" + addres), kPlaceLine, &LevelInfo::TypeTarget);
}

void LevelInfo::TypeTarget() {
  TypeLine(targetText, Text("TargetText") + " " + TargetOf(showType, num, time), kTargetLine, &LevelInfo::TargetTyped);
}

void LevelInfo::TargetTyped() { KvEventCenter::Instance().SendEvent(ev::ShowCorssHairBody_0b, true); }

// A missing line widget is passed over so that the banner still ends by
// showing the crosshair.
void LevelInfo::TypeLine(const eng::Ref<eng::Text>& text, const std::string& line, float seconds,
                         void (LevelInfo::*then)()) {
  eng::Text* widget = text.get();
  if (!widget) {
    (this->*then)();
    return;
  }
  eng::tween::Text(
      *widget, [widget] { return widget->text; }, [widget](const std::string& s) { widget->SetText(s); }, line, seconds)
      .OnComplete(eng::Delegate<void()>::Bind(this, then));
}

void LevelInfo::CloseColor() {
  // The braces copy the references into a temporary array that ends with the loop, so the lambdas
  // must capture widget and not text.
  for (const eng::Ref<eng::Text>& text : {timeText, addresText, targetText}) {
    eng::Text* widget = text.get();
    if (!widget) continue;
    eng::tween::To<eng::Color>(
        *widget, [widget] { return widget->color; }, [widget](eng::Color c) { widget->color = c; }, endColor, kFade);
  }
}

void LevelInfo::Show3() {
  eng::Text* widget = luckText.get();
  // Nothing is chained to this line, and the banner object is not activated here, so it has to be
  // active already.
  if (!widget) return;
  eng::tween::Text(
      *widget, [widget] { return widget->text; }, [widget](const std::string& s) { widget->SetText(s); },
      Text("GoodLuckly") + "·········", kLuckLine);
}
