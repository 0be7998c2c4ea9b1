// The console's drawing; the message store is in screen_log.cpp.
#include <algorithm>
#include <string>

#include "engine/core/engine.h"
#include "engine/render/textures.h"
#include "foundation/screen_log.h"

namespace {

// Below these sizes the console's buttons or lines are zero pixels wide or high.
constexpr int kMinScreenWidth = 10;
constexpr int kMinScreenHeight = 36;

eng::GuiStyle LineStyle(float size, eng::Color color) {
  eng::GuiStyle style;
  style.fontSize = size;
  style.textColor = color;
  style.background = eng::Color::Clear();
  return style;
}

}  // namespace

void ScreenLog::Start() {
  const int width = engine().device().screenWidth();
  const int height = engine().device().screenHeight();
  // Whole pixels first, as the layout was made for: a 1334-wide screen puts
  // the first button at 333, not 333.5.
  btnX = static_cast<float>(width / 4);
  btnY = 0;
  btnW = static_cast<float>(width / 10);
  btnH = static_cast<float>(height / 10);
  charH = static_cast<float>(height / 36);
  if (width < kMinScreenWidth || height < kMinScreenHeight) {
    eng::Log::Error("ScreenLog: a screen of " + std::to_string(width) + " x " + std::to_string(height) +
                    " pixels is too small for the console (it needs " + std::to_string(kMinScreenWidth) + " x " +
                    std::to_string(kMinScreenHeight) + "); its buttons or lines have no size");
  }

  // A missing picture is logged once by the texture table; the console then
  // draws without a background rather than a plain white block.
  back = engine().Module<eng::Textures>().Load(kBackgroundPath);

  errorGS = LineStyle(charH, eng::Color::Red());
  normalGS = LineStyle(charH, eng::Color::White());
  warnGS = LineStyle(charH, eng::Color::Yellow());

  PrintMsg("-----start-----Log-------", eng::LogLevel::Info);

  // Drawing before the start would use a geometry of zeros.
  started_ = true;
  engine().Module<eng::ImmediateGui>().Add(*this);
}

void ScreenLog::OnEnable() {
  if (started_) engine().Module<eng::ImmediateGui>().Add(*this);
}

void ScreenLog::OnDisable() { engine().Module<eng::ImmediateGui>().Remove(*this); }

const eng::GuiStyle& ScreenLog::StyleOf(eng::LogLevel type) const {
  switch (type) {
    case eng::LogLevel::Error:
    case eng::LogLevel::Exception:
      return errorGS;
    case eng::LogLevel::Warning:
      return warnGS;
    default:
      return normalGS;
  }
}

void ScreenLog::OnImmediateGui(eng::ImmediateGui& gui) {
  if (!showLog) {
    if (gui.Button({btnX, btnY, btnW, btnH}, "Show")) showLog = true;
    return;
  }
  DrawExpanded(gui);
}

void ScreenLog::DrawExpanded(eng::ImmediateGui& gui) {
  if (gui.Button({btnX, btnY, btnW, btnH}, "Close")) {
    showLog = false;
    return;
  }
  if (gui.Button({btnX + btnW, btnY, btnW, btnH}, m_stopLog ? "ReLog" : "StopLog")) m_stopLog = !m_stopLog;
  if (gui.Button({btnX + 2 * btnW, btnY, btnW, btnH}, "ToLeft")) moveLeftDis += btnW;
  if (gui.Button({btnX + 3 * btnW, btnY, btnW, btnH}, "Reset")) moveLeftDis = 0;

  const float screenWidth = static_cast<float>(engine().device().screenWidth());
  const float viewHeight = MAX_PRIVATE * charH;
  if (back.valid()) gui.DrawTexture({0, btnH, screenWidth, viewHeight}, back);

  const int lines = static_cast<int>(linesText.size());
  int first = 0;
  if (lines > MAX_PRIVATE) {
    verticalValue = gui.VerticalSlider({0, btnH, btnW / 2, viewHeight}, verticalValue, 0,
                                       static_cast<float>(lines - MAX_PRIVATE));
    // The slider keeps the value in range; the clamp only guards the indexing.
    first = std::clamp(static_cast<int>(verticalValue), 0, lines - MAX_PRIVATE);
  }
  const int last = std::min(lines, first + MAX_PRIVATE);
  for (int line = first; line < last; ++line) {
    const float top = btnH + static_cast<float>(line - first) * charH;
    gui.Label({btnW / 2 - moveLeftDis, top, screenWidth + moveLeftDis, charH}, linesText[line],
              StyleOf(linesType[line]));
  }
}
