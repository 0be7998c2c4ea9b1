// The built story and tutorial content: every mission's environment loads
// cleanly, its crates, pick-ups and goal lie on the roads and fit its
// objective, the scene ids name the mission's map, and the tutorial's nine
// steps lie along its path in order.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/data/recorder_center.h"
#include "app/shell/all_components.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/sphere_collider.h"
#include "engine/resources/component_registry.h"
#include "engine/resources/resources.h"
#include "engine/resources/tags_layers_file.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"
#include "level/film_env.h"
#include "level/novice_boot.h"
#include "level/teach_enemy.h"
#include "level/ui_film_type.h"
#include "level/ui_novice_boot.h"
#include "tests/support/fresh_singletons.h"

namespace {

namespace fs = std::filesystem;

// Compares the shipped mission table, scene list and templates with what the runtime components
// hold once they are loaded. ReadCsv turns Films.csv into rows keyed by column name, and two tests
// loop over them; the fixture prepares the resource root, component types and tags that Load
// depends on. The tutorial is tested twice: once at rest, by collecting its step colliders and
// sorting them along z, and once in motion, by moving a player object up the path frame by frame
// and reading the log, the door height and the scene events that result.
struct Row {
  std::map<std::string, std::string> cells;
  // Throws if the column is absent or its text doesn't start with a number, so a row that is too
  // short ends the test with an exception instead of passing as zero.
  int Int(const std::string& column) const { return std::stoi(cells.at(column)); }
};

// The first non-blank line names the columns and each later one becomes a Row. There is no
// quoting: a comma inside a cell would shift the cells after it. A file that can't be opened gives
// an empty list.
std::vector<Row> ReadCsv(const fs::path& file) {
  std::ifstream in(file);
  std::string line;
  std::vector<std::string> columns;
  std::vector<Row> rows;
  // Empty cells inside a line are kept, but a trailing comma adds no last part: "a,,b" gives three
  // parts and "a,b," gives two.
  auto split = [](const std::string& text) {
    std::vector<std::string> parts;
    std::stringstream s(text);
    std::string part;
    while (std::getline(s, part, ',')) parts.push_back(part);
    return parts;
  };
  while (std::getline(in, line)) {
    // With CRLF line ends the carriage return would otherwise stick to the last column name, and
    // looking that column up by its plain name would fail.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    // An empty column list doubles as the sign that the header hasn't been read yet.
    if (columns.empty()) {
      columns = split(line);
      continue;
    }
    const std::vector<std::string> parts = split(line);
    Row row;
    // Stops at the shorter of the two lists: surplus cells are dropped, and a missing cell stays
    // out of the map rather than being stored as empty text.
    for (std::size_t i = 0; i < columns.size() && i < parts.size(); ++i) row.cells[columns[i]] = parts[i];
    rows.push_back(row);
  }
  return rows;
}

// On one of the roads (16 m wide along x, z = -150, 0, 150) inside the 400 m map.
bool OnRoad(const eng::Vector3& p) {
  if (std::abs(p.x) > 200 || std::abs(p.z) > 200) return false;
  // Roads run along both axes, so matching either coordinate is enough. (-150, 0, -100) is on a
  // road through its x; (-100, 0, -100) is 50 m from the nearest road on both axes and fails.
  for (float road : {-150.0f, 0.0f, 150.0f})
    if (std::abs(p.x - road) <= 8 || std::abs(p.z - road) <= 8) return true;
  return false;
}

// FreshSingletons is a base class, so it is set up before the engine member and torn down after
// it.
class FilmContent : public testsupport::FreshSingletons, public ::testing::Test {
 protected:
  // Templates refer to component types and tags by name, so the registry and the tag list have to
  // be filled before a test calls Load.
  FilmContent() {
    engine.Module<eng::Resources>().SetRoot(DUSKFRONT_LEVEL_TEST_ASSETS);
    RegisterAllComponents(engine.Module<eng::ComponentRegistry>());
    eng::LoadTagsAndLayers(fs::path(DUSKFRONT_LEVEL_TEST_ASSETS) / "ProjectSettings/TagsAndLayers.json",
                           engine.tagsAndLayers());
  }

  // Returns null when the template can't be loaded, so callers assert on the result before using
  // it. The pointer doesn't own the object; removal goes through the engine.
  eng::Object* Load(const std::string& path) {
    auto tmpl = eng::LoadTemplate(path);
    return tmpl ? &eng::Instantiate(*tmpl) : nullptr;
  }

  eng::Engine engine{eng::EngineConfig{{}, 0.02f}};
  const fs::path source = DUSKFRONT_SOURCE_DIR;
};

TEST_F(FilmContent, EveryMissionsEnvironmentFitsItsObjective) {
  const std::vector<Row> films = ReadCsv(source / "content/Configs/Films.csv");
  ASSERT_FALSE(films.empty());
  const eng::Vector3 birth{-150, 0, -150};
  for (const Row& film : films) {
    const std::string name = film.cells.at("Name");
    SCOPED_TRACE(name);
    // Made anew for each row, so an error is reported against the mission that caused it.
    eng::LogCapture log;
    eng::Object* env = Load("Environment/Film/F" + film.cells.at("EnvIndex"));
    ASSERT_NE(env, nullptr);
    EXPECT_EQ(log.CountAt(eng::LogLevel::Error), 0u);
    FilmEnv* filmEnv = env->GetComponent<FilmEnv>();
    ASSERT_NE(filmEnv, nullptr);
    const int type = film.Int("Type");
    // Only objective type 2 has crates, as many as its AccountNumber; for the other types the
    // environment must have none.
    const std::size_t crates = type == 2 ? static_cast<std::size_t>(film.Int("AccountNumber")) : 0;
    EXPECT_EQ(filmEnv->supply.size(), crates);
    // The content lists may be longer than the anchor list but not shorter, because FilmEnv makes
    // no crate for an anchor that lacks a name or a number.
    EXPECT_GE(filmEnv->supplyString.size(), filmEnv->supply.size());
    EXPECT_GE(filmEnv->supplyNumber.size(), filmEnv->supply.size());
    for (const auto& crate : filmEnv->supply) {
      const eng::Vector3 p = crate->transform().position();
      const eng::Vector3 d = p - birth;
      // Distance on the ground, height ignored. A crate at (-150, 0, -100) is 50 m from the birth
      // point, inside the 40 to 150 m band.
      const float distance = std::sqrt(d.x * d.x + d.z * d.z);
      EXPECT_TRUE(OnRoad(p)) << p.x << ", " << p.z;
      EXPECT_GE(distance, 40);
      EXPECT_LE(distance, 150);
    }
    // Fatal on a mismatch, since the loop below uses one index for both lists.
    ASSERT_EQ(filmEnv->points.size(), filmEnv->propName.size());
    for (std::size_t i = 0; i < filmEnv->points.size(); ++i) {
      EXPECT_TRUE(OnRoad(filmEnv->points[i]->transform().position()));
      const std::string& word = filmEnv->propName[i];
      EXPECT_TRUE(word == "food" || word == "battery" || word == "drink" || word == "grenade" || word == "drug" ||
                  word == "ammo")
          << word;
    }
    auto* goal = env->GetComponent<eng::SphereCollider>();
    // Works in both directions: a type 5 mission without a goal fails, and so does a goal in a
    // mission of another type.
    EXPECT_EQ(goal != nullptr, type == 5);
    if (goal) {
      EXPECT_TRUE(goal->isTrigger());
      // The sum gives the goal's place in the world as long as the environment's root is neither
      // rotated nor scaled.
      EXPECT_TRUE(OnRoad(env->transform().position() + goal->center()));
    }
    // Removed before the next row is loaded, so environments don't pile up in the engine.
    engine.DestroyImmediate(*env);
  }
}

TEST_F(FilmContent, MissionsNameTheirMapsSceneAndVaryTheirTargets) {
  std::ifstream in(source / "content/Scenes/build.json");
  std::stringstream text;
  text << in.rdbuf();
  for (const Row& film : ReadCsv(source / "content/Configs/Films.csv")) {
    SCOPED_TRACE(film.cells.at("Name"));
    // The entry is searched for as plain text, so build.json must keep this key order and spacing.
    // The comma after the index stops scene 1 from matching scene 10, and fields after the name
    // are free to change.
    const std::string entry = "{\"index\": " + film.cells.at("SceneId") + ", \"name\": \"" +
                              film.cells.at("SceneName") + "\"";
    EXPECT_NE(text.str().find(entry), std::string::npos) << entry;
    // The hour target and the crate count are checked only for the types that use them. Together
    // with the crate check above, this means a type 2 environment holds three to six crates.
    if (film.Int("Type") == 4) {
      EXPECT_GE(film.Int("AccountTime"), 6);
      EXPECT_LE(film.Int("AccountTime"), 12);
    }
    if (film.Int("Type") == 2) {
      EXPECT_GE(film.Int("AccountNumber"), 3);
      EXPECT_LE(film.Int("AccountNumber"), 6);
    }
  }
}

TEST_F(FilmContent, TutorialStepsLieAlongThePathInOrder) {
  eng::LogCapture log;
  eng::Object* env = Load("Environment/NoviceBoot");
  ASSERT_NE(env, nullptr);
  EXPECT_EQ(log.CountAt(eng::LogLevel::Error), 0u);
  NoviceBoot* boot = env->GetComponent<NoviceBoot>();
  ASSERT_NE(boot, nullptr);
  std::vector<NoviceBootRunCollider*> steps;
  // Depth-first walk over the whole tree, root included. The stack yields the steps in no useful
  // order, hence the sort by z further down.
  std::vector<eng::Transform*> open = {&env->transform()};
  while (!open.empty()) {
    eng::Transform* t = open.back();
    open.pop_back();
    if (auto* step = t->object().GetComponent<NoviceBootRunCollider>()) steps.push_back(step);
    for (int i = 0; i < t->childCount(); ++i) open.push_back(&t->GetChild(i));
  }
  // Must be fatal: the code below indexes steps 0 to 8 directly.
  ASSERT_EQ(steps.size(), 9u);
  // From the start of the path (the birth point at z = 2) to its end.
  std::sort(steps.begin(), steps.end(), [](auto* a, auto* b) {
    return a->transform().position().z < b->transform().position().z;
  });
  for (int i = 0; i < 9; ++i) {
    // After the sort, place in the list and place on the path agree, so the step nearest the start
    // must carry indexFun 0 and the farthest 8.
    EXPECT_EQ(steps[static_cast<std::size_t>(i)]->indexFun, i);
    EXPECT_EQ(steps[static_cast<std::size_t>(i)]->novi.get(), boot);
    ASSERT_TRUE(steps[static_cast<std::size_t>(i)]->box);
    EXPECT_TRUE(steps[static_cast<std::size_t>(i)]->box->isTrigger());
  }
  ASSERT_FALSE(boot->enemyPoints.empty());
  ASSERT_GE(boot->enemyPoints2.size(), boot->enemyPoints.size());
  for (const auto* group : {&boot->enemyPoints, &boot->enemyPoints2}) {
    for (const auto& zombie : *group) {
      ASSERT_TRUE(zombie);
      // The zombie finds its monster row through its object's name, so renaming one in the
      // template would cut it off from row 30051.
      EXPECT_EQ(zombie->object().name(), "Z30051");
      EXPECT_FALSE(zombie->vixSoundName.empty());
    }
  }
  for (const auto* part : {&boot->path1, &boot->zudang1, &boot->effect1, &boot->tieMen, &boot->shiTi})
    EXPECT_TRUE(*part);
  EXPECT_TRUE(boot->lights);
  // The door stands between the last lesson and the exit.
  EXPECT_GT(boot->tieMen->transform().position().z, steps[6]->transform().position().z);
  EXPECT_LT(boot->tieMen->transform().position().z, steps[8]->transform().position().z);
}

TEST_F(FilmContent, WalkingTheTutorialPathRunsTheNineStepsAndEndsInTheMainCity) {
  std::vector<int> scenes;
  // Registered before the walk so that no scene change is missed; the handler stores each scene id
  // it receives.
  KvEventCenter::Instance().AddListener(ev::ChangeScene_0i, [&scenes](int s) { scenes.push_back(s); });
  eng::Object* hudObject = Load("Textures/UI/Prefabs/Level/NoviceBootUI");
  ASSERT_NE(hudObject, nullptr);
  UINoviceBoot& hud = *hudObject->GetComponent<UINoviceBoot>();
  // Init has to come first: the walk below reads the door through hud.noviceBoot, which is
  // asserted right after it.
  hud.Init(nullptr);
  ASSERT_TRUE(hud.noviceBoot);
  hud.ShowExit(nullptr);

  // Starts after the HUD is set up, so the step counts below cover only lines logged from here on.
  eng::LogCapture log;
  eng::Object& player = engine.CreateObject("Player");
  // The tag and the capsule let this bare object be recognised as the player and touch the trigger
  // boxes.
  player.SetTag("Player");
  player.AddComponent<eng::CapsuleCollider>();
  // From the birth point to the end of the path at 5 m/s; the door must be
  // up by the time the player reaches it.
  float doorWhenReached = 0;
  // 0.1 m per 0.02 s frame makes about 1180 frames. Longer strides could carry the player across a
  // trigger between two frames.
  for (float z = 2; z <= 120; z += 0.1f) {
    player.transform().SetPosition({0, 1, z});
    engine.RunFrame(0.02f);
    // Zero also means "not sampled yet", so the height is taken on the first frame within 1 m of
    // the door. If the door were still at height 0 then, sampling would go on in the next frames.
    if (doorWhenReached == 0 && z >= hud.noviceBoot->tieMen->transform().position().z - 1)
      doorWhenReached = hud.noviceBoot->tieMen->transform().position().y;
  }
  // Holds the log positions of the step messages, gathered in step order; if the positions come
  // out ascending, the steps also ran in that order. Step numbers have one digit, so no message is
  // the beginning of another.
  std::vector<std::size_t> at;
  const std::vector<eng::LogEntry> lines = log.Entries();
  for (int i = 0; i < 9; ++i) {
    const std::string step = "Tutorial step " + std::to_string(i);
    EXPECT_EQ(log.Count(step), 1u) << step;
    for (std::size_t n = 0; n < lines.size(); ++n)
      if (lines[n].message == step) at.push_back(n);
  }
  EXPECT_TRUE(std::is_sorted(at.begin(), at.end()));
  EXPECT_FLOAT_EQ(doorWhenReached, 6.5f);
  // Exactly one scene change is expected; a second event, even to the same scene, would make the
  // list longer and fail.
  EXPECT_EQ(scenes, std::vector<int>{3});
  // The default is 0, so reading 1 proves that the walk stored the value.
  EXPECT_EQ(RecorderCenter::Instance().GetInt("IsFristGame", 0), 1);
}

TEST_F(FilmContent, HudBlocksBindEveryWidgetTheyName) {
  eng::LogCapture log;
  eng::Object* film = Load("Textures/UI/Prefabs/Level/FilmTypeUI");
  eng::Object* tutorial = Load("Textures/UI/Prefabs/Level/NoviceBootUI");
  // Fatal, because both objects are dereferenced below.
  ASSERT_TRUE(film && tutorial);
  EXPECT_EQ(log.CountAt(eng::LogLevel::Error), 0u);
  const UI_FilmType& f = *film->GetComponent<UI_FilmType>();
  EXPECT_TRUE(f.filmType1 && f.filmType2 && f.filmType5 && f.numberText && f.infoText && f.supplyUI && f.supplyDef &&
              f.supplyCdImage && f.openText && f.djs && f.targetText);
  const UINoviceBoot& t = *tutorial->GetComponent<UINoviceBoot>();
  EXPECT_TRUE(t.levelName && t.exitBtn && t.green1 && t.green2 && t.green3 && t.green4 && t.green5 && t.teachText1 &&
              t.teachText2);
  EXPECT_EQ(t.texts.size(), 2u);
  EXPECT_TRUE(t.hideUI.empty()) << "filled from the level root at Init";
  for (const char* sound : {"Audio/SFX/Prefab/SFX_Battle_Hint_1000_pfb", "Audio/EAX/EAX_Build_Door_pfb",
                            "Audio/EAX/EAX_Join_1000_pfb", "Audio/EAX/EAX_Join_Film_pfb", "Audio/Music/Mus_1000_pfb"})
    EXPECT_TRUE(eng::LoadTemplate(sound)) << sound;
}

}  // namespace
