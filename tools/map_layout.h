// Where everything of a playable map stands, worked out from the map's size
// and style alone, so that the scene and every spawner template of a map
// (tools/map_content.cpp) agree on one layout:
//
// - 400 m maps: roads 16 m wide along x and z = -150, 0 and 150; buildings
//   only in the lots between them, 12 m or more from a road's centre line;
//   the birth point at (-150, 0, -150), on the south-west crossing.
// - 160 m maps: a cross of streets along x = 0 and z = 0, a ring street at
//   |x| or |z| = 50 and a street inside the walls; the open yard |x|, |z| <= 20
//   holds nothing; the birth point at (0, 0, -8).
//
// Spawn points stand on the roads, where the navigation mesh is sure to
// reach: enemies at the middle of road stretches, obstacles and traps beside
// the centre line, pick-ups, barrels and machines nearer the kerb, airdrop
// areas on crossings and road ends far from the birth point.
#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace maps {

struct Vec {
  float x = 0, y = 0, z = 0;
};
inline float Flat(const Vec& a, const Vec& b) { return std::hypot(a.x - b.x, a.z - b.z); }

// The look of one map: what tells its screenshots apart.
struct Style {
  float ground[3], road[3], roof[3], sky[3];
  float walls[3][3];  // building colours, used in turn
  float density;      // chance that a lot holds a building
  float minHeight, maxHeight;
  int houses;  // buildings one can walk into, with a roof that hides
  int cars, trees, fires;
};

struct Building {
  Vec at;  // centre of the footprint, on the ground
  float width, depth, height;
  int colour;
};

// A building with walls, a door on its south side and a roof.
struct House {
  Vec at;
  float width, depth, height;
  int colour;
  bool splitRoof;  // two roof halves instead of one
};

// A point and the way it faces (degrees about the vertical).
struct Spot {
  Vec at;
  float yaw = 0;
};

// An enemy born point: three spawn positions `spread` apart along `along`.
struct Born {
  Vec at;
  bool alongX = true;
};

struct Area {
  std::string name;
  Vec at;
};

struct Layout {
  std::string name;
  float half = 200;  // the map spans [-half, half] on x and z
  bool small = false;
  Spot birth;
  std::vector<Building> buildings;
  std::vector<House> houses;
  std::vector<Born> born;
  std::vector<Vec> obstacles, props, oils, traps;
  std::vector<Spot> machines;  // spot 0 stands by the birth point
  std::vector<Area> areas;     // airdrop areas (400 m maps)
  std::vector<Spot> cars;
  std::vector<Vec> trees, lamps, fires;
  std::vector<float> roadsX, roadsZ;  // centre lines of the roads along z (x = c) and along x (z = c)
  float roadHalf = 8;
};

// A small repeatable random source, seeded by the map's name.
class Draw {
 public:
  explicit Draw(const std::string& seed) {
    for (char c : seed) state_ = (state_ ^ static_cast<unsigned char>(c)) * 16777619u;
  }
  float Unit() {
    state_ = state_ * 1664525u + 1013904223u;
    return static_cast<float>((state_ >> 8) & 0xFFFFFF) / static_cast<float>(0x1000000);
  }
  float Range(float lo, float hi) { return lo + (hi - lo) * Unit(); }

 private:
  std::uint32_t state_ = 2166136261u;
};

// The stretches of one axis where lots may lie.
inline std::vector<std::pair<float, float>> LotBands(bool small) {
  if (small) return {{-70, -56}, {-44, -24}, {24, 44}, {56, 70}};
  return {{-196, -162}, {-138, -12}, {12, 138}, {162, 196}};
}

// Splits a band into lots about 32 m long.
inline std::vector<std::pair<float, float>> Lots(std::pair<float, float> band) {
  const float length = band.second - band.first;
  const int n = std::max(1, static_cast<int>(std::lround(length / 32)));
  std::vector<std::pair<float, float>> lots;
  for (int i = 0; i < n; ++i) lots.push_back({band.first + length * i / n, band.first + length * (i + 1) / n});
  return lots;
}

inline void PlaceBuildings(Layout& map, const Style& style, Draw& draw) {
  // Lots in a fixed order; the houses go to the first big lots the draw picks.
  int housesLeft = style.houses;
  int colour = 0;
  for (const auto& bx : LotBands(map.small)) {
    for (const auto& lx : Lots(bx)) {
      for (const auto& bz : LotBands(map.small)) {
        for (const auto& lz : Lots(bz)) {
          const float w = lx.second - lx.first, d = lz.second - lz.first;
          const Vec centre{(lx.first + lx.second) / 2, 0, (lz.first + lz.second) / 2};
          // Alleys of 6 m or more between neighbours: 3 m kept free inside each lot.
          const float maxW = w - 6, maxD = d - 6;
          if (maxW < 5 || maxD < 5) continue;
          if (housesLeft > 0 && maxW >= 10 && maxD >= 9 && (map.small || draw.Unit() < 0.35f)) {
            --housesLeft;
            map.houses.push_back({centre, std::min(14.0f, maxW), std::min(11.0f, maxD), 4.2f, colour++ % 3,
                                  map.houses.size() % 2 == 1});
            continue;
          }
          if (draw.Unit() > style.density) {
            if (map.trees.size() < static_cast<std::size_t>(style.trees)) map.trees.push_back(centre);
            continue;
          }
          Building b;
          b.width = draw.Range(std::min(8.0f, maxW), std::min(24.0f, maxW));
          b.depth = draw.Range(std::min(8.0f, maxD), std::min(24.0f, maxD));
          const float slackX = (maxW - b.width) / 2, slackZ = (maxD - b.depth) / 2;
          b.at = {centre.x + draw.Range(-slackX, slackX), 0, centre.z + draw.Range(-slackZ, slackZ)};
          b.height = draw.Range(style.minHeight, style.maxHeight);
          b.colour = colour++ % 3;
          map.buildings.push_back(b);
        }
      }
    }
  }
}

// A point on the road along x at z = `road`, `along` on x, `side` metres off the centre line.
inline Vec OnRoadX(float road, float along, float side) { return {along, 0, road + side}; }
inline Vec OnRoadZ(float road, float along, float side) { return {road + side, 0, along}; }

inline void PlaceLargePoints(Layout& map, const Style& style, Draw& draw, bool net) {
  const float roads[] = {-150, 0, 150};
  map.roadsX = map.roadsZ = {-150, 0, 150};
  map.birth = {{-150, 0, -150}, 45};
  for (float r : roads) {
    for (float a : {-75.0f, 75.0f}) {
      map.born.push_back({OnRoadX(r, a, 0), true});
      map.born.push_back({OnRoadZ(r, a, 0), false});
    }
  }
  int side = 1;
  for (float r : roads) {
    for (float a : {-112.0f, -38.0f, 38.0f, 112.0f}) map.obstacles.push_back(OnRoadX(r, a, 4.0f * (side = -side)));
    for (float a : {-38.0f, 38.0f}) map.obstacles.push_back(OnRoadZ(r, a, 4.0f * (side = -side)));
  }
  for (float r : roads) {
    for (float a : {-100.0f, 100.0f}) {
      map.oils.push_back(OnRoadX(r, a, -6.5f));
      map.oils.push_back(OnRoadZ(r, a, 6.5f));
    }
    for (float a : {-125.0f, -55.0f, 55.0f, 125.0f}) {
      map.props.push_back(OnRoadX(r, a, 6.5f));
      map.props.push_back(OnRoadZ(r, a, -6.5f));
    }
  }
  if (net) {
    for (float r : roads) {
      for (float a : {-88.0f, 18.0f, 88.0f}) map.traps.push_back(OnRoadX(r, a, -2));
      for (float a : {-18.0f, 88.0f}) map.traps.push_back(OnRoadZ(r, a, 2));
    }
  }
  // Machine 0 beside the player, then one at a corner of every other crossing.
  map.machines.push_back({{-156, 0, -144}, 135});
  for (float x : roads) {
    for (float z : roads) {
      if (x == -150 && z == -150) continue;
      map.machines.push_back({{x + 6.5f, 0, z + 6.5f}, 225});
    }
  }
  // Airdrop areas 250 m or more from the birth point; the network map also
  // has near ones, 100 to 250 m away, for its near drops.
  const Vec far[] = {{150, 0, -150}, {-150, 0, 150}, {150, 0, 150}, {0, 0, 150},
                     {150, 0, 0},    {185, 0, -150}, {-150, 0, 185}};
  for (const Vec& at : far) map.areas.push_back({"Area" + std::to_string(map.areas.size()), at});
  if (net) {
    for (const Vec& at : {Vec{0, 0, -150}, Vec{-150, 0, 0}, Vec{0, 0, 0}}) {
      map.areas.push_back({"Near" + std::to_string(map.areas.size() - 7), at});
    }
  }
  // Lamps at a corner of every crossing; cars and fires on the pavement
  // beside road stretches, away from the crossings.
  for (float x : roads) {
    for (float z : roads) map.lamps.push_back({x - 9.5f, 0, z - 9.5f});
  }
  std::vector<Spot> kerb;
  for (float r : roads) {
    for (float a = -190; a <= 190; a += 20) {
      bool nearCrossing = false;
      for (float c : roads) nearCrossing |= std::fabs(a - c) < 16;
      if (nearCrossing) continue;
      kerb.push_back({OnRoadX(r, a, (kerb.size() % 2 ? -10.5f : 10.5f)), 90});
      kerb.push_back({OnRoadZ(r, a, (kerb.size() % 2 ? -10.5f : 10.5f)), 0});
    }
  }
  for (std::size_t i = 0; i < kerb.size(); ++i) {
    const std::size_t j = i + static_cast<std::size_t>(draw.Unit() * static_cast<float>(kerb.size() - i));
    std::swap(kerb[i], kerb[j < kerb.size() ? j : i]);
  }
  std::size_t next = 0;
  for (int i = 0; i < style.cars && next < kerb.size(); ++i) map.cars.push_back(kerb[next++]);
  for (int i = 0; i < style.fires && next < kerb.size(); ++i) map.fires.push_back(kerb[next++].at);
}

inline void PlaceSmallPoints(Layout& map, const Style& style, bool net) {
  map.half = 80;
  map.small = true;
  map.roadsX = map.roadsZ = {-76, -50, 0, 50, 76};
  map.birth = {{0, 0, -8}, 0};
  const Born born[] = {{{0, 0, 76}, true},    {{76, 0, 0}, false},    {{-76, 0, 0}, false},   {{0, 0, -76}, true},
                       {{76, 0, 76}, true},   {{-76, 0, 76}, true},   {{76, 0, -76}, true},   {{-76, 0, -76}, true},
                       {{50, 0, 76}, true},   {{-50, 0, 76}, true},   {{76, 0, -50}, false},  {{-76, 0, -50}, false}};
  map.born.assign(std::begin(born), std::end(born));
  for (float a : {-60.0f, -35.0f, 35.0f, 60.0f}) {
    map.obstacles.push_back({a < 0 ? 4.0f : -4.0f, 0, a});
    map.obstacles.push_back({a, 0, a < 0 ? -4.0f : 4.0f});
  }
  for (float a : {-30.0f, 30.0f}) {
    map.obstacles.push_back({53, 0, a});
    map.obstacles.push_back({-53, 0, a});
  }
  for (float a : {-64.0f, -30.0f, 30.0f, 64.0f}) {
    map.props.push_back({6, 0, a});
    map.props.push_back({a, 0, -6});
    map.props.push_back({a, 0, 74});
    map.props.push_back({74, 0, a});
    map.props.push_back({-74, 0, a});
    map.props.push_back({a, 0, -74});
  }
  for (float a : {-64.0f, -20.0f, 20.0f, 64.0f}) {
    map.oils.push_back({-50, 0, a});
    map.oils.push_back({50, 0, a});
  }
  map.oils.push_back({-6, 0, 64});
  map.oils.push_back({-64, 0, 6});
  if (net) {
    for (float a : {-66.0f, -40.0f, 40.0f, 66.0f}) {
      map.traps.push_back({-1.5f, 0, a});
      map.traps.push_back({a, 0, 1.5f});
      map.traps.push_back({a, 0, -76});
    }
  }
  // Machine 0 just outside the yard, beside the street the player faces from.
  map.machines.push_back({{4, 0, -23}, 180});
  for (const Vec& at : {Vec{-6, 0, 40}, Vec{40, 0, 6}, Vec{-40, 0, -6}, Vec{50, 0, -40}, Vec{-50, 0, 40},
                        Vec{74, 0, 40}, Vec{-74, 0, -40}, Vec{40, 0, 74}}) {
    map.machines.push_back({at, 0});
  }
  for (float x : {-56.5f, 56.5f}) {
    for (float z : {-56.5f, 56.5f}) map.lamps.push_back({x, 0, z});
  }
  for (const Vec& at : {Vec{-24, 0, -24}, Vec{24, 0, -24}, Vec{-24, 0, 24}, Vec{24, 0, 24}}) map.lamps.push_back(at);
  const Vec fires[] = {{-76, 0, 20}, {76, 0, -20}, {20, 0, 76}, {-20, 0, -76}, {55, 0, -55}, {-55, 0, 55}};
  for (int i = 0; i < style.fires && i < 6; ++i) map.fires.push_back(fires[i]);
  const Spot cars[] = {{{-12, 0, 60}, 0}, {{12, 0, -60}, 0}, {{60, 0, 12}, 90}, {{-60, 0, -12}, 90}, {{12, 0, 38}, 0},
                       {{-12, 0, -38}, 0}};
  for (int i = 0; i < style.cars && i < 6; ++i) map.cars.push_back(cars[i]);
}

inline Layout MakeLayout(const std::string& name, const Style& style) {
  Layout map;
  map.name = name;
  Draw draw(name);
  const bool net = name.rfind("Net", 0) == 0;
  if (name == "2001" || name == "Net2004") {
    PlaceSmallPoints(map, style, net);
  } else {
    PlaceLargePoints(map, style, draw, net);
  }
  PlaceBuildings(map, style, draw);
  // A pick-up waits inside every house.
  for (const House& h : map.houses) map.props.push_back({h.at.x, 0, h.at.z + 1});
  return map;
}

}  // namespace maps
