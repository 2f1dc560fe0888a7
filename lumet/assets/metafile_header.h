#pragma once

#include <cstdint>
#include <vector>

namespace lumet {

// A metafile's size in pixels at 96 dots an inch, from its own header: the platform's picture
// loader draws metafiles at their physical size on a screen of that resolution.
struct MetafileSize {
  bool valid = false;  // the header and every record's length are sound
  int width = 0;       // pixels
  int height = 0;      // pixels
};

// A Windows metafile with its placeable header (key, bounding box, units per inch, checksum),
// its metafile header, and records that each lie within the file up to the end record. A
// metafile without the placeable header carries no size and is not valid.
MetafileSize wmfSize(const std::vector<uint8_t>& bytes);

// An enhanced metafile: its header record (type, signature, frame in hundredths of a
// millimetre, total length within the file) and records that each lie within that length.
MetafileSize emfSize(const std::vector<uint8_t>& bytes);

}  // namespace lumet
