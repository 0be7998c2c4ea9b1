// A form POST on a worker thread of its own. The worker stores the reply (with
// every backslash removed) or the failure and then sets IsResponsed or
// HasException; the main thread's poll hands either over. Destroying the
// request stops and joins its worker, so the worker never outlives it.
#pragma once

#include <exception>
#include <stop_token>
#include <string>
#include <thread>

#include "engine/platform/http.h"
#include "foundation/http_method.h"

class HttpPOST final : public HttpMethod {
 public:
  static constexpr long kDefaultTimeoutMs = 30000;
  static constexpr const char* kDefaultContentType = "application/x-www-form-urlencoded";
  static constexpr const char* kEmptyBody = "unused_param";
  // Characters of the reply written to the on-screen log.
  static constexpr std::size_t kLoggedReplyChars = 400;

  explicit HttpPOST(long timeoutMs = kDefaultTimeoutMs) : timeoutMs_(timeoutMs) {}
  ~HttpPOST() override;

  void Execute() override;
  void HandlerResponsed() override;
  void ThrowException() override;
  void Abort() override;

  // The reply once IsResponsed is set.
  const std::string& ResponsedJson() const { return responsedJson; }

 private:
  void Send(std::stop_token stop, const eng::HttpPostRequest& request);

  long timeoutMs_;
  std::string responsedJson;
  std::exception_ptr exception;
  // Declared last: should the destructor body ever change, the members the
  // worker writes still outlive it.
  std::jthread myThread;
};
