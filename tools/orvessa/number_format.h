// Fixed-point decimal text for the model files, independent of the C locale and of the
// standard library's floating-point printing, so that the files come out byte-identical on
// every machine.
#pragma once

#include <string>

// `value` rounded half away from zero to `decimals` places (0 to 9), written with a '.'
// and exactly that many digits after it; a value that rounds to zero is written without a
// minus sign ("0.0000", never "-0.0000").
std::string formatFixed(double value, int decimals);
