/*
 * Drives the options page and the button that opens it. OptionsEntry either records the active
 * scene in the shared returnScene and loads "Options", or creates the page over the current screen
 * and marks it as an overlay. Back relies on those same two values to choose between loading a
 * scene and destroying the page.
 */
#include "flow/options_page.h"

#include "flow/player_options.h"
#include "platform/runtime/runtime.h"

namespace ashblade {

OptionsPage::Shared& OptionsPage::shared() { return classWide<Shared>(); }

void OptionsPage::onStart() { ShowSection(shown_); }

// Read again on every frame because F11 can switch fullscreen while the page is open.
void OptionsPage::onUpdate() {
  if (Text* label = fullscreenLabel.get())
    label->setText(std::string("Fullscreen: ") + (fullscreenWanted(runtime()) ? "on" : "off"));
}

void OptionsPage::ShowSection(int index) {
  // An index without a section leaves the open one showing.
  if (index < 0 || index >= static_cast<int>(sections.size())) return;
  shown_ = index;
  for (std::size_t i = 0; i < sections.size(); ++i) {
    if (SceneObject* s = sections[i].get()) s->setActive(static_cast<int>(i) == index);
    if (i < tabs.size())
      if (Image* tab = tabs[i].get()) tab->color = static_cast<int>(i) == index ? Color::white() : Color{0.72f, 0.66f, 0.6f, 1};
  }
}

void OptionsPage::Back() {
  if (overlay) {
    runtime().destroy(object());
    return;
  }
  runtime().scenes().loadScene(shared().returnScene);
}

void OptionsPage::ToggleFullscreen() { setFullscreen(runtime(), !fullscreenWanted(runtime())); }

void OptionsPage::Click() {
  AudioSource* sound = click.get();
  if (!sound || sound->isPlaying()) return;
  sound->setPitch(runtime().random().range(1.1f, 1.7f));
  sound->play();
}

void OptionsEntry::Open() {
  if (!overlay) {
    // Recorded before the load is requested, while the active scene is still the one to come back
    // to.
    OptionsPage::shared().returnScene = runtime().scenes().activeScene().name;
    runtime().scenes().loadScene("Options");
    return;
  }
  // A page already waiting to be destroyed does not count, so one just closed can be opened again
  // at once.
  for (const Ref<OptionsPage>& open : runtime().findAll<OptionsPage>())
    if (open && !open->object().destroyPending()) return;  // already open
  Ref<SceneObject> page_ = runtime().instantiate(page);
  if (OptionsPage* p = page_ ? page_->findComponent<OptionsPage>() : nullptr) p->overlay = true;
}

}  // namespace ashblade
