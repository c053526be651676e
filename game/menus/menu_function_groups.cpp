/*
 * Entry points for making menu pieces and page button prompts, which first decide whether the
 * current frame allows it. The start frame asks menu::title_menu_copy_runs; other frames go
 * through run_gated and menu_pieces_allowed. Arguments travel in the shared f.params slots, filled
 * by create_menu_piece_call and read back by create_interface_marker.
 */
#include "game/kit/function_groups.h"
#include "game/menus/menu_leaves.h"
#include "game/menus/menu_support.h"
#include "game/menus/pause_menu.h"
#include "game/objects/factories.h"
#include "game/objects/alterable_names/interface.h"

namespace {

// The page prompts start off screen, left of the view, on the HUD layer; each page has four.
constexpr int kPromptStartX = -50;
constexpr int kPromptsPerPage = 4;
// The title's menu state in which its first menu copy runs.
constexpr double kTitleMenuCopy = 3;

// A page may make pieces only while a menu is open and the interface is shown.
bool menu_pieces_allowed(GameFrame& f) {
  Hashtable* scene = menu::scene(f);
  return scene != nullptr && !scene->has_cached(HT_SLOT(), "anusanusanus") &&
         global_number(f, global_value::pause_menu_code) > pause_page::none;
}

}  // namespace

// True in either title phase: `endpause` marks a closing page, `menu` equal to 3 an open one.
// `stop_nodebug` overrides both.
bool menu::title_menu_copy_runs(GameFrame& f) {
  Hashtable* scene = menu::scene(f);
  if (scene == nullptr || scene->has_cached(HT_SLOT(), "stop_nodebug")) return false;
  return scene->has_cached(HT_SLOT(), "endpause") || scene->get_number_cached(HT_SLOT(), "menu") == kTitleMenuCopy;
}

void create_menu_piece(GameFrame& f) {
  if (f.current_frame_index == kStartFrameIndex) {
    create_menu_piece_start(f);
    return;
  }
  run_gated(f, level_flag::gameplay_group_list, [](GameFrame& g) {
    if (menu_pieces_allowed(g)) create_interface_marker(g);
  });
}

void create_menu_piece_start(GameFrame& f) {
  if (menu::title_menu_copy_runs(f)) create_interface_marker(f);
}

void create_button_prompts_start(GameFrame& f) {
  // The order matters: title_menu_copy_runs has already ruled out a null scene before scene_table
  // is used.
  if (!menu::title_menu_copy_runs(f) || scene_table(f).has_cached(HT_SLOT(), "menuuu")) return;
  global_number(f, global_value::scratch_toggle) = 0;
  create_button_prompts_body(f);
}

// Slot 1 holds the layer and slots 2 to 12 the numbers in array order, so `target`, the seventh
// number, lands in slot 8. Reordering the array breaks create_interface_marker, which reads by
// slot number. The slots are overwritten even when the gate then refuses the piece.
void create_menu_piece_call(GameFrame& f, const std::string& layer, double x, double y, double frame, double speed,
                            double x_direction, double y_direction, double target, double idle_kind,
                            double param10, double param11, double start_delay) {
  set_text_param(f, 1, layer);
  const double numbers[] = {x, y, frame, speed, x_direction, y_direction, target, idle_kind, param10, param11, start_delay};
  int k = 2;
  for (double n : numbers) set_param(f, k++, n);
  f.params.count = 12;
  create_menu_piece(f);
}

void create_button_prompts(GameFrame& f) {
  if (f.current_frame_index == kStartFrameIndex) {
    create_button_prompts_start(f);
    return;
  }
  run_gated(f, level_flag::gameplay_group_list, [](GameFrame& g) {
    // menu_pieces_allowed rejects a null scene, which makes the dereference after it valid.
    if (!menu_pieces_allowed(g) || menu::scene(g)->has_cached(HT_SLOT(), "menuuu")) return;
    global_number(g, global_value::scratch_toggle) = 0;
    create_button_prompts_body(g);
  });
}

// Index and row come from scratch_toggle, not from `i`, which only counts the four prompts. Both
// callers zero that global first; skipping this would start the numbering from a leftover value.
void create_button_prompts_body(GameFrame& f) {
  for (int i = 0; i < kPromptsPerPage; ++i) {
    Sprite* prompt = create_object_as<Sprite>(type_id::ButtonPrompt, kPromptStartX, 0);
    f.create_object(prompt, menu::hud_layer(f));
    value(*prompt, alt::ButtonPrompt::role) = menu::kPagePrompt;
    value(*prompt, alt::ButtonPrompt::index) = global_number(f, global_value::scratch_toggle);
    value(*prompt, alt::ButtonPrompt::row) = global_number(f, global_value::scratch_toggle);
    set_button_prompt_style(f, *prompt);
  }
}
