// A story mission's environment (crates, their contents in opening order,
// fixed pick-ups and what it refuses) and the film list's entries.
#include <gtest/gtest.h>

#include <string>

#include "app/data/recorder_center.h"
#include "engine/base/log.h"
#include "level/film_toogle.h"
#include "level/prop_factory_manager.h"
#include "tests/level/film_fixture.h"

namespace filmtest {
namespace {

using FilmEnvironment = FilmLevel;

// Three crate anchors and two pick-up points; `strings` are the crate
// contents, `names` the pick-up names.
std::string Env(const std::string& strings, const std::string& numbers, const std::string& names) {
  // The arguments are pasted in as the bodies of JSON arrays, so callers pass quoted words or
  // numbers separated by commas. The refs are resolved by child name, so S0 to S2, P0 and P1 must
  // match the children listed at the end.
  return R"({"components": [{"type": "FilmEnv", "fields": {
      "supply": [{"ref": "S0"}, {"ref": "S1"}, {"ref": "S2"}], "supplyString": [)" +
         strings + R"(], "supplyNumber": [)" + numbers + R"(],
      "points": [{"ref": "P0"}, {"ref": "P1"}], "propName": [)" +
         names + R"(]}}],
    "children": [{"name": "S0", "transform": {"position": [-150, 0, -100]}}, {"name": "S1"}, {"name": "S2"},
                 {"name": "P0"}, {"name": "P1"}]})";
}

int Crates(eng::Engine& engine) {
  int n = 0;
  // Spawned crates sit at the root under the template's name plus "(Clone)". Each match adds one,
  // as true counts as 1.
  for (eng::Object* o : engine.RootObjects()) n += o->name() == "Supply(Clone)";
  return n;
}

TEST_F(FilmEnvironment, OneCratePerAnchorWithContentsInOpeningOrder) {
  // An empty template is enough here, since the test only counts the instances and reads the
  // contents from FilmEnv.
  assets.Write("Prop/Prefabs/Supply.prefab", R"({"components": []})");
  SpyFilm& film = Mission(2, 0, 0, 3, 0, Env(R"("ammo", "No", "food")", "2, 0, 3", R"("food", "drug")"));
  film.StartUpdateEnemy();
  EXPECT_EQ(Crates(engine), 3);
  FilmEnv& env = *film.filmEnv;
  // One pair is read per opened crate, the name before the number. The second "No" with 0 comes
  // from the list itself; the fourth is what a reader gets once the three entries are used up.
  const std::pair<std::string, int> opened[] = {{"ammo", 2}, {"No", 0}, {"food", 3}, {"No", 0}};
  for (const auto& [name, count] : opened) {
    EXPECT_EQ(env.GetName(), name);
    EXPECT_EQ(env.GetNumber(), count) << name;
  }
  // A new round of crates starts the contents again.
  env.UpdateProp();
  EXPECT_EQ(env.GetName(), "ammo");
}

TEST_F(FilmEnvironment, RefusesEntriesItCannotUseAndKeepsTheRest) {
  // One environment per case: the lists written into it, how many crates should still appear and
  // how many refusals should be logged.
  struct Case {
    const char* what;
    std::string strings, numbers, names;
    int crates;
    const char* error;  // the first refusal, or nullptr
    std::size_t errors;
  };
  // A crate needs both a name and a number. Two names for three anchors leave two crates and one
  // error; a single number leaves one crate and two errors, for anchors 1 and 2. Faults in the
  // pick-up names don't reduce the crates.
  const Case cases[] = {
      {"sound", R"("ammo", "No", "food")", "1, 1, 1", R"("food", "ammo")", 3, nullptr, 0},
      {"contents short of the anchors", R"("ammo", "No")", "1, 1, 1", R"("food", "ammo")", 2,
       "FilmEnv \"F1(Clone)\": crate anchor 2 has no supplyString/supplyNumber entry", 1},
      {"counts short of the anchors", R"("ammo", "No", "food")", "1", R"("food", "ammo")", 1,
       "crate anchor 1 has no supplyString/supplyNumber entry", 2},
      {"not a type word", R"("ammo", "No", "food")", "1, 1, 1", R"("food", "laser")", 3,
       "FilmEnv \"F1(Clone)\": pick-up point 1 has \"laser\", not a pick-up type word", 1},
      {"a name short", R"("ammo", "No", "food")", "1, 1, 1", R"("food")", 3, "pick-up point 1 has no name", 1},
  };
  assets.Write("Prop/Prefabs/Supply.prefab", R"({"components": []})");
  // Created once and shared by all cases, so it must outlive each film it is handed to.
  eng::Object& props = engine.CreateObject("Props");
  PropFactoryManager& factory = props.AddComponent<PropFactoryManager>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Crates are root objects of their own and stay when the film object is destroyed, so the last
    // case's crates would otherwise be counted again.
    for (eng::Object* o : engine.RootObjects())
      if (o->name() == "Supply(Clone)") engine.DestroyImmediate(*o);
    eng::LogCapture log;
    // Every case writes its environment to the same path; with the cache kept, a later case could
    // be given the template of an earlier one.
    engine.Module<eng::Resources>().ClearCache();
    SpyFilm& film = Mission(2, 0, 0, 3, 0, Env(c.strings, c.numbers, c.names));
    film.SetPropManager(&factory);
    film.StartUpdateEnemy();
    EXPECT_EQ(Crates(engine), c.crates);
    // The test's crate template is bare: each crate says so; and there are no
    // pick-up pools: the pool service names each fixed pick-up's.
    const std::size_t errors = log.CountAt(eng::LogLevel::Error) - log.Count("the crate template has no Supply") -
                               log.Count("---GetPool---");
    EXPECT_EQ(errors, c.errors);
    if (c.error) {
      // Matched as part of a line. When two anchors are refused, the anchor number in the text
      // keeps the count at one.
      EXPECT_EQ(log.Count(c.error), 1u);
    }
    engine.DestroyImmediate(film.object());
  }
}

// Builds a single list entry whose lock state and stars depend on the progress stored under the
// mission's name.
class FilmListEntry : public FilmLevel {
 protected:
  FilmToogle& Entry(int stored) {
    // Stored before Init and InitText, which set the entry up from it; the key has to equal
    // row.Name below.
    RecorderCenter::Instance().SetInt("F10012", stored);
    eng::Object& go = engine.CreateObject("Entry");
    FilmToogle& entry = go.AddComponent<FilmToogle>();
    entry.info1 = Widget("Info1");
    entry.info2 = Widget("Info2");
    entry.of1 = eng::Ref<eng::Object>(&engine.CreateObject("Of1"));
    entry.on = eng::Ref<eng::Object>(&engine.CreateObject("On"));
    // The stars start active, so a count below three shows that the entry switched some off.
    for (int i = 0; i < 3; ++i) entry.lvs.emplace_back(&engine.CreateObject("Star"));
    FilmArgs row;
    row.Name = "F10012";
    row.SceneName = "1001";
    row.InnerIndex = 2;
    entry.Init(row, nullptr);
    entry.InitText();
    return entry;
  }
  static int Stars(const FilmToogle& entry) {
    int n = 0;
    for (const auto& star : entry.lvs) n += star->activeSelf();
    return n;
  }
};

TEST_F(FilmListEntry, LockStateTitleAndStarsFollowTheStoredProgress) {
  struct Case {
    int stored;
    bool open;
    int stars;
  };
  // 0 is locked, and from 1 to 4 the entry is open with one star fewer than the stored value: 3
  // gives two stars. With 7 the three stars stay active as they were created.
  const Case cases[] = {{0, false, 0}, {1, true, 0}, {2, true, 1}, {3, true, 2}, {4, true, 3}, {7, true, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    FilmToogle& entry = Entry(c.stored);
    EXPECT_EQ(entry.of1->activeSelf(), c.open);
    EXPECT_EQ(entry.info1->color, c.open ? FilmToogle::kOpenColor : FilmToogle::kLockedColor);
    EXPECT_EQ(entry.info2->color, entry.info1->color);
    // A value past three stars leaves the stars as the template has them.
    EXPECT_EQ(Stars(entry), c.stars);
    // The fixture's language rows have no text for this mission, so an open entry shows the
    // fallback text while a locked one shows question marks instead.
    EXPECT_EQ(entry.info2->text, c.open ? "Undefined text" : "？？？？");
    // The suffix is the row's InnerIndex, 2, and it is shown whether or not the entry is locked.
    EXPECT_EQ(entry.info1->text, "Undefined text-2");
  }
}

TEST_F(FilmListEntry, ClickGoesToThePickerAndIsIgnoredWithoutOne) {
  FilmToogle& entry = Entry(1);
  eng::LogCapture log;
  // Without a picker the click has to end in a log line and go no further.
  entry.OnPointerClick({});
  EXPECT_TRUE(log.Contains("no film picker"));
  FilmToogle* clicked = nullptr;
  FilmArgs row = entry.GetArgs();
  int picker = 0;  // stands for the main city's picker
  // Only the address matters: the entry needs a picker that isn't null, and nothing may
  // dereference this one because it points at an int. The callback takes the click and records
  // which entry sent it.
  entry.Init(row, reinterpret_cast<SelectFilm*>(&picker),
             FilmToogle::ClickOpen::Owned(entry, [&clicked](FilmToogle& e) { clicked = &e; }));
  entry.OnPointerClick({});
  EXPECT_EQ(clicked, &entry);
  entry.Open();
  EXPECT_TRUE(entry.on->activeSelf());
  entry.Close();
  EXPECT_FALSE(entry.on->activeSelf());
}

}  // namespace
}  // namespace filmtest
