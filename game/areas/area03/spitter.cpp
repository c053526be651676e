// The spitter (kind 16): a small creature clinging to a floor, a ceiling or a wall. It scuttles
// along its surface in short fast runs, turns at walls and edges, and every couple of seconds on
// screen stops, charges and spits a glob straight away from its surface. Its numbered variants
// differ in their animations ("Move1", "Spit2", ...). Its body, an IsleSpitterBody, holds the state
// and the surface; the NPC box only carries the position.
//
// Every variant spits: the glob leaves on frame 3 of the variant's own spit animation.

#include <cmath>
#include <string>

#include "game/areas/area03/area03.h"
#include "game/areas/owner_bodies.h"
#include "game/kit/enemy_kind.h"
#include "game/kit/event_kit.h"
#include "game/kit/state_steps.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/player/movement_box.h"
#include "game/world/enemies.h"
#include "runtime/platform/tokens.h"
#include "runtime/scene/number_text.h"
#include "runtime/scene/sprite.h"

namespace {

namespace N = alt::NPC;
namespace S = alt::IsleSpitterBody;
namespace E = alt::Effects;

enum class SpitterState : int { resting = 0, crawling = 1, spitting = 2 };
enum class Surface : int { floor = 0, ceiling = 1, right_wall = 2, left_wall = 3 };

const std::string kWeaknesses = "1,1,1,1,1,1,0,1,0,1,1";
constexpr double kSpitterSize = 32, kHealth = 13, kCrawlSpeed = 280;
// Rests from 5 - random(21) up to 10 ticks, crawls 10 + random(51) ticks.
constexpr double kRestStart = 5, kRestEnd = 10, kCrawlMin = 10;
constexpr int kRestRoll = 21, kCrawlRoll = 51, kFirstSpitRoll = 26;
// The edge probe: 32 ahead along its heading, 4 into its surface.
constexpr double kProbeAhead = 32, kProbeInto = 4;
// A quarter turn from the surface angle points into the surface (back: away from it).
constexpr double kQuarter = 90;
// The spit clock: charge at 50, spit at 90, rest again at 120 and wait up to 100 ticks (50 on a
// challenge level) before counting again.
constexpr double kChargeFrom = 50, kChargeHeld = 55, kSpitFrom = 90, kSpitHeld = 95, kSpitEnd = 120;
constexpr int kPauseRoll = 101, kChallengePauseRoll = 51;
// The charge puff: frame 7, 16 square, fading fast while it grows.
constexpr int kPuffFrame = 7;
constexpr float kPuffSize = 16;
constexpr double kPuffOpacity = 200, kPuffFade = 800, kPuffGrowth = 600;
constexpr int kFireFrame = 3;
constexpr double kSpitFrequency = 0.8, kSpitVolume = -4;
// The glob's launch: up from a floor, down from a ceiling, sideways from a wall (three times
// faster on a challenge level).
constexpr double kGlobDamage = 10, kUpFromFloor = -800, kDownFromCeiling = 600, kSideways = 400,
                 kChallengeSideways = 1200;
constexpr double kSplatScale = 0.65;

struct SurfaceFit {
  Surface surface;
  double angle, dx, dy;
};
constexpr SurfaceFit kFloor{Surface::floor, 0, 0, 0};
constexpr SurfaceFit kCeiling{Surface::ceiling, 180, 0, -32};
constexpr SurfaceFit kRightWall{Surface::right_wall, 270, 16, -16};
constexpr SurfaceFit kLeftWall{Surface::left_wall, 90, -16, -16};

bool in(const FrameObject& b, SpitterState s) { return state_is(value(b, S::state), s); }
void set_state(FrameObject& b, SpitterState s) { ::set_state(value(b, S::state), s); }
Surface surface(const FrameObject& b) { return static_cast<Surface>(trunc_i32(value(b, S::surface))); }
bool challenge(GameFrame& f) { return global_number(f, global_value::challenge_level) > 0; }

// The variant's animation: "Move" and variant 2 make "Move2".
std::string variant_animation(const FrameObject& b, const char* stem) {
  return stem + int_to_string(trunc_i32(value(b, S::variant)));
}
void show_variant(FrameObject& b, const char* stem) { show_from_start(sprite_of(b), variant_animation(b, stem).c_str()); }

double surface_angle(FrameObject& b) { return sprite_of(b).get_angle(); }
double heading(FrameObject& b) {
  return value(b, S::crawl_direction) == 1 ? surface_angle(b) : surface_angle(b) + kHalfTurn;
}

// --- set-up ---

void fit_to(FrameObject& b, const SurfaceFit& fit) {
  ::set_state(value(b, S::surface), fit.surface);
  sprite_of(b).set_angle(static_cast<float>(fit.angle));
  value(b, S::offset_x) = fit.dx;
  value(b, S::offset_y) = fit.dy;
}

// Three one-pixel probes; a later match wins, so a left wall beats a right wall beats a ceiling.
void spitter_find_surface(GameFrame& f, FrameObject& n, FrameObject& b) {
  if (value(b, S::crawl_direction) == 0) value(b, S::crawl_direction) = -1;
  const double x = n.exact_x, y = n.exact_y;
  fit_to(b, kFloor);
  n.set_position(x, y - 1);
  if (player::overlaps_solid(f, n)) fit_to(b, kCeiling);
  n.set_position(x + 1, y);
  if (player::overlaps_solid(f, n)) fit_to(b, kRightWall);
  n.set_position(x - 1, y);
  if (player::overlaps_solid(f, n)) fit_to(b, kLeftWall);
  n.set_position(x, y);
}

void spitter_setup(GameFrame& f, FrameObject& n) {
  set_state(value(n, N::set), NpcSetup::set_up);
  Sprite& b = make_owner_body(f, n, type_id::IsleSpitterBody, value(n, N::x), value(n, N::y), level_layer::sprites);
  value(b, S::state_timer) = kRestStart - random_int(kRestRoll);
  value(b, S::spit_clock) = random_int(kFirstSpitRoll);
  value(b, S::crawl_direction) = random_int(2);
  value(b, S::crawl_speed) = kCrawlSpeed;
  value(b, S::variant) = static_cast<double>(string_to_int(get_token_default(text(n, N::data), 2))) + 1;
  b.move_to_back();
  value(n, N::width) = kSpitterSize;
  value(n, N::height) = kSpitterSize;
  value(n, N::health) = kHealth;
  value(n, N::maxhealth) = kHealth;
  value(n, N::usurper) = 1;
  value(n, N::vulnerable) = 1;
  value(n, N::deathstyle) = 1;
  sprite_of(n).set_width(static_cast<float>(kSpitterSize));
  sprite_of(n).set_height(static_cast<float>(value(n, N::height)));
  value(n, N::seeme) = 1;
  text(n, N::weaknesses) = kWeaknesses;
  value(b, S::crawl_direction) = value(n, N::direction);
  spitter_find_surface(f, n, b);
}

// --- resting and crawling ---

void spitter_start_crawl(GameFrame& f) {
  auto due = [](FrameObject& b) { return in(b, SpitterState::resting) && value(b, S::state_timer) >= kRestEnd; };
  // The crawl times are drawn for all of them first, then the directions.
  for_each_instance(f, type_id::IsleSpitterBody, [&](FrameObject& b) {
    if (due(b)) value(b, S::state_timer) = kCrawlMin + random_int(kCrawlRoll);
  });
  for_each_instance(f, type_id::IsleSpitterBody, [&](FrameObject& b) {
    if (!due(b)) return;
    set_state(b, SpitterState::crawling);
    value(b, S::crawl_direction) = random_int(2);
    show_variant(b, "Move");
    if (value(b, S::crawl_direction) == 0) value(b, S::crawl_direction) = -1;
  });
}

void spitter_crawl_step(GameFrame& f, FrameObject& b, FrameObject& n) {
  const double a = heading(b), speed = value(b, S::crawl_speed);
  const double step_x = speed * cos_deg(a) * dt(), step_y = speed * sin_deg(a) * dt();
  double& x = value(n, N::x);
  double& y = value(n, N::y);
  x += step_x;
  y += step_y;
  n.set_position(round_half_up(x), round_half_up(y));
  if (player::overlaps_solid(f, n)) {
    // Into a wall: back, and the other way; no edge probe.
    x -= step_x;
    y -= step_y;
    n.set_position(round_half_up(x), round_half_up(y));
    value(b, S::crawl_direction) = -value(b, S::crawl_direction);
    return;
  }
  const double into = surface_angle(b) + kQuarter;
  n.set_position(n.exact_x + kProbeAhead * cos_deg(a) + kProbeInto * cos_deg(into),
                 n.exact_y + kProbeAhead * sin_deg(a) + kProbeInto * sin_deg(into));
  if (!player::overlaps_solid(f, n)) value(b, S::crawl_direction) = -value(b, S::crawl_direction);
  n.set_position(round_half_up(x), round_half_up(y));
}

void spitter_crawl(GameFrame& f) {
  each_body_with_owner(f, type_id::IsleSpitterBody, [&](FrameObject& b, FrameObject& n) {
    if (in(b, SpitterState::crawling)) spitter_crawl_step(f, b, n);
  });
  for_each_instance(f, type_id::IsleSpitterBody, [&](FrameObject& b) {
    if (!in(b, SpitterState::crawling) || value(b, S::state_timer) > 0) return;
    value(b, S::state_timer) = kRestStart - random_int(kRestRoll);
    set_state(b, SpitterState::resting);
    show_variant(b, "Default");
  });
}

// --- spitting ---

void charge_puff(GameFrame& f, FrameObject& b) {
  Sprite& s = sprite_of(b);
  const double away = surface_angle(b) - kQuarter, h = s.image_height();
  Sprite& puff = *make_effect(f, trunc_i32(b.exact_x + cos_deg(away) * h), trunc_i32(b.exact_y + sin_deg(away) * h),
                              level_layer::sprites);
  puff.force_frame(kPuffFrame);
  puff.set_width(kPuffSize);
  puff.set_height(kPuffSize);
  value(puff, E::opacity) = kPuffOpacity;
  value(puff, E::subopacity) = kPuffFade;
  value(puff, E::resize) = kPuffGrowth;
  puff.move_behind(b);
  puff.color = Color{kOpaque, 0, 0, puff.color.a};
}

void spitter_spit_cycle(GameFrame& f, FrameObject& b, FrameObject& n) {
  const double ticks = frame_units();
  double& clock = value(b, S::spit_clock);
  if (value(n, N::onscreen) == 1) clock += ticks;
  if (clock_step_due(clock, ticks, kChargeFrom, kChargeHeld)) {
    show_variant(b, "Default");
    clock = kChargeHeld;
    value(b, S::state_timer) = 0;
    set_state(b, SpitterState::spitting);
    charge_puff(f, b);
  }
  if (clock_step_due(clock, ticks, kSpitFrom, kSpitHeld)) {
    clock = kSpitHeld;
    show_variant(b, "Spit");
  }
  if (clock >= kSpitEnd) {
    set_state(b, SpitterState::resting);
    value(b, S::state_timer) = 0;
    clock = -random_int(kPauseRoll);
    if (challenge(f)) clock = -random_int(kChallengePauseRoll);
  }
}

void launch_glob(GameFrame& f, FrameObject& b) {
  Sprite& s = sprite_of(b);
  const double x = s.action_point_x(0), y = s.action_point_y(0);
  Sprite& glob = *make_effect(f, x, y, level_layer::sprites);
  glob.set_animation("Spit");
  value(glob, E::type) = effect_kind::spit_glob;
  value(glob, E::damager) = kGlobDamage;
  const double sideways = challenge(f) ? kChallengeSideways : kSideways;
  switch (surface(b)) {
    case Surface::floor: value(glob, E::gravity) = kUpFromFloor; break;
    case Surface::ceiling: value(glob, E::gravity) = kDownFromCeiling; break;
    case Surface::right_wall: value(glob, E::movedir) = -sideways; break;
    case Surface::left_wall: value(glob, E::movedir) = sideways; break;
  }
  Sprite& splat = *make_effect(f, x, y, level_layer::sprites);
  splat.set_animation("Splat");
  splat.set_width(static_cast<float>(splat.get_width() * kSplatScale));
  splat.set_height(static_cast<float>(splat.get_height() * kSplatScale));
}

void spitter_fire(GameFrame& f, FrameObject& b, FrameObject& n) {
  Sprite& s = sprite_of(b);
  if (s.animation_is(variant_animation(b, "Spit")) && s.get_frame() == kFireFrame && value(b, S::state_timer) == 0) {
    value(b, S::state_timer) = 1;
    play_sound_call(f, sound_id::splat, kSpitFrequency, b.exact_x, kSpitVolume, {type_id::NPC});
    launch_glob(f, b);
  }
  if (value(n, N::health) <= 0) b.destroy();
}

// The body on its NPC, offset from it by its surface, mirrored by its crawl direction.
void spitter_place_body(FrameObject& b, FrameObject& n) {
  Sprite& s = sprite_of(b);
  const double x = round_half_up(value(n, N::x)) + value(b, S::offset_x);
  const double y = round_half_up(value(n, N::y)) + value(b, S::offset_y);
  s.set_position(x, y);
  s.set_width(static_cast<float>(2.0 * s.image_width() * value(b, S::crawl_direction)));
  tint_isle_body(b, kOpaque, kOpaque, kOpaque);
  if (!npc_hurt(n)) return;
  jitter_body(b, x, y, kHurtShakeReach);
  tint_isle_body(b, kOpaque, 0, 0);
}

void spitter_main_group(GameFrame& f) {
  InstanceList& npcs = f.instances(type_id::NPC);
  start_new_npcs(f, spitter_setup);
  const double ticks = frame_units();
  for_each_instance(f, type_id::IsleSpitterBody, [&](FrameObject& b) {
    if (in(b, SpitterState::resting)) value(b, S::state_timer) += ticks;
  });
  spitter_start_crawl(f);
  for_each_instance(f, type_id::IsleSpitterBody, [&](FrameObject& b) {
    if (in(b, SpitterState::crawling)) value(b, S::state_timer) -= ticks;
  });
  spitter_crawl(f);
  each_body_with_owner(f, type_id::IsleSpitterBody, [&](FrameObject& b, FrameObject& n) {
    if (!(value(b, S::state) < 0 || value(b, S::state) > 2)) spitter_spit_cycle(f, b, n);
  });
  each_body_with_owner(f, type_id::IsleSpitterBody, [&](FrameObject& b, FrameObject& n) { spitter_fire(f, b, n); });
  for_each_selected(npcs, [&](FrameObject& n) { npc_contact_damage(f, n); });
  each_body_with_owner(f, type_id::IsleSpitterBody, [](FrameObject& b, FrameObject& n) { spitter_place_body(b, n); });
}

}  // namespace

void spitter_events(GameFrame& f) {
  if (area03_kind_on(f, npc_kind::spitter)) spitter_main_group(f);
}
