// Golden pictures of a panel in Chinese and in English: the panel opened in
// each language, its opening played out, the frame read off-screen, shrunk
// and compared with tests/golden/<prefix><name>_<zh|en>.png. With
// DUSKFRONT_UPDATE_GOLDEN=1 the frames become the goldens; open each one
// before committing it. Skips without the CJK font or an off-screen context.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <utility>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/platform/system_language.h"
#include "engine/render/camera.h"
#include "engine/render/render_module.h"
#include "engine/text/font_library.h"
#include "tests/support/image_compare.h"
#include "tests/support/offscreen_gl.h"

namespace testsupport {

// The main camera over a plain background, for pictures of the panels alone.
inline eng::Object& PlainBackgroundCamera(eng::Engine& engine, eng::Color background) {
  eng::Object& eye = engine.CreateObject("MainCamera");
  eye.SetTag("MainCamera");
  eng::Camera& camera = eye.AddComponent<eng::Camera>();
  camera.clearFlags = eng::CameraClearFlags::SolidColor;
  camera.backgroundColor = background;
  return eye;
}

struct PanelGoldenShot {
  PanelGoldenShot(int w, int h, int shrinkBy, std::string namePrefix, std::function<void(eng::SystemLanguage)> speakIn,
                  std::function<void(float seconds)> runFor)
      : width(w), height(h), shrink(shrinkBy), prefix(std::move(namePrefix)), speak(std::move(speakIn)),
        run(std::move(runFor)) {}

  int width = 1334, height = 750;
  int shrink = 2;  // the size compared and stored
  std::string prefix;  // "panel_", "maincity_"
  std::function<void(eng::SystemLanguage)> speak;
  std::function<void(float seconds)> run;
  float settle = 1.5f;  // seconds from the opening to the picture
  std::function<void()> tidy;  // after the panel is destroyed, if set
};

inline void CheckPanelGoldens(eng::Engine& engine, const PanelGoldenShot& shot, const std::string& name,
                              const std::function<eng::Object&()>& open) {
  eng::FontLibrary& fonts = engine.Module<eng::FontLibrary>();
  if (!fonts.available(fonts.DefaultFonts().regular)) GTEST_SKIP() << "no Noto CJK font installed";
  eng::RenderModule& render = engine.Module<eng::RenderModule>();
  OPEN_OFFSCREEN_OR_SKIP(render, shot.width, shot.height);
  engine.device().SetQualityLevel(2);  // no multisampling: the picture depends least on the driver
  for (const auto& [language, tag] : {std::pair{eng::SystemLanguage::ChineseSimplified, "zh"},
                                      std::pair{eng::SystemLanguage::English, "en"}}) {
    SCOPED_TRACE(name + " in " + tag);
    shot.speak(language);
    eng::Object& panel = open();
    shot.run(shot.settle);
    const auto picture = render.ReadPixels();
    ASSERT_TRUE(picture);
    const std::string file = shot.prefix + name + "_" + tag + ".png";
    bool written = false;
    const std::string differs = MatchGolden(ShrinkImage(*picture, shot.shrink),
                                            std::filesystem::path(DUSKFRONT_SOURCE_DIR) / "tests" / "golden" / file,
                                            std::filesystem::path(::testing::TempDir()) / file, written);
    EXPECT_EQ(differs, "");
    eng::Destroy(panel);
    if (shot.tidy) shot.tidy();
    shot.run(0.1f);
  }
}

}  // namespace testsupport
