// The sender of records to a record server. Nothing in the game calls it and
// no server is configured; a request without an address is refused.
#pragma once

#include <string>

#include "foundation/http_param.h"
#include "foundation/kv_singleton.h"

class RecorderAgent : public KvSingleton<RecorderAgent> {
 public:
  // The record server's base address; empty: none.
  std::string address;
  int testOrderId = 0;

  // POSTs `reqData` to `address` + `url` through the HTTP request manager.
  void SendRequest(const std::string& url, HttpResponseHandler respCallback, const std::string& reqData);
};
