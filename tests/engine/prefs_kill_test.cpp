// A writer of the store killed at random moments, a few hundred times: every
// frame it reported committed is in the file, the file holds whole frames
// only, and it always opens as our store, never damaged.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <random>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "engine/core/log.h"
#include "engine/platform/prefs.h"
#include "tests/prefs_kill/prefs_kill_keys.h"
#include "tests/support/temp_folder.h"

namespace {

constexpr int kRuns = 300;
// The run stops early past this, so a slow machine keeps it under a minute.
constexpr std::chrono::seconds kTimeBudget{40};
// Kills land anywhere from the writer's start (its open of the store) to
// well into its frames.
constexpr int kLatestKillMs = 60;

struct KilledRun {
  int lastReported = 0;  // the last frame the writer said was committed; 0 for none
  bool exitedBeforeTheKill = false;
};

KilledRun RunAndKill(const std::filesystem::path& file, std::chrono::microseconds after) {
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
  std::this_thread::sleep_for(after);
  ::kill(pid, SIGKILL);
  std::string printed;
  char buffer[4096];
  ssize_t n;
  while ((n = ::read(out[0], buffer, sizeof buffer)) > 0) printed.append(buffer, static_cast<std::size_t>(n));
  ::close(out[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);

  KilledRun run;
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
  std::uniform_int_distribution<int> killAfterUs(0, kLatestKillMs * 1000);
  const auto started = std::chrono::steady_clock::now();

  int stored = 0;  // the frame the store held after the previous run
  int runs = 0;
  for (; runs < kRuns && std::chrono::steady_clock::now() - started < kTimeBudget; ++runs) {
    const KilledRun run = RunAndKill(file, std::chrono::microseconds(killAfterUs(random)));
    ASSERT_FALSE(run.exitedBeforeTheKill) << "run " << runs << ": the writer stopped by itself";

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
