// What the game knows of the device and the application: language, screen,
// hardware, folders, connectivity, and the few requests it makes of the host
// (open a URL, quit, frame rate, quality). The engine owns one Device; tests
// make their own and inject every value. Main thread only.
#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/delegate.h"
#include "engine/platform/command_line.h"
#include "engine/platform/system_language.h"

namespace eng {

enum class RuntimePlatform { LinuxPlayer, WindowsPlayer, OSXPlayer, Android, IPhonePlayer };

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

class Device {
 public:
  using HostMessageListener = Delegate<void(std::string_view)>;

  static constexpr int kHeadlessScreenWidth = 1334;
  static constexpr int kHeadlessScreenHeight = 750;

  // Reads the language and the folders from `environment` and the hardware
  // figures from /proc.
  explicit Device(EnvironmentLookup environment = ProcessEnvironment());

  // Takes what the device owns of the program's options: the language, the
  // data folder and the host-application message.
  void ApplyLaunchOptions(const LaunchOptions& options);

  SystemLanguage systemLanguage() const { return language_; }
  void SetSystemLanguage(SystemLanguage language) { language_ = language; }

  // The window's size once a window backend sets it, else the headless size.
  int screenWidth() const { return screenWidth_; }
  int screenHeight() const { return screenHeight_; }
  // A size that is not positive is logged and ignored.
  void SetScreenSize(int width, int height);

  int processorCount() const { return processorCount_; }
  int processorFrequency() const { return processorFrequencyMHz_; }  // MHz, 0 when unknown
  int systemMemorySize() const { return systemMemoryMB_; }            // MB, 0 when unknown
  void SetProcessor(int count, int frequencyMHz);
  void SetSystemMemorySize(int megabytes) { systemMemoryMB_ = megabytes; }

  // How long the screen may stay idle before it sleeps, in seconds, or
  // kNeverSleep. The device only keeps the request: a window backend that
  // can keep its screen awake reads it.
  static constexpr int kNeverSleep = -1;
  static constexpr int kSystemSetting = -2;
  int sleepTimeout() const { return sleepTimeout_; }
  void SetSleepTimeout(int timeout) { sleepTimeout_ = timeout; }

  RuntimePlatform platform() const { return platform_; }
  void SetPlatform(RuntimePlatform platform) { platform_ = platform; }

  const std::string& version() const { return version_; }
  void SetVersion(std::string version) { version_ = std::move(version); }

  // Where saves, the preference store and logs live: --data-dir, else
  // $XDG_DATA_HOME/duskfront, else ~/.local/share/duskfront. The folder is
  // made the first time it is asked for (a failure is logged).
  const std::filesystem::path& persistentDataFolder();
  void SetPersistentDataFolder(std::filesystem::path folder);
  // Scratch files: $TMPDIR/duskfront, else /tmp/duskfront; made on demand too.
  const std::filesystem::path& temporaryFolder();
  void SetTemporaryFolder(std::filesystem::path folder);

  NetworkReachability internetReachability() const { return reachability_; }
  void SetInternetReachability(NetworkReachability reachability) { reachability_ = reachability; }

  // Records and logs the URL. Nothing is launched: no shell or browser ever
  // runs with text the game passes here.
  void OpenURL(std::string_view url);
  const std::string& lastOpenedURL() const { return lastOpenedUrl_; }

  // Asks the main loop to end after the current frame.
  void Quit();
  bool quitRequested() const { return quitRequested_; }

  // Frames per second the main loop aims at; -1 for the platform's default.
  int targetFrameRate() const { return targetFrameRate_; }
  void SetTargetFrameRate(int framesPerSecond) { targetFrameRate_ = framesPerSecond; }

  int qualityLevel() const { return qualityLevel_; }
  void SetQualityLevel(int level) { qualityLevel_ = level; }

  // The message of the host application (the distribution channel). Every
  // set notifies the listeners, also with an unchanged text.
  const std::string& hostMessage() const { return hostMessage_; }
  void SetHostMessage(std::string message);
  void AddHostMessageListener(HostMessageListener listener);
  void RemoveHostMessageListener(const HostMessageListener& listener);

 private:
  void EnsureFolder(const std::filesystem::path& folder, bool& checked, std::string_view what);

  EnvironmentLookup environment_;
  SystemLanguage language_ = SystemLanguage::Unknown;
  int screenWidth_ = kHeadlessScreenWidth;
  int screenHeight_ = kHeadlessScreenHeight;
  int processorCount_ = 0;
  int processorFrequencyMHz_ = 0;
  int systemMemoryMB_ = 0;
  int sleepTimeout_ = kSystemSetting;
  RuntimePlatform platform_ = RuntimePlatform::LinuxPlayer;
  std::string version_ = "1.0";
  std::filesystem::path dataFolder_;
  bool dataFolderChecked_ = false;
  std::filesystem::path temporaryFolder_;
  bool temporaryFolderChecked_ = false;
  NetworkReachability reachability_ = NetworkReachability::ReachableViaLocalAreaNetwork;
  std::string lastOpenedUrl_;
  bool quitRequested_ = false;
  int targetFrameRate_ = -1;
  int qualityLevel_ = 0;
  std::string hostMessage_;
  std::vector<HostMessageListener> hostMessageListeners_;
};

}  // namespace eng
