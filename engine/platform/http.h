// A small blocking HTTP client on libcurl, for worker threads. One call makes
// one POST and returns when the reply is in, the time-out has passed or the
// caller asked it to stop. Safe to call from several threads at once.
#pragma once

#include <chrono>
#include <cstddef>
#include <stop_token>
#include <string>

namespace eng {

struct HttpPostRequest {
  std::string url;          // http:// or https://; other schemes are refused
  std::string contentType;  // sent as the Content-Type header when not empty
  std::string body;         // sent as it is, no encoding
  long timeoutMs = 30000;   // the whole exchange, connection included
  // A reply longer than this is cut off as a failure, so a misbehaving server
  // cannot make a worker hold unbounded memory.
  std::size_t maxBodyBytes = 8 * 1024 * 1024;
  // A redirect (3xx) is a failure unless the caller asks for it to be
  // followed, to another http or https address, at most this many times.
  bool followRedirects = false;
  long maxRedirects = 5;
};

struct HttpResult {
  long status = 0;     // the reply's status, 0 when no reply came
  std::string body;    // the reply body, also for an error status
  std::string error;   // empty on success

  // Only a 2xx status is success: a transport failure, a redirect that was
  // not followed and an error status all fail.
  bool ok() const { return error.empty(); }
};

// An https address is fetched over HTTP/1.0 with the server's certificate
// validated against the system's trust store; http uses the default version.
// `stop` aborts a request in flight within about a second.
HttpResult HttpPost(const HttpPostRequest& request, std::stop_token stop = {});

// Sets the library up now; HttpPost does it on first use. Exit handlers
// registered after this call run before the library's own, so they may still
// stop and join threads that are inside a request.
void HttpInitialise();

// Aborts every request in flight, refuses new ones from now on and returns
// once those in flight have ended or `wait` has passed. Runs by itself when
// the process exits (with a wait of 2 s), so that no worker is still inside
// the library while its exit handlers run.
void HttpShutdown(std::chrono::milliseconds wait);

}  // namespace eng
