// The forest hunter's grab and throw (Mother `move1` hunter_grabbed), and the shock escape from it.
//
// The grab plays on the clock `move3`: the impact and the hold (the hunter takes the protagonist's
// place and holds him 50 pixels ahead), the hunter's line (the clock stands while a speech bubble
// shows), then the throw, or in the lenient case a hop out of the hold, and the release at 120.
// Later in the story a fully charged arm at the moment of the grab shocks the hunter instead.
//
// The clock's steps are windows on it: a step runs while the clock stands in its window and moves
// the clock past it.

#include <algorithm>

#include "game/areas/area04/area04.h"
#include "game/areas/area04/noise_hunt.h"
#include "game/common/player_hold.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/kit/fight_tools.h"
#include "game/player/movement_box.h"
#include "game/player/player.h"
#include "game/player/sprite_steps.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"

using HuntKey = hunt::Key;
using namespace fight_keys::verbs;

namespace {

using namespace player;
namespace M = alt::Mother;
namespace N = alt::NPC;

// The lift starts from the impact's drop of 20. With updates of 1/60 s each step is 5 pixels, so
// offy goes 20, 15, 10 and so on, and the tenth step stops at the -26 limit, well before the clock
// reaches 26.
constexpr double kLiftRate = 300, kHighestLift = -26, kLiftUntil = 26;
constexpr double kImpactHitStop = 15, kImpactShake = 5, kImpactDrop = 20;
constexpr int kHeldFrame = 4;
constexpr double kImpactFlashRise = 40;
constexpr const char* kImpactFlash = "AnimFrame,122,Width*,0.75,Height*,0.75,#SubOpacity,800,#Resize,100,Filter,255";
constexpr SoundCue kImpact{sound_id::crumble, 1.5, -3}, kThrow{sound_id::gong, 0.75, 0},
    kLandThud{sound_id::crumble, 0.7, -3}, kLandCrash{sound_id::crash, 0.85, 0};
constexpr int kHurtParticles = 5;
constexpr double kHoldAhead = 50;
// The limits must stay in ascending order. The speech, throw and hop windows push the clock on, so
// they run once. The lift (80 to 86) and the flight (90 to 95) act on every update inside them,
// and the landing (95 to 110) needs a memo to happen once.
constexpr double kClockRunsFrom = 2, kSpeechFrom = 40, kSpeechAt = 50, kThrowFrom = 70, kThrowAt = 80,
                 kThrowLiftUntil = 86, kFlightFrom = 90, kLandFrom = 95, kLandUntil = 110, kHopUntil = 100,
                 kHopAt = 115, kReleaseAt = 120;
// At 60 updates a second the lift takes offy up 30 pixels over six units, from -26 to -56, and the
// flight brings it down about 92 over five, to about 36. The landing then sets it to 0, so the
// rates need not add up exactly.
constexpr double kThrowLift = 300, kFlightDrop = 1100;
constexpr float kThrowAnimationSpeed = 11;
constexpr double kHopSpeed = -200;
constexpr double kLandShake = 10;
constexpr double kThrowBoxSize = 8, kThrowDamage = 15;
constexpr int kFlightFrameProtagonist = 10, kFlightFrameCompanion = 5, kLandFrameProtagonist = 11,
              kLandFrameCompanion = 1;
constexpr int kLenientBanuna = 6;
constexpr double kDefaultLine = 2127;  // the hunter's line when the hunt gave none
// The shock escape.
constexpr double kShockStage = 6;
constexpr double kShockUntil = 10;
constexpr double kArmRise = 50;
constexpr double kShockNoHide = 300;
constexpr double kFlingUp = -400, kFlingAway = 600;

// Kept in the frame's state, so it outlasts a single update. The two memos are asked with the
// frame counter, so that successive updates within one window count as one run.
struct HunterGrabMemos {
  PassMemo landing;
  PassMemo shock_escape;
  std::string number_text;  // a number put into a property list, in a buffer that keeps its capacity
};
HunterGrabMemos& memos(GameFrame& f) { return f.state<HunterGrabMemos>(); }

bool is_hunter(const FrameObject& n) { return value(n, N::type) == npc_kind::forest_hunter; }
double character(GameFrame& f) { return value(movement_box(f), M::character); }
// The clock stands in [from, until).
bool within(double clock, double from, double until) { return clock >= from && clock < until; }

// A frame of 0 or less leaves the frame to set_animation.
void show_companions(GameFrame& f, const char* animation, int frame) {
  for_each_instance(f, type_id::N_Yeska, [&](FrameObject& y) {
    sprite_of(y).set_animation(animation);
    if (frame > 0) sprite_of(y).force_frame(frame);
  });
}

// The protagonist's or the companion's pose, as the character played.
void pose(GameFrame& f, const char* animation, int protagonist_frame, int companion_frame) {
  if (character(f) == player_character::protagonist) {
    tavik(f).set_animation(animation);
    tavik(f).force_frame(protagonist_frame);
  }
  if (character(f) == player_character::shotgun_companion) show_companions(f, animation, companion_frame);
}

void grabber_throw_anim(GameFrame& f) {
  for_each_instance(f, type_id::N_Ash, [](FrameObject& a) {
    play_animation(sprite_of(a), "Throw");
    sprite_of(a).set_animation_speed(kThrowAnimationSpeed);
  });
}

// Called by grab_attach when the held position overlaps something solid. The box returns to its x
// from before the hold, and the hunter steps back instead. With the box grabbed at 300 and the
// hunter facing 1, 350 is blocked, so the box goes to 300 and the hunter to 250. The box has to be
// placed first, because the hunter's x is worked out from its exact_x.
void grab_push_back(GameFrame& f) {
  Sprite& box = movement_box(f);
  value(box, M::x) = value(box, M::move6);
  place_box_at_values(box);
  for_each_where(f, type_id::NPC, SelectionStart::select_all, is_hunter, [&](FrameObject& h) {
    value(h, N::x) = box.exact_x - kHoldAhead * value(h, N::direction);
    place_at(h, value(h, N::x), value(h, N::y));
  });
}

// Swaps the pair into the hold. A box at 300 grabbed by a hunter facing 1 ends at 350 with the
// hunter at 300. move4 and move5 keep the hunter's old position and move6 the box's old x, for
// grab_push_back and the release of the throw, so nothing else may use these three during the
// grab.
void grab_attach(GameFrame& f) {
  for (int i = 0; i < kHurtParticles; ++i) spawn_hurt_particle(f);
  if (character(f) == player_character::protagonist) play_animation(tavik(f), "Grabbed");
  if (character(f) == player_character::shotgun_companion) {
    for_each_instance(f, type_id::N_Yeska, [](FrameObject& y) { play_animation(sprite_of(y), "Grabbed"); });
  }
  Sprite& box = movement_box(f);
  FrameObject* first = nullptr;
  for_each_instance(f, type_id::NPC, [&](FrameObject& n) {
    if (first == nullptr && is_hunter(n)) first = &n;
  });
  // Without a hunter the particles and the pose still happen, but nobody is moved and move4 to
  // move6 are not written.
  if (first == nullptr) return;
  value(box, M::move4) = value(*first, N::x);
  value(box, M::move5) = value(*first, N::y);
  value(box, M::move6) = value(box, M::x);
  const double x = box.exact_x, y = box.exact_y;
  const double ahead = kHoldAhead * value(*first, N::direction);
  for_each_where(f, type_id::NPC, SelectionStart::select_all, is_hunter, [&](FrameObject& h) {
    value(h, N::enabled) = 0;
    value(h, N::moving) = 0;
    value(h, N::vulnerable) = 0;
    value(h, N::x) = x;
    value(h, N::y) = y;
  });
  // Only the stored value changes here. The sprite follows in place_box_at_values, which must come
  // before the overlap test so that the test sees the held position.
  value(box, M::x) = x + ahead;
  for_each_where(f, type_id::NPC, SelectionStart::select_all, is_hunter,
                 [](FrameObject& h) { place_at(h, value(h, N::x), value(h, N::y)); });
  place_box_at_values(box);
  run_on_solid_overlap(f, grab_push_back);
}

// Runs while the clock is between 0 and 1. The block for exactly 0 moves the clock to 1, so the
// impact plays once even if this function is called for many updates.
void grab_impact(GameFrame& f) {
  Sprite& box = movement_box(f);
  if (value(box, M::move3) == 0) {
    global_number(f, global_value::hit_stop_timer) = kImpactHitStop;
    play_cue(f, kImpact, box.exact_x);
    value(box, M::move3) = 1;
    shake_view(f, kImpactShake);
    value(tavik(f), alt::Tavik::offy) = kImpactDrop;
    for_each_instance(f, type_id::N_Ash, [](FrameObject& a) {
      sprite_of(a).set_animation("Arm Out");
      sprite_of(a).force_frame(kHeldFrame);
    });
    spawn_effect_call(f, "Collisions", box.exact_x, box.exact_y - kImpactFlashRise, kImpactFlash);
    grab_attach(f);
  }
  // A grab in the air waits at 1 until the box is grounded, and the timeline does not start before
  // 2. On the ground the clock passes from 0 through 1 to 2 within one call.
  if (value(box, M::air) == air_state::grounded) value(box, M::move3) = kClockRunsFrom;
}

// The throw route only. The lenient route never calls this, so it has no landing crash and no
// damaging hit box.
void grab_throw_sequence(GameFrame& f) {
  Sprite& box = movement_box(f);
  double& clock = value(box, M::move3);
  double& offy = value(tavik(f), alt::Tavik::offy);
  // Jumping to 80 keeps the sound and animation from repeating, and lets the lift below begin in
  // the same update.
  if (within(clock, kThrowFrom, kThrowAt)) {
    clock = kThrowAt;
    play_cue(f, kThrow, box.exact_x);
    grabber_throw_anim(f);
  }
  if (clock >= kThrowAt && clock < kThrowLiftUntil) offy -= kThrowLift * dt();
  if (clock >= kFlightFrom && clock < kLandFrom) {
    offy += kFlightDrop * dt();
    pose(f, "Stills", kFlightFrameProtagonist, kFlightFrameCompanion);
  }
  // This step leaves the clock alone, so the window stays open for several updates. The memo
  // limits the crash, shake and pose to the first of them.
  if (within(clock, kLandFrom, kLandUntil) && memos(f).landing.starts_run(f.frame_counter)) {
    offy = 0;
    FrameObject& camera = *first_of(f, type_id::Scroll);
    shake_view(camera, kLandShake, kLandShake);
    play_cue(f, kLandThud, box.exact_x);
    play_cue(f, kLandCrash, box.exact_x);
    spawn_random_call(f, "Sprites", box.exact_x, box.exact_y, "#Value2,3");
    pose(f, "Stills", kLandFrameProtagonist, kLandFrameCompanion);
  }
  if (clock >= kReleaseAt) {
    value(box, M::direction) = -value(*first_of(f, type_id::NPC), N::direction);
    for_each_where(f, type_id::NPC, SelectionStart::select_all, is_hunter, [&](FrameObject& h) {
      value(h, N::moving) = 0;
      value(h, N::x) = value(box, M::move4);
      value(h, N::y) = value(box, M::move5);
      place_at(h, value(h, N::x), value(h, N::y));
    });
    // Tested only after the hunters are back at their old place. If the throw would leave the box
    // inside something solid, it returns to the x it had before the grab.
    if (overlaps_solid(f, box)) {
      value(box, M::x) = value(box, M::move6);
      box.set_x(value(box, M::x));
    }
    // The throw's damage is dealt through a small hit box at half the box's height above its feet,
    // not by lowering health here. Challenge level 2 also sets health to 0 directly.
    Sprite* hit = make_random(f, box.exact_x, box.exact_y - box.get_height() / 2.0, level_layer::sprites);
    hit->set_width(static_cast<float>(kThrowBoxSize));
    hit->set_height(static_cast<float>(kThrowBoxSize));
    value(*hit, alt::Randoms::HitBox::damage) = kThrowDamage;
    value(*hit, alt::Randoms::HitBox::target) = hit_target::protagonist;
    if (global_number(f, global_value::challenge_level) == 2) {
      value(*first_of(f, type_id::ViewAnchor), alt::ViewAnchor::health) = 0;
    }
  }
}

// Advances the clock, then runs the steps whose windows it has reached. While a speaker element
// exists the clock stands but the steps are still checked, so it should wait only at a value
// outside the repeating windows.
void grab_timeline(GameFrame& f) {
  Sprite& box = movement_box(f);
  double& clock = value(box, M::move3);
  if (count_where(f, type_id::MenuElement, SelectionStart::select_all,
                  [](FrameObject& b) { return value(b, alt::MenuElement::speaker) == 1; }) == 0) {
    clock += frame_units();
  }
  Hashtable* scene = f.scene_variables();
  // The window is ten units wide so that a long update cannot easily jump over it: 39 plus 3 gives
  // 42, which still triggers the line. The clock then waits at 50, where no step runs.
  if (within(clock, kSpeechFrom, kSpeechAt)) {
    clock = kSpeechAt;
    Sprite& line = new_sprite(f, type_id::MenuElement, 0, 0, level_layer::text);
    const bool said = scene != nullptr && has(f, HuntKey::ashsays);
    value(line, alt::MenuElement::text_id) = said ? get(f, HuntKey::ashsays) : kDefaultLine;
  }
  // The hunter lets the pair go with a warning while they never hid at all.
  const bool banuna = scene != nullptr && has(f, HuntKey::banuna);
  // Both keys must exist and the lenient value must be below 1. Without scene variables, or with
  // either key absent, the grab ends in the throw.
  const bool lenient = banuna && has(f, HuntKey::lenient) && get(f, HuntKey::lenient) < 1;
  if (banuna) set(f, HuntKey::banuna, kLenientBanuna);
  if (lenient) {
    // Going straight to 115 passes over the landing window and leaves five units of hop before the
    // release at 120.
    if (within(clock, kThrowFrom, kHopUntil)) {
      clock = kHopAt;
      value(box, M::speed2) = kHopSpeed;
      value(box, M::lockjump) = 1;
      grabber_throw_anim(f);
    }
  } else {
    grab_throw_sequence(f);
  }
  // Shared by both routes. The throw's own release has already run in this update and read move4
  // to move6, so the player state may be reset now.
  if (clock >= kReleaseAt) {
    for_each_instance(f, type_id::NPC, [](FrameObject& n) { value(n, N::enabled) = 1; });
    // The parameter count belongs to the frame and is shared between calls, so it is cleared again
    // before the second one.
    f.params.count = 0;
    zero_player_state(f);
    f.params.count = 0;
    unlock_player(f);
  }
}

// --- the shock escape ---

void spawn_at_hunter(GameFrame& f, FrameObject& hunter, const std::string& list) {
  spawn_effect_call(f, "Front", hunter.exact_x, hunter.exact_y - kArmRise, list, {type_id::NPC, type_id::N_Ash});
}

// The direction becomes the value of the closing Width* entry, so that entry must stay last in
// both lists. The number buffer is overwritten by each call.
const std::string& charge_effect(GameFrame& f, double direction, bool ready) {
  std::string& dir = f.state<HunterGrabMemos>().number_text;
  number_to_string_into(direction, dir);
  return property_text({ready ? "Animation,Default2,AnimFrame,81,#Type,54,#Variable3,1,Width*,"
                              : "Animation,Default2,AnimFrame,83,#Type,54,Opacity,0,#Variable3,-1,Width*,",
                        dir});
}

// Goes all the way only for the protagonist with a full charge who has not shocked the hunter
// before. An insufficient charge, an earlier shock or the companion gets just the effect for "not
// ready", and the grab continues.
void grab_shock_escape(GameFrame& f, FrameObject& hunter) {
  Sprite& box = movement_box(f);
  Hashtable* scene = f.scene_variables();
  const double dir = value(hunter, N::direction);
  const double charge = value(player_arm(f), alt::PlayerArm::overdrive);
  const bool shocked_before = scene != nullptr && has(f, HuntKey::shockedash);
  if (character(f) == player_character::protagonist && (charge < kOverdriveFull || shocked_before)) {
    spawn_at_hunter(f, hunter, charge_effect(f, dir, false));
  }
  if (character(f) == player_character::shotgun_companion) spawn_at_hunter(f, hunter, charge_effect(f, dir, false));
  if (character(f) != player_character::protagonist || shocked_before || charge < kOverdriveFull) return;
  for_each_instance(f, type_id::N_Ash, [](FrameObject& a) { a.set_visible(true); });
  spawn_at_hunter(f, hunter, "AnimFrame,122,Width*,0.1,Height*,0.1,#Opacity,300,#SubOpacity,1400,#Resize,2000");
  spawn_hitbox_call(f, "Front", hunter.exact_x - kArmRise * dir, hunter.exact_y - kArmRise,
                    "Width,128,Height,128,Damage,10,PostInvincible,6,HitEnemy,DamageType,10",
                    {type_id::NPC, type_id::N_Ash});
  // Copied before the two resets, so that the fling direction rests on where the hunter stood
  // during the hold.
  const double hunter_x = hunter.exact_x;
  f.params.count = 0;
  call_group(f, zero_player_state, {type_id::NPC, type_id::N_Ash});
  f.params.count = 0;
  call_group(f, section4_reset_behaviour, {type_id::NPC, type_id::N_Ash});
  if (scene != nullptr) {
    set_state(f, HuntKey::behave, hunt::HuntState::exposed);
    set(f, HuntKey::nohide, kShockNoHide);
    // This key is what shocked_before reads, so while it remains in the scene variables a later
    // grab cannot be escaped this way.
    insert(f, HuntKey::shockedash, as_number(hunt::ShockStep::shocked));
  }
  value(tavik(f), alt::Tavik::offy) = 0;
  // The fling is written after zero_player_state so that the reset cannot wipe it. It points away
  // from the hunter: with the hunter at 300 and the box at 350 the speed is +600, with the box at
  // 250 it is -600.
  value(box, M::speed2) = kFlingUp;
  value(box, M::speed) = kFlingAway * sign(box.exact_x - hunter_x);
  value(box, M::lockjump) = 1;
}

// With the hunters selected.
void grab_shock_escape_group(GameFrame& f) {
  FrameObject* hunter = first_selected(f.instances(type_id::NPC));
  if (hunter == nullptr) return;
  const double clock = value(movement_box(f), M::move3);
  bool hidden = false, shown = false;
  // Both flags can be true when several instances differ, and both stay false when there are none.
  // They are taken before the escape makes the instances visible, so "shown" describes the state
  // at the start of this call.
  for_each_instance(f, type_id::N_Ash, [&](FrameObject& a) { (a.is_visible() ? shown : hidden) = true; });
  if (hidden && clock >= kClockRunsFrom && clock < kShockUntil && memos(f).shock_escape.starts_run(f.frame_counter)) {
    grab_shock_escape(f, *hunter);
  }
  // The clock is read afresh because the escape above resets the player state. This has no memo,
  // so the effect is spawned on each update from 115 until the grab ends.
  if (shown && value(movement_box(f), M::move3) >= kHopAt) {
    spawn_at_hunter(f, *hunter, charge_effect(f, value(*hunter, N::direction), true));
  }
}

}  // namespace

// Requests the state ahead of a grab; the returned reference is not needed.
void prepare_hunter_grab(GameFrame& f) { memos(f); }

// One update of the grab, in a fixed order: impact, lift, timeline, shock escape, then the holding
// pose. Each part reads move3 again because the one before may have moved it. A grounded grab at 0
// reaches 2 in the impact, starts lifting and gets its first clock step, all in the same update.
void grabbed_state(GameFrame& f) {
  Sprite& box = movement_box(f);
  double& offy = value(tavik(f), alt::Tavik::offy);
  if (value(box, M::move3) >= 0 && value(box, M::move3) <= 1) grab_impact(f);
  if (value(box, M::move3) >= 1 && value(box, M::move3) < kLiftUntil) offy = std::max(offy - kLiftRate * dt(), kHighestLift);
  if (value(box, M::move3) >= kClockRunsFrom) {
    grab_timeline(f);
  }
  // Comes after the timeline, so the escape's window from 2 to 10 is compared with the clock
  // already advanced for this update.
  if (story_number(f, HT_SLOT(), "-theveldrane") >= kShockStage) {
    with_kept(f, type_id::NPC, SelectionStart::select_all, is_hunter, [&](InstanceList&) { grab_shock_escape_group(f); });
  }
  // The timeline's release or the shock escape may have ended the grab during this update. The
  // hunter must then no longer be posed or moved along with the box.
  if (value(box, M::move1) != special_state::hunter_grabbed) return;
  // The held frame is forced only until 70, because from there the "Throw" animation has to play
  // freely.
  if (value(box, M::move3) < kThrowFrom) {
    for_each_instance(f, type_id::N_Ash, [](FrameObject& a) { sprite_of(a).force_frame(kHeldFrame); });
  }
  // The hunter stays level with the protagonist it holds.
  for_each_instance(f, type_id::NPC, [&](FrameObject& n) {
    value(n, N::y) = box.exact_y;
    n.set_y(box.exact_y);
  });
}
