#pragma once

#include <string>
#include <vector>

#include "model/InputRecords.h"

namespace zirpo::internal {

// Input read to values the user may not have meant, judged on the records as
// read, where the file and the line are known: a title record (1 to 3) whose
// text runs on past column 72 inside a word (it is cut there), numbers left
// unread on a record's line (values split or shifted, "3 5" or a decimal
// comma "2,0"), LRFD factors of 0 or below, which take a layer's friction
// or end bearing to nothing, and a sand record's tenth property other than 0
// (not read: a sand's blow count is its ninth). One text per cut title; one
// per kind of the others, naming the file, the line, the record, the value
// and what the engine does with it, the others of the same kind counted.
// Before the refusals; the computation takes the values as read.
std::vector<std::string> recordWarnings(const InputRecords& records, const std::string& inputFile);

// Of those, the title records cut at 72 characters inside a word (the first
// texts recordWarnings gives): the reading of the file alone loses them.
std::vector<std::string> cutTitleWarnings(const InputRecords& records, const std::string& inputFile);

// Numbers left unread on the lines of the CPT data file (a third column).
std::vector<std::string> cptRecordWarnings(const CptRecords& records, const std::string& cptFile);

}  // namespace zirpo::internal
