// Audio mixers: named groups whose volumes multiply down a tree (the first
// group is the master), and named snapshots of those volumes that the mixer
// blends to over time. A mixer is a content file (".mixer", see
// docs/engine.md); the AudioModule loads each once and advances its blends
// with real time, so a paused game still fades.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class AudioMixer;

// A group of a loaded mixer, as a source's output. An empty handle is the
// plain output: volume 1.
class AudioMixerGroup {
 public:
  AudioMixerGroup() = default;

  bool valid() const { return mixer_ != nullptr; }
  const std::string& name() const;
  const std::shared_ptr<AudioMixer>& mixer() const { return mixer_; }
  // The group's own current volume.
  float volume() const;
  // The group's current volume times its parents' (1 for an empty handle).
  float effectiveVolume() const;

  friend bool operator==(const AudioMixerGroup& a, const AudioMixerGroup& b) {
    return a.mixer_ == b.mixer_ && a.index_ == b.index_;
  }

 private:
  friend class AudioMixer;
  AudioMixerGroup(std::shared_ptr<AudioMixer> mixer, int index) : mixer_(std::move(mixer)), index_(index) {}
  std::shared_ptr<AudioMixer> mixer_;
  int index_ = -1;
};

class AudioMixerSnapshot {
 public:
  AudioMixerSnapshot() = default;

  bool valid() const { return mixer_ != nullptr; }
  const std::string& name() const;
  const std::shared_ptr<AudioMixer>& mixer() const { return mixer_; }
  // Blends the mixer from its current volumes to this snapshot's over
  // `seconds` of real time (0 or less: at once). An empty handle logs an error.
  void TransitionTo(float seconds) const;

 private:
  friend class AudioMixer;
  AudioMixerSnapshot(std::shared_ptr<AudioMixer> mixer, int index) : mixer_(std::move(mixer)), index_(index) {}
  std::shared_ptr<AudioMixer> mixer_;
  int index_ = -1;
};

class AudioMixer : public std::enable_shared_from_this<AudioMixer> {
 public:
  // Reads a mixer file's text. Nothing (logged) when it is not JSON or its
  // root is not an object; a bad group or snapshot is logged and left out.
  static std::shared_ptr<AudioMixer> Parse(std::string name, std::string_view text);

  const std::string& name() const { return name_; }

  // Empty handles, with a logged error, for names the mixer does not have.
  AudioMixerGroup FindGroup(std::string_view name);
  AudioMixerGroup masterGroup();
  AudioMixerSnapshot FindSnapshot(std::string_view name);
  std::vector<std::string> groupNames() const;
  std::vector<std::string> snapshotNames() const;

  // The group's own current volume; 1, with a logged error, for an unknown name.
  float GetGroupVolume(std::string_view group) const;

  // Blends to the snapshot of that name; an unknown name is logged and changes nothing.
  void TransitionTo(std::string_view snapshot, float seconds);
  // Blends to the weighted mean of the snapshots' volumes over `seconds`.
  // Negative weights count as 0. Mismatched lists, snapshots of another
  // mixer, or weights that sum to 0 are logged and change nothing.
  void TransitionToSnapshots(std::span<const AudioMixerSnapshot> snapshots, std::span<const float> weights,
                             float seconds);
  bool transitioning() const { return blending_; }

  // Moves a running blend on by `seconds` (the AudioModule calls this every frame).
  void Advance(float seconds);

 private:
  friend class AudioMixerGroup;
  friend class AudioMixerSnapshot;

  struct Group {
    std::string name;
    int parent = -1;
    float volume = 1;  // as the file gives it, before any snapshot
  };
  struct Snapshot {
    std::string name;
    std::vector<float> volumes;  // one per group
  };

  explicit AudioMixer(std::string name) : name_(std::move(name)) {}
  int GroupIndex(std::string_view name) const;
  int SnapshotIndex(std::string_view name) const;
  float EffectiveVolume(int group) const;
  void StartBlend(std::vector<float> target, float seconds);
  void Error(std::string_view message) const;

  std::string name_;
  std::vector<Group> groups_;
  std::vector<Snapshot> snapshots_;
  std::vector<float> current_;
  std::vector<float> from_, to_;
  float elapsed_ = 0, duration_ = 0;
  bool blending_ = false;
};

}  // namespace eng
