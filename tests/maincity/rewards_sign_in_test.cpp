// The daily sign-in: the time server's reply and the day keys, the seven
// steps claimed one a day against the store, and the request to a local
// time server that answers a date, garbage, an error or nothing.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "foundation/http_protocol.h"
#include "foundation/http_request_manager.h"
#include "maincity/sign_in.h"
#include "tests/maincity/rewards_fixture.h"
#include "tests/support/local_http_server.h"

namespace {

using rewardstest::RewardsHub;

// Checks the sign-in first as plain parsing functions, then as a panel fed with dates, and last
// over a real request to a local server. Visit stands for one day: it prepares the panel and hands
// GetTimeSD a reply, after which a test looks at which step is offered and presses it. Progress is
// kept in the store, the count of claimed steps in SingInTimes and the day key of the last claim
// in SingInday, so one visit builds on the one before. The server fixture takes the longer way,
// through IntoCity and Await.
TEST(RewardsSignInReply, OnlyADateAndTimeOfTheAgreedFormReads) {
  const auto t = SignIn::ParseReply(" 2024-03-05 10:20:30\r\n");
  ASSERT_TRUE(t);
  EXPECT_EQ(t->year, 2024);
  EXPECT_EQ(t->month, 3);
  EXPECT_EQ(t->day, 5);
  EXPECT_EQ(t->hour, 10);
  EXPECT_EQ(t->second, 30);
  EXPECT_TRUE(SignIn::ParseReply("2024-02-29 00:00:00"));
  // Most entries miss by one detail: 2023 has no 29 February while 2024 above has, hour 24 is out
  // of range, and a stray letter at the end spoils a date that trailing white space would not.
  for (const char* bad : {"", "   ", "garbage", "2024-3-5 10:20:30", "2024-13-01 00:00:00", "2023-02-29 00:00:00",
                          "2024-01-01 24:00:00", "2024-01-01T10:00:00", "<html>500</html>", "2024-01-01 10:00:00x"})
    EXPECT_FALSE(SignIn::ParseReply(bad)) << bad;
}

TEST(RewardsSignInReply, DayKeysOfDifferentDatesNeverMeet) {
  EXPECT_EQ(SignIn::DayKey(2024, 3, 5), "20240305");
  // Without zero padding both dates would give 2024111, and a claim on one would count as a claim
  // on the other.
  EXPECT_NE(SignIn::DayKey(2024, 1, 11), SignIn::DayKey(2024, 11, 1));
}

class RewardsSignIn : public RewardsHub {
 protected:
  RewardsSignIn() : panel(Panel<SignIn>("SignIn")), block(panel.object()) {}
  // A visit of the main city on `date` ("yyyy-MM-dd"): Init, then the reply.
  void Visit(const std::string& date) {
    panel.Init();
    // A claim closes the panel, so a later visit has to turn its object on again.
    panel.object().SetActive(true);
    panel.GetTimeSD(date + " 09:30:00");
  }
  // Both signs must be there, the pressable button and its Ok mark; one of them alone does not
  // count as an offer.
  bool Offered(int step) {
    return Find(block, "Plane/Day" + std::to_string(step))->GetComponent<eng::Button>()->interactable &&
           Shown(block, "Plane/Day" + std::to_string(step) + "/Ok");
  }

  // Must stay declared before block: members are initialised in order of declaration, and block is
  // taken from panel.object().
  SignIn& panel;
  eng::Object& block;
};

TEST_F(RewardsSignIn, SevenDaysPayTheSevenStepsInOrderAndThenNothing) {
  Store().SetInt("AK47", 3);  // bought up to 3 before
  struct Case {
    int gold, gems, ak47, m134;
  };
  // Running totals after each claim, not single rewards: gold goes from 2000 to 7000 at step 5, so
  // that step pays 5000. AK47 stays at 3 because step 2 must not lower a level already reached.
  const Case after[] = {{0, 200, 3, 0},      {0, 200, 3, 0},      {2000, 200, 3, 0},   {2000, 700, 3, 0},
                        {7000, 700, 3, 0},   {7000, 1700, 3, 0},  {7000, 1700, 3, 1}};
  for (int n = 1; n <= 7; ++n) {
    SCOPED_TRACE("step " + std::to_string(n));
    // n + 9 has two digits throughout, so neither the date nor the day key expected below needs
    // padding.
    const std::string date = "2026-01-" + std::to_string(n + 9);  // the 10th to the 16th
    Visit(date);
    ASSERT_TRUE(Offered(n));
    EXPECT_TRUE(Shown(block, "Plane"));
    for (int other = 1; other <= 7; ++other) {
      if (other == n) continue;
      EXPECT_FALSE(Offered(other)) << other;
    }
    Press(block, "Plane/Day" + std::to_string(n));
    EXPECT_EQ(Store().GetInt("SingInTimes", -1), n);
    EXPECT_EQ(Store().GetString("SingInday", ""), "202601" + std::to_string(n + 9));
    EXPECT_EQ(Store().GetGold(), after[n - 1].gold);
    EXPECT_EQ(Store().GetGem(), after[n - 1].gems);
    EXPECT_EQ(Store().GetInt("AK47", -1), after[n - 1].ak47);
    // -1 is the default passed to GetInt, so up to step 6 this asks that the key is absent, not
    // that it is zero.
    EXPECT_EQ(Store().GetInt("M134", -1), after[n - 1].m134 ? 1 : -1);
    EXPECT_TRUE(Shown(block, "Plane/Day" + std::to_string(n) + "/No"));
    EXPECT_FALSE(Offered(n));
    // A second reply the same day, or a second press, pays nothing.
    panel.GetTimeSD(date + " 18:00:00");
    Press(block, "Plane/Day" + std::to_string(n));
    EXPECT_EQ(Store().GetInt("SingInTimes", -1), n);
    EXPECT_EQ(Store().GetGold(), after[n - 1].gold);
    RunSeconds(0.6f);
    EXPECT_FALSE(panel.object().activeSelf()) << "the panel closes after a claim";
  }
  // A new day, so the day key cannot be what holds an offer back; the seven claimed steps are.
  Visit("2026-02-01");
  EXPECT_FALSE(Shown(block, "Plane"));
  for (int n = 1; n <= 7; ++n) {
    EXPECT_FALSE(Offered(n)) << n;
    // Marked, though the panel stays closed with nothing to offer.
    EXPECT_TRUE(Find(block, "Plane/Day" + std::to_string(n) + "/SignInGotText")->activeSelf()) << n;
  }
}

TEST_F(RewardsSignIn, AStoredCountOutOfRangeIsClampedAndLogged) {
  Store().SetInt("SingInTimes", 9);
  eng::LogCapture log;
  Visit("2026-01-10");
  EXPECT_EQ(log.Count("SingInTimes 9"), 1u);
  for (int n = 1; n <= 7; ++n) EXPECT_FALSE(Offered(n)) << n;
  // The clamping applies to the panel's own reading; the stored 9 is left as it was.
  EXPECT_EQ(Store().GetInt("SingInTimes", -1), 9);
}

TEST_F(RewardsSignIn, TheWeaponStepsOwnTheWeaponAtLeastAtLevelOne) {
  Store().SetInt("SingInTimes", 1);
  Store().SetString("SingInday", "20260101");
  // Step 2 must raise a stored level of 0 to 1, the counterpart of the level 3 it leaves alone
  // above.
  Store().SetInt("AK47", 0);
  Visit("2026-01-02");
  panel.SignInSuccess2();
  EXPECT_EQ(Store().GetInt("AK47", -1), 1);
}

class RewardsSignInServer : public RewardsSignIn {
 protected:
  RewardsSignInServer() {
    saved = HttpProtocol::address;
    HttpProtocol::address = server.Url("/");
    // Short enough for an unanswered request to fail well inside the five seconds that Await
    // allows.
    HttpRequestManager::Instance().SetTimeoutMs(400);
  }
  ~RewardsSignInServer() override {
    // Runs before the members are destroyed, so requests are cancelled while the server still
    // exists.
    HttpRequestManager::Instance().CancelAll();
    HttpProtocol::address = saved;
  }
  // Polls the client as the launcher does, until no request is in flight.
  void Await() {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!HttpRequestManager::Instance().InFlight().empty() && std::chrono::steady_clock::now() < end) {
      try {
        HttpRequestManager::Instance().PollResponses(0);
      } catch (const std::exception&) {
        // a failed request is raised here and never reaches the panel
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }

  testsupport::LocalHttpServer server;
  std::string saved;
};

TEST_F(RewardsSignInServer, TheTimeServersDateOffersTheNextStep) {
  server.ReplyWith("2026-03-05 12:00:00");
  panel.Init();
  panel.IntoCity();
  Await();
  EXPECT_TRUE(Offered(1));
  EXPECT_EQ(panel.currectDay, "20260305");
  const auto requests = server.Requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].body, "unused_param") << "no form text";
}

TEST_F(RewardsSignInServer, GarbageAnErrorOrNoAnswerOffersNoStep) {
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    if (i == 0) server.ReplyWith("it is tea time");
    // The body is a valid date, so the refusal has to come from the status and not from the text.
    if (i == 1) server.AnswerStatus(500, "2026-03-05 12:00:00");
    if (i == 2) server.NeverAnswer();
    panel.Init();
    panel.IntoCity();
    Await();
    for (int n = 1; n <= 7; ++n) EXPECT_FALSE(Offered(n)) << n;
    EXPECT_EQ(Store().GetInt("SingInTimes", -1), -1);
    EXPECT_EQ(Store().GetGem(), 0);
  }
}

}  // namespace
