#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/Array1.h"
#include "model/FreeFormat.h"
#include "model/Limits.h"

namespace zirpo::internal {

// The input data file and the CPT data file exactly as read: every value in
// the unit the file is written in, before any conversion or default. Reading
// fills these; the run then applies the conversions that belong to reading.

struct SoilRecordValues {
  double depth = 0.0;                          // Z, ft / m
  Array1<double, SoilPropertyCount> property;  // properties 1..19 in input order
  int lineA = 0;  // where records 10a and 10b begin in the file (for warnings)
  int lineB = 0;
};

struct SectionPointValues {
  double distance = 0.0;  // ft / m
  double area = 0.0;      // in2 / m2
};

struct InputRecords {
  std::string title, designer, jobNumber;  // records 1-3, 72 characters each
  // Record 4.
  std::int32_t unitCode = 0;
  std::int32_t printInterval = 0;
  std::int32_t soilCount = 0;
  std::int32_t tipCondition = 0;
  // Record 5.
  double perimeter = 0.0, tipArea = 0.0, outsideDiameter = 0.0, insideDiameter = 0.0;
  double modulus = 0.0, totalLength = 0.0, stickupLength = 0.0;
  // Record 6.
  double enhancedEndLength = 0.0, enhancedEndInsideDiameter = 0.0, batter = 0.0;
  // Record 7.
  double zeroFrictionLength = 0.0, incrementLength = 0.0;
  std::int32_t pileType = 0;
  double taperAngle = 0.0;
  std::int32_t loadTransferMethod = 0, cptSwitch = 0, factoredSideFriction = 0;
  Array1<std::int32_t, MethodSwitchCount> methodSwitch;  // record 8
  double deepestDepth = 0.0, sectionArea = 0.0;         // record 9
  std::vector<SoilRecordValues> soil;                   // records 10a/10b, max(N, 0) of them
  std::int32_t tzCurveSwitch = 0;                       // record 11
  std::int32_t tzCount = 0;                             // record 11a
  std::vector<double> tzDepth;                          // records 11b
  std::int32_t loadingType = 0;                         // record 12
  double tensionReductionFactor = 1.0;                  // preset kept when not given
  std::int32_t icpClayCondition = 0, plugCondition = 0, usaceLongPile = 0;  // record 13
  std::int32_t sectionPointCount = 0, areaOption = 0;   // record 14
  std::vector<SectionPointValues> section;              // records 14a
  std::int32_t criticalDepthMethod = 0;                 // record 15
  double criticalDepth = 0.0;

  // Where records begin in the file and what the reader left unread, for
  // the warnings that name a line.
  int record5Line = 0;
  int record9Line = 0;
  std::vector<LeftUnread> leftUnread;
  std::vector<CutText> cutTitles;  // records 1 to 3 whose line cuts a word at column 72
};

struct CptPointValues {
  double depth = 0.0;  // ft / m
  double qc = 0.0;     // psf / kPa
};

struct CptRecords {
  std::int32_t leadingValue = 0;
  std::int32_t count = 0;
  std::vector<CptPointValues> points;
  std::vector<LeftUnread> leftUnread;
};

}  // namespace zirpo::internal
