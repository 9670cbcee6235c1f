/*
 * Builds a temporary content directory from links to the game's files plus freshly written tones,
 * then starts a runtime on it and loads one scene. The lookups search again on each call and throw
 * MissingReference when nothing is found, whereas a scene that fails to load is recorded as a test
 * failure and construction goes on.
 */
#include "player/hero_world.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "platform/audio/wav_builder.h"

namespace ashblade::testing {

namespace {
namespace fs = std::filesystem;

/// The hero's sounds and the lengths the tests count on, in seconds.
const std::vector<std::pair<const char*, double>> kHeroSounds = {
    {"footstep.wav", 0.1}, {"jump.wav", 0.2}, {"swing.wav", 0.25}, {"hit.wav", 0.2},
    {"coin.wav", 0.3},     {"respawn.wav", 0.5}, {"click.wav", 0.05}};
}  // namespace

HeroContent::HeroContent() {
  const fs::path game = ASHBLADE_CONTENT_DIR;
  // "sounds" is not linked as a whole, because files written below it would then land in the
  // game's own directory.
  for (const auto& entry : fs::directory_iterator(game))
    if (entry.path().filename() != "sounds") fs::create_directory_symlink(entry.path(), dir_ / entry.path().filename().string());
  fs::create_directories(dir_ / "sounds");
  if (fs::is_directory(game / "sounds"))
    for (const auto& entry : fs::directory_iterator(game / "sounds"))
      fs::create_symlink(entry.path(), dir_.path() / "sounds" / entry.path().filename());
  for (const auto& [file, seconds] : kHeroSounds) {
    fs::path target = dir_.path() / "sounds" / file;
    // Removes the link, not the file it points to; writing through the link would overwrite the
    // game's sound.
    fs::remove(target);
    writeToneWav(target, seconds);
  }
}

HeroWorld::HeroWorld(const std::string& scene, double frameSeconds) {
  rt_ = makeRuntime({.contentDir = content_.path(), .frameSeconds = frameSeconds});
  // A name with a slash is resolved from the directory above the content; "arena.json" has none
  // and becomes the fixture "player/arena.json".
  fs::path file = scene.find('/') == std::string::npos ? fixture("player/" + scene)
                                                        : fs::path(ASHBLADE_CONTENT_DIR).parent_path() / scene;
  std::string error;
  if (!rt_->scenes().loadFileNow(file, error)) ADD_FAILURE() << "cannot load " << file << ": " << error;
}

void HeroWorld::runFor(double seconds) {
  // For example, 0.2 s at 0.02 s a frame takes 10 frames; a sum just short of 0.2 would otherwise
  // add an eleventh.
  const double until = rt_->time().time() + seconds - 1e-6;  // float frame times add up short
  while (rt_->time().time() < until) rt_->frame();
}

PlayerControl& HeroWorld::hero() {
  Ref<PlayerControl> h = PlayerControl::Instance();
  if (!h) throw MissingReference("no hero in the test world");
  return *h;
}

CoinsManager& HeroWorld::coins() {
  Ref<CoinsManager> c = CoinsManager::Instance();
  if (!c) throw MissingReference("no coin counter in the test world");
  return *c;
}

SceneObject& HeroWorld::find(const std::string& path) {
  Ref<SceneObject> o = rt_->findByPath(path);
  if (!o) throw MissingReference(("no object at " + path));
  return *o;
}

SceneObject& HeroWorld::spawn(const std::string& templateFile, glm::vec2 at) {
  std::string error;
  auto asset = rt_->loadTemplate(templateFile, error);
  if (!asset) throw MissingReference(("cannot load " + templateFile + ": " + error));
  return rt_->instantiate(Template(asset), {at, 0}, glm::quat(1, 0, 0, 0)).require();
}

}  // namespace ashblade::testing
