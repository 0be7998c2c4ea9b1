/*
 * Writes a statistics row's label and value, skipping a text that is not set.
 */
#include "maincity/title_toggle.h"

#include "engine/ui/text.h"

void TitleToggle::SetText1(const std::string& label) {
  if (text1) text1->SetText(label);
}

void TitleToggle::SetText2(const std::string& value, const std::string& suffix) {
  if (text2) text2->SetText(value + suffix);
}
