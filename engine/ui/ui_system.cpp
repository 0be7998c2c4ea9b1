/*
 * Lays out the canvases, answers which widgets lie under a point and builds the draw lists. Layout
 * picks and sorts the root canvases, then walks each tree depth first into a flat item list that
 * carries the inherited alpha, clipping and raycast state. Drawing reads those items forwards and
 * hit testing backwards, so the widget drawn last is hit first. Hit tests use the result of the
 * latest layout, so layout must come before them. The module also holds the selected object, to
 * which typed text and edit keys go.
 */
#include "engine/ui/ui_system.h"

#include <algorithm>
#include <typeinfo>

#include "engine/base/guard.h"
#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/textures.h"
#include "engine/text/font_library.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/graphic.h"
#include "engine/ui/immediate_gui.h"
#include "engine/ui/input_field.h"
#include "engine/ui/joystick.h"
#include "engine/ui/mask.h"
#include "engine/ui/pointer_dispatcher.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"

namespace eng {
namespace {

// What a widget inherits from its ancestors. Visit takes it by value, so changes reach the
// children but not siblings. The clip rectangle means something only while clipped is set.
struct WalkState {
  float alpha = 1;
  bool blocksRaycasts = true;
  bool clipped = false;
  Rect clip;
};

}  // namespace

// Lays out and collects one canvas's widgets, depth first (draw order).
struct UiLayoutWalker {
  using Index = RectTransform::ComponentIndex;

  Canvas& canvas;
  const ScreenProjector* camera;  // a world-space canvas's event camera, else null
  std::vector<CanvasItem>& items;
  // One index is shared by all of them: Visit has finished with it before recursing, so a child
  // may overwrite it.
  Index scratch;  // for objects without a rectangle

  // Sorts an object's components into groups, first mask and graphics, and keeps the positions
  // until the component list changes. The component count and the last creation id serve as the
  // key: removing one and appending another keeps the count but changes the id. The list must not
  // be empty, as back() is read at once.
  static void Classify(const Object& o, Index& index) {
    const auto& components = o.components();
    const std::uint64_t lastId = components.back()->creationId();
    if (index.count == components.size() && index.lastId == lastId) return;
    index = Index{};
    index.count = components.size();
    index.lastId = lastId;
    // The transform comes first and is skipped.
    for (std::size_t i = 1; i < components.size() && i <= 0xFFFF; ++i) {
      Component* c = components[i].get();
      // The loop stops at 0xFFFF, so the position fits 16 bits.
      const auto at = static_cast<std::uint16_t>(i);
      if (dynamic_cast<CanvasGroup*>(c)) {
        index.groups.push_back(at);
      } else if (dynamic_cast<Mask*>(c)) {
        // Only the first mask on an object counts.
        if (index.mask < 0) index.mask = at;
      } else if (dynamic_cast<Graphic*>(c)) {
        index.graphics.push_back(at);
      }
    }
  }

  static RectTransform* FindRect(const Object& o) {
    const auto& components = o.components();
    for (std::size_t i = 1; i < components.size(); ++i) {
      // Usually the second component: one exact type check finds it.
      const Component& component = *components[i];
      // The type must match exactly; a class derived from RectTransform would not be found. The
      // match is what makes the static_cast valid.
      if (typeid(component) == typeid(RectTransform)) return static_cast<RectTransform*>(components[i].get());
    }
    return nullptr;
  }

  // Order matters here: groups first, since they affect this object's own graphics, then the
  // graphics, then the mask, which clips only the children, and the children last.
  void Visit(Object& o, RectTransform* rt, WalkState st) {
    Index& index = rt ? rt->index_ : scratch;
    Classify(o, index);
    const auto& components = o.components();
    for (std::uint16_t i : index.groups) {
      const auto* g = static_cast<const CanvasGroup*>(components[i].get());
      if (!g->isActiveAndEnabled()) continue;
      // With 0.5 inherited, a group alpha of 0.8 gives 0.4; a group that ignores its parents gives
      // 0.8.
      if (g->ignoreParentGroups) {
        st.alpha = g->alpha;
        st.blocksRaycasts = g->blocksRaycasts;
      } else {
        st.alpha *= g->alpha;
        st.blocksRaycasts = st.blocksRaycasts && g->blocksRaycasts;
      }
    }
    const Mask* mask = index.mask >= 0 ? static_cast<const Mask*>(components[static_cast<std::size_t>(index.mask)].get()) : nullptr;
    if (mask && !mask->isActiveAndEnabled()) mask = nullptr;
    if (rt) {
      for (std::uint16_t i : index.graphics) {
        auto* g = static_cast<Graphic*>(components[i].get());
        if (!g->isActiveAndEnabled()) continue;
        CanvasItem item;
        item.graphic = Ref<Graphic>(g);
        item.rect = Ref<RectTransform>(rt);
        item.alpha = st.alpha;
        item.blocksRaycasts = st.blocksRaycasts;
        item.clipped = st.clipped;
        item.clip = st.clip;
        // A graphic hidden by its mask stays in the list, because hit testing still needs it.
        item.draw = !(mask && !mask->showMaskGraphic);
        item.bounds = rt->screenRect();
        items.push_back(std::move(item));
      }
      if (mask) {
        // Nested masks narrow the clip to the area they share.
        st.clip = st.clipped ? st.clip.Intersect(rt->screenRect()) : rt->screenRect();
        st.clipped = true;
      }
    }
    // Children of an object without a rectangle are laid out against a default Rect, not against
    // the nearest ancestor that has one.
    const Rect parentRect = rt ? rt->rect() : Rect{};
    Transform& t = o.transform();
    for (int i = 0; i < t.childCount(); ++i) {
      Object& child = t.GetChild(i).object();
      if (!child.activeInHierarchy()) continue;
      RectTransform* crt = FindRect(child);
      if (crt) {
        // The child's rectangle must be ready before Visit, which reads it for bounds, for
        // clipping and as the parent of the next level.
        crt->Layout(parentRect);
        crt->FinishLayout(canvas, camera);
      }
      Visit(child, crt, st);
    }
  }
};

namespace {

// A canvas below another active canvas is laid out as part of that one's tree, so it must not also
// become a root. Inactive canvases above do not count.
bool HasCanvasAbove(const Canvas& canvas) {
  for (const Transform* t = canvas.transform().parent(); t; t = t->parent()) {
    if (const Canvas* c = t->object().GetComponent<Canvas>(); c && c->isActiveAndEnabled()) return true;
  }
  return false;
}

}  // namespace

UiSystem::UiSystem(Engine& engine) : EngineModule(engine), pointers_(std::make_unique<PointerDispatcher>(*this)) {}
UiSystem::~UiSystem() = default;

void UiSystem::Register(Canvas& canvas) {
  Ref<Canvas> ref(&canvas);
  if (std::find(canvases_.begin(), canvases_.end(), ref) == canvases_.end()) canvases_.push_back(ref);
}

void UiSystem::Unregister(Canvas& canvas) {
  Ref<Canvas> ref(&canvas);
  std::erase_if(canvases_, [&](const Ref<Canvas>& c) { return c == ref || !c; });
}

void UiSystem::CollectRoots() {
  roots_.clear();
  for (const Ref<Canvas>& ref : canvases_) {
    Canvas* c = ref.get();
    if (c && c->isActiveAndEnabled() && !HasCanvasAbove(*c)) roots_.push_back(ref);
  }
  // Creation ids are unique, so this order is total and needs no stable sort
  // (which would allocate a buffer on every layout).
  std::sort(roots_.begin(), roots_.end(), [](const Ref<Canvas>& ra, const Ref<Canvas>& rb) {
    const Canvas* a = ra.get();
    const Canvas* b = rb.get();
    // World-space canvases sort first, so they come before the screen-space ones in the draw lists
    // and are hit after them.
    if (a->worldSpace() != b->worldSpace()) return a->worldSpace();
    if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
    return a->creationId() < b->creationId();
  });
}

// Settles the root's rectangle and transform first, because the inverse matrix, the root's
// FinishLayout and the walk over the children all depend on them.
void UiSystem::LayoutCanvas(Canvas& canvas) {
  RectTransform& root = EnsureRectTransform(canvas.object());
  Transform& t = canvas.transform();
  if (!canvas.worldSpace()) {
    const Device& device = engine().device();
    const Vector2 screen{static_cast<float>(device.screenWidth()), static_cast<float>(device.screenHeight())};
    const CanvasScaler* scaler = canvas.GetComponent<CanvasScaler>();
    const float s = scaler && scaler->isActiveAndEnabled() ? scaler->ComputeScaleFactor(screen) : 1.0f;
    canvas.scaleFactor_ = s;
    // A 1920 by 1080 screen at scale 1.5 gives a 1280 by 720 canvas. With a centred pivot the
    // rectangle starts at (-640, -360) and the position is (960, 540), so its left edge lands at
    // -640 * 1.5 + 960 = 0.
    const Vector2 size = screen / s;
    root.sizeDelta = size;
    root.rect_ = Rect{-root.pivot.x * size.x, -root.pivot.y * size.y, size.x, size.y};
    // The canvas's own space maps onto the screen: world positions of its
    // widgets read screen pixels.
    const Vector3 position(screen * root.pivot, 0);
    // Position, rotation and scale are written only when they differ, so an unchanged screen
    // leaves the transform alone.
    if (t.position() != position) t.SetPosition(position);
    if (t.rotation() != kIdentity) t.SetRotation(kIdentity);
    const Vector3 parentScale = t.parent() ? t.parent()->lossyScale() : vec3::one;
    // Divides out the parent's scale: a factor of 1.5 under a parent of 0.5 needs a local scale of
    // 3. A zero parent scale counts as 1 to avoid dividing by zero.
    auto safe = [](float v) { return v == 0 ? 1.0f : v; };
    const Vector3 scale{s / safe(parentScale.x), s / safe(parentScale.y), s / safe(parentScale.z)};
    if (t.localScale() != scale) t.SetLocalScale(scale);
  } else {
    canvas.scaleFactor_ = 1;
    root.rect_ = Rect{-root.pivot.x * root.sizeDelta.x, -root.pivot.y * root.sizeDelta.y, root.sizeDelta.x,
                      root.sizeDelta.y};
  }
  root.laidOut_ = true;
  canvas.rootInverse_ = glm::inverse(t.localToWorldMatrix());
  canvas.rootRect_ = root.rect_;
  const Camera* eye = canvas.worldSpace() ? canvas.eventCamera() : nullptr;
  const ScreenProjector projector = eye ? eye->screenProjector() : ScreenProjector{};
  // Null for screen space and for a world-space canvas without an event camera. It points at the
  // local projector, so it must not be kept beyond this call.
  const ScreenProjector* camera = eye ? &projector : nullptr;
  root.FinishLayout(canvas, camera);
  canvas.items_.clear();
  UiLayoutWalker walker{canvas, camera, canvas.items_, {}};
  walker.Visit(canvas.object(), &root, WalkState{});
}

void UiSystem::OnInput() {
  Layout();
  pointers_->MarkLaidOut();
}

void UiSystem::Layout() {
  CollectRoots();
  for (const Ref<Canvas>& ref : roots_) {
    if (Canvas* c = ref.get()) LayoutCanvas(*c);
  }
}

// Visits hits from the topmost down until the visitor returns false.
template <class Visit>
void UiSystem::ForEachHit(const Vector2& screen, Visit&& visit) const {
  for (auto it = roots_.rbegin(); it != roots_.rend(); ++it) {
    Canvas* canvas = it->get();
    if (!canvas || !canvas->isActiveAndEnabled()) continue;
    const std::vector<CanvasItem>& items = canvas->items();
    for (auto item = items.rbegin(); item != items.rend(); ++item) {
      // The cheap tests first: most widgets are nowhere near the pointer.
      if (!item->blocksRaycasts || !item->bounds.Contains(screen)) continue;
      if (item->clipped && !item->clip.Contains(screen)) continue;
      Graphic* g = item->graphic.get();
      RectTransform* rt = item->rect.get();
      // Widgets may have been destroyed or disabled since layout, so the references and flags are
      // checked again. The test against the laid-out rectangle comes last, after the coarser
      // bounds.
      if (!g || !rt || !g->raycastTarget || !g->isActiveAndEnabled() || !rt->LaidOutContains(screen)) continue;
      if (!visit(UiRaycastHit{Ref<Graphic>(g), Ref<Object>(&g->object()), *it})) return;
    }
  }
}

std::vector<UiRaycastHit> UiSystem::RaycastAll(const Vector2& screen) const {
  std::vector<UiRaycastHit> hits;
  ForEachHit(screen, [&](UiRaycastHit hit) {
    hits.push_back(std::move(hit));
    return true;
  });
  return hits;
}

Object* UiSystem::Raycast(const Vector2& screen) const {
  Object* top = nullptr;
  // Returning false stops at the first hit, which is the topmost one.
  ForEachHit(screen, [&](const UiRaycastHit& hit) {
    top = hit.object.get();
    return false;
  });
  return top;
}

const std::vector<UiDrawList>& UiSystem::BuildDrawLists() {
  // Laid out again, so changes made since OnInput show in this frame.
  Layout();
  FontLibrary& fonts = engine().Module<FontLibrary>();
  Textures& textures = engine().Module<Textures>();
  // Existing lists are reused instead of rebuilt. Last frame's immediate list, at the end, is
  // dropped or, if there are more roots now, cleared and filled for a canvas.
  lists_.resize(roots_.size());
  for (std::size_t i = 0; i < roots_.size(); ++i) {
    UiDrawList& list = lists_[i];
    Canvas* root = roots_[i].get();
    if (!root) {
      list = UiDrawList{};  // gone while an earlier canvas drew
      continue;
    }
    Canvas& canvas = *root;
    list.Clear();
    list.canvas = Ref<Object>(&canvas.object());
    list.sortOrder = canvas.sortingOrder;
    list.worldSpace = canvas.worldSpace();
    list.camera = list.worldSpace ? Ref<Camera>(canvas.eventCamera()) : Ref<Camera>();
    list.scaleFactor = canvas.scaleFactor();
    for (const CanvasItem& item : canvas.items()) {
      Graphic* g = item.graphic.get();
      RectTransform* rt = item.rect.get();
      if (!g || !rt || !item.draw || !g->isActiveAndEnabled()) continue;
      UiDrawContext context(list, fonts, textures, *rt, item.alpha, item.clipped, item.clip, canvas.scaleFactor());
      // Guarded separately, so a widget that throws does not keep the rest from being drawn.
      Guarded("UI draw", [&] { g->Populate(context); });
    }
  }
  // Goes after the canvases, so the result holds one list more than there are roots. The returned
  // reference is to a member that the next call rewrites.
  lists_.push_back(engine().Module<ImmediateGui>().Draw());
  return lists_;
}

void UiSystem::SetSelected(Object* object) {
  if (object == selected_.get()) return;
  Ref<Object> previous = selected_;
  // Stored before the calls below, so an OnDeselect handler already sees the new selection and can
  // replace it.
  selected_ = Ref<Object>(object);
  if (Object* old = previous.get()) {
    for (Selectable* s : old->GetComponents<Selectable>()) Guarded("OnDeselect", [s] { s->OnDeselect(); });
  }
  // A deselect call (an end-edit listener) may have chosen another object:
  // the later choice holds, and this one is not told it was selected.
  if (selected_.get() != object) return;
  if (object) {
    for (Selectable* s : object->GetComponents<Selectable>()) Guarded("OnSelect", [s] { s->OnSelect(); });
  }
}

void UiSystem::SubmitText(std::string_view utf8) {
  Object* o = selected();
  if (!o) return;
  // Text goes only to an active input field on the selected object; otherwise it is dropped.
  if (InputField* field = o->GetComponent<InputField>(); field && field->isActiveAndEnabled()) {
    Guarded("InputField", [&] { field->AppendText(utf8); });
  }
}

void UiSystem::SubmitEditKey(EditKey key) {
  Object* o = selected();
  if (!o) return;
  if (InputField* field = o->GetComponent<InputField>(); field && field->isActiveAndEnabled()) {
    Guarded("InputField", [&] { field->ProcessKey(key); });
  }
}

void UiSystem::AddJoystick(Joystick& joystick) {
  Ref<Joystick> ref(&joystick);
  if (std::find(joysticks_.begin(), joysticks_.end(), ref) == joysticks_.end()) joysticks_.push_back(ref);
}

void UiSystem::RemoveJoystick(Joystick& joystick) {
  Ref<Joystick> ref(&joystick);
  // References to joysticks that no longer exist are cleared out on the same pass.
  std::erase_if(joysticks_, [&](const Ref<Joystick>& j) { return j == ref || !j; });
}

std::vector<Joystick*> UiSystem::joysticks() const {
  std::vector<Joystick*> out;
  for (const Ref<Joystick>& j : joysticks_) {
    if (Joystick* joystick = j.get()) out.push_back(joystick);
  }
  return out;
}

}  // namespace eng
