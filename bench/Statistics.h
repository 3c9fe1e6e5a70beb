#pragma once

#include <algorithm>
#include <vector>

// Mean, median, 95th percentile and minimum of a set of measurements.
struct TSummary {
  double Mean;
  double Median;
  double P95;
  double Min;
};

inline TSummary Summarise(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  double sum = 0;
  for (double value : values) sum += value;
  return {sum / static_cast<double>(values.size()), values[values.size() / 2],
          values[std::min(values.size() - 1, values.size() * 95 / 100)], values.front()};
}
