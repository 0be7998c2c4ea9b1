// The condition-unlock table, run at every hub start, on the store.
#include <gtest/gtest.h>

#include <string>

#include "maincity/role_unlock_rules.h"
#include "tests/maincity/roles_fixture.h"

namespace {

using rolestest::City;

// Runs the unlock rules against the record store: a test writes counters or film values, calls
// roleunlock::ApplyAll and reads ownership back from the same store, where only the text "true"
// counts as owned. The fixture starts with the roles locked, so an owned role must come from the
// rules. The last test goes through Build instead, to show that the rules run before the showcase
// list is sorted.
class RoleUnlock : public City {
 protected:
  RoleUnlock() { StoreAll("false"); }
  bool Owned(const std::string& role) { return records().GetString(role, "") == "true"; }
};

// Each row at its threshold stays locked; one more unlocks it.
TEST_F(RoleUnlock, EachCounterUnlocksItsRoleOnlyAboveItsThreshold) {
  struct Case {
    const char* role;
    const char* key;
    // The highest value that still leaves the role locked: 40004Num at 99 does nothing, at 100 it
    // unlocks C10003.
    int at;
  };
  const Case cases[] = {
      {"C10003", "40004Num", 99},       {"C10029", "ReviveTime", 19},     {"C10002", "drinkBuyNumber", 49},
      {"C10010", "OilBoomTimes", 99},   {"C10011", "grenadeBuyNumber", 49}, {"C10014", "S_DoubleReward", 19},
      {"C10019", "30006Num", 499},      {"C10020", "LookADTimes", 49},    {"C10007", "30014Num", 499},
      {"C10023", "30009Num", 999},      {"C10026", "30035Num", 149},      {"C10009", "1001Hour", 239},
      {"C10016", "1002Hour", 239},      {"C10025", "1003Hour", 239},      {"C10027", "1004Hour", 239},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.role);
    // Locks the roles again, so a role gained in an earlier case can't pass for this one.
    StoreAll("false");
    records().SetInt(c.key, c.at);
    roleunlock::ApplyAll();
    EXPECT_FALSE(Owned(c.role)) << "at the threshold";
    records().SetInt(c.key, c.at + 1);
    roleunlock::ApplyAll();
    EXPECT_TRUE(Owned(c.role)) << "one above";
    // Cleared so that the next case runs with its own counter alone.
    records().SetInt(c.key, 0);
  }
}

TEST_F(RoleUnlock, TheReviveCounterUnlocksItsRolesInTurn) {
  // The counter only rises and nothing is reset between steps, so each list holds the roles gained
  // so far: 50 adds C10004 to the C10029 gained at 20.
  const std::pair<int, std::vector<std::string>> steps[] = {
      {19, {}}, {20, {"C10029"}}, {50, {"C10029", "C10004"}}, {80, {"C10029", "C10004", "C10031"}},
      {100, {"C10029", "C10004", "C10031", "C10022"}}};
  for (const auto& [revives, owned] : steps) {
    SCOPED_TRACE(revives);
    records().SetInt("ReviveTime", revives);
    roleunlock::ApplyAll();
    // All four roles are checked at each step, so one that unlocks too early fails as well.
    for (const char* role : {"C10029", "C10004", "C10031", "C10022"}) {
      EXPECT_EQ(Owned(role), std::find(owned.begin(), owned.end(), role) != owned.end()) << role;
    }
  }
}

TEST_F(RoleUnlock, AFilmRoleNeedsThreeStarsExactly) {
  const std::pair<const char*, const char*> rows[] = {
      {"C10005", "F10020"}, {"C10006", "F10027"}, {"C10008", "F10038"}, {"C10024", "F10045"}};
  for (const auto& [role, film] : rows) {
    SCOPED_TRACE(role);
    // The stored value that unlocks is 4. Trying 9 as well as 1 and 3 shows that the rule asks for
    // equality, not for a minimum.
    for (int value : {1, 3, 9}) {
      records().SetInt(film, value);
      roleunlock::ApplyAll();
      EXPECT_FALSE(Owned(role)) << value;
    }
    records().SetInt(film, 4);
    roleunlock::ApplyAll();
    EXPECT_TRUE(Owned(role));
  }
}

TEST_F(RoleUnlock, TheCommanderNeedsEveryFilmAtThreeStars) {
  // The key is "F100" followed by the film number, so film 33 is stored under F10033.
  for (int film = roleunlock::kFirstFilm; film <= roleunlock::kLastFilm; ++film) records().SetInt("F100" + std::to_string(film), 4);
  // A single film below 4 must hold the role back; raising just that one then unlocks it.
  records().SetInt("F10033", 3);
  roleunlock::ApplyAll();
  EXPECT_FALSE(Owned("C10034"));
  records().SetInt("F10033", 4);
  roleunlock::ApplyAll();
  EXPECT_TRUE(Owned("C10034"));
}

TEST_F(RoleUnlock, NothingUnlocksTheUnreleasedRolesAndOwnedRolesStayAsTheyAre) {
  records().SetInt("ReviveTime", 1000);
  for (int film = roleunlock::kFirstFilm; film <= roleunlock::kLastFilm; ++film) records().SetInt("F100" + std::to_string(film), 4);
  for (const char* key : {"1001Hour", "1002Hour", "1003Hour", "1004Hour", "40004Num", "30006Num", "30014Num",
                          "30009Num", "30035Num", "OilBoomTimes", "S_DoubleReward", "LookADTimes", "drinkBuyNumber",
                          "grenadeBuyNumber"}) {
    // Far above each counter's threshold, so a role that stays locked is not waiting for a higher
    // count.
    records().SetInt(key, 1'000'000);
  }
  eng::LogCapture log;
  // The return value counts roles newly unlocked by this call, which is why it matches the log
  // lines and falls to 0 on the second call.
  EXPECT_EQ(roleunlock::ApplyAll(), 24);
  EXPECT_FALSE(Owned("C10032"));
  EXPECT_FALSE(Owned("C10033"));
  EXPECT_FALSE(Owned("C10001")) << "in no row";
  EXPECT_EQ(log.Count("Role unlocked by condition"), 24u);
  EXPECT_EQ(roleunlock::ApplyAll(), 0) << "a second start finds them owned";
}

TEST_F(RoleUnlock, TheHubStartRunsTheTableBeforeTheShowcaseSortsItsList) {
  records().SetString("C10001", "true");
  // One above the 99 at which C10010 stays locked. Were the list sorted before the rules ran,
  // C10010 would still sit in the locked group, behind C10002.
  records().SetInt("OilBoomTimes", 100);
  Build();
  ASSERT_GE(mrp->GetRoleLength(), 2);
  EXPECT_EQ(mrp->roleList[0]->name(), "C10001");
  EXPECT_EQ(mrp->roleList[1]->name(), "C10010") << "unlocked at this start, so owned";
}

}  // namespace
