/*
 * Joins `address` and the caller's path with no separator added, then passes the request to
 * HttpRequestManager, which starts it before SendRequest returns.
 */
#include "foundation/http_protocol.h"

#include <utility>

#include "foundation/http_request_manager.h"
#include "services_settings.h"

std::string HttpProtocol::address = settings::kTimeServerAddress;

void HttpProtocol::SendRequest(const std::string& url, HttpResponseHandler respCallback, const std::string& reqData) {
  HttpParam param;
  param.Url = address + url;
  param.FormatParam = reqData;
  param.ResponseHandler = std::move(respCallback);
  HttpRequestManager::Instance().SendRequest(std::move(param));
}
