// A console reporter that also prints the ratio of two benchmarks' times (or
// of several pairs): how many times the measured case costs its baseline in
// the same run, and on request how much more it costs. With repetitions it
// uses the medians (the machine is shared, single runs are noisy); without,
// the single runs.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace benchsupport {

// One ratio to print: the time of `numerator` over that of `denominator`
// times `scale` (10 compares a run of 10,000 with ten runs of 1,000).
struct Ratio {
  std::string numerator;
  std::string denominator;
  std::string label;
  double scale = 1.0;
  // The difference too (numerator - denominator × scale), in the
  // numerator's unit.
  bool difference = false;
  // CPU time in place of wall time: on a loaded machine the wall time of a
  // single-threaded run holds the waits for a core.
  bool cpu = false;
};

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  // Prints "<label>: <numerator time / denominator time>x" for each ratio.
  explicit RatioReporter(std::vector<Ratio> ratios) : ratios_(std::move(ratios)) {}
  RatioReporter(std::string numerator, std::string denominator, std::string label)
      : RatioReporter({Ratio{std::move(numerator), std::move(denominator), std::move(label)}}) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.aggregate_name == "median") {
        medians_ = true;
        times_[run.run_name.function_name] = {run.GetAdjustedRealTime(), run.GetAdjustedCPUTime(), run.time_unit};
      } else if (run.run_type == Run::RT_Iteration && !medians_) {
        times_[run.run_name.function_name] = {run.GetAdjustedRealTime(), run.GetAdjustedCPUTime(), run.time_unit};
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }

  void Finalize() override {
    ConsoleReporter::Finalize();
    const char* which = medians_ ? "medians" : "single runs";
    for (const Ratio& ratio : ratios_) {
      auto top = times_.find(ratio.numerator);
      auto bottom = times_.find(ratio.denominator);
      if (top == times_.end() || bottom == times_.end() || ratio.scale <= 0) continue;
      const double over = top->second.Of(ratio.cpu);
      // In the numerator's unit: each run's adjusted time is in its own.
      const double under = bottom->second.Of(ratio.cpu) * benchmark::GetTimeUnitMultiplier(top->second.unit) /
                           benchmark::GetTimeUnitMultiplier(bottom->second.unit) * ratio.scale;
      if (under <= 0) continue;
      const char* kind = ratio.cpu ? ", CPU time" : "";
      std::printf("%s (%s%s): %.2fx\n", ratio.label.c_str(), which, kind, over / under);
      if (ratio.difference) {
        std::printf("%s (%s%s): %+.3f %s more\n", ratio.label.c_str(), which, kind, over - under,
                    benchmark::GetTimeUnitString(top->second.unit));
      }
    }
  }

 private:
  struct Times {
    double real = 0;
    double cpu = 0;
    benchmark::TimeUnit unit = benchmark::kNanosecond;
    double Of(bool cpuTime) const { return cpuTime ? cpu : real; }
  };
  std::vector<Ratio> ratios_;
  std::map<std::string, Times> times_;
  bool medians_ = false;
};

// The body of a benchmark program's main that reports several ratios.
inline int RunWithRatios(int argc, char** argv, std::vector<Ratio> ratios) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter(std::move(ratios));
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}

// The body of a benchmark program's main that reports one ratio.
inline int RunWithRatio(int argc, char** argv, std::string numerator, std::string denominator,
                        std::string label) {
  return RunWithRatios(argc, argv, {Ratio{std::move(numerator), std::move(denominator), std::move(label)}});
}

}  // namespace benchsupport
