// Feeds arbitrary bytes to the free-form reader the way the input data file is
// read: every outcome must be values or an InputError, and the same whether
// the reader takes the bytes from a stream or as a text.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "model/FreeFormat.h"
#include "model/InputError.h"

namespace {

// Targets of one record, 'i' integer or 'r' real; their values, exactly, are
// added to `outcome`.
void readRecord(zirpo::internal::FreeFormatReader& reader, const char* kinds, const zirpo::internal::RecordName& name,
                std::string& outcome) {
  std::vector<std::int32_t> ints(32, 0);
  std::vector<double> reals(32, 0.0);
  std::vector<zirpo::internal::FreeValue> targets;
  for (std::size_t i = 0; kinds[i] != '\0'; ++i) {
    if (kinds[i] == 'i') {
      targets.emplace_back(&ints[i]);
    } else {
      targets.emplace_back(&reals[i]);
    }
  }
  reader.readRecord(targets, name);
  for (std::size_t i = 0; kinds[i] != '\0'; ++i) {
    char shown[40];
    std::snprintf(shown, sizeof shown, " %a", kinds[i] == 'i' ? ints[i] : reals[i]);
    outcome += shown;
  }
}

// Reads the records of an input file's start: their values and texts, or
// the message that stopped the reading.
std::string readAll(zirpo::internal::FreeFormatReader& reader) {
  std::string outcome;
  try {
    for (int i = 1; i <= 3; ++i) {
      const std::string text = reader.readText(72, "record " + std::to_string(i));
      if (text.size() != 72) __builtin_trap();
      outcome += text;
    }
    readRecord(reader, "iiii", "record 4", outcome);
    readRecord(reader, "rrrrrrr", "record 5", outcome);
    readRecord(reader, "iri", "record 6", outcome);
    readRecord(reader, "irrrrri", "record 7", outcome);
    readRecord(reader, "iiriiriir", "record 8", outcome);
    readRecord(reader, "ri", "record 9", outcome);
    for (int soil = 1; soil <= 4; ++soil) {
      readRecord(reader, "rrrrrr", zirpo::internal::RecordName("record 10a of soil record ", soil), outcome);
      readRecord(reader, "rrrrrrrrrrrrrr", zirpo::internal::RecordName("record 10b of soil record ", soil),
                 outcome);
    }
  } catch (const zirpo::internal::InputError& error) {
    outcome += error.what();
  }
  return outcome + " @" + std::to_string(reader.lineNumber());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  std::istringstream in(bytes);
  zirpo::internal::FreeFormatReader fromStream(in, "fuzz.dat");
  zirpo::internal::FreeFormatReader fromText(std::string_view(bytes), "fuzz.dat");
  if (readAll(fromStream) != readAll(fromText)) __builtin_trap();
  return 0;
}
