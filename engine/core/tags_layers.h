// The tag table and the 32 named layers.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class TagLayerTable {
 public:
  TagLayerTable();

  bool IsTag(std::string_view tag) const;
  void AddTag(std::string_view tag);
  const std::vector<std::string>& tags() const { return tags_; }

  // -1 for a name that names no layer.
  int NameToLayer(std::string_view name) const;
  std::string_view LayerToName(int layer) const;  // empty for an unnamed layer
  // Names a layer; refuses (logs) an index outside 0..31 or a reserved built-in layer.
  bool SetLayerName(int layer, std::string_view name);
  // A mask of the named layers; unknown names add nothing.
  int GetMask(std::initializer_list<std::string_view> names) const;

 private:
  std::vector<std::string> tags_;
  std::array<std::string, 32> layers_;
};

}  // namespace eng
