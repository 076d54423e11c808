// The C++ library's picture page of an analysis (zirpo/pictures.hpp) against
// the page `zirpo run --plots` writes beside the report for the same run,
// byte for byte, with and without a penetration study; its HTML page; and an
// outcome that has no page.
#include "zirpo/pictures.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/TestSupport.h"
#include "zirpo/analysis.hpp"
#include "zirpo/penetration.hpp"

namespace zirpo {
namespace {

struct PageCase {
  const char* caseFolder;
  // nullptr: no study; "": at the printed nodes; else the lengths, as the
  // command takes them.
  const char* penetration;
  std::vector<double> lengths;
};

// English and SI, tension, the cone methods with a sounding and with the
// soil records' cone resistances alone, battered piles (two-length tables),
// load settlement; studies at the printed nodes and at lengths of which one
// the checks refuse.
const PageCase PageCases[] = {
    {"api/english-small", nullptr, {}},
    {"api/english-small", "", {}},
    {"api/si-small", nullptr, {}},
    {"api/si-small", "4,6.5,30", {4.0, 6.5, 30.0}},
    {"cone/english-tension", nullptr, {}},
    {"cone/english-tension", "", {}},
    {"cone/si-open", nullptr, {}},
    {"cone/si-closed", "", {}},
    {"ranges/ysr-battered", nullptr, {}},
    {"settlement/english", nullptr, {}},
    {"settlement/si", "5,8", {5.0, 8.0}},
    {"soil/si-soil", nullptr, {}},
};

void PrintTo(const PageCase& c, std::ostream* out) {
  *out << c.caseFolder << (c.penetration == nullptr ? "" : " --penetration=") << (c.penetration ? c.penetration : "");
}

class PicturePageOfARun : public ::testing::TestWithParam<PageCase> {};

TEST_P(PicturePageOfARun, IsThePageTheCommandDraws) {
  const PageCase& c = GetParam();
  const test::fs::path golden = test::testDataDir() / "golden" / c.caseFolder;
  test::TempDir dir("picture-page");
  test::writeFile(dir / "input.dat", test::readFile(golden / "input.dat"));
  test::writeFile(dir / "cpt.dat", test::readFile(golden / "cpt.dat"));
  std::vector<std::string> arguments = {"run", "--plots"};
  if (c.penetration != nullptr) {
    arguments.push_back(*c.penetration == '\0' ? std::string("--penetration")
                                               : std::string("--penetration=") + c.penetration);
  }
  arguments.insert(arguments.end(), {"--input", (dir / "input.dat").string(), "--output",
                                     (dir / "report.out").string(), "--plot", (dir / "plot.plt").string(),
                                     "--cpt", (dir / "cpt.dat").string()});
  ASSERT_EQ(test::runZirpoCommand(arguments, dir / "console.txt"), 0) << test::readFile(dir / "console.txt");

  Sources sources;
  sources.input = test::readFile(golden / "input.dat");
  sources.cpt = test::readFile(golden / "cpt.dat");
  sources.inputFile = (dir / "input.dat").string();
  sources.cptFile = (dir / "cpt.dat").string();
  sources.time = ReportTime{};
  const Outcome outcome = analyse(sources);
  ASSERT_EQ(outcome.status, Status::Completed) << outcome.message;
  PenetrationStudy study;
  if (c.penetration != nullptr) {
    study = c.lengths.empty() ? penetrationStudy(sources) : penetrationStudy(sources, c.lengths);
    ASSERT_FALSE(study.points.empty());
  }
  const std::string page = picturePage(outcome, PageFormat::Svg, "plot.plt", study);
  const std::string drawn = test::readFile(dir / "report.svg");
  EXPECT_EQ(test::firstDifference(drawn, page), "");
  EXPECT_TRUE(page == drawn);
  EXPECT_EQ(page.find("CAPACITY OF A PILE DRIVEN TO THIS DEPTH") != std::string::npos, c.penetration != nullptr);
}

INSTANTIATE_TEST_SUITE_P(Cases, PicturePageOfARun, ::testing::ValuesIn(PageCases),
                         [](const ::testing::TestParamInfo<PageCase>& param) {
                           std::string name = std::string(param.param.caseFolder) +
                                              (param.param.penetration == nullptr ? ""
                                               : param.param.lengths.empty() ? "_printed_nodes"
                                                                             : "_lengths");
                           for (char& c : name) {
                             if (c == '-' || c == '/') c = '_';
                           }
                           return name + "_" + std::to_string(param.index);
                         });

Outcome goldenOutcome(const char* caseFolder) {
  const test::fs::path golden = test::testDataDir() / "golden" / caseFolder;
  Sources sources;
  sources.input = test::readFile(golden / "input.dat");
  sources.cpt = test::readFile(golden / "cpt.dat");
  sources.time = ReportTime{};
  return analyse(sources);
}

TEST(PicturePage, HtmlHoldsTheTipTableAndTheSameSvg) {
  const Outcome outcome = goldenOutcome("settlement/english");
  const std::string svg = picturePage(outcome, PageFormat::Svg, "run.plt");
  const std::string html = picturePage(outcome, PageFormat::Html, "run.plt");
  EXPECT_EQ(html.rfind("<!DOCTYPE html>\n", 0), 0u);
  EXPECT_NE(html.find("<table id=\"tip-capacities\">"), std::string::npos);
  EXPECT_NE(html.find("Plot data file run.plt."), std::string::npos);
  // The SVG without its XML declaration, whole, before the end of the page.
  const std::string body = svg.substr(svg.find('\n') + 1);
  EXPECT_NE(html.find(body + "</body>\n</html>\n"), std::string::npos);
}

TEST(PicturePage, TheOutcomeCarriesWhatThePageDrawsFromTheInput) {
  const Outcome open = goldenOutcome("cone/si-open");
  EXPECT_EQ(open.title, "SI CASE: OPEN PIPE PILE WITH A CPT SOUNDING, CONE METHODS");
  EXPECT_FALSE(open.tension);
  // A sounding of 30 points from 0.30 m (3000 kPa); the clay records give
  // 800 kPa at 4 m and 1100 kPa at 7 m.
  ASSERT_EQ(open.sounding.size(), 30u);
  EXPECT_DOUBLE_EQ(open.sounding[0].depth, 0.30);
  EXPECT_DOUBLE_EQ(open.sounding[0].qc, 3000.0);
  ASSERT_EQ(open.soilRecordCones.size(), 2u);
  EXPECT_DOUBLE_EQ(open.soilRecordCones[1].depth, 7.0);
  EXPECT_DOUBLE_EQ(open.soilRecordCones[1].qc, 1100.0);
  EXPECT_TRUE(goldenOutcome("cone/english-tension").tension);
}

TEST(PicturePage, AnAnalysisThatDidNotCompleteHasNoPage) {
  Sources sources;
  sources.input = "A TITLE\n";
  const Outcome unreadable = analyse(sources);
  ASSERT_EQ(unreadable.status, Status::Unreadable);
  EXPECT_TRUE(unreadable.title.empty());
  try {
    picturePage(unreadable);
    FAIL() << "no error";
  } catch (const PictureError& error) {
    EXPECT_STREQ(error.what(), "no picture page: the analysis did not complete (status 2)");
  }
  Outcome cut = goldenOutcome("api/english-small");
  cut.plotData.resize(cut.plotData.size() / 2);
  EXPECT_THROW(picturePage(cut), PictureError);
}

}  // namespace
}  // namespace zirpo
