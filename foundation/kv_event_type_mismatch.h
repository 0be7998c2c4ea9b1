// Raised to the caller when a send or a removal meets a listener record whose
// payload types are not exactly those of the call. Records before it have
// already run (or been passed); nothing after it is touched.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

class KvEventTypeMismatch : public std::logic_error {
 public:
  KvEventTypeMismatch(std::string_view eventName, std::size_t index);

  const std::string& eventName() const { return eventName_; }
  // Position of the offending record in the name's list.
  std::size_t index() const { return index_; }

 private:
  std::string eventName_;
  std::size_t index_;
};
