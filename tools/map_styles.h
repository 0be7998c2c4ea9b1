// The look of every playable map by its name: ground, road, roof and sky
// colours, building colours and density, and how many houses, cars, trees
// and fires it holds. The map scenes (tools/map_content.cpp) and the map
// pictures of the mini-map (tools/draw_ui_overlays.cpp) both draw from it.
#pragma once

#include <map>
#include <string>

#include "tools/map_layout.h"

namespace maps {

inline const std::map<std::string, Style>& Styles() {
  // ground, road, roof, sky; three wall colours; density, heights; houses, cars, trees, fires.
  static const std::map<std::string, Style> styles = {
      {"1001", {{0.42f, 0.48f, 0.3f}, {0.2f, 0.2f, 0.22f}, {0.55f, 0.25f, 0.18f}, {0.55f, 0.68f, 0.85f},
                {{0.82f, 0.74f, 0.58f}, {0.76f, 0.66f, 0.5f}, {0.88f, 0.82f, 0.7f}}, 0.45f, 5, 12, 6, 10, 16, 6}},
      {"1002", {{0.4f, 0.4f, 0.38f}, {0.16f, 0.16f, 0.17f}, {0.3f, 0.33f, 0.38f}, {0.6f, 0.64f, 0.7f},
                {{0.45f, 0.5f, 0.58f}, {0.38f, 0.42f, 0.48f}, {0.55f, 0.56f, 0.58f}}, 0.7f, 6, 16, 5, 18, 6, 8}},
      {"1003", {{0.3f, 0.5f, 0.25f}, {0.24f, 0.22f, 0.2f}, {0.25f, 0.3f, 0.22f}, {0.5f, 0.7f, 0.9f},
                {{0.62f, 0.28f, 0.22f}, {0.7f, 0.36f, 0.26f}, {0.85f, 0.85f, 0.8f}}, 0.3f, 4, 7, 8, 8, 40, 5}},
      {"1004", {{0.33f, 0.32f, 0.34f}, {0.12f, 0.12f, 0.13f}, {0.2f, 0.2f, 0.22f}, {0.45f, 0.48f, 0.55f},
                {{0.28f, 0.3f, 0.34f}, {0.35f, 0.34f, 0.4f}, {0.22f, 0.24f, 0.28f}}, 0.8f, 14, 34, 5, 14, 4, 10}},
      {"1005", {{0.74f, 0.64f, 0.44f}, {0.5f, 0.44f, 0.34f}, {0.6f, 0.5f, 0.35f}, {0.8f, 0.72f, 0.6f},
                {{0.86f, 0.76f, 0.56f}, {0.8f, 0.68f, 0.48f}, {0.7f, 0.58f, 0.4f}}, 0.25f, 3, 6, 6, 6, 10, 8}},
      {"Net1004", {{0.3f, 0.36f, 0.38f}, {0.13f, 0.14f, 0.15f}, {0.16f, 0.3f, 0.32f}, {0.42f, 0.52f, 0.58f},
                   {{0.24f, 0.42f, 0.44f}, {0.3f, 0.36f, 0.42f}, {0.2f, 0.3f, 0.34f}}, 0.75f, 12, 30, 6, 14, 6, 10}},
      {"2001", {{0.42f, 0.44f, 0.28f}, {0.3f, 0.3f, 0.26f}, {0.3f, 0.34f, 0.2f}, {0.58f, 0.66f, 0.7f},
                {{0.45f, 0.48f, 0.3f}, {0.52f, 0.5f, 0.36f}, {0.4f, 0.42f, 0.32f}}, 0.8f, 4, 8, 3, 6, 6, 4}},
      {"Net2004", {{0.55f, 0.55f, 0.56f}, {0.32f, 0.32f, 0.34f}, {0.4f, 0.4f, 0.44f}, {0.62f, 0.66f, 0.74f},
                   {{0.82f, 0.82f, 0.84f}, {0.7f, 0.72f, 0.76f}, {0.6f, 0.62f, 0.66f}}, 0.8f, 5, 10, 3, 6, 4, 6}},
  };
  return styles;
}

}  // namespace maps
