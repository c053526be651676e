#include "game/kit/function_groups.h"
#include "game/menus/menu_leaves.h"
#include "game/menus/menu_support.h"
#include "game/menus/menus.h"
#include "game/menus/pause_menu.h"
#include "game/objects/alterable_names/interface.h"

namespace {

using namespace alt::HudPiece::MenuPiece;

// The pages of the pause menu proper (tools 21, key items 23, main page 25) share the side panel
// and the map markers; the panel stops this far right of the view's left edge on them.
constexpr double kTabsPanelX = 758;

// The help-ball trail's icons (PromptIcon group 62) hide while a menu is open.
constexpr double kHelpTrailIcons = 62;

// The cursor's bob phase gains 3 a second: it bobs three times a second.
constexpr double kBobPerSecond = 3;

// The arrival sound of sliding pieces: once per update, pitched 0.80 .. 1.00 at random.
constexpr double kArrivalSoundDb = -4;
constexpr int kArrivalPitchSpread = 21;  // r in 0 .. 20
constexpr double kArrivalPitchBase = 80;

bool no_endpause(Hashtable& scene) { return !scene.has_cached(HT_SLOT(), "endpause"); }

int count_pieces(GameFrame& f, bool (*keep)(FrameObject&)) {
  return count_where(f, type_id::HudPiece, SelectionStart::select_all, keep);
}

bool is_cursor(FrameObject& o) { return menu::has_role(o, menu::kCursorRole); }
bool is_side_panel(FrameObject& o) { return menu::has_role(o, menu::kSidePanelRole); }
bool is_pulse_ring(FrameObject& o) { return value(o, alt::HudPiece::kind) == hud_piece_kind::pulse_ring; }
bool is_menu_piece(FrameObject& o) { return menu::is_menu_piece(o); }

// Runs a step on the menu pieces that pass `keep`, all HudPieces considered.
template <class Keep, class Fn>
int on_pieces(GameFrame& f, Keep keep, Fn fn) {
  return with_kept(f, type_id::HudPiece, SelectionStart::select_all, keep, [&](InstanceList&) { fn(); });
}

// The page dispatch: each test reads "newpause" anew, since a page may end or switch the page.
// On the title a page that ends in the first copy's pass has its end run by both copies in that
// pass: the second copy runs as soon as "endpause" exists.
void dispatch_pages(GameFrame& f, Hashtable& scene) {
  auto page = [&] { return scene.get_number_cached(HT_SLOT(), "newpause"); };
  if (no_endpause(scene) && page() == pause_page::main) run_pause_main_page(f);
  if (no_endpause(scene) && page() == pause_page::tools) run_tool_choice_page(f);
  if (no_endpause(scene) && page() == pause_page::key_items) run_key_items_page(f);
  if (no_endpause(scene) && page() >= pause_page::tools && page() <= pause_page::main) {
    scene.set_double_cached(HT_SLOT(), "yesnox", kTabsPanelX);
    open_submenu(f);
  }
  if (no_endpause(scene) && page() == pause_page::statue) run_statue_page(f);
  if (no_endpause(scene) && page() == pause_page::save) save_page_group(f);
  if (no_endpause(scene) && page() == pause_page::tweak_lore) run_tweak_lore_page(f);
  if (no_endpause(scene) && page() >= pause_page::tweaks && page() <= pause_page::crafting) run_tweaks_page(f);
  if (page() == pause_page::save_notice) run_save_notice_page(f);
  if (page() == pause_page::result_notice) run_purchase_page(f);
  if (page() >= pause_page::tools && page() <= pause_page::main) run_map_page_markers(f);
  if (no_endpause(scene) && page() == pause_page::demo) run_demo_page(f);
  if (scene.has_cached(HT_SLOT(), "endpause")) run_end_of_pause(f);
}

// The menu group's events in their order. The title runs it twice a pass (menu_group_start.cpp):
// the pages' own events wait for "endpause" to be gone, so in the copy that runs while a page
// closes only the shared steps take part.
void menu_group_events(GameFrame& f, menu::MenuCopy copy) {
  Hashtable* scene = menu::scene(f);
  if (scene == nullptr) return;
  f.state<menu::MenuState>().copy = copy;

  if (no_endpause(*scene)) on_pieces(f, is_menu_piece, [&] { run_menu_piece_motion(f); });

  if (scene->has_cached(HT_SLOT(), "choicewaittick")) {
    scene->add_double_cached(HT_SLOT(), "choicewaittick", 1);
    tick_choice_wait(f);
  }

  if (!scene->has_cached(HT_SLOT(), "choicewaittick") && count_pieces(f, is_cursor) > 0) {
    on_pieces(f, is_cursor, [&] {
      for_each_selected(f.instances(type_id::HudPiece), [](FrameObject* o) {
        value(*o, last_move) = 0;
        value(*o, wrap) = 0;
      });
      scene->remove("choicechanged");
      run_choice_menu(f);
    });
  }

  on_pieces(f, is_pulse_ring, [&] { update_pulse_pieces(f); });

  if (no_endpause(*scene)) on_pieces(f, is_side_panel, [&] { slide_side_panel(f); });

  dispatch_pages(f, *scene);

  if (global_number(f, global_value::pause_menu_code) != pause_page::none) {
    for_each_where(
        f, type_id::PromptIcon, SelectionStart::select_all,
        [](FrameObject& o) { return value(o, alt::PromptIcon::kind) == kHelpTrailIcons; },
        [](FrameObject& o) { o.set_visible(false); });
  }

  if (!scene->has_cached(HT_SLOT(), "menuuu")) {
    with_kept(
        f, type_id::ButtonPrompt, SelectionStart::select_all,
        [](FrameObject& o) { return value(o, alt::ButtonPrompt::role) == menu::kPagePrompt; },
        [&](InstanceList&) { layout_button_prompt_column(f); });
  }

  if (scene->get_number_cached(HT_SLOT(), "newpause") == pause_page::room_change) run_transition_page(f);

  on_pieces(
      f, [](FrameObject& o) { return menu::is_menu_piece(o) && value(o, idle_kind) == 0; },
      [&] { size_hud_bars(f); });

  on_pieces(f, is_cursor, [&] {
    for_each_selected(f.instances(type_id::HudPiece),
                      [](FrameObject* o) { value(*o, bob) += kBobPerSecond * menu::dt(); });
    bob_menu_sprites(f);
  });

  scroll_menu_backdrops(f);
}

}  // namespace

void run_menu_group(GameFrame& f) { menu_group_events(f, menu::MenuCopy::open_page); }

void menu_group_start(GameFrame& f) { menu_group_events(f, menu::MenuCopy::open_page); }

void menu_group_start2(GameFrame& f) { menu_group_events(f, menu::MenuCopy::closing_page); }

// --- the pieces' motion ---

void run_menu_piece_motion(GameFrame& f) {
  for_each_where(
      f, type_id::HudPiece, SelectionStart::keep,
      [](FrameObject& o) { return value(o, alt::HudPiece::phase) == menu::kPhaseWaiting && value(o, speed) == 0; },
      [](FrameObject& o) { value(o, alt::HudPiece::phase) = menu::kPhaseSettled; });

  with_kept(f, type_id::HudPiece, SelectionStart::keep, [](FrameObject& o) { return value(o, speed) > 0; },
            [&](InstanceList&) { count_down_menu_piece_delay(f); });

  with_kept(
      f, type_id::HudPiece, SelectionStart::keep,
      [](FrameObject& o) {
        const double phase = value(o, alt::HudPiece::phase);
        return phase >= menu::kPhaseArrived && phase < menu::kPhaseSettled;
      },
      [&](InstanceList&) { move_menu_hudpieces(f); });

  with_kept(
      f, type_id::HudPiece, SelectionStart::keep,
      [](FrameObject& o) { return value(o, alt::HudPiece::phase) == menu::kPhaseSettled; },
      [&](InstanceList& list) {
        for_each_selected(list, [](FrameObject* o) { value(*o, alt::HudPiece::phase) = menu::kPhaseOpening; });
        skip_menu_hudpiece_steps(f);
      });

  with_kept(
      f, type_id::HudPiece, SelectionStart::keep,
      [](FrameObject& o) {
        const double phase = value(o, alt::HudPiece::phase);
        return phase >= menu::kPhaseOpening && phase < menu::kPhaseDone;
      },
      [&](InstanceList&) { animate_menu_hudpieces(f); });
}

void count_down_menu_piece_delay(GameFrame& f) {
  for_each_where(
      f, type_id::HudPiece, SelectionStart::keep, [](FrameObject& o) { return value(o, start_delay) > 0; },
      [](FrameObject& o) { value(o, start_delay) -= frame_units(); });
  with_kept(
      f, type_id::HudPiece, SelectionStart::keep,
      [](FrameObject& o) { return value(o, start_delay) <= 0 && value(o, alt::HudPiece::phase) == menu::kPhaseWaiting; },
      [&](InstanceList&) { slide_menu_pieces(f); });
}

void slide_menu_pieces(GameFrame& f) {
  with_kept(f, type_id::HudPiece, SelectionStart::keep, [](FrameObject& o) { return value(o, x_direction) != 0; },
            [&](InstanceList& list) {
              for_each_selected(list, [](FrameObject* o) {
                value(*o, y_direction) = 0;
                o->set_x(o->exact_x + value(*o, speed) * menu::dt() * value(*o, x_direction));
              });
              align_menu_hudpieces_x(f);
            });
  with_kept(f, type_id::HudPiece, SelectionStart::keep, [](FrameObject& o) { return value(o, y_direction) != 0; },
            [&](InstanceList& list) {
              for_each_selected(list, [](FrameObject* o) {
                o->set_y(o->exact_y + value(*o, speed) * menu::dt() * value(*o, y_direction));
              });
              align_menu_hudpieces_y(f);
            });
  with_kept(
      f, type_id::HudPiece, SelectionStart::keep,
      [](FrameObject& o) { return value(o, alt::HudPiece::phase) == menu::kPhaseArrived; },
      [&](InstanceList& list) {
        const double pitch = (kArrivalPitchBase + random_int(kArrivalPitchSpread)) / kPercent;
        play_menu_channel_sound(f, sound_id::menu_arrival, pitch, menu::centre_x(*first_selected(list)), kArrivalSoundDb,
                                sound_channel::menu_arrival);
      });
}

void play_menu_channel_sound(GameFrame& f, sound_id::SoundId sound, double frequency, double x, double volume_db,
                             sound_channel::SoundChannel channel) {
  menu::play_channel_sound(f, sound, frequency, x, volume_db, channel, {type_id::HudPiece});
}
