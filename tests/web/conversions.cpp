// The field writer and the exact decimal conversions over a million values,
// as one checksum: built natively and with emscripten, the two programs must
// print the same line. The native build's conversions are checked against
// the C++ library by FieldTest and DecimalTextTest; equal checksums carry
// that check over to the WebAssembly build.
//
// The values come from the generator's raw bits, exact powers of ten and
// exact operations only, so both builds see the same doubles.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>

#include "model/DecimalText.h"
#include "model/Field.h"

namespace {

constexpr double PowersOfTen[] = {1e-16, 1e-15, 1e-14, 1e-13, 1e-12, 1e-11, 1e-10, 1e-9, 1e-8, 1e-7, 1e-6,
                                  1e-5,  1e-4,  1e-3,  1e-2,  1e-1,  1e0,   1e1,   1e2,  1e3,  1e4,  1e5,
                                  1e6,   1e7,   1e8,   1e9,   1e10,  1e11,  1e12,  1e13, 1e14, 1e15};

std::uint64_t checksum = 14695981039346656037ULL;  // FNV-1a

void add(const std::string& text) {
  for (const char c : text) checksum = (checksum ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
  checksum = (checksum ^ '\n') * 1099511628211ULL;
}

}  // namespace

int main() {
  std::mt19937_64 random(20261215);
  long count = 0;
  for (int k = 0; k < 1000000; ++k) {
    const std::uint64_t a = random();
    const std::uint64_t b = random();
    double v = 0.0;
    switch (k % 16 == 15 ? 3 : k % 3) {
      case 0:  // 1..10 times a power of ten
        v = (1.0 + static_cast<double>(a >> 11) * 0x1p-53 * 9.0) * PowersOfTen[b % 32];
        break;
      case 1:  // n / 2^j: ties where the decimals stop at its last 5
        v = std::ldexp(static_cast<double>(a >> 40), -static_cast<int>(b % 14) - 1);
        break;
      case 2:  // next to a decimal halfway point
        v = std::nextafter((static_cast<double>(a % 100000000) + 0.5) / PowersOfTen[16 + b % 7],
                           (b >> 8) % 2 == 0 ? 0.0 : 1e300);
        break;
      default: {  // any finite bit pattern
        std::memcpy(&v, &a, sizeof v);
        if (!std::isfinite(v)) v = 2.5;
        break;
      }
    }
    if ((b >> 20) % 3 == 0) v = -v;
    const int d = static_cast<int>((b >> 24) % 7);
    const int e = static_cast<int>((b >> 28) % 8) + 1;
    add(zirpo::internal::fieldF(v, 60, d));
    add(zirpo::internal::fieldF(v, 9, 2));
    add(zirpo::internal::fieldE(v, 40, e));
    add(zirpo::internal::fieldE(v, 11, 4));
    add(zirpo::internal::shortestText(v));
    add(zirpo::internal::generalText(v, 6));
    double back = 0.0;
    if (zirpo::internal::readDecimal(zirpo::internal::scientificText(v, 16), back) == zirpo::internal::DecimalRead::Done) {
      add(std::to_string(std::memcmp(&back, &v, sizeof v) == 0));
    }
    count += 7;
  }
  std::printf("%ld conversions, checksum %016llx\n", count, static_cast<unsigned long long>(checksum));
  return 0;
}
