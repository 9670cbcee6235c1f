/*
 * Classifies each row by its alpha bytes and joins neighbours of one kind, so the bands come out
 * top to bottom without overlap.
 */
#include "platform/render/row_bands.h"

namespace ashblade {

std::vector<RowBand> rowBands(const std::uint32_t* pixels, int width, int height, int pitch) {
  enum class Row { Clear, Opaque, Mixed };
  std::vector<RowBand> bands;
  const auto* bytes = reinterpret_cast<const unsigned char*>(pixels);
  for (int y = 0; y < height; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(bytes + static_cast<std::ptrdiff_t>(y) * pitch);
    bool anyClear = false, anyOpaque = false, anyPart = false;
    // One part-transparent pixel settles the row as Mixed, so the scan stops there.
    for (int x = 0; x < width && !anyPart; ++x) {
      const std::uint32_t a = row[x] >> 24;
      if (a == 0) anyClear = true;
      else if (a == 0xFF) anyOpaque = true;
      else anyPart = true;
    }
    const Row kind = anyPart || (anyClear && anyOpaque) ? Row::Mixed : anyOpaque ? Row::Opaque : Row::Clear;
    if (kind == Row::Clear) continue;
    const RowBand::Kind band = kind == Row::Opaque ? RowBand::Kind::Opaque : RowBand::Kind::Mixed;
    // A skipped clear row breaks the run: opaque rows 0, 1 and 3 give bands 0..2 and 3..4, y1
    // exclusive.
    if (!bands.empty() && bands.back().y1 == y && bands.back().kind == band) bands.back().y1 = y + 1;
    else bands.push_back({y, y + 1, band});
  }
  return bands;
}

}  // namespace ashblade
