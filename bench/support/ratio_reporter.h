// A console reporter that also prints the ratio of two benchmarks' times: how
// many times the measured case costs its baseline in the same run. With
// repetitions it uses the medians (the machine is shared, single runs are
// noisy); without, the single runs.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace benchsupport {

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  // Prints "<label>: <numerator time / denominator time>x".
  RatioReporter(std::string numerator, std::string denominator, std::string label)
      : numerator_(std::move(numerator)), denominator_(std::move(denominator)), label_(std::move(label)) {}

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
    auto top = times_.find(numerator_);
    auto bottom = times_.find(denominator_);
    if (top != times_.end() && bottom != times_.end() && bottom->second > 0) {
      std::printf("%s (%s): %.2fx\n", label_.c_str(), medians_ ? "medians" : "single runs",
                  top->second / bottom->second);
    }
  }

 private:
  std::string numerator_;
  std::string denominator_;
  std::string label_;
  std::map<std::string, double> times_;
  bool medians_ = false;
};

// The body of a benchmark program's main that reports one ratio.
inline int RunWithRatio(int argc, char** argv, std::string numerator, std::string denominator,
                        std::string label) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter(std::move(numerator), std::move(denominator), std::move(label));
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}

}  // namespace benchsupport
