// A client's waits for a net object id the host's client call named before
// this peer entered the object: ten looks 0.2 s apart, then an error.
#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "net/lobby_manager.h"
#include "tests/support/fresh_singletons.h"
#include "tests/support/net_players.h"

namespace {

class IdLookUp : public testsupport::FreshSingletons, public ::testing::Test {
 protected:
  // The default member initialisers run before this body, so host is already bound when the lobby
  // takes it. The looker's waits search this object's dictionaries, not the looker's own.
  IdLookUp() { LobbyManager::Instance().serverGamePlayer = &host; }
  // This body runs before the engine member and the singleton base are torn down, so the lobby
  // lets go of the match while both still exist.
  ~IdLookUp() override { LobbyManager::Instance().ClearMatch(); }
  // Runs frames of 0.05 s until `seconds` after the start.
  void RunTo(double seconds) {
    // The small tolerance stops a sum of 0.05 steps that rounding left just short of the target
    // from causing one frame too many.
    while (clock + 1e-6 < seconds) {
      engine.RunFrame(0.05f);
      clock += 0.05;
    }
  }
  eng::Engine engine;
  NetGamePlayer& host = TestGamePlayer({1});
  NetGamePlayer& looker = TestGamePlayer({2});
  double clock = 0;
};

TEST_F(IdLookUp, AnIdEnteredLateIsFoundAtTheNextLookAndItsEntryGoes) {
  struct Case {
    const char* what;
    std::map<int, eng::Ref<eng::Object>> NetGamePlayer::*dictionary;
    void (*start)(NetGamePlayer&, int);
    bool entryStays;
  };
  for (const Case& c :
       {Case{"oil barrel", &NetGamePlayer::allOil, [](NetGamePlayer& p, int id) { p.IOilBoom(id); }, false},
        Case{"trap", &NetGamePlayer::allTrap, [](NetGamePlayer& p, int id) { p.ITrapBoom(id); }, false},
        Case{"prop", &NetGamePlayer::allDrop,
             [](NetGamePlayer& p, int id) { p.IPickupProp(id, eng::NetworkInstanceId{2}); }, true}}) {
    // Times count from the start call of each case, while the engine itself runs on.
    clock = 0;
    auto& entries = host.*c.dictionary;
    entries.clear();
    c.start(looker, 5);
    RunTo(0.5);
    entries[5] = &engine.CreateObject("Thing");  // between the third and the fourth look
    // Looks fall at 0, 0.2, 0.4 and 0.6 s. An entry made at 0.5 must therefore be untouched at
    // 0.55 and handled by 0.65; a prop is found too but keeps its entry.
    RunTo(0.55);
    EXPECT_TRUE(entries.contains(5)) << c.what;
    RunTo(0.65);
    EXPECT_EQ(entries.contains(5), c.entryStays) << c.what;
  }
}

TEST_F(IdLookUp, AnIdNeverEnteredIsAnErrorAfterTwoSeconds) {
  struct Case {
    void (*start)(NetGamePlayer&, int);
    const char* error;
  };
  for (const Case& c : {Case{[](NetGamePlayer& p, int id) { p.IOilBoom(id); }, "油桶字典有错误"},
                        Case{[](NetGamePlayer& p, int id) { p.ITrapBoom(id); }, "陷阱字典有错误"},
                        Case{[](NetGamePlayer& p, int id) { p.IPickupProp(id, {}); }, "道具字典有错误"}}) {
    eng::LogCapture log;
    clock = 0;
    c.start(looker, 9);
    // The tenth look is at 1.8 s and the error follows one more wait later, at 2.0, so the two
    // checks sit on either side of it.
    RunTo(1.95);
    EXPECT_FALSE(log.Contains(c.error)) << c.error;
    RunTo(2.05);
    EXPECT_EQ(log.Count(c.error), 1u) << c.error;
    EXPECT_TRUE(log.Contains(c.error, eng::LogLevel::Error)) << c.error;
  }
}

}  // namespace
