// The boat fight (section 5): the eye spins and sprays goo; once the room's clock "bossy" reaches
// 600 it smokes, hangs opposite the boat's swing and its health box hurts on contact; from 700 it
// shoots. The boat swings and carries the protagonist on its deck. The fight ends when the health
// box is spent. The boat pieces move on their own keys in every section.

#include "game/areas/area06/boat_ride.h"

#include "game/common/boss_health_bar.h"
#include "game/kit/event_kit.h"
#include "game/kit/event_sounds.h"
#include "game/kit/function_groups.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/kinds.h"
#include "runtime/platform/channels.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"

using boat_ride_keys::Key;
using namespace fight_keys::verbs;

namespace {

namespace O = alt::BossPart::Omega;

constexpr double kEyeTurnRate = 600;
constexpr double kSwingRate = 90;
constexpr double kBossContactDamage = 15;
constexpr double kFightFrom = 600, kShootFrom = 700;
constexpr double kGlowPeriod = 0.15, kGooPeriod = 0.18, kRumblePeriod = 0.1;
constexpr double kSmokePeriod = 0.05, kSparkPeriod = 0.15;
constexpr double kFastShotPeriod = 1, kSlowShotPeriod = 1.7, kFastShotShare = 0.4;
constexpr double kRumbleBaseDb = -12;
// In pixels. A protagonist standing on the deck only touches its top edge, so his box is lowered
// by this much for the overlap test and raised again afterwards.
constexpr double kProbeDrop = 32;
constexpr double kSmokeY = 128;

bool is_eye(FrameObject& p) { return value(p, O::kind) == omega_ride::eye_kind; }
bool is_boat_boss(FrameObject& n) { return value(n, alt::NPC::type) == omega_ride::boat_boss; }

// Callers give each number within one property text its own index, counting from 0, because the
// result is a reference and not a fresh string.
const std::string& num(GameFrame& f, int i, double x) { return ride_number_text(f, i, x); }

// The draw gives 0 to 150, so the ignition sound plays at a pitch between 0.85 and 1.
void fire_one_shot(GameFrame& f, double x, double y) {
  spawn_effect_call(f, "Front", x, y, "#Type,12,#Variable4,10,#Variable,-750,#MoveDir,0", {type_id::NPC});
  const int r = random_int(151);
  play_sound_call(f, sound_id::ignition, static_cast<float>((1000.0 - r) / 1000), x, -4, {type_id::NPC});
}

// Counts within the NPC selection its caller has made, hence SelectionStart::keep. Called with
// another selection, it would judge the health of unrelated NPCs.
void fire_eye_shots(GameFrame& f) {
  Area06State& area = f.state<Area06State>();
  const double x = get(f, Key::o_x), y = get(f, Key::o_y);
  // With a maxhealth of 100, a health of 40 counts as weak and 41 does not.
  const auto weak = [](FrameObject& n) { return value(n, alt::NPC::health) <= value(n, alt::NPC::maxhealth) * kFastShotShare; };
  // The timer stands last in the condition, so it is asked only when a weak box is selected. The
  // slow shot below has its own timer, so the two rates don't disturb each other.
  if (count_where(f, type_id::NPC, SelectionStart::keep, weak) > 0 && area.shots_fast.due(f.total_time, kFastShotPeriod)) {
    fire_one_shot(f, x, y);
  }
  if (count_where(f, type_id::NPC, SelectionStart::keep, [&](FrameObject& n) { return !weak(n); }) > 0 &&
      area.shots_slow.due(f.total_time, kSlowShotPeriod)) {
    fire_one_shot(f, x, y);
  }
}

void spawn_eye_smoke(GameFrame& f) {
  Area06State& area = f.state<Area06State>();
  const double x = get(f, Key::o_x);
  if (area.smoke.due(f.total_time, kSmokePeriod)) {
    // Each random number is drawn in its own statement, since C++ leaves the evaluation order of
    // function arguments open; this keeps the sequence of draws fixed.
    const int speed = 50 + random_int(200);
    const int dy = random_int(12);
    const int dx = random_int(150);
    spawn_effect_call(f, "Sprites", x - 75 + dx, kSmokeY - dy,
                      property_text({"Animation,Smoke 1,#MoveDir,90,#MoveSpeed,", num(f, 0, speed)}), {type_id::BossPart});
  }
  // Sparks start in a narrower band than the smoke, from 50 left of the eye to 49 right of it,
  // against 75 and 74. Their direction runs from -500 to 499 and their frame is 10 or 11.
  if (area.sparks.due(f.total_time, kSparkPeriod)) {
    const int g = random_int(300);
    const int a = 200 + random_int(500);
    const int d = random_int(1000) - 500;
    const int fr = 10 + random_int(2);
    const int dy = random_int(12);
    const int dx = random_int(100);
    spawn_effect_call(f, "Sprites", x - 50 + dx, kSmokeY - dy,
                      property_text({"AnimFrame,", num(f, 0, fr), ",#MoveDir,", num(f, 1, d), ",#MoveSpeed,-3000,#Angle,",
                                     num(f, 2, a), ",#Death,60,#Gravity,", num(f, 3, g)}),
                      {type_id::BossPart});
  }
}

void spin_omega_eye_fast(GameFrame& f, InstanceList& eyes) {
  for_each_selected(eyes, [](FrameObject& eye) {
    // Keeps the phase within one turn after the caller has advanced it: 355 plus 10 gives 365,
    // which becomes 5. One subtraction is enough while a pass adds less than a full turn.
    if (value(eye, O::rock_phase) >= kFullTurn) value(eye, O::rock_phase) -= kFullTurn;
    value(eye, O::eye_tilt) = value(eye, O::rock_phase);
  });
  // Outside the loop over the eyes, so one glow appears per period however many are selected,
  // placed from the o_x and o_y keys and not from a sprite.
  if (f.state<Area06State>().fight_glow.due(f.total_time, kGlowPeriod)) {
    const int r1 = 100 + random_int(100);
    const int r2 = 315 + random_int(360);
    const int r3 = random_int(360);
    spawn_effect_call(f, "Front", get(f, Key::o_x), get(f, Key::o_y),
                      property_text({"Animation,Default2,AnimFrame,28,Filter,255,Width*,0.65,Height*,0.65,#Angle,",
                                     num(f, 0, r3), ",Angle,", num(f, 1, r2), ",#Opacity,", num(f, 2, r1), ",#SubOpacity,450"}),
                      {type_id::BossPart});
  }
}

void spray_goo(GameFrame& f) {
  with_kept(f, type_id::BossPart, SelectionStart::select_all, is_eye, [&](InstanceList& eyes) {
    if (!f.state<Area06State>().fight_goo.due(f.total_time, kGooPeriod)) return;
    // The goo takes its spread from the size of the first selected eye's image, so other eyes add
    // none.
    spit_goo_from(f, sprite_of(*first_selected(eyes)), "Sprites", {type_id::BossPart});
  });
}

// Expects boat_go1 to have been advanced for this pass already. Besides moving the eye it keeps
// the swing's angle and width in bounds, and that part runs before 600 too.
void swing_eye_with_boat(GameFrame& f) {
  if (get(f, Key::bossy) >= kFightFrom) {
    // The half turn puts the eye on the other side of boat_go2, at two thirds of the boat's reach.
    // With boat_go2 640, boat_go3 100 and boat_go1 90, the boat belongs at 740 and the eye at
    // 573.3.
    const double target =
        get(f, Key::boat_go2) + static_cast<float>(get(f, Key::boat_go3) / 1.5) * sin_deg(get(f, Key::boat_go1) + kHalfTurn);
    // Closes a share of the gap each pass, a sixth at 60 passes a second, so the eye glides to its
    // place when the clock reaches 600 instead of jumping.
    add(f, Key::o_x, (target - get(f, Key::o_x)) * dt() * 10);
  }
  if (get(f, Key::boat_go1) >= kFullTurn) add(f, Key::boat_go1, -kFullTurn);
  // A swing wider than 320 narrows by 150 a second. The last step may land a little under: 321
  // becomes 318.5 at 60 passes a second, and then stays.
  if (get(f, Key::boat_go3) > 320) add(f, Key::boat_go3, -150 * dt());
}

// Needs boat_x from this pass and boat_player still holding the boat_x of the last one; their
// difference is the shift. It is added once for each deck box he overlaps.
void carry_player_on_boat(GameFrame& f) {
  FrameObject& box = protagonist(f);
  for_each_instance(f, type_id::ObstacleBox, [&](FrameObject& deck) {
    if (value(deck, alt::ObstacleBox::wall_id) != omega_ride::boat_deck || !deck.overlaps(box)) return;
    value(box, alt::Mother::x) += get(f, Key::boat_x) - get(f, Key::boat_player);
    // The unrounded x stays in Mother::x so that small shifts add up, while the sprite gets whole
    // pixels. The y is still the lowered one, which the caller undoes.
    box.set_position(round_half_up(value(box, alt::Mother::x)), box.exact_y);
  });
}

void play_fight_rumble(GameFrame& f) {
  const int r = random_int(300);
  play_tuned_channel(f, sound_id::rumble, omega_ride::rumble_channel, false, (600.0 + r) / 1000, kRumbleBaseDb);
}

void update_boat_boss_bar(GameFrame& f, InstanceList& bar) {
  InstanceList& bosses = f.instances(type_id::NPC);
  const int n = count_where(f, type_id::NPC, SelectionStart::select_all, is_boat_boss);
  // Without a boss box the bar keeps its last values, and the modulo below has no zero divisor.
  if (n == 0) return;
  SelectionGuard guard(f, type_id::NPC, SelectionStart::select_all);
  keep_selected(bosses, is_boat_boss);
  for_each_selected(bar, [&](FrameObject& piece, int k) {
    // Bar pieces share out the bosses in turn: with one boss all pieces read it, with two the
    // pieces 0, 1 and 2 read bosses 0, 1 and 0.
    value(piece, alt::HudPiece::BossBar::health) = value(*bosses.paired(k % n), alt::NPC::health);
  });
  for_each_selected(bar, [&](FrameObject& piece, int k) {
    value(piece, alt::HudPiece::BossBar::max_health) = value(*bosses.paired(k % n), alt::NPC::maxhealth);
  });
}

}  // namespace

// Scatters the goo over an area twice the image's size, centred on the sprite: a 100 by 80 image
// gives offsets of -100 to 99 across and -80 to 79 down.
void spit_goo_from(GameFrame& f, const Sprite& from, const char* layer, SavedLists saved) {
  const int w = from.image_width(), h = from.image_height();
  const int g = random_int(150);
  const int dy = random_int(2 * h);
  const int dx = random_int(2 * w);
  spawn_effect_call(f, layer, from.exact_x - w + dx, from.exact_y - h + dy,
                    property_text({"Animation,Blue Goo,#Resize,-20,#MoveSpeed,-1800,#Gravity,", num(f, 0, g)}), saved);
}

void run_boat_fight_section(GameFrame& f) {
  for_each_instance(f, type_id::BossPart, [](FrameObject& p) {
    if (is_eye(p)) value(p, O::rock_phase) += kEyeTurnRate * dt();
  });
  with_kept(f, type_id::BossPart, SelectionStart::select_all, is_eye,
            [&](InstanceList& eyes) { spin_omega_eye_fast(f, eyes); });
  spray_goo(f);
  if (get(f, Key::bossy) >= kShootFrom) {
    with_kept(f, type_id::NPC, SelectionStart::select_all, is_boat_boss, [&](InstanceList&) { fire_eye_shots(f); });
  }
  if (get(f, Key::bossy) >= kFightFrom &&
      count_where(f, type_id::BossPart, SelectionStart::select_all, is_eye) > 0) {
    spawn_eye_smoke(f);
  }
  set(f, Key::boat_x, get(f, Key::boat_go2) + get(f, Key::boat_go3) * sin_deg(get(f, Key::boat_go1)));
  // Advanced only after boat_x was worked out, so a pass starting at 90 degrees puts the boat at
  // its full reach. One swing there and back takes 4 seconds.
  add(f, Key::boat_go1, kSwingRate * dt());
  swing_eye_with_boat(f);
  FrameObject& box = protagonist(f);
  box.set_y(box.exact_y + kProbeDrop);
  carry_player_on_boat(f);
  set(f, Key::boat_player, get(f, Key::boat_x));
  // Must undo the drop exactly, and before the contact test below, which would otherwise use a box
  // 32 pixels too low.
  box.set_y(box.exact_y - kProbeDrop);
  if (get(f, Key::bossy) >= kFightFrom) {
    for_each_instance(f, type_id::NPC, [&](FrameObject& n) {
      if (is_boat_boss(n) && n.overlaps(box)) hurt_player_box(f, kBossContactDamage);
    });
  }
  // The timer is asked last, so it isn't used up while the effects are muted or the clock is below
  // 600.
  if (get(f, Key::bossy) >= kFightFrom && effects_volume(f) > 0 &&
      f.state<Area06State>().fight_rumble.due(f.total_time, kRumblePeriod)) {
    play_fight_rumble(f);
  }
  with_kept(
      f, type_id::HudPiece, SelectionStart::select_all,
      is_boss_bar_piece,
      [&](InstanceList& bar) { update_boat_boss_bar(f, bar); });
  // Needs a boss box that still exists with its health at 0 or less; a room without one goes on
  // fighting. The bar was updated first, so it shows the final health.
  if (get(f, Key::section) == as_number(RideSection::boat_fight) &&
      count_where(f, type_id::NPC, SelectionStart::select_all,
                  [](FrameObject& n) { return is_boat_boss(n) && value(n, alt::NPC::health) <= 0; }) > 0) {
    set_state(f, Key::section, RideSection::escape);
    set(f, Key::behave, 0);  // the escape's clock from its start, not a state
  }
}

// Moves whatever BossPart instances are selected, so the caller must have selected the boat's
// pieces beforehand.
void move_boat_pieces(GameFrame& f) {
  const double dir = get(f, Key::boat_dir);
  add(f, Key::boat_x, get(f, Key::boat_move) * cos_deg(dir) * dt());
  add(f, Key::boat_y, get(f, Key::boat_move) * sin_deg(dir) * dt());
  // Only the drawn position is rounded. The keys keep their fractions, or a speed under half a
  // pixel a pass would not move the boat at all.
  const double x = round_half_up(get(f, Key::boat_x));
  const double y = round_half_up(get(f, Key::boat_y));
  const double target = get(f, Key::boat_a);
  for_each_selected(f.instances(type_id::BossPart), [&](FrameObject& p) { p.set_position(x, y); });
  for_each_selected(f.instances(type_id::BossPart), [&](FrameObject& o) {
    Sprite& p = sprite_of(o);
    const double a = p.get_angle();
    // The step is a share of the remaining angle, so the turn slows as it nears boat_a: at 60
    // passes a second, 40 degrees off gives a step of 2.
    p.set_angle(rotate_towards(a, target, static_cast<float>(angle_between(a, target) * dt() * 3)));
  });
}
