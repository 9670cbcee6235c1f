// The project file: the build list and the physics layer names.

#include <fstream>

#include "fuzz_support.h"
#include "platform/runtime/runtime.h"

using namespace ashblade;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::filesystem::path folder = [] {
    // A folder of its own, because entries at the mirror's top level are links and writing through
    // one would change the real content.
    const std::filesystem::path f = fuzz::contentMirror() / "fuzz" / "project";
    std::filesystem::create_directories(f);
    return f;
  }();
  static const std::unique_ptr<Runtime> runtime = [] {
    RuntimeDef def;
    def.contentDir = folder;
    def.memoryStore = true;
    auto rt = std::make_unique<Runtime>(def);
    rt->log().setEcho(false);
    return rt;
  }();
  // The temporary stream closes at the end of this statement, so the whole input is in the file
  // before loadProject runs.
  std::ofstream(folder / "project.json", std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  std::string error;
  runtime->scenes().loadProject(error);
  return 0;
}
