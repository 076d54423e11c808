#include "capacity/UserMethod.h"

#include <gtest/gtest.h>

#include "support/TestSupport.h"

namespace zirpo::internal {
namespace {

constexpr double Tol = 1e-7;

// English 24 in pipe (enhanced end ID 22.5 in), 3 ft below ground, uniform
// user unit friction 1 ksf and end bearing 50 ksf. P dz = 6.28318.
std::unique_ptr<AnalysisModel> uniformUserValues(int plugCondition) {
  auto m = test::incrementModel(1, 5, 3.0, 24.0);
  m->pile.enhancedEndInsideDiameter = 22.5;
  m->options.plugCondition = plugCondition;
  for (int i = 1; i <= 6; ++i) {
    m->increments.at(i).property(UserUnitFriction) = 1.0;
    m->increments.at(i).property(UserUnitBearing) = 50.0;
  }
  return m;
}

TEST(RunUserMethod, UniformValuesGrowByPerimeterAndKeepTheBearing) {
  auto m = uniformUserValues(0);
  runUserMethod(*m);
  for (int k = 1; k <= 4; ++k) {
    EXPECT_NEAR(m->results(MethodId::User).sideResistance(k), 6.28318 * (k - 1), Tol) << k;
    // Full section: 50 x 0.7853975 x 2 ft x 2 ft.
    EXPECT_NEAR(m->table.retainedEndBearing(MethodId::User)(k), 157.0795, Tol) << k;
    EXPECT_NEAR(m->results(MethodId::User).nodeFriction(k), 1.0, Tol) << k;
  }
}

TEST(RunUserMethod, UnpluggedPileBearsOnTheAnnulus) {
  auto m = uniformUserValues(2);
  runUserMethod(*m);
  // 50 x 0.7853975 (24^2 - 22.5^2) / 144 = 19.0213457.
  EXPECT_NEAR(m->table.retainedEndBearing(MethodId::User)(3), 19.0213457, Tol);
}

TEST(UserTransfersGiven, AnyNonZeroFrictionOrBearing) {
  auto m = test::incrementModel(1, 5, 3.0, 24.0);
  EXPECT_FALSE(userTransfersGiven(m->increments));
  m->increments.at(5).property(UserUnitBearing) = 0.001;
  EXPECT_TRUE(userTransfersGiven(m->increments));
}

}  // namespace
}  // namespace zirpo::internal
