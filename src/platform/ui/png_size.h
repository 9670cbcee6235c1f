#pragma once
// Reads the pixel size of a PNG file from its header, without decoding it. UI images need it to
// crop a partly filled bar and to keep an image's aspect; the renderer does the decoding.

#include <filesystem>
#include <optional>

#include <glm/vec2.hpp>

namespace ashblade {

/// Width and height in pixels; nullopt when the file cannot be read or is not a PNG.
std::optional<glm::vec2> readPngSize(const std::filesystem::path& file);

}  // namespace ashblade
