/*
 * Turns a request description into four labelled fields joined by " \n " for display; the handler
 * and RelativeGO are left out.
 */
#include "foundation/http_param.h"

const char* MethodTypeName(MethodType type) {
  switch (type) {
    case MethodType::None: return "None";
    case MethodType::GET: return "GET";
    case MethodType::POST: return "POST";
  }
  return "None";
}

std::string HttpParam::ToString() const {
  constexpr const char* kJoin = " \n ";
  return std::string("Type=") + MethodTypeName(Type) + kJoin + "Url=" + Url + kJoin +
         "ContentType=" + ContentType + kJoin + "FormatParam=" + FormatParam;
}
