// The settings file as the game finds it at start-up: damaged, cut short or hostile. Whatever
// can be read from it must survive a save unchanged, and the start-up load (salvage, the
// previous copy, moving the damaged file aside) must come through.

#include <cstdlib>
#include <fstream>

#include "fuzz_support.h"
#include "platform/core/log.h"
#include "platform/settings/settings_file_format.h"
#include "platform/settings/settings_files.h"

using namespace ashblade;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const SettingsReading reading = readSettingsText(fuzz::asText(data, size));
  if (reading.salvageable) {
    const SettingsReading again = readSettingsText(encodeSettings(reading.entries));
    if (!again.intact() || again.entries != reading.entries) std::abort();  // a save would change what was read
  }

  static const std::filesystem::path folder = fuzz::contentMirror() / "fuzz" / "save";
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
  std::filesystem::create_directories(folder);
  const std::filesystem::path file = folder / "settings.json";
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  std::ofstream(SettingsFiles::previousPathFor(file)) << encodeSettings({{"Coins", 40}, {"levelReached", 3}});
  Log log;
  log.setEcho(false);
  SettingsFiles files(file);
  files.load(log, 0);
  return 0;
}
