// The creature's rig, every update of the fight: the centre bobs and the body rocks, each part
// eases to its mount around the centre, the limbs swing and stretch to their images, the two
// orbiting parts circle, the core's followers stay on it, the tether stretches from the summoner
// to the centre; between those steps the two life boxes take their places and flash.

#include <cmath>

#include "game/areas/extra/summoner_boss.h"
#include "game/objects/object_types.h"
#include "runtime/scene/sprite.h"

namespace summoner {

namespace {

namespace P = alt::BossPart::SummonerCreature;

// Times that follow from these rates: the rock repeats after 360 / 60 = 6 seconds, an unhurt
// orbiter circles in 360 / 140, about 2.6 seconds, and the tether's wave takes 2 seconds.
constexpr double kBob = 60, kRock = 8, kOrbitTurn = 140, kWoundedOrbitTurn = 50, kEase = 5, kTurnEase = 8;
constexpr double kLimbSwing = 0.5, kLimbTurn = 0.3, kLimbGrowth = 10, kTetherWave = 180, kTetherSegments = 8;

double part_number(const FrameObject& p) { return value(p, P::part_number); }
bool is_orbiter(const FrameObject& p) { return part_number(p) == 11 || part_number(p) == 12; }
// These five numbers are the parts with swing and direction speeds in their mounts. A part added
// here also needs those values, or it would stretch without swinging.
bool is_limb(const FrameObject& p) {
  const double n = part_number(p);
  return n == 1 || n == 2 || n == 8 || n == 9 || n == 10;
}
bool is_tether(const FrameObject& p) { return part_number(p) == 4; }

// Parts already destroyed but still listed are passed over, so no step moves them or takes one of
// them as the core.
template <class Keep, class Fn>
void each_part(GameFrame& f, Keep keep, Fn fn) {
  for_each_instance(f, type_id::BossPart, [&](FrameObject& p) {
    if (!p.is_destroyed() && keep(p)) fn(sprite_of(p));
  });
}

// The offsets written here are targets for mount_points, which eases towards them; an orbiter
// therefore trails its ellipse a little. The tilt lags the phase by a quarter turn, so it is
// lowest at the ellipse's right end and highest at the left.
void orbit(Sprite& p, double turn, double lift, double rx, double ry) {
  value(p, P::orbit_phase) += turn * dt();
  value(p, P::angle_offset) = 20 * sin_deg(value(p, P::orbit_phase) - kQuarterTurn) + lift;
  value(p, P::mount_offset_x) = rx * cos_deg(value(p, P::orbit_phase));
  value(p, P::mount_offset_y) = ry * sin_deg(value(p, P::orbit_phase));
}

void creature_core_followers(GameFrame& f) {
  FrameObject* core = nullptr;
  each_part(f, [](FrameObject& p) { return part_number(p) == 3; }, [&](Sprite& p) {
    // Keeps the first core found. The pointer is used within this call and not stored, so a core
    // that disappears later leaves nothing dangling.
    if (core == nullptr) core = &p;
  });
  if (core == nullptr) return;
  const double x = core->exact_x, y = core->exact_y, angle = sprite_of(*core).get_angle();
  each_part(f, [](FrameObject& p) { return part_number(p) == 7; }, [&](Sprite& p) {
    p.set_position(x, y);
    p.set_angle(static_cast<float>(angle));
  });
  each_part(f, [](FrameObject& p) { return part_number(p) == 6; }, [&](Sprite& p) { p.set_position(x, y); });
}

void mount_points(GameFrame& f) {
  const double rx = get(f, Key::rx), ry = get(f, Key::ry), size = get(f, Key::rsize), ra = get(f, Key::ra);
  // Everything but the tether is eased, including parts 6 and 7, whose result is then replaced by
  // creature_core_followers at the end.
  auto mounted = [](FrameObject& p) { return !is_tether(p); };
  each_part(f, mounted, [&](Sprite& p) {
    const double d = size * value(p, P::mount_distance), dir = value(p, P::mount_direction_add) + value(p, P::mount_direction);
    // rsize scales the mount distance but not the orbit offset: at size 0.5 a mount of 110 shrinks
    // to 55, while an orbiter still swings its full 64 pixels around it.
    value(p, P::mount_x) += (rx + value(p, P::mount_offset_x) + d * cos_deg(dir) - value(p, P::mount_x)) * kEase * dt();
  });
  each_part(f, mounted, [&](Sprite& p) {
    const double d = size * value(p, P::mount_distance), dir = value(p, P::mount_direction_add) + value(p, P::mount_direction);
    value(p, P::mount_y) += (ry + value(p, P::mount_offset_y) + d * sin_deg(dir) - value(p, P::mount_y)) * kEase * dt();
  });
  each_part(f, mounted, [](Sprite& p) { place_at(p, value(p, P::mount_x), value(p, P::mount_y)); });
  each_part(f, mounted, [&](Sprite& p) {
    const double target = ra + value(p, P::angle_offset) + value(p, P::swing_angle);
    const double gap = angle_between(p.get_angle(), target);
    p.set_angle(rotate_towards(p.get_angle(), target, kTurnEase * dt() * gap));
  });
  // Added after the easing, onto the angle just reached, so a tremble disturbs the turn and the
  // next update eases back from there.
  each_part(f, mounted, [](Sprite& p) { p.set_angle(static_cast<float>(p.get_angle() + value(p, P::tremble))); });
  creature_core_followers(f);
}

void creature_limb_swing(GameFrame& f) {
  const double ra = get(f, Key::ra);
  each_part(f, is_limb, [](Sprite& p) {
    // Taking off a whole turn leaves the sine unchanged and keeps the phase small. One subtraction
    // suffices as long as an update adds less than 360 degrees.
    if (value(p, P::phase) >= kFullTurn) value(p, P::phase) -= kFullTurn;
  });
  each_part(f, is_limb, [](Sprite& p) { value(p, P::swing_angle) = value(p, P::swing_amplitude) * sin_deg(value(p, P::phase)); });
  each_part(f, is_limb, [&](Sprite& p) { p.set_angle(static_cast<float>(ra + value(p, P::angle_offset) + value(p, P::swing_angle))); });
  each_part(f, is_limb, [](Sprite& p) {
    double& dir = value(p, P::limb_direction);
    if (dir >= kFullTurn) dir -= kFullTurn;
    if (dir < 0) dir += kFullTurn;
  });
  each_part(f, is_limb, [](Sprite& p) {
    double& length = value(p, P::limb_length);
    const double w = p.image_width();
    if (length < w) {
      length += (w - length + kLimbGrowth) * dt();
      if (length > w) length = w;
    }
  });
  each_part(f, is_limb, [](Sprite& p) {
    double& length = value(p, P::limb_length);
    const double w = p.image_width();
    if (length > w) {
      // Mirror of the growing pass for a limb longer than its image. Each pass clamps to exactly
      // the image width, so a limb that has just grown to full length is not shortened again here.
      length += (w - length - kLimbGrowth) * dt();
      if (length < w) length = w;
    }
  });
  each_part(f, is_limb, [](Sprite& p) {
    const double length = value(p, P::limb_length), dir = value(p, P::limb_direction);
    // Relies on mount_points having put the limb on its mount in this update, since the stretch is
    // added to the current position.
    p.set_position(p.exact_x + length * cos_deg(dir), p.exact_y + length * sin_deg(dir));
  });
}

void creature_tether_chain(GameFrame& f) {
  auto hanging = [](FrameObject& p) { return is_tether(p) && value(p, P::orbit_phase) == 0; };
  if (count_where(f, type_id::BossPart, SelectionStart::select_all, hanging) == 0) return;
  Sprite& first = first_obrenn(f);
  const double rx = get(f, Key::rx), ry = get(f, Key::ry);
  // Divides by the number of links, so the last one ends at the centre however far apart the two
  // ends are.
  const double step = std::hypot(rx - first.exact_x, ry - first.exact_y) / kTetherSegments;
  const double a = std::atan2(trunc_i32(ry) - trunc_i32(first.exact_y), trunc_i32(rx) - trunc_i32(first.exact_x)) * kDegreesPerRadian;
  each_part(f, hanging, [](Sprite& p) { value(p, P::phase) += kTetherWave * dt(); });
  int n = 0;
  each_part(f, hanging, [&](Sprite& p) {
    const double k = value(p, P::copy_number);
    double& wave = value(p, P::phase);
    if (wave >= kFullTurn) wave -= kFullTurn;
    FrameObject& o = *partner(f, type_id::N_Obrenn, n++);
    p.set_position(o.exact_x + step * k * cos_deg(a) + 3.5 * k * sin_deg(wave - 25 * k), o.exact_y + step * k * sin_deg(a));
    p.set_angle(static_cast<float>(kQuarterTurn * k + 45 * sin_deg(wave - 25 * k - kQuarterTurn)));
    // Link 1 is about as wide as its image and each further link 16 wider, so link 8 is 112 wider,
    // with a pulse of 5 either way at twice the wave's rate. The height then follows in the
    // image's proportions, and the zero check there avoids a division by zero.
    const double width = p.image_width() - 16 + 16 * k + 5 * sin_deg(2 * (wave - 25 * k));
    p.set_width(static_cast<float>(width));
    if (p.image_width() != 0) p.set_height(static_cast<float>(p.image_height() * width / p.image_width()));
    if (value(p, P::wounded) == 1) {
      // 31.875 is 255 / 8, so with kOpaque at 255 a wounded chain reddens link by link: link 4
      // keeps 127 of green and blue, link 8 none. A link number above 8 would go below zero.
      const auto c = static_cast<uint8_t>(trunc_i32(kOpaque - 31.875 * k));
      p.color = Color{255, c, c, p.color.a};
    }
  });
}

}  // namespace

// The bob uses twice the angle of the rock, so the centre rises and falls twice, every 3 seconds,
// for one rock. Taking 360 off rpsine is a whole number of turns for both, so neither jumps.
void creature_rig_events(GameFrame& f) {
  add(f, Key::rpsine, kBob * dt());
  set(f, Key::rx, get(f, Key::rxbase));
  set(f, Key::ry, get(f, Key::rybase) + get(f, Key::rprad) * sin_deg(2 * get(f, Key::rpsine)));
  set(f, Key::ra, kRock * sin_deg(get(f, Key::rpsine)));
  if (get(f, Key::rpsine) >= kFullTurn) add(f, Key::rpsine, -kFullTurn);
  each_part(f, is_orbiter, [](Sprite& p) { orbit(p, kOrbitTurn, 50, 64, 30); });
  each_part(f, [](FrameObject& p) { return is_orbiter(p) && value(p, P::wounded) == 1; },
            [](Sprite& p) { orbit(p, kWoundedOrbitTurn, 30, 128, 40); });
  // Wraps after both orbit passes, so that it catches the extra turn of a wounded orbiter in the
  // same update.
  each_part(f, is_orbiter, [](Sprite& p) {
    if (value(p, P::orbit_phase) >= kFullTurn) value(p, P::orbit_phase) -= kFullTurn;
  });
  mount_points(f);
  summoner_hurt_flash(f);
  creature_life_box_follow(f);
  each_part(f, is_limb, [](Sprite& p) { value(p, P::phase) += value(p, P::swing_speed) * kLimbSwing * dt(); });
  each_part(f, is_limb, [](Sprite& p) { value(p, P::limb_direction) += value(p, P::limb_direction_speed) * kLimbTurn * dt(); });
  creature_limb_swing(f);
  creature_tether_chain(f);
}

}  // namespace summoner
