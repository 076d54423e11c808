/*
 * Holds the one table that ties each capacity method to its input switch, its report texts and the
 * traits the shared steps branch on, with two lookups over it. Rows stand in report order, which
 * matches neither the stage numbers nor the switch positions, so both lookups compare a field of
 * the row instead of indexing. The table is constant and lives for the whole run, so the
 * references and pointers handed out stay valid.
 */
#include "model/MethodTable.h"

#include <cassert>

namespace zirpo::internal {
namespace {

using Sand = SandEndBearingRule;
using Clay = ClayEndBearingRule;
using Side = SideResistanceSource;
using Echo = EchoedOptions;

}  // namespace

// clang-format off
const MethodRow MethodTable[MethodCount] = {
    // id, switch, list text, echoed options, notice name,
    // title, indent, stars, user heading, core variants, cone, computed,
    // needs user transfers,
    // sand and clay end bearing, own inside friction, cone annulus,
    // annulus floors full section, retains end bearing, retains core length,
    // side resistance source, short name, sand friction from the friction angle
    {MethodId::User, 5, "- Load-transfer Units specified by User", Echo::None,
     "USER-SPECIFIED LOAD TRANSFERS",
     "* GENERAL METHOD *", 29, 18, true, false, false, true, true,
     Sand::KeepPrevious, Clay::NineSu, false, true,
     false, true, false,
     Side::OwnColumn, "User", false},
    {MethodId::Fhwa, 1, "- FHWA (Federal Highway Administration)", Echo::None,
     "FHWA",
     "*  FED. HWY. METHOD  *", 28, 22, false, true, false, true, false,
     Sand::Nordlund, Clay::NineSu, true, false,
     false, true, true,
     Side::OwnColumn, "FHWA", true},
    {MethodId::Usace, 2, "- USACE (U.S. Army Corps of Engineers)", Echo::CriticalDepth,
     "USACE",
     "* ARMY CORPS METHOD  *", 28, 22, false, true, false, true, false,
     Sand::Usace, Clay::NineSu, true, false,
     false, true, true,
     Side::WorkingRecord, "USACE", true},
    {MethodId::Lambda, 3, "- Revised Lambda", Echo::None,
     "REVISED LAMBDA",
     "*  LAMBDA 2 METHOD   *", 28, 22, false, true, false, true, false,
     Sand::Api, Clay::NineSu, false, false,
     false, false, false,
     Side::OwnColumn, "Lambda", true},
    {MethodId::Api, 4, "- API RP 2A (American Petroleum Institute)", Echo::None,
     "API RP-2A",
     "*  API RP-2A (2010)  *", 28, 22, false, true, false, true, false,
     Sand::Api, Clay::NineSu, false, false,
     false, false, false,
     Side::WorkingRecord, "API", true},
    {MethodId::Ngi, 6, "- NGI (Norwegian Geotechnical Institute)", Echo::None,
     "NGI",
     "*  NORWEIGIAN GEOTECHNICAL INSTITUTE (NGI) METHOD  *", 10, 52, false, true, true, true, false,
     Sand::NgiCone, Clay::NineSu, true, true,
     false, false, false,
     Side::WorkingRecord, "NGI", false},
    {MethodId::Icp, 7, "- ICP/MTD (Imperial College of London)", Echo::ClayDrainage,
     "ICP",
     "*  IMPERIAL COLLEGE (MTD) METHOD  *", 20, 35, false, true, true, true, false,
     Sand::IcpCone, Clay::IcpClay, true, true,
     true, false, false,
     Side::WorkingRecord, "ICP", true},
    {MethodId::Fugro, 8, "- FUGRO (Offshore Driven Piles in Sand)", Echo::None,
     "FUGRO",
     "*    FUGRO 2004 (FUGRO) METHOD    *", 20, 35, false, true, true, true, false,
     Sand::FugroCone, Clay::IcpClay, true, true,
     false, false, false,
     Side::WorkingRecord, "Fugro", false},
    {MethodId::Uwa, 9, "- UWA (University of Western Australia)", Echo::None,
     "UWA",
     "*  UNIV. OF WESTERN AUSTRALIA (UWA) METHOD  *", 13, 45, false, true, true, true, false,
     Sand::UwaCone, Clay::IcpClay, true, true,
     false, false, false,
     Side::WorkingRecord, "UWA", true},
};
// clang-format on

const MethodRow& methodRow(MethodId id) {
  // The id cannot serve as an index: User has id 9 but stands in the first row, and Fhwa with id 1
  // stands in the second. A linear search over nine rows keeps the report order free to change.
  for (const MethodRow& row : MethodTable) {
    if (row.id == id) return row;
  }
  // Reached only when an id has no row, for example after a new MethodId is added without one. A
  // debug build stops here; with NDEBUG defined the assert is gone and the caller gets the first
  // row, the user-specified method.
  assert(false && "every MethodId has a row");
  return MethodTable[0];
}

// Turns an input number into a method. Position 5 gives User, whose id is 9, and position 6 gives
// Ngi, whose id is 5, so casting a position to MethodId would pick the wrong method. The positions
// must stay unique in the table, as the first match wins.
const MethodRow* methodAtSwitch(int position) {
  for (const MethodRow& row : MethodTable) {
    if (row.switchPosition == position) return &row;
  }
  // A position such as 0 or 10 matches no row, so the caller must test the pointer before using
  // it.
  return nullptr;
}

}  // namespace zirpo::internal
