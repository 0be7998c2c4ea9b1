/*
 * Runs one POST from start to hand-over. Execute copies the request and starts Send on the worker;
 * once a flag is up, HttpRequestManager's poll calls HandlerResponsed or ThrowException on the
 * main thread. The reply and the exception are shared without a lock, which works because the
 * worker writes them before raising its flag and the main thread reads them only after seeing it.
 */
#include "foundation/http_post.h"

#include <algorithm>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "engine/base/log.h"
#include "engine/core/utf8.h"
#include "foundation/screen_log.h"

namespace {

std::string IndexText(std::int64_t index) { return std::to_string(index); }

// The first `count` characters of UTF-8 text, never cutting one in half.
std::string_view FirstChars(std::string_view text, std::size_t count) {
  std::size_t chars = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool continuation = (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80;
    // With count 2 and "aéb" (four bytes), the third character starts at byte 3, so the first
    // three bytes, "aé", are returned. Shorter text comes back whole.
    if (!continuation && chars++ == count) return text.substr(0, i);
  }
  return text;
}

}  // namespace

HttpPOST::~HttpPOST() {
  // Not joinable when Execute never started a thread or ThrowException has already joined it.
  if (myThread.joinable()) {
    myThread.request_stop();
    myThread.join();
  }
}

void HttpPOST::Execute() {
  // A request runs once; a second call must not replace the thread.
  if (IsExecuted.load()) return;
  IsExecuted.store(true);
  IsResponsed.store(false);

  ScreenLog::PrintMsg("Execute index=" + IndexText(Index) + " url=" + Param.Url + " json=" + Param.FormatParam,
                      eng::LogLevel::Info);

  // The worker gets its own copy: the caller may touch Param meanwhile.
  eng::HttpPostRequest request;
  request.url = Param.Url;
  request.contentType = Param.ContentType.empty() ? std::string(kDefaultContentType) : Param.ContentType;
  request.body = Param.FormatParam.empty() ? std::string(kEmptyBody) : "json=" + Param.FormatParam;
  request.timeoutMs = timeoutMs_;
  try {
    myThread = std::jthread([this, request = std::move(request)](std::stop_token stop) { Send(stop, request); });
  } catch (const std::system_error&) {
    // HttpRequestManager::SendRequest lists a request only after Execute returns, so one that
    // fails here never reaches the poll.
    throw std::runtime_error("http请求线程启动异常！");
  }
}

void HttpPOST::Send(std::stop_token stop, const eng::HttpPostRequest& request) {
  // An exception leaving a thread's function would end the process, so even the empty-address
  // error is stored for the poll.
  try {
    if (request.url.empty()) throw std::invalid_argument("url: the request address is empty");
    eng::HttpResult result = eng::HttpPost(request, std::move(stop));
    if (!result.ok()) throw std::runtime_error("HttpPOST " + request.url + ": " + result.error);
    // Decoded as UTF-8 the way text is: a broken sequence becomes U+FFFD
    // instead of reaching the handler and the on-screen log as raw bytes.
    std::string text = eng::ToValidUtf8(result.body);
    std::erase(text, '\\');
    responsedJson = std::move(text);
    // Must stay after the move into responsedJson: the release store pairs with the acquire loads
    // on the main thread and makes the text visible there.
    IsResponsed.store(true, std::memory_order_release);
  } catch (...) {
    exception = std::current_exception();
    HasException.store(true, std::memory_order_release);
  }
}

void HttpPOST::HandlerResponsed() {
  if (!IsResponsed.load(std::memory_order_acquire)) {
    throw std::runtime_error("HttpPOST IsResponsed is false! Index = " + IndexText(Index));
  }
  if (!Param.ResponseHandler) {
    throw std::runtime_error("HttpPOST responseHandler is null! Index = " + IndexText(Index));
  }
  if (responsedJson.empty()) {
    throw std::runtime_error("HttpPOST responsedJson is null! Index = " + IndexText(Index));
  }
  ScreenLog::PrintMsg("HandlerResponsed index=" + IndexText(Index) + " responsed = " +
                          std::string(FirstChars(responsedJson, kLoggedReplyChars)),
                      eng::LogLevel::Info);
  // A panel that asked and was closed before the reply came must not be called.
  if (!Param.ResponseHandler.IsTargetAlive()) {
    eng::Log::Warning("HttpPOST responseHandler target is gone; reply dropped. Index = " + IndexText(Index));
    return;
  }
  Param.ResponseHandler(responsedJson);
}

void HttpPOST::ThrowException() {
  // Joining first means the worker has fully finished before its exception is read and rethrown to
  // the poll.
  if (myThread.joinable()) {
    myThread.request_stop();
    try {
      myThread.join();
    } catch (const std::system_error&) {
      throw std::runtime_error("Http线程关闭异常！");
    }
  }
  if (exception) std::rethrow_exception(exception);
  throw std::runtime_error("网络异常！");
}

// Only asks and does not wait; the join happens in the destructor. Before Execute there is no stop
// state, so nothing happens.
void HttpPOST::Abort() { myThread.request_stop(); }
