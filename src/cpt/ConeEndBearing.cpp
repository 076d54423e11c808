/*
 * Translates the rules named in a method's table row into the functions that compute them, and
 * calculates no bearing itself. Sand and clay are chosen independently, so a method may get one
 * without the other.
 */
#include "cpt/ConeEndBearing.h"

#include "cpt/ConeShared.h"
#include "cpt/FugroMethod.h"
#include "cpt/IcpMethod.h"
#include "cpt/NgiMethod.h"
#include "cpt/UwaMethod.h"

namespace zirpo::internal {
namespace {

IncrementEndBearing sandRule(SandEndBearingRule rule) {
  switch (rule) {
    case SandEndBearingRule::NgiCone:
      return ngiSandEndBearing;
    case SandEndBearingRule::IcpCone:
      return icpSandEndBearing;
    case SandEndBearingRule::FugroCone:
      return fugroSandEndBearing;
    case SandEndBearingRule::UwaCone:
      return uwaSandEndBearing;
    // A cone rule without its own case ends here and yields no function.
    default:
      return nullptr;
  }
}

}  // namespace

ConeEndBearing coneEndBearing(MethodId id) {
  const MethodRow& method = methodRow(id);
  ConeEndBearing rules;
  rules.sand = sandRule(method.sandEndBearing);
  if (method.clayEndBearing == ClayEndBearingRule::IcpClay) rules.clay = icpClayEndBearing;
  return rules;
}

}  // namespace zirpo::internal
