// A small map from names to values that enumerates in the order the names
// were first added. Replacing the value of a name keeps the name's place;
// removing a name and adding it again puts it last. Lookups walk the list:
// the registries that use it hold a handful of entries.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

template <class V>
class OrderedNameMap {
 public:
  using Entry = std::pair<std::string, V>;

  // Sets the value of `name`, replacing an earlier one in its place.
  void Set(std::string_view name, V value) {
    if (V* existing = Find(name)) {
      *existing = std::move(value);
      return;
    }
    entries_.emplace_back(std::string(name), std::move(value));
  }

  V* Find(std::string_view name) {
    auto it = std::find_if(entries_.begin(), entries_.end(), [name](const Entry& e) { return e.first == name; });
    return it == entries_.end() ? nullptr : &it->second;
  }
  const V* Find(std::string_view name) const { return const_cast<OrderedNameMap*>(this)->Find(name); }

  // Whether `name` was there.
  bool Remove(std::string_view name) {
    return std::erase_if(entries_, [name](const Entry& e) { return e.first == name; }) > 0;
  }

  void Clear() { entries_.clear(); }
  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }

 private:
  std::vector<Entry> entries_;
};
