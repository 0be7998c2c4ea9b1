#include "engine/render/quality_levels.h"

#include <algorithm>
#include <array>

namespace eng {
namespace {

// Software rendering pays for every pixel, so the low levels shrink the 3D
// scene before they drop anything else; multisampling comes last because
// it multiplies the cost of every covered pixel.
constexpr std::array<QualityLevel, 6> kLevels{{
    {"Lowest", 0, 0.5f, 0.25f},
    {"Low", 0, 0.75f, 0.5f},
    {"Medium", 0, 1.0f, 0.75f},
    {"High", 2, 1.0f, 1.0f},
    {"Higher", 4, 1.0f, 1.0f},
    {"Highest", 4, 1.0f, 1.0f},
}};

}  // namespace

std::span<const QualityLevel> QualityLevels() { return kLevels; }

int ClampQualityLevel(int level) { return std::clamp(level, 0, static_cast<int>(kLevels.size()) - 1); }

const QualityLevel& QualityLevelFor(int level) { return kLevels[static_cast<std::size_t>(ClampQualityLevel(level))]; }

}  // namespace eng
