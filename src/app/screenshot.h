#pragma once
// Writes the world as it is now, drawn as the player would see it, into a PNG file. Draws into
// an off-screen software surface of runtime.screen() size, so it needs no window or display.

#include <filesystem>
#include <string>

namespace ashblade {

class Runtime;

bool writeScreenshot(Runtime& runtime, const std::filesystem::path& file, std::string& error);

}  // namespace ashblade
