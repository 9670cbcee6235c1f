#pragma once
// Shared by the fuzz targets: a content folder the targets may write their input into, and a
// quiet headless runtime on it with the engine and the game installed.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/runtime/runtime.h"

namespace ashblade::fuzz {

/// A folder of this process that holds every entry of the game's content (linked) and a
/// writable folder "fuzz/" for the inputs; removed when the process ends normally.
const std::filesystem::path& contentMirror();

/// Writes an input to contentMirror()/fuzz/<name> and returns its path. Inputs live one folder
/// down, as levels do, so that their relative paths ("../sprites/...") resolve as in the game.
std::filesystem::path writeInput(const std::string& name, const std::uint8_t* data, std::size_t size);

/// The input as text.
inline std::string_view asText(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

/// A headless runtime on the mirror: memory-only store, engine and game installed, silent log.
std::unique_ptr<Runtime> makeRuntime();

}  // namespace ashblade::fuzz
