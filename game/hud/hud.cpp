/*
 * Runs one interface pass of a Level frame. Menu elements and dialogue go first, then the view
 * anchor moves to the corner of the visible area, before the HUD groups and the objects attached
 * to the anchor are placed. Work mostly arrives through shared state instead of arguments: global
 * numbers and texts, scene keys and object values hold requests, and the step that serves a
 * request usually clears it. The order of the steps therefore decides whether a change takes
 * effect in this pass or the next.
 */
#include "game/hud/hud.h"

#include <string>

#include "game/dialogue/dialogue.h"
#include "game/common/pause_and_hitstop.h"
#include "game/hud/hud_pieces.h"
#include "game/kit/event_sounds.h"
#include "game/menus/menus.h"
#include "game/objects/move_states.h"
#include "game/objects/factories.h"
#include "runtime/platform/channels.h"
#include "runtime/platform/game_manager.h"
#include "runtime/platform/tokens.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/nine_slice.h"
#include "runtime/scene/number_text.h"
#include "runtime/scene/text_holder.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace {

using hud::anchor;

// MenuElement value 46 = 1: a box carried over a Level start, which closes at once.
constexpr double kCarriedBox = 1;
constexpr double kClosingLife = 10;
constexpr double kReleasedGlyphs = 2;

// The interface sounds other groups request in ControlState value 8: a panel opening and a text
// box step, each on its own channel with a base volume, both raised in pitch.
constexpr double kRequestPanel = 1;
constexpr double kRequestTextBox = 2;
constexpr float kPanelBaseDb = -3.0f;
constexpr float kTextBoxBaseDb = -4.0f;
constexpr float kEffectsRangeDb = 30.0f;  // the effects-volume setting's 10 steps span this
constexpr double kInterfacePitch = 1.6;

// Closing panels shrink by a tenth of their size and 150 pixels per real second each.
constexpr double kPanelShrinkRate = 10;
constexpr double kPanelShrinkPixels = 150;

// MenuElement value 12 of the two centred notice panels, and how far above the view centre each
// sits.
constexpr double kCentredPanelA = -35012;
constexpr double kCentredPanelB = -35013;
constexpr double kCentredPanelARise = 104;
constexpr double kCentredPanelBRise = 160;

// The Level's message line, centred at the top, and how long a message stays (1/60 s).
constexpr double kHalfScreenWidth = 640;
constexpr double kMessageTop = 16;
constexpr double kMessageLife = 500;

constexpr double kAnswerNone = -1;
constexpr double kCutsceneJustEnded = 0;
constexpr double kCutsceneDone = -1;

// Both interface sounds use the song_cue channel, so volume and pitch are set again on each play.
// Without a settings table the volume step counts as 0.
void play_interface_sound(GameFrame& f, sound_id::SoundId sound, float base_db) {
  Hashtable* settings = f.settings();
  const float step = settings != nullptr ? static_cast<float>(settings->get_number_cached(HT_SLOT(), "setting3")) : 0.0f;
  play_sound_by_index(sound, sound_channel::song_cue, false);
  mark_channel(sound_channel::song_cue);
  // Step 9 keeps the base volume and each step below it takes off 3 dB. A panel sound at step 4
  // plays at -3 - (1 - 0.5) * 30 = -18 dB, and at step 0 at -30 dB.
  set_channel_volume(sound_channel::song_cue, base_db - (1.0f - (step + 1.0f) / 10.0f) * kEffectsRangeDb);
  set_channel_frequency(sound_channel::song_cue, kInterfacePitch);
}

void shrink_closing_panels(GameFrame& f) {
  const double t = dt() / time_scale_divisor(game_manager().time_scale);
  with_kept(f, type_id::MenuPanel, SelectionStart::keep,
            [](FrameObject& o) { return value(o, alt::MenuPanel::closing) >= 1; },
            [&](InstanceList& panels) {
              hud::each(panels, [&](FrameObject& o) {
                NineSlice& panel = static_cast<NineSlice&>(o);
                const double w = panel.width;
                const double h = panel.height;
                // With t = 0.02 a width of 300 loses 60 + 3 and becomes 237. The proportional part
                // fades as the panel gets small, so the fixed pixel part is what carries it down
                // to zero or below.
                panel.set_width(trunc_i32(w - (kPanelShrinkRate * w * t + kPanelShrinkPixels * t)));
                panel.set_height(trunc_i32(h - (kPanelShrinkRate * h * t + kPanelShrinkPixels * t)));
              });
              // Comes after the resize, so a panel that collapses in this pass can also go in this
              // pass.
              remove_collapsed_menu_panels(f);
            });
}

void centre_panels(GameFrame& f, double slot, double rise) {
  const double vw = global_number(f, global_value::view_width);
  const double vh = global_number(f, global_value::view_height);
  with_kept(f, type_id::MenuElement, SelectionStart::keep,
            [slot](FrameObject& o) { return value(o, alt::MenuElement::element_id) == slot; },
            [&](InstanceList& elements) {
              hud::each(elements, [&](FrameObject& o) {
                // In a 1280 x 720 view a panel 400 wide gets 640 - 200 = 440 across, and a rise of
                // 104 gives 360 - 104 = 256 down. The panel's height takes no part.
                value(o, alt::MenuElement::offset_x) = vw / 2 - value(o, alt::MenuElement::width) / 2;
                value(o, alt::MenuElement::offset_y) = vh / 2 - rise;
              });
              mark_centred_panels(f);
            });
}

void end_of_cutscene(GameFrame& f) {
  FrameObject& mother = *first_of(f, type_id::Mother);
  double& cutscene = value(mother, alt::Mother::cutscene);
  if (cutscene == kCutsceneJustEnded) {
    // Moving 0 on to -1 makes this block run once per cutscene end. If the value stayed at 0, each
    // pass would overwrite the scroll values and show the interface again.
    cutscene = kCutsceneDone;
    FrameObject& scroll = *first_of(f, type_id::Scroll);
    value(scroll, alt::Scroll::x) = scroll.exact_x;
    value(scroll, alt::Scroll::gox) = scroll.exact_x;
    value(scroll, alt::Scroll::y) = scroll.exact_y;
    value(scroll, alt::Scroll::goy) = scroll.exact_y;
    show_play_interface(f);
  }
  if (cutscene == hud::kCutsceneRunning) hide_play_interface(f);
}

void age_level_message(GameFrame& f, FrameObject& anchor_object) {
  FrameObject* first = first_of(f, type_id::LevelText);
  if (first == nullptr) return;  // no message holder yet
  TextHolder& holder = static_cast<TextHolder&>(*first);
  const float half_width = static_cast<float>(global_number(f, global_value::view_width)) * 0.5f;
  // The sideways shift is zero in a 1280-wide view; a 1600-wide view moves the holder 800 - 640 =
  // 160 pixels right of the anchor.
  holder.set_position(static_cast<double>(half_width) + anchor_object.exact_x - kHalfScreenWidth,
                      anchor_object.exact_y + kMessageTop);
  std::string& message = holder.text;
  // The holder follows the anchor even while it is empty, but the age advances only while there is
  // text.
  if (message.empty()) return;
  double& age = value(holder, alt::LevelText::message_age);
  age += frame_units();
  if (age >= kMessageLife) {
    // The age goes back to 0 together with the text, so the next message gets its full 500 units,
    // about 8.3 seconds.
    age = 0;
    message.clear();
  }
}

void follow_anchor(GameFrame& f, FrameObject& a) {
  for_each_where(
      f, type_id::ResultsBanner, SelectionStart::keep,
      [](FrameObject& o) { return value(o, alt::ResultsBanner::banner_id) >= 0; },
      [&](FrameObject& o) {
        // The sum is rounded, not its parts: an anchor at 10.3 with an offset of 5.4 gives 16,
        // where rounding each first would give 15.
        o.set_position(round_half_up(a.exact_x + value(o, alt::ResultsBanner::offset_x)),
                       round_half_up(a.exact_y + value(o, alt::ResultsBanner::offset_y)));
      });
  for_each_where(
      f, type_id::Effects, SelectionStart::keep,
      [](FrameObject& o) { return value(o, alt::Effects::cutscene) == effect_mark::follow_view_a; },
      [&](FrameObject& o) { o.set_position(a.exact_x + kHalfScreenWidth, a.exact_y); });
  for_each_where(
      f, type_id::Effects, SelectionStart::keep,
      [](FrameObject& o) { return value(o, alt::Effects::cutscene) == effect_mark::follow_view_b; },
      [&](FrameObject& o) { o.set_position(a.exact_x, a.exact_y); });
  for_each_selected(f.instances(type_id::ResultsBackdrop), [&](FrameObject* o) { o->set_position(a.exact_x, a.exact_y); });
}

}  // namespace

// The text box request in global text 54: backslash fields, 2 the text id, 3 + 5 the x and 4 + 6
// the y.
void take_textbox_request(GameFrame& f, int layer) {
  std::string& request = global_string(f, global_text::textbox_request);
  if (request.size() <= 1) return;
  // Reads the live request text on each call, so the request may be cleared only after the last
  // field is taken. With 100 in field 3 and 20 in field 5, x is 120.
  auto field = [&](int n) { return string_to_int(get_token(request, n, "\\")); };
  Sprite* element = create_object_as<Sprite>(type_id::MenuElement, field(3) + field(5), field(4) + field(6));
  f.create_object(element, layer);
  value(*element, alt::MenuElement::text_id) = field(2);
  request.clear();
}

void play_interface_sounds(GameFrame& f) {
  double& request = value(*first_of(f, type_id::ControlState), alt::ControlState::sound_request);
  const double move = value(*first_of(f, type_id::Mother), alt::Mother::move1);
  // A pause page drops the request for good, unlike muted effects, which leave it pending.
  if (global_number(f, global_value::pause_menu_code) != pause_page::none) request = 0;
  // At the save statue and in state 21 the requests are dropped.
  if (move == special_state::save_statue || move == special_state::state_21) request = 0;
  Hashtable* scene = f.scene_variables();
  // While sound effects are off a request waits for them.
  if (scene == nullptr || !(effects_volume(f) > 0)) return;
  if (request == kRequestPanel) {
    play_interface_sound(f, sound_id::panel, kPanelBaseDb);
    // Zeroing the request keeps the sound from repeating on the next pass, and also keeps the test
    // below from matching.
    request = 0;
  }
  if (request == kRequestTextBox) {
    play_interface_sound(f, sound_id::text_box, kTextBoxBaseDb);
    request = 0;
  }
}

void run_menu_element_events(GameFrame& f, uint8_t& dialogue_box_flag, uint8_t& glyph_flag,
                             void (*dialogue_group)(GameFrame&), int request_layer) {
  const double started = global_number(f, global_value::level_started);
  if (started == 0) {
    for_each_where(
        f, type_id::MenuElement, SelectionStart::keep,
        [](FrameObject& o) { return value(o, alt::MenuElement::carried_number) == kCarriedBox; },
        [](FrameObject& o) {
          value(o, alt::MenuElement::life) = kClosingLife;
          value(o, alt::MenuElement::glyph_counter) = kReleasedGlyphs;
          value(o, alt::MenuElement::next_text_id) = 0;
          value(o, alt::MenuElement::nosound) = 1;
        });
  }

  // Answers count from 0, so -1 has to be the value for no answer.
  if (global_number(f, global_value::dialogue_choice_result) > kAnswerNone) handle_cutscene_skip_query(f);

  double& lockout = value(*first_of(f, type_id::ControlState), alt::ControlState::answer_lockout);
  // The last subtraction may take the lockout below zero (0.5 - 1 = -0.5); it then stays there, so
  // readers should test for greater than zero.
  if (lockout > 0) lockout -= frame_units();

  global_number(f, global_value::last_text_id) = 0;
  InstanceList& elements = f.instances(type_id::MenuElement);
  dialogue_box_flag = elements.any_selected() ? 1 : 0;
  glyph_flag = f.instances(type_id::TextBoxPiece).any_selected() ? 1 : 0;

  // A shared scratch number serves as a flag within this pass: 1 means some element is in phase 1,
  // which holds back both the marker countdown and the numbering below.
  double& one_pass = global_number(f, global_value::scratch_angle);
  one_pass = 0;
  if (for_each_where(
          f, type_id::MenuElement, SelectionStart::keep,
          [](FrameObject& o) { return value(o, alt::MenuElement::phase) == 1; },
          [](FrameObject& o) { value(o, alt::MenuElement::box_marker) = 0; }) > 0) {
    one_pass = 1;
  }
  if (one_pass == 0) {
    // The marker drops by one per pass, whatever the frame time.
    for_each_where(
        f, type_id::MenuElement, SelectionStart::keep,
        [](FrameObject& o) {
          return value(o, alt::MenuElement::slot_number) == 1 && value(o, alt::MenuElement::box_marker) > 0;
        },
        [](FrameObject& o) { value(o, alt::MenuElement::box_marker) -= 1; });
  }
  // Numbering needs at least two elements; a single one keeps the index it has.
  if (one_pass == 0 && elements.selected_count() >= 2) {
    for_each_numbered(f, type_id::MenuElement, [&](FrameObject& o) { assign_menu_slot_index(f, o, f.loop_index); });
  }

  if (dialogue_box_flag != 0) dialogue_group(f);
  // The glyph byte is read only after the dialogue group has run, so text pieces that group makes
  // and flags are handled in the same pass.
  if (glyph_flag != 0) run_textbox_pieces_group(f);

  // A box made here comes too late for the dialogue byte and group above, which can see it in the
  // next pass at the earliest.
  take_textbox_request(f, request_layer);

  for_each_numbered(f, type_id::MenuElement, [&](FrameObject& o) { layout_menu_panels(f, o, f.loop_index); });
}

void run_interface_group(GameFrame& f) {
  HudState& state = f.state<HudState>();
  FrameObject& a = anchor(f);
  Hashtable* scene = f.scene_variables();

  if (value(a, alt::ViewAnchor::hold_latch) > 0) value(a, alt::ViewAnchor::hold_latch) -= 1;

  run_menu_element_events(f, state.dialogue_box_flag, state.textbox_pieces_flag, dialogue_box_group, level_layer::hud);

  shrink_closing_panels(f);

  if (global_number(f, global_value::debug_mode) == 1) match_menu_elements_textboxes(f);

  // Follows the menu-element events, so a sound they request can play in this pass.
  play_interface_sounds(f);

  // The anchor takes the inner edges of the left and top view borders. The HUD group and the
  // followers at the end place objects from this position, so it must be set before them.
  a.set_position(first_of(f, type_id::ViewEdgeLeft)->get_box_edge(BoxEdge::right), first_of(f, type_id::ViewEdgeTop)->get_box_edge(BoxEdge::bottom));

  double& tool = value(*first_of(f, type_id::PlayerArm), alt::PlayerArm::tool);
  if (tool > 1) tool = 1;

  if (state.hud_flag != 0) run_hud_group(f);
  if (state.boss_bar_flag != 0) run_boss_health_bar_group(f);
  if (state.prompt_arrow_flag != 0) run_prompt_arrow_group(f);
  if (state.hud_reveal_flag != 0) run_hud_reveal_group(f);

  run_powerup_notice_group(f);

  if (scene != nullptr && scene->has_cached(HT_SLOT(), "gotstuffs")) open_got_stuff_page(f);

  centre_panels(f, kCentredPanelA, kCentredPanelARise);
  centre_panels(f, kCentredPanelB, kCentredPanelBRise);

  // Removed before the bullet choice group runs, so a key set from there on lasts until this point
  // of the next pass.
  if (scene != nullptr) scene->remove("bulletchoice_made");

  FrameObject& mother = *first_of(f, type_id::Mother);
  if (value(mother, alt::Mother::character) == player_character::protagonist && value(mother, alt::Mother::cutscene) != hud::kCutsceneRunning &&
      global_number(f, global_value::demo_mode) == 0) {
    run_bullet_choice_group(f);
  }

  if (global_number(f, global_value::pause_menu_code) == pause_page::closed) close_pause_menu(f);
  if (global_number(f, global_value::level_started) == 0) clear_map_cursor_keys(f);

  // The page code is read afresh, so a change made by the closing step above already counts here.
  if (global_number(f, global_value::pause_menu_code) > pause_page::none) run_menu_group(f);

  if (scene != nullptr && !scene->has_cached(HT_SLOT(), "newpause") && scene->has_cached(HT_SLOT(), "transition1")) {
    clear_transition_keys(f);
  }

  // Stands after the sub-groups, so showing or hiding the play interface has the last word over
  // what they set in this pass.
  end_of_cutscene(f);
  age_level_message(f, a);
  follow_anchor(f, a);
}
