#include "model/MethodTable.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace zirpo::internal {
namespace {

// The input numbers the methods by their switch positions, the capacity steps
// by MethodId; the two differ from the user method on.
TEST(MethodTable, SwitchPositionsAndMethodIdsPairAsTheInputNumbersThem) {
  struct Pair {
    int position;
    MethodId id;
  };
  const Pair pairs[] = {{1, MethodId::Fhwa},  {2, MethodId::Usace}, {3, MethodId::Lambda},
                        {4, MethodId::Api},   {5, MethodId::User},  {6, MethodId::Ngi},
                        {7, MethodId::Icp},   {8, MethodId::Fugro}, {9, MethodId::Uwa}};
  for (const Pair& p : pairs) {
    const MethodRow* row = methodAtSwitch(p.position);
    ASSERT_NE(row, nullptr) << p.position;
    EXPECT_EQ(row->id, p.id) << p.position;
    EXPECT_EQ(methodRow(p.id).switchPosition, p.position) << p.position;
  }
  EXPECT_EQ(methodAtSwitch(0), nullptr);
  EXPECT_EQ(methodAtSwitch(10), nullptr);
  EXPECT_EQ(methodAtSwitch(-4), nullptr);
}

TEST(MethodTable, RowsInReportOrderOncePerMethod) {
  const MethodId order[] = {MethodId::User, MethodId::Fhwa,  MethodId::Usace,
                            MethodId::Lambda, MethodId::Api, MethodId::Ngi,
                            MethodId::Icp,  MethodId::Fugro, MethodId::Uwa};
  std::set<int> ids;
  for (int k = 0; k < MethodCount; ++k) {
    EXPECT_EQ(MethodTable[k].id, order[k]) << k;
    ids.insert(methodIndex(MethodTable[k].id));
    // The title fits between its star lines.
    EXPECT_EQ(static_cast<int>(MethodTable[k].title.size()), MethodTable[k].starCount) << k;
  }
  EXPECT_EQ(ids.size(), static_cast<std::size_t>(MethodCount));
}

TEST(MethodTable, TraitsTheSharedStepsBranchOn) {
  // Only the cone methods wait for the CPT switch.
  for (const MethodRow& row : MethodTable) {
    const bool cone = row.id == MethodId::Ngi || row.id == MethodId::Icp ||
                      row.id == MethodId::Fugro || row.id == MethodId::Uwa;
    EXPECT_EQ(row.coneMethod, cone) << methodIndex(row.id);
    EXPECT_EQ(row.coneAnnulusBearing, cone || row.id == MethodId::User) << methodIndex(row.id);
  }
  // FHWA, USACE and the user method keep their own end-bearing column; FHWA
  // and USACE their core length; the user method never prints one.
  EXPECT_TRUE(methodRow(MethodId::Fhwa).retainsEndBearing);
  EXPECT_TRUE(methodRow(MethodId::Usace).retainsCoreLength);
  EXPECT_TRUE(methodRow(MethodId::User).retainsEndBearing);
  EXPECT_FALSE(methodRow(MethodId::User).coreLengthVariants);
  EXPECT_FALSE(methodRow(MethodId::Api).retainsEndBearing);
  // Revised Lambda and API share the API sand end-bearing rule.
  EXPECT_EQ(methodRow(MethodId::Lambda).sandEndBearing, SandEndBearingRule::Api);
  EXPECT_EQ(methodRow(MethodId::Api).sandEndBearing, SandEndBearingRule::Api);
  // Only ICP floors the full-section tip force by the annulus force.
  for (const MethodRow& row : MethodTable) {
    EXPECT_EQ(row.annulusFloorsFullSection, row.id == MethodId::Icp) << methodIndex(row.id);
  }
}

}  // namespace
}  // namespace zirpo::internal
