/*
 * Runs a mixer's volumes: handles refer to a group or snapshot by index, and a blend moves the
 * current volumes towards a target over time. Handles share ownership of the mixer and read its
 * state on demand, so a held group handle follows a blend as it runs. Transitions end in
 * StartBlend, which records the start, target and duration; Advance must then be called with the
 * elapsed time until the target is reached. The volume vectors run parallel to the group list, one
 * entry per group.
 */
#include "engine/audio/audio_mixer.h"

#include <algorithm>
#include <cmath>

#include "engine/base/log.h"

namespace eng {
namespace {
// Has static lifetime because the name() methods return a reference, which must stay valid for an
// empty handle too.
const std::string kNoName;
}  // namespace

const std::string& AudioMixerGroup::name() const {
  return mixer_ ? mixer_->groups_[static_cast<std::size_t>(index_)].name : kNoName;
}

float AudioMixerGroup::volume() const { return mixer_ ? mixer_->current_[static_cast<std::size_t>(index_)] : 1.0f; }

float AudioMixerGroup::effectiveVolume() const { return mixer_ ? mixer_->EffectiveVolume(index_) : 1.0f; }

const std::string& AudioMixerSnapshot::name() const {
  return mixer_ ? mixer_->snapshots_[static_cast<std::size_t>(index_)].name : kNoName;
}

void AudioMixerSnapshot::TransitionTo(float seconds) const {
  if (!mixer_) {
    Log::Error("AudioMixerSnapshot.TransitionTo: the snapshot is empty (it was not found in its mixer)");
    return;
  }
  mixer_->StartBlend(mixer_->snapshots_[static_cast<std::size_t>(index_)].volumes, seconds);
}

void AudioMixer::Error(std::string_view message) const {
  Log::Error("Mixer \"" + name_ + "\": " + std::string(message));
}

int AudioMixer::GroupIndex(std::string_view name) const {
  for (std::size_t i = 0; i < groups_.size(); ++i) {
    if (groups_[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

int AudioMixer::SnapshotIndex(std::string_view name) const {
  for (std::size_t i = 0; i < snapshots_.size(); ++i) {
    if (snapshots_[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

AudioMixerGroup AudioMixer::FindGroup(std::string_view name) {
  int index = GroupIndex(name);
  if (index < 0) {
    Error("no group \"" + std::string(name) + "\"");
    return {};
  }
  // The handle shares ownership through shared_from_this, so the mixer must already be held by a
  // shared_ptr, and it lives as long as a handle to it does.
  return AudioMixerGroup(shared_from_this(), index);
}

AudioMixerGroup AudioMixer::masterGroup() { return AudioMixerGroup(shared_from_this(), 0); }

AudioMixerSnapshot AudioMixer::FindSnapshot(std::string_view name) {
  int index = SnapshotIndex(name);
  if (index < 0) {
    Error("no snapshot \"" + std::string(name) + "\"");
    return {};
  }
  return AudioMixerSnapshot(shared_from_this(), index);
}

std::vector<std::string> AudioMixer::groupNames() const {
  std::vector<std::string> out;
  for (const Group& g : groups_) out.push_back(g.name);
  return out;
}

std::vector<std::string> AudioMixer::snapshotNames() const {
  std::vector<std::string> out;
  for (const Snapshot& s : snapshots_) out.push_back(s.name);
  return out;
}

float AudioMixer::GetGroupVolume(std::string_view group) const {
  int index = GroupIndex(group);
  if (index < 0) {
    Error("no group \"" + std::string(group) + "\"");
    return 1.0f;
  }
  return current_[static_cast<std::size_t>(index)];
}

float AudioMixer::EffectiveVolume(int group) const {
  // Multiplies from the group up to the root, whose parent is -1: a group at 0.5 under one at 0.8
  // under a master at 0.5 gives 0.2.
  float volume = 1.0f;
  // Parents always come before their children, so the walk ends.
  for (int g = group; g >= 0; g = groups_[static_cast<std::size_t>(g)].parent) {
    volume *= current_[static_cast<std::size_t>(g)];
  }
  return volume;
}

void AudioMixer::TransitionTo(std::string_view snapshot, float seconds) {
  int index = SnapshotIndex(snapshot);
  if (index < 0) {
    Error("TransitionTo: no snapshot \"" + std::string(snapshot) + "\"; the mixer stays as it is");
    return;
  }
  StartBlend(snapshots_[static_cast<std::size_t>(index)].volumes, seconds);
}

void AudioMixer::TransitionToSnapshots(std::span<const AudioMixerSnapshot> snapshots, std::span<const float> weights,
                                       float seconds) {
  if (snapshots.empty() || snapshots.size() != weights.size()) {
    Error("TransitionToSnapshots: " + std::to_string(snapshots.size()) + " snapshots and " +
          std::to_string(weights.size()) + " weights; the mixer stays as it is");
    return;
  }
  std::vector<float> target(groups_.size(), 0.0f);
  float total = 0;
  for (std::size_t i = 0; i < snapshots.size(); ++i) {
    if (snapshots[i].mixer_.get() != this) {
      Error("TransitionToSnapshots: snapshot " + std::to_string(i) +
            " is not one of this mixer's; the mixer stays as it is");
      return;
    }
    // A NaN or infinite weight counts as 0 like a negative one; let through, it would spread into
    // the volumes of the target.
    const float w = std::isfinite(weights[i]) ? std::max(0.0f, weights[i]) : 0.0f;
    const auto& volumes = snapshots_[static_cast<std::size_t>(snapshots[i].index_)].volumes;
    for (std::size_t g = 0; g < target.size(); ++g) target[g] += w * volumes[g];
    total += w;
  }
  if (!(total > 0)) {
    Error("TransitionToSnapshots: the weights add up to 0; the mixer stays as it is");
    return;
  }
  // Dividing by the total makes this a mean whatever the weights add up to: weights 1 and 3 on
  // volumes 0.2 and 1 give 3.2 / 4 = 0.8.
  for (float& v : target) v /= total;
  StartBlend(std::move(target), seconds);
}

void AudioMixer::StartBlend(std::vector<float> target, float seconds) {
  if (!std::isfinite(seconds)) {
    Error("a transition of " + std::to_string(seconds) + " seconds is taken as immediate");
    seconds = 0;
  }
  // Starts from the volumes as they are now, so a blend begun in the middle of another goes on
  // without a jump.
  from_ = current_;
  to_ = std::move(target);
  elapsed_ = 0;
  duration_ = std::max(0.0f, seconds);
  blending_ = true;
  // An immediate blend lands now, so the very next read sees it.
  if (duration_ <= 0) Advance(0);
}

void AudioMixer::Advance(float seconds) {
  if (!blending_) return;
  elapsed_ += std::max(0.0f, seconds);
  // A quarter second into a one-second blend from 1 to 0.2, t is 0.25 and the volume 0.8. A zero
  // duration gives 1 directly, which avoids dividing by 0.
  const float t = duration_ > 0 ? std::min(1.0f, elapsed_ / duration_) : 1.0f;
  for (std::size_t g = 0; g < current_.size(); ++g) current_[g] = from_[g] + (to_[g] - from_[g]) * t;
  if (t >= 1.0f) {
    // Copies the target so the result is exact, free of the rounding in the interpolation.
    current_ = to_;
    blending_ = false;
  }
}

}  // namespace eng
