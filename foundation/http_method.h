// One request of the HTTP client in flight. The base is never sent: its
// operations only fail. The flags are set by the request itself, possibly on
// its worker thread, each after the value it announces; the poll reads them.
#pragma once

#include <atomic>
#include <cstdint>

#include "foundation/http_param.h"

class HttpMethod {
 public:
  HttpMethod() = default;
  virtual ~HttpMethod() = default;
  HttpMethod(const HttpMethod&) = delete;
  HttpMethod& operator=(const HttpMethod&) = delete;

  HttpParam Param;
  std::int64_t Index = 0;
  std::atomic<bool> IsExecuted{false};
  std::atomic<bool> IsResponsed{false};
  std::atomic<bool> HasException{false};

  // Starts the request (main thread).
  virtual void Execute();
  // Hands the stored reply to the caller's handler (main thread).
  virtual void HandlerResponsed();
  // Raises the stored failure (main thread).
  virtual void ThrowException();
  // Asks a request in flight to give up soon; destroying it then waits less.
  virtual void Abort() {}
};
