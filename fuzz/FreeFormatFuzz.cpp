// Feeds arbitrary bytes to the free-form reader the way the input data file is
// read: every outcome must be values or an InputError.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "model/FreeFormat.h"
#include "model/InputError.h"

namespace {

// Targets of one record, 'i' integer or 'r' real.
void readRecord(zirpo::FreeFormatReader& reader, const char* kinds, const std::string& name) {
  std::vector<std::int32_t> ints(32, 0);
  std::vector<double> reals(32, 0.0);
  std::vector<zirpo::FreeValue> targets;
  for (std::size_t i = 0; kinds[i] != '\0'; ++i) {
    if (kinds[i] == 'i') {
      targets.emplace_back(&ints[i]);
    } else {
      targets.emplace_back(&reals[i]);
    }
  }
  reader.readRecord(targets, name);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  zirpo::FreeFormatReader reader(in, "fuzz.dat");
  try {
    for (int i = 1; i <= 3; ++i) {
      const std::string text = reader.readText(72, "record " + std::to_string(i));
      if (text.size() != 72) __builtin_trap();
    }
    readRecord(reader, "iiii", "record 4");
    readRecord(reader, "rrrrrrr", "record 5");
    readRecord(reader, "iri", "record 6");
    readRecord(reader, "irrrrri", "record 7");
    readRecord(reader, "iiriiriir", "record 8");
    readRecord(reader, "ri", "record 9");
    for (int soil = 1; soil <= 4; ++soil) {
      const std::string of = " of soil record " + std::to_string(soil);
      readRecord(reader, "rrrrrr", "record 10a" + of);
      readRecord(reader, "rrrrrrrrrrrrrr", "record 10b" + of);
    }
  } catch (const zirpo::InputError&) {
  }
  return 0;
}
