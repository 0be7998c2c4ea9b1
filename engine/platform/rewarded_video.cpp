/*
 * Begins with a local provider and refuses empty replacements, so the pointer is non-null whenever
 * a frame advances it.
 */
#include "engine/platform/rewarded_video.h"

#include "engine/base/log.h"
#include "engine/platform/local_rewarded_video.h"

namespace eng {

RewardedVideoService::RewardedVideoService(Engine& engine)
    : EngineModule(engine), provider_(std::make_shared<LocalRewardedVideoProvider>()) {}

void RewardedVideoService::SetProvider(std::shared_ptr<RewardedVideoProvider> provider) {
  if (!provider) {
    Log::Error("RewardedVideoService: an empty provider is refused; the current one stays");
    return;
  }
  // Only the service's own hold on the old provider ends here; other holders keep it alive.
  provider_ = std::move(provider);
}

void RewardedVideoService::OnAdvance(float, float unscaledDeltaTime) {
  // A copy: a listener may replace the provider while this one runs.
  std::shared_ptr<RewardedVideoProvider> provider = provider_;
  provider->Advance(unscaledDeltaTime);
}

}  // namespace eng
