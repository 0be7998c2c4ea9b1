/*
 * Runs a small HTTP server for tests on one background thread, started by the constructor once the
 * socket listens. Serve accepts a connection and Handle takes it from raw bytes to a recorded
 * request, then to the responder's answer. The test's thread swaps the responder and reads the
 * records meanwhile, so `mutex_` guards the responder, the records and the stop flag. The
 * destructor raises that flag and joins the thread before it closes any socket.
 */
#include "tests/support/local_http_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <stdexcept>

namespace testsupport {
namespace {

// Bounds how long an idle server takes to notice that it should stop.
constexpr int kPollMs = 20;
// The wait starts afresh with each read, so a slow client is dropped only after 2 s of silence,
// not after 2 s in total.
constexpr int kReadTimeoutMs = 2000;

bool SameName(std::string_view a, std::string_view b) {
  // The casts matter because std::tolower is undefined for negative values, which a plain char
  // above 127 can be.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

std::string Trim(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r");
  return std::string(text.substr(first, last - first + 1));
}

// Appends what arrives to `buffer`; false on close, error or a quiet client.
bool ReadMore(int connection, std::string& buffer) {
  pollfd p{connection, POLLIN, 0};
  if (::poll(&p, 1, kReadTimeoutMs) <= 0) return false;
  char chunk[4096];
  const ssize_t got = ::recv(connection, chunk, sizeof chunk, 0);
  if (got <= 0) return false;
  buffer.append(chunk, static_cast<std::size_t>(got));
  return true;
}

void SendAll(int connection, std::string_view data) {
  while (!data.empty()) {
    // send may take only part of the data, so the loop goes on with the rest. MSG_NOSIGNAL keeps a
    // client that has hung up from killing the test program with SIGPIPE; the answer is then
    // simply cut short.
    const ssize_t sent = ::send(connection, data.data(), data.size(), MSG_NOSIGNAL);
    if (sent <= 0) return;
    data.remove_prefix(static_cast<std::size_t>(sent));
  }
}

std::string Reason(int status) {
  switch (status) {
    case 200: return "OK";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    // Other codes get a filler phrase, for example "302 Status".
    default: return "Status";
  }
}

}  // namespace

std::string ReceivedRequest::Header(std::string_view name) const {
  for (const auto& [key, value] : headers) {
    if (SameName(key, name)) return value;
  }
  return {};
}

LocalHttpServer::LocalHttpServer() {
  listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (listener_ < 0) throw std::runtime_error("test server: no socket");
  const int on = 1;
  ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system pick a free port, and getsockname below reads back which one it was.
  address.sin_port = 0;
  socklen_t length = sizeof address;
  if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(listener_, 16) != 0 ||
      ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    ::close(listener_);
    throw std::runtime_error("test server: cannot listen on 127.0.0.1");
  }
  port_ = ntohs(address.sin_port);
  responder_ = [](const ReceivedRequest&) { return Answer{}; };
  // Started last, as the thread uses the listener and the responder at once; until here no lock is
  // needed.
  thread_ = std::thread([this] { Serve(); });
}

LocalHttpServer::~LocalHttpServer() {
  {
    // The lock must be released before the join: Serve takes the same mutex to read the flag, and
    // would otherwise wait for ever.
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  thread_.join();
  // Only the server thread touches this list while it runs, so after the join it can be read
  // without the lock.
  for (int connection : heldOpen_) ::close(connection);
  ::close(listener_);
}

std::string LocalHttpServer::Url(std::string_view path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

void LocalHttpServer::SetResponder(Responder responder) {
  std::lock_guard lock(mutex_);
  responder_ = std::move(responder);
}

void LocalHttpServer::ReplyWith(std::string body) {
  SetResponder([body = std::move(body)](const ReceivedRequest&) { return Answer{200, body}; });
}

void LocalHttpServer::AnswerStatus(int status, std::string body) {
  SetResponder([status, body = std::move(body)](const ReceivedRequest&) { return Answer{status, body}; });
}

void LocalHttpServer::NeverAnswer() {
  // The status of 0 never reaches a client, because Handle returns on `silent` before it writes
  // anything.
  SetResponder([](const ReceivedRequest&) { return Answer{0, "", true}; });
}

std::vector<ReceivedRequest> LocalHttpServer::Requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

bool LocalHttpServer::WaitForRequests(std::size_t count, std::chrono::milliseconds timeout) const {
  std::unique_lock lock(mutex_);
  // The condition is tested before waiting, so requests recorded before this call count too.
  return received_.wait_for(lock, timeout, [&] { return requests_.size() >= count; });
}

void LocalHttpServer::Serve() {
  for (;;) {
    {
      std::lock_guard lock(mutex_);
      if (stopping_) return;
    }
    pollfd p{listener_, POLLIN, 0};
    // A timeout leads back to the check of the stop flag.
    if (::poll(&p, 1, kPollMs) <= 0) continue;
    const int connection = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (connection < 0) continue;
    // Handled on this same thread: further clients wait in the listen queue, and a stop is noticed
    // only after this returns.
    Handle(connection);
  }
}

void LocalHttpServer::Handle(int connection) {
  std::string data;
  std::size_t headerEnd;
  // The header block may come in several pieces, and the last piece may already hold part of the
  // body. A client that leaves before the blank line is not recorded.
  while ((headerEnd = data.find("\r\n\r\n")) == std::string::npos) {
    if (!ReadMore(connection, data)) {
      ::close(connection);
      return;
    }
  }

  ReceivedRequest request;
  std::size_t lineStart = 0;
  bool first = true;
  std::size_t contentLength = 0;
  while (lineStart < headerEnd) {
    // A line end is always found, as `headerEnd` itself points at one. In "GET / HTTP/1.1\r\nHost:
    // x\r\n\r\n" the lines start at 0 and 16, `headerEnd` is 23, and the next start of 25 ends the
    // loop.
    const std::size_t lineEnd = data.find("\r\n", lineStart);
    const std::string_view line(data.data() + lineStart, lineEnd - lineStart);
    lineStart = lineEnd + 2;
    if (first) {
      request.requestLine = std::string(line);
      first = false;
      continue;
    }
    const auto colon = line.find(':');
    if (colon == std::string_view::npos) continue;
    std::string name(line.substr(0, colon));
    std::string value = Trim(line.substr(colon + 1));
    if (SameName(name, "Content-Length")) contentLength = std::strtoul(value.c_str(), nullptr, 10);
    request.headers.emplace_back(std::move(name), std::move(value));
  }
  const std::size_t bodyStart = headerEnd + 4;
  while (data.size() - bodyStart < contentLength) {
    // A body cut short is still recorded, with the bytes that did arrive.
    if (!ReadMore(connection, data)) break;
  }
  request.body = data.substr(bodyStart, contentLength);

  Responder responder;
  {
    std::lock_guard lock(mutex_);
    // Recorded before the answer is sent, so a client that has its reply will find its request in
    // the list.
    requests_.push_back(request);
    // The responder is copied here and run without the lock, so it may call Requests or
    // SetResponder itself; a new responder applies from the next request.
    responder = responder_;
  }
  received_.notify_all();

  const Answer answer = responder(request);
  if (answer.silent) {
    // Left open and unanswered, so the client sees silence rather than a closed connection.
    heldOpen_.push_back(connection);
    return;
  }
  const std::string location = answer.location.empty() ? "" : "\r\nLocation: " + answer.location;
  SendAll(connection, "HTTP/1.1 " + std::to_string(answer.status) + " " + Reason(answer.status) + location +
                          "\r\nContent-Type: text/plain; charset=utf-8\r\nContent-Length: " +
                          std::to_string(answer.body.size()) + "\r\nConnection: close\r\n\r\n" + answer.body);
  ::close(connection);
}

}  // namespace testsupport
