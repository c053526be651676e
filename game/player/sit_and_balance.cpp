// The sit-and-balance sequence (special state 26 of the protagonist): the protagonist tumbles,
// lands in a sit, waits for room to stand, then balances and drifts along; an action control or a
// hurt starts a new tumble. Scenes set the state, and nothing but other code changing the state
// would end it; outside a scene a balance left alone ends after a while, so the player is never
// held in it for good.

#include "game/player/tool_steps.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/kit/state_steps.h"

namespace {

using namespace player;
namespace M = alt::Mother;
namespace CS = alt::ControlState;

// The phases of the sequence, in `move3`.
enum class SitPhase { start = 0, tumbling = 1, seated = 2, balancing = 3 };

constexpr double kTumbleSpeed = 500;    // pixels per second in the tumble
constexpr double kBalanceRunSpeed = 65;  // running against the drift
constexpr double kLowBoxHeight = 32;     // the box while tumbling and seated
constexpr double kTumbleDrop = 200;      // the fall speed the tumble starts with
constexpr double kTumbleLift = 32;       // the box jumps up this much as the tumble starts
constexpr double kStandProbe = 48;       // the room needed above the seat to stand up
constexpr double kSeatWait = 30;         // units seated before standing up
constexpr double kDustPeriod = 0.125;    // seconds between skid puffs
// Frames of "Thump Sit": seated at 9, standing from 10, balancing at 14.
constexpr int kSeatFrame = 9;
constexpr int kStandFrame = 10;
constexpr int kBalanceFrame = 14;
constexpr int kTumblePose = 8;           // "Stills" frame of the tumble
constexpr float kBalanceRunAnimationSpeed = 24;
// A balance outside a scene ends after this many units with nothing pressed. Only a scene puts the
// protagonist in the sequence, and nothing in play takes him out of it: every press starts another
// tumble. A scene that ends or is skipped with the balance still running (its end gives the
// protagonist back without changing his state) would leave the player balancing for good.
constexpr double kBalanceTimeout = 240;

constexpr SoundCue kSitThump{sound_id::thump, 1.2, 0};
constexpr SoundCue kTumble{sound_id::apparition, 1.3, -3};

SitPhase phase(const FrameObject& box) { return static_cast<SitPhase>(trunc_i32(value(box, M::move3))); }

bool pressed_any_action(GameFrame& f) {
  FrameObject& c = control_state(f);
  const double units = frame_units();
  for (alt::ValueSlot slot : {CS::Play::hold_jump, CS::hold_vertical, CS::Play::hold_shoot, CS::Play::hold_attack,
                              CS::Play::hold_interact}) {
    if (value(c, slot) == units) return true;
  }
  return false;
}

void start_tumble(GameFrame& f) {
  Sprite& box = movement_box(f);
  const double drift = value(box, M::move5);
  f.params.count = 0;
  zero_player_state(f);
  f.params.count = 0;
  lock_player(f);
  value(box, M::move5) = drift;
  value(box, M::move1) = special_state::sit_and_balance;
  value(box, M::direction) = drift;
  set_state(value(box, M::move3), SitPhase::tumbling);
  value(box, M::speed2) = kTumbleDrop;
  value(box, M::y) -= kTumbleLift;
  set_frame_y(box, value(box, M::y));
  value(box, M::move2) = 1;
  {
    KeptParams keep(f, 0);
    spawn_random_call(f, "Front", box.exact_x, box.exact_y, "#Value2,3,#Value4,1");
  }
  Sprite& t = tavik(f);
  t.set_animation("Stills");
  t.force_frame(kTumblePose);
  play_cue(f, kTumble, 0);
}


}  // namespace

void run_sit_and_balance_group(GameFrame& f) {
  Sprite& box = movement_box(f);
  Sprite& t = tavik(f);
  auto v = [&box](alt::ValueSlot slot) -> double& { return value(box, slot); };
  double restart = 0;

  // 1. The tumble lands in a sit.
  if (phase(box) == SitPhase::tumbling) {
    v(M::speed) = v(M::direction) * kTumbleSpeed;
    set_sprite_height(box, kLowBoxHeight);
    if (v(M::air) == air_state::grounded) {
      set_state(v(M::move3), SitPhase::seated);
      play_cue(f, kSitThump, box.exact_x);
      play_animation(t, "Thump Sit");
    }
  }
  // 2. Skid dust while seated or balancing.
  if ((phase(box) == SitPhase::seated || phase(box) == SitPhase::balancing) &&
      tool_memos(f).balance_dust.due(f.total_time, kDustPeriod)) {
    const double x = box.exact_x - 6 + random_int(13);
    const double y = box.exact_y - 4 + random_int(9);
    {
      KeptParams keep(f, 0);
      spawn_effect_call(f, "Front", x, y, "Animation,Blue Puff,Height*,0.75,Width*,0.75");
    }
    play_sound_call(f, sound_id::apparition, (2800.0 + random_int(201)) / 1000.0, box.exact_x, -20);
  }
  // 3-4. The start, and what interrupts a balance.
  if (phase(box) == SitPhase::start) {
    restart = 1;
    v(M::move5) = v(M::direction);
  }
  if (phase(box) == SitPhase::balancing && v(M::cutscene) != 1) {
    Hashtable* scene = f.scene_variables();
    if (pressed_any_action(f) || (scene != nullptr && scene->has_cached(HT_SLOT(), "hurted"))) restart = 1;
  }
  // 5. A tumble starts.
  if (restart == 1) start_tumble(f);
  // 6-8. Seated: low until the stand, standing up when there is room, the balance at frame 14.
  if (phase(box) == SitPhase::seated && t.get_frame() <= kSeatFrame) set_sprite_height(box, kLowBoxHeight);
  if (phase(box) == SitPhase::seated && t.get_frame() == kSeatFrame) {
    t.force_frame(kSeatFrame);
    shift_frame_y(box, -kStandProbe);
    v(M::move4) += frame_units();
    if (v(M::move4) >= kSeatWait && !overlaps_solid(f, box)) {
      t.force_frame(kStandFrame);
      t.resume_animation();
      set_sprite_height(box, kStandHeight);
    }
    shift_frame_y(box, kStandProbe);
  }
  if (phase(box) == SitPhase::seated && t.get_frame() == kBalanceFrame) {
    set_state(v(M::move3), SitPhase::balancing);
    play_animation(t, "Balance");
    v(M::move4) = 0;
  }
  // 9. Balancing: running against the drift slows it.
  if (phase(box) == SitPhase::balancing) {
    v(M::direction) = v(M::move5);
    const double horizontal = hold_horizontal(f);
    if (sign(-horizontal) == sign(v(M::move5)) && v(M::cutscene) != 1) {
      v(M::direction) = -v(M::move5);
      v(M::speed) = v(M::move5) * kBalanceRunSpeed;
      if (!t.animation_is("Running")) {
        t.set_animation("Running");
        t.restart_animation();
      }
      t.set_animation_speed(kBalanceRunAnimationSpeed);
    } else if (!t.animation_is("Balance")) {
      play_animation(t, "Balance");
    }
    // Outside a scene, a balance left alone lets the protagonist go.
    if (v(M::cutscene) != 1) {
      v(M::move4) += frame_units();
      if (v(M::move4) >= kBalanceTimeout) release_player(f);
    }
  }
}
