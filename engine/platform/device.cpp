/*
 * Keeps what the game asks about its machine and its host: language, folders, processor, memory,
 * screen size and the host's message. The constructor fills in values from the environment and the
 * hardware readers, and ApplyLaunchOptions then replaces those the command line names. The folders
 * are only paths until a getter first asks for one, which is when EnsureFolder tries to make it.
 * Applying the options before that first request keeps an unwanted default data folder from being
 * made. A new host message is stored first and then passed to the listeners.
 */
#include "engine/platform/device.h"

#include <algorithm>
#include <system_error>
#include <utility>

#include "engine/base/guard.h"
#include "engine/base/log.h"
#include "engine/platform/hardware_info.h"
#include "engine/platform/log_text.h"

namespace eng {
namespace {

constexpr std::string_view kFolderName = "duskfront";

// Only an absolute XDG path counts; the XDG rules say to ignore a relative one.
std::optional<std::filesystem::path> AbsoluteVariable(const EnvironmentLookup& environment,
                                                      std::string_view name) {
  // Without a lookup function every variable counts as unset, so the folders come from the
  // built-in fallbacks.
  if (!environment) return std::nullopt;
  std::optional<std::string> value = environment(name);
  if (!value || value->empty()) return std::nullopt;
  std::filesystem::path path(*value);
  if (!path.is_absolute()) return std::nullopt;
  return path;
}

// TMPDIR=/var/tmp gives /var/tmp/duskfront; an unset, empty or relative TMPDIR gives
// /tmp/duskfront.
std::filesystem::path DefaultTemporaryFolder(const EnvironmentLookup& environment) {
  return AbsoluteVariable(environment, "TMPDIR").value_or("/tmp") / kFolderName;
}

std::filesystem::path DefaultDataFolder(const EnvironmentLookup& environment) {
  if (auto xdg = AbsoluteVariable(environment, "XDG_DATA_HOME")) return *xdg / kFolderName;
  if (auto home = AbsoluteVariable(environment, "HOME")) return *home / ".local" / "share" / kFolderName;
  const std::filesystem::path fallback = DefaultTemporaryFolder(environment) / "data";
  Log::Warning("Device: neither XDG_DATA_HOME nor HOME is set; keeping data in " + fallback.string());
  return fallback;
}

}  // namespace

// The later initialisers read environment_, since the parameter has been moved from by then.
// Members are initialised in the order of their declaration, so environment_ must stay declared
// before language_ and both folders.
Device::Device(EnvironmentLookup environment)
    : environment_(std::move(environment)),
      language_(LanguageFromEnvironment(environment_)),
      dataFolder_(DefaultDataFolder(environment_)),
      temporaryFolder_(DefaultTemporaryFolder(environment_)) {
  const ProcessorInfo processor = ReadProcessorInfo();
  processorCount_ = processor.count;
  processorFrequencyMHz_ = processor.frequencyMHz;
  systemMemoryMB_ = ReadSystemMemoryMB();
}

void Device::ApplyLaunchOptions(const LaunchOptions& options) {
  if (!options.lang.empty()) {
    language_ = ParseSystemLanguage(options.lang);
    // An unknown code still replaces the language taken from the environment.
    if (language_ == SystemLanguage::Unknown) {
      Log::Warning("Device: --lang " + QuoteForLog(options.lang) + " is not a language code this game knows");
    }
  }
  if (!options.dataDir.empty()) {
    std::error_code ec;
    // Absolute now, so that a later change of the working folder cannot move the saves.
    std::filesystem::path absolute = std::filesystem::absolute(options.dataDir, ec);
    // When no absolute path can be formed, the folder is used as it was given.
    SetPersistentDataFolder(ec ? options.dataDir : absolute);
  }
  // The option is tested for presence, not for text, so an empty message is delivered too.
  if (options.hostMessage) SetHostMessage(*options.hostMessage);
}

void Device::SetScreenSize(int width, int height) {
  // Width and height change together or not at all: 1280 x 0 leaves the previous size in place.
  if (width <= 0 || height <= 0) {
    Log::Error("Device: ignoring the screen size " + std::to_string(width) + " x " + std::to_string(height));
    return;
  }
  screenWidth_ = width;
  screenHeight_ = height;
}

void Device::SetProcessor(int count, int frequencyMHz) {
  processorCount_ = count;
  processorFrequencyMHz_ = frequencyMHz;
}

// The path is returned even when the folder could not be made, so a caller still has to handle a
// failed write.
const std::filesystem::path& Device::persistentDataFolder() {
  EnsureFolder(dataFolder_, dataFolderChecked_, "data");
  return dataFolder_;
}

void Device::SetPersistentDataFolder(std::filesystem::path folder) {
  if (folder.empty()) {
    Log::Error("Device: ignoring an empty data folder");
    return;
  }
  dataFolder_ = std::move(folder);
  // Clearing the flag lets the next persistentDataFolder() call make the new folder; nothing is
  // created here.
  dataFolderChecked_ = false;
}

const std::filesystem::path& Device::temporaryFolder() {
  EnsureFolder(temporaryFolder_, temporaryFolderChecked_, "temporary");
  return temporaryFolder_;
}

void Device::SetTemporaryFolder(std::filesystem::path folder) {
  if (folder.empty()) {
    Log::Error("Device: ignoring an empty temporary folder");
    return;
  }
  temporaryFolder_ = std::move(folder);
  temporaryFolderChecked_ = false;
}

void Device::EnsureFolder(const std::filesystem::path& folder, bool& checked, std::string_view what) {
  if (checked) return;
  // One attempt per folder setting: a folder that cannot be made is reported
  // once, not on every save.
  checked = true;
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  // A creation error skips the is_directory test, so ec still holds its cause for the message
  // below.
  if (ec || !std::filesystem::is_directory(folder, ec)) {
    Log::Error("Device: cannot make the " + std::string(what) + " folder " + folder.string() + ": " +
               (ec ? ec.message() : std::string("a file of that name is in the way")));
  }
}

void Device::OpenURL(std::string_view url) {
  if (url.empty()) {
    Log::Warning("Device: OpenURL with an empty URL; ignored");
    return;
  }
  // Here the address is only recorded and logged; no browser is started.
  lastOpenedUrl_ = std::string(url);
  Log::Info("Device: open URL " + QuoteForLog(url));
}

void Device::Quit() {
  if (!quitRequested_) Log::Info("Device: quit requested");
  quitRequested_ = true;
}

// A listener may call this again from within its call. The inner round then finishes first: if the
// first of two listeners sets a second message, the other hears the second text before the first.
void Device::SetHostMessage(std::string message) {
  hostMessage_ = std::move(message);
  std::erase_if(hostMessageListeners_, [](const HostMessageListener& l) { return !l.IsTargetAlive(); });
  // A copy, so a listener may add or remove listeners while it is told; it
  // gets the copy of the text, which stays valid if a listener sets another.
  const std::vector<HostMessageListener> listeners = hostMessageListeners_;
  const std::string text = hostMessage_;
  for (const HostMessageListener& listener : listeners) {
    // One removed by an earlier listener of this round is not told either.
    const bool stillListening = std::find(hostMessageListeners_.begin(), hostMessageListeners_.end(),
                                          listener) != hostMessageListeners_.end();
    // The target is tested again because an earlier listener of this round may have destroyed it
    // after the list was pruned.
    if (!stillListening || !listener.IsTargetAlive()) continue;
    Guarded("Device host message listener", [&] { listener(text); });
  }
}

void Device::AddHostMessageListener(HostMessageListener listener) {
  // Duplicates are kept, so a listener added twice is called twice for each message.
  if (listener) hostMessageListeners_.push_back(std::move(listener));
}

void Device::RemoveHostMessageListener(const HostMessageListener& listener) {
  const auto it = std::find(hostMessageListeners_.begin(), hostMessageListeners_.end(), listener);
  // One call removes one entry, the earliest equal one; a listener added twice needs two removals,
  // and an unknown one changes nothing.
  if (it != hostMessageListeners_.end()) hostMessageListeners_.erase(it);
}

}  // namespace eng
