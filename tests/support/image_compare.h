// Comparing pictures with a tolerance: rendering differs by a unit here and
// there between drivers and compilers, never by whole shapes.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <string>

#include "engine/render/picture.h"

namespace testsupport {

struct ImageDifference {
  bool sameSize = false;
  int differing = 0;  // pixels with a channel off by more than the tolerance
  double share = 0;   // differing / all pixels
  int worst = 0;      // the largest channel difference
  std::string Describe() const {
    if (!sameSize) return "the sizes differ";
    return std::to_string(differing) + " pixels (" + std::to_string(share * 100) + "%) differ, by up to " +
           std::to_string(worst);
  }
};

inline ImageDifference CompareImages(const eng::Picture& a, const eng::Picture& b, int tolerance) {
  ImageDifference d;
  d.sameSize = a.width == b.width && a.height == b.height && a.pixels.size() == b.pixels.size();
  if (!d.sameSize) return d;
  for (std::size_t i = 0; i < a.pixels.size(); i += 4) {
    int delta = 0;
    for (std::size_t c = 0; c < 3; ++c) delta = std::max(delta, std::abs(int(a.pixels[i + c]) - int(b.pixels[i + c])));
    d.worst = std::max(d.worst, delta);
    if (delta > tolerance) ++d.differing;
  }
  d.share = a.pixels.empty() ? 0 : static_cast<double>(d.differing) / static_cast<double>(a.pixels.size() / 4);
  return d;
}

}  // namespace testsupport
