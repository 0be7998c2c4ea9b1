// A battle HUD of 200 widgets (20 panels of 9 widgets, some of them text),
// laid out and hit-tested at 8 pointer positions per frame, against a plain
// loop that lays out and hit-tests the same rectangles held in an array.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"

namespace {

constexpr int kPanels = 20;
constexpr int kPerPanel = 9;  // 20 panels + 180 widgets = 200
// The centre point (667, 375) falls in the gap between two panel rows, so in the plain loop it
// hits nothing and walks all 200 nodes.
const eng::Vector2 kPointers[] = {{100, 100}, {1200, 120}, {667, 375}, {50, 700},
                                  {1300, 700}, {400, 500}, {900, 200}, {700, 600}};

// Anchors are fractions of the parent; `size` is added to the span between them, so it is the full
// size only when both anchors coincide.
struct Layout {
  eng::Vector2 anchorMin, anchorMax, pivot, position, size;
};

// A grid of 5 columns by 4 rows: p = 7 is column 2, row 1, with anchors from (0.4, 0.25) to (0.6,
// 0.5). The size of -8 about a centred pivot leaves a margin of 4 on each side.
Layout PanelLayout(int p) {
  const float x = static_cast<float>(p % 5) * 0.2f, y = static_cast<float>(p / 5) * 0.25f;
  return {{x, y}, {x + 0.2f, y + 0.25f}, {0.5f, 0.5f}, {0, 0}, {-8, -8}};
}

// Three by three on point anchors: w = 5 is column 2, row 1, anchored at (2/3, 1/3) of the panel,
// shifted by 4 and fixed at 60 by 40.
Layout WidgetLayout(int w) {
  const float x = static_cast<float>(w % 3) / 3, y = static_cast<float>(w / 3) / 3;
  return {{x, y}, {x, y}, {0, 0}, {4, 4}, {60, 40}};
}

void Apply(eng::RectTransform& rt, const Layout& l) {
  rt.anchorMin = l.anchorMin;
  rt.anchorMax = l.anchorMax;
  rt.pivot = l.pivot;
  rt.anchoredPosition = l.position;
  rt.sizeDelta = l.size;
}

void BM_UiHudLayoutAndHitTest(benchmark::State& state) {
  eng::Engine engine;
  eng::Object& root = engine.CreateObject("HUD");
  root.AddComponent<eng::Canvas>();
  root.AddComponent<eng::CanvasScaler>();
  for (int p = 0; p < kPanels; ++p) {
    eng::Object& panel = engine.CreateObject("panel");
    panel.transform().SetParent(&root.transform(), false);
    Apply(eng::EnsureRectTransform(panel), PanelLayout(p));
    panel.AddComponent<eng::Image>();
    for (int w = 0; w < kPerPanel; ++w) {
      eng::Object& widget = engine.CreateObject("widget");
      widget.transform().SetParent(&panel.transform(), false);
      Apply(eng::EnsureRectTransform(widget), WidgetLayout(w));
      if (w == 4) {
        widget.AddComponent<eng::Text>().text = "x 30";
      } else {
        widget.AddComponent<eng::Image>();
      }
    }
  }
  eng::UiSystem& ui = engine.Module<eng::UiSystem>();
  ui.Layout();
  for (auto _ : state) {
    ui.Layout();
    for (const eng::Vector2& p : kPointers) benchmark::DoNotOptimize(ui.Raycast(p));
  }
  // 20 * (9 + 1) = 200 with the canvas root left out, the same count as nodes.size() in the plain
  // loop.
  state.SetItemsProcessed(state.iterations() * (kPanels * (kPerPanel + 1)));
}
BENCHMARK(BM_UiHudLayoutAndHitTest);

void BM_PlainRectLayoutAndHitTest(benchmark::State& state) {
  struct Node {
    // A parent must sit at a lower index than its children, because one forward pass computes the
    // rectangles and reads the parent's fresh result: panel 0 is at 0, its widgets at 1 to 9,
    // panel 1 at 10.
    int parent;  // -1: the screen
    Layout layout;
    eng::Rect rect;
  };
  std::vector<Node> nodes;
  for (int p = 0; p < kPanels; ++p) {
    int panel = static_cast<int>(nodes.size());
    nodes.push_back({-1, PanelLayout(p), {}});
    for (int w = 0; w < kPerPanel; ++w) nodes.push_back({panel, WidgetLayout(w), {}});
  }
  const float scale = 1;  // the reference screen
  const eng::Rect screen{0, 0, 1334 / scale, 750 / scale};
  for (auto _ : state) {
    for (Node& n : nodes) {
      const eng::Rect& parent = n.parent < 0 ? screen : nodes[static_cast<std::size_t>(n.parent)].rect;
      const Layout& l = n.layout;
      const eng::Vector2 aMin = parent.min() + l.anchorMin * parent.size();
      const eng::Vector2 aMax = parent.min() + l.anchorMax * parent.size();
      const eng::Vector2 size = aMax - aMin + l.size;
      // Panel 7 on the 1334 by 750 screen: aMin (533.6, 187.5), aMax (800.4, 375), size (258.8,
      // 179.5), pivotAt (667, 281.25), so its rectangle starts at (537.6, 191.5).
      const eng::Vector2 pivotAt = aMin + (aMax - aMin) * l.pivot + l.position;
      n.rect = {pivotAt.x - l.pivot.x * size.x, pivotAt.y - l.pivot.y * size.y, size.x, size.y};
    }
    for (const eng::Vector2& p : kPointers) {
      const Node* hit = nullptr;
      // Walked backwards because widgets follow their panel in the array: a point on a widget
      // finds it before the panel around it, and the walk stops there.
      for (auto it = nodes.rbegin(); it != nodes.rend() && !hit; ++it) {
        if (it->rect.Contains(p)) hit = &*it;
      }
      benchmark::DoNotOptimize(hit);
    }
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(nodes.size()));
}
BENCHMARK(BM_PlainRectLayoutAndHitTest);

}  // namespace

BENCHMARK_MAIN();
