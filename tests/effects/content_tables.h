// The content tests read the shipped tables from their CSV sources (the
// built ones are enciphered).
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace contenttables {

// The cells of `column` of content/Configs/<table>.csv, in row order.
inline std::vector<std::string> Column(const std::string& table, const std::string& column) {
  std::ifstream in(std::filesystem::path(DUSKFRONT_SOURCE_DIR) / "content/Configs" / (table + ".csv"));
  std::string line;
  std::getline(in, line);
  std::stringstream names(line);
  std::size_t index = 0;
  for (std::string cell; std::getline(names, cell, ',') && cell != column;) ++index;
  std::vector<std::string> values;
  while (std::getline(in, line)) {
    std::stringstream cells(line);
    std::string cell;
    for (std::size_t i = 0; i <= index && std::getline(cells, cell, ','); ++i) {
    }
    values.push_back(cell);
  }
  return values;
}

}  // namespace contenttables
