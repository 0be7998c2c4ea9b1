// The role and weapon showcases on the built models and the real tables.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "actors/weapon_base.h"
#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "maincity/main_city_role_changed_black.h"
#include "tests/maincity/roles_fixture.h"

namespace {

using rolestest::City;

// Exercises the role stand and the weapon stand by writing player records, building the stand, and
// reading back which models it lists and which are visible. Role tests must store ownership and
// the current role before Build, because the list is sorted during the build; a later change shows
// only after UpdateRoleList. Weapon tests skip Build and set up a stand of their own, whose Init
// fills the model list and the equip sounds.
class RolesShowcase : public City {};

// A dead entry becomes "<gone>" rather than being dropped, so position i in the result is still
// position i in roleList.
std::vector<std::string> Names(const MainRolePrefab& mrp) {
  std::vector<std::string> out;
  for (const auto& model : mrp.roleList) out.push_back(model ? model->name() : "<gone>");
  return out;
}

TEST_F(RolesShowcase, ListsOwnedRolesFirstThenLockedEachInTableOrderAndShowsOnlyTheCurrentRole) {
  StoreAll("false");
  // Stored in the reverse of table order, so finding C10002 ahead of C10005 below proves that the
  // table sets the order and not the order of writing.
  records().SetString("C10005", "true");
  records().SetString("C10002", "true");
  records().SetString("C10003", "");       // neither true nor false: not listed
  records().SetString("C10004", "maybe");  // likewise
  user().currectRole = "C10005";
  Build();
  const std::vector<std::string> names = Names(*mrp);
  // Stops the test here, since the lines below index the first three names.
  ASSERT_GE(names.size(), 4u);
  EXPECT_EQ(names[0], "C10002");
  EXPECT_EQ(names[1], "C10005");
  EXPECT_EQ(names[2], "C10001") << "the locked group follows in table order";
  EXPECT_EQ(std::count(names.begin(), names.end(), "C10003"), 0);
  EXPECT_EQ(std::count(names.begin(), names.end(), "C10004"), 0);
  // The two missing rows are C10003 and C10004; a row with "true" or "false" is listed.
  EXPECT_EQ(static_cast<int>(names.size()), static_cast<int>(DataCenter::Instance().RoleArgsList.size()) - 2);
  EXPECT_EQ(VisibleModels(), std::vector<std::string>{"C10005"});
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->name(), "C10005");
  // C10005 is the second owned role, after C10002 at 0, so the index follows the sorted list and
  // not the table row.
  EXPECT_EQ(mrp->index, 1);
  EXPECT_FLOAT_EQ(shown->transform().localScale().x, MainRolePrefab::kModelScale);
}

TEST_F(RolesShowcase, FindUserRoleSortsTheLockedRolesByRarity) {
  StoreAll("true");
  // One role per rarity, so each locked list must hold exactly one name and a role sorted into the
  // wrong list shows up in two of them.
  for (const char* role : {"C10002", "C10011", "C10026"}) records().SetString(role, "false");  // levels 1, 2, 3
  Build();
  EXPECT_EQ(user().unLockRoles.size(), DataCenter::Instance().RoleArgsList.size() - 3);
  EXPECT_EQ(user().lockRolesR, std::vector<std::string>{"C10002"});
  EXPECT_EQ(user().lockRolesSR, std::vector<std::string>{"C10011"});
  EXPECT_EQ(user().lockRolesSSR, std::vector<std::string>{"C10026"});
}

TEST_F(RolesShowcase, BrowsingWrapsAtBothEnds) {
  StoreAll("true");
  Build();
  const int n = mrp->GetRoleLength();
  ASSERT_GT(n, 2);
  struct Case {
    int from;
    bool right;
    int expected;
  };
  // With n roles, stepping right from n - 1 lands on 0 and stepping left from 0 lands on n - 1;
  // from 3 the neighbours are 4 and 2.
  const Case cases[] = {{n - 1, true, 0}, {0, false, n - 1}, {3, true, 4}, {3, false, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + (c.right ? " right" : " left"));
    // Set directly, so each case starts from its own position whatever the previous one left.
    mrp->index = c.from;
    const RoleBase* role = c.right ? mrp->Righ() : mrp->left();
    EXPECT_EQ(mrp->index, c.expected);
    ASSERT_NE(role, nullptr);
    EXPECT_EQ(role, mrp->GetRoleBase(c.expected));
    // A step must hide the model it leaves as well as show the new one.
    EXPECT_EQ(VisibleModels().size(), 1u);
  }
}

TEST_F(RolesShowcase, WithOneListedRoleBothDirectionsShowItAgain) {
  // "gone" is neither "true" nor "false", so these roles drop off the list and C10007 alone
  // remains. Both directions then wrap from 0 to 0, and the model must end up visible although it
  // is also the one being left.
  StoreAll("gone");
  records().SetString("C10007", "true");
  Build();
  ASSERT_EQ(mrp->GetRoleLength(), 1);
  EXPECT_EQ(mrp->Righ()->roleArgs.Name, "C10007");
  EXPECT_EQ(mrp->left()->roleArgs.Name, "C10007");
  EXPECT_EQ(VisibleModels(), std::vector<std::string>{"C10007"});
}

TEST_F(RolesShowcase, AnUnknownCurrentRoleShowsTheFirstModelAndKeepsTheName) {
  StoreAll("true");
  records().SetString("CurrectRole", "C99999");
  user().currectRole = "C99999";
  Build();
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown, mrp->roleList[0].get());
  // An unknown name returns the current index instead of an error value, so a caller can't tell a
  // miss from a match by the result.
  EXPECT_EQ(mrp->GetRoleIndex("C99999"), 0) << "the index stays where it was";
  EXPECT_EQ(user().currectRole, "C99999");
  EXPECT_EQ(records().GetString("CurrectRole", ""), "C99999") << "the stored value stays until a choice";
}

TEST_F(RolesShowcase, ARoleWithoutAModelIsLoggedAndLeftOffTheList) {
  StoreAll("true");
  // A copy, not a reference: the insert below shifts the rows and may reallocate the vector.
  RoleArgs ghost = DataCenter::Instance().RoleArgsList[0];
  ghost.Name = "C19999";
  // Placed in front, the ghost would be the first model shown if it were listed; C10001 being
  // shown proves it was skipped. The row must be in place before Build reads the table.
  DataCenter::Instance().RoleArgsList.insert(DataCenter::Instance().RoleArgsList.begin(), ghost);
  records().SetString("C19999", "true");
  eng::LogCapture log;
  Build();
  const std::vector<std::string> names = Names(*mrp);
  EXPECT_EQ(std::count(names.begin(), names.end(), "C19999"), 0);
  // The table now counts the ghost too, hence one less.
  EXPECT_EQ(names.size(), DataCenter::Instance().RoleArgsList.size() - 1);
  EXPECT_TRUE(log.Contains("C19999 is not listed", eng::LogLevel::Error));
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->name(), "C10001");
}

TEST_F(RolesShowcase, UpdateRoleListPutsRolesOwnedSinceTheBuildFirst) {
  StoreAll("false");
  records().SetString("C10001", "true");
  Build();
  // Written after Build, so the list still has C10010 among the locked roles until UpdateRoleList
  // reads the records again.
  records().SetString("C10010", "true");
  picker->UpdateRoleList();
  const std::vector<std::string> names = Names(*mrp);
  EXPECT_EQ(names[0], "C10001");
  EXPECT_EQ(names[1], "C10010");
  EXPECT_EQ(names[2], "C10002");
}

// The content every listed role needs: the picker and the launch use each piece.
TEST_F(RolesShowcase, EveryListedRoleHasAShowcaseModelWithItsPosesAndVoices) {
  StoreAll("true");
  Build();
  int listed = 0;
  for (const RoleArgs& row : DataCenter::Instance().RoleArgsList) {
    // Rows with another Apply value are not expected on the stand.
    if (row.Apply != "1") continue;
    ++listed;
    SCOPED_TRACE(row.Name);
    const auto it = std::find_if(mrp->roleList.begin(), mrp->roleList.end(),
                                 [&](const auto& m) { return m && m->name() == row.Name; });
    ASSERT_NE(it, mrp->roleList.end());
    eng::Object& model = **it;
    EXPECT_NE(model.GetComponent<MainCityRoleChangedBlack>(), nullptr);
    const eng::Animator* animator = model.GetComponent<eng::Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_TRUE(animator->HasParameter("SalT"));
    EXPECT_TRUE(animator->HasParameter("Ready"));
    // Both voices must load as templates from the path built out of the role's name.
    for (const char* what : {"Pose", "Ready"}) {
      EXPECT_TRUE(eng::LoadTemplate(SelectRole::VoicePath(row.Name, what))) << what;
    }
  }
  // The loop finds missing models only; equal counts also rule out extra entries.
  EXPECT_EQ(mrp->GetRoleLength(), listed);
}

// The base City is complete before this constructor runs, so its engine can already create the
// stand. The two pointers only refer to what the engine holds.
class WeaponShowcase : public City {
 protected:
  WeaponShowcase() {
    weaponStand = &engine.CreateObject("WeaponPoint");
    mwp = &weaponStand->AddComponent<MainWeaponPrefab>();
    mwp->Init();
  }
  std::vector<std::string> Visible() const {
    std::vector<std::string> out;
    for (const auto& w : mwp->GetList()) {
      if (w && w->object().activeSelf()) out.push_back(w->name());
    }
    return out;
  }
  eng::Object* weaponStand = nullptr;
  MainWeaponPrefab* mwp = nullptr;
};

TEST_F(WeaponShowcase, HoldsOneHiddenModelAndOneEquipSoundPerWeaponInTableOrder) {
  const std::vector<std::string> names = DataCenter::Instance().GetWeaponNames();
  ASSERT_EQ(mwp->GetList().size(), names.size());
  for (std::size_t i = 0; i < names.size(); ++i) {
    SCOPED_TRACE(names[i]);
    const WeaponBase& w = *mwp->GetList()[i];
    EXPECT_EQ(w.staticInfo.name, names[i]);
    EXPECT_TRUE(w.initialised());
    EXPECT_EQ(w.object().transform().parent(), &weaponStand->transform());
    EXPECT_EQ(mwp->audios.count(names[i]), 1u);
  }
  EXPECT_TRUE(Visible().empty());
}

TEST_F(WeaponShowcase, ShowsExactlyTheChosenModelAndFindsWeaponsByName) {
  const std::vector<std::string> names = DataCenter::Instance().GetWeaponNames();
  const int last = static_cast<int>(names.size()) - 1;
  EXPECT_EQ(mwp->Getindex(names[static_cast<std::size_t>(last)]), last);
  // An unknown weapon gives 0, which is also the first weapon's index.
  EXPECT_EQ(mwp->Getindex("NoSuchGun"), 0);
  WeaponBase* w = mwp->OpenSelectWapon(2);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->name(), names[2]);
  EXPECT_EQ(Visible(), std::vector<std::string>{names[2]});
  // The call returns null and still hides the model opened before it.
  EXPECT_EQ(mwp->OpenSelectWapon(last + 1), nullptr);
  EXPECT_TRUE(Visible().empty()) << "a position past the end shows nothing";
  // Opens one first, so that CloseAllWeapon has something to hide.
  mwp->OpenSelectWapon(0);
  mwp->CloseAllWeapon();
  EXPECT_TRUE(Visible().empty());
}

TEST_F(WeaponShowcase, PlaysTheEquipSoundOfTheNamedWeaponOnly) {
  const std::vector<std::string> names = DataCenter::Instance().GetWeaponNames();
  mwp->playEquWeaponSound(names[1]);
  // An unknown name must neither start a sound nor stop the one just started.
  mwp->playEquWeaponSound("NoSuchGun");
  for (const auto& [name, source] : mwp->audios) {
    ASSERT_TRUE(source) << name;
    EXPECT_EQ(source->isPlaying(), name == names[1]) << name;
  }
}

TEST_F(WeaponShowcase, AStoredLevelWithoutARowShowsTheFirstLevel) {
  const std::string name = DataCenter::Instance().GetWeaponNames()[0];
  records().SetInt(name, 7);
  eng::LogCapture log;
  // The fixture's Init ran before the 7 was stored, so the stand has to read the records again.
  mwp->Init();
  const WeaponBase& w = *mwp->GetList()[0];
  EXPECT_EQ(w.dynamicInfo.Level, 1);
  EXPECT_EQ(records().GetInt(name, 0), 7) << "the stored level stays until a level-up writes it";
}

}  // namespace
