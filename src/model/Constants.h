#pragma once

// Constants shared by several rules, with the rounded values those rules use.
// A constant that one rule alone uses lives beside that rule.
namespace zirpo::internal {

// Pi of the pile perimeter and of the inside (plug) friction.
constexpr double PiForPerimeter = 3.14159;
// Pi / 4 of the tip, annulus and material areas of the capacity tables.
constexpr double QuarterPiForForces = 0.7853975;
// Friction angles: degrees divided by this are radians.
constexpr double DegreesPerRadian = 57.2958;
// The taper angle: degrees times this are radians.
constexpr double RadiansPerDegree = 0.01745;

// Floor of effective stresses and strength ratios (no division by zero).
constexpr double StressFloor = 0.0000000001;
// Forces compared with each other (kips / kN): equal within this.
constexpr double ForceTolerance = 0.000001;

}  // namespace zirpo::internal
