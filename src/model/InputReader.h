#pragma once

#include <iosfwd>
#include <string>
#include <string_view>

#include "model/AnalysisModel.h"
#include "model/InputRecords.h"

namespace zirpo::internal {

// Reads the input data file, records 1 to 15, every value as written. Counts
// over capacity throw InputError, as does anything that cannot be read. The
// file comes as its text or as the rest of a stream; both read alike.
InputRecords readInputRecords(std::string_view text, const std::string& fileName);
InputRecords readInputRecords(std::istream& in, const std::string& fileName);

// Puts the records into the model, applying the conversions that belong to
// reading.
void applyInputRecords(AnalysisModel& model, const InputRecords& records);

// Reads the input data file, records 1 to 15, applying the conversions that
// belong to reading (tip area to ft2, non-circular diameter, enhanced end
// defaults, sand blow count, submerged-soil depth, psf to ksf, mm to m, no-limit
// markers). Values are not range-checked here; counts over capacity throw.
void readInputData(AnalysisModel& model, std::string_view text, const std::string& fileName);
void readInputData(AnalysisModel& model, std::istream& in, const std::string& fileName);

// English labels for unit code 1, SI labels for any other code; the modulus
// label is blank for a code other than 1 or 2.
void setUnitLabels(UnitSystem& units);

// The deepest depth among points 1..j of the sounding, for its look-ups.
void indexCptDepths(CptProfile& cpt);

// Reads the CPT data file: a leading integer, the point count K, then K
// (depth, qc) records.
CptRecords readCptRecords(std::string_view text, const std::string& fileName);
CptRecords readCptRecords(std::istream& in, const std::string& fileName);
void applyCptRecords(CptProfile& cpt, const CptRecords& records);
void readCptData(CptProfile& cpt, std::string_view text, const std::string& fileName);
void readCptData(CptProfile& cpt, std::istream& in, const std::string& fileName);

}  // namespace zirpo::internal
