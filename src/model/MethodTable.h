#pragma once

#include <cstdint>
#include <string_view>

#include "model/Array1.h"
#include "model/Limits.h"

namespace zirpo::internal {

// Stage number of a capacity method, as handed to the capacity-table step and
// used to index the per-method records. The input numbers the methods
// differently (positions of the method switches and of the method for unit
// load transfers): convert only through the method table below.
enum class MethodId : std::int32_t {
  Fhwa = 1,
  Usace = 2,
  Lambda = 3,
  Api = 4,
  Ngi = 5,
  Icp = 6,
  Fugro = 7,
  Uwa = 8,
  User = 9,
};

// Unit end bearing of sand at the pile tip, by method.
enum class SandEndBearingRule {
  Nordlund,      // FHWA: Nordlund (1979) tip factor x Nq' x sv, limited
  Usace,         // USACE: Nq sv, stress held constant below the critical depth
  Api,           // API RP-2A (2010), also revised Lambda: Nq sv, limited by phi
  NgiCone,       // NGI-05: from the cone resistance and the relative density
  IcpCone,       // ICP-05: qc scaled by the pile diameter
  FugroCone,     // Fugro-05: 8.5 pa sqrt(qc / pa) Ar^0.25
  UwaCone,       // UWA-05: qc scaled by the effective area ratio
  KeepPrevious,  // user-specified (tension only): no rule, values stay as left
};

// Unit end bearing of clay at the pile tip.
enum class ClayEndBearingRule {
  NineSu,   // 9 su
  IcpClay,  // ICP-05 clay rule by drainage and plug condition, else 9 su
};

// Options the input echo lists under a selected method.
enum class EchoedOptions {
  None,
  CriticalDepth,    // USACE: critical depth method for sand, long pile option
  ClayDrainage,     // ICP: drained or undrained clay
};

// Where a method's result table takes its cumulative side resistance.
enum class SideResistanceSource {
  WorkingRecord,  // the shared cumulative record above the node, as last left
  OwnColumn,      // the method writes its result column itself
};

// One capacity method: how the input names it, how the report shows it, and
// the traits the shared capacity steps and writers branch on.
struct MethodRow {
  MethodId id;
  int switchPosition;            // in the method switches and the load-transfer choice
  std::string_view listText;     // the echo's list of methods
  EchoedOptions echoedOptions;
  std::string_view noticeName;   // the notice of a method this version does not compute
  std::string_view title;        // the result table's title line
  int titleIndent;
  int starCount;
  bool userHeadingLine;          // the user method's second two-length heading line
  bool coreLengthVariants;       // may print the core length and the plug marker
  bool coneMethod;               // computed and tabulated only with the CPT switch at 1
  bool computedInThisVersion;    // false: a notice replaces the table
  bool needsUserTransfers;       // left out when no user load transfers are given
  SandEndBearingRule sandEndBearing;
  ClayEndBearingRule clayEndBearing;
  bool ownInsideFriction;        // the soil plug takes the method's own unit friction
  bool coneAnnulusBearing;       // an open-ended annulus bears the cone resistance
  bool annulusFloorsFullSection; // the full-section tip force is never below the annulus force
  bool retainsEndBearing;        // keeps its own copy of the end-bearing column
  bool retainsCoreLength;        // keeps its own copy of the core length
  SideResistanceSource sideResistance;
  std::string_view shortName;    // the method's name in results as data ("API", "FHWA", ...)
  bool sandFrictionFromAngle;    // its sand friction needs a friction angle (or a blow count)
};

// The nine methods in the order of their result tables in the report.
extern const MethodRow MethodTable[MethodCount];

const MethodRow& methodRow(MethodId id);

// The method at a switch position 1..9; nullptr outside.
const MethodRow* methodAtSwitch(int position);

constexpr int methodIndex(MethodId id) { return static_cast<int>(id); }

// A record per method, indexed by MethodId only.
template <class T>
struct PerMethod {
  Array1<T, MethodCount> byId;
  T& operator()(MethodId id) { return byId(methodIndex(id)); }
  const T& operator()(MethodId id) const { return byId(methodIndex(id)); }
};

}  // namespace zirpo::internal
