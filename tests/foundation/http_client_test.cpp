/*
 * Runs the HTTP client against a server on the local machine and checks what goes out, what comes
 * back and how failures surface. A sent request joins the manager's in-flight list and is carried
 * out in the background, which only marks it as answered or failed. A frame tick then polls the
 * list, calls the handler or raises the failure, and drops the request. Tests either tick until a
 * result shows, or let the requests finish first and then tick once where the order within a frame
 * matters. The manager's timeout, the address and the screen log outlive a test, so the fixture
 * sets them back.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/log.h"
#include "engine/base/ref.h"
#include "foundation/http_method.h"
#include "foundation/http_param.h"
#include "foundation/http_protocol.h"
#include "foundation/http_request_manager.h"
#include "foundation/kv_processor.h"
#include "foundation/screen_log.h"
#include "services_settings.h"
#include "tests/support/fresh_singletons.h"
#include "tests/support/local_http_server.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using testsupport::Answer;
using testsupport::ReceivedRequest;

HttpRequestManager& Manager() { return HttpRequestManager::Instance(); }

// Ticks frames until `done` holds or `timeout` passes; each failure a tick
// raises is kept in `failures`, as the engine's guard would log it.
bool TickUntil(const std::function<bool()>& done, std::vector<std::string>* failures = nullptr,
               std::chrono::milliseconds timeout = 10s) {
  const auto deadline = Clock::now() + timeout;
  // The condition is tested before the first tick, so nothing is ticked when it already holds, and
  // the loop stops right after the tick that fulfils it.
  while (!done()) {
    if (Clock::now() > deadline) return false;
    try {
      KvProcessor::Instance().TickFrame(0.016f);
    } catch (const std::exception& e) {
      // Without a list the failure is dropped and ticking goes on, which lets a caller drain
      // requests that fail.
      if (failures) failures->push_back(e.what());
    }
    std::this_thread::sleep_for(2ms);
  }
  return true;
}

// Finished means answered or failed but not yet polled. The flags are set in the background, hence
// the load() calls. An empty list counts as finished.
bool AllFinished() {
  for (const auto& method : Manager().InFlight()) {
    if (!method->IsResponsed.load() && !method->HasException.load()) return false;
  }
  return true;
}

// Waits without ticking, so no handler runs and no request leaves the list. The caller can then
// give one tick with the results all in place.
bool WaitAllFinished() {
  const auto deadline = Clock::now() + 10s;
  while (!AllFinished()) {
    if (Clock::now() > deadline) return false;
    std::this_thread::sleep_for(2ms);
  }
  return true;
}

bool ScreenLogHas(const std::string& text) {
  for (const auto& entry : ScreenLog::msglist) {
    // Only the end of an entry is compared, so text in front of it does not matter but text after
    // it does. The size test has to come first, because the subtraction would wrap round for an
    // entry shorter than the text.
    if (entry.size() >= text.size() && entry.compare(entry.size() - text.size(), text.size(), text) == 0) return true;
  }
  return false;
}

class HttpClientTest : public ::testing::Test, protected testsupport::FreshSingletons {
 protected:
  void SetUp() override {
    Manager().SetTimeoutMs(5000);
    savedAddress_ = HttpProtocol::address;
    // Ends in a slash because the path is joined straight onto it: "time" becomes /time.
    HttpProtocol::address = server.Url("/");
  }

  void TearDown() override {
    // Nothing a test sent may reach the next test's handlers.
    EXPECT_TRUE(TickUntil([] { return Manager().InFlight().empty(); }, nullptr, 15s));
    Manager().SetTimeoutMs(HttpPOST::kDefaultTimeoutMs);
    HttpProtocol::address = savedAddress_;
    ScreenLog::ResetStore();
  }

  void Send(const std::string& path, HttpResponseHandler handler, const std::string& text) {
    HttpProtocol::Instance().SendRequest(path, std::move(handler), text);
  }

  // One server for each test, so its list of requests starts empty. As a member it is still there
  // during TearDown, when the last requests are drained.
  testsupport::LocalHttpServer server;

 private:
  std::string savedAddress_;
};

}  // namespace

TEST_F(HttpClientTest, TheBodyIsTheRequestTextAfterJsonUnchangedOrUnusedParamWhenEmpty) {
  struct Case {
    std::string text;
    std::string body;
  };
  // The text is sent raw after "json=": blanks, & and + are not escaped, and %20 is left as it
  // stands, although the content type is that of a form.
  const std::vector<Case> cases = {
      {"", "unused_param"},
      {R"({"day":"2026-03-05","ok":true})", R"(json={"day":"2026-03-05","ok":true})"},
      {"a b&c=d%20+é", "json=a b&c=d%20+é"},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    Send("time", [](const std::string&) {}, cases[i].text);
    // Waiting here before the next send keeps the server's list in sending order, so got[i] below
    // belongs to cases[i]. No tick is needed for a request to go out.
    ASSERT_TRUE(server.WaitForRequests(i + 1, 5s));
  }
  ASSERT_TRUE(TickUntil([] { return Manager().InFlight().empty(); }));

  const auto got = server.Requests();
  ASSERT_EQ(got.size(), cases.size());
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].text);
    EXPECT_EQ(got[i].requestLine, "POST /time HTTP/1.1");
    EXPECT_EQ(got[i].Header("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(got[i].body, cases[i].body);
  }
}

TEST_F(HttpClientTest, TheReplyIsReadAsUtf8WithEveryBackslashRemoved) {
  struct Case {
    std::string reply;
    std::string handed;
  };
  // The first reply loses four backslashes, the doubled one at its end included. The last one
  // breaks off inside a three-byte character, and the two bytes left become a single U+FFFD.
  const std::vector<Case> cases = {
      {R"(2026\-03\-05 10:11:12\\)", "2026-03-05 10:11:12"},
      {"\xE6\x97\xA5 ok", "\xE6\x97\xA5 ok"},
      {"cut \xE6\x97", "cut \xEF\xBF\xBD"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.handed);
    server.ReplyWith(c.reply);
    std::vector<std::string> replies;
    Send("", [&](const std::string& reply) { replies.push_back(reply); }, "");
    ASSERT_TRUE(TickUntil([&] { return !replies.empty(); }));
    EXPECT_EQ(replies, (std::vector<std::string>{c.handed}));
  }
  EXPECT_EQ(server.Requests().at(0).requestLine, "POST / HTTP/1.1");
}

TEST_F(HttpClientTest, RequestsOfOneFrameAreNumberedInTurnAndHandedOverInSendingOrder) {
  server.SetResponder([](const ReceivedRequest& r) { return Answer{200, "re:" + r.body}; });
  std::vector<std::string> replies;
  Send("a", [&](const std::string& reply) { replies.push_back(reply); }, "first");
  Send("b", [&](const std::string& reply) { replies.push_back(reply); }, "second");

  // No tick has run yet, so both are still listed even if the server has already answered.
  ASSERT_EQ(Manager().InFlight().size(), 2u);
  // Only the step from one index to the next is checked, since the number the count has reached is
  // not this test's concern.
  const std::int64_t first = Manager().InFlight()[0]->Index;
  EXPECT_EQ(Manager().InFlight()[1]->Index, first + 1);
  EXPECT_TRUE(ScreenLogHas("Execute index=" + std::to_string(first) + " url=" + server.Url("/a") + " json=first"));
  EXPECT_TRUE(ScreenLogHas("Execute index=" + std::to_string(first + 1) + " url=" + server.Url("/b") +
                           " json=second"));

  // If one were still under way, the single tick below could hand over the other alone, and the
  // order would not be tested.
  ASSERT_TRUE(WaitAllFinished());
  KvProcessor::Instance().TickFrame(0.016f);

  EXPECT_EQ(replies, (std::vector<std::string>{"re:json=first", "re:json=second"}));
  EXPECT_TRUE(Manager().InFlight().empty());
}

TEST_F(HttpClientTest, ALongReplyIsLoggedByItsFirst400CharactersAndHandedOverWhole) {
  std::string reply;
  for (int i = 0; i < 1000; ++i) reply += static_cast<char>('a' + i % 26);
  server.ReplyWith(reply);
  std::string got;
  Send("", [&](const std::string& text) { got = text; }, "");
  // Read before the first tick, because the request leaves the list once it is polled.
  const std::int64_t index = Manager().InFlight().back()->Index;

  ASSERT_TRUE(TickUntil([&] { return !got.empty(); }));
  EXPECT_EQ(got, reply);
  // The search compares the end of an entry, so a log line that went on past 400 characters would
  // fail too.
  EXPECT_TRUE(ScreenLogHas("HandlerResponsed index=" + std::to_string(index) + " responsed = " + reply.substr(0, 400)));
}

TEST_F(HttpClientTest, AFailedRequestRaisesItsFailureAtTheNextPollAndLeaves) {
  struct Case {
    const char* name;
    std::function<void(testsupport::LocalHttpServer&)> arrange;
    std::string path;
    std::string expected;  // part of the failure's text
  };
  // A redirect is not followed but counts as a failure, like a server error. The unanswered case
  // shortens the timeout to 300 ms, and "imed out" fits the message with a small or a capital T.
  // The last case leaves both address and path empty, so the URL is empty too.
  const std::vector<Case> cases = {
      {"server error", [](auto& s) { s.AnswerStatus(500, "down"); }, "time", "HTTP status 500"},
      {"redirect", [](auto& s) { s.AnswerStatus(302, "moved"); }, "time", "HTTP status 302"},
      {"no answer", [](auto& s) { s.NeverAnswer(); Manager().SetTimeoutMs(300); }, "time", "imed out"},
      {"empty address", [](auto&) { HttpProtocol::address.clear(); }, "", "url"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.arrange(server);
    bool called = false;
    Send(c.path, [&](const std::string&) { called = true; }, "");
    std::vector<std::string> failures;
    ASSERT_TRUE(TickUntil([&] { return !failures.empty(); }, &failures));
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_NE(failures[0].find(c.expected), std::string::npos) << failures[0];
    EXPECT_FALSE(called);
    EXPECT_TRUE(Manager().InFlight().empty());
    // Undoes what a case changed in the client. The server keeps its last mode: the cases that
    // reach it set their own, and the one after NeverAnswer has no URL to reach it by.
    HttpProtocol::address = server.Url("/");
    Manager().SetTimeoutMs(5000);
  }
}

TEST_F(HttpClientTest, AFailureEndsThePollAndLaterRequestsAreHandedOverNextFrame) {
  server.SetResponder([](const ReceivedRequest& r) {
    // The body arrives with its "json=" prefix, and that is how the two requests are told apart.
    return r.body == "json=bad" ? Answer{500, ""} : Answer{200, "fine"};
  });
  std::vector<std::string> replies;
  Send("", [&](const std::string& reply) { replies.push_back(reply); }, "bad");
  Send("", [&](const std::string& reply) { replies.push_back(reply); }, "good");
  ASSERT_TRUE(WaitAllFinished());

  // Both requests are finished, but the failure of the first leaves the poll before the second has
  // its turn. The first is gone from the list all the same, so the next tick does not raise it
  // again.
  EXPECT_THROW(KvProcessor::Instance().TickFrame(0.016f), std::runtime_error);
  EXPECT_TRUE(replies.empty());
  EXPECT_EQ(Manager().InFlight().size(), 1u);

  KvProcessor::Instance().TickFrame(0.016f);
  EXPECT_EQ(replies, (std::vector<std::string>{"fine"}));
  EXPECT_TRUE(Manager().InFlight().empty());
}

TEST_F(HttpClientTest, AReplyThatCannotBeHandedOverRaisesAndTheRequestLeaves) {
  struct Case {
    const char* name;
    std::string reply;
    bool withHandler;
    bool handlerThrows;
    std::string expected;  // the failure's text, followed by the index where it names one
    bool namesIndex;
  };
  // In these cases the server has answered, and it is the handing over that fails. A missing
  // handler and an empty reply are reported with the request's index, while an exception from the
  // handler itself comes through with its text unchanged.
  const std::vector<Case> cases = {
      {"no handler", "text", false, false, "HttpPOST responseHandler is null! Index = ", true},
      {"empty reply", "", true, false, "HttpPOST responsedJson is null! Index = ", true},
      {"handler fails", "text", true, true, "handler failed", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    server.ReplyWith(c.reply);
    HttpResponseHandler handler;
    if (c.withHandler) {
      handler = HttpResponseHandler([throws = c.handlerThrows](const std::string&) {
        if (throws) throw std::runtime_error("handler failed");
      });
    }
    Send("", handler, "");
    const std::int64_t index = Manager().InFlight().back()->Index;
    std::vector<std::string> failures;
    ASSERT_TRUE(TickUntil([&] { return !failures.empty(); }, &failures));
    EXPECT_EQ(failures.at(0), c.namesIndex ? c.expected + std::to_string(index) : c.expected);
    EXPECT_TRUE(Manager().InFlight().empty());
  }
}

TEST_F(HttpClientTest, AHandlerWhoseTargetIsGoneIsNotCalled) {
  // Deriving from Tracked is what lets the bound handler notice that its target has been
  // destroyed.
  struct Panel : eng::Tracked {
    void GetTime(const std::string& reply) { replies.push_back(reply); }
    std::vector<std::string> replies;
  };
  server.ReplyWith("2026-03-05");
  auto panel = std::make_unique<Panel>();
  Send("", HttpResponseHandler::Bind(panel.get(), &Panel::GetTime), "");
  // Handlers run only in ticks and none has run yet, so the panel is gone before the reply can be
  // handed over, however quickly the server answers.
  panel.reset();
  eng::LogCapture log;

  ASSERT_TRUE(TickUntil([] { return Manager().InFlight().empty(); }));
  EXPECT_TRUE(log.Contains("target is gone", eng::LogLevel::Warning));
}

TEST(HttpMethod, TheBaseRequestOnlyFails) {
  HttpParam param;  // GET: the manager makes the never-sent base for it
  const std::shared_ptr<HttpMethod> method = HttpRequestManager::Instance().CreateMethod(param);
  // Guards the calls below: on an HttpPOST, Execute would try to send instead of raising the
  // base's failure.
  ASSERT_EQ(dynamic_cast<HttpPOST*>(method.get()), nullptr);

  struct Case {
    void (HttpMethod::*call)();
    const char* text;
  };
  for (const Case c : {Case{&HttpMethod::Execute, "HttpBaseFunction can't be execute!"},
                       Case{&HttpMethod::HandlerResponsed, "HttpBaseFunction can't be HandlerResponsed!"},
                       Case{&HttpMethod::ThrowException, "ThrowException can't be HandlerResponsed!"}}) {
    try {
      ((*method).*c.call)();
      // Reached only when the call returns; without it a call that raised nothing would pass.
      ADD_FAILURE() << "no failure: " << c.text;
    } catch (const std::exception& e) {
      EXPECT_STREQ(e.what(), c.text);
    }
  }
}

TEST(HttpParam, ToStringListsTheFourFieldsJoinedByBlankLineFeedBlank) {
  HttpParam param;
  param.Type = MethodType::POST;
  param.Url = "http://127.0.0.1/x";
  param.FormatParam = "{}";
  // ContentType was not set, and its label is still listed with nothing after the equals sign.
  EXPECT_EQ(param.ToString(), "Type=POST \n Url=http://127.0.0.1/x \n ContentType= \n FormatParam={}");
}

TEST(HttpProtocol, TheAddressStartsAsTheConfiguredTimeServer) {
  // Holds after other tests only because the fixture puts the saved address back.
  EXPECT_EQ(HttpProtocol::address, settings::kTimeServerAddress);
}

TEST(HttpClientDeathTest, TheProcessEndsPromptlyWithARequestInFlight) {
  // This style starts the test program afresh for the child instead of only forking, which matters
  // when the parent may have threads running.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const auto start = Clock::now();
  // Code 3 means that the request never reached the server, and _Exit leaves at once without
  // cleaning up. exit(0) runs the destructors of static objects while the request still waits for
  // its answer, and that is the path under test.
  EXPECT_EXIT(
      {
        static testsupport::LocalHttpServer silent;
        silent.NeverAnswer();
        HttpParam param;
        param.Url = silent.Url("/");
        param.ResponseHandler = HttpResponseHandler([](const std::string&) {});
        HttpRequestManager::Instance().SendRequest(param);
        if (!silent.WaitForRequests(1, 5s)) std::_Exit(3);
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
  // The exit code alone would not show a shutdown that sits waiting for the request; this limit
  // does.
  EXPECT_LT(Clock::now() - start, 8s);
}
