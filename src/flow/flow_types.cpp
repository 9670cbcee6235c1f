/*
 * Makes the menu, options and on-screen button components known to the runtime's type registry,
 * each under a string equal to its class name, and then installs the system that applies the
 * player's options. That system reads the store and binds keys as it is constructed, so the
 * runtime's store and input must already be usable when registerFlowTypes is called.
 */
#include "flow/flow_types.h"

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
#include "platform/runtime/runtime.h"

namespace ashblade {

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
  // The string is what a lookup by type name has to match, so renaming a class need not change it.
  types.add<Exits>("Exits");
  // The player's options (bindings, fullscreen, button layout) hold for the whole run.
  runtime.addSystem(std::make_unique<OptionsSystem>(runtime));
}

}  // namespace ashblade
