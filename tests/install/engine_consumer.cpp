// A C++ program built against the installed C++ library: it analyses the
// input data file named on its command line in memory and prints the API
// capacity at the tip, after checking that the run's picture page is an SVG
// document. The file is read here; the library opens nothing.
#include <fstream>
#include <iostream>
#include <sstream>

#include <zirpo/analysis.hpp>
#include <zirpo/pictures.hpp>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: engine_consumer INPUT\n";
    return 2;
  }
  std::ifstream file(argv[1], std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();

  zirpo::Sources sources;
  sources.input = text.str();
  sources.time = zirpo::ReportTime{2016, 3, 5, 14, 7, 9};
  const zirpo::Outcome outcome = zirpo::analyse(sources);
  if (outcome.status != zirpo::Status::Completed) {
    std::cerr << "status " << static_cast<int>(outcome.status) << ": " << outcome.message << "\n";
    return 1;
  }
  if (zirpo::picturePage(outcome).find("<svg xmlns=") == std::string::npos) {
    std::cerr << "the picture page is no SVG document\n";
    return 1;
  }
  for (const zirpo::CapacityResult& table : outcome.tables) {
    if (table.method == zirpo::Method::Api && !table.rows.empty()) {
      std::cout << "API capacity at the tip: " << table.rows.back().capacity << " "
                << outcome.units.force << "\n";
      return outcome.report.empty() ? 1 : 0;
    }
  }
  std::cerr << "no API table\n";
  return 1;
}
