// A console reporter that also prints the ratio of two benchmarks' times (or
// of several pairs): how many times the measured case costs its baseline in
// the same run. With repetitions it uses the medians (the machine is shared,
// single runs are noisy); without, the single runs.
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
        times_[run.run_name.function_name] = run.GetAdjustedRealTime();
      } else if (run.run_type == Run::RT_Iteration && !medians_) {
        times_[run.run_name.function_name] = run.GetAdjustedRealTime();
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }

  void Finalize() override {
    ConsoleReporter::Finalize();
    for (const Ratio& ratio : ratios_) {
      auto top = times_.find(ratio.numerator);
      auto bottom = times_.find(ratio.denominator);
      if (top != times_.end() && bottom != times_.end() && bottom->second > 0 && ratio.scale > 0) {
        std::printf("%s (%s): %.2fx\n", ratio.label.c_str(), medians_ ? "medians" : "single runs",
                    top->second / (bottom->second * ratio.scale));
      }
    }
  }

 private:
  std::vector<Ratio> ratios_;
  std::map<std::string, double> times_;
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
