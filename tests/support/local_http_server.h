// A tiny HTTP server on 127.0.0.1 with an ephemeral port, for tests of HTTP
// clients. It serves one connection at a time on its own thread, records every
// request it reads and answers as its responder says: a status with a body, or
// nothing at all (the connection is held open until the server is destroyed).
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace testsupport {

struct ReceivedRequest {
  std::string requestLine;  // e.g. "POST /path HTTP/1.1"
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;

  // The value of the first header of that name (any case), or "".
  std::string Header(std::string_view name) const;
};

struct Answer {
  Answer() = default;
  Answer(int status, std::string body = "", bool silent = false, std::string location = "")
      : status(status), body(std::move(body)), silent(silent), location(std::move(location)) {}

  int status = 200;
  std::string body;
  bool silent = false;  // read the request, never answer
  std::string location;  // sent as the Location header when not empty
};

class LocalHttpServer {
 public:
  using Responder = std::function<Answer(const ReceivedRequest&)>;

  // Listens at once; answers 200 with an empty body until told otherwise.
  LocalHttpServer();
  ~LocalHttpServer();
  LocalHttpServer(const LocalHttpServer&) = delete;
  LocalHttpServer& operator=(const LocalHttpServer&) = delete;

  int port() const { return port_; }
  // "http://127.0.0.1:<port>" followed by `path`.
  std::string Url(std::string_view path = "/") const;

  // The responder runs on the server thread.
  void SetResponder(Responder responder);
  void ReplyWith(std::string body);
  void AnswerStatus(int status, std::string body = "");
  void NeverAnswer();

  std::vector<ReceivedRequest> Requests() const;
  // Waits until `count` requests have been read; false when `timeout` passes first.
  bool WaitForRequests(std::size_t count, std::chrono::milliseconds timeout) const;

 private:
  void Serve();
  void Handle(int connection);

  int listener_ = -1;
  int port_ = 0;
  bool stopping_ = false;
  Responder responder_;
  std::vector<ReceivedRequest> requests_;
  std::vector<int> heldOpen_;
  mutable std::mutex mutex_;
  mutable std::condition_variable received_;
  std::thread thread_;
};

}  // namespace testsupport
