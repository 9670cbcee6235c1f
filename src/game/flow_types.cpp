/*
 * Connects the menu, options and loading classes to the scene format: registerFlowTypes gives each
 * class its text name, and the describe functions list the fields and methods reachable by name.
 * The same call also adds the options system to the runtime, so it does more than fill the
 * registry. State that a class keeps in its Shared struct or in private members is not listed
 * here.
 */
#include "game/flow_types.h"

#include "flow/ad.h"
#include "flow/button_click.h"
#include "flow/controls_help.h"
#include "flow/controls_panel.h"
#include "flow/exits.h"
#include "flow/load_level.h"
#include "flow/loading_process.h"
#include "flow/menu_manager.h"
#include "flow/mouse_click.h"
#include "flow/optim_test.h"
#include "flow/options_page.h"
#include "flow/options_system.h"
#include "flow/pause_panel.h"
#include "flow/screen_buttons.h"
#include "flow/start_hidden.h"
#include "platform/reflect/type_builder.h"
#include "platform/reflect/type_registry.h"
#include "platform/runtime/runtime.h"

namespace ashblade {

// The type names belong to the registry, but the options system is an object: it is built here
// with a reference to the runtime, which then takes ownership of it. Call this once per runtime,
// because each call creates another OptionsSystem.
void registerFlowTypes(Runtime& runtime) {
  TypeRegistry& types = runtime.types();
  types.add<MenuManager>("MenuManager");
  types.add<LoadLevel>("LoadLevel");
  types.add<LoadingProcess>("LoadingProcess");
  types.add<ButtonClick>("ButtonClick");
  types.add<OptimTest>("OptimTest");
  types.add<MouseClick>("MouseClick");
  types.add<Ad>("Ad");
  types.add<PausePanel>("PausePanel");
  types.add<StartHidden>("StartHidden");
  types.add<OptionsPage>("OptionsPage");
  types.add<OptionsEntry>("OptionsEntry");
  types.add<ControlsPanel>("ControlsPanel");
  types.add<ControlsHelp>("ControlsHelp");
  types.add<HelpList>("HelpList");
  types.add<ScreenButtons>("ScreenButtons");
  types.add<ButtonsLayoutPanel>("ButtonsLayoutPanel");
  types.add<LayoutPiece>("LayoutPiece");
  types.add<Exits>("Exits");
  // The player's options (bindings, fullscreen, button layout) hold for the whole run.
  runtime.addSystem(std::make_unique<OptionsSystem>(runtime));
}

// The string repeats the spelling of the C++ method. Content has to use exactly this form, so
// correcting one side alone would break the match.
void ButtonClick::describe(TypeBuilder<ButtonClick>& t) { t.method("LoadLevael", &ButtonClick::LoadLevael); }

void ControlsHelp::describe(TypeBuilder<ControlsHelp>& t) {
  t.field("card", &ControlsHelp::card)
      .field("heading", &ControlsHelp::heading)
      .field("hint", &ControlsHelp::hint)
      .field("lines", &ControlsHelp::lines)
      .field("level", &ControlsHelp::level)
      .field("seconds", &ControlsHelp::seconds)
      .method("Hide", &ControlsHelp::Hide);
}

void HelpList::describe(TypeBuilder<HelpList>& t) {
  t.field("device", &HelpList::device).field("lines", &HelpList::lines);
}

// The layout numbers and the waiting time are fields, so they can be tuned in content without a
// rebuild; RestoreDefaults is the one action offered by name.
void ControlsPanel::describe(TypeBuilder<ControlsPanel>& t) {
  t.field("status", &ControlsPanel::status)
      .field("rowHeight", &ControlsPanel::rowHeight)
      .field("fontSize", &ControlsPanel::fontSize)
      .field("waitSeconds", &ControlsPanel::waitSeconds)
      .method("RestoreDefaults", &ControlsPanel::RestoreDefaults);
}

void Exits::describe(TypeBuilder<Exits>& t) {
  t.method("ToTitle", &Exits::ToTitle).method("BackToShop", &Exits::BackToShop);
}

// GameOver is a method here but a field in MenuManager. Names are looked up per type, so the two
// do not clash.
void LoadLevel::describe(TypeBuilder<LoadLevel>& t) {
  t.field("levelButtons", &LoadLevel::levelButtons)
      .field("OverLevel", &LoadLevel::OverLevel)
      .method("Numberlevel", &LoadLevel::Numberlevel)
      .method("SelectLevel", &LoadLevel::SelectLevel)
      .method("GameOver", &LoadLevel::GameOver);
}

void LoadingProcess::describe(TypeBuilder<LoadingProcess>& t) {
  t.field("imgProcess", &LoadingProcess::imgProcess).field("imgProcessText", &LoadingProcess::imgProcessText);
}

// Level, GamePause, _nextLevel and `me` are absent because they live in MenuManager::Shared, one
// set per runtime and not per component. The state dumps get them through registerGameDumpValues
// instead.
void MenuManager::describe(TypeBuilder<MenuManager>& t) {
  t.field("audioButtonclick", &MenuManager::audioButtonclick)
      .field("GameOver", &MenuManager::GameOver)
      .field("levelSave", &MenuManager::levelSave)
      .method("Pause", &MenuManager::Pause)
      .method("Resume", &MenuManager::Resume)
      .method("Restart", &MenuManager::Restart)
      .method("LoadMenu", &MenuManager::LoadMenu)
      .method("QuitGame", &MenuManager::QuitGame)
      .method("NextLevel", &MenuManager::NextLevel)
      .method("MenuSaveNextLevel", &MenuManager::MenuSaveNextLevel)
      .method("AudioPlay", &MenuManager::AudioPlay);
}

// `click` is a field and `Click` a method, told apart only by case. The scene to return to is not
// a field of the page: it sits in OptionsPage::Shared, where the dump reads it.
void OptionsPage::describe(TypeBuilder<OptionsPage>& t) {
  t.field("sections", &OptionsPage::sections)
      .field("tabs", &OptionsPage::tabs)
      .field("fullscreenLabel", &OptionsPage::fullscreenLabel)
      .field("click", &OptionsPage::click)
      .field("overlay", &OptionsPage::overlay)
      .method("ShowSection", &OptionsPage::ShowSection)
      .method("Back", &OptionsPage::Back)
      .method("ToggleFullscreen", &OptionsPage::ToggleFullscreen)
      .method("Click", &OptionsPage::Click);
}

// This overlay is a separate member from the one in OptionsPage; describing one does nothing for
// the other.
void OptionsEntry::describe(TypeBuilder<OptionsEntry>& t) {
  t.field("page", &OptionsEntry::page).field("overlay", &OptionsEntry::overlay).method("Open", &OptionsEntry::Open);
}

void PausePanel::describe(TypeBuilder<PausePanel>& t) {
  t.field("panel", &PausePanel::panel).field("pauseButton", &PausePanel::pauseButton);
}

// Nothing to list: the buttons, the applied layout generation and the hidden flags are private
// run-time state. The body is still needed, since the class declares the function.
void ScreenButtons::describe(TypeBuilder<ScreenButtons>&) {}

// The public members moveBy and screenPerPreview are left out, so they can be used from C++ but
// not by name. The two setters take a percentage as a float, the form in which a slider's value
// arrives.
void ButtonsLayoutPanel::describe(TypeBuilder<ButtonsLayoutPanel>& t) {
  t.field("hud", &ButtonsLayoutPanel::hud)
      .field("preview", &ButtonsLayoutPanel::preview)
      .field("size", &ButtonsLayoutPanel::size)
      .field("opacity", &ButtonsLayoutPanel::opacity)
      .field("sizeText", &ButtonsLayoutPanel::sizeText)
      .field("opacityText", &ButtonsLayoutPanel::opacityText)
      .method("SetSize", &ButtonsLayoutPanel::SetSize)
      .method("SetOpacity", &ButtonsLayoutPanel::SetOpacity)
      .method("ResetLayout", &ButtonsLayoutPanel::ResetLayout);
}

// `panel` and `button` are public but not described, so content cannot fill them: the code that
// creates a piece has to set both before the piece is dragged.
void LayoutPiece::describe(TypeBuilder<LayoutPiece>&) {}

// Every entry must refer to a live object, because onStart calls setActive through each one
// directly. An empty list is fine and hides nothing.
void StartHidden::describe(TypeBuilder<StartHidden>& t) { t.field("objects", &StartHidden::objects); }

}  // namespace ashblade
