#include "engine/platform/http.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <condition_variable>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string_view>

namespace eng {
namespace {

constexpr auto kExitWait = std::chrono::seconds(2);

// libcurl's global state, and the transfers running on it. curl_global_init is
// not thread-safe and must come before any handle: a function-local static
// gives both. The state is never torn down, since worker threads may still be
// inside curl while the process exits; instead, at exit, every transfer is
// aborted and waited for, so that none is still inside curl or OpenSSL when
// their own exit handlers run.
struct Library {
  CURLcode init = curl_global_init(CURL_GLOBAL_DEFAULT);
  std::mutex mutex;
  std::condition_variable idle;
  int active = 0;                   // guarded by mutex
  std::atomic<bool> closing{false};
};

void CloseAtExit();

Library& TheLibrary() {
  static Library library;
  // Registered after the library (and the OpenSSL handlers curl_global_init
  // registers), so it runs before they do and before `library` is destroyed.
  static const bool registered = std::atexit(&CloseAtExit) == 0;
  (void)registered;
  return library;
}

void CloseAtExit() { HttpShutdown(kExitWait); }

// Counts a transfer as running for its whole life, curl handle included.
class ActiveTransfer {
 public:
  explicit ActiveTransfer(Library& library) : library_(library) {
    std::lock_guard lock(library_.mutex);
    admitted_ = !library_.closing.load();
    if (admitted_) ++library_.active;
  }
  ~ActiveTransfer() {
    if (!admitted_) return;
    std::lock_guard lock(library_.mutex);
    if (--library_.active == 0) library_.idle.notify_all();
  }
  ActiveTransfer(const ActiveTransfer&) = delete;
  ActiveTransfer& operator=(const ActiveTransfer&) = delete;

  bool admitted() const { return admitted_; }

 private:
  Library& library_;
  bool admitted_ = false;
};

bool StartsWithHttps(std::string_view url) {
  constexpr std::string_view scheme = "https";
  if (url.size() < scheme.size()) return false;
  return std::equal(scheme.begin(), scheme.end(), url.begin(), [](char a, char b) {
    return a == std::tolower(static_cast<unsigned char>(b));
  });
}

struct Transfer {
  std::string body;
  std::size_t maxBodyBytes = 0;
  bool tooLarge = false;
  std::stop_token stop;
  const std::atomic<bool>* closing = nullptr;
};

std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
  auto& transfer = *static_cast<Transfer*>(user);
  const std::size_t bytes = size * count;
  if (transfer.body.size() + bytes > transfer.maxBodyBytes) {
    transfer.tooLarge = true;
    return 0;  // anything but `bytes` makes curl fail the transfer
  }
  transfer.body.append(data, bytes);
  return bytes;
}

int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  // Called while connecting and waiting too, so a stop reaches a silent server.
  const auto& transfer = *static_cast<Transfer*>(user);
  return transfer.stop.stop_requested() || transfer.closing->load() ? 1 : 0;
}

struct EasyDeleter {
  void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};
struct HeadersDeleter {
  void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

}  // namespace

HttpResult HttpPost(const HttpPostRequest& request, std::stop_token stop) {
  HttpResult result;
  if (request.url.empty()) {
    result.error = "empty URL";
    return result;
  }
  Library& library = TheLibrary();
  if (library.init != CURLE_OK) {
    result.error = std::string("libcurl could not be initialised: ") + curl_easy_strerror(library.init);
    return result;
  }
  // Declared before the handle, so the handle is gone before the count drops.
  const ActiveTransfer active(library);
  if (!active.admitted()) {
    result.error = "HTTP client shut down";
    return result;
  }
  std::unique_ptr<CURL, EasyDeleter> easy(curl_easy_init());
  if (!easy) {
    result.error = "libcurl could not make a request handle";
    return result;
  }
  CURL* h = easy.get();

  Transfer transfer;
  transfer.maxBodyBytes = request.maxBodyBytes;
  transfer.stop = std::move(stop);
  transfer.closing = &library.closing;

  std::unique_ptr<curl_slist, HeadersDeleter> headers;
  auto addHeader = [&headers](const std::string& line) {
    // On failure curl keeps the old list, which must stay owned.
    curl_slist* old = headers.release();
    curl_slist* grown = curl_slist_append(old, line.c_str());
    headers.reset(grown ? grown : old);
  };
  if (!request.contentType.empty()) addHeader("Content-Type: " + request.contentType);
  // Without this curl holds bodies over 1 KB back for a "100 Continue" that
  // simple servers never send, adding a second to every such request.
  addHeader("Expect:");

  char errorText[CURL_ERROR_SIZE] = {};
  curl_easy_setopt(h, CURLOPT_ERRORBUFFER, errorText);
  curl_easy_setopt(h, CURLOPT_URL, request.url.c_str());
  // Only the web: a configured address must never make us read a local file.
  curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
  if (request.followRedirects) {
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(h, CURLOPT_MAXREDIRS, std::max(0L, request.maxRedirects));
    curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  }
  curl_easy_setopt(h, CURLOPT_POST, 1L);
  curl_easy_setopt(h, CURLOPT_POSTFIELDS, request.body.data());
  curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
  curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers.get());
  curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, std::max(1L, request.timeoutMs));
  // Signals cannot be used for time-outs on worker threads.
  curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &OnBody);
  curl_easy_setopt(h, CURLOPT_WRITEDATA, &transfer);
  curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, &OnProgress);
  curl_easy_setopt(h, CURLOPT_XFERINFODATA, &transfer);
  if (StartsWithHttps(request.url)) {
    curl_easy_setopt(h, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_0));
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
  }

  const CURLcode code = curl_easy_perform(h);
  curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &result.status);
  result.body = std::move(transfer.body);
  if (code != CURLE_OK) {
    if (code == CURLE_ABORTED_BY_CALLBACK) {
      result.error = "request cancelled";
    } else if (transfer.tooLarge) {
      result.error = "reply longer than " + std::to_string(request.maxBodyBytes) + " bytes";
    } else {
      result.error = errorText[0] ? std::string(errorText) : std::string(curl_easy_strerror(code));
    }
  } else if (result.status < 200 || result.status >= 300) {
    result.error = "HTTP status " + std::to_string(result.status);
  }
  return result;
}

void HttpInitialise() { TheLibrary(); }

void HttpShutdown(std::chrono::milliseconds wait) {
  Library& library = TheLibrary();
  std::unique_lock lock(library.mutex);
  library.closing.store(true);
  library.idle.wait_for(lock, wait, [&] { return library.active == 0; });
}

}  // namespace eng
