/*
 * Collects pointer input between frames and lets registered drawers read it while they build one
 * draw list. A press makes an entry in held_, and its release turns that entry into a click; Draw
 * then calls the enabled drawers, whose controls test their rectangles against this input. Drawers
 * measure y downwards from the top of the screen, so pointer positions are flipped on arrival and
 * rectangles when they are drawn. Clicks are dropped at the end of each Draw.
 */
#include "engine/ui/immediate_gui.h"

#include <algorithm>
#include <climits>

#include "engine/base/guard.h"
#include "engine/core/engine.h"
#include "engine/text/font_library.h"
#include "engine/ui/graphic.h"

namespace eng {

ImmediateGui::ImmediateGui(Engine& engine) : EngineModule(engine) {}

// A component is listed once, however often it is added. Draw relies on the type check here when
// it casts.
void ImmediateGui::Add(Component& drawer) {
  if (!dynamic_cast<IImmediateGui*>(&drawer)) {
    Log::Error("ImmediateGui: " + std::string(drawer.typeName()) + " does not draw (no IImmediateGui)");
    return;
  }
  Ref<Component> ref(&drawer);
  if (std::find(drawers_.begin(), drawers_.end(), ref) == drawers_.end()) drawers_.push_back(ref);
}

void ImmediateGui::Remove(Component& drawer) {
  Ref<Component> ref(&drawer);
  std::erase_if(drawers_, [&](const Ref<Component>& d) { return d == ref || !d; });
}

Vector2 ImmediateGui::ToTopLeft(const Vector2& screen) const {
  return {screen.x, static_cast<float>(engine().device().screenHeight()) - screen.y};
}

// The y going in is the top edge, the y coming out the bottom edge: on a screen 750 high, y 10
// with height 40 becomes 700.
Rect ImmediateGui::ToScreen(const Rect& r) const {
  return {r.x, static_cast<float>(engine().device().screenHeight()) - r.y - r.height, r.width, r.height};
}

void ImmediateGui::PointerDown(int id, const Vector2& screen) { held_[id] = {ToTopLeft(screen), ToTopLeft(screen)}; }

void ImmediateGui::PointerMove(int id, const Vector2& screen) {
  if (auto it = held_.find(id); it != held_.end()) it->second.current = ToTopLeft(screen);
}

void ImmediateGui::PointerUp(int id, const Vector2& screen) {
  auto it = held_.find(id);
  // A pointer that was cancelled, or never pressed here, makes no click.
  if (it == held_.end()) return;
  clicks_.push_back({it->second.press, ToTopLeft(screen)});
  held_.erase(it);
}

void ImmediateGui::PointerCancel(int id) { held_.erase(id); }

void ImmediateGui::CancelAllPointers() { held_.clear(); }

void ImmediateGui::AddQuad(const Rect& topLeft, TextureHandle texture, const Color& color) {
  UiDrawCommand& c = list_.commands.emplace_back();
  c.kind = UiDrawKind::Quads;
  c.first = static_cast<std::uint32_t>(list_.quads.size());
  c.count = 1;
  c.color = color;
  c.texture = texture;
  list_.quads.push_back(RectQuad(ToScreen(topLeft)));
}

void ImmediateGui::Box(const Rect& rect, const Color& color) { AddQuad(rect, {}, color); }

void ImmediateGui::DrawTexture(const Rect& rect, TextureHandle texture, const Color& tint) { AddQuad(rect, texture, tint); }

void ImmediateGui::Label(const Rect& rect, std::string_view text, const GuiStyle& style) {
  if (style.background.a > 0) Box(rect, style.background);
  FontLibrary& fonts = engine().Module<FontLibrary>();
  TextLayoutSettings s;
  s.font = fonts.DefaultFonts();
  s.style.size = std::max(1.0f, style.fontSize);
  s.richText = false;
  s.alignment = style.alignment;
  s.horizontalOverflow = style.wordWrap ? HorizontalWrapMode::Wrap : HorizontalWrapMode::Overflow;
  s.verticalOverflow = VerticalWrapMode::Overflow;
  s.extents = rect.size();
  const TextLayout layout = LayoutText(fonts, text, s);
  const Rect screen = ToScreen(rect);
  // Glyph offsets are added to the rectangle's top-left corner, which is at yMax in screen space.
  const Vector2 origin{screen.xMin(), screen.yMax()};
  // Taken after Box, whose new command could move the storage; the loop below adds only glyphs, so
  // c stays valid.
  UiDrawCommand& c = list_.commands.emplace_back();
  c.kind = UiDrawKind::Glyphs;
  c.first = static_cast<std::uint32_t>(list_.glyphs.size());
  c.color = style.textColor;
  c.font = s.font.regular;
  c.pixelSize = static_cast<int>(s.style.size + 0.5f);
  c.clipped = true;  // a label shows only inside its rectangle
  c.clip = screen;
  for (const PlacedGlyph& g : layout.glyphs) {
    if (!g.hasInk()) continue;
    const Vector2 lo = origin + g.min, hi = origin + g.max;
    list_.glyphs.push_back({g.glyphIndex, {Vector3(lo.x, lo.y, 0), Vector3(lo.x, hi.y, 0), Vector3(hi.x, hi.y, 0), Vector3(hi.x, lo.y, 0)}});
    ++c.count;
  }
}

// Press and release both have to lie inside, so dragging off the button gives no click. A click
// serves one button: where two overlap, the one called first takes it.
bool ImmediateGui::Button(const Rect& rect, std::string_view label, const GuiStyle& style) {
  Label(rect, label, style);
  for (Click& click : clicks_) {
    if (!click.used && rect.Contains(click.press) && rect.Contains(click.release)) {
      click.used = true;
      return true;
    }
  }
  return false;
}

// In a slider at y 100, 200 high, running from 10 at the top to 0, a pointer at y 150 gives t =
// 0.25 and a value of 7.5. Only the press has to be inside; a drag beyond either end stops at that
// end's value.
float ImmediateGui::VerticalSlider(const Rect& rect, float value, float topValue, float bottomValue) {
  auto valueAt = [&](float y) {
    const float t = rect.height > 0 ? Clamp01((y - rect.y) / rect.height) : 0.0f;
    return topValue + (bottomValue - topValue) * t;
  };
  for (const auto& [id, h] : held_) {
    if (rect.Contains(h.press)) value = valueAt(h.current.y);
  }
  // A released pointer is no longer in held_, so its final position comes from the click.
  for (const Click& click : clicks_) {
    if (rect.Contains(click.press)) value = valueAt(click.release.y);
  }
  // topValue may be the larger of the two, and std::clamp needs its bounds in order.
  const float lo = std::min(topValue, bottomValue), hi = std::max(topValue, bottomValue);
  value = std::clamp(value, lo, hi);
  Box(rect, {0.1f, 0.1f, 0.1f, 0.6f});
  const float thumb = std::min(rect.height, std::max(10.0f, rect.height * 0.1f));
  const float t = bottomValue != topValue ? (value - topValue) / (bottomValue - topValue) : 0.0f;
  Box({rect.x, rect.y + (rect.height - thumb) * Clamp01(t), rect.width, thumb}, {0.8f, 0.8f, 0.8f, 0.9f});
  return value;
}

UiDrawList ImmediateGui::Draw() {
  list_.Clear();
  list_.sortOrder = INT_MAX;
  list_.scaleFactor = 1;
  // Iterates over a copy because a drawer may call Add or Remove while it draws; one added now is
  // first called in the next Draw.
  std::vector<Ref<Component>> drawers = drawers_;
  for (const Ref<Component>& ref : drawers) {
    Component* c = ref.get();
    if (!c || !c->isActiveAndEnabled()) continue;
    auto* drawer = dynamic_cast<IImmediateGui*>(c);
    Guarded(c->typeName(), [&] { drawer->OnImmediateGui(*this); });
  }
  std::erase_if(drawers_, [](const Ref<Component>& d) { return !d; });
  clicks_.clear();
  return list_;
}

}  // namespace eng
