/*
 * Checks a PNG's first 24 bytes and takes the picture size from them, giving nullopt on any
 * mismatch.
 */
#include "platform/ui/png_size.h"

#include <array>
#include <cstring>
#include <fstream>

namespace ashblade {

std::optional<glm::vec2> readPngSize(const std::filesystem::path& file) {
  // Signature (8 bytes), then the IHDR chunk: length (4), "IHDR" (4), width (4), height (4),
  // both big-endian.
  static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  std::ifstream in(file, std::ios::binary);
  std::array<unsigned char, 24> h{};
  // A file shorter than 24 bytes fails here.
  if (!in.read(reinterpret_cast<char*>(h.data()), h.size())) return std::nullopt;
  if (std::memcmp(h.data(), kSignature, 8) != 0 || std::memcmp(h.data() + 12, "IHDR", 4) != 0) return std::nullopt;
  // Widened before shifting, since a promoted int could overflow at 24 bits; bytes 0, 0, 1, 44
  // give 256 + 44 = 300.
  auto be32 = [&](std::size_t at) {
    return (std::uint32_t(h[at]) << 24) | (std::uint32_t(h[at + 1]) << 16) | (std::uint32_t(h[at + 2]) << 8) |
           std::uint32_t(h[at + 3]);
  };
  std::uint32_t w = be32(16), ht = be32(20);
  if (w == 0 || ht == 0) return std::nullopt;
  return glm::vec2(float(w), float(ht));
}

}  // namespace ashblade
