/*
 * Base operations that throw std::logic_error, so a request type that fails to override one fails
 * loudly when called.
 */
#include "foundation/http_method.h"

#include <stdexcept>

void HttpMethod::Execute() { throw std::logic_error("HttpBaseFunction can't be execute!"); }

void HttpMethod::HandlerResponsed() { throw std::logic_error("HttpBaseFunction can't be HandlerResponsed!"); }

void HttpMethod::ThrowException() { throw std::logic_error("ThrowException can't be HandlerResponsed!"); }
