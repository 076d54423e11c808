// The penetration study as the command writes it: the CSV file (units in
// the header, exact numbers, refused depths with their message in quotes, a
// method missing at a depth left empty) and the chart beside the table's.
#include <gtest/gtest.h>

#include <string>

#include "PenetrationCsv.h"
#include "pictures/PenetrationChart.h"
#include "zirpo/penetration.hpp"

namespace zirpo::cli {
namespace {

// Builds one method's tip result. The capacity is the plain double sum of side and end, and the
// depth is half the length, so the two tip columns can't be swapped unnoticed: length 10 gives
// depth 5.
TipCapacity tipOf(Method method, const char* name, double length, double side, double end, bool tension = false) {
  TipCapacity tip;
  tip.method = method;
  tip.name = name;
  tip.tension = tension;
  tip.tip.length = length;
  tip.tip.depth = length * 0.5;
  tip.tip.sideResistance = side;
  tip.tip.endBearing = end;
  tip.tip.capacity = side + end;
  return tip;
}

// Two depths that completed (the second without the Fugro table) around one
// the checks refused.
PenetrationStudy smallStudy() {
  PenetrationStudy study;
  study.status = Status::Completed;
  study.units.length = "m";
  study.units.force = "kN";
  PenetrationPoint first;
  first.length = 10.0;
  first.status = Status::Completed;
  // In doubles 0.1 + 0.2 is 0.30000000000000004, so the Fugro capacity shows whether numbers are
  // written with all the digits they need.
  first.tips = {tipOf(Method::Api, "API", 10.0, 100.25, 50.0), tipOf(Method::Fugro, "Fugro", 10.0, 0.1, 0.2)};
  PenetrationPoint refused;
  refused.length = 40.0;
  refused.status = Status::StoppedByCheck;
  // The quotes must come out doubled and the line feed as a blank, which keeps the refused depth
  // on one row.
  refused.message = "COMPUTATION DOES NOT PROCEED BECAUSE \"SOIL\", SAY\nSECOND LINE";
  PenetrationPoint last;
  last.length = 20.5;
  last.status = Status::Completed;
  // The tip stands at 20.0 although 20.5 was asked, so a mix-up of the two lengths shows in the
  // CSV and in the chart.
  last.tips = {tipOf(Method::Api, "API", 20.0, 300.0, 75.5)};
  study.points = {first, refused, last};
  return study;
}

TEST(PenetrationCsv, OneRowPerDepthWithUnitsExactNumbersAndQuotedMessages) {
  // There are 11 columns, because a method found at any depth gets its three in every row. The
  // refused row therefore ends in 8 empty fields (2 for the tip, 6 for the methods), and the last
  // row in 3 for Fugro.
  EXPECT_EQ(penetrationCsv(smallStudy()),
            "depth (m),status,message,tip_length (m),tip_depth (m),"
            "API side_resistance (kN),API end_bearing (kN),API capacity (kN),"
            "Fugro side_resistance (kN),Fugro end_bearing (kN),Fugro capacity (kN)\n"
            "10,0,,10,5,100.25,50,150.25,0.1,0.2,0.30000000000000004\n"
            "40,1,\"COMPUTATION DOES NOT PROCEED BECAUSE \"\"SOIL\"\", SAY SECOND LINE\",,,,,,,,\n"
            "20.5,0,,20,10,300,75.5,375.5,,,\n");
}

// With the tension flag set, the end bearing column is headed self_weight and its negative value
// is kept: 40 + (-2.5) = 37.5.
TEST(PenetrationCsv, TensionNamesTheSelfWeight) {
  PenetrationStudy study;
  study.units.length = "ft";
  study.units.force = "kip";
  PenetrationPoint point;
  point.length = 12.0;
  point.status = Status::Completed;
  point.tips = {tipOf(Method::Api, "API", 12.0, 40.0, -2.5, true)};
  study.points = {point};
  EXPECT_EQ(penetrationCsv(study),
            "depth (ft),status,message,tip_length (ft),tip_depth (ft),"
            "API side_resistance (kip),API self_weight (kip),API capacity (kip)\n"
            "12,0,,12,6,40,-2.5,37.5\n");
}

TEST(PenetrationChart, OneSeriesPerMethodAtTheTipsAndANoteForRefusedDepths) {
  const internal::pictures::Chart chart = internal::pictures::penetrationChart(smallStudy(), false);
  EXPECT_EQ(chart.title, "CAPACITY OF A PILE DRIVEN TO THIS DEPTH");
  EXPECT_EQ(chart.xLabel, "Ultimate capacity (kN)");
  EXPECT_EQ(chart.yLabel, "Pile penetration (m)");
  EXPECT_TRUE(chart.yDownward);
  ASSERT_EQ(chart.series.size(), 2u);
  EXPECT_EQ(chart.series[0].label, "API RP-2A (2010)");
  // Three depths give API two points, since the refused one adds none. The ASSERT ends the test
  // here, before points[1] could be read out of range.
  ASSERT_EQ(chart.series[0].points.size(), 2u);
  EXPECT_EQ(chart.series[0].points[1].x, 375.5);
  EXPECT_EQ(chart.series[0].points[1].y, 20.0);  // the tip node, not the depth asked
  EXPECT_EQ(chart.series[1].points.size(), 1u);
  ASSERT_EQ(chart.notes.size(), 2u);
  EXPECT_NE(chart.notes[1].find("1 depth that the input checks refused"), std::string::npos) << chart.notes[1];
}

}  // namespace
}  // namespace zirpo::cli
