/*
 * Joins the immediate-mode overlay while enabled; each drawing pass counts itself first, then
 * draws both labels, so a second that closes shows at once.
 */
#include "foundation/frame_helper.h"

#include <string>

#include "engine/core/engine.h"

void FrameHelper::OnEnable() { engine().Module<eng::ImmediateGui>().Add(*this); }

void FrameHelper::OnDisable() { engine().Module<eng::ImmediateGui>().Remove(*this); }

void FrameHelper::Count(float step) {
  timeDelta += step;
  ++frameIndex;
  if (timeDelta < 1) return;
  frameCount = frameIndex;
  // Zero means no average yet: counts of 60, 40 and 30 give 60, 50, 40.
  arvFrame = arvFrame == 0 ? frameIndex : (arvFrame + frameIndex) / 2;
  frameIndex = 0;
  timeDelta -= 1;
}

void FrameHelper::OnImmediateGui(eng::ImmediateGui& gui) {
  // Real time: the readout measures the machine, not the game's slow motion.
  Count(engine().time().unscaledDeltaTime);
  gui.Label({100, 100, 500, 50}, "参考帧率：" + std::to_string(frameCount));
  gui.Label({100, 180, 500, 50}, "平均帧率：" + std::to_string(arvFrame));
}
