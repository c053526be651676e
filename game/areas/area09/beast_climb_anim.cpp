// The climbing body's animation, on the selected parts of phase group 2: the goop part throbs
// faster the healthier the body is, the body sways as it climbs, its climb speed keeps it in view,
// and its two arms swing in turn, each slamming once per down-swing with a shake and goop. The
// chain placement later in the pass turns the values written here into positions.

#include "game/areas/area09/beast_boss.h"

#include <cmath>

#include "game/kit/fight_tools.h"
#include "game/kit/spawners.h"
#include "game/kit/state_steps.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/player/protagonist_states.h"
#include "runtime/scene/numbers.h"

using namespace beast;

namespace {

namespace E = alt::Effects;

// An arm's slam latch ("me-handsound1"/"me-handsound2").
enum class ArmSlam : int { armed = 0, sounded = 1 };

// The arm radius of the swings, kept in `scratch_state` during the pass.
constexpr double kArmRadius = 128;

// The two arms: the swinging part, its phase key, the down-swing's angle, the push per pass, the
// latch and the slam's pitch.
struct Arm {
  int part;
  const char* sine;
  double down_angle, push;
  const char* latch;
  double frequency;
};
// The arms mirror each other: down angle and push swap sign, so part 7 is pushed towards positive
// x and part 1 towards negative x.
constexpr Arm kArmOne{7, "anim_sine", -80, 20, "me-handsound1", 1.2};
constexpr Arm kArmTwo{1, "anim_sine2", 80, -20, "me-handsound2", 1.3};

// The name varies with the arm, so this uses the plain lookup; the cached calls here are given
// literal names.
double key(GameFrame& f, const char* name) { return keys(f).get_number(name); }

void update_goop_throb(GameFrame& f) {
  Hashtable& k = keys(f);
  FrameObject* body = nullptr;
  for_each_instance(f, type_id::NPC, [&](FrameObject& n) {
    // The walk cannot stop early, so the null test keeps the first living climber and ignores
    // later ones.
    if (body == nullptr && !n.is_destroyed() && value(n, alt::NPC::type) == beast_box::climber) body = &n;
  });
  if (body != nullptr) {
    // A body without a maximum gives no rate: the throb keeps the last one rather than a NaN.
    const double share = divide_f32_or_nan(value(*body, alt::NPC::health), value(*body, alt::NPC::maxhealth));
    // The rate is in degrees per second: 380 with no health, 680 at full, and 530 for a body at
    // half health.
    if (std::isfinite(share)) k.set_double_cached(HT_SLOT(), "me-throb", 380 + 300 * share);
  }
  k.add_double_cached(HT_SLOT(), "anim_goop", k.get_number_cached(HT_SLOT(), "me-throb") * dt());
  // A single turn is taken off, which is enough while one pass advances the phase by less than a
  // turn.
  if (k.get_number_cached(HT_SLOT(), "anim_goop") >= kFullTurn) k.sub_int_cached(HT_SLOT(), "anim_goop", kFullTurn);
  const double goop = k.get_number_cached(HT_SLOT(), "anim_goop");
  const int tint = trunc_i32(128 + 128 * sin_deg(goop)) & 0xFF;
  each_part(f, beast_part::goop, [&](FrameObject& p) {
    Sprite& s = sprite_of(p);
    // Measured from the image, not the current width, so the swing of 9 either way never
    // accumulates. The doubled phase gives two swells for each colour cycle.
    s.set_width(static_cast<float>(2.0 * s.image_width() + 9 * sin_deg(2 * goop)));
  });
  each_part(f, beast_part::goop, [&](FrameObject& p) {
    Sprite& s = sprite_of(p);
    s.set_height(static_cast<float>(2.0 * s.image_height() + 9 * sin_deg(2 * goop)));
  });
  each_part(f, beast_part::goop, [&](FrameObject& p) {
    // Red stays at 255 while green and blue move together, so the part shifts between pale and
    // red.
    player::set_colour_keeping_alpha(p, 255, static_cast<uint8_t>(tint), static_cast<uint8_t>(tint));
  });
}

void regulate_climb_speed(GameFrame& f) {
  Hashtable& k = keys(f);
  const FrameObject& view = *first_of(f, type_id::ViewAnchor);
  const double height = global_number(f, global_value::view_height);
  bool high = false, low = false;
  each_part(f, beast_part::body, [&](FrameObject& p) {
    // Smaller y is higher up. With a view height of 720 the body counts as high down to 237.6
    // below the view anchor's y, and as low from 504; between the two the speed is left alone.
    high = high || p.exact_y <= view.exact_y + 0.33 * height;
    low = low || p.exact_y >= view.exact_y + 0.7 * height;
  });
  // The limit is tested before the step, so the speed can end slightly past it: 80.5 with a pass
  // of 0.02 s becomes 79.5. Speeding up is twice as quick as slowing down.
  if (high && k.get_number_cached(HT_SLOT(), "me-climbspeed") > 80) k.sub_double_cached(HT_SLOT(), "me-climbspeed", 50 * dt());
  if (low && k.get_number_cached(HT_SLOT(), "me-climbspeed") < 300) k.add_double_cached(HT_SLOT(), "me-climbspeed", 100 * dt());
  climb_drool(f, beast_part::body, -32, 113);
}

void spawn_impact_goop(GameFrame& f, FrameObject& part) {
  for (int i = 0; i < 3; ++i) {
    Sprite& g = *make_effect(f, trunc_i32(part.exact_x), trunc_i32(part.exact_y - 20), level_layer::sprites);
    g.set_animation("Goop " + std::to_string(1 + random_int(4)));
    value(g, E::movedir) = random_int(400) - 200;
    value(g, E::movespeed) = -2000;
    value(g, E::opacity) = 400;
    value(g, E::subopacity) = 500;
    value(g, E::angle) = random_int(4000) - 2000;
    value(g, E::gravity) = -100 - random_int(150);
    player::set_colour_keeping_alpha(g, 204, 87, 255);
    g.move_behind(part);
  }
}

void arm_impact(GameFrame& f, const Arm& arm) {
  Hashtable& k = keys(f);
  // swing_arm calls this on every pass of the down-swing; the latch lets only the first one
  // through.
  if (k.get_number(arm.latch) != as_number(ArmSlam::armed)) return;
  // Latched before the part is looked up, so the slam counts as spent even when the function
  // leaves early below.
  k.set_int(arm.latch, static_cast<int>(ArmSlam::sounded));
  shake_view(f, 6, 20);
  FrameObject* part = first_part(f, arm.part);
  if (part == nullptr) return;
  sound(f, sound_id::rocket_bounce, arm.frequency, part->exact_x, -5);
  spawn_impact_goop(f, *part);
}

// r: the arms' swing radius.
void swing_arm(GameFrame& f, const Arm& arm, double r) {
  // Must run after the caller has written the arm's circular pose: the down-swing replaces that
  // pose, and the push is added to whichever offset stands.
  Hashtable& k = keys(f);
  const double sine = key(f, arm.sine);
  if (sine >= 90 && sine < 270) {
    const double share = divide_f32_or_nan(sine - 90, 180);
    each_part(f, arm.part, [&](FrameObject& p) {
      value(p, P::offset_x) = 0;
      // A straight drop at constant speed: with r 128 the offset is -128 at 90 degrees, 0 at 180
      // and nearly 128 just before 270. Both ends meet the circular path, so the height does not
      // jump.
      value(p, P::offset_y) = 2 * r * share - r;
      value(p, P::angle_offset) = arm.down_angle;
      value(p, P::angle_ease) = 0;
    });
    arm_impact(f, arm);
  }
  // The last quarter of the turn rearms the slam, so a pass has to fall between 270 degrees and
  // the wrap for the next down-swing to sound.
  if (sine >= 270) k.set_int(arm.latch, static_cast<int>(ArmSlam::armed));
  // Not scaled by the pass time, because offset_x is written afresh on each pass before this and
  // the push cannot build up.
  each_part(f, arm.part, [&](FrameObject& p) { value(p, P::offset_x) += arm.push; });
}

void animate_climbing_body(GameFrame& f, double r) {
  Hashtable& k = keys(f);
  // Wrapped before it is read, because swing_arm compares the raw degrees with 90 and 270 and
  // fetches the key again itself.
  if (k.get_number_cached(HT_SLOT(), "anim_sine") >= kFullTurn) k.sub_int_cached(HT_SLOT(), "anim_sine", kFullTurn);
  const double s = k.get_number_cached(HT_SLOT(), "anim_sine");
  const double s2 = k.get_number_cached(HT_SLOT(), "anim_sine2");
  bool root = false;
  each_part(f, beast_part::body, [&](FrameObject& p) {
    root = true;
    // The climb height plus a bob of 8 at twice the arm phase, so the body dips and rises twice
    // per arm cycle, once for each arm.
    value(p, P::target_y) = 8 * sin_deg(2 * (s - 90)) + k.get_number_cached(HT_SLOT(), "me-body2");
    value(p, P::target_angle) = 6 * sin_deg(s);
    // The height is applied directly as well, so it does not trail behind its target.
    value(p, P::pos_y) = value(p, P::target_y);
  });
  if (root) regulate_climb_speed(f);
  // Lowering me-body2 moves the body up. The parts above have already used the old value, so this
  // step shows on the next pass, at the speed just regulated.
  k.sub_double_cached(HT_SLOT(), "me-body2", k.get_number_cached(HT_SLOT(), "me-climbspeed") * dt());
  if (k.get_number_cached(HT_SLOT(), "elevatin") > 0) {
    // A positive elevatin works against the climb: at climb speed 200 and elevatin 150 the body
    // gains only 50 per second.
    k.add_double_cached(HT_SLOT(), "me-body2", k.get_number_cached(HT_SLOT(), "elevatin") * dt());
  }
  each_part(f, beast_part::goop, [&](FrameObject& p) {
    value(p, P::offset_y) = 6 * sin_deg(2 * (s - 180));
    value(p, P::angle_offset) = 10 * sin_deg(s - 90);
  });
  each_part(f, 5, [&](FrameObject& p) {
    value(p, P::offset_y) = 4 * sin_deg(2 * (s - 135));
    value(p, P::angle_offset) = 5 * sin_deg(s - 110);
  });
  each_part(f, kArmOne.part, [&](FrameObject& p) {
    // Half the radius sideways and the full radius vertically make the path an upright ellipse, 64
    // by 128 for r 128.
    value(p, P::offset_x) = r * cos_deg(s) * 0.5;
    value(p, P::offset_y) = -r * sin_deg(s);
    value(p, P::angle_offset) = kFullTurn - s;
    value(p, P::angle_ease) = 5;
  });
  // The check keeps the latch, the shake and the sound from running for an arm that is not among
  // the selected parts.
  if (first_part(f, kArmOne.part) != nullptr) swing_arm(f, kArmOne, r);
  each_part(f, 9, [&](FrameObject& p) { value(p, P::angle_offset) = 45 * sin_deg(s - 180) + 10; });
  each_part(f, kArmTwo.part, [&](FrameObject& p) {
    value(p, P::offset_x) = -0.5 * r * cos_deg(s2);
    value(p, P::offset_y) = -r * sin_deg(s2);
    value(p, P::angle_offset) = s2;
    value(p, P::angle_ease) = 5;
  });
  if (first_part(f, kArmTwo.part) != nullptr) swing_arm(f, kArmTwo, r);
  each_part(f, 3, [&](FrameObject& p) { value(p, P::angle_offset) = -10 - 45 * sin_deg(s2 - 180); });
  each_selected_part(f, [&](FrameObject& p) {
    if (part_id(p) < beast_part::first_segment) return;
    // Each link runs 40 degrees ahead of the one before it, index 0 at s - 160 and index 1 at s -
    // 120, so a wave passes along the chain.
    value(p, P::angle_offset2) = 30 * sin_deg(s - (200 - 40 * (value(p, P::chain_index) + 1)));
  });
}

}  // namespace

void beast::climb_drool(GameFrame& f, double id, double top, int spread) {
  FrameObject* part = first_part(f, id);
  // The part is tested first, so the timer is not asked while there is nothing to drool from.
  // Climbing and collapse share this one timer.
  if (part == nullptr || !f.state<Area09State>().climb_spray.due(f.total_time, 0.25)) return;
  // Drawn in separate statements because C++ does not fix the order in which call arguments are
  // evaluated, and the random sequence would depend on it.
  const int speed = 300 + random_int(300);
  const int dy = random_int(spread);
  const int dx = random_int(97);
  spawn_effect_call(f, "Front", part->exact_x - 48 + dx, part->exact_y + top + dy,
                    property_text({"AnimFrame,118,#Opacity,200,#MoveDir,90,#SubOpacity,350,#MoveSpeed,", int_to_string(speed)}),
                    {type_id::BossPart});
}

void run_beast_climb_anim(GameFrame& f) {
  Hashtable& k = keys(f);
  const double anim = k.get_number_cached(HT_SLOT(), "anim");
  // The throb belongs to the goop part: without one the rate and the phase stand still.
  if (anim != as_number(BeastAnim::climbing_defeat) && first_part(f, beast_part::goop) != nullptr) {
    update_goop_throb(f);
  }
  if (anim == as_number(BeastAnim::climbing)) {
    // The arms keep pace with the climb: speed 200 turns the phase by 260 degrees per second, a
    // cycle of about 1.4 s.
    k.add_double_cached(HT_SLOT(), "anim_sine", k.get_number_cached(HT_SLOT(), "me-climbspeed") * 1.3 * dt());
    // Derived from the first phase on each pass, so the arms stay half a turn apart to the nearest
    // degree: 300 gives 480.5, floored to 480 and wrapped to 120.
    k.set_int_cached(HT_SLOT(), "anim_sine2",
                     trunc_i32(std::fmod(std::floor(k.get_number_cached(HT_SLOT(), "anim_sine") + 180 + 0.5), kFullTurn)));
    animate_climbing_body(f, kArmRadius);
  }
  if (anim == as_number(BeastAnim::climbing_defeat)) run_beast_climb_collapse(f);
}
