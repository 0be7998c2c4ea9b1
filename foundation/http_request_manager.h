// Owns the HTTP requests in flight and hands their replies over on the main
// thread, from a poll on KvProcessor's per-frame list registered when the
// manager is made. Main thread only, except each request's own worker.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/http_method.h"
#include "foundation/http_post.h"
#include "foundation/kv_singleton.h"

class HttpRequestManager : public KvSingleton<HttpRequestManager> {
 public:
  // Runs CancelAll when the statics go at exit, so the process ends promptly
  // even while a server keeps a request waiting.
  ~HttpRequestManager() override;

  // Stops every request in flight and waits for its worker; nothing is handed over.
  void CancelAll();

  // Sends `param` as a POST: made, started and appended to the in-flight list.
  // A worker that cannot start raises "http请求线程启动异常！" here.
  void SendRequest(HttpParam param);
  // An HttpPOST for POST, the never-sent base otherwise, numbered from the counter.
  std::shared_ptr<HttpMethod> CreateMethod(HttpParam param);
  // Takes the next request number.
  std::int64_t RequestIndex();

  // Hands answered requests to their handlers and raises the failure of failed
  // ones, in sending order; either way the request leaves the list. The first
  // failure raised ends the walk and leaves the poll, ending the frame's tick;
  // later requests are looked at next frame.
  void PollResponses(float deltaTime);

  // Time-out of requests made from now on (30000 ms unless changed).
  void SetTimeoutMs(long timeoutMs) { timeoutMs_ = timeoutMs; }
  long TimeoutMs() const { return timeoutMs_; }

  // The requests in flight, in sending order.
  const std::vector<std::shared_ptr<HttpMethod>>& InFlight() const { return funcList; }

 private:
  friend class KvSingleton<HttpRequestManager>;
  // Made only by Instance(): the poll it registers is never removed.
  HttpRequestManager();

  std::vector<std::shared_ptr<HttpMethod>> funcList;
  std::vector<std::shared_ptr<HttpMethod>> rmList;
  std::int64_t requestIndex = 0;
  long timeoutMs_ = HttpPOST::kDefaultTimeoutMs;
};
