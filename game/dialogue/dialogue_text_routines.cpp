#include <string>

#include "game/dialogue/dialogue.h"
#include "game/dialogue/text_markup.h"
#include "game/kit/event_kit.h"
#include "game/menus/menus.h"
#include "game/objects/alterables_by_name.h"
#include "runtime/platform/tokens.h"
#include "runtime/scene/value.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

// The dialogue box's text routines of the menu system: the pad's button glyphs, the text forms of
// an actor command, the last line of a layout, closing a box, the advance prompt, an answer list
// revealed at once and the upper-casing of key names.

namespace {

// A pad button's glyph in font 7 is its two-digit number plus 2.
constexpr int kPadGlyphOffset = 2;
constexpr int kButtonNumberAt = 8;  // "{button01}": the digits are characters 8 and 9

std::string scratch_text(GameFrame& f, global_cell::Index n) { return global_cell_value(f, n).as_string(); }

}  // namespace

void parse_text_markup_codes(GameFrame& f, FrameObject& box) {
  const std::string token =
      get_token(text(box, alt::MenuElement::text), trunc_i32(global_number(f, global_value::scratch_amount)), "|");
  if (token.starts_with("{font")) global_cell_value(f, global_cell::scratch_list2).set_string(token);
  if (token.starts_with("{button")) {
    global_number(f, global_value::scratch_x) = 2;
    const int button = string_to_int(string_mid(token, kButtonNumberAt, 2));
    // The plain dye's token goes without its closing brace: the layout reads a code by its
    // opening one and its digits only.
    global_cell_value(f, global_cell::scratch_list)
        .set_string(scratch_text(f, global_cell::scratch_list) + "{font07}|{dye00|" +
                    int_to_string(button + kPadGlyphOffset) + "|" + scratch_text(f, global_cell::scratch_list2));
  }
}

void apply_text_actor_command(GameFrame& f) {
  const std::string command = scratch_text(f, global_cell::scratch_list2);
  const std::string name = get_token(command, 2, "\\");
  const std::string argument = get_token(command, 3, "\\");
  InstanceList& actors = f.instances(type_id::Demo);
  if (name == "Animation" || name == "AnimWas") {
    for_each_selected(actors, [&](FrameObject* o) { set_alterable_by_name_Demo_string(o, name, argument); });
  }
  if (name == "MoveX" || name == "MoveY") {
    for_each_selected(actors, [&](FrameObject* o) { set_alterable_by_name_Demo_number(o, name, string_to_int(argument)); });
  }
  if (name == "FrameTrigger") {
    const double frame = string_to_int(get_token(command, 4, "\\"));
    for_each_selected(actors, [&](FrameObject& o) { value(o, alt::Demo::frametriggerid) = frame; });
    for_each_selected(actors, [](FrameObject& o) { value(o, alt::Demo::frametriggerdone) = -1; });
  }
}

void advance_glyph_x(FrameObject& box) {
  if (const std::optional<int> height = last_line_height(value(box, alt::MenuElement::font))) {
    value(box, alt::MenuElement::cursor_y) += value(box, alt::MenuElement::size) * *height + kLineLeading;
  }
}

void remove_box_parts(GameFrame& f, FrameObject& box) {
  const double id = value(box, alt::MenuElement::element_id);
  auto destroy = [](FrameObject& o) { o.destroy(); };
  for_each_where(f, type_id::TextBoxPiece, SelectionStart::select_all,
                 [id](FrameObject& o) { return value(o, alt::TextBoxPiece::owner_id) == id; }, destroy);
  auto close_panel = [&](FrameObject& o) {
    value(o, alt::MenuPanel::closing) = 1;
    if (value(box, alt::MenuElement::next_text_id) > 0) o.destroy();
  };
  for_each_where(f, type_id::MenuPanel, SelectionStart::select_all,
                 [id](FrameObject& o) { return value(o, alt::MenuPanel::owner_id) == id; }, close_panel);
  // A box that closes in the update that made its panel: the panel has not joined its list yet,
  // and left open it would outlive its box for the rest of the room.
  for (FrameObject* o : f.new_objects()) {
    if (o->type_id == type_id::MenuPanel && value(*o, alt::MenuPanel::owner_id) == id) close_panel(*o);
  }
  for_each_where(f, type_id::PlaceholderTypeG, SelectionStart::select_all,
                 [id](FrameObject& o) { return value(o, alt::PlaceholderTypeG::box_id) == id; }, destroy);
  for_each_where(
      f, type_id::Effects, SelectionStart::select_all,
      [id](FrameObject& o) {
        return value(o, alt::Effects::type) == effect_kind::speech_bubble_pointer &&
               value(o, alt::Effects::SpeakerMarker::box_id) == id;
      },
      destroy);
}

void destroy_textbox_frame(GameFrame& f, FrameObject& box) {
  remove_box_parts(f, box);
  // Only this box's question cursor: another box's question keeps its own.
  const double id = value(box, alt::MenuElement::element_id);
  for_each_where(
      f, type_id::HudPiece, SelectionStart::select_all,
      [id](FrameObject& o) {
        return value(o, alt::HudPiece::kind) == hud_piece_kind::choice_cursor &&
               value(o, alt::HudPiece::ChoiceCursor::owner) == id;
      },
      [](FrameObject& o) { o.destroy(); });
  box.destroy();
}

void show_dialogue_choice_marker(GameFrame& f, FrameObject& piece) {
  const double owner = value(piece, alt::HudPiece::PanelArrow::owner);
  if (count_where(f, type_id::MenuElement, SelectionStart::select_all, [owner](FrameObject& e) {
        return value(e, alt::MenuElement::element_id) == owner && value(e, alt::MenuElement::lock) == 0 &&
               value(e, alt::MenuElement::life) == 0 && value(e, alt::MenuElement::kill_timer) == 0 &&
               dialogue_box::revealed(e);
      }) > 0) {
    piece.set_visible(true);
  }
}

void update_textbox_pieces(GameFrame& f, FrameObject& element) {
  const double id = value(element, alt::MenuElement::element_id);
  for_each_where(f, type_id::TextBoxPiece, SelectionStart::select_all,
                 [id](FrameObject& o) { return value(o, alt::TextBoxPiece::owner_id) == id; },
                 [](FrameObject& o) { value(o, alt::TextBoxPiece::reveal_delay) = 0; });
}

std::string string_upper(const std::string& text) {
  std::string out = text;
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}
