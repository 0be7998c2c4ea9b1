// A line or block of text in the widget's rectangle: font, size, colour,
// alignment, wrapping and overflow, rich-text tags (see
// engine/text/rich_text.h) and best fit. CJK text breaks between any two
// characters, Latin text between words. The layout is kept and made again
// only when the text, a setting or the rectangle's size changes.
//
// Colours set by tags replace the text's colour, but its alpha still
// multiplies theirs, so fading the text fades every part of it.
#pragma once

#include <string>

#include "engine/text/text_layout.h"
#include "engine/ui/graphic.h"

namespace eng {

enum class FontStyle { Normal = 0, Bold = 1 };

class Text : public Graphic {
 public:
  std::string text;
  std::string font;  // a font resource; empty: the default (Noto Sans CJK)
  int fontSize = 14;
  FontStyle fontStyle = FontStyle::Normal;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool supportRichText = true;
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
  float lineSpacing = 1;
  bool resizeTextForBestFit = false;
  int resizeTextMinSize = 10;
  int resizeTextMaxSize = 40;

  void SetText(std::string value) { text = std::move(value); }
  // The layout for the current text, settings and rectangle.
  const TextLayout& layout();
  // The size the text would take with no wrapping.
  float preferredWidth();
  float preferredHeight();

  void Populate(UiDrawContext& context) override;

 private:
  TextLayoutSettings Settings();

  TextLayoutSettings laidOutSettings_;
  std::string laidOutText_;
  TextLayout layout_;
  bool hasLayout_ = false;
  FontChoice fonts_;
};

}  // namespace eng
