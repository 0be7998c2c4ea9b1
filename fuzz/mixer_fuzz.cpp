// Mixer files (.mixer): read, then every group's volume through its parents
// and a blend to each snapshot, which walk the group tree the file made.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/audio_mixer.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = (fuzz::QuietLog(), true);
  (void)quiet;
  const std::shared_ptr<eng::AudioMixer> mixer = eng::AudioMixer::Parse("Fuzz", fuzz::Text(data, size));
  if (!mixer) return 0;
  for (const std::string& group : mixer->groupNames()) (void)mixer->FindGroup(group).effectiveVolume();
  for (const std::string& snapshot : mixer->snapshotNames()) {
    mixer->TransitionTo(snapshot, 0.5f);
    mixer->Advance(0.25f);
    (void)mixer->masterGroup().effectiveVolume();
  }
  return 0;
}
