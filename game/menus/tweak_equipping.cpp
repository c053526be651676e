// The input of the tweaks pages, and page 10's side of it: the player picks a stack slot, then the
// owned tweak to put into it. The description text follows the cursor, pulse rings mark the slot
// under the cursor and the chosen one.

#include "game/kit/function_groups.h"
#include "game/menus/menu_leaves.h"
#include "game/menus/pause_menu.h"
#include "game/menus/stack_slot_and_crafting_rows.h"
#include "game/menus/tweaks_page.h"
#include "game/objects/factories.h"
#include "runtime/scene/array_object.h"
#include "runtime/scene/backdrop.h"
#include "runtime/scene/text_holder.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace {

using namespace alt::HudPiece::MenuPiece;

// Table columns (1-based).
constexpr int kDescriptionColumn = 3;
// Copies of the tweak sitting in stack slots. The owned column less this one is what can still be
// equipped: check_tweak_choice adds one for the tweak put in, equip_tweak takes one off for the
// tweak replaced.
constexpr int kEquippedColumn = 4;
constexpr int kListRowColumn = 5;
constexpr int kRecipeDescriptionColumn = 3;

// The title stands centred, 76 pixels down; the description 6 below its panel's point and 100
// above the view while it is made.
constexpr double kDescriptionBelowPanel = 6;
constexpr double kDescriptionStartY = -100;

// The slot panels: grey, the one under the cursor white and 1.45 times wide after a step; the
// others dark red once a slot is chosen.
constexpr uint8_t kOtherSlotGrey = 127;
constexpr Color kRefusedSlotTint{157, 0, 0, 255};
constexpr float kSteppedSlotWidth = 1.45f;
// The rings of the slot under the cursor start at clock 50, every quarter second.
constexpr double kRingsFrom = 50;
constexpr double kRingPeriod = 0.25;
// The rings (opacity lost per second, width gained per second, size factor; each starts at 100 %).
constexpr double kPulseFade = 250, kPulseGrowth = 80;
constexpr double kChosenFade = 500, kChosenGrowth = 1400;
// The growth is negative, so this ring starts at 2.5 times its size and closes in on the slot,
// where the other two widen.
constexpr double kEquippedFade = 350, kEquippedGrowth = -1200, kEquippedSize = 2.5;
constexpr int kRingFrame = 15;
// The controller as a list across (-90 degrees, frame 14) or down (0 degrees, frame 11).
constexpr float kAcrossAngle = -90.0f;
constexpr int kAcrossFrame = 14;
constexpr int kDownFrame = 11;
// The list arrows stand on the view's middle and bounce 2 units a second.
constexpr double kArrowBounceRate = 2;
constexpr double kListArrowIcons = 2;
// The challenge level at which an equipped tweak is remembered.
constexpr double kRememberedChallenge = 2;
// The box id of a tweak's count is this less the tweak's list row: row 3 has box -503.
constexpr double kCountBoxFirst = -500;


// The result can be null: check_tweak_choice and equip_tweak return on it, the text lookups pass
// it on to cell_of, which reads 0.
Array* table(GameFrame& f, int type) { return f.first_data<Array>(type); }
int whole(double v) { return trunc_i32(v); }
double cell_of(Array* a, int column, int row) { return a != nullptr ? a->get2(column, row).as_number() : 0; }

bool is_slot_panel(FrameObject& o) {
  const double id = value(o, alt::HudPiece::piece_id);
  return menu::is_menu_piece(o) && id >= tweaks::kFirstSlotPanel && id <= tweaks::kLastSlotPanel;
}

// The first marker found, or null. Rings depend on it: without a marker the slot panels get none,
// and a new ring is placed behind it.
FrameObject* page_marker(GameFrame& f) {
  FrameObject* marker = nullptr;
  for_each_instance(f, type_id::Effects, [&](FrameObject& o, int) {
    if (marker == nullptr && value(o, alt::Effects::type) == effect_kind::page_marker) marker = &o;
  });
  return marker;
}

// The every-quarter-second ring of one slot panel, from its own clock.
void pulse_every_quarter(GameFrame& f, FrameObject& panel, menu::RepeatClock& clock) {
  // The marker is tested first, so the clock is not asked, and no ring falls due, while there is
  // no marker.
  if (page_marker(f) == nullptr || !clock.due(f.total_time, kRingPeriod)) return;
  tweaks::make_pulse_ring(f, panel, kPulseFade, kPulseGrowth, 1);
}

// Runs after run_stack_slot_list has turned all slot panels grey, so this white has to come second
// to last.
void highlight_stack_slot(GameFrame& f, FrameObject& panel) {
  hud::set_rgb(panel, 255, 255, 255);
  // The width starts from the image's, not from the panel's current one, so several steps in a row
  // do not multiply the 1.45.
  if (scene_table(f).has_cached(HT_SLOT(), "choicechanged")) hud::set_width(panel, menu::image_width(panel) * kSteppedSlotWidth);
  if (tweaks::clock(f) >= kRingsFrom) pulse_every_quarter(f, panel, f.state<tweaks::TweaksState>().slot_under_cursor);
}

// Runs in the update in which the slot is chosen. The red stays afterwards because
// run_stack_slot_list, which repaints the panels grey, no longer runs once "whatmenu" is 1.
void mark_chosen_stack_slot(GameFrame& f) {
  // "choicemade0" counts from 0, so choice 2 is the panel two ids after the first.
  const double chosen = scene_number(f, HT_SLOT(), "choicemade0") + tweaks::kFirstSlotPanel;
  for_each_where(
      f, type_id::HudPiece, SelectionStart::select_all,
      [chosen](FrameObject& o) { return is_slot_panel(o) && value(o, alt::HudPiece::piece_id) != chosen; },
      [](FrameObject& o) { hud::set_rgb(o, kRefusedSlotTint.r, kRefusedSlotTint.g, kRefusedSlotTint.b); });
  FrameObject* panel = nullptr;
  for_each_instance(f, type_id::HudPiece, [&](FrameObject& o, int) {
    if (panel == nullptr && value(o, alt::HudPiece::piece_id) == chosen) panel = &o;
  });
  if (panel != nullptr && page_marker(f) != nullptr) tweaks::make_pulse_ring(f, *panel, kChosenFade, kChosenGrowth, 1);
}

void show_description_at_slot(GameFrame& f) {
  Array* tweak_table = table(f, type_id::TweakTable);
  // The cursor counts from 0 and the slot keys from 1: cursor 0 reads "StackSlot1". The number
  // held there is the tweak's row in the table.
  const double held = tweaks::stack_slot(f, scene_number(f, HT_SLOT(), "choicemenu") + 1);
  tweaks::replace_description(f, cell_of(tweak_table, kDescriptionColumn, whole(held)));
}

void show_listed_tweak_text(GameFrame& f) {
  // The list is shown in the order of "slotorder", so a cursor position is not a table row.
  // Position 0 takes entry 1; if that entry is 7, the text comes from row 7 of the craft or tweak
  // table, depending on the page.
  const int r = slot_order_entry(scene_table(f).get_string_cached(HT_SLOT(), "slotorder"),
                                 whole(scene_number(f, HT_SLOT(), "choicemenu") + 1));
  const bool crafting = tweaks::page(f) == pause_page::crafting;
  Array* source = table(f, crafting ? type_id::CraftTable : type_id::TweakTable);
  tweaks::replace_description(f, cell_of(source, crafting ? kRecipeDescriptionColumn : kDescriptionColumn, r));
}

// The n-th description text stands on the (n mod count)-th description panel.
void place_descriptions(GameFrame& f) {
  FrameObject& view = menu::view(f);
  with_kept(
      f, type_id::MenuElement, SelectionStart::select_all,
      [](FrameObject& o) { return value(o, alt::MenuElement::element_id) == tweaks::kDescriptionText; },
      [&](InstanceList& texts) {
        with_kept(
            f, type_id::HudPiece, SelectionStart::select_all,
            [](FrameObject& o) {
              return menu::is_menu_piece(o) && value(o, alt::HudPiece::piece_id) == tweaks::kDescriptionPanel;
            },
            [&](InstanceList&) {
              int k = 0;
              for_each_selected(texts, [&](FrameObject* text) {
                // The panels are kept selected around this loop so that the partner is picked from
                // the description panels, not from all HUD pieces.
                FrameObject& panel = *partner(f, type_id::HudPiece, k++);
                // Offsets are relative to the view, and half the width centres the text on the
                // panel's point: panel at 900, view at 260 and a text 200 wide give 540.
                value(*text, alt::MenuElement::offset_x) =
                    panel.exact_x - view.exact_x - value(*text, alt::MenuElement::width) / 2;
                value(*text, alt::MenuElement::offset_y) = panel.exact_y + kDescriptionBelowPanel - view.exact_y;
              });
            });
      });
}

void place_list_arrows(GameFrame& f) {
  FrameObject& view = menu::view(f);
  const double x = view.exact_x + global_number(f, global_value::view_width) / 2;
  with_kept(
      f, type_id::HudPiece, SelectionStart::select_all,
      [](FrameObject& o) {
        const double id = value(o, alt::HudPiece::piece_id);
        return menu::is_menu_piece(o) && (id == tweaks::kUpperListArrow || id == tweaks::kLowerListArrow);
      },
      [&](InstanceList& arrows) {
        for_each_selected(arrows, [&](FrameObject* o) {
          // Both arrows are hidden and centred anew on each call, before scroll_menu_page_y runs
          // with them still selected. The bounce grows with the time passed, not per update: half
          // a second adds 1.
          o->set_visible(false);
          o->set_x(x);
          value(*o, alt::HudPiece::ListArrow::bounce) += kArrowBounceRate * menu::dt();
        });
        scroll_menu_page_y(f);
      });
}

void show_list_arrow_icons(GameFrame& f) {
  with_kept(
      f, type_id::PromptIcon, SelectionStart::select_all,
      [](FrameObject& o) { return value(o, alt::PromptIcon::kind) == kListArrowIcons; },
      [&](InstanceList& icons) {
        for_each_selected(icons, [](FrameObject* o) {
          o->set_visible(false);
          o->move_to_front();
        });
        draw_choice_list_b(f);
      });
}

// Shows how many copies are free: 3 owned and 1 equipped give 2. Call it after the equipped column
// has changed, as it reads the count from the table.
void update_count_box(GameFrame& f, Array& tweak_table, int tweak) {
  const double box = kCountBoxFirst - cell_of(&tweak_table, kListRowColumn, tweak);
  const double free = static_cast<double>(whole(cell_of(&tweak_table, menu::kOwnedColumn, tweak))) -
                      whole(cell_of(&tweak_table, kEquippedColumn, tweak));
  for_each_instance(f, type_id::Textbox, [&](FrameObject& o, int) {
    if (value(o, alt::Textbox::box_id) != box) return;
    value(o, alt::Textbox::text_id) = free;
    value(o, alt::Textbox::refresh) = 1;
  });
}

}  // namespace

namespace tweaks {

// Tells the texts to leave but does not destroy them here, so an old and a new description can
// exist at once; place_descriptions therefore handles several.
void end_descriptions(GameFrame& f) {
  for_each_instance(f, type_id::MenuElement, [](FrameObject& o, int) {
    if (value(o, alt::MenuElement::element_id) == kDescriptionText) value(o, alt::MenuElement::advance) = menu::kLeave;
  });
}

void create_description(GameFrame& f, double text_id) {
  FrameObject& view = menu::view(f);
  // Made above the view, out of sight; place_descriptions then sets the offsets that bring it to
  // its panel.
  Sprite* text = create_object_as<Sprite>(type_id::MenuElement, trunc_i32(view.exact_x), trunc_i32(view.exact_y + kDescriptionStartY));
  f.create_object(text, menu::hud_layer(f));
  value(*text, alt::MenuElement::element_id) = kDescriptionText;
  value(*text, alt::MenuElement::text_id) = text_id;
}

void replace_description(GameFrame& f, double text_id) {
  // Old and new texts carry the same element id, and end_descriptions goes by that id alone, so
  // the old ones are dismissed before the new one is made.
  end_descriptions(f);
  create_description(f, text_id);
}

// Turns the cursor piece for a list across or down, then runs the step while that piece is still
// selected. The step is a plain function pointer, so a lambda given here cannot capture and must
// use the frame it is passed.
void set_choice_controller(GameFrame& f, bool across, void (*step)(GameFrame&)) {
  with_kept(
      f, type_id::HudPiece, SelectionStart::select_all, [](FrameObject& o) { return menu::has_role(o, menu::kCursorRole); },
      [&](InstanceList& controllers) {
        for_each_selected(controllers, [across](FrameObject* o) {
          value(*o, axis) = across ? 1 : 0;
          sprite_of(*o).set_angle(across ? kAcrossAngle : 0.0f);
          hud::show_frame(*o, "LastInterface", across ? kAcrossFrame : kDownFrame);
        });
        step(f);
      });
}

void play_refusal(GameFrame& f) { play_menu_channel_sound(f, sound_id::back, 1, 0, -3, sound_channel::menu_choice); }

// The fade sets how long a ring lasts: from 100 %, 250 a second takes 0.4 seconds, longer than the
// 0.25 second period, so the repeating rings overlap. 500 a second takes 0.2.
void make_pulse_ring(GameFrame& f, FrameObject& at, double fade, double growth, double size) {
  Sprite& ring = hud::create_piece(f, at.exact_x, at.exact_y, menu::hud_layer(f), hud_piece_kind::pulse_ring);
  hud::show_frame(ring, "LastInterface", kRingFrame);
  value(ring, alt::HudPiece::PulseRing::opacity) = menu::kRingOpacity;
  value(ring, alt::HudPiece::PulseRing::fade) = fade;
  value(ring, alt::HudPiece::PulseRing::growth) = growth;
  if (size != 1) {
    hud::set_width(ring, hud::width_of(ring) * size);
    hud::set_height(ring, hud::height_of(ring) * size);
  }
  if (FrameObject* marker = page_marker(f)) ring.move_behind(*marker);
}

void centre_title(GameFrame& f) {
  const double width = global_number(f, global_value::view_width);
  for_each_instance(f, type_id::MenuElement, [width](FrameObject& o, int) {
    if (value(o, alt::MenuElement::element_id) != kTitleText) return;
    // Uses the text's own width: a view 1280 wide and a title 300 wide give 640 - 150 = 490.
    value(o, alt::MenuElement::offset_x) = width / 2 - value(o, alt::MenuElement::width) / 2;
    value(o, alt::MenuElement::offset_y) = menu::kTitleY;
  });
}

FrameObject& create_backdrop(GameFrame& f) {
  FrameObject& view = menu::view(f);
  TiledBackdrop* backdrop = create_object_as<TiledBackdrop>(type_id::ScrollingPattern, trunc_i32(view.exact_x), trunc_i32(view.exact_y));
  f.create_object(backdrop, menu::hud_layer(f));
  // Starts fully transparent. Nothing here raises the alpha; the reference returned lets the
  // caller do it.
  backdrop->color.a = 0;
  return *backdrop;
}

// The tweak number held in slot n, counted from 1: 3 reads "StackSlot3". Without story flags the
// result is 0, which equip_tweak treats as an empty slot.
double stack_slot(GameFrame& f, double n) {
  Hashtable* story = f.story_flags();
  return story != nullptr ? story->get_number(concat_string_int("StackSlot", whole(n))) : 0;
}

void show_in_value_texts(GameFrame& f, double n) {
  // The cast is unchecked, so every ValueText instance has to be a TextHolder.
  for_each_instance(f, type_id::ValueText, [n](FrameObject& o, int) { static_cast<TextHolder&>(o).set_number(n); });
}

}  // namespace tweaks

void run_tweaks_page_input(GameFrame& f) {
  Hashtable* scene = menu::scene(f);
  if (scene == nullptr) return;
  tweaks::centre_title(f);
  // Read afresh at each test, because run_stack_slot_list can set "whatmenu" to 1; the tweak list
  // then already runs in the same update.
  auto list = [&] { return scene->get_number_cached(HT_SLOT(), "whatmenu"); };
  if (tweaks::page(f) == pause_page::tweaks && list() == 0) run_stack_slot_list(f);
  if (tweaks::page(f) == pause_page::crafting) update_menu_icons(f);
  if (list() == 1) {
    // The limit is the last position, counted from 0: 12 entries give 11. It is set before
    // run_tweak_list, whose step moves the cursor.
    scene->set_double_cached(HT_SLOT(), "choicemenulimit", scene->get_number_cached(HT_SLOT(), "choicemenucount2") - 1);
    run_tweak_list(f);
  }
  with_kept(
      f, type_id::HudPiece, SelectionStart::select_all, [](FrameObject& o) { return menu::has_role(o, menu::kSidePanelRole); },
      [&](InstanceList&) { mark_menu_page_tabs(f); });
  if (list() == 2) run_craft_confirm(f);
  draw_pause_slots(f);
  if (count_where(f, type_id::HudPiece, SelectionStart::select_all, [](FrameObject& o) {
        return menu::has_role(o, menu::kCursorRole) && value(o, last_move) != 0;
      }) > 0) {
    // Asks for a new description after a cursor move. The lists have already run by now, so they
    // act on the key in the next update.
    scene->set_double_if_absent_cached(HT_SLOT(), "tweaksplain", 0);
  }
  place_descriptions(f);
  // The counter is shared scratch: handle_tweak_choice leaves a table row in it, so it is cleared
  // before the slot order is read.
  global_number(f, global_value::scratch_counter) = 0;
  read_slot_order(f);
  place_list_arrows(f);
  if (tweaks::page(f) == pause_page::crafting) show_list_arrow_icons(f);
  if (scene->has_cached(HT_SLOT(), "endpause")) {
    // When the page is ending, no choice is left behind for a later page. The keys ignore case, so
    // these are the "choicemade0" and "choicemade1" tested elsewhere.
    scene->remove("ChoiceMade0");
    scene->remove("ChoiceMade1");
  }
}

void run_stack_slot_list(GameFrame& f) {
  const GameTable scene = scene_table(f);
  const double under_cursor = scene_number(f, HT_SLOT(), "choicemenu") + tweaks::kFirstSlotPanel;
  for_each_where(f, type_id::HudPiece, SelectionStart::select_all, is_slot_panel,
                 [](FrameObject& o) { hud::set_rgb(o, kOtherSlotGrey, kOtherSlotGrey, kOtherSlotGrey); });
  for_each_where(
      f, type_id::HudPiece, SelectionStart::select_all,
      [under_cursor](FrameObject& o) { return is_slot_panel(o) && value(o, alt::HudPiece::piece_id) == under_cursor; },
      [&](FrameObject& o) { highlight_stack_slot(f, o); });
  tweaks::set_choice_controller(f, true, [](GameFrame& g) {
    Hashtable* s = g.story_flags();
    // The last slot's position has to be known before the cursor moves: 5 slots give 4.
    scene_table(g).set_double_cached(HT_SLOT(), "choicemenulimit", (s != nullptr ? s->get_number_cached(HT_SLOT(), "stackslots") : 0) - 1);
    move_choice_cursor_b(g);
  });
  // Only the presence of "tweaksplain" counts, not its value of 0. Removing it makes the
  // description change once per request instead of in each update.
  if (scene.has_cached(HT_SLOT(), "tweaksplain")) {
    scene.remove("tweaksplain");
    show_description_at_slot(f);
  }
  if (scene.has_cached(HT_SLOT(), "choicemade0")) {
    scene.set_double_cached(HT_SLOT(), "whatmenu", 1);
    // Both lists share "choicemenu" as their cursor. The tweak list takes back its position saved
    // in "choicemenu2", and an old "choicemade1" is dropped so that no tweak is chosen at once.
    scene.set_double_cached(HT_SLOT(), "choicemenu", scene_number(f, HT_SLOT(), "choicemenu2"));
    scene.remove("ChoiceMade1");
    scene.set_double_if_absent_cached(HT_SLOT(), "tweaksplain", 0);
    mark_chosen_stack_slot(f);
  }
  if (scene.has_cached(HT_SLOT(), "choiceback")) scene.set_double_if_absent_cached(HT_SLOT(), "endpause", pause_page::statue);
}

void run_tweak_list(GameFrame& f) {
  const GameTable scene = scene_table(f);
  if (tweaks::page(f) == pause_page::tweaks) {
    const double chosen = scene_number(f, HT_SLOT(), "choicemade0") + tweaks::kFirstSlotPanel;
    // Only the chosen slot pulses here, on a clock of its own, apart from the one used for the
    // slot under the cursor.
    for_each_where(
        f, type_id::HudPiece, SelectionStart::select_all,
        [chosen](FrameObject& o) { return is_slot_panel(o) && value(o, alt::HudPiece::piece_id) == chosen; },
        [&](FrameObject& o) { pulse_every_quarter(f, o, f.state<tweaks::TweaksState>().chosen_slot); });
  }
  double& scrolled = global_number(f, global_value::scratch_toggle);
  // Cleared first because the global is shared scratch: a value left by other code would be taken
  // for a scroll and shift the recipe pictures.
  scrolled = 0;
  tweaks::set_choice_controller(f, false, scroll_choice_menu);
  if (scrolled != 0) {
    for_each_instance(f, type_id::HudPiece, [&](FrameObject& o, int) {
      if (hud::is_kind(o, hud_piece_kind::recipe_component_picture)) o.set_y(o.exact_y + scrolled);
    });
  }
  if (scene.has_cached(HT_SLOT(), "tweaksplain")) {
    scene.remove("tweaksplain");
    show_listed_tweak_text(f);
  }
  if (tweaks::page(f) == pause_page::tweaks) handle_tweak_choice(f);
  if (tweaks::page(f) == pause_page::crafting) handle_recipe_choice(f);
}

void handle_tweak_choice(GameFrame& f) {
  const GameTable scene = scene_table(f);
  if (scene.has_cached(HT_SLOT(), "choicemade1")) {
    // The choice is handed on through two globals: the counter holds the table row of the picked
    // tweak, the angle the number of the tweak now in the slot. check_tweak_choice reads both,
    // equip_tweak the first.
    global_number(f, global_value::scratch_counter) =
        slot_order_entry(scene.get_string_cached(HT_SLOT(), "slotorder"), whole(scene_number(f, HT_SLOT(), "choicemenu") + 1));
    global_number(f, global_value::scratch_angle) = tweaks::stack_slot(f, scene_number(f, HT_SLOT(), "choicemade0") + 1);
    check_tweak_choice(f);
  }
  // Tested after the choice, not instead of it: picking the tweak already in the slot makes
  // check_tweak_choice set "choiceback", and the return to the slots happens right here.
  if (scene.has_cached(HT_SLOT(), "choiceback")) {
    scene.set_double_cached(HT_SLOT(), "whatmenu", 0);
    // The list position is saved before the next line overwrites the shared cursor with the slot's
    // position.
    scene.set_double_cached(HT_SLOT(), "choicemenu2", scene_number(f, HT_SLOT(), "choicemenu"));
    scene.set_double_cached(HT_SLOT(), "choicemenu", scene_number(f, HT_SLOT(), "choicemade0"));
    scene.set_double_if_absent_cached(HT_SLOT(), "tweaksplain", 0);
    // Left in place, the key would make run_stack_slot_list end the whole page in the next update.
    scene.remove("ChoiceBack");
    tweaks::show_in_value_texts(f, scene_number(f, HT_SLOT(), "choicemenu"));
    clear_choice_made(f);
  }
}

void check_tweak_choice(GameFrame& f) {
  const GameTable scene = scene_table(f);
  Array* tweak_table = table(f, type_id::TweakTable);
  if (tweak_table == nullptr) return;
  const int t = whole(global_number(f, global_value::scratch_counter));
  const double old = global_number(f, global_value::scratch_angle);
  auto owned = [&] { return cell_of(tweak_table, menu::kOwnedColumn, t); };
  auto equipped = [&] { return cell_of(tweak_table, kEquippedColumn, t); };
  // No free copy: the choice is refused and the player stays in the list.
  if (owned() <= equipped()) {
    scene.remove("ChoiceMade1");
    tweaks::play_refusal(f);
  }
  if (t == old) {
    scene.remove("ChoiceMade1");
    scene.set_double_if_absent_cached(HT_SLOT(), "choiceback", 0);
    tweaks::play_refusal(f);
  }
  // "choiceback" covers both a press of back and the same tweak picked again; in either case
  // nothing is equipped. With 2 owned and 1 equipped the choice passes and the equipped count
  // becomes 2.
  if (!scene.has_cached(HT_SLOT(), "choiceback") && owned() > equipped()) {
    scene.set_double_cached(HT_SLOT(), "whatmenu", 0);
    scene.set_double_cached(HT_SLOT(), "choicemenu2", scene_number(f, HT_SLOT(), "choicemenu"));
    scene.set_double_cached(HT_SLOT(), "choicemenu", scene_number(f, HT_SLOT(), "choicemade0"));
    tweaks::show_in_value_texts(f, scene_number(f, HT_SLOT(), "choicemenu"));
    scene.set_double_if_absent_cached(HT_SLOT(), "tweaksplain", 0);
    // Counted before equip_tweak, which redraws this tweak's count box from the table and does not
    // add the copy itself.
    tweak_table->set_double2(kEquippedColumn, t, equipped() + 1);
    equip_tweak(f);
  }
}

// Expects "choicemade0" and the row in the scratch counter still set, and the new copy already
// counted by check_tweak_choice.
void equip_tweak(GameFrame& f) {
  const GameTable scene = scene_table(f);
  Hashtable* story = f.story_flags();
  Array* tweak_table = table(f, type_id::TweakTable);
  if (story == nullptr || tweak_table == nullptr) return;
  const double chosen = scene_number(f, HT_SLOT(), "choicemade0");
  const int slot = whole(chosen + 1);
  const int t = whole(global_number(f, global_value::scratch_counter));
  FrameObject* panel = nullptr;
  for_each_instance(f, type_id::HudPiece, [&](FrameObject& o, int) {
    if (panel == nullptr && value(o, alt::HudPiece::piece_id) == chosen + tweaks::kFirstSlotPanel) panel = &o;
  });
  if (panel != nullptr && page_marker(f) != nullptr) {
    tweaks::make_pulse_ring(f, *panel, kEquippedFade, kEquippedGrowth, kEquippedSize);
  }
  // The tweak being replaced. A slot that held nothing (no key, or no tweak row) gives nothing back.
  const int old = whole(tweaks::stack_slot(f, slot));
  // The number serves as a table row, so it must lie within the table. When tweak 5 replaces tweak
  // 3, row 3 loses the one that row 5 gained, and the total equipped stays the same.
  if (old >= 1 && old <= tweak_table->size_y()) {
    tweak_table->set_double2(kEquippedColumn, old, cell_of(tweak_table, kEquippedColumn, old) - 1);
    update_count_box(f, *tweak_table, old);
  }
  update_count_box(f, *tweak_table, t);
  // The slot's key is written even where a save lacks it, so the equipped copy is never lost.
  const std::string slot_key = concat_string_int("StackSlot", slot);
  story->set_double_if_absent(slot_key, t);
  story->set_double(slot_key, t);
  if (global_number(f, global_value::challenge_level) == kRememberedChallenge) {
    // Added only if missing, so a value already stored is kept.
    story->set_double_if_absent_cached(HT_SLOT(), "tweak_was_used", 0);
  }
  tweaks::end_descriptions(f);
  // Removed last, as the slot is read from it above. If it stayed, run_stack_slot_list would take
  // it for a new choice and reopen the tweak list.
  scene.remove("ChoiceMade0");
}
