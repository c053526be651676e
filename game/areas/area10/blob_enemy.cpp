// The section's markers (kind 41) and the blob (kind 42). A marker is a plain 64 x 64 box the
// final boss moves under its hands: set up once, never an enemy. The blob, made on the floor of the
// final battle, sleeps (a thin 24 x 64 body) until it stands on the ground, wakes with a splash and
// walks after the protagonist (the common NPC motion moves it), wobbling and shedding splashes; half
// a second after waking it hurts him by touch. Its body is an IsleBlobBody naming it by its id.

#include <cmath>
#include <string>

#include "game/areas/area10/area10.h"
#include "game/areas/owner_bodies.h"
#include "game/kit/enemy_kind.h"
#include "game/kit/event_kit.h"
#include "game/kit/fight_tools.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/move_states.h"
#include "game/objects/sounds.h"
#include "runtime/scene/sprite.h"

namespace {

namespace N = alt::NPC;
namespace B = alt::IsleBlobBody;

constexpr double kMarkerSize = 64;
constexpr double kBlobWidth = 60, kBlobHeight = 38, kBlobHealth = 80, kBlobMaxFall = 700, kBlobDecelerate = 100, kBlobSpeed = 50, kBlobQuads = 3;
// Awake and FullyAwake are marks on the body's single wake_timer: below 100 the blob sleeps, from
// 100 it walks without hurting, from 130 its touch hurts. Wobble rate is in degrees a second, so
// 780 gives a little over two wobbles a second.
constexpr double kBlobAwake = 100, kBlobFullyAwake = 130, kBlobWobbleRate = 780, kBlobWobble = 8, kBlobFullTurn = 360, kBlobReaim = 100;
constexpr double kBlobSleepWidth = 24, kBlobSleepHeight = 64, kBlobReachX = 38, kBlobReachY = 48, kBlobContactBox = 8, kBlobContactDamage = 10;
// A Spread is passed to random_int, whose result stays below it: a spread of 41 adds 0 to 40.
constexpr int kBlobWakeSplashes = 6, kBlobSpeedSpread = 41, kBlobSpeedBelow = 15;
constexpr int kBlobReaimMin = 50, kBlobReaimSpread = 100, kBlobSplashMin = 10, kBlobSplashSpread = 11;

// Builds the property list of one splash, with fresh random values on each call, so a burst needs
// one call per splash. Gravity falls in -300 to -599 and direction in -150 to 149.
std::string splash_list() {
  const int gravity = -300 - random_int(300);
  const int direction = random_int(300) - 150;
  std::string list = concat_string_number("Animation,Default2,AnimFrame,63,#Resize,-200,#MoveDir,", direction);
  return concat_string_number(list + ",#Gravity,", gravity) + ",Width*,2,Height*,2,#MoveSpeed,-2000,#Angle,800";
}

void setup_blob_enemy(GameFrame& f, FrameObject& npc) {
  Sprite& body = new_sprite(f, type_id::IsleBlobBody, npc.exact_x, npc.exact_y, level_layer::sprites);
  // This id is the only link between the two objects; every later pass finds the blob's body by
  // comparing it.
  value(body, B::npc_id) = value(npc, N::id);
  if (FrameObject* tavik = first_of(f, type_id::Tavik)) body.move_behind(*tavik);
  value(npc, N::width) = kBlobWidth;
  value(npc, N::height) = kBlobHeight;
  value(npc, N::maxhealth) = kBlobHealth;
  value(npc, N::enabled) = 1;
  value(npc, N::maxfall) = kBlobMaxFall;
  value(npc, N::speed2) = value(npc, N::maxfall);
  value(npc, N::health) = value(npc, N::maxhealth);
  value(npc, N::deathstyle) = 1;
  value(npc, N::decelerate) = kBlobDecelerate;
  value(npc, N::maxspeed) = kBlobSpeed;
  value(npc, N::seeme) = 1;
  value(npc, N::vulnerable) = 1;
  value(npc, N::usurper) = 0;
  value(npc, N::stompable) = 1;
  Sprite& box = sprite_of(npc);
  box.set_width(static_cast<float>(value(npc, N::width)));
  box.set_height(static_cast<float>(value(npc, N::height)));
  value(npc, N::quads) = kBlobQuads;
  text(npc, N::weaknesses) = "1,1,1,1,1,1,100,1,1,1,1";
  text(npc, N::weakmulti) = "0,0,0,0,0,0,0,0,0,0,-0.25";
}

void face_protagonist(GameFrame& f, FrameObject& npc) { value(npc, N::direction) = sign(protagonist(f).exact_x - npc.exact_x); }

// Called on every pass while the blob sleeps, and does nothing until the NPC is grounded. Setting
// wake_timer to 100 ends those calls, so the sound, the burst and the speed draw happen once per
// blob.
void wake_blob_enemy(GameFrame& f, FrameObject& npc, FrameObject& body) {
  if (value(npc, N::air) != air_state::grounded) return;
  value(body, B::wake_timer) = kBlobAwake;
  play_sound_call(f, sound_id::goop, 3.0, npc.exact_x, -5);
  value(npc, N::moving) = 1;
  // Varies the walking speed from blob to blob: 50 - 15 + (0 to 40) gives 35 to 75.
  value(npc, N::maxspeed) = value(npc, N::maxspeed) - kBlobSpeedBelow + random_int(kBlobSpeedSpread);
  face_protagonist(f, npc);
  // The burst starts at the height held in the scene key "wfloor", not at the NPC's own y.
  const double floor = scene_number(f, HT_SLOT(), "wfloor");
  for (int i = 0; i < kBlobWakeSplashes; ++i) {
    const std::string list = splash_list();
    spawn_effect_call(f, "Sprites", npc.exact_x, floor, list);
  }
}

void run_blob_awake(GameFrame& f, FrameObject& npc, FrameObject& body) {
  // The random amount is subtracted rather than the timer reset, so the next turn comes 50 to 149
  // units later and any overshoot carries over. Between turns the blob keeps its direction even if
  // the protagonist passes it.
  if (value(body, B::reaim_timer) >= kBlobReaim) {
    value(body, B::reaim_timer) -= kBlobReaimMin + random_int(kBlobReaimSpread);
    face_protagonist(f, npc);
  }
  // Off screen the blob turns towards him on every pass instead of waiting for the timer.
  if (value(npc, N::onscreen) == 0) face_protagonist(f, npc);
  if (value(body, B::wobble_angle) >= kBlobFullTurn) value(body, B::wobble_angle) -= kBlobFullTurn;
  // The timer is pushed 10 to 20 units below zero and climbs back, which spaces the splashes by
  // that much.
  if (value(body, B::splash_timer) >= 0) {
    value(body, B::splash_timer) -= kBlobSplashMin + random_int(kBlobSplashSpread);
    const std::string list = splash_list();
    // Drawn in separate statements because C++ leaves the evaluation order of call arguments open;
    // this fixes the order of the random draws. The splash lands from 30 left to 29 right of the
    // blob and up to 9 above its y.
    const int dy = random_int(10);
    const int dx = random_int(60);
    spawn_effect_call(f, "Sprites", npc.exact_x - 30 + dx, npc.exact_y - dy, list);
  }
  if (value(body, B::wake_timer) < kBlobFullyAwake) value(body, B::wake_timer) += frame_units();
}

// A distance test instead of a sprite overlap: within 38 across and 48 down or up, limits
// included, of the protagonist's middle. No hit is made during his ground pound or once the blob's
// stompable is not 1.
void blob_contact(GameFrame& f, FrameObject& npc) {
  FrameObject& box = protagonist(f);
  const double middle = box.exact_y - sprite_of(box).get_height() / 2.0;
  if (value(box, alt::Mother::move1) == special_state::ground_pound || value(npc, N::stompable) != 1) return;
  if (std::fabs(npc.exact_x - box.exact_x) > kBlobReachX || std::fabs(npc.exact_y - middle) > kBlobReachY) return;
  // The small hitbox is created on the protagonist's middle, not on the blob, so it meets him
  // wherever within reach he stands.
  Sprite& hit = *make_random(f, box.exact_x, middle, level_layer::sprites);
  hit.set_width(static_cast<float>(kBlobContactBox));
  hit.set_height(static_cast<float>(kBlobContactBox));
  value(hit, alt::Randoms::type) = random_type::hitbox;
  value(hit, alt::Randoms::HitBox::damage) = kBlobContactDamage;
  value(hit, alt::Randoms::HitBox::target) = hit_target::protagonist;
}

void run_blob_phases(GameFrame& f, FrameObject& npc, FrameObject& body) {
  Sprite& b = sprite_of(body);
  if (value(body, B::wake_timer) < kBlobAwake) {
    b.set_width(static_cast<float>(kBlobSleepWidth));
    b.set_height(static_cast<float>(kBlobSleepHeight));
    wake_blob_enemy(f, npc, body);
  }
  // Tests the timer again rather than using an else, so the pass that wakes the blob also gives it
  // its awake size and first timer steps.
  if (value(body, B::wake_timer) >= kBlobAwake) {
    value(body, B::wobble_angle) += kBlobWobbleRate * dt();
    value(body, B::splash_timer) += frame_units();
    value(body, B::reaim_timer) += frame_units();
    const double wobble = value(body, B::wobble_angle);
    b.set_width(static_cast<float>(2 * b.image_width() + kBlobWobble * sin_deg(wobble)));
    // The height runs a quarter turn behind the width, so the two do not swell together: at angle
    // 90 the width is 8 over twice the image's while the height is exactly twice.
    b.set_height(static_cast<float>(2 * b.image_height() + kBlobWobble * sin_deg(wobble - 90)));
    run_blob_awake(f, npc, body);
  }
  if (value(body, B::wake_timer) >= kBlobFullyAwake) blob_contact(f, npc);
}

void place_blob_body(GameFrame&, FrameObject& npc, FrameObject& body) {
  if (value(body, B::npc_id) != value(npc, N::id)) return;
  body.set_position(round_half_up(value(npc, N::x)), round_half_up(value(npc, N::y)));
  // White is restored on every pass so that the red of a hurt pass does not stay; alpha is kept in
  // both cases.
  body.color = Color{255, 255, 255, body.color.a};
  // Setup leaves stompable at 1, so this branch waits for it to change; the speed is then zeroed
  // on every pass and the body placed by the shared helper instead.
  if (value(body, B::wake_timer) >= kBlobAwake && value(npc, N::stompable) != 1) {
    value(npc, N::speed) = 0;
    place_body_on_owner(body, npc, 0, true);
  }
  // The shake is around this blob's own NPC: the caller's selection holds every blob.
  if (npc_hurt(npc)) {
    jitter_body(body, round_half_up(value(npc, N::x)), round_half_up(value(npc, N::y)), kHurtShakeReach);
    body.color = Color{255, 0, 0, body.color.a};
  }
  if (value(npc, N::health) <= 0) body.destroy();
}

}  // namespace

void init_kind41_npc(GameFrame&, FrameObject& npc) {
  // The guard and the state set next make this a one-time set-up; later passes leave the marker's
  // values alone.
  if (!npc_is_new(npc)) return;
  set_state(value(npc, N::set), NpcSetup::set_up);
  value(npc, N::width) = kMarkerSize;
  value(npc, N::height) = kMarkerSize;
  value(npc, N::vulnerable) = 0;
  value(npc, N::notenemy) = 1;
  value(npc, N::usurper) = 0;
  value(npc, N::stompable) = 0;
  Sprite& box = sprite_of(npc);
  box.set_width(static_cast<float>(kMarkerSize));
  box.set_height(static_cast<float>(value(npc, N::height)));
  text(npc, N::weaknesses).clear();
}

void run_blob_enemy(GameFrame& f, FrameObject& npc) {
  if (npc_is_new(npc)) {
    // Marked before the set-up so it runs once; a second run would create another body with the
    // same id and refill the health.
    set_state(value(npc, N::set), NpcSetup::set_up);
    setup_blob_enemy(f, npc);
  }
  for_each_instance(f, type_id::IsleBlobBody, [&](FrameObject& body) {
    if (value(body, B::npc_id) != value(npc, N::id)) return;
    // Held on frame 1 before the phases run, since the wobble takes its size from the image's
    // width and height.
    sprite_of(body).force_frame(1);
    sprite_of(body).stop_animation();
    run_blob_phases(f, npc, body);
  });
  // Runs after the phases, so position, tint and removal follow this pass's state; place_blob_body
  // itself skips the bodies of other blobs.
  for_each_instance(f, type_id::IsleBlobBody, [&](FrameObject& body) { place_blob_body(f, npc, body); });
}
