// A core file that does what only the edges may: the check must name each line.
#include <fstream>
#include <cstdlib>

void impure() {
  std::ifstream in("names.dat");
  const char* epoch = std::getenv("SOURCE_DATE_EPOCH");
  const long now = static_cast<long>(std::time(nullptr));
}
