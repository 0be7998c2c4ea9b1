// What the diagnostic overlays drew, read back from the immediate-mode
// overlay's draw list in its own terms: rectangles from the screen's
// top-left, and a label's text as the characters that leave ink (blanks
// leave none, so texts compare without their spaces).
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/engine.h"
#include "engine/text/font_library.h"
#include "engine/ui/immediate_gui.h"
#include "engine/ui/ui_system.h"

namespace overlaytest {

struct DrawnQuad {
  eng::Rect rect;
  eng::Color color;
  eng::TextureHandle texture;
};

struct DrawnLabel {
  eng::Rect rect;
  std::string ink;
  eng::Color color;
  int pixelSize = 0;
};

struct Pass {
  std::vector<DrawnQuad> quads;
  std::vector<DrawnLabel> labels;

  const DrawnLabel* LabelAt(const eng::Rect& rect) const {
    for (const DrawnLabel& l : labels) {
      if (l.rect == rect) return &l;
    }
    return nullptr;
  }
  const DrawnQuad* QuadAt(const eng::Rect& rect) const {
    for (const DrawnQuad& q : quads) {
      if (q.rect == rect) return &q;
    }
    return nullptr;
  }
};

// `text` as a label shows it: without its blanks.
inline std::string Ink(std::string_view text) {
  std::string ink;
  for (char c : text) {
    if (c != ' ' && c != '\n') ink += c;
  }
  return ink;
}

class Overlay {
 public:
  explicit Overlay(eng::Engine& engine) : engine_(engine) {}

  // One drawing pass of the overlay.
  Pass Draw() {
    const eng::UiDrawList& list = engine_.Module<eng::UiSystem>().BuildDrawLists().back();
    Pass pass;
    for (const eng::UiDrawCommand& c : list.commands) {
      if (c.kind == eng::UiDrawKind::Quads) {
        const eng::UiQuad& q = list.quads[c.first];
        const eng::Vector3 lo = q.vertices[0].position, hi = q.vertices[2].position;
        pass.quads.push_back({{lo.x, Height() - hi.y, hi.x - lo.x, hi.y - lo.y}, c.color, c.texture});
      } else {
        DrawnLabel label{{c.clip.x, Height() - c.clip.y - c.clip.height, c.clip.width, c.clip.height}, {}, c.color,
                         c.pixelSize};
        for (std::uint32_t i = c.first; i < c.first + c.count; ++i) label.ink += CharacterOf(c.font, list.glyphs[i].glyphIndex);
        pass.labels.push_back(std::move(label));
      }
    }
    return pass;
  }

  // A press and release at a point from the screen's top-left.
  void Click(eng::Vector2 at) {
    Press(at);
    Release(at);
  }
  void Press(eng::Vector2 at) { engine_.Module<eng::ImmediateGui>().PointerDown(0, FromBottom(at)); }
  void Release(eng::Vector2 at) { engine_.Module<eng::ImmediateGui>().PointerUp(0, FromBottom(at)); }

 private:
  float Height() const { return static_cast<float>(engine_.device().screenHeight()); }
  eng::Vector2 FromBottom(eng::Vector2 at) const { return {at.x, Height() - at.y}; }

  // The characters the overlays draw: printable ASCII and the readout's words.
  std::string CharacterOf(eng::FontId font, std::uint32_t glyphIndex) {
    if (characters_.empty()) {
      eng::FontLibrary& fonts = engine_.Module<eng::FontLibrary>();
      for (char32_t c = 0x21; c < 0x7f; ++c) characters_[fonts.Glyph(font, c).glyphIndex] = std::string(1, char(c));
      const std::pair<char32_t, const char*> words[] = {{U'参', "参"}, {U'考', "考"}, {U'帧', "帧"}, {U'率', "率"},
                                                        {U'平', "平"}, {U'均', "均"}, {U'：', "："}};
      for (const auto& [c, utf8] : words) characters_[fonts.Glyph(font, c).glyphIndex] = utf8;
    }
    auto it = characters_.find(glyphIndex);
    return it == characters_.end() ? "?" : it->second;
  }

  eng::Engine& engine_;
  std::map<std::uint32_t, std::string> characters_;
};

}  // namespace overlaytest
