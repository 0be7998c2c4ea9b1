// The mini-map: a small map following the local player, a tap opens the big
// map; its cameras show the map's layers, which the GPS perk widens.
//
// Per map N (the level id, or the map of a story mission or boss challenge)
// the resources "Environment/MinMap/N/N" + "MinMapCamera", "BigMapCamera"
// (templates with a camera drawing into a render texture), "MinMapUI",
// "BigMapUI" (materials whose main texture is what the map images show) and,
// for "5001" only, "MinMapTexture" and "BigMapTexture"; one marker
// "Environment/MinMap/PlayerMap" rides on each player. A resource that is
// missing is logged and its part stays inert; the level plays on.
//
// The component sits on the block's root, the parent of the small map and
// of the big-map panel, so it receives the drags that start on the small
// map and hands them to the look control. While the big map is open drags
// are not handed on (the view stays still behind the big map).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/ref.h"
#include "engine/core/component.h"
#include "hud/look_drag_forwarder.h"

namespace eng {
class Camera;
class Object;
class RawImage;
class Text;
}  // namespace eng
class UILevel;

class MinMap : public eng::Component, public LookDragForwarder {
 public:
  static constexpr const char* kFolder = "Environment/MinMap/";
  static constexpr const char* kMarker = "Environment/MinMap/PlayerMap";
  static constexpr std::int32_t kMinMapMask = (1 << 18) | (1 << 20) | (1 << 21) | (1 << 26);  // 70516736
  static constexpr std::int32_t kBigMapMask = (1 << 18) | (1 << 20) | (1 << 21);              // 3407872
  static constexpr int kOpenSound = 7;
  static constexpr int kCloseSound = 8;

  void Init(UILevel* ui, const std::string& n);
  // The tap on the small map (and the big-map key): opens the big map, or
  // closes it when it is open.
  void OpenOrCloseBigMap();
  void CloseBigMap();
  void CloseBigMapNoSound();
  // GPS perk levels: 1 adds layer 19 to both maps, 2 layer 20 (already
  // drawn), 3 layer 27 to the big map only.
  void LV1();
  void LV2();
  void LV3();
  bool bigMapOpen() const { return bigMapOpen_; }

  // The resource path of map `n`'s part `suffix` ("MinMapCamera", ...).
  static std::string ResourcePath(const std::string& n, const std::string& suffix);

  void OnBeginDrag(const eng::PointerEventData& eventData) override;
  void OnDrag(const eng::PointerEventData& eventData) override;
  void OnEndDrag(const eng::PointerEventData& eventData) override;
  void LateUpdate() override;
  void OnDestroy() override;

  eng::Ref<eng::Camera> minMapCamera;
  eng::Ref<eng::Camera> bigMapCamera;
  eng::Ref<eng::Object> player;
  eng::Ref<eng::Object> bigMap;
  eng::Ref<eng::Text> bigMapLevelName;
  eng::Ref<eng::Object> sanjiao;
  eng::Ref<eng::RawImage> uiMinMap;
  eng::Ref<eng::RawImage> uiBigMap;
  eng::Ref<UILevel> uilevel;
  // The small map's own object, hidden while the big map shows (its
  // image's object when not set).
  eng::Ref<eng::Object> smallMap;

  // The markers made by the last Init.
  const std::vector<eng::Ref<eng::Object>>& markers() const { return markers_; }

 private:
  eng::Camera* MakeCamera(const std::string& n, const std::string& suffix);
  void Dress(const eng::Ref<eng::RawImage>& image, const std::string& n, const std::string& material,
             const std::string& texture);
  void AddMarker(eng::Object& carrier, const std::string& n);
  void Clear();
  void Close(bool sound);
  void SetSmallShown(bool shown);

  std::vector<eng::Ref<eng::Object>> markers_;
  bool bigMapOpen_ = false;
  bool forwarding_ = false;
};
