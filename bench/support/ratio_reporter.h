// A console reporter that also prints the ratio of two benchmarks' median
// times: how many times the measured case costs its baseline in the same run.
// Run with --benchmark_repetitions=N so medians exist.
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
  // Prints "<label>: <numerator median / denominator median>x".
  RatioReporter(std::string numerator, std::string denominator, std::string label)
      : numerator_(std::move(numerator)), denominator_(std::move(denominator)), label_(std::move(label)) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    // Medians of the repetitions: the machine is shared, single runs are noisy.
    for (const Run& run : runs) {
      if (run.aggregate_name == "median") times_[run.run_name.function_name] = run.GetAdjustedRealTime();
    }
    ConsoleReporter::ReportRuns(runs);
  }

  void Finalize() override {
    ConsoleReporter::Finalize();
    auto top = times_.find(numerator_);
    auto bottom = times_.find(denominator_);
    if (top != times_.end() && bottom != times_.end() && bottom->second > 0) {
      std::printf("%s (medians): %.2fx\n", label_.c_str(), top->second / bottom->second);
    }
  }

 private:
  std::string numerator_;
  std::string denominator_;
  std::string label_;
  std::map<std::string, double> times_;
};

}  // namespace benchsupport
