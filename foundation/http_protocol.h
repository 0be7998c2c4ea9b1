// The front end of the HTTP client: every request goes to the configured
// server address followed by the caller's path.
#pragma once

#include <string>

#include "foundation/http_param.h"
#include "foundation/kv_singleton.h"

class HttpProtocol : public KvSingleton<HttpProtocol> {
 public:
  // The server's base address; starts as the time server of settings/services.cfg.
  static std::string address;

  int testOrderId = 0;

  // POSTs `reqData` to `address` + `url`; `respCallback` gets the reply on the
  // main thread of a later frame, and is never called when the request fails.
  void SendRequest(const std::string& url, HttpResponseHandler respCallback, const std::string& reqData);
};
