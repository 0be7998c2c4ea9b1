/*
 * Fixes the delivery rules of the event hub: a name leads to a list of listeners, and a send walks
 * that list by index against its current length. Much of the behaviour follows from this, since a
 * removal at or before the current position moves later listeners down and one of them is passed
 * over. The listeners append to a shared trace string, so each expected string shows who ran, in
 * what order and with which values. Other cases cover exact payload types, values stored between
 * sends, log lines, exceptions, nested sends and listeners whose target has been destroyed.
 */
#include "foundation/kv_event_center.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/delegate.h"
#include "engine/base/log.h"
#include "engine/base/ref.h"
#include "engine/ui/pointer_event.h"

namespace {

// A hub of its own for each test; the game uses KvEventCenter::Instance().
class TestHub : public KvEventCenter {};

using Callback0 = eng::Delegate<void()>;
using CallbackInt = eng::Delegate<void(int)>;

// A listener that writes its letter into the trace.
Callback0 Say(std::string& trace, char letter) {
  // The trace is captured by reference and must outlive every send that can reach the listener.
  // Each call makes a callback with an identity of its own, so a test that wants to remove a
  // listener keeps the returned one.
  return Callback0([&trace, letter] { trace += letter; });
}

// Appends a tag and a value piece by piece (g++ 12 misreads "A" + to_string(v) at -O3).
void Note(std::string& trace, std::string_view tag, int value, std::string_view end = "") {
  trace += tag;
  trace += std::to_string(value);
  trace += end;
}

// A scene-side listener whose life the tests end on purpose.
struct Probe : eng::Tracked {
  explicit Probe(std::string& trace, char letter = 'P') : trace(trace), letter(letter) {}
  void Ping() { trace += letter; }
  // The view is given a length of 1 because a lone char has no terminator after it.
  void Value(int v) { Note(trace, std::string_view(&letter, 1), v); }
  std::string& trace;
  char letter;
};

const std::string kSendError = "---SendEvent Error--Ping is not Registered!";

TEST(KvEventCenterNames, AreComparedExactly) {
  TestHub hub;
  std::string trace;
  hub.AddListener("RevivePash ", Say(trace, 'R'));

  struct Case {
    const char* sent;
    bool reaches;
  };
  const Case cases[] = {
      {"RevivePash ", true},   {"RevivePash", false},   // the blank belongs to the name
      {"RevivePash  ", false}, {"revivepash ", false},  // case counts
      {" RevivePash ", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("sent \"") + c.sent + "\"");
    // A capture for each case keeps the error of one name from counting for the next.
    eng::LogCapture log;
    trace.clear();
    hub.SendEvent(c.sent);
    EXPECT_EQ(trace, c.reaches ? "R" : "");
    EXPECT_EQ(log.Contains(std::string("---SendEvent Error--") + c.sent + " is not Registered!",
                           eng::LogLevel::Error),
              !c.reaches);
  }
}

TEST(KvEventCenterInstance, EveryCallReachesTheSameHub) {
  std::string trace;
  Callback0 listener = Say(trace, 'I');
  KvEventCenter::Instance().AddListener("KvEventCenterInstanceTest", listener);
  KvEventCenter::Instance().SendEvent("KvEventCenterInstanceTest");
  // This hub is shared by the whole process, so the registration has to go before the captured
  // trace does.
  KvEventCenter::Instance().RemoveListener("KvEventCenterInstanceTest", listener);
  EXPECT_EQ(trace, "I");
}

TEST(KvEventCenterOrder, ListenersRunInRegistrationOrder) {
  TestHub hub;
  std::string trace;
  for (char c : std::string("CAB")) hub.AddListener("Ping", Say(trace, c));
  hub.SendEvent("Ping");
  EXPECT_EQ(trace, "CAB");
}

TEST(KvEventCenterOrder, SameCallbackRegisteredTwiceRunsTwice) {
  TestHub hub;
  std::string trace;
  Callback0 a = Say(trace, 'A');
  hub.AddListener("Ping", a);
  hub.AddListener("Ping", a);
  hub.SendEvent("Ping");
  EXPECT_EQ(trace, "AA");
}

TEST(KvEventCenterOrder, OneRemovalTakesOnlyTheFirstOfEqualRegistrations) {
  TestHub hub;
  std::string trace;
  Callback0 a = Say(trace, 'A');
  hub.AddListener("Ping", a);
  hub.AddListener("Ping", Say(trace, 'B'));
  hub.AddListener("Ping", a);

  // The list A, B, A becomes B, A; taking the last copy instead would give "AB" below.
  hub.RemoveListener("Ping", a);
  hub.SendEvent("Ping");
  EXPECT_EQ(trace, "BA");
}

TEST(KvEventCenterOrder, BoundMethodsOfTheSameTargetAreOneCallback) {
  TestHub hub;
  std::string trace;
  Probe probe(trace);
  hub.AddListener("Ping", Callback0::Bind(&probe, &Probe::Ping));
  // A fresh Bind of the same target and method is "the same callback" for removal.
  hub.RemoveListener("Ping", Callback0::Bind(&probe, &Probe::Ping));
  eng::LogCapture log;
  hub.SendEvent("Ping");
  EXPECT_EQ(trace, "");
  // Removing the last listener leaves the name known with an empty list, so the send finds nobody
  // and has no error to log.
  EXPECT_EQ(log.Entries().size(), 0u);
}

// What a listener does during the first send; the second send shows the list it left.
struct Script {
  // kRemoveSelf acts on the listener itself, while kRemove and kAdd act on the one named by other.
  enum Act { kNone, kRemoveSelf, kRemove, kAdd };
  char who;
  Act act = kNone;
  char other = 0;
};

// One row of the walk table: the listeners in registration order, the trace of the send in which
// they act, and the trace of a second send in which they only speak.
struct WalkCase {
  // Also becomes the last part of the test's name, so it must be unique and made of letters,
  // digits or underscores.
  const char* rule;
  std::vector<Script> listeners;
  const char* firstSend;
  const char* secondSend;
};

// GoogleTest finds this by argument lookup, so it has to stay in the namespace of WalkCase;
// failures then print the rule instead of raw bytes.
void PrintTo(const WalkCase& c, std::ostream* os) { *os << c.rule; }

class KvEventCenterWalk : public testing::TestWithParam<WalkCase> {};

TEST_P(KvEventCenterWalk, FollowsTheIndexAndTheCurrentLength) {
  const WalkCase& c = GetParam();
  TestHub hub;
  std::string trace;
  bool first = true;
  // The listeners look each other up here when they run, so an act can name one that stands later
  // in the list.
  std::map<char, Callback0> callbacks;
  // N is never registered at the start; it enters the list only through a kAdd.
  for (char extra : std::string("N")) callbacks[extra] = Say(trace, extra);
  for (const Script& s : c.listeners) {
    callbacks[s.who] = Callback0([&, s] {
      trace += s.who;
      // Acts belong to the first send. Without this return the second send would change the list
      // again and no longer show what the first one left.
      if (!first) return;
      switch (s.act) {
        case Script::kNone:
          break;
        case Script::kRemoveSelf:
          hub.RemoveListener("Ping", callbacks.at(s.who));
          break;
        case Script::kRemove:
          hub.RemoveListener("Ping", callbacks.at(s.other));
          break;
        case Script::kAdd:
          hub.AddListener("Ping", callbacks.at(s.other));
          break;
      }
    });
  }
  for (const Script& s : c.listeners) hub.AddListener("Ping", callbacks.at(s.who));

  hub.SendEvent("Ping");
  EXPECT_EQ(trace, c.firstSend);
  first = false;
  trace.clear();
  hub.SendEvent("Ping");
  EXPECT_EQ(trace, c.secondSend);
}

// In the first case A sits at index 0 and removes itself, which leaves B, C; the walk goes on to
// index 1, which is now C, so B is missed once and the trace is "AC". In the re-add case B makes
// the list A, B, C, A; then C at index 2 removes the first A, leaving B, C, A, and index 3 is
// already the end. The added copy does not run until the second send, "BCA".
INSTANTIATE_TEST_SUITE_P(
    DuringASend, KvEventCenterWalk,
    testing::Values(
        WalkCase{"SelfRemovalSkipsTheNextListener",
                 {{'A', Script::kRemoveSelf}, {'B'}, {'C'}},
                 "AC",
                 "BC"},
        WalkCase{"RemovingAnEarlierListenerSkipsTheNextOne",
                 {{'A'}, {'B', Script::kRemove, 'A'}, {'C'}},
                 "AB",
                 "BC"},
        WalkCase{"ListenerRemovedFurtherDownDoesNotRun",
                 {{'A', Script::kRemove, 'C'}, {'B'}, {'C'}},
                 "AB",
                 "AB"},
        WalkCase{"ListenerAddedRunsInTheSameSend", {{'A', Script::kAdd, 'N'}, {'B'}}, "ABN", "ABN"},
        WalkCase{"LastListenerRemovingItselfLeavesNothingToSkip",
                 {{'A'}, {'B', Script::kRemoveSelf}},
                 "AB",
                 "A"},
        WalkCase{"RemovalAfterAReAddTakesTheFirstCopyAndSkipsTheNext",
                 {{'A'}, {'B', Script::kAdd, 'A'}, {'C', Script::kRemove, 'A'}},
                 "ABC",
                 "BCA"},
        WalkCase{"ListenerAddedAndRemovedInTheSameSendNeverRuns",
                 {{'A', Script::kAdd, 'N'}, {'B', Script::kRemove, 'N'}, {'C'}},
                 "ABC",
                 "ABC"},
        WalkCase{"RemovingTheListenerRightAfterTheCurrentOneSkipsNothing",
                 {{'A', Script::kRemove, 'B'}, {'B'}, {'C'}},
                 "AC",
                 "AC"}),
    [](const testing::TestParamInfo<WalkCase>& info) { return std::string(info.param.rule); });

// A fight registers thousands of listeners; removals in the middle, during a
// send and outside one, keep the order rules of a short list.
TEST(KvEventCenterRemoval, ThousandsOfListenersKeepTheirOrderThroughRemovals) {
  TestHub hub;
  std::vector<int> ran;
  std::vector<Callback0> listeners;
  for (int i = 0; i < 3000; ++i) listeners.emplace_back([&ran, i] { ran.push_back(i); });
  bool removing = true;
  // Replaced before the registration loop, so the hub is given this version and not the plain one
  // made above.
  listeners[1500] = Callback0([&] {
    ran.push_back(1500);
    if (!removing) return;
    // These ten stand before the current listener, so everything behind them moves down by ten:
    // 1500 goes from index 1500 to 1490, and the next index, 1501, now holds 1511.
    for (int k = 10; k < 20; ++k) hub.RemoveListener("Ping", listeners[static_cast<std::size_t>(k)]);
    // These stand further down, so their removal shifts nothing the walk has already passed; they
    // are simply gone when it gets there.
    for (int k = 2000; k < 2010; ++k) hub.RemoveListener("Ping", listeners[static_cast<std::size_t>(k)]);
  });
  for (const auto& l : listeners) hub.AddListener("Ping", l);
  // Builds the numbers of several ranges in a row; the upper end of each is not included, so {0,
  // 1501} ends with 1500.
  auto expected = [](std::initializer_list<std::pair<int, int>> ranges) {
    std::vector<int> out;
    for (auto [from, to] : ranges) {
      for (int i = from; i < to; ++i) out.push_back(i);
    }
    return out;
  };

  hub.SendEvent("Ping");
  EXPECT_EQ(ran, expected({{0, 1501}, {1511, 2000}, {2010, 3000}}))
      << "ten removed before the current listener skip the ten after it; those removed after it do not run";
  removing = false;
  ran.clear();
  hub.SendEvent("Ping");
  // Listeners 1501 to 1510 are back, because they were passed over in the first send and not
  // removed.
  EXPECT_EQ(ran, expected({{0, 10}, {20, 2000}, {2010, 3000}}));

  // Most of the rest go, in an order of their own; some come back, last.
  for (int k = 0; k < 3000; ++k) {
    // 7 and 3000 have no common factor, so k times 7 meets each remainder once; k = 429 gives 3003
    // and thus listener 3.
    const int i = (k * 7) % 3000;  // every listener once, scattered
    // Spares the multiples of 100 and leaves out the twenty that were removed during the first
    // send.
    if (i % 100 != 0 && (i < 10 || i >= 20) && (i < 2000 || i >= 2010)) {
      hub.RemoveListener("Ping", listeners[static_cast<std::size_t>(i)]);
    }
  }
  // 7 and 5 were both removed in the loop above, so each comes back as a single new registration
  // at the end, in the order of these two calls.
  hub.AddListener("Ping", listeners[7]);
  hub.AddListener("Ping", listeners[5]);
  ran.clear();
  hub.SendEvent("Ping");
  std::vector<int> left;
  for (int i = 0; i < 3000; i += 100) {
    if (i != 2000) left.push_back(i);  // removed during the first send
  }
  left.push_back(7);
  left.push_back(5);
  EXPECT_EQ(ran, left);
  hub.RemoveListener("Ping", listeners[7]);
  ran.clear();
  hub.SendEvent("Ping");
  // With 7 and 5 as the last two entries, end() - 2 is the 7.
  left.erase(left.end() - 2);
  EXPECT_EQ(ran, left) << "the copy added again is the one removed";
}

TEST(KvEventCenterRemoval, ListenerThatRemovesItselfMayStillUseItsCaptures) {
  TestHub hub;
  std::string trace;
  Callback0 self;
  // Long enough to live on the heap, so a record freed mid-call would be caught.
  const std::string words = "a capture that outlives the removal of its own record";
  // The lambda holds self by reference, since it is assigned only now, and words by value. That
  // copy is read after the removal, so the hub must keep the running callback alive until it
  // returns.
  self = Callback0([&, words] {
    hub.RemoveListener("Ping", self);
    trace += words;
  });
  hub.AddListener("Ping", self);
  hub.SendEvent("Ping");
  EXPECT_EQ(trace, words);
}

TEST(KvEventCenterNesting, InnerSendRunsToItsEndBeforeTheOuterGoesOn) {
  TestHub hub;
  std::string trace;
  hub.AddListener("Outer", Callback0([&] {
                    trace += '(';
                    hub.SendEvent("Inner");
                    trace += ')';
                  }));
  hub.AddListener("Outer", Say(trace, 'O'));
  hub.AddListener("Inner", Say(trace, 'i'));
  hub.AddListener("Inner", Say(trace, 'j'));
  hub.SendEvent("Outer");
  // Both inner listeners stand between the brackets of the first outer one, and O follows only
  // when that one has returned.
  EXPECT_EQ(trace, "(ij)O");
}

// A removal during an inner send of the same name moves both walks on: each
// skips the listener right after its own current one.
TEST(KvEventCenterNesting, ARemovalInsideAnInnerSendOfTheSameNameMovesTheOuterSendOnToo) {
  TestHub hub;
  std::string trace;
  int depth = 0;
  Callback0 a = Say(trace, 'A');
  Callback0 b([&] {
    trace += 'B';
    // Only the first run of B sends again; without the count it would nest without end.
    if (depth++ == 0) hub.SendEvent("Ping");
  });
  Callback0 c([&] {
    trace += 'C';
    hub.RemoveListener("Ping", a);
  });
  for (const auto& l : {a, b, c, Say(trace, 'D')}) hub.AddListener("Ping", l);
  // The outer walk waits at B, index 1, while the inner one runs A, B and C. At C, index 2, the
  // removal of A leaves B, C, D. Stepping to index 3 ends the inner walk, and stepping to index 2
  // takes the outer one to D.
  hub.SendEvent("Ping");
  EXPECT_EQ(trace, "ABABCD") << "the inner send ends after C; the outer one goes on at D";
}

TEST(KvEventCenterNesting, SameNameSentAgainKeepsEachSendsOwnValues) {
  TestHub hub;
  std::string trace;
  hub.AddListener("Value", CallbackInt([&](int v) {
                    Note(trace, "A", v, " ");
                    if (v == 1) hub.SendEvent<int>("Value", 2);
                    // The inner send stored 2 in this very record; this call keeps its 1.
                    Note(trace, "a", v, " ");
                  }));
  hub.AddListener("Value", CallbackInt([&](int v) { Note(trace, "B", v, " "); }));
  // B1 at the end matters as much as a1: the inner send has given B a 2 in between, yet the outer
  // send still hands B its own 1.
  hub.SendEvent<int>("Value", 1);
  EXPECT_EQ(trace, "A1 A2 a2 B2 a1 B1 ");
}

TEST(KvEventCenterErrors, SendingANameNeverRegisteredLogsEveryTime) {
  TestHub hub;
  eng::LogCapture log;
  hub.SendEvent("Ping");
  hub.SendEvent<int>("Ping", 3);
  // Two lines for two sends: a failed send does not make the name known, and the typed form logs
  // the same text as the plain one.
  EXPECT_EQ(log.Count(kSendError), 2u);
  EXPECT_EQ(log.CountAt(eng::LogLevel::Error), 2u);
}

TEST(KvEventCenterErrors, SendingANameWhoseListenersWereAllRemovedLogsNothing) {
  TestHub hub;
  std::string trace;
  Callback0 a = Say(trace, 'A');
  hub.AddListener("Ping", a);
  hub.RemoveListener("Ping", a);
  eng::LogCapture log;
  // The name stays known once it has had a listener, which is what separates this silent send from
  // the error for a name never registered.
  hub.SendEvent("Ping");
  EXPECT_EQ(trace, "");
  EXPECT_TRUE(log.Entries().empty());
}

TEST(KvEventCenterErrors, RemovingUnderANameNeverRegisteredLogsTheErrorLine) {
  TestHub hub;
  std::string trace;
  eng::LogCapture log;
  hub.RemoveListener("Ping", Say(trace, 'A'));
  // The wording differs from the send error in the case of one letter, "registered" against
  // "Registered", and the comparison is exact.
  EXPECT_TRUE(
      log.Contains("---RemoveListener Error--Ping is not registered!", eng::LogLevel::Error));
  EXPECT_EQ(log.Entries().size(), 1u);
}

TEST(KvEventCenterErrors, RemovingACallbackThatIsNotRegisteredIsSilent) {
  TestHub hub;
  std::string trace;
  hub.AddListener("Ping", Say(trace, 'A'));
  eng::LogCapture log;
  hub.RemoveListener("Ping", Say(trace, 'A'));  // an equal-looking lambda is another callback
  hub.SendEvent("Ping");
  EXPECT_EQ(trace, "A");
  EXPECT_TRUE(log.Entries().empty());
}

TEST(KvEventCenterErrors, EmptyCallbackIsRefusedWithALoggedError) {
  TestHub hub;
  eng::LogCapture log;
  hub.AddListener("Ping", Callback0{});
  EXPECT_TRUE(log.Contains("---AddListener Error--Ping callback is empty!", eng::LogLevel::Error));
  // The refused callback must not leave the name behind either; if it did, this send would find an
  // empty list and log nothing.
  hub.SendEvent("Ping");
  EXPECT_TRUE(log.Contains(kSendError, eng::LogLevel::Error));
}

TEST(KvEventCenterKinds, SendWithOtherPayloadTypesStopsBeforeThatListener) {
  TestHub hub;
  std::string trace;
  hub.AddListener("Spread", eng::Delegate<void(int, bool)>([&](int, bool) { trace += 'A'; }));
  hub.AddListener("Spread", eng::Delegate<void(int, float)>([&](int, float) { trace += 'B'; }));
  hub.AddListener("Spread", eng::Delegate<void(int, bool)>([&](int, bool) { trace += 'C'; }));
  try {
    hub.SendEvent<int, bool>("Spread", 4, true);
    FAIL() << "no type mismatch raised";
  } catch (const KvEventTypeMismatch& e) {
    EXPECT_EQ(e.eventName(), "Spread");
    // The index counts from zero, so 1 is the second listener, the one that takes a float.
    EXPECT_EQ(e.index(), 1u);
  }
  // Types are checked as the walk reaches each record and not up front, so A has already run when
  // the mismatch is raised, and C never gets its turn.
  EXPECT_EQ(trace, "A");
}

struct Base : eng::Tracked {};
struct Derived : Base {};

TEST(KvEventCenterKinds, OnlyTheExactPayloadTypesMatch) {
  TestHub hub;
  int calls = 0;
  hub.AddListener("Value", CallbackInt([&](int) { ++calls; }));
  hub.AddListener("Base", eng::Delegate<void(eng::Ref<Base>)>([&](eng::Ref<Base>) { ++calls; }));
  Derived derived;

  // Each send has template arguments of its own, so they are wrapped as plain calls to fit one
  // table. None of the usual C++ conversions applies, and long differs from int even where both
  // have the same size.
  const std::vector<std::pair<const char*, std::function<void()>>> sends = {
      {"float for int", [&] { hub.SendEvent<float>("Value", 1.0f); }},
      {"unsigned for int", [&] { hub.SendEvent<unsigned>("Value", 1u); }},
      {"long for int", [&] { hub.SendEvent<long>("Value", 1L); }},
      {"bool for int", [&] { hub.SendEvent<bool>("Value", true); }},
      {"two values for one", [&] { hub.SendEvent<int, int>("Value", 1, 2); }},
      {"derived handle for base",
       [&] { hub.SendEvent<eng::Ref<Derived>>("Base", eng::Ref<Derived>(derived)); }},
  };
  for (const auto& [what, send] : sends) {
    SCOPED_TRACE(what);
    EXPECT_THROW(send(), KvEventTypeMismatch);
  }
  EXPECT_EQ(calls, 0);
  // The same object is accepted once the handle has the registered type, so it was the handle's
  // type and not the object that was refused above.
  hub.SendEvent<eng::Ref<Base>>("Base", eng::Ref<Base>(derived));
  EXPECT_EQ(calls, 1);
}

// A send without values skips the type check and calls each record with what it holds. "0.77"
// reads as the default 0, the dot of the plain listener, the typed 7, and the same 7 again from
// the plain send.
TEST(KvEventCenterKinds, ParameterlessSendRunsEveryRecordWithItsStoredValues) {
  TestHub hub;
  std::string trace;
  hub.AddListener("Value", CallbackInt([&](int v) { trace += std::to_string(v); }));
  hub.AddListener("Value", Say(trace, '.'));
  hub.SendEvent("Value");  // before any typed send the stored value is the default
  hub.AddListener("Only", CallbackInt([&](int v) { trace += std::to_string(v); }));
  hub.SendEvent<int>("Only", 7);
  hub.SendEvent("Only");
  EXPECT_EQ(trace, "0.77");
}

// An int stays in its record for later plain sends, but a drag pointer is set back to null after
// the send, because the event it points to may live no longer than that.
TEST(KvEventCenterKinds, DragRecordIsNotKeptBeyondItsSend) {
  TestHub hub;
  std::vector<const eng::PointerEventData*> seen;
  hub.AddListener("ScreenDrag_OnDrag",
                  eng::Delegate<void(const eng::PointerEventData*)>(
                      [&](const eng::PointerEventData* d) { seen.push_back(d); }));
  {
    eng::PointerEventData drag;
    hub.SendEvent<const eng::PointerEventData*>("ScreenDrag_OnDrag", &drag);
    // Ends the test if the listener did not run, since the next line indexes the vector.
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], &drag);
  }
  hub.SendEvent("ScreenDrag_OnDrag");  // would hand over the finished drag's address
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[1], nullptr);
}

TEST(KvEventCenterKinds, RemovalPastARecordOfAnotherKindFails) {
  TestHub hub;
  std::string trace;
  Callback0 plain = Say(trace, 'P');
  CallbackInt valued([&](int) { trace += 'V'; });
  hub.AddListener("Mixed", plain);
  hub.AddListener("Mixed", valued);

  // Removal compares from the front and raises on the first record of another kind before it has
  // found a match. Here plain stands in the way, and the failed call leaves both registrations in
  // place.
  EXPECT_THROW(hub.RemoveListener("Mixed", valued), KvEventTypeMismatch);
  hub.RemoveListener("Mixed", plain);  // found before the walk reaches the other kind
  // With plain gone this record is the first, so the call that failed above now works.
  hub.RemoveListener("Mixed", valued);
  eng::LogCapture log;
  // A plain send would run records of either kind, so an empty trace shows that both are gone.
  hub.SendEvent("Mixed");
  EXPECT_EQ(trace, "");
  EXPECT_TRUE(log.Entries().empty());
}

TEST(KvEventCenterValues, SevenValuesArriveInOrder) {
  TestHub hub;
  std::string got;
  using Seven = eng::Delegate<void(int, float, bool, std::string, int, int, int)>;
  hub.AddListener("Seven", Seven([&](int a, float b, bool c, std::string d, int e, int f, int g) {
                    std::ostringstream out;
                    out << a << ' ' << b << ' ' << (c ? "yes" : "no") << ' ' << d << ' ' << e << f
                        << g;
                    got = out.str();
                  }));
  // The types are spelled out because they must match the listener exactly; "four" on its own
  // would be a character pointer and not a std::string.
  hub.SendEvent<int, float, bool, std::string, int, int, int>("Seven", 1, 2.5f, true, "four", 5, 6,
                                                              7);
  EXPECT_EQ(got, "1 2.5 yes four 567");
}

TEST(KvEventCenterFailures, ListenerFailureReachesTheSenderAndEndsTheSend) {
  TestHub hub;
  std::string trace;
  bool fail = true;
  hub.AddListener("Ping", Say(trace, 'A'));
  hub.AddListener("Ping", Callback0([&] {
                    trace += 'B';
                    if (fail) throw std::runtime_error("listener failed");
                  }));
  hub.AddListener("Ping", Say(trace, 'C'));
  EXPECT_THROW(hub.SendEvent("Ping"), std::runtime_error);
  EXPECT_EQ(trace, "AB");

  // The second send shows that the exception left the hub usable: all three listeners are still
  // registered, and the walk starts again at the first.
  fail = false;
  trace.clear();
  std::string after;
  hub.SendEvent("Ping", [&] { after += '+'; });
  EXPECT_EQ(trace, "ABC");
  EXPECT_EQ(after, "+++");
}

TEST(KvEventCenterDispatched, RunsAfterEachListener) {
  TestHub hub;
  std::string trace;
  hub.AddListener("Value", CallbackInt([&](int v) { Note(trace, "A", v); }));
  hub.AddListener("Value", CallbackInt([&](int v) { Note(trace, "B", v); }));
  hub.SendEvent<int>("Value", 3, [&] { trace += '+'; });
  // The after-callback runs once behind each listener and not once at the end, which would give
  // "A3B3+".
  EXPECT_EQ(trace, "A3+B3+");
}

TEST(KvEventCenterDispatched, AnEmptyCallbackIsTheSameAsNone) {
  TestHub hub;
  std::string trace;
  hub.AddListener("Ping", Say(trace, 'A'));
  hub.AddListener("Ping", Say(trace, 'B'));
  hub.AddListener("Value", CallbackInt([&](int v) { Note(trace, "C", v); }));
  hub.AddListener("Value", CallbackInt([&](int v) { Note(trace, "D", v); }));
  const kv::DispatchedCallback none;
  EXPECT_NO_THROW(hub.SendEvent("Ping", none));
  // With one payload type given, the nullptr takes the place of the after-callback and is not
  // counted as a second value.
  EXPECT_NO_THROW(hub.SendEvent<int>("Value", 4, nullptr));
  EXPECT_EQ(trace, "ABC4D4") << "every listener ran";
}

TEST(KvEventCenterDispatched, OuterCallbackStillRunsAfterANestedSendOfTheSameName) {
  TestHub hub;
  std::string trace;
  hub.AddListener("Value", CallbackInt([&](int v) {
                    Note(trace, "A", v);
                    if (v == 1) hub.SendEvent<int>("Value", 2);
                  }));
  hub.SendEvent<int>("Value", 1, [&] { trace += '+'; });
  // The single + belongs to the outer send. The inner one was given no after-callback, and it
  // neither borrows the outer one nor clears it.
  EXPECT_EQ(trace, "A1A2+");
}

TEST(KvEventCenterDeadTargets, ListenerOfADestroyedObjectIsSkipped) {
  TestHub hub;
  std::string trace;
  auto bound = std::make_unique<Probe>(trace, 'b');
  auto owner = std::make_unique<Probe>(trace, 'o');
  hub.AddListener("Ping", Callback0::Bind(bound.get(), &Probe::Ping));
  // Owned ties a lambda to the life of an object in the way Bind ties a method to its target.
  hub.AddListener("Ping", Callback0::Owned(*owner, [&] { trace += 'w'; }));
  hub.AddListener("Value", CallbackInt::Bind(bound.get(), &Probe::Value));
  hub.AddListener("Ping", Say(trace, 'L'));
  hub.SendEvent("Ping");
  hub.SendEvent<int>("Value", 4);
  EXPECT_EQ(trace, "bwLb4");

  // The hub is not told about this; the records remain and are recognised as dead when a send
  // reaches them.
  bound.reset();
  owner.reset();
  trace.clear();
  std::string after;
  hub.SendEvent("Ping", [&] { after += '+'; });
  hub.SendEvent<int>("Value", 5);
  EXPECT_EQ(trace, "L");
  EXPECT_EQ(after, "+");  // a skipped listener gets no after-callback either
}

TEST(KvEventCenterDeadTargets, SkippedListenerKeepsItsPlaceInTheWalk) {
  TestHub hub;
  std::string trace;
  Callback0 first;
  first = Callback0([&] {
    trace += 'F';
    hub.RemoveListener("Ping", first);
  });
  auto dead = std::make_unique<Probe>(trace, 'D');
  hub.AddListener("Ping", first);
  hub.AddListener("Ping", Callback0::Bind(dead.get(), &Probe::Ping));
  hub.AddListener("Ping", Say(trace, 'L'));
  dead.reset();
  // F removes itself, so the record after it is skipped: that is the dead one, still
  // in the list. Had it been dropped, L would be the one skipped.
  hub.SendEvent("Ping");
  EXPECT_EQ(trace, "FL");
}

TEST(KvEventCenterDeadTargets, ARegistrationWhoseOwnerIsGoneIsRemovedByItsOwnDelegate) {
  TestHub hub;
  std::string trace;
  auto owner = std::make_unique<Probe>(trace, 'o');
  // Kept so that the registration can still be named after its owner is gone; a new lambda would
  // not compare equal to it.
  const Callback0 stale = Callback0::Owned(*owner, [&] { trace += 'S'; });
  bool first = true;
  hub.AddListener("Ping", stale);
  hub.AddListener("Ping", Callback0([&] {
                    trace += 'X';
                    if (first) hub.RemoveListener("Ping", stale);
                  }));
  hub.AddListener("Ping", Say(trace, 'B'));
  owner.reset();

  // The stale record before X leaves the list, so the walk skips B this once.
  hub.SendEvent("Ping");
  // X stood at index 1 and moves to 0 when the stale record goes, so B moves to index 1 and the
  // walk's next index, 2, is past the end.
  EXPECT_EQ(trace, "X");
  first = false;
  trace.clear();
  hub.SendEvent("Ping");
  EXPECT_EQ(trace, "XB");
}

// The optional builds both probes in the same storage, so their addresses are equal. An address
// alone therefore cannot tell the dead X's record from that of the living Y.
TEST(KvEventCenterDeadTargets, RemovalIgnoresTheStaleRecordOfAnObjectMadeAtTheSameAddress) {
  TestHub hub;
  std::string trace;
  std::optional<Probe> slot;
  slot.emplace(trace, 'X');
  hub.AddListener("Ping", Callback0::Bind(&*slot, &Probe::Ping));
  slot.reset();  // gone without removing its registration
  slot.emplace(trace, 'Y');
  hub.AddListener("Ping", Callback0::Bind(&*slot, &Probe::Ping));

  // If this took the first record with a matching address, it would remove the dead one, and Y
  // would still write its letter below.
  hub.RemoveListener("Ping", Callback0::Bind(&*slot, &Probe::Ping));
  hub.SendEvent("Ping");
  EXPECT_EQ(trace, "");  // Y asked to stop hearing "Ping"
}

}  // namespace
