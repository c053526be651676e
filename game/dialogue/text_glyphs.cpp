#include <cmath>

#include "game/dialogue/text_markup.h"
#include "game/kit/event_kit.h"
#include "game/common/pause_and_hitstop.h"
#include "game/menus/menus.h"
#include "runtime/platform/game_manager.h"
#include "runtime/scene/layer.h"
#include "game/objects/alterable_names/interface.h"

// The glyph group: every pass it brings the glyph sprites (TextBoxPiece) of dialogue boxes and
// menu texts to life. A glyph is created hidden with a reveal countdown; the group counts it down
// and shows it against its owner element (the MenuElement whose value 12 is the glyph's value 3),
// keeps it on the element, moves it by its motion, dyes it once, tints the answers of a question,
// and removes it three passes after no element claims it.

namespace {

using namespace alt::TextBoxPiece;

// Glyphs count down 50 a second (plus their own extra speed); glyphs of style 3 also while a menu
// is open.
constexpr double kRevealPerSecond = 50;
constexpr double kRunsDuringMenus = 3;
// The rocking motion: 8 degrees either way, the phase 10 degrees a glyph along the line, turning
// 400 degrees a real second.
constexpr double kRockDegrees = 8;
constexpr double kPhasePerGlyph = 10;
constexpr double kPhasePerSecond = 400;
// A glyph no element has claimed for this many passes goes.
constexpr double kDetachedPasses = 3;
constexpr int kLastDye = 10;

enum Motion : int { still = 0, shake = 1, wave = 2, rock = 3 };

bool shown(const FrameObject& o) { return o.is_visible() && (o.layer == nullptr || o.layer->visible); }

template <class Keep, class Fn>
void each_glyph(GameFrame& f, Keep keep, Fn fn) {
  for_each_where(f, type_id::TextBoxPiece, SelectionStart::select_all, keep, fn);
}

template <class Fn>
void every_element(GameFrame& f, Fn fn) {
  for_each_numbered(f, type_id::MenuElement, fn);
}

void count_down(FrameObject& glyph, double dt) { value(glyph, reveal_delay) -= (value(glyph, extra_speed) + kRevealPerSecond) * dt; }

}  // namespace

void run_textbox_pieces_group(GameFrame& f) {
  const double dt = game_manager().frame_time;
  // 1. Spaces are done with as soon as they exist.
  each_glyph(f, [](FrameObject& g) { return sprite_of(g).get_frame() == glyph::space; },
             [&](FrameObject& g) { consume_end_piece(f, g); });
  // 2. and 3. The reveal countdowns.
  each_glyph(f, [](FrameObject& g) { return value(g, reveal_delay) > 0 && value(g, style) == kRunsDuringMenus; },
             [&](FrameObject& g) { count_down(g, dt); });
  if (global_number(f, global_value::pause_menu_code) == pause_page::none) {
    each_glyph(f, [](FrameObject& g) { return value(g, reveal_delay) > 0 && value(g, style) != kRunsDuringMenus; },
               [&](FrameObject& g) { count_down(g, dt); });
  }
  // 4. Hurried elements reveal in batches.
  for_each_where(
      f, type_id::MenuElement, SelectionStart::select_all,
      [](FrameObject& e) { return value(e, alt::MenuElement::hurry) > 0 && value(e, alt::MenuElement::glyph_counter) > 0; },
      [&](FrameObject& e) { type_textbox_pieces(f, e); });
  // 5. Glyphs whose countdown has run out show.
  each_glyph(f, [](FrameObject& g) { return !shown(g) && value(g, reveal_delay) <= 0; },
             [&](FrameObject& g) { show_revealed_textbox_piece(f, g); });
  // 6. and 7. Glyphs stay on their element.
  every_element(f, [&](FrameObject& e) { attach_textbox_pieces(f, e); });
  each_glyph(f, [](FrameObject& g) { return value(g, motion_type) == static_cast<double>(still); },
             [](FrameObject& g) { sprite_of(g).set_angle(0); });
  // 8. to 11. Motions.
  for_each_where(
      f, type_id::MenuElement, SelectionStart::select_all,
      [](FrameObject& e) { return value(e, alt::MenuElement::element_id) < 0; },
      [&](FrameObject& e) { front_shake_glyphs(f, e); });
  for (const Motion motion : {shake, wave}) {
    if (motion == shake && f.frame_counter % 2 != 0) continue;
    with_kept(f, type_id::TextBoxPiece, SelectionStart::select_all,
              [motion](FrameObject& g) { return value(g, motion_type) == static_cast<double>(motion); }, [&](InstanceList&) {
                every_element(f, [&](FrameObject& e) {
                  if (motion == shake) shake_textbox_pieces(f, e);
                  if (motion == wave) wave_textbox_pieces(f, e);
                });
              });
  }
  const double phase_step = kPhasePerSecond * dt / time_scale_divisor();
  each_glyph(f, [](FrameObject& g) { return value(g, motion_type) == static_cast<double>(rock); }, [&](FrameObject& g) {
    sprite_of(g).set_angle(static_cast<float>(kRockDegrees * sin_deg(value(g, glyph_in_line) * kPhasePerGlyph + value(g, phase))));
    value(g, phase) += phase_step;
  });
  wrap_glyph_wobble_phase(f);
  // 12.
  for_each_instance(f, type_id::MenuElement, [](FrameObject& e) {
    value(e, alt::MenuElement::position_product) = round_half_up(e.exact_x) * round_half_up(e.exact_y);
  });
  // 13. to 22. Dyes, applied once with the glyph's own alpha.
  for (int k = 1; k <= kLastDye; ++k) {
    const Color c = *dye_colour(k);
    each_glyph(f, [k](FrameObject& g) { return value(g, dye) == k; }, [&](FrameObject& g) {
      g.color = Color{c.r, c.g, c.b, g.color.a};
      value(g, dye) = 0;
    });
  }
  // 23. and 24.
  for_each_where(
      f, type_id::MenuElement, SelectionStart::select_all,
      [](FrameObject& e) { return value(e, alt::MenuElement::question) == -1; },
      [&](FrameObject& e) { tint_choice_pieces(f, e); });
  each_glyph(f, [](FrameObject& g) { return value(g, owner_id) > 0; }, [](FrameObject& g) { value(g, keep_alive) += 1; });
  destroy_detached_glyphs(f);
}

void front_shake_glyphs(GameFrame& f, FrameObject& element) {
  const double id = value(element, alt::MenuElement::element_id);
  each_glyph(f, [id](FrameObject& g) { return value(g, owner_id) == id && value(g, motion_type) == static_cast<double>(shake); },
             [&](FrameObject& g) { g.move_in_front(element); });
}

void wrap_glyph_wobble_phase(GameFrame& f) {
  each_glyph(f, [](FrameObject& g) { return value(g, phase) >= kFullTurn; },
             [](FrameObject& g) { value(g, phase) -= kFullTurn; });
}

void destroy_detached_glyphs(GameFrame& f) {
  each_glyph(f, [](FrameObject& g) { return value(g, keep_alive) >= kDetachedPasses; }, [](FrameObject& g) { g.destroy(); });
}
