// The creature's build on the fight's first pass: its keys at their start values, the arena's two
// walls, the seventeen body parts (one of them replaced by the fifteen-segment tail), the head
// sprite and the sixteen parts of the ball form, all hidden until the joints place them.

#include <array>
#include <cmath>
#include <limits>

#include "game/areas/area08/area08.h"
#include "game/areas/area08/creature.h"
#include "game/kit/event_kit.h"
#include "game/kit/spawners.h"
#include "game/objects/alterable_names/world_objects.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"

namespace {

namespace B = alt::BossPart::CityCreature;

// One of the 17 body places goes to the tail, so a full build makes 16 + 15 + 16 = 47 BossPart
// sprites, besides the head sprite.
constexpr int kBodyParts = 17, kTailSegments = 15, kBallParts = 16;
// Parts are first laid out in a row, 150 apart: part 13, for example, starts at x 4000 + 150 * 13
// = 5950.
constexpr double kRowX = 4000, kRowStep = 150, kRowY = 200;

// The ball form's layout: frame, value 11 (angle around the centre), value 9 (own turn), value 12
// (base radius) and value 13 (radius factor); NaN marks a value the row leaves alone.
struct BallRow {
  int frame;
  double circle_angle, base_angle, radius, factor;
};
// NaN compares unequal even to itself, so a test with == would miss it; set_if_given uses
// std::isnan.
constexpr double kKeep = std::numeric_limits<double>::quiet_NaN();
// Row k belongs to ball part k, for parts 0 to 10. The frame and the factor are written without a
// test for kKeep, so those two columns need a real value in each row.
constexpr std::array<BallRow, 11> kBallRows = {{
    {12, kKeep, kKeep, kKeep, 100},
    {17, 50, -22, kKeep, 150},
    {17, 320, -45, 180, 180},
    {16, -110, kKeep, 110, 64},
    {16, 60, 160, 125, 32},
    {17, 130, 0, 200, 80},
    {15, 120, 170, 200, 120},
    {16, 0, 315, 120, 140},
    {17, 215, 120, 150, 90},
    {16, 180, 45, 108, 64},
    {6, 120, 175, 115, 132},
}};
// The radius factors of the five last parts (11..15).
constexpr std::array<double, 5> kLastBallFactors = {80, 120, 140, 90, 120};

void set_if_given(FrameObject& p, alt::ValueSlot slot, double v) {
  if (!std::isnan(v)) value(p, slot) = v;
}

// Keys that already exist keep their values, so a caller may set some beforehand and a repeated
// call does not reset a running fight. "mo_seeded2" in the boss rush is the exception: it is
// written outright.
void insert_creature_keys(GameFrame& f, Hashtable& s) {
  s.set_int_if_absent_cached(HT_SLOT(), "mo_start", 0);
  s.set_int_if_absent_cached(HT_SLOT(), "mo_ride", 0);
  s.set_int_if_absent_cached(HT_SLOT(), "mo_ridexoff", 0);
  s.set_int_if_absent_cached(HT_SLOT(), "mo_rideyoff", 0);
  s.set_int_if_absent_cached(HT_SLOT(), "mo_ground", 592);
  s.set_int_if_absent_cached(HT_SLOT(), "mo_mainx", 4712);
  // Derived from "mo_ground", which must therefore be inserted first. With 592 the body stands at
  // 402; a ground preset to 600 would give 410.
  s.set_double_if_absent_cached(HT_SLOT(), "mo_mainy", s.get_number_cached(HT_SLOT(), "mo_ground") - 190);
  s.set_int_if_absent_cached(HT_SLOT(), "mo_gox", 0);
  s.set_int_if_absent_cached(HT_SLOT(), "mo_goy", 0);
  s.set_int_if_absent_cached(HT_SLOT(), "mo_goa", 0);
  s.set_int_if_absent_cached(HT_SLOT(), "mo_goa2", 0);
  s.set_int_if_absent_cached(HT_SLOT(), "mo_jointx1", 0);
  s.set_int_if_absent_cached(HT_SLOT(), "mo_jointx2", 0);
  s.set_int_if_absent_cached(HT_SLOT(), "mo_jointy1", 0);
  s.set_int_if_absent_cached(HT_SLOT(), "mo_jointy2", 0);
  // Used as a sign for the facing: create_body_part copies it into each part's mirror value, and
  // the attacks multiply distances by it.
  s.set_int_if_absent_cached(HT_SLOT(), "mo_maind", -1);
  s.set_int_if_absent_cached(HT_SLOT(), "mo_pushjointfront1", 0);
  s.set_int_if_absent_cached(HT_SLOT(), "mo_pushjointfront2", 0);
  s.set_int_if_absent_cached(HT_SLOT(), "mo_pushjointback1", 0);
  s.set_int_if_absent_cached(HT_SLOT(), "mo_pushjointback2", 0);
  s.set_int_if_absent_cached(HT_SLOT(), "mo_scroll", 1);
  s.set_int_if_absent_cached(HT_SLOT(), "mo_limitl", 4112);
  s.set_int_if_absent_cached(HT_SLOT(), "mo_limitr", 4848);
  s.set_int_if_absent_cached(HT_SLOT(), "mo_summon", 1);
  s.set_int_if_absent_cached(HT_SLOT(), "mo_shot", 0);
  s.set_int_if_absent_cached(HT_SLOT(), "mo_seeded", 0);
  s.set_int_if_absent_cached(HT_SLOT(), "mo_seeded2", 4);
  s.set_int_if_absent_cached(HT_SLOT(), "mo_slowdown", 0);
  s.set_int_if_absent_cached(HT_SLOT(), "mo_headbar", 0);
  // The boss rush asks for one seed less.
  if (story_has(f, HT_SLOT(), "bossrush")) s.set_int_cached(HT_SLOT(), "mo_seeded2", 3);
  s.set_int_if_absent_cached(HT_SLOT(), "mo_turn", 0);
  s.set_int_if_absent_cached(HT_SLOT(), "mo_tailwag", 592);
  s.set_int_if_absent_cached(HT_SLOT(), "mo_animation", 0);
  // Working values that the animation states share, with a different meaning in each. The rocks
  // state keeps its clock, step and speed in 1, 2 and 4; the vomit state its clock, shake angle
  // and shot count in 1, 2 and 3.
  s.set_int_if_absent_cached(HT_SLOT(), "mo_animvar1", 0);
  s.set_int_if_absent_cached(HT_SLOT(), "mo_animvar2", 0);
  s.set_int_if_absent_cached(HT_SLOT(), "mo_animvar3", 0);
  s.set_int_if_absent_cached(HT_SLOT(), "mo_animvar4", 0);
  s.set_int_if_absent_cached(HT_SLOT(), "mo_jump1", 0);
  s.set_int_if_absent_cached(HT_SLOT(), "mo_jump2", 0);
  s.set_int_if_absent_cached(HT_SLOT(), "mo_jumpwasx", 0);
  s.set_int_if_absent_cached(HT_SLOT(), "mo_jumpwasy", 0);
  s.set_int_if_absent_cached(HT_SLOT(), "mo_jumpgox", 0);
  s.set_int_if_absent_cached(HT_SLOT(), "mo_jumpgoy", 0);
  s.set_int_if_absent_cached(HT_SLOT(), "mo_followtorso", 0);
  s.set_int_if_absent_cached(HT_SLOT(), "mo_jumpheight", 300);
  s.set_int_if_absent_cached(HT_SLOT(), "mo_ballx", 4250);
  // Also hangs on "mo_ground": 592 - 240 = 352.
  s.set_double_if_absent_cached(HT_SLOT(), "mo_bally", s.get_number_cached(HT_SLOT(), "mo_ground") - 240);
  s.set_int_if_absent_cached(HT_SLOT(), "mo_ball", 0);
  s.set_int_if_absent_cached(HT_SLOT(), "mo_ball2", 0);
  s.set_int_if_absent_cached(HT_SLOT(), "mo_ball3", 0);
  s.set_int_if_absent_cached(HT_SLOT(), "mo_ballsizex", 0);
  s.set_int_if_absent_cached(HT_SLOT(), "mo_ballsizey", 0);
  s.set_int_if_absent_cached(HT_SLOT(), "mo_ballangle", 0);
}

// Each wall stands half a view's width beyond its limit, which is where the edge of a view centred
// on that limit falls. With a view 1280 wide the walls are at 4848 + 640 = 5488 and 4112 - 640 =
// 3472.
void create_arena_walls(GameFrame& f, Hashtable& s) {
  const float half = static_cast<float>(global_number(f, global_value::view_width)) / 2.0f;
  for (const double x : {s.get_number_cached(HT_SLOT(), "mo_limitr") + half, s.get_number_cached(HT_SLOT(), "mo_limitl") - half}) {
    Sprite& wall = new_sprite(f, type_id::ObstacleBox, trunc_i32(x), 0, level_layer::collisions);
    wall.set_height(static_cast<float>(global_number(f, global_value::view_height)));
  }
}

// The animation is chosen before the frame is forced, because the frame number refers to the
// "Mother" animation.
Sprite& new_part(GameFrame& f, double x, double y, int32_t kind, int frame) {
  Sprite& p = new_sprite(f, type_id::BossPart, x, y, level_layer::sprites);
  p.set_animation("Mother");
  value(p, B::kind) = kind;
  p.force_frame(frame);
  return p;
}

// The segments share one part_index and are told apart by segment. Frames alternate between 12 and
// 13, and base angles repeat 0, 90, 180, 270: segment 5 gets frame 13 and angle 90. Sending each
// to the back as it is made puts later segments behind earlier ones.
void create_tail(GameFrame& f, Hashtable& s) {
  for (int j = 0; j < kTailSegments; ++j) {
    Sprite& seg = new_part(f, trunc_i32(s.get_number_cached(HT_SLOT(), "mo_mainx")), 0, creature_part::tail, 12 + j % 2);
    value(seg, B::part_index) = creature_part::tail_index;
    value(seg, B::segment) = j;
    value(seg, B::base_angle) = (j % 4) * 90;
    value(seg, B::circle_angle) = -135;
    seg.move_to_back();
  }
}

// Body part i: kind, segment and frame by its place in the body.
void create_body_part(GameFrame& f, Hashtable& s, int i) {
  // The tail takes this place in the body, so no ordinary part is made for it.
  if (i == creature_part::tail_index) {
    create_tail(f, s);
    return;
  }
  int32_t kind = creature_part::leg_back;
  // A segment of -1 means the part has none, and the value is then not written below.
  int segment = -1, frame = 0;
  if (i <= 2) {
    segment = i, frame = i + 9;
  } else if (i <= 5) {
    kind = creature_part::leg_front, segment = i - 3, frame = segment + 6;
  } else if (i <= 9) {
    segment = i - 7, frame = segment + 9;
  } else if (i <= 13) {
    // Turns places 10 to 13 into kinds 3 to 6 with frames 2 to 5. Place 13 gets frame 5, the one
    // animate_vomit puts back when the mouth closes.
    kind = i - 7, frame = i - 8;
  } else {
    kind = creature_part::leg_front, segment = i - 14, frame = segment + 6;
  }
  Sprite& p = new_part(f, trunc_i32(kRowX + kRowStep * i), kRowY, kind, frame);
  value(p, B::part_index) = i;
  p.set_visible(false);
  value(p, B::mirror) = s.get_number_cached(HT_SLOT(), "mo_maind");
  if (segment >= 0) value(p, B::segment) = segment;
  // The separate head sprite is laid at the same spot as part 13. It stays hidden until
  // show_head_sprite in the vomit state reveals it.
  if (i == 13) {
    Sprite* head = make_effect(f, kRowX + kRowStep * 13, kRowY, level_layer::sprites);
    if (head != nullptr) {
      value(*head, alt::Effects::type) = creature_effect::head_sprite;
      head->set_animation("Mother Head");
      head->set_visible(false);
    }
  }
}

// Parts 0 to 10 take their layout from the table, which also replaces the alternating frame; 11 to
// 15 are computed.
void create_ball_part(GameFrame& f, int k) {
  Sprite& p = new_part(f, trunc_i32(kRowX + kRowStep * k), kRowY, creature_part::ball, 12 + k % 2);
  value(p, B::part_index) = k;
  p.set_visible(false);
  if (k < static_cast<int>(kBallRows.size())) {
    const BallRow& row = kBallRows[static_cast<size_t>(k)];
    p.force_frame(row.frame);
    set_if_given(p, B::circle_angle, row.circle_angle);
    set_if_given(p, B::base_angle, row.base_angle);
    set_if_given(p, B::radius, row.radius);
    value(p, B::extra_radius) = row.factor;
  } else {
    const int odd = k % 2;
    // Angles are not reduced to one turn: part 11 gets 80 + 1210 = 1290, the same direction as
    // 210. Its radius is 165 - 40 = 125, while the even part 12 gets 180.
    value(p, B::circle_angle) = odd * 80 + 110 * k;
    value(p, B::base_angle) = odd * 80 + 70 * k;
    value(p, B::radius) = 15 * k - odd * 40;
    // The index fits because 11 table rows and 5 factors make up the 16 ball parts; raising
    // kBallParts needs more entries here.
    value(p, B::extra_radius) = kLastBallFactors[static_cast<size_t>(k - 11)];
  }
}

}  // namespace

// The keys come first because the walls and parts read them. A "mo_start" other than 0 skips the
// building of the body, while keys and walls are handled before that test.
void creature_setup(GameFrame& f) {
  Hashtable* scene = f.scene_variables();
  if (scene == nullptr) return;
  Hashtable& s = *scene;
  insert_creature_keys(f, s);
  create_arena_walls(f, s);
  if (s.get_number_cached(HT_SLOT(), "mo_start") != 0) return;
  s.set_int_cached(HT_SLOT(), "mo_start", 1);
  // A set-up run again (its stage key removed) builds a second body beside the first.
  for (int i = 0; i < kBodyParts; ++i) create_body_part(f, s, i);
  for (int k = 0; k < kBallParts; ++k) create_ball_part(f, k);
}
