// The description of one request of the HTTP client.
#pragma once

#include <string>

#include "engine/base/delegate.h"
#include "engine/base/ref.h"

namespace eng {
class Object;
}

enum class MethodType { None = 0, GET = 1, POST = 2 };

// Receives the reply text on the main thread, during the request manager's poll.
using HttpResponseHandler = eng::Delegate<void(const std::string&)>;

class HttpParam {
 public:
  MethodType Type = MethodType::GET;  // the request manager sends everything as POST
  std::string Url;                    // the full address
  std::string ContentType;            // empty: "application/x-www-form-urlencoded"
  std::string FormatParam;            // the request text, sent after "json=" as it is
  eng::Ref<eng::Object> RelativeGO;   // carried along for the caller; never read here
  HttpResponseHandler ResponseHandler;

  // "Type=POST \n Url=... \n ContentType=... \n FormatParam=...".
  std::string ToString() const;
};

const char* MethodTypeName(MethodType type);
