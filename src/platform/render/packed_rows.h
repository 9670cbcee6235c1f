#pragma once
// A sprite sheet kept without its clear rows. Most rows of a sheet of layered sprite cells (an eye,
// a mouth or a shield drawn in each cell) are clear, so a software renderer keeps only the rows
// that are not, stacked in one texture, each run of them remembered here. A cell is drawn from a
// prepared copy made of its rows put back in place (ScaledImageCache).

#include <vector>

namespace ashblade {

/// Rows sourceY .. sourceY + rows - 1 of the image, held in the packed texture from row packedY.
struct PackedRun {
  int sourceY = 0;
  int rows = 0;
  int packedY = 0;
};

using PackedRows = std::vector<PackedRun>;

}  // namespace ashblade
