// The capacity of a pile driven to each of a list of lengths: one analysis
// per length, on threads.
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstddef>
#include <exception>
#include <limits>
#include <memory>
#include <string_view>
#include <system_error>
#include <thread>
#include <utility>

#include "entry/RunCore.h"
#include "output/TextSink.h"
#include "zirpo/input.hpp"
#include "zirpo/penetration.hpp"

namespace zirpo::internal {
namespace {

// The total length that leaves exactly `embedded` below the ground when the
// engine takes the stickup off it again. stickup + embedded can round so that
// the difference misses embedded by a unit in the last place; a neighbour of
// the sum then hits it.
double totalLengthFor(double stickup, double embedded) {
  const double sum = stickup + embedded;
  double below = sum;
  double above = sum;
  for (int step = 0; step < 4; ++step) {
    if (below - stickup == embedded) return below;
    if (above - stickup == embedded) return above;
    below = std::nextafter(below, -std::numeric_limits<double>::infinity());
    above = std::nextafter(above, std::numeric_limits<double>::infinity());
  }
  return sum;
}

// Report and plot data text that nobody reads.
class DiscardedText : public TextSink {
 public:
  void append(std::string_view) override {}
};

// The analysis as analyse runs it, up to the capacity tables: the load
// settlement and the report's and plot data's texts are not kept, which
// the tables at the tip do not depend on (a run's capacity steps all come
// before its load settlement).
Outcome analyseCapacities(const Sources& sources) {
  auto model = std::make_unique<AnalysisModel>(AnalysisModel::SizedByRun{});
  DiscardedText discarded;
  Delivery delivery;
  delivery.report = &discarded;
  delivery.plot = &discarded;
  delivery.capacityOnly = true;
  // The report is not kept: no clock to read for its time.
  return runOnTexts(*model, sources, sources.time.value_or(ReportTime{}), delivery);
}

PenetrationPoint pointOf(double length, Outcome&& outcome) {
  PenetrationPoint point;
  point.length = length;
  point.status = outcome.status;
  point.message = std::move(outcome.message);
  point.warnings = std::move(outcome.warnings);
  for (CapacityResult& table : outcome.tables) {
    if (table.rows.empty()) continue;
    point.tips.push_back({table.method, std::move(table.name), table.tension, table.rows.back()});
  }
  return point;
}

// The input as given, with only the total pile length changed.
PenetrationPoint analyseAtLength(const Sources& given, const InputData& input, double length) {
  try {
    InputData driven = input;
    driven.pile.totalLength = totalLengthFor(input.pile.stickupLength, length);
    Sources sources = given;
    sources.input = writeInput(driven);
    return pointOf(length, analyseCapacities(sources));
  } catch (...) {  // no memory for the copies of the input
    PenetrationPoint point;
    point.length = length;
    point.status = Status::Failed;
    point.message = "COMPUTATION STOPPED BY AN INTERNAL ERROR: NO MEMORY FOR THE ANALYSIS";
    return point;
  }
}

// libstdc++ built without a threads library (mingw-w64's win32 thread model,
// which the Windows DLL is built with) has no std::thread: the jobs then run
// one after another on the calling thread.
#if defined(__GLIBCXX__) && !defined(_GLIBCXX_HAS_GTHREADS)
#define ZIRPO_STUDY_THREADS 0
#else
#define ZIRPO_STUDY_THREADS 1
#endif

// Runs job(0..count-1) on up to as many threads as the machine has, the
// calling thread among them. A thread that cannot be started (a build
// without threads at run time, no resources) leaves its share to the others.
template <typename Job>
void runOnThreads(std::size_t count, const Job& job) {
  std::atomic<std::size_t> next{0};
  const auto work = [&] {
    for (std::size_t k = next++; k < count; k = next++) job(k);
  };
#if ZIRPO_STUDY_THREADS
  const std::size_t hardware = std::max(1u, std::thread::hardware_concurrency());
  const std::size_t helpers = count == 0 ? 0 : std::min(hardware, count) - 1;
  std::vector<std::thread> threads;
  try {
    threads.reserve(helpers);
    for (std::size_t t = 0; t < helpers; ++t) threads.emplace_back(work);
  } catch (const std::exception&) {  // std::system_error, std::bad_alloc
  }
  work();
  for (std::thread& thread : threads) thread.join();
#else
  work();
#endif
}

PenetrationStudy studyOf(const Outcome& given) {
  PenetrationStudy study;
  study.status = given.status;
  study.message = given.message;
  study.warnings = given.warnings;
  study.units = given.units;
  return study;
}

PenetrationStudy studyAtLengths(const Sources& sources, const Outcome& given,
                                const std::vector<double>& lengths) {
  PenetrationStudy study = studyOf(given);
  if (given.status == Status::Unreadable || given.status == Status::Failed) return study;
  InputData input;
  try {
    input = readInput(sources.input, sources.inputFile);
  } catch (const InputReadError& error) {  // not expected: the analysis read it
    study.status = Status::Unreadable;
    study.message = error.what();
    return study;
  }
  study.status = Status::Completed;
  study.message.clear();
  study.points.resize(lengths.size());
  runOnThreads(lengths.size(), [&](std::size_t k) {
    study.points[k] = analyseAtLength(sources, input, lengths[k]);
  });
  return study;
}

}  // namespace
}  // namespace zirpo::internal

namespace zirpo {
inline namespace v1 {

std::vector<double> printedLengths(const Outcome& outcome) {
  std::vector<double> lengths;
  if (outcome.tables.empty()) return lengths;
  for (const CapacityRow& row : outcome.tables.front().rows) {
    if (row.printed && row.length > 0.0) lengths.push_back(row.length);
  }
  return lengths;
}

PenetrationStudy penetrationStudy(const Sources& sources, const std::vector<double>& lengths) {
  try {
    // The input as given first: whether it can be read at all, and its warnings.
    return internal::studyAtLengths(sources, internal::analyseCapacities(sources), lengths);
  } catch (...) {
    PenetrationStudy study;
    study.status = Status::Failed;
    study.message = "COMPUTATION STOPPED BY AN INTERNAL ERROR: NO MEMORY FOR THE ANALYSIS";
    return study;
  }
}

PenetrationStudy penetrationStudy(const Sources& sources) {
  try {
    const Outcome outcome = internal::analyseCapacities(sources);
    if (outcome.status != Status::Completed) return internal::studyOf(outcome);
    return internal::studyAtLengths(sources, outcome, printedLengths(outcome));
  } catch (...) {
    PenetrationStudy study;
    study.status = Status::Failed;
    study.message = "COMPUTATION STOPPED BY AN INTERNAL ERROR: NO MEMORY FOR THE ANALYSIS";
    return study;
  }
}

}  // namespace v1
}  // namespace zirpo
