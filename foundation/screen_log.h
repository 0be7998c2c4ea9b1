// The on-screen log console. The message store is shared: PrintMsg works
// with no console on screen, it only fills the lists, which every console
// shows and which live for the process. A console is a scene component that
// a developer places in a scene; it draws with the immediate-mode overlay,
// collapsed to a "Show" button until pressed. Main thread only.
#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/log.h"
#include "engine/core/component.h"
#include "engine/render/texture_handle.h"
#include "engine/ui/immediate_gui.h"

class ScreenLog : public eng::Component, public eng::IImmediateGui {
 public:
  // Lines shown at once by a console.
  static constexpr int MAX_PRIVATE = 25;
  // Accepted messages kept; lines are kept for all of them.
  static constexpr std::size_t kMaxMessages = 500;
  // The console's background, by resource path.
  static constexpr std::string_view kBackgroundPath = "Textures/logbg";

  // Adds "<number> <yyyy-MM-dd HH:mm:ss.fff>: <msg>" unless `msg` repeats the
  // last accepted message or the log is stopped. Each line of the entry is
  // kept with `type` as its kind, and the view jumps to the end.
  static void PrintMsg(std::string_view msg, eng::LogLevel type);

  // Empties the store and starts the numbering again, for tests.
  static void ResetStore();

  static inline std::vector<std::string> linesText;
  static inline std::vector<eng::LogLevel> linesType;
  static inline std::deque<std::string> msglist;
  static inline bool m_stopLog = false;       // while set, new messages are dropped
  static inline float verticalValue = 0;      // first line shown
  static inline int enterIndex = 0;           // number of the next accepted message
  static inline std::string m_LastString;

  // The console: its geometry comes from the screen size when it starts.
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnImmediateGui(eng::ImmediateGui& gui) override;

  eng::GuiStyle errorGS;
  eng::GuiStyle normalGS;
  eng::GuiStyle warnGS;
  eng::TextureHandle back;  // invalid when the picture is missing: no background then
  float btnX = 0;
  float btnY = 0;
  float btnW = 0;
  float btnH = 0;
  float charH = 0;  // line height
  bool showLog = false;
  float moveLeftDis = 0;  // horizontal scroll in pixels

 private:
  void DrawExpanded(eng::ImmediateGui& gui);
  const eng::GuiStyle& StyleOf(eng::LogLevel type) const;

  bool started_ = false;
};
