#pragma once

// Fixed capacities of one analysis. Input counts are checked against them when read.
namespace zirpo::internal {

constexpr int MaxSoilRecords = 80;
constexpr int MaxCptPoints = 1000;
constexpr int MaxSectionPoints = 100;
constexpr int MaxTzDepths = 100;
constexpr int MaxIncrements = 500;
constexpr int MaxNodes = MaxIncrements + 1;
constexpr int MethodSwitchCount = 9;
constexpr int MethodCount = 9;  // MethodId 1..9
constexpr int SoilPropertyCount = 19;
// Load-settlement analysis: points of a generated curve, tip movements imposed,
// curves of the t-z table (three per soil layer and three for the stickup).
constexpr int CurvePointCount = 10;
constexpr int TipMovementCount = 13;
constexpr int MaxLayerCurves = 3 * MaxSoilRecords + 3;

constexpr int TitleWidth = 72;
constexpr int VersionWidth = 12;

// Depth comparisons throughout the engine.
constexpr double DepthTolerance = 0.000001;
// A maximum unit friction or bearing of this value means "no limit".
constexpr double NoLimit = 9999999.0;

}  // namespace zirpo::internal
