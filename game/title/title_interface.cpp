// The title groups' own events: fading and full-opacity title widgets, the title's copy of the
// interface events (menu elements, the dialogue box, glyphs, panels, menu sounds), the black bars
// around a view smaller than the game image, and the overlays pinned to the view.

#include "game/dialogue/dialogue.h"
#include "game/common/pause_and_hitstop.h"
#include "game/hud/hud.h"
#include "game/menus/menus.h"
#include "game/title/title_support.h"
#include "runtime/scene/nine_slice.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace {

constexpr double kFadingWidget = 1110;
constexpr double kFullOpacityWidget = -457457;
// Full opacity, 100, is gone in a quarter of a second.
constexpr double kWidgetFadePerSecond = 400;  // percent
constexpr double kMenuHidden = 1;


// Closing panels shrink by ten times their size and 150 pixels per real second.
constexpr float kPanelShrinkRate = 10.0f;
constexpr float kPanelShrinkPixels = 150.0f;

// The game image the view bars frame.
constexpr float kImageWidth = 1280.0f;
constexpr float kImageHeight = 720.0f;
// With 0 instead, the scale is rounded down to a multiple of one half.
constexpr double kFitWidth = 1;  // "option7": fill the width exactly
// Both ends are included when start_view_overlays tests an effect's type.
constexpr double kBlackOverlayLow = -1848;
constexpr double kBlackOverlayHigh = -1847;

// Works only on panels whose closing value has reached 1. At a time scale of 1, a panel 200 wide
// loses 32 and 2.4 in a step of 0.016 seconds and is cut to 165. The fixed 150 pixels matter near
// the end: the proportional part alone slows down as the panel gets smaller.
void shrink_closing_panels(GameFrame& f) {
  with_kept(
      f, type_id::MenuPanel, SelectionStart::select_all,
      [](FrameObject& o) { return value(o, alt::MenuPanel::closing) >= 1; },
      [&](InstanceList& panels) {
        const float t = static_cast<float>(dt());
        // A time scale of 0 would make every term NaN: count at normal speed instead.
        const float s = time_scale_divisor(game_manager().time_scale);
        // Dividing by the time scale cancels it out of dt, so panels close at the same real speed
        // in slow motion.
        for_each_selected(panels, [&](FrameObject& o) {
          NineSlice& panel = static_cast<NineSlice&>(o);
          const float w = static_cast<float>(panel.width);
          panel.set_width(trunc_i32(w - w * t * kPanelShrinkRate / s - t * kPanelShrinkPixels / s));
          const float h = static_cast<float>(panel.height);
          panel.set_height(trunc_i32(h - h * t * kPanelShrinkRate / s - t * kPanelShrinkPixels / s));
        });
        // Called inside the kept selection and after the resize, so it goes by this pass's sizes.
        remove_collapsed_menu_panels(f);
      });
}

// Single-precision division; a zero divisor leaves the result unset (false).
bool divide(float a, float b, double& out) {
  if (b == 0.0f) return false;
  out = static_cast<double>(a / b);
  return true;
}

}  // namespace

// Subtracts this pass's fade, copies the result to the alpha, then destroys what has run out. The
// copy comes before the destroy test, so a widget on its last pass also gets its final alpha.
void title_widget_fade_out_events(GameFrame& f) {
  with_kept(
      f, type_id::TitleWidget, SelectionStart::select_all,
      [](FrameObject& o) { return value(o, alt::TitleWidget::role) == kFadingWidget; },
      [&](InstanceList& widgets) {
        const double fade = kWidgetFadePerSecond * dt();
        for_each_selected(widgets, [&](FrameObject& o) { value(o, alt::TitleWidget::opacity_or_row) -= fade; });
        for_each_selected(widgets, [](FrameObject& o) {
          title::set_alpha_percent(o, value(o, alt::TitleWidget::opacity_or_row));
        });
        title_widget_fade_out(f);
      });
}

// Tests no role itself and relies on the caller's selection. Run with every title widget selected,
// it would destroy any whose opacity_or_row is 0 or less, whatever its role.
void title_widget_fade_out(GameFrame& f) {
  for_each_selected(f.instances(type_id::TitleWidget), [](FrameObject& o) {
    if (value(o, alt::TitleWidget::opacity_or_row) <= 0) o.destroy();
  });
}

// Shows the widgets first and hides them again while "menu" is 1, so the later write wins and they
// come back on the first pass after "menu" changes, with no state to keep.
void full_opacity_title_widgets(GameFrame& f) {
  with_kept(
      f, type_id::TitleWidget, SelectionStart::select_all,
      [](FrameObject& o) { return value(o, alt::TitleWidget::role) == kFullOpacityWidget; },
      [&](InstanceList& widgets) {
        for_each_selected(widgets, [](FrameObject& o) {
          o.color.a = 255;
          o.set_visible(true);
        });
        if (scene_table(f).get_number_cached(HT_SLOT(), "menu") == kMenuHidden) {
          for_each_selected(widgets, [](FrameObject& o) {
            o.color.a = 0;
            o.set_visible(false);
          });
        }
      });
}

// Sounds are played last, so that a request raised by an earlier step can be taken in the same
// pass.
void start_interface_events(GameFrame& f) {
  StartDialogueFlags& dialogue = f.state<StartDialogueFlags>();
  run_menu_element_events(f, dialogue.dialogue_box_group_on, dialogue.glyph_group_on, dialogue_box_group_start,
                          start_layer::hud);
  shrink_closing_panels(f);
  if (global_number(f, global_value::debug_mode) == 1) match_menu_elements_textboxes(f);
  play_interface_sounds(f);
}

// Picks the scale from the view mode, then derives the borders, the four bars and the anchor from
// it. Mode 0 fits the height: a view 360 high gets scale 2. Mode 1 goes by the width and the fit
// option. Any other combination leaves the scale as it was.
void start_view_bars(GameFrame& f) {
  double& scale = global_number(f, global_value::view_scale);
  const float vw = static_cast<float>(title::view_width(f));
  const float vh = static_cast<float>(title::view_height(f));
  const double mode = global_number(f, global_value::boost_level);
  // A zero view size has no scale: the bars keep the one they had.
  if (mode == 0) divide(kImageHeight, vh, scale);
  double& fit = global_number(f, global_value::view_fit_option);
  fit = settings_table(f).get_number_cached(HT_SLOT(), "option7");
  if (mode == 1 && fit == kFitWidth) divide(kImageWidth, vw, scale);
  double half_steps = 0;
  // Dividing by half the width counts half steps: a view 1000 wide gives 2.56, cut to 2, so scale
  // 1. Rounding down keeps the scaled view within the image width.
  if (mode == 1 && fit == 0 && divide(kImageWidth, vw * 0.5f, half_steps)) {
    scale = static_cast<double>(static_cast<float>(trunc_i32(half_steps)) * 0.5f);
  }
  const float s = static_cast<float>(scale);
  // A view wider than 2560 has no whole half step and ends here with scale 0; the borders, bars
  // and anchor keep their last values, as the divisions below need a nonzero scale.
  if (s == 0.0f) return;
  double& side = global_number(f, global_value::view_side_border);
  double& top = global_number(f, global_value::view_top_border);
  // Half of what the scaled view leaves free, divided by the scale to get back to view units: 1000
  // wide at scale 1 leaves 280, so 140 a side.
  side = static_cast<double>((kImageWidth - vw * s) * 0.5f / s);
  top = static_cast<double>((kImageHeight - vh * s) * 0.5f / s);
  const double left = f.view_left;
  const double view_top = f.view_top;
  // One object of each edge type must exist, since the results are dereferenced directly.
  Sprite& bar_left = sprite_of(*first_of(f, type_id::ViewEdgeLeft));
  Sprite& bar_right = sprite_of(*first_of(f, type_id::ViewEdgeRight));
  Sprite& bar_top = sprite_of(*first_of(f, type_id::ViewEdgeTop));
  Sprite& bar_bottom = sprite_of(*first_of(f, type_id::ViewEdgeBottom));
  for (Sprite* bar : {&bar_left, &bar_right}) {
    bar->set_width(static_cast<float>(side));
    bar->set_height(kImageHeight / s);
  }
  // Positions come after sizes because the right and bottom bars are placed by the width and
  // height read back from them.
  bar_left.set_position(left, view_top);
  bar_right.set_position(left + kImageWidth - bar_right.get_width(), view_top);
  for (Sprite* bar : {&bar_top, &bar_bottom}) {
    bar->set_height(static_cast<float>(top));
    bar->set_width(kImageWidth / s);
  }
  bar_top.set_position(left, view_top);
  bar_bottom.set_position(left, view_top + kImageHeight - bar_bottom.get_height());
  // The anchor moves to the inner corner of the left and top bars, where the visible view begins.
  title::anchor(f).set_position(left + bar_left.get_width(), view_top + bar_top.get_height());
}

// Reads the anchor that start_view_bars moves, so it has to run after it to use this pass's
// position.
void start_view_overlays(GameFrame& f) {
  const FrameObject& a = title::anchor(f);
  for_each_where(
      f, type_id::Effects, SelectionStart::select_all,
      [](FrameObject& o) { return value(o, alt::Effects::type) == effect_kind::front_effect; },
      [&](FrameObject& o) {
        o.set_position(a.exact_x, a.exact_y);
        o.set_visible(true);
      });
  // These are stretched over the whole image but, unlike the front effect, their visibility is
  // left alone.
  for_each_where(
      f, type_id::Effects, SelectionStart::select_all,
      [](FrameObject& o) {
        const double kind = value(o, alt::Effects::type);
        return kind >= kBlackOverlayLow && kind <= kBlackOverlayHigh;
      },
      [&](FrameObject& o) {
        o.set_position(a.exact_x, a.exact_y);
        sprite_of(o).set_width(kImageWidth);
        sprite_of(o).set_height(kImageHeight);
      });
}
