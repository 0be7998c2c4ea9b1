#include "foundation/http_request_manager.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "engine/platform/http.h"
#include "foundation/kv_processor.h"

HttpRequestManager::HttpRequestManager() {
  KvProcessor::Instance().RegisterUpdate(KvProcessor::Callback::Bind(this, &HttpRequestManager::PollResponses));
  // The library is set up before the manager is complete, so its exit
  // handlers run after the manager is destroyed, once no worker is inside it.
  eng::HttpInitialise();
}

HttpRequestManager::~HttpRequestManager() { CancelAll(); }

void HttpRequestManager::CancelAll() {
  // All are asked first so their waits overlap instead of adding up.
  for (const auto& method : funcList) method->Abort();
  rmList.clear();
  funcList.clear();
}

void HttpRequestManager::SendRequest(HttpParam param) {
  param.Type = MethodType::POST;
  std::shared_ptr<HttpMethod> method = CreateMethod(std::move(param));
  method->Execute();
  funcList.push_back(std::move(method));
}

std::shared_ptr<HttpMethod> HttpRequestManager::CreateMethod(HttpParam param) {
  std::shared_ptr<HttpMethod> method;
  if (param.Type == MethodType::POST) {
    method = std::make_shared<HttpPOST>(timeoutMs_);
  } else {
    method = std::make_shared<HttpMethod>();
  }
  method->Param = std::move(param);
  method->Index = requestIndex++;
  return method;
}

std::int64_t HttpRequestManager::RequestIndex() { return requestIndex++; }

void HttpRequestManager::PollResponses(float) {
  rmList.clear();
  std::exception_ptr failure;
  try {
    for (std::size_t i = 0; i < funcList.size(); ++i) {
      // A copy: a handler may send a new request and so grow funcList.
      const std::shared_ptr<HttpMethod> method = funcList[i];
      if (method->IsResponsed.load(std::memory_order_acquire)) {
        rmList.push_back(method);
        method->HandlerResponsed();
      } else if (method->HasException.load(std::memory_order_acquire)) {
        rmList.push_back(method);
        method->ThrowException();
      }
    }
  } catch (...) {
    failure = std::current_exception();
  }
  if (!rmList.empty()) {
    std::erase_if(funcList, [this](const std::shared_ptr<HttpMethod>& method) {
      return std::find(rmList.begin(), rmList.end(), method) != rmList.end();
    });
  }
  if (failure) std::rethrow_exception(failure);
}
