// Every caption of the level root reads a real text in each of the five
// languages, never the lookup's "Undefined text": the captions its built
// template and the blocks nested in it name in their localised text lists
// (a caption's object name is its text id), and every text id the HUD and
// level code looks up by name.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "app/data/config_table.h"
#include "app/data/language.h"
#include "app/data/media_records.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// The localised caption lists of the HUD's components.
const std::regex kTextList(R"re("(Texts|texts)"\s*:\s*\[([^\]]*)\])re");
const std::regex kRef(R"re("ref"\s*:\s*"([^"]*)")re");
const std::regex kNested(R"re("template"\s*:\s*"([^"]*)")re");
const std::regex kLookUp(R"re(GetText\("([^"]+)"\))re");

// The last part of a reference path: the caption's object name.
std::string ObjectName(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The caption ids of `templ` and of every template nested in it.
void TemplateCaptions(const std::string& templ, std::set<std::string>& seen, std::set<std::string>& ids) {
  if (!seen.insert(templ).second) return;
  const fs::path file = fs::path(DUSKFRONT_TEST_ASSETS) / (templ + ".prefab");
  const std::string text = testsupport::ReadBytes(file);
  ASSERT_FALSE(text.empty()) << file;
  for (std::sregex_iterator list(text.begin(), text.end(), kTextList), end; list != end; ++list) {
    const std::string refs = (*list)[2];
    for (std::sregex_iterator ref(refs.begin(), refs.end(), kRef); ref != end; ++ref) ids.insert(ObjectName((*ref)[1]));
  }
  for (std::sregex_iterator nested(text.begin(), text.end(), kNested), end; nested != end; ++nested)
    TemplateCaptions((*nested)[1], seen, ids);
}

std::set<std::string> CodeLookUps() {
  std::set<std::string> ids;
  for (const char* folder : {"hud", "level"}) {
    for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(DUSKFRONT_SOURCE_DIR) / folder)) {
      if (entry.path().extension() != ".cpp") continue;
      const std::string code = testsupport::ReadBytes(entry.path());
      for (std::sregex_iterator id(code.begin(), code.end(), kLookUp), end; id != end; ++id) ids.insert((*id)[1]);
    }
  }
  return ids;
}

TEST(RootCaptions, EveryCaptionAndLookedUpIdHasATextInEachLanguage) {
  std::vector<LanguageCfg> rows;
  std::string error;
  const std::string csv = testsupport::ReadBytes(fs::path(DUSKFRONT_SOURCE_DIR) / "content/Configs/Language.csv");
  ASSERT_TRUE(table::ParseTable(csv, "Configs/Language", rows, error)) << error;

  std::set<std::string> seen, captions;
  TemplateCaptions("Textures/UI/Prefabs/UILevel_IphoneX", seen, captions);
  EXPECT_GT(seen.size(), 20u) << "the nested blocks were not followed";
  EXPECT_GT(captions.size(), 30u) << "the caption lists were not read";
  const std::set<std::string> lookUps = CodeLookUps();
  EXPECT_FALSE(lookUps.empty());

  for (eng::SystemLanguage device : {eng::SystemLanguage::Chinese, eng::SystemLanguage::ChineseTraditional,
                                     eng::SystemLanguage::English, eng::SystemLanguage::Korean,
                                     eng::SystemLanguage::Japanese}) {
    Language language;
    language.Init(rows, device);
    SCOPED_TRACE("column " + std::to_string(language.LanguageIndex()));
    const std::set<std::string>* lists[] = {&captions, &lookUps};
    for (const std::set<std::string>* ids : lists) {
      for (const std::string& id : *ids) {
        EXPECT_NE(language.GetText(id), Language::kUndefinedText)
            << id << (ids == &captions ? " (a caption of the level root)" : " (looked up by the code)");
      }
    }
  }
}

}  // namespace
