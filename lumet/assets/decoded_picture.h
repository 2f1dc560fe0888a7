#pragma once

#include <cstdint>
#include <vector>

namespace lumet {

// A picture as a decoder delivers it, before it becomes a texture.
struct DecodedPicture {
  enum class Outcome {
    Decoded,      // rgba holds the picture
    Undecodable,  // not a picture of a format we read, or damaged
    TooLarge,     // the header claims more than the picture limits; nothing was decoded
  };
  Outcome outcome = Outcome::Undecodable;
  int width = 0;   // pixels; for TooLarge the width the header claims
  int height = 0;  // pixels; likewise
  std::vector<uint8_t> rgba;  // width · height texels R, G, B, A (not premultiplied), top row first

  static DecodedPicture undecodable() { return {}; }
  static DecodedPicture tooLarge(int width, int height) {
    return {Outcome::TooLarge, width, height, {}};
  }
};

}  // namespace lumet
