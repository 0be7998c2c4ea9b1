#include "maincity/role_texts.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/data/role_records.h"

namespace roletexts {

std::string PlainNumber(float value) {
  if (!std::isfinite(value)) return "0";
  // Seven significant digits, then the decimal places they leave.
  const double v = value;
  const int magnitude = v == 0 ? 0 : static_cast<int>(std::floor(std::log10(std::fabs(v))));
  const int decimals = std::max(0, 6 - magnitude);
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
  std::string out = buf;
  if (out.find('.') != std::string::npos) {
    while (!out.empty() && out.back() == '0') out.pop_back();
    if (!out.empty() && out.back() == '.') out.pop_back();
  }
  if (out == "-0") out = "0";
  return out;
}

StatFills Fills(const RoleArgs& a) {
  // The rows' stats run from these floors over these spans.
  return {(static_cast<float>(a.Hp) - 110.0f) / 110.0f, (static_cast<float>(a.Speed) - 40.0f) / 30.0f,
          (static_cast<float>(a.Vit) - 90.0f) / 80.0f, (static_cast<float>(a.Luk) - 5.0f) / 65.0f,
          (static_cast<float>(a.Stomach) - 160.0f) / 90.0f};
}

}  // namespace roletexts
