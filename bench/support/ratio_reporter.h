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
// times `scale` (10 compares a run of 10,000 with ten runs of 1,000). With
// `less`, that benchmark's time is taken off both first: what each adds to
// a common load (and what the numerator adds is printed too).
struct Ratio {
  Ratio(std::string top, std::string bottom, std::string text, double times = 1.0, std::string base = {})
      : numerator(std::move(top)),
        denominator(std::move(bottom)),
        label(std::move(text)),
        scale(times),
        less(std::move(base)) {}
  std::string numerator;
  std::string denominator;
  std::string label;
  double scale = 1.0;
  std::string less;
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
      if (top == times_.end() || bottom == times_.end() || ratio.scale <= 0) continue;
      double over = 0;
      if (!ratio.less.empty()) {
        auto base = times_.find(ratio.less);
        if (base == times_.end()) continue;
        over = base->second;
        std::printf("%s over %s: %.3g (time unit of the runs) per iteration\n", ratio.numerator.c_str(),
                    ratio.less.c_str(),
                    top->second - over);
      }
      if (bottom->second - over > 0) {
        std::printf("%s (%s): %.2fx\n", ratio.label.c_str(), medians_ ? "medians" : "single runs",
                    (top->second - over) / ((bottom->second - over) * ratio.scale));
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
