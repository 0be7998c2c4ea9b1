#include "app/data/recorder_agent.h"

#include <utility>

#include "engine/base/log.h"
#include "foundation/http_request_manager.h"

void RecorderAgent::SendRequest(const std::string& url, HttpResponseHandler respCallback,
                                const std::string& reqData) {
  // Without a server address the request would go to `url` alone, a place
  // nobody chose.
  if (address.empty()) {
    eng::Log::Error("RecorderAgent has no record server address; the request to \"" + url + "\" is not sent");
    return;
  }
  HttpParam param;
  param.Type = MethodType::POST;
  param.Url = address + url;
  param.FormatParam = reqData;
  param.ResponseHandler = std::move(respCallback);
  HttpRequestManager::Instance().SendRequest(std::move(param));
}
