// A writer of the store killed at random moments, a few hundred times: every
// frame it reported committed is in the file, the file holds whole frames
// only, and it always opens as our store, never damaged.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <poll.h>
#include <random>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "engine/base/log.h"
#include "engine/platform/prefs.h"
#include "tests/prefs_kill/prefs_kill_keys.h"
#include "tests/support/temp_folder.h"

namespace {

constexpr int kRuns = 300;
// The run stops early past this, so a slow machine keeps it under a minute.
constexpr std::chrono::seconds kTimeBudget{45};
// Most kills land in the writer's frames, up to this long after its first
// commit; one in four lands during its start, in its open of the store.
constexpr int kLatestKillInFramesMs = 30;
constexpr int kOneInThisKillsDuringTheStart = 4;

struct KilledRun {
  int lastReported = 0;  // the last frame the writer said was committed; 0 for none
  bool exitedBeforeTheKill = false;
  std::chrono::microseconds firstLineAfter{0};  // since the start; 0 when not waited for
};

// Reads what the writer prints until its first whole line, for at most 10 s.
void ReadFirstLine(int from, std::string& printed) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  char buffer[4096];
  while (printed.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
    pollfd ready{from, POLLIN, 0};
    if (::poll(&ready, 1, 100) <= 0) continue;
    const ssize_t n = ::read(from, buffer, sizeof buffer);
    if (n <= 0) return;
    printed.append(buffer, static_cast<std::size_t>(n));
  }
}

// Starts the writer and kills it `after` its start, or when `afterFirstCommit`,
// that long after it reported its first commit.
KilledRun RunAndKill(const std::filesystem::path& file, std::chrono::microseconds after, bool afterFirstCommit) {
  int out[2];
  if (::pipe(out) != 0) return {};
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(out[1], STDOUT_FILENO);
    ::close(out[0]);
    ::close(out[1]);
    ::execl(DUSKFRONT_PREFS_WRITER, DUSKFRONT_PREFS_WRITER, file.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(out[1]);
  KilledRun run;
  std::string printed;
  if (afterFirstCommit) {
    const auto started = std::chrono::steady_clock::now();
    ReadFirstLine(out[0], printed);
    run.firstLineAfter =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started);
  }
  std::this_thread::sleep_for(after);
  ::kill(pid, SIGKILL);
  char buffer[4096];
  ssize_t n;
  while ((n = ::read(out[0], buffer, sizeof buffer)) > 0) printed.append(buffer, static_cast<std::size_t>(n));
  ::close(out[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);

  run.exitedBeforeTheKill = !(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
  // Only whole lines count: the kill may cut the last one.
  const auto end = printed.rfind('\n');
  if (end != std::string::npos) {
    const auto newline = end == 0 ? std::string::npos : printed.rfind('\n', end - 1);
    const std::size_t start = newline == std::string::npos ? 0 : newline + 1;
    run.lastReported = std::stoi(printed.substr(start, end - start));
  }
  return run;
}

TEST(PrefsKill, AWriterKilledAtAnyMomentLosesNoCommittedFrame) {
  testsupport::TempFolder folder;
  const auto file = folder / "prefs.db";
  std::mt19937 random(20261227);
  std::uniform_int_distribution<int> inFramesUs(0, kLatestKillInFramesMs * 1000);
  std::uniform_int_distribution<int> oneIn(1, kOneInThisKillsDuringTheStart);
  std::uniform_real_distribution<double> share(0.0, 1.0);
  // How long the writer takes to start: a sanitizer build takes far longer.
  std::chrono::microseconds startTime{20000};
  const auto started = std::chrono::steady_clock::now();

  int stored = 0;  // the frame the store held after the previous run
  int runs = 0;
  for (; runs < kRuns && std::chrono::steady_clock::now() - started < kTimeBudget; ++runs) {
    const bool duringTheStart = oneIn(random) == 1;
    const auto after = duringTheStart
                           ? std::chrono::microseconds(static_cast<long>(share(random) * startTime.count()))
                           : std::chrono::microseconds(inFramesUs(random));
    const KilledRun run = RunAndKill(file, after, !duringTheStart);
    ASSERT_FALSE(run.exitedBeforeTheKill) << "run " << runs << ": the writer stopped by itself";
    if (!duringTheStart) startTime = run.firstLineAfter;

    eng::LogCapture log;
    const eng::Prefs prefs = eng::Prefs::Open(file);
    ASSERT_TRUE(prefs.persistent()) << "run " << runs;
    ASSERT_EQ(log.CountAt(eng::LogLevel::Error), 0u) << "run " << runs << ": the store must open cleanly";
    const int frame = prefs.GetInt(prefskill::kCounter);
    ASSERT_GE(frame, run.lastReported) << "run " << runs << ": a frame reported committed is lost";
    ASSERT_GE(frame, stored) << "run " << runs << ": an earlier run's frames are lost";
    ASSERT_EQ(prefskill::CheckFrame(prefs, frame), "") << "run " << runs << ", frame " << frame
                                                         << ": the file holds part of a frame";
    stored = frame;
  }
  RecordProperty("runs", runs);
  RecordProperty("frames", stored);
  EXPECT_GE(runs, 100) << "too few runs within the time budget";
  EXPECT_GT(stored, 0) << "no run got as far as a commit";

  for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
    EXPECT_EQ(entry.path().filename().string().find(".damaged-"), std::string::npos) << entry.path();
  }
}

}  // namespace
