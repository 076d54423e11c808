#include "capacity/EndBearing.h"

#include <algorithm>
#include <stdexcept>

#include "capacity/ApiMethod.h"
#include "capacity/FhwaMethod.h"
#include "capacity/UsaceMethod.h"

namespace zirpo::internal {
namespace {

// Bearing capacity factor of undrained clay at the pile tip: q = 9 su (Skempton).
constexpr double ClayBearingFactor = 9.0;

TopBottom coneRule(IncrementEndBearing rule, const AnalysisModel& model, int i) {
  if (rule == nullptr) throw std::logic_error("a cone method's end-bearing rule was not given");
  return rule(model, i);
}

TopBottom clayEndBearing(const AnalysisModel& model, int i, ClayEndBearingRule rule,
                         const ConeEndBearing& cone) {
  if (rule == ClayEndBearingRule::IcpClay) return coneRule(cone.clay, model, i);
  const PileIncrement& inc = model.increments.at(i);
  const double q = ClayBearingFactor * inc.property(UndisturbedShearStrength);
  TopBottom v{q, q};
  const double qmax = inc.property(MaxUnitBearing);
  if (qmax != NoLimit) {
    v.top = std::min(qmax, v.top);
    v.bottom = std::min(qmax, v.bottom);
  }
  return v;
}

}  // namespace

void computeUnitEndBearing(AnalysisModel& model, MethodId id, const ConeEndBearing& cone) {
  const MethodRow& method = methodRow(id);
  const bool english = model.units.english();
  const UsaceCriticalDepths zc = usaceCriticalDepths(model);
  UsaceHeldStress held;  // lives for this call only, carried in increasing depth
  RunArray1<double, 2 * MaxIncrements + 2>& q = model.table.unitEndBearing;

  for (int i = 1; i <= model.increments.count; ++i) {
    PileIncrement& inc = model.increments.at(i);
    double& top = q(2 * i - 1);
    double& bottom = q(2 * i);

    if (isClayIncrement(inc)) {
      const TopBottom v = clayEndBearing(model, i, method.clayEndBearing, cone);
      top = v.top;
      bottom = v.bottom;
      continue;
    }

    // Sand. Nq not given: the API RP-2A factor of delta = phi - 5, kept in the
    // increment for the rest of the pass.
    if (inc.property(BearingCapacityFactor) == 0.0) {
      inc.property(BearingCapacityFactor) = apiBearingFactor(inc.property(FrictionAngle) - 5.0);
    }
    const double Nq = inc.property(BearingCapacityFactor);

    TopBottom v{top, bottom};
    switch (method.sandEndBearing) {
      case SandEndBearingRule::Nordlund:
        v = fhwaSandEndBearing(model, inc);
        break;
      case SandEndBearingRule::Usace:
        v = usaceSandEndBearing(inc, held, zc);
        break;
      case SandEndBearingRule::Api:
        v = apiSandEndBearing(inc, Nq, english);
        break;
      case SandEndBearingRule::NgiCone:
      case SandEndBearingRule::IcpCone:
      case SandEndBearingRule::FugroCone:
      case SandEndBearingRule::UwaCone:
        v = coneRule(cone.sand, model, i);
        break;
      case SandEndBearingRule::KeepPrevious:
        // User-specified (tension only, where the self weight replaces the
        // end bearing): the values stay as the previous computation left them.
        break;
    }
    top = v.top;
    bottom = v.bottom;
  }
}

}  // namespace zirpo::internal
