// The C++ library: analyse() on texts in memory gives the bytes the files
// would hold, results as data equal to the printed values, the same outcome
// on many threads at once as one after another; the input as named data
// written back reads to the same values.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "entry/RunCore.h"
#include "support/TestSupport.h"
#include "zirpo/analysis.hpp"
#include "zirpo/input.hpp"

namespace zirpo {
namespace {

const char* const GoldenCases[] = {"api/english-small",  "api/si-small",        "soil/english-soil",
                                   "soil/si-soil",       "cone/si-open",        "cone/si-closed",
                                   "cone/english-tension", "settlement/english", "settlement/si"};

constexpr const char* CaseFolder = "/golden-case";

// The sources of a golden case as the expected reports were made: names.dat
// version "2026.1", the files input.dat, report.out, plot.plt and cpt.dat in
// one folder, 2016-03-05 14:07:09.
Sources goldenSources(const std::string& name) {
  const test::fs::path dir = test::testDataDir() / "golden" / name;
  Sources sources;
  sources.input = test::readFile(dir / "input.dat");
  sources.cpt = test::readFile(dir / "cpt.dat");
  sources.cptFile = "cpt.dat";
  sources.version = "2026.1";
  sources.folder = std::string(CaseFolder) + "/";
  sources.time = ReportTime{2016, 3, 5, 14, 7, 9};
  return sources;
}

TEST(Analyse, GoldenInputsGiveTheGoldenReportAndPlotBytes) {
  for (const char* name : GoldenCases) {
    const Outcome outcome = analyse(goldenSources(name));
    EXPECT_EQ(outcome.status, Status::Completed) << name << outcome.message;
    const test::fs::path dir = test::testDataDir() / "golden" / name;
    EXPECT_EQ(test::compareWithExpectedFile(dir / "expected.out", outcome.report, CaseFolder), "")
        << name;
    EXPECT_EQ(test::compareWithExpectedFile(dir / "expected.plt", outcome.plotData, CaseFolder), "")
        << name;
    EXPECT_NE(outcome.console.find("COMPUTATION IS PROCEEDING"), std::string::npos) << name;
  }
}

// The numbers of a printed line, in order.
std::vector<double> numbersOf(const std::string& line) {
  std::vector<double> numbers;
  const char* p = line.c_str();
  while (*p != '\0') {
    char* end = nullptr;
    const double v = std::strtod(p, &end);
    if (end == p) {
      ++p;  // a mark such as the plug's "*"
      continue;
    }
    numbers.push_back(v);
    p = end;
  }
  return numbers;
}

// The rows of the first result table of a report: the lines of numbers after
// its units line, up to the first empty line.
std::vector<std::string> firstTableRows(const std::string& report) {
  std::vector<std::string> rows;
  bool inTable = false;
  for (const std::string& line : test::splitLines(report)) {
    if (!inTable) {
      inTable = line.find("KIP") != std::string::npos || line.find("KN.") != std::string::npos;
      continue;
    }
    if (line.find_first_not_of(' ') == std::string::npos) break;
    rows.push_back(line);
  }
  return rows;
}

// A value equals its printed text to the printed digits: F fields by half a
// unit of the last decimal, E fields (four decimals) relative to the mantissa.
void expectPrinted(double value, double printed, int decimals, const std::string& where) {
  EXPECT_LE(std::fabs(value - printed), 0.5 * std::pow(10.0, -decimals) + 1e-9) << where;
}
void expectPrintedE(double value, double printed, const std::string& where, int decimals = 4) {
  // 0.dddd x 10^e: half a unit of the last mantissa digit.
  const double scale =
      printed == 0.0 ? 1e-300 : std::pow(10.0, std::floor(std::log10(std::fabs(printed))) + 1.0);
  EXPECT_LE(std::fabs(value - printed), 0.5 * std::pow(10.0, -decimals) * scale * (1.0 + 1e-9))
      << where << ": " << value << " printed " << printed;
}

// The plot data file holds every printed row of every table (length, side
// resistance, end bearing, capacity, unit friction), the t-z curves, the tip
// curve, the load distribution and the load-settlement curve: the results as
// data give the same values to the printed digits.
// A run sizes the records that follow it to its own increments: a model that
// starts empty and one that starts at capacity give the same bytes, and both
// end with records of the run's length, the spare increment included.
TEST(Analyse, RecordsFollowTheRunsIncrements) {
  using namespace internal;  // the run's own records
  for (const char* name : {"api/si-small", "settlement/english"}) {
    const Sources sources = goldenSources(name);
    auto empty = std::make_unique<AnalysisModel>(AnalysisModel::SizedByRun{});
    auto full = std::make_unique<AnalysisModel>();
    EXPECT_EQ(full->results.byId(1).total.last(), MaxNodes);
    const Outcome fromEmpty = runOnTexts(*empty, sources, *sources.time);
    const Outcome fromFull = runOnTexts(*full, sources, *sources.time);
    ASSERT_EQ(fromEmpty.status, Status::Completed) << name;
    EXPECT_EQ(fromEmpty.report, fromFull.report) << name;
    EXPECT_EQ(fromEmpty.plotData, fromFull.plotData) << name;
    for (const AnalysisModel* model : {empty.get(), full.get()}) {
      const int n = model->incrementCount;
      EXPECT_LT(n, MaxIncrements) << name;
      EXPECT_EQ(model->increments.at.last(), n + 1) << name;
      EXPECT_EQ(model->results.byId(1).total.last(), n + 1) << name;
      EXPECT_EQ(model->loadSettlement.segments(TipMovementCount).last(), n + 1) << name;
      EXPECT_EQ(model->table.unitEndBearing.last(), 2 * n + 2) << name;
    }
  }
}

TEST(Analyse, ResultsEqualThePrintedValues) {
  for (const char* name : GoldenCases) {
    const Outcome outcome = analyse(goldenSources(name));
    ASSERT_EQ(outcome.status, Status::Completed) << name;
    const std::vector<std::string> plot = test::splitLines(outcome.plotData);
    std::size_t at = 0;
    const std::vector<double> header = numbersOf(plot[at++]);
    ASSERT_EQ(header.size(), 4u) << name;
    ASSERT_EQ(static_cast<std::size_t>(header[0]), outcome.tables.size()) << name;
    ASSERT_FALSE(outcome.tables.empty()) << name << ": every golden case here prints tables";
    ASSERT_TRUE(outcome.units.system.has_value()) << name;
    EXPECT_EQ(static_cast<int>(header[2]), static_cast<int>(*outcome.units.system)) << name;
    for (const CapacityResult& table : outcome.tables) {
      int printedRows = 0;
      for (const CapacityRow& row : table.rows) {
        if (!row.printed) continue;
        ++printedRows;
        const std::string where = std::string(name) + " " + table.name + " line " + std::to_string(at + 1);
        const std::vector<double> v = numbersOf(plot.at(at++));
        ASSERT_EQ(v.size(), 5u) << where;
        expectPrinted(row.length, v[0], 2, where);
        expectPrinted(row.sideResistance, v[1], 1, where);
        expectPrinted(row.endBearing, v[2], 1, where);
        expectPrinted(row.capacity, v[3], 1, where);
        expectPrinted(row.unitSideFriction, v[4], 3, where);
      }
      EXPECT_EQ(printedRows, static_cast<int>(header[1])) << name << " " << table.name;
    }
    // The t-z curves: a count, then per curve its number, 10 and depth, and ten points.
    ASSERT_EQ(static_cast<std::size_t>(numbersOf(plot.at(at++))[0]), outcome.tzCurves.size()) << name;
    for (const TzCurve& curve : outcome.tzCurves) {
      expectPrintedE(curve.depth, numbersOf(plot.at(at++))[2], name);
      for (const CurvePoint& point : curve.points) {
        const std::vector<double> v = numbersOf(plot.at(at++));
        expectPrintedE(point.load, v[0], name);
        expectPrintedE(point.movement, v[1], name);
      }
    }
    for (const CurvePoint& point : outcome.tipCurve) {
      const std::vector<double> v = numbersOf(plot.at(at++));
      expectPrintedE(point.load, v[0], std::string(name) + " tip curve");
      expectPrintedE(point.movement, v[1], std::string(name) + " tip curve");
    }
    ASSERT_EQ(numbersOf(plot.at(at++))[0], 13.0) << name;
    ASSERT_EQ(outcome.loadDistribution.size(), 13u) << name;
    for (const LoadDistribution& distribution : outcome.loadDistribution) {
      for (const DistributionPoint& point : distribution.segments) {
        const std::vector<double> v = numbersOf(plot.at(at++));
        expectPrintedE(point.distance, v[0], std::string(name) + " distribution", 3);
        expectPrintedE(point.load, v[1], std::string(name) + " distribution", 3);
        expectPrintedE(point.movement, v[2], std::string(name) + " distribution", 3);
      }
    }
    ASSERT_EQ(outcome.loadSettlement.size(), 13u) << name;
    for (const SettlementPoint& point : outcome.loadSettlement) {
      const std::vector<double> v = numbersOf(plot.at(at++));
      ASSERT_EQ(v.size(), 4u) << name;
      expectPrintedE(point.headLoad, v[0], name);
      expectPrintedE(point.headMovement, v[1], name);
      expectPrintedE(point.tipLoad, v[2], name);
      expectPrintedE(point.tipMovement, v[3], name);
    }
    if (!outcome.verificationCurves.empty()) {
      int inRange = 0;
      for (const VerificationCurve& curve : outcome.verificationCurves) inRange += curve.inRange;
      EXPECT_EQ(numbersOf(plot.at(at++))[0], inRange) << name;
      at += static_cast<std::size_t>(inRange) * 11;
    }
    EXPECT_EQ(at, plot.size()) << name << ": plot lines the results do not account for";
  }
}

// Every node has a row, the printed ones by the print interval; the core
// length and the plug mark come with the open pipe's table.
TEST(Analyse, TablesHoldEveryNodeWithItsDepthAndCoreColumns) {
  const Outcome outcome = analyse(goldenSources("api/english-small"));  // 10 ft, interval 2
  ASSERT_EQ(outcome.tables.size(), 1u);
  const CapacityResult& api = outcome.tables[0];
  EXPECT_EQ(api.method, Method::Api);
  EXPECT_EQ(api.name, "API");
  EXPECT_FALSE(api.tension);
  EXPECT_TRUE(api.coreColumns);
  EXPECT_EQ(outcome.units.force, "kip");
  EXPECT_EQ(outcome.units.length, "ft");
  ASSERT_GT(api.rows.size(), 2u);
  EXPECT_EQ(api.rows.front().depth, 0.0);
  EXPECT_EQ(api.rows.back().depth, 10.0);
  int printed = 0;
  for (std::size_t k = 0; k < api.rows.size(); ++k) {
    EXPECT_EQ(api.rows[k].printed, k % 2 == 0 || k + 1 == api.rows.size()) << k;
    printed += api.rows[k].printed;
  }
  // At the tip, the reference calculation's values (tools/reference): skin
  // friction 14.1, end bearing 17.7 (the plug's friction), capacity 31.9 kips.
  expectPrinted(api.rows.back().sideResistance, 14.1, 1, "tip side resistance");
  expectPrinted(api.rows.back().endBearing, 17.7, 1, "tip end bearing");
  expectPrinted(api.rows.back().capacity, 31.9, 1, "tip capacity");
  EXPECT_TRUE(api.rows.back().plugControlsTip);
  // The report's rows, with the core length, match the data rows printed.
  const std::vector<std::string> rows = firstTableRows(outcome.report);
  ASSERT_EQ(static_cast<int>(rows.size()), printed);
  std::size_t r = 0;
  for (const CapacityRow& row : api.rows) {
    if (!row.printed) continue;
    const std::vector<double> v = numbersOf(rows[r]);
    ASSERT_EQ(v.size(), 5u) << rows[r];
    expectPrinted(row.coreLength, v[4], 2, rows[r]);
    EXPECT_EQ(row.plugControlsTip, rows[r].find('*') != std::string::npos) << rows[r];
    ++r;
  }
  EXPECT_EQ(outcome.loadTransferMethod, Method::Api);
}

// A battered pile's table in tension: length along the pile and depth as the
// report prints them, the self weight in the end-bearing column.
TEST(Analyse, BatteredPileRowsGiveLengthAndDepth) {
  const Outcome outcome = analyse(goldenSources("api/si-small"));  // 10 degrees, tension
  ASSERT_FALSE(outcome.tables.empty());
  const CapacityResult& table = outcome.tables[0];
  EXPECT_TRUE(table.tension);
  EXPECT_TRUE(table.twoLengths);
  EXPECT_FALSE(table.coreColumns);
  EXPECT_EQ(outcome.units.force, "kN");
  const std::vector<std::string> rows = firstTableRows(outcome.report);
  std::size_t r = 0;
  for (const CapacityRow& row : table.rows) {
    if (!row.printed) continue;
    ASSERT_LT(r, rows.size());
    const std::vector<double> v = numbersOf(rows[r]);
    ASSERT_EQ(v.size(), 5u) << rows[r];
    expectPrinted(row.length, v[0], 2, rows[r]);
    expectPrinted(row.depth, v[1], 2, rows[r]);
    expectPrinted(row.sideResistance, v[2], 1, rows[r]);
    expectPrinted(row.endBearing, v[3], 1, rows[r]);
    expectPrinted(row.capacity, v[4], 1, rows[r]);
    EXPECT_LT(row.depth, row.length + 1e-12);
    ++r;
  }
  EXPECT_EQ(r, rows.size());
}

// The cone methods' clay messages come with their method and increment, in
// the report's order.
TEST(Analyse, ConeMessagesNameTheirMethodAndIncrement) {
  const Outcome outcome = analyse(goldenSources("cone/english-tension"));
  ASSERT_EQ(outcome.status, Status::Completed);
  ASSERT_FALSE(outcome.messages.empty());
  std::string printed;
  for (const std::string& line : test::splitLines(outcome.report)) {
    if (line.find("ERROR - NO DATA") != std::string::npos || line.find("WARNING - h/R") != std::string::npos) {
      printed += line.substr(line.find_first_not_of(' ')) + "\n";
    }
  }
  std::string fromData;
  for (const RunMessage& message : outcome.messages) {
    EXPECT_TRUE(message.method == Method::Icp || message.method == Method::Fugro || message.method == Method::Uwa);
    EXPECT_GE(message.increment, 1);
    fromData += message.text + "\n";
  }
  EXPECT_EQ(fromData, printed);
}

Sources withInput(const std::string& input) {
  Sources sources = goldenSources("api/english-small");
  sources.input = input;
  return sources;
}

std::string goldenInput(const char* name) {
  return test::readFile(test::testDataDir() / "golden" / name / "input.dat");
}

// A run that cannot read its input, or that a check stops: the status, the
// message naming file and record, the report with its header and message,
// no plot data and no results.
TEST(Analyse, StoppedAndUnreadableRunsSayWhy) {
  Sources unreadable = withInput("TITLE\nDESIGNER\nJOB\n1 2 x 0\n");
  unreadable.inputFile = "study.dat";
  const Outcome bad = analyse(unreadable);
  EXPECT_EQ(bad.status, Status::Unreadable);
  EXPECT_NE(bad.message.find("study.dat"), std::string::npos) << bad.message;
  EXPECT_NE(bad.message.find("record 4"), std::string::npos) << bad.message;
  EXPECT_NE(bad.report.find("Name of input data file     : input.dat"), std::string::npos);
  EXPECT_NE(bad.report.find(bad.message.substr(bad.message.find('\n') + 1)), std::string::npos);
  EXPECT_EQ(bad.plotData, "");
  EXPECT_TRUE(bad.tables.empty());

  const Outcome empty = analyse(withInput(""));
  EXPECT_EQ(empty.status, Status::Unreadable);
  EXPECT_NE(empty.message.find("input.dat"), std::string::npos) << empty.message;

  // Stopped by a check: the soil profile ends above the pile tip.
  InputData deep = readInput(goldenInput("api/english-small"));
  deep.pile.totalLength = 5.0 * deep.deepestSoilDepth;
  const Outcome stopped = analyse(withInput(writeInput(deep)));
  EXPECT_EQ(stopped.status, Status::StoppedByCheck);
  EXPECT_NE(stopped.message.find("DEEPEST SOIL PROFILE"), std::string::npos) << stopped.message;
  EXPECT_NE(stopped.report.find("DEEPEST SOIL PROFILE"), std::string::npos);
  EXPECT_EQ(stopped.plotData, "");
  EXPECT_TRUE(stopped.tables.empty());
  EXPECT_TRUE(stopped.loadSettlement.empty());
}

// A run the clock is read for when no time is given: the header still has
// its date line; nothing else of the report depends on the time.
TEST(Analyse, WithoutATimeTheClockIsRead) {
  Sources sources = goldenSources("api/english-small");
  sources.time.reset();
  const Outcome outcome = analyse(sources);
  EXPECT_EQ(outcome.status, Status::Completed);
  EXPECT_NE(outcome.report.find("Date:  "), std::string::npos);
}

// --- Threads: the same outcome on 8 threads at once as one after another.

bool sameOutcome(const Outcome& a, const Outcome& b, std::string& why) {
  auto differ = [&why](const char* what) {
    why = what;
    return false;
  };
  if (a.status != b.status) return differ("status");
  if (a.console != b.console) return differ("console");
  if (a.report != b.report) return differ("report");
  if (a.plotData != b.plotData) return differ("plot data");
  if (a.message != b.message) return differ("message");
  if (a.units.system != b.units.system || a.units.force != b.units.force) return differ("units");
  if (a.tables.size() != b.tables.size()) return differ("table count");
  for (std::size_t t = 0; t < a.tables.size(); ++t) {
    const auto& x = a.tables[t].rows;
    const auto& y = b.tables[t].rows;
    if (x.size() != y.size()) return differ("row count");
    for (std::size_t k = 0; k < x.size(); ++k) {
      if (x[k].length != y[k].length || x[k].depth != y[k].depth ||
          x[k].sideResistance != y[k].sideResistance || x[k].endBearing != y[k].endBearing ||
          x[k].capacity != y[k].capacity || x[k].plugControlsTip != y[k].plugControlsTip ||
          x[k].coreLength != y[k].coreLength || x[k].unitSideFriction != y[k].unitSideFriction ||
          x[k].printed != y[k].printed) {
        return differ("a table row");
      }
    }
  }
  if (a.loadSettlement.size() != b.loadSettlement.size()) return differ("load settlement");
  for (std::size_t k = 0; k < a.loadSettlement.size(); ++k) {
    const auto& x = a.loadSettlement[k];
    const auto& y = b.loadSettlement[k];
    if (x.headLoad != y.headLoad || x.headMovement != y.headMovement || x.tipLoad != y.tipLoad ||
        x.tipMovement != y.tipMovement) {
      return differ("a load-settlement point");
    }
  }
  if (a.loadDistribution.size() != b.loadDistribution.size()) return differ("load distribution");
  for (std::size_t j = 0; j < a.loadDistribution.size(); ++j) {
    const auto& x = a.loadDistribution[j].segments;
    const auto& y = b.loadDistribution[j].segments;
    if (x.size() != y.size()) return differ("segment count");
    for (std::size_t s = 0; s < x.size(); ++s) {
      if (x[s].distance != y[s].distance || x[s].load != y[s].load || x[s].movement != y[s].movement) {
        return differ("a segment");
      }
    }
  }
  auto sameCurve = [](const std::vector<CurvePoint>& x, const std::vector<CurvePoint>& y) {
    if (x.size() != y.size()) return false;
    for (std::size_t k = 0; k < x.size(); ++k) {
      if (x[k].load != y[k].load || x[k].movement != y[k].movement) return false;
    }
    return true;
  };
  if (a.tzCurves.size() != b.tzCurves.size()) return differ("t-z curve count");
  for (std::size_t c = 0; c < a.tzCurves.size(); ++c) {
    if (a.tzCurves[c].depth != b.tzCurves[c].depth || !sameCurve(a.tzCurves[c].points, b.tzCurves[c].points)) {
      return differ("a t-z curve");
    }
  }
  if (!sameCurve(a.tipCurve, b.tipCurve)) return differ("tip curve");
  if (a.verificationCurves.size() != b.verificationCurves.size()) return differ("verification curves");
  for (std::size_t c = 0; c < a.verificationCurves.size(); ++c) {
    if (!sameCurve(a.verificationCurves[c].points, b.verificationCurves[c].points)) {
      return differ("a verification curve");
    }
  }
  if (a.messages.size() != b.messages.size()) return differ("messages");
  for (std::size_t m = 0; m < a.messages.size(); ++m) {
    if (a.messages[m].text != b.messages[m].text || a.messages[m].increment != b.messages[m].increment) {
      return differ("a message");
    }
  }
  return true;
}

// Golden inputs with and without their sounding, a run a check stops and
// unreadable input, mixed.
std::vector<Sources> mixedSources() {
  std::vector<Sources> all;
  for (const char* name : GoldenCases) {
    all.push_back(goldenSources(name));
    Sources withoutSounding = goldenSources(name);
    withoutSounding.cpt.clear();
    withoutSounding.cptFile.clear();
    all.push_back(withoutSounding);
  }
  // Stopped by a check: a pile longer than the soil profile reaches.
  InputData deep = readInput(goldenInput("api/english-small"));
  deep.pile.totalLength = 5.0 * deep.deepestSoilDepth;
  all.push_back(withInput(writeInput(deep)));
  // Unreadable: a letter for a number, and a text ending after the titles.
  std::string letter = goldenInput("soil/si-soil");
  letter[letter.rfind('0')] = 'x';
  all.push_back(withInput(letter));
  all.push_back(withInput("TITLE\nDESIGNER\nJOB\n"));
  return all;
}

TEST(Analyse, EightThreadsGiveWhatOneAfterAnotherGives) {
  const std::vector<Sources> sources = mixedSources();
  std::vector<Outcome> sequential;
  for (const Sources& s : sources) sequential.push_back(analyse(s));
  EXPECT_EQ(sequential[sequential.size() - 3].status, Status::StoppedByCheck);
  EXPECT_EQ(sequential[sequential.size() - 2].status, Status::Unreadable);
  EXPECT_EQ(sequential.back().status, Status::Unreadable);

  constexpr int ThreadCount = 8;
  std::vector<std::vector<Outcome>> parallel(ThreadCount);
  std::vector<std::thread> threads;
  for (int t = 0; t < ThreadCount; ++t) {
    threads.emplace_back([&sources, &parallel, t] {
      // Each thread starts at another input, so different inputs run at once.
      std::vector<Outcome>& mine = parallel[static_cast<std::size_t>(t)];
      mine.resize(sources.size());
      for (std::size_t k = 0; k < sources.size(); ++k) {
        const std::size_t at = (k + static_cast<std::size_t>(t) * 3) % sources.size();
        mine[at] = analyse(sources[at]);
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (int t = 0; t < ThreadCount; ++t) {
    for (std::size_t k = 0; k < sources.size(); ++k) {
      std::string why;
      EXPECT_TRUE(sameOutcome(sequential[k], parallel[static_cast<std::size_t>(t)][k], why))
          << "thread " << t << ", input " << k << ": " << why;
    }
  }
}

// --- The input as named data.

std::vector<std::string> roundTripInputs() {
  std::vector<std::string> inputs;
  for (const char* name : GoldenCases) inputs.push_back(goldenInput(name));
  for (const char* name : {"echo/a_open_pipe_all_methods", "echo/b_si_square_precast", "echo/c_timber_tension",
                           "echo/d_section_table", "echo/e_no_bearing_limit", "echo/f_no_switches"}) {
    inputs.push_back(goldenInput(name));
  }
  const test::fs::path examples = test::testDataDir().parent_path() / "examples";
  inputs.push_back(test::readFile(examples / "pile610-si" / "pile610.inp"));
  inputs.push_back(test::readFile(examples / "pipe24-sand-clay" / "pipe24.inp"));
  return inputs;
}

// Written back and read again, every input gives the same values and the same
// analysis, byte for byte.
TEST(InputData, WrittenBackReadsToTheSameValuesAndAnalysis) {
  for (const std::string& text : roundTripInputs()) {
    const InputData first = readInput(text);
    const std::string written = writeInput(first);
    const InputData second = readInput(written);
    EXPECT_EQ(writeInput(second), written) << written;
    const std::string title = first.titles.title;
    Sources original = withInput(text);
    Sources rewritten = withInput(written);
    const Outcome a = analyse(original);
    const Outcome b = analyse(rewritten);
    EXPECT_EQ(a.status, b.status) << title;
    EXPECT_EQ(a.report, b.report) << title;
    EXPECT_EQ(a.plotData, b.plotData) << title;
  }
}

// Titles are whatever the line holds: a carriage return inside a title, one
// in its last column (the reader drops one that ends a line) and a title that
// starts with a byte-order mark (the reader drops one at the file's start)
// come back as read.
TEST(InputData, TitlesWithControlBytesComeBackAsRead) {
  const std::string golden = goldenInput("api/english-small");
  const std::string rest = golden.substr(golden.find('\n'));
  const std::string mark = "\xEF\xBB\xBF";
  for (const std::string& title : {std::string("PILE\rONE"), std::string(71, 'T') + "\rX",
                                   mark + "PILE TWO", mark + mark + "PILE THREE"}) {
    const InputData first = readInput(title + rest);
    const InputData second = readInput(writeInput(first));
    EXPECT_EQ(second.titles.title, first.titles.title);
    EXPECT_EQ(analyse(withInput(writeInput(second))).report, analyse(withInput(title + rest)).report);
  }
}

// A soil type far beyond any integer (the input does not bound it) is no
// soil's code in the load-settlement curves; the run ends as any other.
TEST(Analyse, SoilTypeBeyondAnyIntegerRunsToItsEnd) {
  InputData data = readInput(goldenInput("api/si-small"));
  ASSERT_GE(data.soil.size(), 2u);
  for (const double type : {2.2e26, -2.2e26}) {
    data.soil[1].soilType = type;
    const Outcome outcome = analyse(withInput(writeInput(data)));
    EXPECT_EQ(outcome.status, Status::Completed) << type << ": " << outcome.message;
    EXPECT_EQ(outcome.loadSettlement.size(), 13u) << type;
  }
}

// An enumeration of the input holds the file's code even where the code has
// no name: written back it is the same number, and the engine does with it
// what it does with the file's (refuses it or warns and takes it as read).
TEST(InputData, CodesWithoutANameComeBackAsRead) {
  struct CodeCase {
    const char* field;
    int code;
    void (*set)(InputData&, int);
    int (*get)(const InputData&);
    const char* engineSays;  // in the message of a refusal or in a warning
  };
  const CodeCase cases[] = {
      {"unit system", 3, [](InputData& d, int c) { d.unitSystem = static_cast<UnitSystem>(c); },
       [](const InputData& d) { return static_cast<int>(d.unitSystem); }, "THE UNIT SYSTEM CODE IS     3"},
      {"tip condition", 5, [](InputData& d, int c) { d.pile.tipCondition = static_cast<TipCondition>(c); },
       [](const InputData& d) { return static_cast<int>(d.pile.tipCondition); },
       "RECORD 4, TIP CONDITION IS 5: OUTSIDE 0 OR 1 (USED AS READ)"},
      {"pile type", 8, [](InputData& d, int c) { d.pile.pileType = static_cast<PileType>(c); },
       [](const InputData& d) { return static_cast<int>(d.pile.pileType); }, "THE PILE TYPE IS     8"},
      {"load transfer method", 12,
       [](InputData& d, int c) { d.options.loadTransferMethod = static_cast<Method>(c); },
       [](const InputData& d) { return static_cast<int>(d.options.loadTransferMethod); },
       "RECORD 7, METHOD FOR UNIT LOAD TRANSFERS IS 12: OUTSIDE 1 TO 9 (USED AS READ)"},
      {"plug condition", -1, [](InputData& d, int c) { d.options.plugCondition = static_cast<PlugCondition>(c); },
       [](const InputData& d) { return static_cast<int>(d.options.plugCondition); },
       "RECORD 13, PLUG CONDITION IS -1: OUTSIDE 0 TO 2 (USED AS READ)"},
      {"critical depth method", 3,
       [](InputData& d, int c) { d.options.criticalDepthMethod = static_cast<CriticalDepthMethod>(c); },
       [](const InputData& d) { return static_cast<int>(d.options.criticalDepthMethod); },
       "RECORD 15, CRITICAL DEPTH METHOD IS 3: OUTSIDE 0 TO 2 (USED AS READ)"},
  };
  const InputData golden = readInput(goldenInput("api/english-small"));
  for (const CodeCase& c : cases) {
    InputData data = golden;
    c.set(data, c.code);
    const std::string written = writeInput(data);
    EXPECT_EQ(c.get(readInput(written)), c.code) << c.field;
    const Outcome outcome = analyse(withInput(written));
    std::string said = outcome.message;
    for (const std::string& warning : outcome.warnings) said += "\n" + warning;
    EXPECT_NE(said.find(c.engineSays), std::string::npos) << c.field << ": " << said;
  }
}

// A list is its own count: lengthened or shortened, it is written with its
// new count before it and read back as long. The depths of record 11b count
// only with the t-z curve depth switch at 1.
TEST(InputData, EachListWritesItsOwnCount) {
  InputData d = readInput(goldenInput("echo/d_section_table"));
  ASSERT_EQ(d.section.size(), 3u);
  d.soil.push_back(d.soil.back());
  d.soil.back().depth += 10.0;
  d.section.pop_back();
  d.tzCurveSwitch = 1;
  d.tzDepths = {5.0, 15.0};
  const std::string written = writeInput(d);
  EXPECT_EQ(test::splitLines(written)[3], "1 1 3 0");  // record 4: N = 3
  const InputData back = readInput(written);
  EXPECT_EQ(back.soil.size(), 3u);
  EXPECT_EQ(back.section.size(), 2u);
  EXPECT_EQ(back.tzDepths, d.tzDepths);

  d.tzCurveSwitch = 0;  // no records 11a and 11b in the file
  EXPECT_TRUE(readInput(writeInput(d)).tzDepths.empty());

  CptData cpt;
  cpt.points = {{0.0, 1000.0}, {10.0, 2000.0}};
  EXPECT_EQ(writeCpt(cpt), "0 2\n0 1000\n10 2000\n");
  EXPECT_EQ(readCpt(writeCpt(cpt)).points.size(), 2u);
}

// Fields under their names, as written in the file: no conversion.
TEST(InputData, FieldsAreNamedAndUnconverted) {
  const InputData d = readInput(goldenInput("api/english-small"));
  EXPECT_EQ(d.unitSystem, UnitSystem::English);
  EXPECT_EQ(d.options.printInterval, 2);
  EXPECT_EQ(d.pile.outsideDiameter, 24.0);
  ASSERT_EQ(d.soil.size(), 4u);  // N of record 4
  EXPECT_EQ(d.soil[0].soilType, 1.0);
  ASSERT_EQ(d.options.methodSwitches.size(), 9u);
  EXPECT_EQ(d.options.methodSwitches[3], 1);  // API RP-2A

  // A changed field reaches the analysis: a longer pile carries more.
  InputData longer = d;
  const Outcome before = analyse(withInput(writeInput(d)));
  longer.pile.totalLength += 1.0;
  const Outcome after = analyse(withInput(writeInput(longer)));
  ASSERT_EQ(after.status, Status::Completed) << after.message;
  EXPECT_GT(after.tables[0].rows.back().capacity, before.tables[0].rows.back().capacity);
}

TEST(InputData, UnreadableTextThrowsNamingFileAndRecord) {
  try {
    readInput("T\nD\nJ\n1 2 3\n", "mine.dat");
    FAIL() << "no exception";
  } catch (const InputReadError& error) {
    const std::string message = error.what();
    EXPECT_NE(message.find("mine.dat"), std::string::npos) << message;
    EXPECT_NE(message.find("record 4"), std::string::npos) << message;
  }
  const CptData cpt = readCpt(test::readFile(test::testDataDir() / "golden" / "cone" / "si-open" / "cpt.dat"));
  EXPECT_EQ(readCpt(writeCpt(cpt)).points.size(), cpt.points.size());
  EXPECT_THROW(readCpt("0 2\n1 2\n"), InputReadError);
}

}  // namespace
}  // namespace zirpo
