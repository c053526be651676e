// The sniper duel's target: the wrench's hits from each side and from above, the reaction, the
// shake, the markers and the health bar; and the end of the duel, from the 29th hit to the
// protagonist landing on solid ground.

#include "game/areas/area01/sniper_duel.h"

#include <array>
#include <cmath>
#include <string>
#include <string_view>

#include "game/areas/area01/area01.h"
#include "game/areas/owner_bodies.h"
#include "game/common/player_hold.h"
#include "game/kit/event_kit.h"
#include "game/kit/fight_tools.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/world/world_call_wrappers.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"

namespace sniper_fight {
namespace {

// The target takes 12 hits from each side and 5 from above, 29 in all. On the health bar a top hit
// weighs two, so an untouched target is worth 12 + 12 + 5 * 2 = 34 steps of kBarPerHit, which is
// kBarMaximum. Changing a hit count means changing the maximum with it.
constexpr int kSideHits = 12, kTopHits = 5;
// These are limits for the clock in "hit": it runs up from 1 to kHitSettled after a hit that
// counted, and down from -1 to kBlockedSettled after a blocked one. At 0 the target is ready for
// the next side blow.
constexpr double kHitSettled = 10, kBlockedSettled = -8, kRedUntil = 6;
constexpr double kTopProbe = 4;            // the top hit is tested 4 pixels lower
// Stands in for the side of a blow from above. As a factor of almost nothing it keeps the shared
// formulas working while taking the sideways part out of them.
constexpr double kStraightDebris = 0.0000001;
constexpr double kBarMaximum = 3400, kBarPerHit = 100;
constexpr int kDuelQuads = 10;
constexpr int kMarkerFullFrame = 16;
constexpr double kMarkerTurnRight = 180, kMarkerTurnTop = 90;
constexpr double kEndShake = 10, kEndSlowMotion = 100;
constexpr uint8_t kFlashGreen = 87, kFlashBlue = 87;
constexpr int kTopDebrisDepth = 32, kSideDebrisInset = 32;

// --- hits ---

void duel_hit_left(GameFrame& f) {
  // The full side is tested before the count is raised. The other way round, the twelfth hit would
  // raise the count from 11 to 12 and then be turned into a blocked one by this test in the same
  // call.
  if (get(f, Key::hitleft) >= kSideHits) set(f, Key::hit, -1);
  if (get(f, Key::hitleft) < kSideHits) {
    set(f, Key::hit, 1);
    add(f, Key::hitleft, 1);
  }
}

void duel_hit_right(GameFrame& f) {
  if (get(f, Key::hitright) >= kSideHits) set(f, Key::hit, -1);
  if (get(f, Key::hitright) < kSideHits) {
    set(f, Key::hit, 1);
    add(f, Key::hitright, 1);
  }
}

void duel_hit_top(GameFrame& f) {
  if (get(f, Key::hittop) >= kTopHits) set(f, Key::hit, -1);
  if (get(f, Key::hittop) < kTopHits) {
    set(f, Key::hit, 1);
    // "hit2" marks the blow as one from above; the reaction and its debris read it to choose where
    // pieces start and how they fly.
    add(f, Key::hittop, 1);
    set(f, Key::hit2, 1);
  }
}

void duel_hit_top_test(GameFrame& f) {
  SelectionGuard guard(f, type_id::Mother, SelectionStart::select_all);
  FrameObject& m = protagonist(f);
  // Overlap is tested with the protagonist already moved down by kTopProbe in duel_hit_events, so
  // that standing on the box counts as touching it.
  for_each_instance(f, type_id::ObstacleBox, [&](FrameObject& box) {
    if (box.overlaps(m) && is_target_box(box)) duel_hit_top(f);
  });
  // Takes back the caller's move of kTopProbe. The pair must stay balanced, or the protagonist
  // would sink 4 pixels with each test.
  m.set_y(m.exact_y - kTopProbe);
}

// The frame of the hit effects: the first ObstacleBox of the list, which the room makes the target.
struct HitFrame {
  double x, y, w, h;
};
bool hit_frame(GameFrame& f, HitFrame& out) {
  InstanceList& boxes = f.instances(type_id::ObstacleBox);
  // With no box in the list `out` stays as the caller made it, and the reaction leaves out its
  // sounds, puff and debris while its clock still runs.
  if (boxes.empty()) return false;
  FrameObject* box = boxes.instance(0);
  const Sprite& s = sprite_of(*box);
  out = {box->exact_x, box->exact_y, s.get_width(), s.get_height()};
  return true;
}

void duel_hit_debris(GameFrame& f, const HitFrame& box, double c) {
  // Each random draw has a statement of its own, which fixes their order; inside one expression
  // C++ would leave that order open, and the same random sequence could give different debris.
  const int g = -400 - random_int(600);
  const double m = (random_int(300) - 300) * c;
  const int a = random_int(1601) - 800;
  double x = 0, y = 0;
  if (get(f, Key::hit2) == 0) {
    const int ry = random_int(trunc_i32(box.h - kSideDebrisInset));
    const int rx = random_int(trunc_i32(half(box.w)));
    // The sign of `c` picks the half of the box: with 1 the piece starts left of the centre, with
    // -1 right of it. `m` takes its sign from `c` too, so start and direction change sides
    // together.
    x = box.x + half(box.w) - rx * c;
    y = box.y + 16 + ry;
  } else {
    const int ry = random_int(kTopDebrisDepth);
    const int rx = random_int(trunc_i32(box.w));
    // A blow from above scatters pieces over the whole width, but in a shallow band near the top
    // that doesn't depend on the box's height.
    x = box.x + rx;
    y = box.y + 16 + ry;
  }
  spawn_effect_call(f, "Sprites", x, y,
                    "AnimFrame,115,#Opacity,400,#Angle," + std::to_string(a) + ",#SubOpacity,900,#MoveDir," +
                        number_to_string(m) + ",#MoveSpeed,-2800,#Gravity," + std::to_string(g));
}

// `side` is the side the blow came from (1 or -1); a blow from above throws its debris straight.
void duel_hit_reaction(GameFrame& f, double side) {
  // Must come before the effects, since both the puff's place and the debris are worked out from
  // `side`.
  if (get(f, Key::hit2) == 1) side = kStraightDebris;
  HitFrame box{};
  // "hit" is exactly 1 just in the pass that set it, because the clock moves on below. That makes
  // the sounds, the puff and the five pieces play once for a hit.
  if (get(f, Key::hit) == 1 && hit_frame(f, box)) {
    sound(f, sound_id::boom, 2.5, 0, -4);
    sound(f, sound_id::target_crack, 0.85, 0, -2);
    spawn_random_call(f, "Sprites", box.x + half(box.w) - random_int(trunc_i32(half(box.w))) * side, box.y + half(box.h),
                      "#Value2,15,#Value1,8,#Value3,0.85,!String,Blue Puff,#Value8,650,#Value9,2000");
    for (int i = 0; i < 5; ++i) duel_hit_debris(f, box, side);
  }
  // With frame_units() at 1 the clock goes 1, 2, 3 and so on, reaches 10 in the ninth pass and is
  // put back to 0, which lets duel_hit_events take side blows again.
  add(f, Key::hit, frame_units());
  if (get(f, Key::hit) >= kHitSettled) set(f, Key::hit, 0);
}

void duel_blocked_hit(GameFrame& f) {
  // The mirror of the reaction: the clink sounds in the pass that set -1, then the clock falls.
  // With frame_units() at 1 it reaches -8 in the seventh pass and returns to 0.
  if (get(f, Key::hit) == -1) sound(f, sound_id::clink, 1.65, 0, 0);
  add(f, Key::hit, -frame_units());
  if (get(f, Key::hit) <= kBlockedSettled) set(f, Key::hit, 0);
}

void duel_target_shake(GameFrame& f, InstanceList& props) {
  // The shake is an offset from the place duel_hit_events gave the props earlier in the same pass,
  // so it doesn't add up from pass to pass.
  if (get(f, Key::hit) > 0) {
    for_each_selected(props, [](FrameObject& o) {
      const int ry = random_int(9);
      const int rx = random_int(9);
      o.set_position(o.exact_x - 4 + rx, o.exact_y - 4 + ry);
    });
    // The clock has already moved on when it is read here. With frame_units() at 1 the props are
    // red at 2, 3, 4 and 5, then shake in their plain colour from 6 to 9.
    if (get(f, Key::hit) < kRedUntil) {
      for_each_selected(props, [](FrameObject& o) { tint(o, kOpaque, kFlashGreen, kFlashBlue); });
    }
  }
  if (get(f, Key::hit) < 0) {
    // A blocked blow gives a smaller shake, sideways alone and without the red.
    for_each_selected(props, [](FrameObject& o) { o.set_position(o.exact_x - 1 + random_int(3), o.exact_y); });
  }
}

void duel_marker(GameFrame& f, FrameObject& marker, Key count, int full) {
  // A marker appears with its side's first hit and takes its full frame when that side can take no
  // more.
  if (get(f, count) > 0) marker.set_visible(true);
  if (get(f, count) >= full) sprite_of(marker).force_frame(kMarkerFullFrame);
}

// Markers at the left, right and top of the selected props, in their colours.
void duel_markers_colour(GameFrame& f, InstanceList& props) {
  // Colours are paired over the markers of the three sides together, while the places below are
  // paired within one side, with `k` starting again at 0 for each.
  int colour_k = 0;
  for_each_where(f, type_id::Effects, SelectionStart::select_all, hit_marker, [&](FrameObject& marker) {
    FrameObject* prop = props.paired(colour_k++);
    if (prop != nullptr) tint(marker, prop->color.r, prop->color.g, prop->color.b);
  });
  struct Side {
    int variable;
    Key count;
    int full;
  };
  for (const Side side : {Side{0, Key::hitleft, kSideHits}, Side{1, Key::hitright, kSideHits}, Side{2, Key::hittop, kTopHits}}) {
    int k = 0;
    for_each_where(
        f, type_id::Effects, SelectionStart::select_all,
        [&](FrameObject& o) { return hit_marker(o) && value(o, E::variable) == side.variable; },
        [&](FrameObject& marker) {
          FrameObject* prop = props.paired(k++);
          if (prop == nullptr) return;
          // The edges are read after the shake, so the markers move with the props instead of
          // standing still beside them.
          const double left = prop->get_box_edge(BoxEdge::left), right = prop->get_box_edge(BoxEdge::right);
          const double top = prop->get_box_edge(BoxEdge::top), bottom = prop->get_box_edge(BoxEdge::bottom);
          Sprite& s = sprite_of(marker);
          if (side.variable == 0) marker.set_position(left, half(bottom + top));
          if (side.variable == 1) {
            marker.set_position(right, half(bottom + top));
            s.set_angle(static_cast<float>(kMarkerTurnRight));
          }
          if (side.variable == 2) {
            marker.set_position(half(right + left), top);
            s.set_angle(static_cast<float>(kMarkerTurnTop));
            // The height comes from the image's own height and not from the current one, so
            // setting it in each pass gives the same result instead of growing.
            s.set_height(static_cast<float>(-2 * s.image_height()));
          }
          duel_marker(f, marker, side.count, side.full);
        });
  }
}

// --- the ending ---

void duel_close_bubbles(GameFrame& f) { close_shown_bubbles(f); }

void duel_target_debris(GameFrame& f, FrameObject& box) {
  const Sprite& s = sprite_of(box);
  const int g = -400 - random_int(600);
  const int m = random_int(800) - 400;
  const int a = random_int(1601) - 800;
  // Unlike the debris of a hit, these pieces start anywhere in the box and have no side.
  const int ry = random_int(trunc_i32(s.get_height()));
  const int rx = random_int(trunc_i32(s.get_width()));
  spawn_effect_call(f, "Sprites", box.exact_x + rx, box.exact_y + ry,
                    "AnimFrame,115,#Opacity,400,#Angle," + std::to_string(a) + ",#SubOpacity,900,#MoveDir," +
                        std::to_string(m) + ",#MoveSpeed,-2800,Width*,1.5,Height*,1.5,#Gravity," + std::to_string(g));
}

void duel_target_burst(GameFrame& f) {
  with_kept(f, type_id::ObstacleBox, SelectionStart::select_all, is_target_box, [&](InstanceList& boxes) {
    // The pieces come before the destruction because each one reads the box's place and size.
    for (int i = 0; i < 7; ++i) duel_target_debris(f, *first_selected(boxes));
    for_each_selected(boxes, [](FrameObject& o) { o.destroy(); });
  });
}

void duel_ending_start(GameFrame& f) {
  // A sniper caught in its shooting pose is put back to standing; other poses are left as they
  // are.
  armour_where(f, [](FrameObject& o) { return sprite_of(o).animation_is("Shoot"); }, [](Sprite& s) { show(s, "Default"); });
  for_each_where(
      f, type_id::MenuElement, SelectionStart::select_all,
      [](FrameObject& o) { return value(o, B::speaker) >= 2 && value(o, B::speaker) <= 3; }, close_bubble);
  with_kept(f, type_id::ObstacleBox, SelectionStart::select_all, is_target_box, [&](InstanceList& boxes) {
    FrameObject& box = *first_selected(boxes);
    const Sprite& s = sprite_of(box);
    // The large puff is placed from the box's centre, so it has to be made before
    // duel_target_burst destroys that box.
    spawn_random_call(f, "Sprites", box.exact_x + half(s.get_width()), box.exact_y + half(s.get_height()),
                      "#Value2,15,#Value1,10,#Value3,1.2,!String,Blue Puff,#Value8,1600,#Value9,2000");
    duel_target_burst(f);
  });
  for_each_where(f, type_id::RoomProp, SelectionStart::select_all, placed_prop, [](FrameObject& o) { o.destroy(); });
  for_each_where(f, type_id::Effects, SelectionStart::select_all, hit_marker, [](FrameObject& o) { o.destroy(); });
  // The room marks its box NPC by its kind (the sniper's end once looked for the mark in
  // `vulnerable`, which left the invisible box standing).
  for_each_where(f, type_id::NPC, SelectionStart::select_all,
                 [](FrameObject& o) { return value(o, N::type) == npc_kind::duel_target; },
                 [](FrameObject& o) { o.destroy(); });
}

void duel_ending_finish(GameFrame& f) {
  // With the state at `done`, neither branch of duel_ending_events matches any more, so the
  // hand-over below happens once.
  set_state(f, Key::ending, Ending::done);
  insert(f, Key::close4, 0);
  // The parameter count is cleared ahead of each of the two calls, so that neither starts with
  // parameters left over from before.
  f.params.count = 0;
  zero_player_state(f);
  f.params.count = 0;
  lock_player(f);
  show(sprite_of(*first_of(f, type_id::Tavik)), "Idle");
}

// The protagonist is tested one pixel lower: standing still on anything solid ends the duel.
void duel_landing_check(GameFrame& f) {
  FrameObject& m = protagonist(f);
  if (value(m, M::air) == air_state::grounded && value(m, M::stop) == 0) {
    // The overlaps are gathered into one flag first; finishing inside the loop would run the
    // hand-over twice for a protagonist touching two solids.
    bool standing = false;
    for_each_instance(f, group_id::Solids, [&](FrameObject& solid) { standing = standing || m.overlaps(solid); });
    if (standing) duel_ending_finish(f);
  }
  // Undoes the one pixel that duel_ending_events added. It has to run whether or not the duel
  // ended, so this function must not return early.
  m.set_y(m.exact_y - 1);
}

}  // namespace

void duel_health_bar(GameFrame& f) {
  // A top hit takes 200 off the bar and a side hit 100. After 3 hits on top and 4 on the left, (2
  // * 2 + 8 + 12) * 100 = 2400 of 3400 is left.
  const double bar = ((kTopHits - get(f, Key::hittop)) * 2 + (kSideHits - get(f, Key::hitleft)) + (kSideHits - get(f, Key::hitright))) *
         kBarPerHit;
  insert(f, Key::bossmax, kBarMaximum);
  const double maximum = get(f, Key::bossmax);
  for_each_selected(f.instances(type_id::HudPiece), [&](FrameObject& o) {
    value(o, alt::HudPiece::BossBar::health) = bar;
    value(o, alt::HudPiece::BossBar::max_health) = maximum;
  });
}

void the_win(GameFrame& f) {
  // The win just writes states and closes the lines; the burst, the music and the slow motion
  // follow when duel_ending_events finds `won`.
  set_state(f, Key::ending, Ending::won);
  set(f, Key::shooting, 0);
  // Counting as seen keeps the "seeyou" tests for 0 or less, such as the alert check, from acting
  // after the win.
  set_state(f, Key::seeyou, Sight::sees);
  set(f, Key::klemmethide, -1);
  // The rules at the end of duel_hit_events test for `said` and `up_unseen`, so `closed` matches
  // neither and stays.
  set_state(f, Key::klemmet, AimLine::closed);
  remove(f, Key::klemmethotline);
  FrameObject& m = protagonist(f);
  // The quads drop at the middle of the protagonist's body, since its y is taken as the lower end
  // of the sprite.
  drop_quads_call(f, m.exact_x, protagonist_middle(f), kDuelQuads);
  duel_close_bubbles(f);
}

}  // namespace sniper_fight

using namespace sniper_fight;

// One pass goes in order: new blows, the clock's reaction, the props, then the markers. A blow
// found at the top is therefore heard and seen in the same pass.
void duel_hit_events(GameFrame& f) {
  FrameObject& m = protagonist(f);
  // While the clock of the last blow runs, side blows are ignored, so one swing that overlaps the
  // box for several passes is counted once.
  if (get(f, Key::hit) == 0) {
    // Only the protagonist's close blows count, against every target box.
    SelectionGuard guard(f, type_id::Randoms, SelectionStart::select_all);
    InstanceList& blows = f.instances(type_id::Randoms);
    const int found = keep_selected(blows, [](FrameObject& r) {
      return value(r, alt::Randoms::type) == random_type::hitbox && value(r, alt::Randoms::damagetype) == damage_type::wrench;
    });
    if (found > 0) {
      for_each_instance(f, type_id::ObstacleBox, [&](FrameObject& box) {
        bool struck = false;
        // Several hitboxes on the same box in one pass make a single blow.
        for_each_selected(blows, [&](FrameObject& r) { struck = struck || box.overlaps(r); });
        if (!struck || !is_target_box(box)) return;
        // The protagonist's place decides the side, not the hitbox's. For a box from 100 to 164
        // the centre is 132: x = 131 is a left hit and x = 132 a right one.
        const double centre = half(box.get_box_edge(BoxEdge::left) + box.get_box_edge(BoxEdge::right));
        if (m.exact_x < centre) duel_hit_left(f);
        if (m.exact_x >= centre) duel_hit_right(f);
      });
    }
  }
  // This test doesn't wait for "hit" to be 0. The memo holds it to the first pass of each run in
  // which `alt` is 1, and it is asked just when `alt` is 1.
  if (value(*first_of(f, type_id::Tavik), alt::Tavik::alt) == 1 && memo(f).top_hit.starts_run(f.frame_counter)) {
    // Lowered for the overlap test alone; duel_hit_top_test moves the protagonist up again by the
    // same amount.
    m.set_y(m.exact_y + kTopProbe);
    duel_hit_top_test(f);
  }
  if (get(f, Key::hit) > 0) {
    // The side is measured from "startx" and turned round: a protagonist at 100 with "startx" at
    // 300 gives sign(-200) = -1 and so side 1, a blow from the left.
    duel_hit_reaction(f, -sign(m.exact_x - get(f, Key::startx)));
  }
  if (get(f, Key::hit) < 0) duel_blocked_hit(f);
  // Once the target is destroyed there is no box to pair with, and the props below use their box
  // without a null test, so the count has to come first.
  if (count_where(f, type_id::ObstacleBox, SelectionStart::select_all, is_target_box) > 0) {
    InstanceList& boxes = f.instances(type_id::ObstacleBox);
    SelectionGuard box_guard(f, type_id::ObstacleBox, SelectionStart::select_all);
    keep_selected(boxes, is_target_box);
    with_kept(f, type_id::RoomProp, SelectionStart::select_all, placed_prop, [&](InstanceList& props) {
      int k = 0;
      for_each_selected(props, [&](FrameObject& prop) {
        FrameObject* box = boxes.paired(k++);
        // Place and colour are written afresh in each pass, which ends the red and the shake by
        // itself as soon as duel_target_shake stops adding them.
        prop.set_position(box->exact_x, box->exact_y);
        tint(prop, kOpaque, kOpaque, kOpaque);
      });
      duel_target_shake(f, props);
    });
  }
  // Runs after the shake so that the markers copy this pass's place and colour. Just the props on
  // frame 6 lead markers, though those on frame 7 are placed as well.
  with_kept(f, type_id::RoomProp, SelectionStart::select_all, [](FrameObject& o) { return target_prop(o, 6); },
            [&](InstanceList& props) { duel_markers_colour(f, props); });
  const double total = get(f, Key::hitright) + get(f, Key::hitleft) + get(f, Key::hittop);
  // Larger y is lower, so this is the protagonist going below the line. A single counted hit makes
  // `total` more than 0 and the line stays where it is.
  if (state_is(f, Key::klemmet, AimLine::up_unseen) && total == 0 && m.exact_y > get(f, Key::starty)) {
    set_state(f, Key::klemmet, AimLine::said);
  }
  // Eight pixels of slack below "starty2" still count as being up on the ledge.
  if (state_is(f, Key::klemmet, AimLine::said) && get(f, Key::seeyou) <= 0 && m.exact_y <= get(f, Key::starty2) + 8) {
    set_state(f, Key::klemmet, AimLine::up_unseen);
  }
}

void duel_ending_events(GameFrame& f) {
  if (state_is(f, Key::ending, Ending::won)) {
    // The state moves on first, so the block runs once. The landing test below then already
    // applies in this same pass.
    set_state(f, Key::ending, Ending::landing);
    global_number(f, global_value::slow_motion_timer) = kEndSlowMotion;
    sound(f, sound_id::boom, 1, 0, -4);
    sound(f, sound_id::shine, 0.55, 0, 0);
    value(*first_of(f, type_id::Tavik), alt::Tavik::idle) = 0;
    shake_view(f, kEndShake);
    change_music_call(f, 0, 1, 1, 0);
    duel_ending_start(f);
  }
  if (state_is(f, Key::ending, Ending::landing)) {
    FrameObject& m = protagonist(f);
    // Lowered by a pixel so that ground merely touched from above overlaps; duel_landing_check
    // puts it back.
    m.set_y(m.exact_y + 1);
    duel_landing_check(f);
  }
}
