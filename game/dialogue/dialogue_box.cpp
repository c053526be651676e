#include "game/dialogue/dialogue_box.h"

#include <string>
#include <string_view>
#include <vector>

#include "game/dialogue/dialogue.h"
#include "game/dialogue/text_markup.h"
#include "game/kit/event_kit.h"
#include "game/kit/function_groups.h"
#include "game/objects/start_layers.h"
#include "game/hud/hud.h"
#include "game/menus/menus.h"
#include "game/objects/alterables_by_name.h"
#include "game/objects/factories.h"
#include "runtime/platform/tokens.h"
#include "runtime/scene/array_object.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/layer.h"
#include "runtime/scene/text_bank.h"
#include "runtime/scene/value.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

// The dialogue box group of both frames, a box's first update, the composition of its text from
// the dialogue table, the button expansion and the line's commands.

namespace {

using namespace alt::MenuElement;
using namespace dialogue_box;

// The dialogue table's fields of a text id.
constexpr int kSpeakerColumn = 1;
constexpr int kLineColumn = 2;
constexpr int kCommandsColumn = 3;

// The question box asks for the answer lockout in its first update (1/60 s).
constexpr double kAnswerLockout = 30;
// A question box opens this far below the text of the box that asks.
constexpr double kQuestionGap = 22;
// Where the advance prompt and the speaker marker wait until the HUD places them.
constexpr int kPromptX = 100, kPromptY = 100;
constexpr int kMarkerX = -100, kMarkerY = -100;
constexpr int kSpeakerMarkerFrame = 30;
// A line's commands run only when the column holds more than one character.
constexpr size_t kShortestCommands = 2;


bool level_may_lay_out(GameFrame& f) {
  return level_flag_on(f, level_flag::gameplay_group_list) && f.state<HudState>().dialogue_box_flag != 0 &&
         !scene_has(f, HT_SLOT(), "anusanusanus");
}

bool start_may_lay_out(GameFrame& f) {
  return f.state<StartDialogueFlags>().dialogue_box_group_on != 0 && !scene_has(f, HT_SLOT(), "stop_nodebug");
}

void level_glyph_group(GameFrame& f) { f.state<HudState>().textbox_pieces_flag = 1; }
void start_glyph_group(GameFrame& f) { f.state<StartDialogueFlags>().glyph_group_on = 1; }

constexpr DialogueFrame kLevel{level_layer::hud, level_layer::text, level_layer::top, level_may_lay_out,
                               play_sound, skip_text, level_glyph_group};
constexpr DialogueFrame kStart{start_layer::hud, start_layer::stars, start_layer::top, start_may_lay_out,
                               play_sound_start, skip_text_start, start_glyph_group};

// The table's own text (read in place: a line is long, and a copy of it would allocate).
const std::string& table_text(GameFrame& f, double text_id, int column) {
  static const std::string none;
  Array* table = f.first_data<Array>(type_id::DialogueTable);
  if (table == nullptr) return none;
  return table->get2(trunc_i32(text_id), column).text_or_empty();
}

Value& scratch_list(GameFrame& f) { return global_cell_value(f, global_cell::scratch_list); }
Value& scratch_list2(GameFrame& f) { return global_cell_value(f, global_cell::scratch_list2); }

void append_to(Value& v, const std::string& text) { v.set_string(v.as_string() + text); }

// The speaker header in front of the line: font 2 and dye 7 for the name, the name code that hides
// the two spaces, the name and its line break (in every style but 5), then dye 0 and font 0.
// Written in place into the new box's text, in room from the text bank: a box is made for each
// line, and its text's buffer goes back to the bank when the box is gone.
void compose_text(GameFrame& f, FrameObject& box) {
  static constexpr std::string_view kFontAndDye = "{font02}|{dye07}|{name,";
  static constexpr std::string_view kNameCodeEnd = ",}|2|2|";
  static constexpr std::string_view kHeaderEnd = "|{new}|{dye00}|{font00}|";
  const double id = value(box, text_id);
  const std::string& name = table_text(f, id, kSpeakerColumn);
  const std::string& line = table_text(f, id, kLineColumn);
  const std::string name_tokens = int_to_string(count_tokens(name, "|") + 1);
  std::string& composed = ::text(box, alt::MenuElement::text);
  text_bank().give_room(composed, kFontAndDye.size() + name_tokens.size() + kNameCodeEnd.size() + name.size() +
                                      kHeaderEnd.size() + line.size());
  composed.assign(kFontAndDye);
  composed += name_tokens;
  composed += kNameCodeEnd;
  composed += name;
  composed += kHeaderEnd;
  value(box, header_length) = static_cast<double>(composed.size());
  composed += line;
}

void create_advance_prompt(GameFrame& f, FrameObject& box) {
  Sprite* prompt = create_object_as<Sprite>(type_id::HudPiece, kPromptX, kPromptY);
  f.create_object(prompt, layer_index_of(box));
  value(*prompt, alt::HudPiece::kind) = hud_piece_kind::panel_arrow;
  prompt->set_animation("Button");
  prompt->set_visible(false);
  value(*prompt, alt::HudPiece::PanelArrow::owner) = value(box, element_id);
}

void create_speaker_marker(GameFrame& f, FrameObject& box) {
  Sprite* marker = create_object_as<Sprite>(type_id::Effects, kMarkerX, kMarkerY);
  f.create_object(marker, layer_index_of(box));
  marker->force_frame(kSpeakerMarkerFrame);
  value(*marker, alt::Effects::type) = effect_kind::speech_bubble_pointer;
  value(*marker, alt::Effects::SpeakerMarker::box_id) = value(box, element_id);
  value(*marker, alt::Effects::SpeakerMarker::speaker) = value(box, speaker);
  marker->set_visible(false);
}

// A question box's cursor belongs to the question box: it takes the box's id when the box gets
// one, so that closing one box removes only its own cursor.
void claim_choice_cursor(GameFrame& f, FrameObject& box) {
  for_each_where(
      f, type_id::HudPiece, SelectionStart::select_all,
      [](FrameObject& o) {
        return value(o, alt::HudPiece::kind) == hud_piece_kind::choice_cursor &&
               value(o, alt::HudPiece::ChoiceCursor::owner) == 0;
      },
      [&](FrameObject& o) { value(o, alt::HudPiece::ChoiceCursor::owner) = value(box, element_id); });
}

// --- a speaker's lines, one at a time ---

// A new line waits while a line of its speaker is on screen: both would stand at the same place
// beside the speaker, one over the other. It is built once the earlier line has closed, and
// holds its place in the view until then.
constexpr double kWaiting = 1;
// While it waits its text counts as unrevealed and it takes no presses: no timer runs, nothing
// advances or hurries it, and no prompt shows (it has none yet).
constexpr double kWaitingCounter = kRevealedHigh + 1;

// The speaker the line will have once built: the creator's, or the one its commands name.
double coming_speaker(GameFrame& f, const FrameObject& box) {
  if (value(box, speaker) > 0) return value(box, speaker);
  const std::string& commands = table_text(f, value(box, text_id), kCommandsColumn);
  const int count = count_tokens(commands, ",");
  for (int i = 1; i <= count; ++i) {
    const std::string command = get_token_default(commands, i);
    if (get_token(command, 1, "\\") == "whotalk") return string_to_int(get_token(command, 2, "\\"));
  }
  return 0;
}

// A line closed this pass leaves the screen at its end: it holds back no line of its speaker.
bool speaks_on_screen(const FrameObject& other, const FrameObject& box, double who) {
  return &other != &box && !other.is_destroyed() && value(other, waits_for_speaker) == 0 &&
         value(other, box_marker) <= 0 && value(other, phase) != static_cast<double>(fresh) && value(other, speaker) == who;
}

// Whether the new box waits now; a box whose wait is over is let go, to be built in this update.
// A question's choices never wait: they belong to the line that asks, which stays on screen until
// they are answered, and an answer taken before they open would be one the player never saw.
bool waits_for_its_speaker(GameFrame& f, FrameObject& box) {
  if (value(box, phase) != static_cast<double>(fresh) || value(box, question) == kIsQuestionBox) return false;
  const double who = coming_speaker(f, box);
  bool wait = false;
  if (who > 0) {
    for_each_instance(f, type_id::MenuElement, [&](FrameObject& other) { wait = wait || speaks_on_screen(other, box, who); });
  }
  if (wait && value(box, waits_for_speaker) == 0) {
    FrameObject& anchor = *first_of(f, type_id::ViewAnchor);
    if (value(box, offset_x) == kOffsetUnknown) {
      value(box, offset_x) = box.exact_x - anchor.exact_x;
      value(box, offset_y) = box.exact_y - anchor.exact_y;
    }
    value(box, waits_for_speaker) = kWaiting;
    value(box, speaker) = who;
    value(box, glyph_counter) = kWaitingCounter;
    value(box, lock) = kLocked;
  } else if (!wait && value(box, waits_for_speaker) != 0) {
    value(box, waits_for_speaker) = 0;
    value(box, glyph_counter) = 0;
    value(box, lock) = kFree;
    value(box, hurry) = 0;
  }
  return wait;
}

// Lines on screen at once, far more than any scene opens.
constexpr size_t kLinesAtOnce = 64;

// The lines placed in an update (its room kept between updates: the group runs every pass).
std::vector<FrameObject*>& placed_lines() {
  // Made once with room for more lines than a screen holds, so that a pass adds no allocation
  // (step 9 fills it and empties it every pass).
  static std::vector<FrameObject*> lines = [] {
    std::vector<FrameObject*> made;
    made.reserve(kLinesAtOnce);
    return made;
  }();
  return lines;
}

}  // namespace

namespace dialogue_box {

bool revealed(const FrameObject& box) {
  const double counter = value(box, glyph_counter);
  return counter >= kRevealedLow && counter <= kRevealedHigh;
}

bool waiting(const FrameObject& box) {
  return revealed(box) && value(box, life) == 0 && value(box, lock) == 0 && value(box, kill_timer) == 0 &&
         value(box, min_display) <= 0 && value(box, box_marker) <= 0;
}

}  // namespace dialogue_box

const DialogueFrame& level_dialogue() { return kLevel; }
const DialogueFrame& start_dialogue() { return kStart; }

int layer_index_of(const FrameObject& o) { return o.layer != nullptr ? o.layer->index : 0; }

void play_box_sound(GameFrame& f, const DialogueFrame& d, int saved_list, sound_id::SoundId sound, double frequency, double x,
                    double volume) {
  numbers_call(f, d.play_sound, {saved_list}, {static_cast<double>(sound), frequency, x, volume, 0}, 4);
}

void dialogue_box_group(GameFrame& f) { dialogue_box_group(f, kLevel); }
void dialogue_box_group_start(GameFrame& f) { dialogue_box_group(f, kStart); }

void dialogue_box_group(GameFrame& f, const DialogueFrame& d) {
  FrameObject& anchor = *first_of(f, type_id::ViewAnchor);
  // 1. The boxes to step: new ones, and those still being laid out.
  for_each_where(
      f, type_id::MenuElement, SelectionStart::select_all,
      [](FrameObject& b) { return value(b, box_marker) == kStepNow; },
      [&](FrameObject& b) {
        if (waits_for_its_speaker(f, b)) return;
        value(anchor, alt::ViewAnchor::text_id_copy) = value(b, text_id);
        update_typing_box(f, d, b);
      });
  // 2. A revealed box that asks a question opens the question box below its text.
  for_each_where(
      f, type_id::MenuElement, SelectionStart::select_all,
      [](FrameObject& b) {
        return value(b, question) >= 1 && value(b, box_marker) <= 0 && value(b, glyph_counter) <= 1;
      },
      [&](FrameObject& b) {
        global_number(f, global_value::scratch_index) = value(b, question);
        global_number(f, global_value::scratch_x) = value(b, width) / 2 + value(b, offset_x);
        global_number(f, global_value::scratch_y) = value(b, offset_y) + value(b, cursor_y) + kQuestionGap;
        value(b, question) = kQuestionOpened;
        global_number(f, global_value::last_textbox_id) = value(b, text_id);
        create_question_box(f, d);
      });
  // 3. and 4. The choice cursor moves, and stays in front.
  if (count_where(f, type_id::MenuElement, SelectionStart::select_all,
                  [](FrameObject& b) { return value(b, question) == kIsQuestionBox; }) > 0) {
    move_choice_cursor(f, d);
  }
  for_each_where(
      f, type_id::HudPiece, SelectionStart::select_all,
      [](FrameObject& o) { return value(o, alt::HudPiece::kind) == hud_piece_kind::choice_cursor; },
      [](FrameObject& o) { o.move_to_front(); });
  // 5. Every box with a question says so.
  for_each_where(
      f, type_id::MenuElement, SelectionStart::select_all, [](FrameObject& b) { return value(b, question) != 0; },
      [](FrameObject& b) { value(b, has_question) = 1; });
  // 6. The boxes stepped in this update have glyphs to run.
  if (count_where(f, type_id::MenuElement, SelectionStart::select_all,
                  [](FrameObject& b) { return value(b, box_marker) == kStepNow; }) > 0) {
    d.request_glyph_group(f);
    for_each_where(
        f, type_id::MenuElement, SelectionStart::select_all,
        [](FrameObject& b) { return value(b, box_marker) == kStepNow && value(b, waits_for_speaker) == 0; },
        [](FrameObject& b) { value(b, box_marker) = kStepped; });
  }
  // 7.
  for_each_instance(f, type_id::MenuElement, [](FrameObject& b) { value(b, update_clear) = 0; });
  // 8.
  update_dialogue_boxes(f, d);
  // 9. Boxes that follow their speaker or the reading point, each line clear of the others: two
  // speakers who stand close, or at the same edge of the view, would have their lines over each
  // other's words.
  std::vector<FrameObject*>& lines = placed_lines();
  lines.clear();
  for_each_where(
      f, type_id::MenuElement, SelectionStart::select_all,
      [](FrameObject& b) {
        return value(b, box_marker) <= 0 && value(b, forcescroll) == 0 && value(b, element_id) > 0 &&
               value(b, question) == 0;
      },
      [&](FrameObject& b) {
        track_speaker_actor(f, b);
        lines.push_back(&b);
      });
  keep_lines_apart(lines);
  lines.clear();
  // 10. Boxes stay fixed in the view.
  for_each_where(
      f, type_id::MenuElement, SelectionStart::select_all,
      [](FrameObject& b) { return value(b, box_marker) <= 0 && value(b, forcescroll) == 0; },
      [&](FrameObject& b) {
        b.set_position(anchor.exact_x + value(b, offset_x), anchor.exact_y + value(b, offset_y));
      });
}

void update_typing_box(GameFrame& f, const DialogueFrame& d, FrameObject& box) {
  FrameObject& anchor = *first_of(f, type_id::ViewAnchor);
  if (value(box, element_id) >= 0 && box.layer != nullptr && box.layer->index == d.hud_layer) {
    box.set_layer(d.text_layer);
  }
  if (value(box, offset_x) == kOffsetUnknown) {
    value(box, offset_x) = box.exact_x - anchor.exact_x;
    value(box, offset_y) = box.exact_y - anchor.exact_y;
  }
  if (value(box, phase) == static_cast<double>(fresh)) build_dialogue_box(f, d, box);
  if (value(box, element_id) >= 0 && (value(box, style) == kQuestionStyle || value(box, style) == kSignStyle)) {
    box.set_layer(d.top_layer);
  }
  if (value(box, advance) == 0 && value(box, phase) == static_cast<double>(laying_out)) {
    if (value(box, tokens_left) == kTokensNotStarted) value(box, tokens_left) = value(box, token_count);
    lay_out_box_tokens(f, d, box);
  }
  if (value(box, tokens_left) == 0) {
    value(box, tokens_left) = kTokensDone;
    value(box, phase) = laid_out;
    advance_glyph_x(box);
  }
  if (value(box, phase) == static_cast<double>(laid_out) && value(box, style) != 2 && value(box, style) != 3) {
    value(box, phase) = panel_made;
    create_dialogue_panel(f, box);
  }
  if (value(box, question) == kIsQuestionBox) {
    value(*first_of(f, type_id::ControlState), alt::ControlState::answer_lockout) = kAnswerLockout;
  }
}

void build_dialogue_box(GameFrame& f, const DialogueFrame& d, FrameObject& box) {
  std::string& line = ::text(box, alt::MenuElement::text);
  if (line == "0") compose_text(f, box);
  const std::string& commands = table_text(f, value(box, text_id), kCommandsColumn);
  if (get_token_default(commands, 1) == "buttons") {
    global_number(f, global_value::scratch_amount) = 0;
    scratch_list(f).set_string("");
    scratch_list2(f).set_string("");
    expand_button_tokens(f, d, box);
  }
  value(box, token_count) = count_tokens(line, "|");
  if (value(box, element_id) == 0) {
    double& next_id = global_number(f, global_value::next_object_id);
    next_id += 1;
    value(box, element_id) = next_id;
    if (value(box, question) == kIsQuestionBox) claim_choice_cursor(f, box);
  }
  if (value(box, element_id) >= 0) create_advance_prompt(f, box);
  value(box, phase) = laying_out;
  if (commands.size() >= kShortestCommands) {
    global_number(f, global_value::scratch_counter) = 1;
    scratch_list(f).set_string(commands);
    run_line_commands(f, box);
  }
  if (Hashtable* scene = f.scene_variables();
      scene != nullptr && scene->has_cached(HT_SLOT(), "powerup_menu_whotalk") && value(box, question) == 0 &&
      value(box, life) == 0) {
    value(box, speaker) = trunc_i32(scene->get_number_cached(HT_SLOT(), "powerup_menu_whotalk"));
  }
  if (value(box, speaker) > 0 && value(box, speaker) != kSpeakerWithoutMarker) create_speaker_marker(f, box);
}

void expand_button_tokens(GameFrame& f, const DialogueFrame& d, FrameObject& box) {
  const int count = count_tokens(::text(box, alt::MenuElement::text), "|");
  for (int i = 1; i <= count; ++i) {
    global_number(f, global_value::scratch_amount) += 1;
    global_number(f, global_value::scratch_x) = 0;
    expand_button_token(f, d, box, i, count);
  }
  ::text(box, alt::MenuElement::text) = scratch_list(f).as_string();
}

void expand_button_token(GameFrame& f, const DialogueFrame& d, FrameObject& box, int index, int count) {
  const double pad = global_number(f, global_value::pad_is_xbox);
  if (pad == 1) parse_text_markup_codes(f, box);
  if (pad == 0) replace_button_glyphs(f, box);
  const double handled = global_number(f, global_value::scratch_x);
  if (handled == 1) {
    d.skip_text(f);
    append_to(scratch_list(f), ::text(*first_of(f, type_id::ViewAnchor), alt::ViewAnchor::dialogue_text_processed));
  }
  if (handled == 0) append_to(scratch_list(f), get_token(::text(box, alt::MenuElement::text), index, "|"));
  if (index < count) append_to(scratch_list(f), "|");
}

void run_line_commands(GameFrame& f, FrameObject& box) {
  if (scene_has(f, HT_SLOT(), "testtalk")) return;
  const int count = count_tokens_default(scratch_list(f).as_string());
  for (int i = 0; i < count; ++i) run_line_command(f, box);
}

void run_line_command(GameFrame& f, FrameObject& box) {
  double& index = global_number(f, global_value::scratch_counter);
  scratch_list2(f).set_string(get_token_default(scratch_list(f).as_string(), trunc_i32(index)));
  apply_line_command(f, box);
  index += 1;
}

void apply_line_command(GameFrame& f, FrameObject& box) {
  const std::string command = scratch_list2(f).as_string();
  auto field = [&](int n) { return get_token(command, n, "\\"); };
  const std::string first = field(1);

  // An actor's alterable by name: "id\name\number"; the text forms follow for some names.
  const int actor = string_to_int(first);
  const std::string name = field(2);
  const double number = string_to_int(field(3));
  with_kept(
      f, type_id::Demo, SelectionStart::select_all, [&](FrameObject& o) { return value(o, alt::Demo::id) == actor; },
      [&](InstanceList& actors) {
        for_each_selected(actors, [&](FrameObject* o) { set_alterable_by_name_Demo_number(o, name, number); });
        apply_text_actor_command(f);
      });

  if (first == "whotalk") value(box, speaker) = string_to_int(field(2));
  if (first == "newtext") {
    global_string(f, global_text::textbox_request) =
        command + "\\" + int_to_string(box.get_x()) + "\\" + int_to_string(box.get_y());
  }
  if (command == "event") global_number(f, global_value::last_text_id) = value(box, text_id);
  if (command == "ForceScroll") value(box, forcescroll) = 1;
  if (command == "NoSound") value(box, nosound) = 1;
  if (command == "Direction") {
    double& facing = value(*first_of(f, type_id::Mother), alt::Mother::direction);
    facing = -facing;
  }
  if (first == "TavikAnim") {
    Sprite& tavik = sprite_of(*first_of(f, type_id::Tavik));
    tavik.set_animation(field(2));
    tavik.restart_animation();
  }
}
