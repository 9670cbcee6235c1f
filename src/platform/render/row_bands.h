#pragma once
// The rows of an image grouped by what drawing them needs: rows where every pixel is clear need no
// drawing at all, rows where every pixel is opaque a plain copy, the rest blending. A software
// renderer blends every pixel it is given, clear or not, so drawing a backdrop (clear sky above
// hills, opaque ground below) band by band costs a fraction of one blended draw, for the same
// picture.

#include <cstdint>
#include <vector>

namespace ashblade {

struct RowBand {
  enum class Kind { Opaque, Mixed };
  int y0 = 0, y1 = 0;  // rows y0 .. y1-1
  Kind kind = Kind::Mixed;
};

/// The bands of a 32-bit image whose alpha is the top byte of each pixel (ARGB8888), top to bottom,
/// without the clear rows. `pitch` is in bytes.
std::vector<RowBand> rowBands(const std::uint32_t* pixels, int width, int height, int pitch);

}  // namespace ashblade
