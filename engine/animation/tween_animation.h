// A tween animation authored in a template: tracks that each drive one
// property of an object from a start value to an end value, with a duration,
// a delay, an ease and scaled or unscaled time. It plays forward (towards the
// end values) or backwards (towards the start values) from wherever it
// stands, reversing tracks that run the other way, and calls its bound
// operations when a play arrives:
//
//   {"type": "TweenAnimation", "fields": {"tracks": [
//       {"property": "localPosition", "from": [0, -800, 0], "to": [0, 0, 0], "duration": 0.4, "ease": "OutBack"}]},
//    "bindings": {"onEnd": [{"target": "", "component": "ShopPanel", "op": "OnShown"}]}}
//
// Nothing is written until a play moves a track. The delay of a track counts
// when a forward play starts it from its start; backward plays and reversals
// start at once. A track keeps running while its object is inactive; a
// track whose target object is destroyed stops writing.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/tween_properties.h"
#include "engine/base/ref.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/resources/operation_binding.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"

namespace eng {

class Object;

// One authored track, as a template writes it.
struct TweenTrack {
  std::string property = "localPosition";  // a name of TweenProperties
  Ref<Object> target;                       // none: the animation's own object
  std::vector<float> from;
  std::vector<float> to;
  float duration = 1;
  float delay = 0;
  std::string ease;  // an ease name; empty for the library's default
  bool unscaled = false;
};

class TweenAnimation : public Component {
 public:
  TweenAnimation();
  ~TweenAnimation() override;

  std::vector<TweenTrack> tracks;
  bool autoPlay = false;  // plays forward when it starts
  BindingList onEnd;      // a forward play has reached the end values
  BindingList onRewound;  // a backward play has reached the start values

  void PlayForward();
  void PlayBackwards();
  // Stops every track where it stands; calls nothing.
  void Stop();
  // Jump to the start or end values at once (writing them); calls nothing.
  void GoToStart();
  void GoToEnd();
  bool isPlaying() const;

  // Replaces the tracks; each is checked as a template's would be.
  void SetTracks(std::vector<TweenTrack> newTracks);
  // A track made in code around a setter of any float (a volume, a field of view).
  void AddFloatTrack(std::function<void(float)> setter, float from, float to, float duration, float delay = 0,
                     Ease ease = kDefaultEase, bool unscaled = false);

  // How many tracks passed their checks.
  std::size_t trackCount() const { return compiled_.size(); }

  void Awake() override;
  void Start() override;

 private:
  struct Track {
    std::shared_ptr<const TweenProperty> property;
    // Code-made float tracks. Shared, so a call keeps its setter alive when
    // the call itself replaces the tracks.
    std::shared_ptr<const std::function<void(float)>> setter;
    Ref<Object> target;
    bool ownObject = true;
    Vector4 from{0, 0, 0, 0};
    Vector4 to{0, 0, 0, 0};
    float duration = 1;
    float delay = 0;
    Ease ease = kDefaultEase;
    bool unscaled = false;
    float progress = 0;  // 0 at the start values, 1 at the end values
    float waited = 0;    // seconds of the delay gone by
    int direction = 0;   // +1 forward, -1 backwards, 0 still
  };

  void Compile();
  void Play(int direction);
  bool Tick(float scaledDelta, float unscaledDelta);
  void Write(const Track& track);
  // Stops every track at `progress` (0 start, 1 end), writing it.
  void JumpTo(float progress);
  void EnsureTicking();

  std::vector<Track> compiled_;
  // Counts the changes of `compiled_`: a write (game code) may change the
  // tracks of its own animation, and the walk that made it must then stop.
  unsigned tracksChanged_ = 0;
  bool compiledOnce_ = false;
  int lastPlay_ = 0;  // direction of the latest play call
  bool ticking_ = false;  // inside Tick: the running ticker stays
  Tween ticker_;
};

}  // namespace eng
