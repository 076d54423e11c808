// The load-settlement analysis: curve shapes, tip curves and whole piles with
// results worked out by hand (tools/reference/load_settlement_checks.md has
// the derivations at full length).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "settlement/CurveModels.h"
#include "support/TestSupport.h"

namespace zirpo::internal {
namespace {

constexpr double Tol = 1e-6;

void expectCurve(const TransferCurve& c, const std::vector<double>& movement,
                 const std::vector<double>& load, double tol, const char* what) {
  for (std::size_t k = 0; k < movement.size(); ++k) {
    EXPECT_NEAR(c.movement[k], movement[k], tol) << what << " point " << k;
    EXPECT_NEAR(c.load[k], load[k], tol) << what << " point " << k;
  }
}

TEST(CurveModels, UsaceSandStiffnessBrackets) {
  const double cases[][2] = {{28, 6000},    {29.5, 7999.95}, {31, 9999.9},  {31.5, 10000},
                             {32, 10000},   {33, 12000},     {34, 14000},   {35, 14000},
                             {36.5, 15999.95}, {38, 17999.9}, {39, 18000}};
  for (const auto& c : cases) EXPECT_NEAR(usaceSandStiffness(c[0]), c[1], 1e-9) << c[0];
}

TEST(CurveModels, SideCurveShapes) {
  // API clay, tmax 10 psi, peak movement 0.1 in, residual ratio 0.8.
  TransferCurve clay;
  clay.tmax = 10.0;
  makeCohesiveTzCurve(clay, false, true, 12.0, 0.1, 0.8);
  expectCurve(clay, {0, 0.016, 0.031, 0.057, 0.08, 0.1, 0.2, 0.3, 0.5, 2.0},
              {0, 3, 5, 7.5, 9, 10, 8, 8, 8, 8}, Tol, "API clay");
  // Defaults: peak movement 1 % of D = 0.12 in, residual ratio 0.9. At 0.05 in:
  // 10 (0.5 + 0.25 (0.05 - 0.0372) / 0.0312) = 6.025641; beyond the last point 9.
  makeCohesiveTzCurve(clay, false, true, 12.0, 0.0, 0.0);
  EXPECT_NEAR(sideCurveValueAt(clay, 0.05), 6.025641, Tol);
  EXPECT_NEAR(sideCurveValueAt(clay, 5.0), 9.0, Tol);
  // API sand holds the peak.
  TransferCurve sand;
  sand.tmax = 10.0;
  makeCohesionlessTzCurve(sand, false, true, 12.0, 0.0);
  expectCurve(sand, {0, 0.0192, 0.0372, 0.0684, 0.096, 0.12, 0.24, 0.36, 0.6, 2.4},
              {0, 3, 5, 7.5, 9, 10, 10, 10, 10, 10}, Tol, "API sand");
  // USACE clay softens to 0.93 tmax.
  makeCohesiveTzCurve(clay, true, true, 12.0, 0.0, 0.0);
  expectCurve(clay, {0, 0.01, 0.02, 0.04, 0.06, 0.08, 0.12, 0.16, 0.5, 10.0},
              {0, 1.8, 3.8, 7.9, 9.7, 10, 9.7, 9.3, 9.3, 9.3}, Tol, "USACE clay");
  // USACE sand, phi 30: K = 8666.6 psf/in, Qs = 1440 psf:
  // t1 = 0.01 / (0.01 / 1440 + 1 / 8666.6) / 144 = 0.5676815 psi.
  sand.frictionAngle = 30.0;
  makeCohesionlessTzCurve(sand, true, true, 12.0, 0.0);
  EXPECT_NEAR(sand.load[1], 0.5676815, Tol);
  EXPECT_NEAR(sand.load[9], 9.8365605, Tol);
  // The same in SI: 68.932503 kPa is 1440 psf; t1 = 81.747 psf / 20.89.
  sand.tmax = 68.932503;
  makeCohesionlessTzCurve(sand, true, false, 0.3048, 0.0);
  EXPECT_NEAR(sand.load[1], 3.9131705, Tol);
  EXPECT_NEAR(sand.movement[1], 0.01 / 39.37, 1e-12);
  // No friction: all ten loads 0 with the usual movements.
  sand.tmax = 0.0;
  makeCohesionlessTzCurve(sand, false, true, 12.0, 0.0);
  for (double t : sand.load) EXPECT_EQ(t, 0.0);
  EXPECT_NEAR(sand.movement[9], 2.4, Tol);
}

// The same double, bit for bit (NaN included).
bool sameBits(double a, double b) {
  std::uint64_t x = 0;
  std::uint64_t y = 0;
  std::memcpy(&x, &a, sizeof x);
  std::memcpy(&y, &b, sizeof y);
  return x == y;
}

// A cursor kept over a sequence of movements reads what sideCurveValueAt reads:
// movements going up and down, jumping across points, on points, below the
// first and beyond the last (where it must start again from either end), on
// curves with repeated movements and on one out of order (read from the top).
TEST(CurveModels, SideCurveCursorReadsWhatTheSearchFromTheFirstPointReads) {
  std::vector<TransferCurve> curves;
  TransferCurve c;
  c.tmax = 10.0;
  makeCohesiveTzCurve(c, false, true, 12.0, 0.0, 0.8);  // softening clay
  curves.push_back(c);
  makeCohesionlessTzCurve(c, false, true, 12.0, 0.1);
  curves.push_back(c);
  makeCohesiveTzCurve(c, true, false, 0.6, 0.0, 0.0);  // USACE, SI
  curves.push_back(c);
  c.frictionAngle = 33.0;
  makeCohesionlessTzCurve(c, true, true, 24.0, 0.0);  // hyperbola
  curves.push_back(c);
  makeCohesionlessTzCurve(c, false, true, 0.0, 0.0);  // all movements 0
  curves.push_back(c);
  TransferCurve ties = curves[0];  // points 3 and 4 at one movement
  ties.movement[4] = ties.movement[3];
  curves.push_back(ties);
  TransferCurve unordered = curves[1];  // point 6 before point 5
  unordered.movement[6] = 0.5 * unordered.movement[4];
  curves.push_back(unordered);

  for (std::size_t n = 0; n < curves.size(); ++n) {
    const TransferCurve& curve = curves[n];
    std::vector<double> movements = {0.0, 0.001, 0.002, 0.05, 0.049, 0.3, 100.0, 99.0, 0.05, 0.0001,
                                     -0.01, 0.0, 7.0, std::nan(""), 0.02, std::nan(""), -1.0};
    for (int k = 0; k < CurvePointCount; ++k) {
      movements.push_back(curve.movement[k]);
      movements.push_back(std::nextafter(curve.movement[k], -1.0));
      movements.push_back(std::nextafter(curve.movement[k], 1e9));
    }
    for (int k = CurvePointCount - 1; k >= 0; --k) movements.push_back(curve.movement[k]);
    SideCurveCursor cursor(curve);
    for (double w : movements) {
      const double expected = sideCurveValueAt(curve, w);
      const double read = cursor.valueAt(w);
      EXPECT_TRUE(sameBits(read, expected)) << "curve " << n << " movement " << w << ": " << read
                                            << " against " << expected;
    }
  }
}

TEST(CurveModels, TipCurves) {
  // API shape, Qtip 100000 lb, D 12 in; at 0.01 in 6250 + 6250 x 0.004 / 0.006.
  TransferCurve tip;
  makeTipCurve(tip, false, true, 100000.0, 12.0, 1, 0.0, 30.0);
  expectCurve(tip, {0, 0.006, 0.012, 0.024, 0.156, 0.504, 0.876, 1.2, 1.8, 2.4},
              {0, 6250, 12500, 25000, 50000, 75000, 90000, 100000, 100000, 100000}, 1e-6, "API tip");
  EXPECT_NEAR(tipCurveValueAt(tip, 0.01), 10416.666667, 1e-5);
  // D 8 in: the last point at 1.6 in; 2.0 in extrapolates to 125000 lb.
  makeTipCurve(tip, false, true, 100000.0, 8.0, 1, 0.0, 30.0);
  EXPECT_NEAR(tipCurveValueAt(tip, 2.0), 125000.0, 1e-6);
  // USACE sand, wc = 0.05 D = 0.6 in: 100000 (2 / 0.6)^e, above Qtip.
  const double phi[][2] = {{31, 182574.19}, {35, 149320.22}, {39, 135120.02}};
  for (const auto& c : phi) {
    makeTipCurve(tip, true, true, 100000.0, 12.0, 1, 0.0, c[0]);
    EXPECT_NEAR(tip.load[9], c[1], 0.01) << c[0];
  }
  // USACE silt with its reference movement 0.3 in, phi 35.
  makeTipCurve(tip, true, true, 100000.0, 12.0, 3, 0.3, 35.0);
  EXPECT_NEAR(tip.load[1], 6952.14, 0.01);
  // USACE clay: 0.5 Qtip sqrt(w / 0.12), at most Qtip.
  makeTipCurve(tip, true, true, 100000.0, 12.0, 2, 0.0, 0.0);
  EXPECT_NEAR(tip.load[6], 64549.72, 0.01);  // 0.2 in
  EXPECT_EQ(tip.load[7], 100000.0);          // 0.5 in
}

// An English closed 12 x 11 in steel pipe with uniform clay records and the
// user's unit load transfers (method 5): fu 1000 psf is 1.0 ksf at the nodes,
// tmax 1000 / 144 = 6.944444 psi; qu 20000 psf gives Qtip = 20 x 0.7853975 =
// 15.70795 kips. Peak movement 0.1 in.
struct PileSetup {
  double E = 29e6;
  double totalLength = 20.0;
  double stickup = 0.0;
  double zeroFriction = 0.0;
  int printInterval = 5;
  double fuTop = 1000.0, fuBottom = 1000.0;
  double peak = 0.1, residual = 0.9;
  double deepest = 40.0, lastRecord = 40.0;
};

std::string pileInput(const PileSetup& s) {
  std::ostringstream in;
  in << "LOAD SETTLEMENT\nCHECK\nCHECK\n"
     << "1 " << s.printInterval << " 2 1\n"
     << "0 0 12 11 " << s.E << " " << s.totalLength << " " << s.stickup << "\n"
     << "0 0 0\n"
     << s.zeroFriction << " 1 1 0 5 0 0\n"
     << "0 0 0 0 0 0 0 0 0\n"
     << s.deepest << " 0\n";
  const double depth[] = {0.0, s.lastRecord};
  const double fu[] = {s.fuTop, s.fuBottom};
  for (int r = 0; r < 2; ++r) {
    in << depth[r] << " 2 0.8 60 0 0\n"
       << "0 0 1000 1000 0 20 0 " << fu[r] << " 20000 1 1 0 " << s.peak << " " << s.residual << "\n";
  }
  in << "0\n2 1.0\n0 0 0\n0 0\n0 0\n";
  return in.str();
}

// Runs the pile and returns the model the run leaves (and its report).
std::unique_ptr<AnalysisModel> runPile(const PileSetup& s, std::string* report = nullptr) {
  test::TempDir dir("load-settlement");
  test::writeFile(dir / "input.dat", pileInput(s));
  test::writeFile(dir / "cpt.dat", "0 0\n");
  RunFiles files;
  files.version = "test        ";
  files.input = (dir / "input.dat").string();
  files.cpt = (dir / "cpt.dat").string();
  files.output = (dir / "report.out").string();
  files.plot = (dir / "plot.plt").string();
  std::ostringstream out;
  std::istringstream in;
  Console console{out, in};
  auto model = std::make_unique<AnalysisModel>();
  EXPECT_EQ(runAnalysis(*model, console, files), 0) << out.str();
  if (report) *report = test::readFile(dir / "report.out");
  return model;
}

constexpr double PiDdL = 3.1416 * 12.0 * 48.0;  // segment of 48 in (N = 5, 240 in)

TEST(LoadSettlement, RigidPileCarriesTheTipLoadPlusTheSideTransfer) {
  PileSetup s;
  s.E = 1e20;
  const auto m = runPile(s);
  const LoadSettlementRecords& ls = m->loadSettlement;
  ASSERT_EQ(ls.nodeCount, 5);
  // 0.01 in: t = 6.944444 x 0.3 x 0.01 / 0.016 = 1.3020833 psi on every
  // segment; tip 15707.95 (0.0625 + 0.0625 x 0.004 / 0.006) = 1636.2448 lb.
  EXPECT_NEAR(ls.points(4).tipLoad, 1636.2448, 1e-3);
  EXPECT_NEAR(ls.points(4).topLoad, 1636.2448 + 5.0 * 1.3020833 * PiDdL, 1e-3);  // 13417.245
  EXPECT_NEAR(ls.points(4).topMovement, 0.01, 1e-9);
  // 0.1 in: t = tmax; 2.0 in: t = 0.9 tmax and the tip at Qtip.
  EXPECT_NEAR(ls.points(8).topLoad, 69019.980, 1e-3);
  EXPECT_NEAR(ls.points(13).topLoad, 15707.95 + 5.0 * 0.9 * 6.9444444 * PiDdL, 1e-3);
}

TEST(LoadSettlement, FrictionFreePileShortensByPLOverEA) {
  PileSetup s;
  s.fuTop = s.fuBottom = 0.0;
  const auto m = runPile(s);
  const LoadSettlementRecords& ls = m->loadSettlement;
  // EA = 0.7854 (144 - 121) x 29e6 = 523861800 lb; L = 240 in.
  const double EA = 0.7854 * 23.0 * 29e6;
  for (int j : {8, 13}) {
    EXPECT_EQ(ls.points(j).topLoad, ls.points(j).tipLoad) << j;
    EXPECT_NEAR(ls.points(j).topMovement - ls.points(j).tipMovement,
                ls.points(j).tipLoad * 240.0 / EA, 1e-12) << j;
  }
  EXPECT_NEAR(ls.points(13).tipLoad * 240.0 / EA, 0.00719638, 1e-8);
}

TEST(LoadSettlement, StickupSegmentsCarryNoTransfer) {
  // 5 ft stickup, 25 ft long, rigid: segments of 60 in with mid-points 270,
  // 210, 150, 90 and 30 in from the head; nodes at 60 .. 300 in, node 1 at
  // the ground without friction. The top segment lies above ground, the one
  // at 90 in takes half of node 2's transfer: 3.5 segments in all.
  PileSetup s;
  s.E = 1e20;
  s.totalLength = 25.0;
  s.stickup = 5.0;
  const auto m = runPile(s);
  const LoadSettlementRecords& ls = m->loadSettlement;
  EXPECT_EQ(ls.nodeCurves(1).tmax, 0.0);
  EXPECT_NEAR(ls.nodeCurves(1).depth, 60.0, 1e-9);
  EXPECT_NEAR(ls.points(4).topLoad, 1636.2448 + 3.5 * 1.3020833 * 3.1416 * 12.0 * 60.0, 1e-3);
  EXPECT_EQ(ls.stickupCurveCount, 3);
}

TEST(LoadSettlement, PileWithinTheZeroFrictionLengthCarriesOnlyItsTip) {
  PileSetup s;
  s.zeroFriction = 25.0;  // 300 in from the head, the pile is 240 in
  const auto m = runPile(s);
  for (int j = 1; j <= TipMovementCount; ++j) {
    EXPECT_EQ(m->loadSettlement.points(j).topLoad, m->loadSettlement.points(j).tipLoad) << j;
  }
}

TEST(LoadSettlement, TwoNodesUseTheUpperNodesCurveForBothSegments) {
  // Print interval 20 on 20 increments: N = 2. fu 500 psf at 0 ft to 2500 psf
  // at 40 ft: node 1 gets 0.525 ksf (increment 1 at its mid-depth), 3.6458333
  // psi; dL 120 in. At 0.01 in: 1636.2448 + 2 x 3.6458333 x 0.1875 x pi D dL.
  PileSetup s;
  s.E = 1e20;
  s.printInterval = 20;
  s.fuTop = 500.0;
  s.fuBottom = 2500.0;
  const auto m = runPile(s);
  const LoadSettlementRecords& ls = m->loadSettlement;
  ASSERT_EQ(ls.nodeCount, 2);
  EXPECT_NEAR(ls.nodeCurves(1).tmax, 3.6458333, 1e-6);
  EXPECT_NEAR(ls.points(4).topLoad, 7821.2698, 1e-3);
}

TEST(LoadSettlement, AnUnsettledSegmentStopsAtTheCapAndIsReported) {
  // N = 2, 40 ft, E 1e6 psi, peak movement 0.06 in, residual ratio 0.1: on
  // the softening branch the passes alternate and never settle.
  PileSetup s;
  s.E = 1e6;
  s.totalLength = 40.0;
  s.printInterval = 40;
  s.deepest = 60.0;
  s.lastRecord = 60.0;
  s.peak = 0.06;
  s.residual = 0.1;
  std::string report;
  const auto m = runPile(s, &report);
  EXPECT_FALSE(m->loadSettlement.segments(1)(1).settled);
  EXPECT_TRUE(m->loadSettlement.segments(13)(1).settled);
  EXPECT_NE(report.find("\n        WARNING: SEGMENT   1 NOT CONVERGED, TIP MOVEMENT 0.1000E-03 IN.\n"),
            std::string::npos);
}

}  // namespace
}  // namespace zirpo::internal
