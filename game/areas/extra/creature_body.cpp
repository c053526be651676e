// The summoner's creature, built once when the summoner calls it up: its life box (3750 health,
// hurt by damage types 4 to 6) and its body of 24 parts of the "Obrenn" sheet, each stopped on the
// frame of its part number and given its mount; the boss health bar fed from its life box; and
// its rig: the centre's bob, the parts on their mounts, the limbs, the orbiters and the tether.

#include <cmath>

#include "game/areas/extra/summoner_boss.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/level_layers.h"
#include "game/objects/object_types.h"
#include "runtime/scene/sprite.h"

namespace summoner {

namespace {

namespace N = alt::NPC;
namespace P = alt::BossPart::SummonerCreature;

// kPartsAbove sets the row the parts are created on, 64 pixels less in y than the first N_Obrenn.
// They ease from there to their mounts, so it shapes the entrance and not the resting pose.
constexpr double kCreatureHealth = 3750, kBoxWidth = 100, kBoxHeight = 300, kCreatureBarKind = 3, kPartsAbove = 64;
constexpr int kCreatureBoxFrame = 2, kPartKinds = 12;

// Copies count from 1, and part and copy together are the key into kMounts. Five limbs twice,
// eight tether links and six single parts make 10 + 8 + 6 = 24. The tether's 8 has to agree with
// kTetherSegments, which divides the chain's length into as many steps.
int copies_of(int part) {
  switch (static_cast<CreaturePart>(part)) {
    case CreaturePart::limb_a:
    case CreaturePart::limb_b:
    case CreaturePart::limb_c:
    case CreaturePart::limb_d:
    case CreaturePart::limb_e: return 2;
    case CreaturePart::tether: return 8;
    default: return 1;
  }
}

// One row of mounts: distance (value 12), direction (9), swing speed (15), amplitude (17) and
// direction speed (19).
struct Mount {
  int part, copy;
  double distance, direction, swing_speed, amplitude, direction_speed;
};
// Worked through for the first row at size 1: the limb's mount lies 125 * cos 166, about -121, in
// x and 125 * sin 166, about 30, in y from the centre. Its phase turns 180 * 0.5 = 90 degrees a
// second, so a swing of up to 720 degrees either way takes 4 seconds, and its stretch direction
// turns 270 * 0.3 = 81 degrees a second.
constexpr Mount kMounts[] = {
    {1, 1, 125, 166, 180, 720, 270}, {1, 2, 189, 296, 140, 900, 140}, {2, 1, 80, 139, 200, 240, 300},
    {2, 2, 135, 193, 170, 90, 120},  {3, 1, 110, 17, 0, 0, 0},        {5, 1, 20, 279, 0, 0, 0},
    {8, 1, 114, 229, 90, 400, 200},  {8, 2, 160, 275, 150, 250, 160}, {9, 1, 179, 238, 170, 280, 260},
    {9, 2, 55, 158, 60, 180, 310},   {10, 1, 80, 139, 110, 480, 50},  {10, 2, 135, 193, 190, 45, 300},
    {11, 1, 90, 20, 0, 0, 0},        {12, 1, 110, -180, 0, 0, 0},
};
constexpr double kBodyStartPhase = -20, kOrbiterStartPhase = -135;

// A part and copy without a row, such as part 4, 6 or 7, leaves the loop with its mount values
// untouched. The tether needs none because its place comes from the chain, and 6 and 7 are put on
// the core at the end of mount_points.
void set_creature_part_mount(Sprite& p, int part, int copy) {
  for (const Mount& m : kMounts) {
    if (m.part != part || m.copy != copy) continue;
    value(p, P::mount_distance) = m.distance;
    value(p, P::mount_direction) = m.direction;
    value(p, P::swing_speed) = m.swing_speed;
    value(p, P::swing_amplitude) = m.amplitude;
    value(p, P::limb_direction_speed) = m.direction_speed;
  }
  switch (static_cast<CreaturePart>(part)) {
    case CreaturePart::hanging_body: value(p, P::phase) = kBodyStartPhase; break;
    case CreaturePart::core_shade: p.set_visible(false); break;
    case CreaturePart::orbiter:
      // orbit adds the same turn to both orbiters while neither or both are wounded, so a start
      // phase given to one of them persists as the angle between them.
      value(p, P::orbit_phase) = kOrbiterStartPhase;
      p.move_to_back();
      p.color = Color{192, 192, 192, p.color.a};
      break;
    case CreaturePart::front_orbiter: p.set_layer(level_layer::front); break;
    default: break;
  }
}

void create_creature_life_box(GameFrame& f) {
  show_boss_health_bar_call(f, kCreatureBarKind, 0);
  Sprite& obrenn = first_obrenn(f);
  Sprite& box = new_sprite(f, type_id::NPC, std::trunc(obrenn.exact_x), std::trunc(obrenn.exact_y), level_layer::collisions);
  value(box, N::type) = npc_kind::creature_life_box;
  box.force_frame(kCreatureBoxFrame);
  value(box, N::maxhealth) = kCreatureHealth;
  // Read back from maxhealth so that the box starts full whatever kCreatureHealth becomes;
  // maxhealth must be written first.
  value(box, N::health) = value(box, N::maxhealth);
  value(box, N::enabled) = 0;
  value(box, N::vulnerable) = 1;
  value(box, N::width) = kBoxWidth;
  value(box, N::height) = kBoxHeight;
  value(box, N::deathpause) = 0;
  value(box, N::drop) = 0;
  value(box, N::usurper) = 0;
  // The size is held twice, in the box's own values and in the sprite's dimensions, and both have
  // to change together.
  box.set_width(static_cast<float>(kBoxWidth));
  box.set_height(static_cast<float>(kBoxHeight));
  // Both lists have eleven entries matched by position: the fourth to sixth are the open damage
  // types, and the fifth and sixth also carry a multiplier entry of -0.5.
  text(box, N::weaknesses) = "0,0,0,1,1,1,0,0,0,0,0";
  text(box, N::weakmulti) = "0,0,0,0,-0.5,-0.5,0,0,0,0,0";
}

}  // namespace

// Key::rx must already hold the creature's centre when this runs, as it gives the shared x of the
// new parts. The life box comes first, then the parts in rising part number, which is also their
// creation order within a layer.
void build_creature_body(GameFrame& f) {
  create_creature_life_box(f);
  const double x = std::trunc(get(f, Key::rx));
  for (int part = 1; part <= kPartKinds; ++part) {
    for (int copy = 1; copy <= copies_of(part); ++copy) {
      Sprite& p = new_sprite(f, type_id::BossPart, x, std::trunc(first_obrenn(f).exact_y - kPartsAbove), level_layer::sprites);
      p.set_animation("Obrenn");
      p.force_frame(part);
      value(p, P::part_number) = part;
      value(p, P::copy_number) = copy;
      // The easing in mount_points works on mount_x and mount_y, not on the sprite's position.
      // Seeding them with the spawn point makes the first eased step start where the part stands
      // instead of jumping.
      value(p, P::mount_x) = p.exact_x;
      value(p, P::mount_y) = p.exact_y;
      set_creature_part_mount(p, part, copy);
    }
    // Repeated after each kind of part, because sprites just created in the same layer would
    // otherwise be drawn over N_Obrenn.
    for_each_instance(f, type_id::N_Obrenn, [](FrameObject& o) { o.move_to_front(); });
  }
}

// The NPC selection is narrowed to the life box before the pieces are visited, so partner looks up
// its NPC among the kept boxes. The HudPieces are not filtered here: the ones selected on entry
// receive the values.
void creature_health_bar_values(GameFrame& f) {
  with_kept(f, type_id::NPC, SelectionStart::select_all,
            [](FrameObject& n) { return value(n, N::type) == npc_kind::creature_life_box; },
            [&](InstanceList&) {
              for_each_selected(f.instances(type_id::HudPiece), [&](FrameObject& piece, int n) {
                FrameObject& box = *partner(f, type_id::NPC, n);
                value(piece, alt::HudPiece::BossBar::health) = value(box, N::health);
                value(piece, alt::HudPiece::BossBar::max_health) = value(box, N::maxhealth);
              });
            });
}

// --- the rig ---
//
// The creature's rig, every update of the fight: the centre bobs and the body rocks, each part
// eases to its mount around the centre, the limbs swing and stretch to their images, the two
// orbiting parts circle, the core's followers stay on it, the tether stretches from the summoner
// to the centre; between those steps the two life boxes take their places and flash.


namespace {

namespace P = alt::BossPart::SummonerCreature;

// The turn and swing rates are degrees per second and the ease factors are shares of the gap per
// second. With kEase 5 and an update of 0.02 seconds a part closes 10 percent of its distance; an
// update longer than 0.2 seconds would carry it past the mount.
constexpr double kBob = 60, kRock = 8, kOrbitTurn = 140, kWoundedOrbitTurn = 50, kEase = 5, kTurnEase = 8;
constexpr double kLimbSwing = 0.5, kLimbTurn = 0.3, kLimbGrowth = 10, kTetherWave = 180, kTetherSegments = 8;

double part_number(const FrameObject& p) { return value(p, P::part_number); }
bool is_orbiter(const FrameObject& p) { return part_number(p) == 11 || part_number(p) == 12; }
bool is_limb(const FrameObject& p) {
  const double n = part_number(p);
  return n == 1 || n == 2 || n == 8 || n == 9 || n == 10;
}
bool is_tether(const FrameObject& p) { return part_number(p) == 4; }

// Walks the BossPart instances and hands the kept ones on as sprites. The filter is asked again
// for each pass, so a value changed in one pass counts in the next.
template <class Keep, class Fn>
void each_part(GameFrame& f, Keep keep, Fn fn) {
  for_each_instance(f, type_id::BossPart, [&](FrameObject& p) {
    if (keep(p)) fn(sprite_of(p));
  });
}

// Moves the phase on, then derives an ellipse and a tilt from it. With lift 50 and radii 64 and
// 30, phase 0 gives offset (64, 0) and tilt 30, phase 90 gives (0, 30) and 50, and phase 180 gives
// (-64, 0) and 70.
void orbit(Sprite& p, double turn, double lift, double rx, double ry) {
  value(p, P::orbit_phase) += turn * dt();
  value(p, P::angle_offset) = 20 * sin_deg(value(p, P::orbit_phase) - kQuarterTurn) + lift;
  value(p, P::mount_offset_x) = rx * cos_deg(value(p, P::orbit_phase));
  value(p, P::mount_offset_y) = ry * sin_deg(value(p, P::orbit_phase));
}

// Has to run after the core itself has been placed and turned, or the followers would trail it by
// one update. Part 7 takes position and angle, part 6 the position alone; without a core nothing
// moves.
void creature_core_followers(GameFrame& f) {
  FrameObject* core = nullptr;
  each_part(f, [](FrameObject& p) { return part_number(p) == 3; }, [&](Sprite& p) {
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
  auto mounted = [](FrameObject& p) { return !is_tether(p); };
  each_part(f, mounted, [&](Sprite& p) {
    const double d = size * value(p, P::mount_distance), dir = value(p, P::mount_direction_add) + value(p, P::mount_direction);
    value(p, P::mount_x) += (rx + value(p, P::mount_offset_x) + d * cos_deg(dir) - value(p, P::mount_x)) * kEase * dt();
  });
  each_part(f, mounted, [&](Sprite& p) {
    const double d = size * value(p, P::mount_distance), dir = value(p, P::mount_direction_add) + value(p, P::mount_direction);
    value(p, P::mount_y) += (ry + value(p, P::mount_offset_y) + d * sin_deg(dir) - value(p, P::mount_y)) * kEase * dt();
  });
  // Puts the sprite back on its eased mount before the limbs are pushed outwards.
  // creature_limb_swing adds its stretch to exact_x and exact_y, so without this reset the stretch
  // would pile up update after update.
  each_part(f, mounted, [](Sprite& p) { place_at(p, value(p, P::mount_x), value(p, P::mount_y)); });
  each_part(f, mounted, [&](Sprite& p) {
    const double target = ra + value(p, P::angle_offset) + value(p, P::swing_angle);
    const double gap = angle_between(p.get_angle(), target);
    // The step is proportional to the gap: 40 degrees off at 0.02 seconds turns 8 * 0.02 * 40 =
    // 6.4 degrees, so the turn slows as it nears the target.
    p.set_angle(rotate_towards(p.get_angle(), target, kTurnEase * dt() * gap));
  });
  each_part(f, mounted, [](Sprite& p) { p.set_angle(static_cast<float>(p.get_angle() + value(p, P::tremble))); });
  creature_core_followers(f);
}

void creature_limb_swing(GameFrame& f) {
  const double ra = get(f, Key::ra);
  each_part(f, is_limb, [](Sprite& p) {
    if (value(p, P::phase) >= kFullTurn) value(p, P::phase) -= kFullTurn;
  });
  each_part(f, is_limb, [](Sprite& p) { value(p, P::swing_angle) = value(p, P::swing_amplitude) * sin_deg(value(p, P::phase)); });
  // Limbs take their angle outright, replacing the eased and trembling angle that mount_points has
  // just given them.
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
      // The extra kLimbGrowth keeps the speed at 10 or more however small the gap gets, so the
      // length arrives instead of creeping; the clamp below stops it at the image width. At length
      // 40, width 100 and 0.1 seconds it grows by 7.
      length += (w - length + kLimbGrowth) * dt();
      if (length > w) length = w;
    }
  });
  each_part(f, is_limb, [](Sprite& p) {
    double& length = value(p, P::limb_length);
    const double w = p.image_width();
    if (length > w) {
      length += (w - length - kLimbGrowth) * dt();
      if (length < w) length = w;
    }
  });
  each_part(f, is_limb, [](Sprite& p) {
    const double length = value(p, P::limb_length), dir = value(p, P::limb_direction);
    p.set_position(p.exact_x + length * cos_deg(dir), p.exact_y + length * sin_deg(dir));
  });
}

void creature_tether_chain(GameFrame& f) {
  // On a tether link orbit_phase serves as a switch: a link with a value other than 0 is left out
  // of the chain and keeps its place.
  auto hanging = [](FrameObject& p) { return is_tether(p) && value(p, P::orbit_phase) == 0; };
  if (count_where(f, type_id::BossPart, SelectionStart::select_all, hanging) == 0) return;
  Sprite& first = first_obrenn(f);
  const double rx = get(f, Key::rx), ry = get(f, Key::ry);
  const double step = std::hypot(rx - first.exact_x, ry - first.exact_y) / kTetherSegments;
  const double a = std::atan2(trunc_i32(ry) - trunc_i32(first.exact_y), trunc_i32(rx) - trunc_i32(first.exact_x)) * kDegreesPerRadian;
  each_part(f, hanging, [](Sprite& p) { value(p, P::phase) += kTetherWave * dt(); });
  int n = 0;
  each_part(f, hanging, [&](Sprite& p) {
    const double k = value(p, P::copy_number);
    double& wave = value(p, P::phase);
    if (wave >= kFullTurn) wave -= kFullTurn;
    FrameObject& o = *partner(f, type_id::N_Obrenn, n++);
    // Link k lies k steps along the line to the centre, so with 400 pixels between the ends the
    // steps are 50 and link 8 reaches the centre. The sideways wave is added to x alone, grows by
    // 3.5 per link and lags 25 degrees per link, which makes it run along the chain.
    p.set_position(o.exact_x + step * k * cos_deg(a) + 3.5 * k * sin_deg(wave - 25 * k), o.exact_y + step * k * sin_deg(a));
    p.set_angle(static_cast<float>(kQuarterTurn * k + 45 * sin_deg(wave - 25 * k - kQuarterTurn)));
    const double width = p.image_width() - 16 + 16 * k + 5 * sin_deg(2 * (wave - 25 * k));
    p.set_width(static_cast<float>(width));
    if (p.image_width() != 0) p.set_height(static_cast<float>(p.image_height() * width / p.image_width()));
    if (value(p, P::wounded) == 1) {
      const auto c = static_cast<uint8_t>(trunc_i32(kOpaque - 31.875 * k));
      p.color = Color{255, c, c, p.color.a};
    }
  });
}

}  // namespace

// The centre values rx, ry and ra must be fresh before mount_points and the tether read them, and
// limb phases must move before creature_limb_swing turns them into angles.
void creature_rig_events(GameFrame& f) {
  add(f, Key::rpsine, kBob * dt());
  set(f, Key::rx, get(f, Key::rxbase));
  set(f, Key::ry, get(f, Key::rybase) + get(f, Key::rprad) * sin_deg(2 * get(f, Key::rpsine)));
  set(f, Key::ra, kRock * sin_deg(get(f, Key::rpsine)));
  if (get(f, Key::rpsine) >= kFullTurn) add(f, Key::rpsine, -kFullTurn);
  each_part(f, is_orbiter, [](Sprite& p) { orbit(p, kOrbitTurn, 50, 64, 30); });
  // A wounded orbiter goes through orbit a second time. It turns 140 + 50 = 190 degrees a second
  // in all, and the wider 128 by 40 ellipse overwrites the first result, so this pass has to stay
  // second.
  each_part(f, [](FrameObject& p) { return is_orbiter(p) && value(p, P::wounded) == 1; },
            [](Sprite& p) { orbit(p, kWoundedOrbitTurn, 30, 128, 40); });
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
