/*
 * Turns the text of two /proc files into a few integers. The Parse functions take any text, and
 * the Read functions feed them the real files. Both parsers walk the text through one field
 * splitter and pick out the names they need; absent or unreadable input leaves zeros.
 */
#include "engine/platform/hardware_info.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace eng {
namespace {

std::string_view Trim(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

// Calls `each(name, value)` for every "name : value" line.
template <class F>
void ForEachField(std::string_view text, F each) {
  while (!text.empty()) {
    const auto end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    // A last line without a newline is still handled; the empty rest then ends the loop.
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    const auto colon = line.find(':');
    if (colon == std::string_view::npos) continue;
    each(Trim(line.substr(0, colon)), Trim(line.substr(colon + 1)));
  }
}

std::string ReadWholeFile(const char* path) {
  std::ifstream in(path);
  if (!in) return {};
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

ProcessorInfo ParseCpuInfo(std::string_view text) {
  ProcessorInfo info;
  double highest = 0;
  ForEachField(text, [&](std::string_view name, std::string_view value) {
    if (name == "processor") {
      ++info.count;
    } else if (name == "cpu MHz") {
      double mhz = 0;
      const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), mhz);
      // The upper bound keeps the rounded value within int. Cores at 1800.5 and 2400.7 give 2401.
      if (ec == std::errc() && std::isfinite(mhz) && mhz > highest && mhz < 1e6) highest = mhz;
    }
  });
  info.frequencyMHz = static_cast<int>(std::lround(highest));
  return info;
}

int ParseMemTotalMB(std::string_view text) {
  int megabytes = 0;
  ForEachField(text, [&](std::string_view name, std::string_view value) {
    if (name != "MemTotal") return;
    long long kilobytes = 0;
    const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), kilobytes);
    // Beyond a petabyte the line is garbage, not a machine.
    if (ec == std::errc() && kilobytes > 0 && kilobytes < (1LL << 40)) {
      // Parsing stops before the unit, so "16384000 kB" gives 16384000 / 1024 = 16000; the bound
      // above keeps the quotient below 2^30, inside int.
      megabytes = static_cast<int>(kilobytes / 1024);
    }
  });
  return megabytes;
}

ProcessorInfo ReadProcessorInfo() {
  ProcessorInfo info = ParseCpuInfo(ReadWholeFile("/proc/cpuinfo"));
  // hardware_concurrency may itself return 0, so a count of 0 can still reach the caller.
  if (info.count == 0) info.count = static_cast<int>(std::thread::hardware_concurrency());
  return info;
}

int ReadSystemMemoryMB() { return ParseMemTotalMB(ReadWholeFile("/proc/meminfo")); }

}  // namespace eng
