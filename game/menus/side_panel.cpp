/*
 * Creates the panel that slides in from the right with its two yes/no icons, and moves it between
 * its hidden and shown places. Creation puts everything outside the view; after that
 * slide_side_panel picks a target from the panel's wanted value, steps towards it and hands over
 * to settle_side_panel, which stops the overshoot. An arrival from the right also sends out a
 * ring. Sliding and settling work on the HudPieces already selected, so the caller has to select
 * the panel first.
 */
#include "game/menus/menu_support.h"
#include "game/menus/pause_menu.h"
#include "game/objects/factories.h"
#include "game/objects/alterable_names/interface.h"

namespace {

using alt::HudPiece::MenuPiece::speed;
using alt::HudPiece::SidePanel::target_x;
using alt::HudPiece::SidePanel::wanted;

// The side panel waits just off the right edge, 96 pixels above the view, on "LastInterface"
// frame 24; its two icons ("no" frame 9, "yes" frame 10, group 3) start left of the view, hidden.
constexpr double kPanelRise = 96;
constexpr int kPanelFrame = 24;
constexpr double kIconsStartLeft = 80;
constexpr double kQuitPromptIcons = 3;
constexpr int kNoIconFrame = 9;
constexpr int kYesIconFrame = 10;

// It slides at 3400 pixels a second.
constexpr double kPanelSpeed = 3400;

// Arriving from the right, it sends out a pulse ring: frame 25, 130 % fading 500 % a second,
// growing 2000 pixels a second.
constexpr int kRingFrame = 25;
constexpr double kRingOpacity = 130;
constexpr double kRingFade = 500;
constexpr double kRingGrowth = 2000;

// Makes one hidden icon of the yes/no pair. The place goes into the icon's slot value, 0 for "no"
// and 1 for "yes", which tells the two apart, as they start on the same point.
Sprite& create_icon(GameFrame& f, double x, double y, int frame, double place) {
  Sprite* icon = create_object_as<Sprite>(type_id::PromptIcon, trunc_i32(x), trunc_i32(y));
  f.create_object(icon, menu::hud_layer(f));
  icon->set_visible(false);
  value(*icon, alt::PromptIcon::kind) = kQuitPromptIcons;
  icon->force_frame(frame);
  value(*icon, alt::PromptIcon::slot) = place;
  return *icon;
}

void make_arrival_ring(GameFrame& f, FrameObject& panel) {
  Sprite& ring = hud::create_piece(f, menu::centre_x(panel), menu::centre_y(panel), menu::hud_layer(f),
                                   hud_piece_kind::pulse_ring);
  hud::show_frame(ring, "LastInterface", kRingFrame);
  value(ring, alt::HudPiece::PulseRing::opacity) = kRingOpacity;
  value(ring, alt::HudPiece::PulseRing::fade) = kRingFade;
  value(ring, alt::HudPiece::PulseRing::growth) = kRingGrowth;
  // Needs an Effects object in the frame, because the ring is put behind the first one.
  ring.move_behind(*first_of(f, type_id::Effects));
}

}  // namespace

void create_side_panel(GameFrame& f) {
  FrameObject& view = menu::view(f);
  Sprite& panel = hud::create_piece(f, view.exact_x + global_number(f, global_value::view_width),
                                    view.exact_y - kPanelRise, menu::hud_layer(f), hud_piece_kind::menu_piece);
  hud::show_frame(panel, "LastInterface", kPanelFrame);
  // For this piece the speed value holds a role number, not a velocity; the sliding rate comes
  // from kPanelSpeed.
  value(panel, speed) = menu::kSidePanelRole;
  create_side_panel_icons(f);
}

void create_side_panel_icons(GameFrame& f) {
  FrameObject& view = menu::view(f);
  create_icon(f, view.exact_x - kIconsStartLeft, view.exact_y, kNoIconFrame, 0);
  create_icon(f, view.exact_x - kIconsStartLeft, view.exact_y, kYesIconFrame, 1);
}

// Both targets are worked out anew on each call from the view's present place, so they follow a
// moving view. A piece whose wanted value is neither 0 nor 1 keeps the target it had.
void slide_side_panel(GameFrame& f) {
  Hashtable* scene = menu::scene(f);
  if (scene == nullptr) return;
  FrameObject& view = menu::view(f);
  const double off_screen = view.exact_x + global_number(f, global_value::view_width);
  const double on_screen = view.exact_x + scene->get_number_cached(HT_SLOT(), "yesnox");
  for_each_where(
      f, type_id::HudPiece, SelectionStart::keep, [](FrameObject& o) { return value(o, wanted) == 0; },
      [&](FrameObject& o) { value(o, target_x) = off_screen; });
  for_each_where(
      f, type_id::HudPiece, SelectionStart::keep, [](FrameObject& o) { return value(o, wanted) == 1; },
      [&](FrameObject& o) { value(o, target_x) = on_screen; });
  // A panel resting on its target is dropped here, so it neither moves nor sends out another ring.
  with_kept(f, type_id::HudPiece, SelectionStart::keep, [](FrameObject& o) { return o.exact_x != value(o, target_x); },
            [&](InstanceList& list) {
              FrameObject& first = *first_selected(list);
              // One direction, taken from the first moving piece, serves the whole list. This
              // suits pieces that travel together.
              const double sign = value(first, target_x) - first.exact_x > 0 ? 1 : -1;
              // The step depends on frame time: at 1/60 second it is 3400 / 60, about 57 pixels.
              for_each_selected(list, [&](FrameObject* o) { o->set_x(o->exact_x + kPanelSpeed * menu::dt() * sign); });
              // Runs inside the narrowed selection, so it looks at just the pieces that moved in
              // this step.
              settle_side_panel(f, sign);
            });
}

// Pulls back pieces that went past their target. Moving right with target 1000, a step from 980 to
// 1037 ends at 1000; a piece still short of the target is left to go on next time.
void settle_side_panel(GameFrame& f, double sign) {
  if (sign == 1) {
    for_each_where(
        f, type_id::HudPiece, SelectionStart::keep, [](FrameObject& o) { return o.exact_x > value(o, target_x); },
        [](FrameObject& o) { o.set_x(value(o, target_x)); });
  }
  if (sign == -1) {
    with_kept(f, type_id::HudPiece, SelectionStart::keep, [](FrameObject& o) { return value(o, target_x) > o.exact_x; },
              [&](InstanceList& list) {
                // The snap comes before the ring, so the ring is centred on the panel's resting
                // place and not on the point it overshot to.
                for_each_selected(list, [](FrameObject* o) { o->set_x(value(*o, target_x)); });
                make_arrival_ring(f, *first_selected(list));
              });
  }
}
