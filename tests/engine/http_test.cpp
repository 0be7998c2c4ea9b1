/*
 * Posts to a small HTTP server on the local machine and checks both ends: the HttpResult that the
 * caller gets and the requests that the server recorded. A test first tells the server how to
 * answer, then builds a request with Post and calls HttpPost, which blocks until there is a reply,
 * a failure or a cancellation. Failures come back as a result with ok() false and a text in error.
 * Shutting the client down lasts for the rest of the process, so that test works in a child
 * process.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/http.h"
#include "tests/support/local_http_server.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using testsupport::Answer;

// The time-out of 5 s keeps a broken transfer from hanging the test run. Fields not set here keep
// their defaults, and tests change them on the returned request.
eng::HttpPostRequest Post(std::string url, std::string body = "", long timeoutMs = 5000) {
  eng::HttpPostRequest request;
  request.url = std::move(url);
  request.body = std::move(body);
  request.timeoutMs = timeoutMs;
  return request;
}

}  // namespace

TEST(HttpPost, SendsTheBodyAndContentTypeAsGiven) {
  testsupport::LocalHttpServer server;
  server.ReplyWith("pong");
  // The body holds a space, quotes, an ampersand, a plus and %20, all of which form encoding would
  // alter. It has to arrive byte for byte, even though the content type says it is a form.
  auto request = Post(server.Url("/time?x=1"), R"(json={"a":"b c","d":[1,2]}&e=%20+)");
  request.contentType = "application/x-www-form-urlencoded";

  const eng::HttpResult result = eng::HttpPost(request);

  EXPECT_TRUE(result.ok()) << result.error;
  EXPECT_EQ(result.status, 200);
  EXPECT_EQ(result.body, "pong");
  const auto got = server.Requests();
  // Stops the test here if the count is wrong, since got[0] would otherwise read past the end of
  // an empty vector.
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].requestLine, "POST /time?x=1 HTTP/1.1");
  EXPECT_EQ(got[0].Header("Content-Type"), "application/x-www-form-urlencoded");
  EXPECT_EQ(got[0].body, R"(json={"a":"b c","d":[1,2]}&e=%20+)");
}

// The cases sit at the edges of the success range: 200 and 299 are in, 301 and 399 are out. The
// status is reported in both cases.
TEST(HttpPost, OnlyA2xxStatusIsSuccessAndAnyOtherIsAFailureThatKeepsTheBody) {
  struct Case {
    int status;
    bool ok;
  };
  testsupport::LocalHttpServer server;
  for (const Case c : {Case{200, true}, Case{204, true}, Case{299, true}, Case{301, false}, Case{302, false},
                       Case{304, false}, Case{399, false}, Case{400, false}, Case{404, false}, Case{500, false}}) {
    SCOPED_TRACE(c.status);
    server.AnswerStatus(c.status, "why");
    const eng::HttpResult result = eng::HttpPost(Post(server.Url()));
    EXPECT_EQ(result.ok(), c.ok);
    EXPECT_EQ(result.status, c.status);
    // HTTP allows no body with 204 and 304, so the text given to the server does not reach the
    // client for these two.
    EXPECT_EQ(result.body, c.status == 204 || c.status == 304 ? "" : "why");
    if (!c.ok) {
      EXPECT_EQ(result.error, "HTTP status " + std::to_string(c.status));
    }
  }
}

// A followed move costs 2 requests, the first and the one to the new address. The loop with a
// limit of 3 costs 1 + 3 = 4 and then fails.
TEST(HttpPost, ARedirectIsFollowedOnlyWhenTheCallerAsksAndOnlySoManyTimes) {
  testsupport::LocalHttpServer server;
  // "/loop" sends the client back to itself for ever.
  server.SetResponder([&server](const testsupport::ReceivedRequest& r) {
    // The blanks around the path match it as a whole word of a request line such as "POST /moved
    // HTTP/1.1". The target "/here" matches neither test and gets the 200.
    if (r.requestLine.find(" /moved ") != std::string::npos) return Answer{302, "", false, server.Url("/here")};
    if (r.requestLine.find(" /loop ") != std::string::npos) return Answer{302, "", false, server.Url("/loop")};
    return Answer{200, "arrived"};
  });
  struct Case {
    const char* path;
    bool follow;
    bool ok;
    std::size_t requests;
  };
  // The server keeps the requests of all cases, so each case is measured by the growth since the
  // one before.
  std::size_t before = 0;
  for (const Case c : {Case{"/moved", false, false, 1}, Case{"/moved", true, true, 2}, Case{"/loop", true, false, 4}}) {
    SCOPED_TRACE(std::string(c.path) + (c.follow ? " followed" : ""));
    eng::HttpPostRequest request = Post(server.Url(c.path));
    request.followRedirects = c.follow;
    request.maxRedirects = 3;
    const eng::HttpResult result = eng::HttpPost(request);
    EXPECT_EQ(result.ok(), c.ok) << result.error;
    if (c.ok) {
      EXPECT_EQ(result.body, "arrived");
    }
    if (!c.follow) {
      EXPECT_EQ(result.error, "HTTP status 302");
    }
    const std::size_t made = server.Requests().size();
    EXPECT_EQ(made - before, c.requests);
    before = made;
  }
}

// A reply over the limit is a failure and not a shortened success: 204800 bytes arrive whole under
// the default limit but fail against 1024.
TEST(HttpPost, ALongReplyArrivesWholeUpToTheLimit) {
  testsupport::LocalHttpServer server;
  std::string big(200 * 1024, 'z');
  big.back() = '!';
  server.ReplyWith(big);

  const eng::HttpResult whole = eng::HttpPost(Post(server.Url(), std::string(5000, 'b')));
  EXPECT_TRUE(whole.ok()) << whole.error;
  EXPECT_EQ(whole.body, big);
  EXPECT_EQ(server.Requests().back().body.size(), 5000u);

  auto limited = Post(server.Url());
  limited.maxBodyBytes = 1024;
  const eng::HttpResult cut = eng::HttpPost(limited);
  EXPECT_FALSE(cut.ok());
  EXPECT_NE(cut.error.find("longer than 1024"), std::string::npos) << cut.error;
}

TEST(HttpPost, ASilentServerFailsAtTheTimeOut) {
  testsupport::LocalHttpServer server;
  server.NeverAnswer();
  const auto start = Clock::now();

  const eng::HttpResult result = eng::HttpPost(Post(server.Url(), "x", 200));

  EXPECT_FALSE(result.ok());
  // No status line ever arrived, so the status stays 0.
  EXPECT_EQ(result.status, 0);
  // Far above the 200 ms asked for, so that a slow machine does not fail the test.
  EXPECT_LT(Clock::now() - start, 5s);
}

TEST(HttpPost, AStopRequestAbortsARequestInFlight) {
  testsupport::LocalHttpServer server;
  server.NeverAnswer();
  std::stop_source stop;
  // Stays empty until HttpPost has returned, which tells a missing result from a failed one.
  std::optional<eng::HttpResult> result;
  std::thread worker([&] { result = eng::HttpPost(Post(server.Url(), "x", 30000), stop.get_token()); });
  // The stop has to come while the request is waiting for its answer. Without this wait it could
  // come before anything was sent.
  ASSERT_TRUE(server.WaitForRequests(1, 5s));

  const auto stopped = Clock::now();
  stop.request_stop();
  worker.join();

  // The request's own time-out is 30 s, so a return within 3 s is the work of the stop.
  EXPECT_LT(Clock::now() - stopped, 3s);
  ASSERT_TRUE(result);
  EXPECT_EQ(result->error, "request cancelled");
}

TEST(HttpPost, AddressesThatCannotBeUsedFailWithAReason) {
  // The server is gone at the end of the block, which leaves a port number where nothing listens
  // any more.
  int closedPort;
  {
    testsupport::LocalHttpServer gone;
    closedPort = gone.port();
  }
  for (const std::string& url : {std::string(), std::string("file:///dev/null"),
                                "http://127.0.0.1:" + std::to_string(closedPort) + "/"}) {
    SCOPED_TRACE(url);
    const eng::HttpResult result = eng::HttpPost(Post(url));
    EXPECT_FALSE(result.ok());
    EXPECT_FALSE(result.error.empty());
  }
}

TEST(HttpPost, AnHttpsAddressNeverFallsBackToPlainText) {
  testsupport::LocalHttpServer plain;
  plain.ReplyWith("plain");
  // Schemes are case-insensitive in URLs, so a check for the lower-case spelling alone would miss
  // the second one. The port speaks plain HTTP, so no TLS handshake can succeed.
  for (const char* scheme : {"https", "HTTPS"}) {
    SCOPED_TRACE(scheme);
    const std::string url = std::string(scheme) + "://127.0.0.1:" + std::to_string(plain.port()) + "/";
    const eng::HttpResult result = eng::HttpPost(Post(url, "x", 500));
    EXPECT_FALSE(result.ok());
    EXPECT_NE(result.body, "plain");
  }
  // The server only ever saw handshakes, never a readable request.
  EXPECT_TRUE(plain.Requests().empty());
}

TEST(HttpPost, RequestsFromSeveralThreadsAtOnceAllArrive) {
  testsupport::LocalHttpServer server;
  server.SetResponder([](const testsupport::ReceivedRequest& r) { return testsupport::Answer{200, r.body}; });
  // Sized before the threads start, so the vector never moves and each thread writes only its own
  // element, with no lock.
  std::vector<eng::HttpResult> results(4);
  std::vector<std::thread> workers;
  for (std::size_t i = 0; i < results.size(); ++i) {
    // The index is captured by value because the loop goes on changing it while the threads run.
    // The server echoes the body, so a reply given to the wrong thread would show.
    workers.emplace_back([&, i] { results[i] = eng::HttpPost(Post(server.Url(), "n" + std::to_string(i))); });
  }
  for (auto& w : workers) w.join();
  for (std::size_t i = 0; i < results.size(); ++i) {
    EXPECT_TRUE(results[i].ok()) << results[i].error;
    EXPECT_EQ(results[i].body, "n" + std::to_string(i));
  }
}

// The child waits until a request is in flight, shuts the client down, joins the worker before
// reading its result, then posts once more. It reports through stderr, where the order and wording
// of the pattern matter. Exit code 2 means that the request never reached the server.
TEST(HttpPostDeathTest, ShutdownAbortsTransfersInFlightAndRefusesNewOnes) {
  // In this style the child starts the test program afresh instead of only forking, which suits a
  // body that makes threads.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // Shutting down is for good, so it runs in a child process of its own.
  EXPECT_EXIT(
      {
        static testsupport::LocalHttpServer server;
        server.NeverAnswer();
        eng::HttpResult inFlight;
        std::thread worker([&] { inFlight = eng::HttpPost(Post(server.Url(), "x", 30000)); });
        if (!server.WaitForRequests(1, 5s)) std::_Exit(2);
        const auto start = Clock::now();
        eng::HttpShutdown(5s);
        const bool prompt = Clock::now() - start < 3s;
        worker.join();
        const eng::HttpResult late = eng::HttpPost(Post(server.Url()));
        std::fprintf(stderr, "in flight: %s; late: %s; prompt: %d\n", inFlight.error.c_str(), late.error.c_str(),
                     prompt ? 1 : 0);
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "in flight: request cancelled; late: HTTP client shut down; prompt: 1");
}
