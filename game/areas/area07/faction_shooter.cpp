// The faction shooter (kind 33): a small soldier that crawls along a floor, wall or ceiling, turns
// back at walls and ledges, and fires a "Frown Shot" away from its surface at a fixed interval
// with a warning flash 50 ticks before. A shooter whose placement option is set stays put and only
// shoots. Its body, a FactionEnemyBody, keeps the crawl and the shot cycle.

#include <string>

#include "game/areas/area07/area07.h"
#include "game/areas/owner_bodies.h"
#include "game/kit/enemy_kind.h"
#include "game/kit/event_kit.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/level.h"
#include "game/world/enemies.h"
#include "runtime/scene/number_text.h"
#include "runtime/scene/sprite.h"

namespace {

namespace N = alt::NPC;
namespace B = alt::FactionEnemyBody;

// Setup reads the surface from the NPC's own angle and stores a crawl angle, a speed and a shot
// interval on a new body. On later passes the crawl moves the NPC's exact position, uses its box
// as a probe for walls and ledges, and advances the shot timer, which calls the warning and the
// shot. The bodies are placed last, so they sit on the position reached in the same pass. Crawl
// angle and facing describe one movement and must be turned together.
constexpr double kShooterWidth = 32, kHeight = 64, kProbeHeight = 48, kShooterHealth = 30, kShooterQuads = 3;
const std::string kWeaknesses = "1,1,1,1,1,1,0,1,1,1,1";
constexpr double kCrawlSpeed = 100, kOffSurface = 16, kProbeIntoSurface = 4;
constexpr double kShotInterval = 200, kChallengeShotInterval = 160, kWarnWindow = 10, kShotAfter = 50;
constexpr double kWarnOut = 48, kShotOut = 64;
constexpr double kWarnPitch = 3, kWarnVolume = -8, kShotPitch = 2.5, kShotVolume = -6;

void faction_shooter_init(GameFrame& f, FrameObject& n) {
  set_state(value(n, N::set), NpcSetup::set_up);
  Sprite& box = sprite_of(n);
  const double s = box.get_angle();
  Sprite& body = make_owner_body(f, n, type_id::FactionEnemyBody, n.exact_x, n.exact_y, level_layer::sprites);
  // Facing 1 gives the surface angle s itself and facing -1 gives s + 180. On a floor, with s at
  // 0, a shooter facing left starts at 0 + 90 + 90 = 180.
  value(body, B::crawl_angle) = s + kQuarterTurn - value(n, N::direction) * kQuarterTurn;
  value(body, B::crawl_speed) = kCrawlSpeed;
  body.move_to_back();
  body.set_angle(static_cast<float>(s));
  // Placement data "0,1" gives 1 and fixes the shooter in place; "0,0" lets it crawl.
  value(body, B::fixed) = placement_option(n);
  value(body, B::shot_interval) = kShotInterval;
  // The exact position is kept apart from the sprite's rounded one. At 60 passes a second a step
  // is 1.67 px; if the rounded place were carried on, each step would become 2 px and the crawl
  // 120 px/s in place of 100.
  value(n, N::x) = n.exact_x;
  value(n, N::y) = n.exact_y;
  value(n, N::width) = kShooterWidth;
  value(n, N::height) = kHeight;
  box.set_width(static_cast<float>(kShooterWidth));
  box.set_height(static_cast<float>(kHeight));
  value(n, N::maxhealth) = kShooterHealth;
  value(n, N::health) = kShooterHealth;
  value(n, N::vulnerable) = 1;
  value(n, N::seeme) = 1;
  value(n, N::deathstyle) = 1;
  value(n, N::quads) = kShooterQuads;
  text(n, N::weaknesses) = kWeaknesses;
  if (global_number(f, global_value::challenge_level) > 0) value(body, B::shot_interval) = kChallengeShotInterval;
}

// The angle may reach 360 or more here; the crawl brings it back into range after its probes.
void turn_around(FrameObject& n, FrameObject& b) {
  value(b, B::crawl_angle) += kHalfTurn;
  value(n, N::direction) = -value(n, N::direction);
}

void faction_shooter_warn(GameFrame& f, FrameObject& n, FrameObject& b) {
  // Off screen the warning is skipped, as is the shot below, but the timer that calls them runs
  // on, so the cycle keeps its rhythm.
  if (value(n, N::onscreen) != 1) return;
  const double a = sprite_of(b).get_angle() - kQuarterTurn;
  play_sound_call(f, sound_id::warning_beep, kWarnPitch, b.exact_x, kWarnVolume, {type_id::NPC, type_id::FactionEnemyBody});
  spawn_effect_call(f, "Sprites", b.exact_x + kWarnOut * cos_deg(a), b.exact_y + kWarnOut * sin_deg(a),
                    property_text({"AnimFrame,122,Width*,0.35,Height*,0.35,#Resize,-800,Back"}),
                    {type_id::NPC, type_id::FactionEnemyBody});
}

void faction_shooter_fire(GameFrame& f, FrameObject& n, FrameObject& b) {
  if (value(n, N::onscreen) != 1) return;
  // A quarter turn back from the surface angle points away from the surface. On a floor 0 - 90 =
  // -90, which is straight up as y grows downwards, so the shot starts 64 px above the body and
  // flies up.
  const double a = sprite_of(b).get_angle() - kQuarterTurn;
  const double x = b.exact_x + kShotOut * cos_deg(a), y = b.exact_y + kShotOut * sin_deg(a);
  play_sound_call(f, sound_id::clank, kShotPitch, b.exact_x, kShotVolume, {type_id::NPC, type_id::FactionEnemyBody});
  spawn_effect_call(f, "Sprites", x, y,
                    property_text({"Animation,Frown Shot,Back,#Type,58,#MoveSpeed,200,#MoveDir,", number_to_string(a)}),
                    {type_id::NPC, type_id::FactionEnemyBody});
  spawn_effect_call(f, "Sprites", x, y,
                    property_text({"AnimFrame,122,#Opacity,200,#SubOpacity,500,Width*,0.1,Height*,0.1,#Resize,100"}),
                    {type_id::NPC, type_id::FactionEnemyBody});
}

void faction_shooter_crawl(GameFrame& f, FrameObject& n, FrameObject& b) {
  Sprite& box = sprite_of(n);
  const double s = box.get_angle();
  if (value(b, B::fixed) == 0) {
    const double a = value(b, B::crawl_angle), v = value(b, B::crawl_speed);
    value(n, N::x) += v * cos_deg(a) * dt();
    value(n, N::y) += v * sin_deg(a) * dt();
    const double X = round_half_up(value(n, N::x)), Y = round_half_up(value(n, N::y));
    // For the wall test the box is lifted 16 px off the surface and cut from 64 to 48 px, so its
    // far end stays where it was and the surface it crawls on does not count as a wall.
    box.set_position(X + kOffSurface * cos_deg(s - kQuarterTurn), Y + kOffSurface * sin_deg(s - kQuarterTurn));
    box.set_height(static_cast<float>(kProbeHeight));
    if (overlaps_wall(f, n)) {
      // This pass's step taken back, and the crawl reversed.
      value(n, N::x) -= v * cos_deg(a) * dt();
      value(n, N::y) -= v * sin_deg(a) * dt();
      turn_around(n, b);
    }
    box.set_position(X, Y);
    box.set_height(static_cast<float>(kHeight));
    // The ledge probe: one body width ahead along the (new) crawl, then a little into the surface.
    const double a2 = value(b, B::crawl_angle), w = box.get_width();
    // Points into the surface for either facing: on a floor 0 + 90 and 180 - 90 both give 90,
    // downwards. This holds only because turn_around flips the angle and the facing together.
    const double toward = a2 + kQuarterTurn * value(n, N::direction);
    // Crawling left at (640, 300) on a floor, the probe stands at (608, 304). It is as wide as the
    // step ahead, so the shooter turns only when no wall lies under that whole next width.
    box.set_position(X + w * cos_deg(a2) + kProbeIntoSurface * cos_deg(toward),
                     Y + w * sin_deg(a2) + kProbeIntoSurface * sin_deg(toward));
    if (!overlaps_wall(f, n)) turn_around(n, b);
    // The box goes back to its place, since the contact hitbox below is made from this NPC.
    box.set_position(X, Y);
  }
  // One subtraction is enough: a wall and a ledge in the same pass add at most two half turns, so
  // 350 becomes 710 and then 350 again.
  if (value(b, B::crawl_angle) >= kFullTurn) value(b, B::crawl_angle) -= kFullTurn;
  value(b, B::shot_timer) += frame_units();
  const double interval = value(b, B::shot_interval);
  if (value(b, B::shot_timer) >= interval && value(b, B::shot_timer) < interval + kWarnWindow) {
    // The jump carries the timer out of the warning window, so the warning comes once a cycle. It
    // also shortens the wait: 200 becomes 210, the shot follows at 250, 40 ticks after the flash,
    // and the whole cycle takes 240 ticks.
    value(b, B::shot_timer) += kWarnWindow;
    faction_shooter_warn(f, n, b);
  }
  if (value(b, B::shot_timer) >= interval + kShotAfter) {
    value(b, B::shot_timer) = 0;
    faction_shooter_fire(f, n, b);
  }
  spawn_contact_hitbox(f, n);
}

}  // namespace

void faction_shooter_events(GameFrame& f) {
  start_new_npcs(f, faction_shooter_init);
  each_owner_with_bodies(f, type_id::FactionEnemyBody, [&](FrameObject& n, FrameObject& b) { faction_shooter_crawl(f, n, b); });
  for_each_instance(f, type_id::FactionEnemyBody, [&](FrameObject& b) { npc_body_follow_plain(f, b, body_hurt_shake); });
}
