/*
 * Drives the device object, which holds what the game reads about its machine and host: language,
 * folders, screen, hardware, quit flag and host message. Environment variables come from a map
 * instead of the real process, so results do not depend on the developer's settings. Values start
 * from that environment or from defaults, and setters or launch options then replace them. Folder
 * tests work on real temporary folders, and problems that do not throw are checked through a
 * captured log.
 */
#include "engine/platform/device.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <utility>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/base/ref.h"
#include "engine/platform/hardware_info.h"
#include "engine/platform/system_language.h"
#include "tests/support/temp_folder.h"

namespace {

using eng::SystemLanguage;
using Environment = std::map<std::string, std::string>;

// The returned function owns its copy of the map, so it may outlive the caller's. A missing name
// gives nullopt and an empty variable gives an empty string, a difference the environment tests
// make use of. The name is turned into a string because this map cannot be searched by
// string_view.
eng::EnvironmentLookup Fake(Environment variables) {
  return [variables = std::move(variables)](std::string_view name) -> std::optional<std::string> {
    auto it = variables.find(std::string(name));
    if (it == variables.end()) return std::nullopt;
    return it->second;
  };
}

// --- Language ------------------------------------------------------------

TEST(SystemLanguageCode, ReadsLanguageScriptAndRegionInAnyCase) {
  // Either "-" or "_" separates the parts, and an encoding or modifier after "." or "@" is
  // ignored. The language part must match as a whole, so "eng" and "zhx" are unknown rather than
  // taken by their first two letters. Plain "zh" stays Chinese, since neither script nor region
  // says which form is meant.
  const struct {
    const char* code;
    SystemLanguage language;
  } cases[] = {
      {"zh", SystemLanguage::Chinese},
      {"zh-CN", SystemLanguage::ChineseSimplified},
      {"zh_cn", SystemLanguage::ChineseSimplified},
      {"zh-SG", SystemLanguage::ChineseSimplified},
      {"zh-Hans", SystemLanguage::ChineseSimplified},
      {"zh_CN.UTF-8", SystemLanguage::ChineseSimplified},
      {"zh-TW", SystemLanguage::ChineseTraditional},
      {"zh-HK", SystemLanguage::ChineseTraditional},
      {"ZH-hk", SystemLanguage::ChineseTraditional},
      {"zh-MO", SystemLanguage::ChineseTraditional},
      {"zh-Hant", SystemLanguage::ChineseTraditional},
      {"zh_Hant_TW", SystemLanguage::ChineseTraditional},
      {"zh-Hant-CN", SystemLanguage::ChineseTraditional},  // the script decides
      {"zh-Hans-HK", SystemLanguage::ChineseSimplified},
      {"en", SystemLanguage::English},
      {"en_US.UTF-8", SystemLanguage::English},
      {"EN-gb", SystemLanguage::English},
      {"ko", SystemLanguage::Korean},
      {"ko_KR.eucKR", SystemLanguage::Korean},
      {"ja", SystemLanguage::Japanese},
      {"ja_JP", SystemLanguage::Japanese},
      {"fr", SystemLanguage::French},
      {"fr_FR@euro", SystemLanguage::French},
      {"de_DE.UTF-8", SystemLanguage::German},
      {"es", SystemLanguage::Unknown},
      {"eng", SystemLanguage::Unknown},
      {"english", SystemLanguage::Unknown},
      {"zhx", SystemLanguage::Unknown},
      {"C", SystemLanguage::Unknown},
      {"C.UTF-8", SystemLanguage::Unknown},
      {"POSIX", SystemLanguage::Unknown},
      {"", SystemLanguage::Unknown},
      {"-", SystemLanguage::Unknown},
      {"_CN", SystemLanguage::Unknown},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(eng::ParseSystemLanguage(c.code), c.language)
        << c.code << " gave " << eng::SystemLanguageName(eng::ParseSystemLanguage(c.code));
  }
}

TEST(SystemLanguageEnvironment, TheFirstSetVariableDecides) {
  // The order shown is LANGUAGE, LC_ALL, LC_MESSAGES, LANG, and an empty variable passes the
  // choice on to the next. LANGUAGE is a list split by colons whose first entry counts:
  // "zh_TW:zh:en" gives Traditional Chinese, while ":en" starts with an empty entry and so falls
  // through to LANG, not to English.
  const struct {
    Environment variables;
    SystemLanguage language;
  } cases[] = {
      {{}, SystemLanguage::Unknown},
      {{{"LANG", "ja_JP.UTF-8"}}, SystemLanguage::Japanese},
      {{{"LANG", "ja_JP.UTF-8"}, {"LC_MESSAGES", "ko_KR"}}, SystemLanguage::Korean},
      {{{"LANG", "ja_JP"}, {"LC_MESSAGES", "ko_KR"}, {"LC_ALL", "fr_FR"}}, SystemLanguage::French},
      {{{"LC_ALL", "fr_FR"}, {"LANGUAGE", "zh_TW:zh:en"}}, SystemLanguage::ChineseTraditional},
      {{{"LANGUAGE", ""}, {"LANG", "de_DE"}}, SystemLanguage::German},
      {{{"LANGUAGE", ":en"}, {"LANG", "de_DE"}}, SystemLanguage::German},
      {{{"LC_ALL", ""}, {"LANG", "en_US"}}, SystemLanguage::English},
      {{{"LANG", "C.UTF-8"}}, SystemLanguage::Unknown},
  };
  for (const auto& c : cases) {
    std::string described;
    // The variables are joined into one text so that a failure names the row it came from.
    for (const auto& [name, value] : c.variables) described += name + "=" + value + " ";
    EXPECT_EQ(eng::LanguageFromEnvironment(Fake(c.variables)), c.language) << described;
  }
}

TEST(DeviceLanguage, ComesFromTheEnvironmentUntilSetOrGivenOnTheCommandLine) {
  // One device goes through the three sources in turn, so each step must replace the value of the
  // step before.
  eng::Device device(Fake({{"LANG", "zh_HK.UTF-8"}}));
  EXPECT_EQ(device.systemLanguage(), SystemLanguage::ChineseTraditional);
  device.SetSystemLanguage(SystemLanguage::Korean);
  EXPECT_EQ(device.systemLanguage(), SystemLanguage::Korean);
  device.ApplyLaunchOptions(eng::ParseCommandLine({"--lang", "fr"}).options);
  EXPECT_EQ(device.systemLanguage(), SystemLanguage::French);
}

TEST(DeviceLanguage, AnUnknownCodeOnTheCommandLineIsUnknownAndWarned) {
  eng::Device device(Fake({{"LANG", "en_US"}}));
  eng::LogCapture log;
  device.ApplyLaunchOptions(eng::ParseCommandLine({"--lang=xx"}).options);
  // The code from the command line replaces the environment's English even though it is not
  // recognised; there is no falling back to LANG.
  EXPECT_EQ(device.systemLanguage(), SystemLanguage::Unknown);
  EXPECT_TRUE(log.Contains("\"xx\"", eng::LogLevel::Warning));
}

// --- Command line --------------------------------------------------------

TEST(DeviceArguments, TakeTheLanguageDataFolderAndHostMessage) {
  testsupport::TempFolder folder;
  eng::Device device(Fake({}));
  std::vector<std::string> seen;
  // The listener has to be added before the launch options are applied, because applying them is
  // what delivers the message.
  device.AddHostMessageListener([&](std::string_view message) { seen.emplace_back(message); });
  auto parsed = eng::ParseCommandLine({"--headless", "--data-dir", (folder / "saves").string(), "--host-message=taptap"});
  ASSERT_EQ(parsed.error, "");
  device.ApplyLaunchOptions(parsed.options);
  EXPECT_EQ(device.persistentDataFolder(), folder / "saves");
  EXPECT_EQ(device.hostMessage(), "taptap");
  // Exactly one entry is expected: the message reaches the listener once, not once for parsing and
  // again for applying.
  EXPECT_EQ(seen, std::vector<std::string>{"taptap"});
}

TEST(DeviceArguments, ARelativeDataFolderIsFixedAgainstTheWorkingFolderAtStart) {
  testsupport::TempFolder folder;
  // The path is worked out from the current working folder, so the test holds wherever it is
  // started.
  const auto relative = std::filesystem::relative(folder / "saves", std::filesystem::current_path());
  eng::Device device(Fake({}));
  device.ApplyLaunchOptions(eng::ParseCommandLine({"--data-dir=" + relative.string()}).options);
  const std::filesystem::path data = device.persistentDataFolder();
  EXPECT_TRUE(data.is_absolute()) << data;
  // The folders are compared on disk and not as text, since the absolute path may still contain
  // ".." parts. This relies on the getter above having made the folder, because the comparison
  // needs existing paths.
  EXPECT_TRUE(std::filesystem::equivalent(data, folder / "saves"));
}

// --- Folders -------------------------------------------------------------

TEST(DeviceFolders, DataFolderFollowsXdgThenHomeAndIsMadeOnDemand) {
  testsupport::TempFolder folder;
  const std::string xdg = (folder / "xdg").string();
  const std::string home = (folder / "home").string();
  // XDG_DATA_HOME counts only when it is an absolute path; a relative or empty one is passed over
  // in favour of HOME. With neither available, the data goes to a "data" folder below the
  // temporary one.
  const struct {
    Environment variables;
    std::filesystem::path expected;
  } cases[] = {
      {{{"XDG_DATA_HOME", xdg}, {"HOME", home}}, folder / "xdg" / "duskfront"},
      {{{"XDG_DATA_HOME", "relative/xdg"}, {"HOME", home}}, folder / "home" / ".local" / "share" / "duskfront"},
      {{{"XDG_DATA_HOME", ""}, {"HOME", home}}, folder / "home" / ".local" / "share" / "duskfront"},
      {{{"HOME", home}}, folder / "home" / ".local" / "share" / "duskfront"},
      {{{"TMPDIR", (folder / "tmp").string()}}, folder / "tmp" / "duskfront" / "data"},
  };
  for (const auto& c : cases) {
    // Three of the rows lead to the same folder, so what an earlier row made must be removed or
    // the next check would fail.
    std::filesystem::remove_all(c.expected);
    eng::Device device(Fake(c.variables));
    // Constructing the device must not touch the disk; the folder appears when the getter is first
    // called.
    EXPECT_FALSE(std::filesystem::exists(c.expected)) << "made before it was asked for";
    EXPECT_EQ(device.persistentDataFolder(), c.expected);
    EXPECT_TRUE(std::filesystem::is_directory(c.expected));
  }
}

TEST(DeviceFolders, TemporaryFolderFollowsTmpdirAndIsMadeOnDemand) {
  testsupport::TempFolder folder;
  eng::Device device(Fake({{"TMPDIR", folder.path().string()}}));
  EXPECT_EQ(device.temporaryFolder(), folder / "duskfront");
  EXPECT_TRUE(std::filesystem::is_directory(folder / "duskfront"));
  // A folder set by hand is used as it stands, without "duskfront" appended, and is made on demand
  // like the default one.
  device.SetTemporaryFolder(folder / "other");
  EXPECT_EQ(device.temporaryFolder(), folder / "other");
  EXPECT_TRUE(std::filesystem::is_directory(folder / "other"));
}

TEST(DeviceFolders, AFileInTheWayIsReportedOnce) {
  testsupport::TempFolder folder;
  // A regular file now occupies the path, so no folder can be made there.
  testsupport::WriteBytes(folder / "taken", "a file, not a folder");
  eng::Device device(Fake({}));
  device.SetPersistentDataFolder(folder / "taken");
  eng::LogCapture log;
  // The getter still returns the path it was given. It is called twice to show that the error is
  // logged for the first failure and not repeated on each call.
  EXPECT_EQ(device.persistentDataFolder(), folder / "taken");
  EXPECT_EQ(device.persistentDataFolder(), folder / "taken");
  EXPECT_EQ(log.CountAt(eng::LogLevel::Error), 1u);
  EXPECT_TRUE(log.Contains((folder / "taken").string(), eng::LogLevel::Error));
}

// --- Injected and default values -----------------------------------------

TEST(DeviceValues, HeadlessDefaults) {
  eng::Device device(Fake({}));
  EXPECT_EQ(device.screenWidth(), 1334);
  EXPECT_EQ(device.screenHeight(), 750);
  EXPECT_EQ(device.platform(), eng::RuntimePlatform::LinuxPlayer);
  EXPECT_EQ(device.internetReachability(), eng::NetworkReachability::ReachableViaLocalAreaNetwork);
  EXPECT_EQ(device.targetFrameRate(), -1);
  EXPECT_FALSE(device.quitRequested());
  // Hardware differs between machines, so only bounds are checked. The frequency may be 0, as the
  // parser test below shows for processor lists without a clock.
  EXPECT_GE(device.processorCount(), 1);
  EXPECT_GE(device.processorFrequency(), 0);
  EXPECT_GT(device.systemMemorySize(), 0);
  EXPECT_FALSE(device.version().empty());
}

TEST(DeviceValues, InjectedValuesAreWhatTheGameReads) {
  eng::Device device(Fake({}));
  device.SetScreenSize(1920, 1080);
  // The arguments are the processor count and then the clock in MHz; both are ints, so swapping
  // them would compile.
  device.SetProcessor(8, 2400);
  device.SetSystemMemorySize(3072);
  device.SetPlatform(eng::RuntimePlatform::Android);
  device.SetVersion("2.3.1");
  device.SetInternetReachability(eng::NetworkReachability::NotReachable);
  device.SetTargetFrameRate(30);
  device.SetQualityLevel(2);
  EXPECT_EQ(device.screenWidth(), 1920);
  EXPECT_EQ(device.screenHeight(), 1080);
  EXPECT_EQ(device.processorCount(), 8);
  EXPECT_EQ(device.processorFrequency(), 2400);
  EXPECT_EQ(device.systemMemorySize(), 3072);
  EXPECT_EQ(device.platform(), eng::RuntimePlatform::Android);
  EXPECT_EQ(device.version(), "2.3.1");
  EXPECT_EQ(device.internetReachability(), eng::NetworkReachability::NotReachable);
  EXPECT_EQ(device.targetFrameRate(), 30);
  EXPECT_EQ(device.qualityLevel(), 2);
}

TEST(DeviceValues, AScreenSizeThatIsNotPositiveIsRefused) {
  eng::Device device(Fake({}));
  eng::LogCapture log;
  // The pairs are a zero width, a zero height and both negative. Each is refused as a whole with
  // one error, which makes three, and the default size stays.
  for (auto [w, h] : {std::pair{0, 750}, std::pair{1334, 0}, std::pair{-1, -1}}) device.SetScreenSize(w, h);
  EXPECT_EQ(device.screenWidth(), 1334);
  EXPECT_EQ(device.screenHeight(), 750);
  EXPECT_EQ(log.CountAt(eng::LogLevel::Error), 3u);
}

TEST(HardwareInfo, ReadsProcessorsAndMemoryFromProcText) {
  // Three "processor" entries give a count of 3 even though the last has no readable clock. The
  // result comes from the second entry, 2596.498, as the whole number 2596, so neither the first
  // clock nor the garbage decides it.
  const std::string cpuinfo =
      "processor\t: 0\nmodel name\t: Test CPU\ncpu MHz\t\t: 1200.000\n\n"
      "processor\t: 1\ncpu MHz\t\t: 2596.498\n\n"
      "processor\t: 2\ncpu MHz\t\t: garbage\n";
  const eng::ProcessorInfo info = eng::ParseCpuInfo(cpuinfo);
  EXPECT_EQ(info.count, 3);
  EXPECT_EQ(info.frequencyMHz, 2596);
  // ARM kernels list processors without a clock.
  EXPECT_EQ(eng::ParseCpuInfo("processor : 0\nBogoMIPS : 48.00\n").frequencyMHz, 0);
  // Empty text, as when nothing could be read, gives a count of 0 instead of an error.
  EXPECT_EQ(eng::ParseCpuInfo("").count, 0);

  // Kilobytes are divided by 1024 and the fraction is dropped: 24678068 / 1024 is about 24099.7
  // and gives 24099. A missing or negative total gives 0.
  EXPECT_EQ(eng::ParseMemTotalMB("MemTotal:       24678068 kB\nMemFree:  1 kB\n"), 24099);
  EXPECT_EQ(eng::ParseMemTotalMB("MemFree:  1 kB\n"), 0);
  EXPECT_EQ(eng::ParseMemTotalMB("MemTotal: -5 kB\n"), 0);
}

// --- Requests to the host ------------------------------------------------

TEST(DeviceRequests, OpenURLRecordsAndLogsTheUrlEscaped) {
  eng::Device device(Fake({}));
  eng::LogCapture log;
  device.OpenURL("https://example.com/a?b=1");
  // The address is kept exactly as passed; escaping applies to the log line alone, as the second
  // call shows with its newline.
  EXPECT_EQ(device.lastOpenedURL(), "https://example.com/a?b=1");
  EXPECT_TRUE(log.Contains("https://example.com/a?b=1", eng::LogLevel::Info));

  // A newline must not start a forged line of the log.
  device.OpenURL("x\n[error] fake; rm -rf ~");
  EXPECT_EQ(device.lastOpenedURL(), "x\n[error] fake; rm -rf ~");
  for (const auto& entry : log.Entries()) EXPECT_EQ(entry.message.find('\n'), std::string::npos);

  // An empty address is ignored with a warning, so the last opened one must still be there
  // afterwards.
  device.OpenURL("");
  EXPECT_EQ(device.lastOpenedURL(), "x\n[error] fake; rm -rf ~");
  EXPECT_EQ(log.CountAt(eng::LogLevel::Warning), 1u);
}

TEST(DeviceRequests, QuitSetsTheFlagTheMainLoopReads) {
  eng::Device device(Fake({}));
  device.Quit();
  // Asking a second time must be harmless: the flag simply stays set.
  device.Quit();
  EXPECT_TRUE(device.quitRequested());
}

// --- Host message --------------------------------------------------------

struct Channel : eng::Tracked {
  // Each message is stored as a string of its own, because the view passed in need not stay valid
  // after the call.
  std::vector<std::string> received;
  void OnMessage(std::string_view message) { received.emplace_back(message); }
};

TEST(DeviceHostMessage, EverySetTellsEachListenerInOrder) {
  eng::Device device(Fake({}));
  std::vector<std::string> journal;
  // The prefixes put both listeners into one journal, so the order of the calls can be checked as
  // well as their number.
  device.AddHostMessageListener([&](std::string_view m) { journal.push_back("a:" + std::string(m)); });
  device.AddHostMessageListener([&](std::string_view m) { journal.push_back("b:" + std::string(m)); });
  device.SetHostMessage("taptap");
  // Setting the same text again must tell the listeners again; the device does not compare it with
  // the old value.
  device.SetHostMessage("taptap");
  EXPECT_EQ(device.hostMessage(), "taptap");
  EXPECT_EQ(journal, (std::vector<std::string>{"a:taptap", "b:taptap", "a:taptap", "b:taptap"}));
}

TEST(DeviceHostMessage, RemovedAndDestroyedListenersAreNotTold) {
  eng::Device device(Fake({}));
  Channel kept;
  // Held by a pointer so that it can be destroyed while the device still holds a delegate to it.
  auto gone = std::make_unique<Channel>();
  device.AddHostMessageListener(eng::Device::HostMessageListener::Bind(&kept, &Channel::OnMessage));
  device.AddHostMessageListener(eng::Device::HostMessageListener::Bind(gone.get(), &Channel::OnMessage));
  Channel removed;
  device.AddHostMessageListener(eng::Device::HostMessageListener::Bind(&removed, &Channel::OnMessage));
  // A freshly bound delegate is enough to remove the old one, since delegates are equal when
  // target and method are the same.
  device.RemoveHostMessageListener(eng::Device::HostMessageListener::Bind(&removed, &Channel::OnMessage));
  // The listener is destroyed without being removed first. The device must notice that the target
  // is gone and skip it; calling it would touch freed memory.
  gone.reset();
  device.SetHostMessage("wdj");
  EXPECT_EQ(kept.received, std::vector<std::string>{"wdj"});
  EXPECT_TRUE(removed.received.empty());
}

TEST(DeviceHostMessage, AListenerRemovedByAnEarlierOneInTheSameRoundIsNotTold) {
  eng::Device device(Fake({}));
  Channel second;
  // Kept in a variable because the first listener, defined next, removes this very delegate.
  const auto secondListener = eng::Device::HostMessageListener::Bind(&second, &Channel::OnMessage);
  // This listener has to be added first so that it runs first. It changes the listener list while
  // a round is under way, so the round must cope with that and check again before calling the next
  // one.
  device.AddHostMessageListener([&](std::string_view) { device.RemoveHostMessageListener(secondListener); });
  device.AddHostMessageListener(secondListener);
  device.SetHostMessage("hykb");
  EXPECT_TRUE(second.received.empty());
}

TEST(DeviceHostMessage, AThrowingListenerIsLoggedAndTheOthersAreStillTold) {
  eng::Device device(Fake({}));
  std::vector<std::string> journal;
  // The throwing listener is added first, so the journal fills only if the round goes on after the
  // exception.
  device.AddHostMessageListener([](std::string_view) { throw std::runtime_error("listener broke"); });
  device.AddHostMessageListener([&](std::string_view m) { journal.emplace_back(m); });
  eng::LogCapture log;
  device.SetHostMessage("taptap");
  EXPECT_EQ(journal, std::vector<std::string>{"taptap"});
  // The exception does not reach the caller of SetHostMessage; its text ends up in the log at the
  // Exception level.
  EXPECT_TRUE(log.Contains("listener broke", eng::LogLevel::Exception));
}

}  // namespace
