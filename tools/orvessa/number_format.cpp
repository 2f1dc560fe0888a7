/*
 * Rounds the value once to a whole count of 10^-decimals units, then prints the integer and
 * fractional parts from that integer, so no floating-point printing is used.
 */
#include "number_format.h"

#include <cassert>
#include <cmath>
#include <cstdint>

std::string formatFixed(double value, int decimals) {
  assert(decimals >= 0 && decimals <= 9);
  std::int64_t scale = 1;
  for (int i = 0; i < decimals; ++i) scale *= 10;

  const std::int64_t scaled = std::llround(value * static_cast<double>(scale));
  // The sign is taken from the rounded integer, not from value. For example, -0.00004 at 4
  // decimals rounds to 0 and gets no minus sign.
  const bool negative = scaled < 0;
  const std::int64_t magnitude = negative ? -scaled : scaled;

  std::string text = negative ? "-" : "";
  text += std::to_string(magnitude / scale);
  if (decimals > 0) {
    std::string fraction = std::to_string(magnitude % scale);
    text += '.';
    // Pads the fraction with leading zeros. For example, 2.07 at 2 decimals gives magnitude 207
    // and fraction "7", which is padded to "07".
    text.append(static_cast<std::size_t>(decimals) - fraction.size(), '0');
    text += fraction;
  }
  return text;
}
