// The developer keys of the Level, live only while debug_mode is 1: jumps between save slots, a
// free camera and a mouse-carried protagonist, switches, equipment, debug scores, and the
// recorder of which dialogue lines follow which (the text links in rows 4 and 5 of the dialogue
// table). Nothing here runs in normal play.

#include <SDL_keycode.h>

#include <algorithm>
#include <string>

#include "game/cutscenes/cutscene_keys.h"
#include "game/dialogue/dialogue.h"
#include "game/kit/event_kit.h"
#include "game/kit/function_groups.h"
#include "game/kit/fight_tools.h"
#include "game/common/small_function_groups.h"
#include "game/objects/level_layers.h"
#include "game/common/player_hold.h"
#include "game/objects/factories.h"
#include "game/objects/object_groups.h"
#include "game/objects/object_types.h"
#include "game/objects/story_flag_names.h"
#include "game/rooms/rooms.h"
#include "runtime/platform/control_bindings.h"
#include "runtime/platform/game_manager.h"
#include "runtime/platform/keys.h"
#include "runtime/scene/array_object.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"
#include "runtime/scene/text_holder.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"

namespace {


// SDL's own number for the right button: 1 is left, 2 is middle, 3 is right.
constexpr int kRightMouseButton = 3;
constexpr int kStartFrame = 0;
// debug_scroll_override holds 0 in normal play; 1, set by right Ctrl+7, only hides HUD pieces; 2
// also hands the camera to the keypad. Tests for "at least 1" therefore cover both debug views.
constexpr double kFreeCamera = 2;
constexpr double kReloadRequest = 2;          // restart_request: reload the slot at the title
constexpr double kMouseCarryDrop = 48;         // the box hangs this far below the pointer
// Negative is upward, since y grows down the screen.
constexpr double kBigJumpSpeed = -800;
constexpr double kFullBreath = 1000;
constexpr double kTintRatePerSecond = 120;
constexpr double kFreeCameraSpeed = 200;       // pixels per second
constexpr double kLockedCameraSpeed = 100;
// The table's height is also the recording switch: F6 resizes the dialogue table to 5 rows, and
// text_links records in each pass that finds exactly this height.
constexpr int kTextLinkRows = 5;               // rows 4 and 5 hold the links while recording
constexpr int kLinkFirstRow = 4, kLinkListRow = 5;
// Spreads the index build over several passes. The build sweeps the table three times, so 1000
// lines take 3000 steps, or 15 passes.
constexpr int kLinkStepsPerPass = 200;
constexpr double kQuadReservePerBurst = 8;
constexpr int kValueTextRight = 32, kValueTextUp = 94;  // the value readout's place from the view edges
// The title frame's save slots, by the keypad keys 8, 9, 4, 5 and 6.
constexpr SDL_Keycode kSlotKeys[] = {SDLK_KP_8, SDLK_KP_9, SDLK_KP_4, SDLK_KP_5, SDLK_KP_6};
constexpr const char* kDebugBoxOpening = "{bub05}{lock}{font02}{skip1000}{life010}{dye01}TEST (ignore this){dye00}";

// One-shot actions and toggles ask pressed(). held() serves the modifier keys and the movements
// that are scaled by dt().
bool pressed(SDL_Keycode k) { return is_key_pressed(k); }
bool held(SDL_Keycode k) { return is_key_down(k); }

// A reference into the protagonist's own values, so an assignment to m(...) changes the object
// directly.
double& m(GameFrame& f, alt::ValueSlot slot) { return value(protagonist(f), slot); }

// Only notes the wanted frame; the caller carries on, so the rest of the key handling still runs
// in this pass.
void go_to_title(GameFrame& f) { f.pending_frame_index = kStartFrame; }

// The slot and the request travel to the title frame as global numbers. Both are needed: the slot
// says what to load, the request that it should be loaded at once.
void reload_slot(GameFrame& f, double slot) {
  global_number(f, global_value::restart_slot) = slot;
  global_number(f, global_value::restart_request) = kReloadRequest;
  go_to_title(f);
}

// Runs only with right Ctrl and left Shift up, because keypad 8, 4, 5 and 6 steer the free camera
// while right Ctrl is down. Home reloads the try-again slot and leaves save_slot as it is; the
// keypad keys change both.
void debug_slot_keys(GameFrame& f, Hashtable& scene) {
  double& save_slot = global_number(f, global_value::save_slot);
  if (pressed(SDLK_INSERT)) save_game_call(f, kCheckpointSlot);
  if (pressed(SDLK_HOME)) reload_slot(f, try_again_slot(f));
  if (pressed(SDLK_KP_1)) scene.set_int_if_absent_cached(HT_SLOT(), "newgame+", 0);
  for (int i = 0; i < 5; ++i) {
    if (!pressed(kSlotKeys[i])) continue;
    // save_slot is a reference to the global number, so the game also saves to the chosen slot
    // from now on. Keypad 9 stands at index 1 and picks slot 2.
    save_slot = i + 1;
    reload_slot(f, save_slot);
  }
}

void free_camera_keys(GameFrame& f) {
  if (global_number(f, global_value::debug_scroll_override) != kFreeCamera) return;
  FrameObject& scroll = *first_of(f, type_id::Scroll);
  // Scaled by the pass time, so the speed does not depend on the pass rate: a pass of 0.02 s moves
  // the camera 4 pixels. The moves start from exact_x and exact_y, so that fractions of a pixel
  // add up.
  const double step = dt() * kFreeCameraSpeed;
  if (held(SDLK_KP_8)) scroll.set_y(scroll.exact_y - step);
  if (held(SDLK_KP_4)) scroll.set_x(scroll.exact_x - step);
  if (held(SDLK_KP_5)) scroll.set_y(scroll.exact_y + step);
  if (held(SDLK_KP_6)) scroll.set_x(scroll.exact_x + step);
  // The scroll object keeps its position in several values besides the object's own place. All of
  // them get the new place, so that none still holds an older one for the camera to return to.
  for (alt::ValueSlot slot : {alt::Scroll::x, alt::Scroll::gox, alt::Scroll::forcex, alt::Scroll::slidex}) {
    value(scroll, slot) = scroll.exact_x;
  }
  for (alt::ValueSlot slot : {alt::Scroll::y, alt::Scroll::goy, alt::Scroll::forcey, alt::Scroll::slidey}) {
    value(scroll, slot) = scroll.exact_y;
  }
}

// Called in every pass, since it must also see the button's release. mousemoving remembers that a
// carry is under way, so the clean-up in the second branch runs once per carry.
void mouse_carry(GameFrame& f) {
  if (is_mouse_down(kRightMouseButton)) {
    m(f, alt::Mother::mousemoving) = 1;
    // With both multipliers at 0 and the position written anew in each pass, the pointer alone
    // decides where the protagonist is. With the pointer at y 100 the box stands at 148.
    m(f, alt::Mother::multix) = 0;
    m(f, alt::Mother::multiy) = 0;
    m(f, alt::Mother::x) = f.get_mouse_x();
    m(f, alt::Mother::y) = f.get_mouse_y() + kMouseCarryDrop;
    m(f, alt::Mother::speed2) = 1;
  } else if (m(f, alt::Mother::mousemoving) == 1) {
    // The multipliers are written after this call, so they end at 1 whatever it leaves. That also
    // undoes the 0.25 that key 6 puts into multiy.
    zero_player_state(f);
    m(f, alt::Mother::multix) = 1;
    m(f, alt::Mother::multiy) = 1;
    m(f, alt::Mother::mousemoving) = 0;
  }
}

void debug_number_keys(GameFrame& f, Hashtable& story) {
  // Despite its name this is the slow-motion timer: key 1 fills it with 500, key 2 empties it and
  // returns time_scale to 1.
  double& shake = global_number(f, global_value::slow_motion_timer);
  if (pressed(SDLK_1)) shake = 500;
  if (pressed(SDLK_2)) {
    game_manager().time_scale = 1.0f;
    shake = 0;
  }
  if (pressed(SDLK_3)) game_manager().time_scale = 2.0f;
  if (pressed(SDLK_4)) game_manager().time_scale = 4.0f;
  // Toggles here are written as 1 minus the value, which flips 0 and 1 and relies on the number
  // being one of the two.
  if (pressed(SDLK_5)) global_number(f, global_value::debug_toggle_5) = 1 - global_number(f, global_value::debug_toggle_5);
  if (pressed(SDLK_6)) m(f, alt::Mother::multiy) = 0.25;
  if (pressed(SDLK_7)) {
    text(*first_of(f, type_id::ViewAnchor), alt::ViewAnchor::newsong).clear();
    global_number(f, global_value::music_enabled) = 1 - global_number(f, global_value::music_enabled);
  }
  if (pressed(SDLK_8)) story.set_double_cached(HT_SLOT(), "night", 1 - story.get_number_cached(HT_SLOT(), "night"));
  if (pressed(SDLK_9)) global_number(f, global_value::hit_stop_timer) = 20;
}

void debug_ctrl_number_keys(GameFrame& f, Hashtable& story) {
  double& override_view = global_number(f, global_value::debug_scroll_override);
  if (pressed(SDLK_7)) override_view = 1 - override_view;
  if (pressed(SDLK_9)) override_view = kFreeCamera;
  if (pressed(SDLK_8)) {
    // The first three calls make sure the keys exist, the next three overwrite them, so a press in
    // the middle of a running roulette begins again from mode 0, type 0 and time 2000.
    story.set_int_if_absent_cached(HT_SLOT(), "roulette_mode", 0);
    story.set_int_if_absent_cached(HT_SLOT(), "roulette_type", 0);
    story.set_int_if_absent_cached(HT_SLOT(), "roulette_time", 0);
    story.set_int_cached(HT_SLOT(), "roulette_mode", 0);
    story.set_int_cached(HT_SLOT(), "roulette_type", 0);
    story.set_int_cached(HT_SLOT(), "roulette_time", 2000);
  }
}

// Changes visibility only: the objects stay in the frame, which is why F1 can bring back what F2
// hid. The casts give type ids and group ids one common type for the list.
void show_world(GameFrame& f, bool shown) {
  for (int list : {int(type_id::Platform), int(group_id::Solids), int(type_id::NPC), int(type_id::Demo)}) {
    for_each_instance(f, list, [&](FrameObject& o) { o.set_visible(shown); });
  }
  protagonist(f).set_visible(shown);
}

// Runs in each pass while the scene variable "lockedgame" exists, so a letterbox bar created later
// is removed as well. Unlike the free camera it moves only the scroll object and leaves its stored
// positions alone.
void locked_game_camera(GameFrame& f) {
  for_each_instance(f, type_id::HudPiece, [](FrameObject& o) {
    if (value(o, alt::HudPiece::kind) == hud_piece_kind::letterbox_bar) o.destroy();
  });
  FrameObject& scroll = *first_of(f, type_id::Scroll);
  const double step = dt() * kLockedCameraSpeed;
  if (held(SDLK_RIGHT)) scroll.set_x(scroll.exact_x + step);
  if (held(SDLK_LEFT)) scroll.set_x(scroll.exact_x - step);
  if (held(SDLK_DOWN)) scroll.set_y(scroll.exact_y + step);
  if (held(SDLK_UP)) scroll.set_y(scroll.exact_y - step);
}

// A developer text box showing the text, laid out at once.
void show_debug_box(GameFrame& f, const std::string& body) {
  // Nothing is written to the anchor when no box could be made.
  Sprite* box = create_object_as<Sprite>(type_id::MenuElement, 0, 0);
  if (box == nullptr) return;
  f.create_object(box, level_layer::text);
  FrameObject& anchor = *first_of(f, type_id::ViewAnchor);
  // The text goes through the view anchor: the raw body into dialogue_text, skip_text to process
  // it, then the result from dialogue_text_processed into the box. The order matters, and the
  // anchor's former dialogue text is overwritten.
  text(anchor, alt::ViewAnchor::dialogue_text) = body;
  skip_text(f);
  text(*box, alt::MenuElement::text) = text(anchor, alt::ViewAnchor::dialogue_text_processed);
}

// Strictly 1 counts: a flag holding 2 gives 0. The result is a number so that the scores can add
// it up and weight it.
double flag_is_one(Hashtable& story, const char* key) { return story.get_number(key) == 1 ? 1 : 0; }

// Works the three scores out afresh from the story flags, stores them as scene variables and shows
// them in a box. The story flags themselves are only read.
void show_debug_scores(GameFrame& f, Hashtable& story, Hashtable& scene) {
  scene.set_int_if_absent_cached(HT_SLOT(), "yeskadebugscore", 0);
  scene.set_int_if_absent_cached(HT_SLOT(), "pimbreldebugscore", 0);
  scene.set_int_if_absent_cached(HT_SLOT(), "harrikdebugscore", 0);
  // Starts at 7 and loses points. With who_told_veldrane 2, caught_yeska missing,
  // vesh_yeska_choices 1 and vesh_yeska_impress 1 it goes 7, 5, 4, 3, 1.
  double yeska = 7;
  const double told = trunc_i32(story.get_number_cached(HT_SLOT(), "who_told_veldrane"));
  if (told >= 1) yeska -= told;
  // A missing flag costs a point and so does a flag of 1; a flag that is present with 0 costs
  // none.
  if (!story.has_cached(HT_SLOT(), "caught_yeska")) yeska -= 1;
  if (trunc_i32(story.get_number_cached(HT_SLOT(), "caught_yeska")) == 1) yeska -= 1;
  if (trunc_i32(story.get_number_cached(HT_SLOT(), "vesh_yeska_choices")) >= 1) yeska -= 1;
  const int impress = trunc_i32(story.get_number_cached(HT_SLOT(), "vesh_yeska_impress"));
  // The lower value costs more: 1 takes two points, 2 takes one, anything else takes none.
  if (impress == 1) yeska -= 2;
  if (impress == 2) yeska -= 1;
  // Adds up from 0; with all six flags at 1 the weights give 1 + 3 + 1 + 2 + 1 + 1 = 9.
  const double pimbrel = flag_is_one(story, "forest_tower_choices") + 3 * flag_is_one(story, story_flag::accept_pimbrel) +
                         flag_is_one(story, "transcend_pimbrel") + 2 * flag_is_one(story, story_flag::accept_pimbrel2) +
                         flag_is_one(story, story_flag::accept_pimbrel3) + flag_is_one(story, "lunchroom_pimbrel");
  // Counts down from 3, so all three flags at 1 give 0.
  const double harrik = 3 - flag_is_one(story, "towercell_question") - flag_is_one(story, "stay_safe") -
                        flag_is_one(story, "glad_for_harrik");
  scene.set_double_cached(HT_SLOT(), "yeskadebugscore", yeska);
  scene.set_double_cached(HT_SLOT(), "pimbreldebugscore", pimbrel);
  scene.set_double_cached(HT_SLOT(), "harrikdebugscore", harrik);
  // GCC 12 at -O2 takes the inlined appends of this text for copies past the end of a short
  // string (a false -Warray-bounds or -Wstringop-overflow inside std::string).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Warray-bounds"
#pragma GCC diagnostic ignored "-Wstringop-overflow"
  show_debug_box(f, std::string(kDebugBoxOpening) + " // Yeska > " + number_to_string(yeska) + " // Pimbrel > " +
                        number_to_string(pimbrel) + " // Harrik > " + number_to_string(harrik));
#pragma GCC diagnostic pop
}

void show_completion_percentages(GameFrame& f, Hashtable& story) {
  // 150 pieces of loot make 100 percent, and the fraction is cut off rather than rounded: 100
  // pieces show as 66%. The division is done in float; in whole numbers it would give 0 for
  // anything below 150.
  const int chests = trunc_i32(static_cast<float>(story.get_number_cached(HT_SLOT(), "all_loot")) / 150.0f * 100.0f);
  // The same false warnings of GCC 12 as above.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Warray-bounds"
#pragma GCC diagnostic ignored "-Wstringop-overflow"
  show_debug_box(f, std::string(kDebugBoxOpening) + " // Chests > " + std::to_string(chests) + "%" +
                        " // Tweaks > " + std::to_string(tweak_percentage(f)) + "%");
#pragma GCC diagnostic pop
}

// Called only with left Ctrl up and room events enabled. With left Ctrl down, K, L and J belong to
// debug_ctrl_letter_keys.
void debug_score_keys(GameFrame& f, Hashtable& story, Hashtable& scene) {
  if (pressed(SDLK_k)) show_debug_scores(f, story, scene);
  if (pressed(SDLK_l)) show_completion_percentages(f, story);
  if (pressed(SDLK_j)) {
    story.set_int_if_absent_cached(HT_SLOT(), "vesh_yeska_choices", 0);
    story.set_int_if_absent_cached(HT_SLOT(), "vesh_yeska_impress", 0);
    story.set_int_if_absent_cached(HT_SLOT(), story_flag::yeska_score, 0);
    story.set_int_cached(HT_SLOT(), "vesh_yeska_choices", 0);
    story.set_int_cached(HT_SLOT(), "vesh_yeska_impress", 0);
    // The same 7 from which show_debug_scores starts. That function does not read this key but
    // counts again from the flags, two of which are reset here as well.
    story.set_int_cached(HT_SLOT(), story_flag::yeska_score, 7);
  }
  if (pressed(SDLK_r)) value(*first_of(f, type_id::ViewAnchor), alt::ViewAnchor::health) = 1;
}

void debug_ctrl_letter_keys(GameFrame& f, Hashtable& story, Hashtable& scene) {
  // A page request that is already waiting is kept, since the three keys write "newpause" only
  // when it is absent.
  if (pressed(SDLK_k)) scene.set_int_if_absent_cached(HT_SLOT(), "newpause", pause_page::save);
  if (pressed(SDLK_l)) scene.set_int_if_absent_cached(HT_SLOT(), "newpause", pause_page::tweaks);
  if (pressed(SDLK_KP_MULTIPLY)) scene.set_int_if_absent_cached(HT_SLOT(), "newpause", pause_page::crafting);
  if (pressed(SDLK_j)) {
    // Adds one slot per press and stops at 3; a press at 3 changes nothing. stackactive is then
    // read back from the clamped value, so every slot counts as active.
    story.set_double_cached(HT_SLOT(), "stackslots", std::clamp(story.get_number_cached(HT_SLOT(), "stackslots") + 1, 0.0, 3.0));
    story.set_double_cached(HT_SLOT(), "stackactive", story.get_number_cached(HT_SLOT(), "stackslots"));
  }
  if (pressed(SDLK_1)) {
    // Row 11 is the one tweak that this key gives by itself; give_equipment leaves it out.
    if (Array* tweaks = f.first_data<Array>(type_id::TweakTable)) tweaks->set_int2(1, 11, 1);
  }
  if (pressed(SDLK_2)) {
    // Climbs by one per press and stays at 6.
    story.set_double_cached(HT_SLOT(), "sannivet_banner",
                            std::clamp(story.get_number_cached(HT_SLOT(), "sannivet_banner") + 1, 0.0, 6.0));
  }
  if (pressed(SDLK_3)) {
    story.set_double_cached(HT_SLOT(), "sannivet_nobanner", 1 - story.get_number_cached(HT_SLOT(), "sannivet_nobanner"));
  }
}

// Pressing again adds one more to inventory rows 1 and 2, while the tweak rows are set to fixed
// values and stay the same. A table that the frame lacks is passed over.
void give_equipment(GameFrame& f) {
  if (Array* inventory = f.first_data<Array>(type_id::InventoryTable)) {
    for (int row : {1, 2}) inventory->set_double2(4, row, inventory->get2(4, row).as_number() + 1);
  }
  if (Array* tweaks = f.first_data<Array>(type_id::TweakTable)) {
    for (int row : {13, 14, 17, 6, 2, 12, 16}) tweaks->set_int2(1, row, 1);
    for (int row : {4, 3}) tweaks->set_int2(1, row, 3);
  }
}

// While recording, each shown line notes in row 4 the first line of its conversation.
void record_text_links(GameFrame& f, Hashtable& scene, Array& lines) {
  double was_text_box = 0;
  for_each_instance(f, type_id::MenuElement, [&](FrameObject& o) {
    was_text_box = 0;
    // The text id doubles as the line's column in the dialogue table.
    const int line = trunc_i32(value(o, alt::MenuElement::text_id));
    // An element with a negative id is linked to its own line and leaves the conversation being
    // recorded untouched.
    if (value(o, alt::MenuElement::element_id) < 0) {
      lines.set_int2(line, kLinkFirstRow, line);
      return;
    }
    was_text_box = 1;
    scene.set_int_cached(HT_SLOT(), "textinger2", 0);
    // The first box to show sets the line that later ones are linked to: with 40, 41 and 42 shown
    // in turn, row 4 of all three holds 40.
    if (!scene.has_cached(HT_SLOT(), "textinger")) {
      scene.set_int_if_absent_cached(HT_SLOT(), "textinger", line);
      scene.set_int_if_absent_cached(HT_SLOT(), "textinger2", line);
    }
    lines.set_value2(line, kLinkFirstRow, scene.get_value_cached(HT_SLOT(), "textinger"));
  });
  if (!scene.has_cached(HT_SLOT(), "textinger")) return;
  // The count stops at 3, so the test for exactly 3 below still holds if a scene step or a
  // cutscene delays the end of the conversation.
  if (scene.get_number_cached(HT_SLOT(), "textinger2") < 3) scene.add_int_cached(HT_SLOT(), "textinger2", 1);
  // The conversation has ended once no text box has shown for three passes.
  if (was_text_box == 0 && scene.get_number_cached(HT_SLOT(), "textinger2") == 3 &&
      value(*first_of(f, type_id::ViewAnchor), alt::ViewAnchor::scene_step) == 0 &&
      !has(f, CutsceneKey::cutscene)) {
    // With "textinger" gone, the next box to show starts a conversation under its own line.
    scene.remove("textinger");
    scene.remove("textinger2");
  }
}

// One line of the link index build: clear every list, then add each line to the list of the
// line that began its conversation, then finish.
void build_text_link_index(Hashtable& scene, Array& lines) {
  const int n = trunc_i32(scene.get_number_cached(HT_SLOT(), "textinger_save"));
  const int last = lines.size_x();
  const double step = scene.get_number_cached(HT_SLOT(), "textinger_save_step");
  // All lists must be empty before the first line is added: the second sweep appends to the list
  // of any line, also one that it has not reached yet, and old entries would otherwise be doubled.
  if (step == 0) {
    lines.set_string2(n, kLinkListRow, std::string());
    if (n == last) {
      scene.set_int_cached(HT_SLOT(), "textinger_save_step", 1);
      scene.set_int_cached(HT_SLOT(), "textinger_save", 0);
    }
  }
  if (step == 1) {
    if (lines.get2(n, kLinkFirstRow).as_number() > 0) {
      const int first = trunc_i32(lines.get2(n, kLinkFirstRow).as_number());
      lines.set_string2(first, kLinkListRow, lines.get2(first, kLinkListRow).text_or_empty() + std::to_string(n) + ",");
    }
    if (n == last) {
      scene.set_int_cached(HT_SLOT(), "textinger_save_step", 2);
      scene.set_int_cached(HT_SLOT(), "textinger_save", 0);
    }
  }
  // The third sweep changes no line; it only counts up to the last one before the two variables
  // are removed.
  if (step == 2 && n == last) {
    scene.remove("textinger_save");
    scene.remove("textinger_save_step");
  }
}

void text_links(GameFrame& f, Hashtable& scene) {
  Array* lines = f.first_data<Array>(type_id::DialogueTable);
  if (lines == nullptr) return;
  if (pressed(SDLK_F6)) lines->resize(lines->size_x(), kTextLinkRows, lines->size_z());
  // The presence of "textinger_save" means that a build is running, so F7 cannot restart one
  // halfway.
  if (pressed(SDLK_F7) && !scene.has_cached(HT_SLOT(), "textinger_save")) {
    scene.set_int_if_absent_cached(HT_SLOT(), "textinger_save", 0);
    scene.set_int_if_absent_cached(HT_SLOT(), "textinger_save_step", 0);
  }
  if (lines->size_y() == kTextLinkRows) record_text_links(f, scene, *lines);
  if (!scene.has_cached(HT_SLOT(), "textinger_save")) return;
  for (int i = 0; i < kLinkStepsPerPass; ++i) {
    // The counter is raised before the work because table columns start at 1 and each sweep leaves
    // it at 0.
    scene.add_int_cached(HT_SLOT(), "textinger_save", 1);
    build_text_link_index(scene, *lines);
  }
}

// Runs in each pass, so the readout follows the view and its text starts empty every time. With
// the left edge ending at 0 and the bottom edge starting at 480, it stands at 32, 386.
void place_value_texts(GameFrame& f) {
  const int x = first_of(f, type_id::ViewEdgeLeft)->get_box_edge(BoxEdge::right) + kValueTextRight;
  const int y = first_of(f, type_id::ViewEdgeBottom)->get_box_edge(BoxEdge::top) - kValueTextUp;
  for_each_instance(f, type_id::ValueText, [&](FrameObject& o) {
    if (auto* holder = dynamic_cast<TextHolder*>(&o)) holder->text.clear();
    o.set_layer(level_layer::top);
    o.move_to_front();
    o.set_position(x, y);
    o.set_visible(true);
  });
}

// Both ends of each range belong to it: 200 and 211 are hidden, 212 is not.
bool hidden_for_capture(double kind) {
  return (kind >= 7 && kind <= 11) || kind == 18 || kind == 19 || kind == 20 || kind == 40 || kind == 41 ||
         kind == hud_piece_kind::checkpoint_notice || (kind >= 200 && kind <= 211) || (kind >= 3016 && kind <= 3018);
}

}  // namespace

// Handles one pass of the keys and needs both the story flags and the scene variables, else it
// does nothing. It does not test debug_mode itself; the caller must. Right Ctrl selects the camera
// and its own number keys, left Ctrl the second set of letter keys. The text links, the value
// readout and the hiding of HUD pieces come last, after the keys have changed what they depend on.
void text_trigger_group(GameFrame& f) {
  Hashtable* story = f.story_flags();
  Hashtable* scene = f.scene_variables();
  if (story == nullptr || scene == nullptr) return;
  const bool right_ctrl = held(SDLK_RCTRL), left_shift = held(SDLK_LSHIFT), left_ctrl = held(SDLK_LCTRL);

  if (pressed(SDLK_0)) go_to_title(f);
  if (pressed(SDLK_F5)) parse_keyboard_settings(keyboard_settings_string());
  if (pressed(SDLK_o)) {
    if (Array* inventory = f.first_data<Array>(type_id::InventoryTable)) {
      inventory->set_double2(4, 6, inventory->get2(4, 6).as_number() + 1);
    }
  }
  if (pressed(SDLK_i)) {
    value(*first_of(f, type_id::Tavik), alt::Tavik::quadreserve) += kQuadReservePerBurst;
    debug_quad_burst(f);
  }
  if (pressed(SDLK_END)) story->remove("tweakfill");
  if (pressed(SDLK_PAUSE)) story->set_int_if_absent_cached(HT_SLOT(), "plimsey2", 1);
  if (!right_ctrl && !left_shift) debug_slot_keys(f, *scene);
  // Written again in each pass, so nothing else can take the camera back or start a room change
  // for long while the free camera is on. Once level_started is 0 the override is cleared, and
  // free_camera_keys below already sees that in the same pass.
  if (global_number(f, global_value::debug_scroll_override) == kFreeCamera) {
    value(*first_of(f, type_id::ViewAnchor), alt::ViewAnchor::camera_mode) = camera_control::slide;
    m(f, alt::Mother::stayroom) = 1;
    if (global_number(f, global_value::level_started) == 0) global_number(f, global_value::debug_scroll_override) = 0;
  }
  if (right_ctrl && !left_shift) free_camera_keys(f);
  mouse_carry(f);
  // Left Ctrl depends on the water value: at 0 it throws the protagonist upward, at 1 it refills
  // the air to 1000.
  if (pressed(SDLK_LCTRL) && m(f, alt::Mother::water) == 0) {
    m(f, alt::Mother::speed2) = kBigJumpSpeed;
    m(f, alt::Mother::lockjump) = 1;
  }
  if (pressed(SDLK_LCTRL) && m(f, alt::Mother::water) == 1) value(*first_of(f, type_id::Tavik), alt::Tavik::air) = kFullBreath;
  if (pressed(SDLK_KP_3)) {
    zero_player_state(f);
    lock_player(f);
    // Set after the two calls, so the grabbed state stands whatever they leave in move1.
    m(f, alt::Mother::move1) = special_state::hunter_grabbed;
  }
  if (pressed(SDLK_KP_7)) {
    story->set_int_cached(HT_SLOT(), story_flag::wrenchplus, 3);
    story->set_string_cached(HT_SLOT(), "tools", "1,0,0,0,");
    story->set_string_cached(HT_SLOT(), "bullets", "1,1,1,0,");
    story->set_int_if_absent_cached(HT_SLOT(), story_flag::electrifying, 0);
  }
  // Scaled by the pass time: half a second of holding changes the value by 60. With both keys held
  // the two cancel out.
  if (held(SDLK_KP_PLUS)) story->add_double_cached(HT_SLOT(), story_flag::subtractive, dt() * kTintRatePerSecond);
  if (held(SDLK_KP_MINUS)) story->sub_double_cached(HT_SLOT(), story_flag::subtractive, dt() * kTintRatePerSecond);
  // A switch is started only from the normal state, never in the middle of another special state
  // or while stop is set. Left Shift passes 2 instead of 1.
  if (pressed(SDLK_v) && m(f, alt::Mother::movestate) == movestate::normal && m(f, alt::Mother::move1) == special_state::normal && m(f, alt::Mother::stop) == 0) {
    end_character_switch_call(f, left_shift ? 2 : 1);
  }
  if (pressed(SDLK_e)) {
    zero_player_state(f);
    m(f, alt::Mother::water) = 1 - m(f, alt::Mother::water);
  }
  // Right Ctrl decides between the two sets of number keys, so they never both run in one pass.
  if (!right_ctrl && !left_shift) debug_number_keys(f, *story);
  if (right_ctrl) debug_ctrl_number_keys(f, *story);
  if (pressed(SDLK_BACKSPACE)) {
    if (left_ctrl) {
      m(f, alt::Mother::hurt) = 100;
    } else {
      value(*first_of(f, type_id::ViewAnchor), alt::ViewAnchor::health) = 100;
    }
  }
  if (pressed(SDLK_F1)) show_world(f, true);
  if (pressed(SDLK_F2)) show_world(f, false);
  if (pressed(SDLK_F3)) {
    if (Array* marks = f.first_data<Array>(type_id::LandmarkTable)) {
      // Marks each cell of the table's first layer; rows and columns count from 1, so the sizes
      // themselves are included.
      for (int y = 1; y <= marks->size_y(); ++y) {
        for (int x = 1; x <= marks->size_x(); ++x) marks->set_int3(x, y, 1, 1);
      }
    }
  }
  // Destroys the solids instead of hiding them, so F1 cannot bring them back.
  if (pressed(SDLK_F4)) for_each_instance(f, group_id::Solids, [](FrameObject& o) { o.destroy(); });
  if (scene->has_cached(HT_SLOT(), "lockedgame")) locked_game_camera(f);
  // Two ranges of kinds lose their health: those below shotgun_companion and those above
  // last_ally. The kinds from the one to the other, both included, are spared.
  if (pressed(SDLK_F11)) {
    for_each_instance(f, type_id::NPC, [](FrameObject& o) {
      if (value(o, alt::NPC::type) < npc_kind::shotgun_companion) value(o, alt::NPC::health) = 0;
    });
    for_each_instance(f, type_id::NPC, [](FrameObject& o) {
      if (value(o, alt::NPC::type) > npc_kind::last_ally) value(o, alt::NPC::health) = 0;
    });
  }
  if (!left_ctrl) {
    if (global_number(f, global_value::room_events_enabled) == 1) debug_score_keys(f, *story, *scene);
    if (pressed(SDLK_b)) {
      scene->set_int_if_absent_cached(HT_SLOT(), "moontime", 0);
      story->set_int_if_absent_cached(HT_SLOT(), story_flag::bossrush, 0);
    }
  }
  if (left_ctrl) debug_ctrl_letter_keys(f, *story, *scene);
  if (pressed(SDLK_h)) give_equipment(f);
  text_links(f, *scene);
  place_value_texts(f);
  // Repeated in each pass after the keys, so a piece that was made visible again since the last
  // pass is hidden once more.
  if (global_number(f, global_value::debug_scroll_override) >= 1) {
    for_each_instance(f, type_id::HudPiece, [](FrameObject& o) {
      if (hidden_for_capture(value(o, alt::HudPiece::kind))) o.set_visible(false);
    });
  }
}
