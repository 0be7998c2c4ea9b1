// User texts by id, in the one language column chosen at start from the
// device's language. The language the player picks in the settings (stored
// in UserArgs.language) does not change the column: texts follow the device.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "app/data/media_records.h"
#include "engine/base/ref.h"
#include "engine/platform/system_language.h"
#include "foundation/kv_singleton.h"

namespace eng {
class Text;
}

class Language : public KvSingleton<Language> {
 public:
  static constexpr std::string_view kUndefinedText = "Undefined text";

  // The game uses Instance(); a module of its own is for tests only.
  Language() = default;

  // Chooses the column from the current engine's device language and reads
  // the data centre's language table into textDic.
  void Init() override;
  // The same from explicit rows and language.
  void Init(const std::vector<LanguageCfg>& rows, eng::SystemLanguage language);

  // The text of `id`, or "Undefined text".
  std::string GetText(std::string_view id) const;
  // Sets the widget's text to the entry named like the widget's scene object
  // ("Undefined text" when there is none); an empty widget is ignored.
  void SetText(const eng::Ref<eng::Text>& widget) const;

  int LanguageIndex() const { return languageIndex; }
  // Latin texts are set at half the size of Chinese ones.
  float CharSize() const { return languageIndex <= 1 ? 1.0f : 0.5f; }

  // 0 Chinese, 1 HongKong (traditional Chinese), 2 English, 3 Korea, 4 Japanese.
  static int ColumnIndex(eng::SystemLanguage language);

  int languageIndex = 0;
  std::unordered_map<std::string, std::string> textDic;
};
