/*
 * Advances the motion of menu HudPieces by one update: settling, opening slides and width changes,
 * pulse rings, bouncing arrows and bars. The routines work on the HudPiece selection their caller
 * has made and narrow it further where they need to, so what is selected on entry decides what
 * moves. A piece's phase carries its progress between updates: move_menu_hudpieces eases it from 1
 * to 2, and animate_menu_hudpieces takes it from 3 through 4 and 5 to done. Rates are per second
 * and scaled by menu::dt(), which keeps running at a time scale of 0.
 */
#include <cmath>

#include "game/menus/menu_leaves.h"
#include "game/menus/menu_support.h"
#include "game/menus/menus.h"
#include "game/objects/alterable_names/interface.h"

namespace {

using namespace alt::HudPiece::MenuPiece;
using alt::HudPiece::phase;
using alt::HudPiece::piece_id;

// The opening animations (value 15): 1 a slide by value 16 pixels, 2 a width change from value 17
// to value 16. Their phase runs from 4 to 5 at |value 16| / 10 per second.
using menu::kSlideOpening;
using menu::kWidthOpening;
constexpr double kOpeningStart = 4;
constexpr double kOpeningEnd = 5;
// The distance sets the speed, so a longer opening takes less time: 200 pixels advance the phase
// by 20 a second and finish in 0.05 s, while 50 pixels need 0.2 s.
constexpr double kOpeningRate = 0.1;

// A settling piece's ease takes 1/8 s.
constexpr double kSettleRate = 8;

// The stack-slot rows of page 10 are the pieces 4 to 6 (slot = id - 4); their icons are the
// PromptIcons of group 1; an owned row shows frame 9.
constexpr double kFirstSlotRow = 4;
constexpr double kLastSlotRow = 6;
constexpr double kStackSlotIcons = 1;
constexpr int kOwnedRowFrame = 9;
constexpr double kSlotIconDx = -4;
constexpr double kSlotIconDy = -26;

// The long list's arrows (ids 10 below, 11 above) rest 598 and 244 pixels below the view's top
// and bounce 16 pixels towards the list per unit of value 19.
constexpr double kLowerArrow = 10;
constexpr double kUpperArrow = 11;
constexpr double kLowerArrowY = 598;
constexpr double kUpperArrowY = 244;
constexpr double kBouncePixels = 16;
// The tool page's arrows (ids 9 below, 10 above) stand 94 pixels right of its frame (id 7),
// 350 below and 16 above it, and gain 2 bounce units a second.
constexpr double kToolFrame = 7;
// Id 10 is the upper arrow here but the lower one in the long list, so the two pages' arrows can't
// share one routine without knowing the page.
constexpr double kToolLowerArrow = 9;
constexpr double kToolUpperArrow = 10;
constexpr double kToolArrowDx = 94;
constexpr double kToolLowerArrowDy = 350;
constexpr double kToolUpperArrowDy = -16;
constexpr double kBouncePerSecond = 2;

// Bars ease at 5 image widths a second.
constexpr double kBarRate = 5;

InstanceList& pieces(GameFrame& f) { return f.instances(type_id::HudPiece); }

// The three events of an opening animation on the selected pieces of one kind: start (phase 3 to
// 4, `start` records what the animation needs), run (phase 4 to 5, `apply` sets the look from the
// phase) and finish (phase 5 to done).
template <class Start, class Apply>
void opening_animation(GameFrame& f, Start start, Apply apply) {
  // The three passes run in order within one update, so a piece in phase 3 starts and makes its
  // first step at once, and one that reaches the end is also marked done.
  InstanceList& list = pieces(f);
  for_each_selected(list, [&](FrameObject* o) {
    if (value(*o, phase) != menu::kPhaseOpening) return;
    value(*o, phase) = kOpeningStart;
    start(*o);
  });
  for_each_selected(list, [&](FrameObject* o) {
    double& p = value(*o, phase);
    if (p < kOpeningStart || p >= kOpeningEnd) return;
    // The clamp makes the last step land on exactly 5, which the equality test of the finishing
    // pass relies on. A param10 of 0 adds nothing, so such a piece stays in phase 4.
    p = std::clamp(p + std::fabs(value(*o, param10)) * kOpeningRate * menu::dt(), kOpeningStart, kOpeningEnd);
    apply(*o, p - kOpeningStart);
  });
  for_each_selected(list, [](FrameObject* o) {
    if (value(*o, phase) == kOpeningEnd) value(*o, phase) = menu::kPhaseDone;
  });
}

// The stack-slot key of a slot (1 to 3) as StoryFlags holds it.
double stack_slot_frame(Hashtable& story, double slot) {
  // Takes the slot counted from 1, while the icons count from 0, so callers add 1. Slots 1 to 3
  // use fixed keys with cached lookups; any other number has its key built as a string on each
  // call.
  if (slot == 1) return story.get_number_cached(HT_SLOT(), "stackslot1");
  if (slot == 2) return story.get_number_cached(HT_SLOT(), "stackslot2");
  if (slot == 3) return story.get_number_cached(HT_SLOT(), "stackslot3");
  return story.get_number("StackSlot" + number_to_string(slot));
}

void bounce_down(FrameObject& o) {
  // Takes off one whole unit and keeps the remainder, so 1.02 becomes 0.02 and the rhythm doesn't
  // drift. One call removes one unit at most.
  if (value(o, alt::HudPiece::ListArrow::bounce) >= 1) value(o, alt::HudPiece::ListArrow::bounce) -= 1;
}

}  // namespace

void animate_menu_hudpieces(GameFrame& f) {
  with_kept(f, type_id::HudPiece, SelectionStart::keep, [](FrameObject& o) { return value(o, idle_kind) == kSlideOpening; },
            [&](InstanceList&) { slide_menu_hudpiece(f); });
  with_kept(f, type_id::HudPiece, SelectionStart::keep, [](FrameObject& o) { return value(o, idle_kind) == kWidthOpening; },
            [&](InstanceList&) { grow_menu_hudpiece(f); });
}

void slide_menu_hudpiece(GameFrame& f) {
  // The starting x is kept in wrap, because each step is computed from the start and not from the
  // last position. From x 1200 with param10 -200, a progress of 1/3 gives about 1133.3, and a
  // progress of 1 gives 1000.
  opening_animation(
      f, [](FrameObject& o) { value(o, wrap) = o.exact_x; },
      [](FrameObject& o, double progress) {
        const double from = value(o, wrap);
        o.set_x(((value(o, param10) + from) - from) * progress + from);
      });
}

void grow_menu_hudpiece(GameFrame& f) {
  opening_animation(
      f,
      [](FrameObject& o) {
        // Sets the starting width before the first step, which then blends from param11 to
        // param10: from 60 to 316, half way is 188.
        hud::set_width(o, value(o, param11));
        value(o, wrap) = o.exact_x;
      },
      [](FrameObject& o, double progress) {
        hud::set_width(o, (value(o, param10) - value(o, param11)) * progress + value(o, param11));
      });
}

void refresh_menu_hudpieces(GameFrame& f) {
  for_each_where(
      f, type_id::HudPiece, SelectionStart::keep,
      [](FrameObject& o) {
        return menu::is_menu_piece(o) && value(o, piece_id) >= kFirstSlotRow && value(o, piece_id) <= kLastSlotRow;
      },
      [&](FrameObject& row) { refresh_stack_slot_row(f, row); });
}

void refresh_stack_slot_row(GameFrame& f, FrameObject& row) {
  Hashtable* story = f.story_flags();
  if (story == nullptr) return;
  // Turns the row's id into a slot counted from 0, as the icons hold it: row 5 is slot 1, whose
  // frame is read under the key of slot 2.
  const double slot = value(row, piece_id) - kFirstSlotRow;
  with_kept(
      f, type_id::PromptIcon, SelectionStart::select_all,
      [slot](FrameObject& o) {
        return value(o, alt::PromptIcon::kind) == kStackSlotIcons && value(o, alt::PromptIcon::slot) == slot;
      },
      [&](InstanceList& icons) {
        // The animation is chosen before the frame is forced, so that the frame number applies to
        // "Tweaks".
        for_each_selected(icons, [](FrameObject* o) { sprite_of(*o).set_animation("Tweaks"); });
        for_each_selected(icons, [&](FrameObject* o) {
          sprite_of(*o).force_frame(trunc_i32(stack_slot_frame(*story, value(*o, alt::PromptIcon::slot) + 1)));
        });
        // Must stay inside this block: place_stack_slot_icons takes no slot and moves whichever
        // PromptIcons are selected, here those of this row alone.
        place_stack_slot_icons(f, row);
      });
  const double owned = story->get_number_cached(HT_SLOT(), "stackslots");
  // Rows fill from the top id down the list: with 2 owned, 2 + 3 = 5 covers rows 4 and 5, and row
  // 6 keeps its frame.
  if (owned > 0 && owned + 3 >= value(row, piece_id)) sprite_of(row).force_frame(kOwnedRowFrame);
}

void place_stack_slot_icons(GameFrame& f, FrameObject& row) {
  Hashtable* story = f.story_flags();
  if (story == nullptr) return;
  // Slots count from 0, so 2 owned give a last slot of 1. Icons of slots beyond it are left where
  // they are.
  const double last_owned = story->get_number_cached(HT_SLOT(), "stackslots") - 1;
  for_each_selected(f.instances(type_id::PromptIcon), [&](FrameObject* o) {
    if (value(*o, alt::PromptIcon::slot) <= last_owned) o->set_position(row.exact_x + kSlotIconDx, row.exact_y + kSlotIconDy);
  });
}

void move_menu_hudpieces(GameFrame& f) {
  FrameObject& view = menu::view(f);
  InstanceList& list = pieces(f);
  for_each_selected(list, [](FrameObject* o) {
    // Expects a selection of settling pieces only, since the clamp would pull any other phase into
    // 1 to 2, even a finished piece at 50.
    value(*o, phase) = std::clamp(value(*o, phase) + kSettleRate * menu::dt(), menu::kPhaseArrived, menu::kPhaseSettled);
  });
  for_each_selected(list, [&](FrameObject* o) {
    if (value(*o, x_direction) == 0) return;
    // By now speed holds the offset where the overshoot stopped, not a velocity. With speed 316
    // and target 300, a phase of 1.5 puts the piece 308 pixels right of the view, and phase 2 puts
    // it on the target. Adding the view's position each time keeps the piece in step with a moving
    // camera.
    const double a = view.exact_x + value(*o, speed), b = view.exact_x + value(*o, target);
    o->set_x(a + (b - a) * (value(*o, phase) - 1));
  });
  for_each_selected(list, [&](FrameObject* o) {
    if (value(*o, y_direction) == 0) return;
    const double a = view.exact_y + value(*o, speed), b = view.exact_y + value(*o, target);
    o->set_y(a + (b - a) * (value(*o, phase) - 1));
  });
}

void update_pulse_pieces(GameFrame& f) {
  using namespace alt::HudPiece::PulseRing;
  with_kept(f, type_id::HudPiece, SelectionStart::keep, [](FrameObject& o) { return value(o, fade) != 0; },
            [&](InstanceList& list) {
              for_each_selected(list, [](FrameObject* o) {
                // Opacity may start above 100 percent: at 120 with a fade of 250, it drops below
                // 100 after 0.08 s and reaches 0 after 0.48 s, when the next pass destroys the
                // piece.
                value(*o, opacity) -= value(*o, fade) * menu::dt();
                o->color.a = hud::alpha_from_percent(value(*o, opacity));
              });
              for_each_selected(list, [](FrameObject* o) {
                if (value(*o, opacity) <= 0) o->destroy();
              });
            });
  with_kept(f, type_id::HudPiece, SelectionStart::keep, [](FrameObject& o) { return value(o, growth) != 0; },
            [&](InstanceList& list) {
              for_each_selected(list, [](FrameObject* o) {
                // The width changes first because follow_width derives the height from it. A
                // negative growth shrinks the piece until the pass below removes it.
                hud::set_width(*o, menu::width(*o) + value(*o, growth) * menu::dt());
                menu::follow_width(*o);
              });
              for_each_selected(list, [](FrameObject* o) {
                if (menu::width(*o) <= 0) o->destroy();
              });
            });
}

void scroll_menu_page_y(GameFrame& f) {
  using alt::HudPiece::ListArrow::bounce;
  Hashtable* scene = menu::scene(f);
  if (scene == nullptr) return;
  InstanceList& list = pieces(f);
  const double top = menu::view(f).exact_y;
  // Clears the bounce before the arrows are placed, so they are drawn at rest in this same update.
  if (scene->get_number_cached(HT_SLOT(), "whatmenu") == 0) for_each_selected(list, [](FrameObject* o) { value(*o, bounce) = 0; });
  for_each_selected(list, [top](FrameObject* o) {
    // The two arrows move in opposite directions: at a bounce of 0.5 the lower one is at 590 and
    // the upper one at 252 below the view's top.
    if (value(*o, piece_id) == kLowerArrow) o->set_y(top + kLowerArrowY - kBouncePixels * value(*o, bounce));
  });
  for_each_selected(list, [top](FrameObject* o) {
    if (value(*o, piece_id) == kUpperArrow) o->set_y(top + kUpperArrowY + kBouncePixels * value(*o, bounce));
  });
  for_each_selected(list, [](FrameObject* o) { bounce_down(*o); });
  update_scroll_arrows(f);
}

// With no frame piece the arrows stay where they are.
void move_tool_page_arrows(GameFrame& f) {
  using alt::HudPiece::ListArrow::bounce;
  InstanceList& list = pieces(f);
  FrameObject* frame = nullptr;
  for_each_selected(list, [&](FrameObject* o) {
    if (frame == nullptr && value(*o, piece_id) == kToolFrame) frame = o;
  });
  if (frame == nullptr) return;
  const double x = frame->exact_x, y = frame->exact_y;
  with_kept(
      f, type_id::HudPiece, SelectionStart::keep,
      [](FrameObject& o) { return value(o, piece_id) >= kToolLowerArrow && value(o, piece_id) <= kToolUpperArrow; },
      [&](InstanceList& arrows) {
        for_each_selected(arrows, [&](FrameObject* o) {
          o->set_x(x + kToolArrowDx);
          // The bounce grows before the arrows are placed and wraps after, giving a cycle of half
          // a second. At 0.5 the lower arrow stands 342 below the frame and the upper one 8 above
          // it.
          value(*o, bounce) += kBouncePerSecond * menu::dt();
        });
        for_each_selected(arrows, [&](FrameObject* o) {
          if (value(*o, piece_id) == kToolLowerArrow) o->set_y(y + kToolLowerArrowDy - kBouncePixels * value(*o, bounce));
        });
        for_each_selected(arrows, [&](FrameObject* o) {
          if (value(*o, piece_id) == kToolUpperArrow) o->set_y(y + kToolUpperArrowDy + kBouncePixels * value(*o, bounce));
        });
        for_each_selected(arrows, [](FrameObject* o) { bounce_down(*o); });
      });
}

void size_hud_bars(GameFrame& f) {
  // A bar at 1.4 image widths gains 5/60 of an image width per update at 60 updates a second, so
  // it needs 8 updates to reach 2.
  with_kept(f, type_id::HudPiece, SelectionStart::keep,
            [](FrameObject& o) { return menu::width(o) < 2.0f * menu::image_width(o); },
            [&](InstanceList& list) {
              for_each_selected(list, [](FrameObject* o) {
                hud::set_width(*o, menu::width(*o) + kBarRate * menu::image_width(*o) * menu::dt());
              });
              // Called while the growing bars are still the selection, since it gets no list of
              // its own; fit_hudpiece_width below depends on the shrinking bars in the same way.
              cap_hudpiece_width(f);
            });
  with_kept(f, type_id::HudPiece, SelectionStart::keep,
            [](FrameObject& o) { return menu::width(o) > 2.0f * menu::image_width(o); },
            [&](InstanceList& list) {
              for_each_selected(list, [](FrameObject* o) {
                hud::set_width(*o, menu::width(*o) - kBarRate * menu::image_width(*o) * menu::dt());
              });
              fit_hudpiece_width(f);
            });
  // Runs for the whole selection, so a bar already at its full width gets its height set too.
  for_each_selected(pieces(f), [](FrameObject* o) { menu::follow_width(*o); });
}
