/*
 * Picks one text column from the device language and copies just that column into a map from id to
 * text. Both Init forms end in the one that takes rows; a lookup made before it finds an empty map
 * and returns the undefined text.
 */
#include "app/data/language.h"

#include "app/data/config_table.h"
#include "app/data/data_center.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/ui/text.h"

namespace {

// Takes the numbers ColumnIndex returns; 2 has no case of its own and reaches English through the
// default.
const std::string& Column(const LanguageCfg& row, int index) {
  switch (index) {
    case 0:
      return row.Chinese;
    case 1:
      return row.HongKong;
    case 3:
      return row.Korea;
    case 4:
      return row.Japanese;
    default:
      return row.English;
  }
}

}  // namespace

int Language::ColumnIndex(eng::SystemLanguage language) {
  switch (language) {
    case eng::SystemLanguage::Chinese:
    case eng::SystemLanguage::ChineseSimplified:
      return 0;
    case eng::SystemLanguage::ChineseTraditional:
      return 1;
    case eng::SystemLanguage::Korean:
      return 3;
    case eng::SystemLanguage::Japanese:
      return 4;
    default:
      return 2;
  }
}

void Language::Init() {
  const eng::SystemLanguage language =
      eng::Engine::HasCurrent() ? eng::Engine::Current().device().systemLanguage() : eng::SystemLanguage::Unknown;
  // The data centre must have filled languageList by now: the texts are copied here, so later
  // changes to the rows are not seen.
  Init(DataCenter::Instance().languageList, language);
}

void Language::Init(const std::vector<LanguageCfg>& rows, eng::SystemLanguage language) {
  languageIndex = ColumnIndex(language);
  textDic.clear();
  textDic.reserve(rows.size());
  for (const LanguageCfg& row : rows) {
    // The data centre has already left repeated ids out; rows handed in directly may still repeat one.
    if (!textDic.try_emplace(row.Id, Column(row, languageIndex)).second) {
      // try_emplace leaves the first row's text in place, so a repeat is reported and otherwise
      // ignored.
      table::ReportRepeatedKey(table::AssetPath<LanguageCfg>(), row.Id);
    }
  }
  inited = true;
}

std::string Language::GetText(std::string_view id) const {
  const auto it = textDic.find(std::string(id));
  return it == textDic.end() ? std::string(kUndefinedText) : it->second;
}

void Language::SetText(const eng::Ref<eng::Text>& widget) const {
  eng::Text* text = widget.get();
  if (!text) return;
  text->SetText(GetText(text->object().name()));
}
