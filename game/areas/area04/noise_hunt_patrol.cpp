// The hunt's patrol (waiting, the walk points, the hunter's steps and the ring that shows where an
// unseen hunter walks) and its exposed phase (the hunter hit on the ground, its arm out, eight
// hits at most, then back to waiting).

#include <cmath>

#include "game/areas/area04/noise_hunt.h"
#include "game/areas/owner_bodies.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "runtime/scene/sprite.h"

namespace hunt {

namespace N = alt::NPC;
namespace Grass = alt::Gadget::HuntGrass;

namespace {

constexpr double kWellHidden = 3;  // "hidetavik" + "hideyeska" while both hide fully
constexpr double kTopUpNoHide = 300;
constexpr double kPatienceFast = 100;
constexpr int kWalkRandomRange = 250;
constexpr double kWalkVulnerable = 50;
constexpr double kWalkSpeed = 200, kWalkDeceleration = 3000;
constexpr int kWalkSpread = 192;
constexpr double kWalkSpreadHalf = 96, kIntoGrass = 16;
// The rest is 2, but the choice that sets it also takes 1 off. The point is then passed over at
// the next choice, which lowers it to 0, and may be picked at the one after.
constexpr double kWalkPointRest = 2;
constexpr double kWalkDecision = 50;
constexpr double kStopFor = 75;
// Limits for "walkrandom", drawn from 0 to 249 on each walking pass. The hunter turns on 0, 1 or 2
// and stops or starts on 10 or 11, which is 3 and 2 chances in 250, and only once "walkwait" has
// run out.
constexpr double kTurnChance = 2, kStopAbove = 9, kStopAtMost = 11;
constexpr double kLookAtMarkerFrom = 10, kSightCycle = 20;
constexpr double kSonarReach = 3500;
constexpr int kSonarFrame = 122;
constexpr double kSonarSize = 64;
constexpr double kStepVolume = -6, kStepFade = 55;
// Divisors for the gap between footsteps. At the walk's speed of 200 a puff of grass sets its
// counter back by (1750 - 200) / 180, about 8.6 ticks, and a sound by (1900 - 200) / 90, about
// 18.9.
constexpr double kPuffSpeedBase = 1750, kPuffSpeedDivisor = 180, kStepSpeedBase = 1900, kStepSpeedDivisor = 90;
// The exposed phase.
constexpr double kArmReach = 50, kArmFade = 800, kArmSpin = 1200, kArmRise = 56;
constexpr int kArmOutFrame = 4;
constexpr double kMaxHits = 8;
constexpr double kHitStop = 15;
// Marks on the exposed phase's clock: a heavy hit moves it up to 60, the last counted hit to 90,
// hits end at 100 and the phase at 200.
constexpr double kHeavyHitClock = 60, kHitsEndClock = 90, kPhaseHitsOver = 100, kPhaseOver = 200;
constexpr double kUnhitRate = 40, kArmRate = 10;
constexpr double kGrabFrom = 10, kGrabReach = 70, kGrabEye = 48, kGrabDamage = 20, kGrabBox = 8;
constexpr double kShoveSpeed = 400;
constexpr int kArmPoseFrame = 84, kArmPoseUnhitFrame = 81;
constexpr double kSparkEvery = 0.15;
constexpr double kShotReach = 48;

// The hiding test matters beyond the choice of grass: number and deep share one slot, so a walk
// point's number may be read only from grass that passes here.
bool is_ordinary_grass(const FrameObject& g) {
  return value(g, alt::Gadget::kind) == gadget_kind::waypoint && value(g, Grass::hiding) == 0;
}
double hide_sum(GameFrame& f) { return get(f, Key::hidetavik) + get(f, Key::hideyeska); }
bool is_arm(const FrameObject& e) { return value(e, alt::Effects::type) == hunt_effect::arm; }

// --- the patrol ---

void hunter_walk_to_point(GameFrame& f) {
  // The caller has already narrowed the grass to rested walk points. With "ashmadeyou" present the
  // one nearest the protagonist is taken, by squared distance and with the first kept on a tie;
  // otherwise the choice is random.
  InstanceList& grass = f.instances(type_id::Gadget);
  FrameObject* g = nullptr;
  if (!has(f, Key::ashmadeyou)) {
    g = select_random_one(grass);
  } else {
    FrameObject& mother = protagonist(f);
    double best = 0;
    for (FrameObject* o : grass.selected()) {
      const double dx = o->exact_x - mother.exact_x, dy = o->exact_y - mother.exact_y;
      if (g == nullptr || dx * dx + dy * dy < best) {
        g = o;
        best = dx * dx + dy * dy;
      }
    }
  }
  // With no grass to choose from nothing has been changed yet, and the hunter goes on waiting.
  if (g == nullptr) return;
  set_state(f, Key::behave, HuntState::walking);
  set(f, Key::walkpoint, value(*g, Grass::number));
  set(f, Key::walkwait, kWalkDecision);
  InstanceList& hunters = f.instances(type_id::NPC);
  for_each_selected(hunters, [](FrameObject& h) {
    value(h, N::enabled) = 1;
    value(h, N::moving) = 1;
    value(h, N::maxspeed) = kWalkSpeed;
    value(h, N::decelerate) = kWalkDeceleration;
  });
  // The draw gives 0 or 1. The 0 is turned into -1 further down, since a direction of 0 would
  // leave the mirrored sprite without a width.
  for_each_selected(hunters, [](FrameObject& h) { value(h, N::direction) = random_int(2); });
  // The hunter is put at the grass directly, not walked there. The draw of 0 to 191 places it from
  // 96 to the right of the grass's x to 95 to the left.
  for_each_selected(hunters,
                    [&](FrameObject& h) { value(h, N::x) = g->exact_x + kWalkSpreadHalf - random_int(kWalkSpread); });
  for_each_selected(hunters, [&](FrameObject& h) { value(h, N::y) = g->exact_y + kIntoGrass; });
  value(*g, Grass::cooldown) = kWalkPointRest;
  for_each_selected(hunters, [](FrameObject& h) {
    if (value(h, N::direction) == 0) value(h, N::direction) = -1;
  });
  // While the back hint is still on screen the hunter starts its walk without a line, so the two
  // texts do not appear together.
  const bool hint_open = count_where(f, type_id::MenuElement, SelectionStart::select_all, [](FrameObject& b) {
                           return value(b, alt::MenuElement::text_id) == line::back_hint;
                         }) > 0;
  if (!hint_open) show_line(f, line::walk_start + random_int(3));
}

// One choice of a walk point. The count goes down over all the grass the caller selected, not just
// the free points, and it does so after the choice; a rested point therefore needs no separate
// clock and the value stops at 0.
void hunter_walk_point_cooldown(GameFrame& f) {
  with_kept(
      f, type_id::Gadget, SelectionStart::keep, [](FrameObject& g) { return value(g, Grass::cooldown) <= 0; },
      [&](InstanceList&) { hunter_walk_to_point(f); });
  for_each_selected(f.instances(type_id::Gadget), [](FrameObject& g) {
    value(g, Grass::cooldown) -= 1;
    if (value(g, Grass::cooldown) < 0) value(g, Grass::cooldown) = 0;
  });
}

// Shows the player the direction of a hunter that is off screen. Only the first such hunter within
// 3500 of the view's centre gets a ring; when there is none, nothing is made.
void hunter_sonar_ping(GameFrame& f) {
  FrameObject& anchor = *first_of(f, type_id::ViewAnchor);
  const double vw = global_number(f, global_value::view_width), vh = global_number(f, global_value::view_height);
  const double cx = anchor.exact_x + vw / 2, cy = anchor.exact_y + vh / 2;
  FrameObject* unseen = nullptr;
  for (FrameObject* h : f.instances(type_id::NPC).selected()) {
    if (unseen == nullptr && value(*h, N::onscreen) == 0 && std::hypot(h->exact_x - cx, h->exact_y - cy) <= kSonarReach) {
      unseen = h;
    }
  }
  if (unseen == nullptr) return;
  Sprite* ring = make_effect(f, unseen->exact_x, unseen->exact_y, level_layer::hud);
  ring->force_frame(kSonarFrame);
  value(*ring, alt::Effects::resize) = 800;
  value(*ring, alt::Effects::subopacity) = 500;
  ring->move_to_back();
  ring->set_width(static_cast<float>(kSonarSize));
  ring->set_height(static_cast<float>(kSonarSize));
  // The ring is made at the hunter and then pulled to the nearest point of the view. With the view
  // from x 1000 to 2280 and the hunter at 3000, it appears at 2280, on the right edge.
  ring->set_position(std::clamp(ring->exact_x, anchor.exact_x, anchor.exact_x + vw),
                     std::clamp(ring->exact_y, anchor.exact_y, anchor.exact_y + vh));
}

// One pass of the walk. "behave2" times a stop, "walkwait" spaces the random decisions, and
// "behave3" runs the sight cycle. The limits of the walk point's grass are applied last, so they
// overrule a random turn made in the same pass.
void hunter_walk(GameFrame& f) {
  InstanceList& hunters = f.instances(type_id::NPC);
  auto standing = [](FrameObject& h) { return value(h, N::moving) == 0; };
  if (count_where(f, type_id::NPC, SelectionStart::keep, standing) > 0) {
    add(f, Key::behave2, frame_units());
    // A stop lasts 75 ticks at most. The count returns to 0 as soon as a hunter walks again, so
    // each stop is timed from its own start.
    if (get(f, Key::behave2) >= kStopFor) {
      for_each_where(f, type_id::NPC, SelectionStart::keep, standing, [](FrameObject& h) { value(h, N::moving) = 1; });
    }
  }
  auto walking = [](FrameObject& h) { return value(h, N::moving) != 0; };
  if (count_where(f, type_id::NPC, SelectionStart::keep, walking) > 0) set(f, Key::behave2, 0);  // a clock, not a state
  if (get(f, Key::walkwait) > 0) add(f, Key::walkwait, -frame_units());
  // The turn itself happens inside this condition. It counts as a decision only if a walking
  // hunter was turned; then "walkwait" goes back to 50 and the stop below is barred as well.
  if (get(f, Key::walkwait) <= 0 && get(f, Key::walkrandom) <= kTurnChance &&
      for_each_where(f, type_id::NPC, SelectionStart::keep, walking,
                     [](FrameObject& h) { value(h, N::direction) = -value(h, N::direction); }) > 0) {
    set(f, Key::walkwait, kWalkDecision);
  }
  if (get(f, Key::walkwait) <= 0 && get(f, Key::walkrandom) > kStopAbove && get(f, Key::walkrandom) <= kStopAtMost) {
    // A toggle, so the same draw that halts a walking hunter can also send a standing one off
    // before its 75 ticks are over.
    for_each_selected(hunters, [](FrameObject& h) { value(h, N::moving) = 1 - value(h, N::moving); });
    set(f, Key::walkwait, kWalkDecision);
  }
  // A flag by existence, inserted with each step sound. The root runs the footsteps after the
  // patrol, so the ring for a step shows on the next walking pass.
  if (has(f, Key::sonargrass)) {
    remove(f, Key::sonargrass);
    hunter_sonar_ping(f);
  }
  add(f, Key::behave3, frame_units());
  // The sight cycle: the movement box first, then the marker on the character left behind.
  const double look = get(f, Key::behave3) < kLookAtMarkerFrom ? -1 : -hud_piece_kind::sight_marker;
  for_each_selected(hunters, [&](FrameObject& h) { value(h, N::findplayer) = look; });
  // Subtracting the length keeps the remainder: 20.5 becomes 0.5, and uneven passes do not stretch
  // the cycle.
  if (get(f, Key::behave3) >= kSightCycle) add(f, Key::behave3, -kSightCycle);
  for_each_where(
      f, type_id::Gadget, SelectionStart::select_all,
      [&](FrameObject& g) { return is_ordinary_grass(g) && value(g, Grass::number) == get(f, Key::walkpoint); },
      [&](FrameObject& g) {
        // Half the grass's width bounds the walk. For grass at x 1000 and 300 wide, a hunter
        // beyond 1150 is faced left and one below 850 is faced right; in between its direction is
        // left alone.
        const double half = sprite_of(g).get_width() / 2;
        for_each_selected(hunters, [&](FrameObject& h) {
          if (h.exact_x < g.exact_x - half) value(h, N::direction) = 1;
          if (h.exact_x > g.exact_x + half) value(h, N::direction) = -1;
        });
      });
}

// `mirror`: the grass puffs' width factor, -1 or 1.
void hunter_footstep_emit(GameFrame& f, FrameObject& h, double mirror) {
  // Each counter climbs to 0, fires and is set back by an amount that shrinks as the speed grows,
  // so a faster hunter steps more often. Adding rather than setting keeps what a pass ran over.
  const double m = value(h, N::maxspeed);
  if (get(f, Key::stepgrass) >= 0) {
    add(f, Key::stepgrass, -(kPuffSpeedBase - m) / kPuffSpeedDivisor);
    Sprite* puff = make_effect(f, h.exact_x - 8 + random_int(17), h.exact_y, level_layer::front);
    puff->set_animation("Bluegrass");
    puff->set_width(static_cast<float>(puff->get_width() * mirror));
    value(*puff, alt::Effects::type) = hunt_effect::grass_puff;
  }
  if (get(f, Key::stepsound) >= 0) {
    add(f, Key::stepsound, -(kStepSpeedBase - m) / kStepSpeedDivisor);
    // Gives a factor from 1.5 to 2.699, so that successive steps do not sound the same.
    const double frequency = (1500 + random_int(1200)) / 1000.0;
    play_sound_call(f, sound_id::hunter_step, frequency, h.exact_x, get(f, Key::sound), {type_id::NPC});
    insert(f, Key::sonargrass, 0);
  }
}

// --- the exposed phase ---

FrameObject& first_ash(GameFrame& f) { return *first_of(f, type_id::N_Ash); }

// Adds the arm only when the hit that opened the phase was negative; after any other hit it
// returns without doing anything.
void hunter_exposed_start(GameFrame& f) {
  // A phase that starts from a hit the hunter turned away (a hit in its back) shows the arm.
  auto deflected = [](FrameObject& h) { return value(h, N::hitby) < 0; };
  if (count_where(f, type_id::NPC, SelectionStart::keep, deflected) == 0) return;
  FrameObject& ash = first_ash(f);
  play_sound_call(f, sound_id::charge, 2, ash.exact_x, -5, {type_id::NPC});
  FrameObject& h = *first_selected(f.instances(type_id::NPC));
  const double dir = value(h, N::direction);
  // The shared buffer holds the id while the list is put together, so the angle needs a string of
  // its own.
  std::string& id = f.state<NoiseHuntState>().number_text;
  number_to_string_into(value(h, N::id), id);
  std::string angle;
  number_to_string_into(dir * kArmSpin, angle);
  // The type in this text has to equal hunt_effect::arm, by which place_arm_effects moves the arm
  // and fade_arms finds it.
  const std::string& list = property_text(
      {"#Type,-6985,#Variable2,", id, ",#Angle,", angle, ",Animation,Default2,AnimFrame,32"});
  spawn_effect_call(f, "Sprites", ash.exact_x + dir * kArmReach, ash.exact_y - kArmRise, list, {type_id::NPC});
  // The hit is spent here, so the steps that follow do not meet it again.
  for_each_where(f, type_id::NPC, SelectionStart::keep, deflected, [](FrameObject& o) { value(o, N::hitby) = 0; });
  // The key's existence is the request: hunter_weakness_refresh shows the hint when it finds the
  // key and removes it.
  if (has(f, Key::backhint)) {
    add(f, Key::backhint, 1);
  } else {
    insert(f, Key::backhint, 0);
  }
}

// At most one spark each 0.15 of total time. It is turned by a random number of quarter turns and
// lands from 34 left to 70 right of the hunter's x and up to 96 above its y.
void hunter_shock_sparks(GameFrame& f) {
  if (!f.state<NoiseHuntState>().shock_sparks.due(f.total_time, kSparkEvery)) return;
  const int a = kQuarterTurn * random_int(4);
  const int frame = 68 + random_int(3);
  const int dy = random_int(97);
  const int dl = random_int(35);
  const int dr = random_int(71);
  FrameObject& h = *first_selected(f.instances(type_id::NPC));
  std::string& frame_text = f.state<NoiseHuntState>().number_text;
  number_to_string_into(frame, frame_text);
  std::string angle;
  number_to_string_into(a, angle);
  const std::string& list = property_text({"Behind,Tavik,#Opacity,200,#Subopacity,1200,AnimFrame,", frame_text,
                                           ",#Resize,200,Width*,0.5,Height*,0.5,Angle,", angle});
  spawn_effect_call(f, "Sprites", h.exact_x - dl + dr, h.exact_y - dy, list, {type_id::NPC});
}

// Finishes the pose made when the hits end. A "walkrandom" of 0 means no hit landed in the phase,
// which gives frame 81 in place of 84. It also ends the sparks and releases the line that came
// with them.
void hunter_arm_pose_set(GameFrame& f, Sprite& pose) {
  if (get(f, Key::walkrandom) == 0) pose.force_frame(kArmPoseUnhitFrame);
  if (state_is(f, Key::shockedash, ShockStep::sparking)) set_state(f, Key::shockedash, ShockStep::posed);
  if (count_where(f, type_id::MenuElement, SelectionStart::select_all,
                  [](FrameObject& b) { return value(b, alt::MenuElement::text_id) == line::shocked; }) > 0) {
    f.params.count = 0;
    call_group(f, release_menu_elements, {type_id::NPC, type_id::MenuElement});
  }
}

// The list does more than choose what hurts: when it is empty, hunter_sprite_follow makes the
// hunter no enemy for that pass.
void set_weaknesses(GameFrame& f, const char* list) {
  for_each_selected(f.instances(type_id::NPC), [&](FrameObject& h) { text(h, N::weaknesses) = list; });
}

void fade_arms(GameFrame& f) {
  for_each_where(f, type_id::Effects, SelectionStart::select_all, is_arm,
                 [](FrameObject& e) { value(e, alt::Effects::subopacity) = kArmFade; });
}

void hurt_pose(GameFrame& f) {
  for_each_instance(f, type_id::N_Ash, [](FrameObject& a) { show_from_start(sprite_of(a), "Hurt"); });
}

}  // namespace

// Runs the two waiting clocks, which never fall together: "nohide" falls while the pair is not
// fully hidden, "spawncount" only while it is. A walk chosen here begins in the same pass, because
// the walking state is tested last.
void hunter_patrol(GameFrame& f) {
  if (get(f, Key::nohide) > 0 && hide_sum(f) < kWellHidden && in(f, HuntState::waiting)) {
    add(f, Key::nohide, -frame_units());
    // Both only half hidden: the hunter loses patience faster.
    if (get(f, Key::hidetavik) == 1 && get(f, Key::hideyeska) == 1) add(f, Key::nohide, -dt() * kPatienceFast);
  }
  // Good hiding gives back some patience but never lowers it: 120 rises to 300, while 450 stays.
  if (get(f, Key::nohide) < kTopUpNoHide && hide_sum(f) == kWellHidden) set(f, Key::nohide, kTopUpNoHide);
  if (get(f, Key::spawncount) > 0 && hide_sum(f) == kWellHidden && in(f, HuntState::waiting)) {
    add(f, Key::spawncount, -frame_units());
    // The count is above 0 on entry, so reaching 0 makes one choice of a walk point and not one on
    // every pass.
    if (get(f, Key::spawncount) <= 0) {
      with_kept(f, type_id::Gadget, SelectionStart::select_all, is_ordinary_grass,
                [&](InstanceList&) { hunter_walk_point_cooldown(f); });
    }
  }
  if (in(f, HuntState::walking)) {
    set(f, Key::walkrandom, random_int(kWalkRandomRange));
    set(f, Key::vulnerable, kWalkVulnerable);
    // The random draw must be made before this call, which reads it for turns and stops.
    // "vulnerable" is refilled with it, so it stays above 0 for as long as the walk lasts.
    hunter_walk(f);
  }
}

void hunter_footsteps(GameFrame& f, double side_draw) {
  const double mirror = side_draw == 0 ? -1 : side_draw;
  FrameObject* walker = nullptr;
  for (FrameObject* h : f.instances(type_id::NPC).selected()) {
    if (walker == nullptr && value(*h, N::moving) == 1 && value(*h, N::air) == air_state::grounded) walker = h;
  }
  // The step counters move only while a grounded hunter walks; during a stop they keep their
  // place.
  if (walker == nullptr) return;
  add(f, Key::stepsound, frame_units());
  add(f, Key::stepgrass, frame_units());
  const float d = static_cast<float>(std::hypot(walker->exact_x - view_centre_x(f), walker->exact_y - view_centre_y(f)));
  set(f, Key::sound, static_cast<float>(kStepVolume) - d / static_cast<float>(kStepFade));
  // The volume has to be in "sound" before this call, which plays the step with it. It falls with
  // the distance from the view's centre: at 550 it is -6 - 550 / 55 = -16.
  hunter_footstep_emit(f, *walker, mirror);
}

void hunter_weakness_refresh(GameFrame& f) {
  if (get(f, Key::vulnerable) > 0) {
    set_weaknesses(f, kWeaknesses);
    // Outside walking and alerted the value drops to 0 at once, and the test below then empties
    // the list that was just written. In the exposed state the weaknesses come from hunter_exposed
    // instead.
    if (!in(f, HuntState::walking) && !in(f, HuntState::alerted)) set(f, Key::vulnerable, 0);
  }
  if (get(f, Key::vulnerable) <= 0) set_weaknesses(f, "");
  if (has(f, Key::backhint) && !has(f, Key::deadash)) {
    remove(f, Key::backhint);
    // Other lines go first, so the hint stands alone. During the defeat the request is left
    // unread.
    release_lines(f);
    show_line(f, line::back_hint);
  }
}

// One pass of the exposed phase, timed by "behave2". Two patrol keys take on other meanings here:
// "walkrandom" is 0 until the first hit and 1 after it, and "walkwait" counts the hits that
// follow. Both rely on reset_behaviour having zeroed them before the phase began.
void hunter_exposed(GameFrame& f) {
  NoiseHuntState& memo = f.state<NoiseHuntState>();
  InstanceList& hunters = f.instances(type_id::NPC);
  // What hit the first hunter, read before this update's hits are spent.
  const FrameObject* first = first_selected(hunters);
  const double hit_type = first != nullptr ? value(*first, N::hitby) : 0;
  auto hit = [](FrameObject& h) { return value(h, N::hitby) > 0; };
  if (get(f, Key::walkwait) < kMaxHits) set_weaknesses(f, kWeaknesses);
  // Exactly 0 marks the first pass, as the reset leaves it. The one-time steps belong here,
  // including the clearing of the latch for the end of the hits.
  if (get(f, Key::behave2) == 0) {  // a clock, not a state
    memo.hits_ended = false;
    for_each_instance(f, type_id::N_Ash, [](FrameObject& a) { a.set_visible(true); });
    FrameObject& ash = first_ash(f);
    spawn_effect_call(f, "Front", ash.exact_x, ash.exact_y - kArmReach,
                      "AnimFrame,122,Width*,0.1,Height*,0.1,#Opacity,300,#SubOpacity,1400,#Resize,2000",
                      {type_id::NPC});
    for_each_instance(f, type_id::N_Ash, [](FrameObject& a) {
      sprite_of(a).set_animation("Turn Arm Out");
      sprite_of(a).force_frame(kArmOutFrame);
    });
    hunter_exposed_start(f);
  }
  // The pose is held on its frame on each pass, since the animation would otherwise run on. A
  // sprite that has changed to "Hurt" is left to play.
  for_each_instance(f, type_id::N_Ash, [](FrameObject& a) {
    if (sprite_of(a).animation_is("Turn Arm Out")) sprite_of(a).force_frame(kArmOutFrame);
  });
  // The first hit brings the heavy sound and the hit stop. It is cleared here, so the counting
  // further down does not see it, and "walkwait" starts with the hit after it.
  if (get(f, Key::walkrandom) == 0 && count_where(f, type_id::NPC, SelectionStart::keep, hit) > 0) {
    play_sound_call(f, sound_id::heavy_hit, 0.8, first_ash(f).exact_x, 0, {type_id::NPC});
    hurt_pose(f);
    global_number(f, global_value::hit_stop_timer) = kHitStop;
    for_each_where(f, type_id::NPC, SelectionStart::keep, hit, [](FrameObject& h) { value(h, N::hitby) = 0; });
    set(f, Key::walkrandom, 1);
  }
  if (get(f, Key::walkrandom) == 1) fade_arms(f);
  // A wrench or missile hit cuts the phase short by moving the clock up to 60. It uses the hit
  // type saved at the top, because the hunter's own value may already be cleared by now.
  if (get(f, Key::behave2) < kHeavyHitClock && (hit_type == damage_type::wrench || hit_type == damage_type::missile)) {
    set(f, Key::behave2, kHeavyHitClock);
  }
  if (state_is(f, Key::shockedash, ShockStep::shocked)) {
    release_lines(f);
    // Moving to the next step makes the line appear once; the test below sees the new step, so the
    // sparks start in this same pass.
    set_state(f, Key::shockedash, ShockStep::sparking);
    Sprite& box = new_sprite(f, type_id::MenuElement, 0, 0, level_layer::text);
    value(box, alt::MenuElement::text_id) = line::shocked;
  }
  if (state_is(f, Key::shockedash, ShockStep::sparking)) {
    for_each_selected(hunters, [](FrameObject& h) { value(h, N::weakangle) = 0; });
    hunter_shock_sparks(f);
  }
  // Until it is hit the hunter keeps turning to the one who made the noise: Tavik when "whonoised"
  // is 0, otherwise the N_Yeska paired with it.
  if (get(f, Key::walkrandom) == 0) {
    // hunter_face_noise
    for_each_selected(hunters, [&](FrameObject& h, int n) {
      FrameObject& target = get(f, Key::whonoised) == 0 ? *first_of(f, type_id::Tavik) : *partner(f, type_id::N_Yeska, n);
      value(h, N::direction) = sign(target.exact_x - partner(f, type_id::N_Ash, n)->exact_x);
    });
  }
  FrameObject& mother = protagonist(f);
  if (get(f, Key::behave2) > 0 && count_where(f, type_id::NPC, SelectionStart::keep, hit) > 0) {
    add(f, Key::walkwait, 1);
    for_each_where(f, type_id::NPC, SelectionStart::keep, hit, [&](FrameObject& h) {
      value(h, N::speed) = -kShoveSpeed * sign(h.exact_x - mother.exact_x);
    });
    hurt_pose(f);
    for_each_where(f, type_id::NPC, SelectionStart::keep, hit, [](FrameObject& h) { value(h, N::hitby) = 0; });
    if (get(f, Key::behave2) < 1) set(f, Key::behave2, 1);  // a clock, not a state
  }
  add(f, Key::behave2, frame_units());
  // An unhit hunter and a standing arm each take something off the clock's step, so the phase
  // lasts longer while either holds. The first slowdown ends at 100, the second with the arm.
  if (get(f, Key::walkrandom) == 0 && get(f, Key::behave2) < kPhaseHitsOver) add(f, Key::behave2, -dt() * kUnhitRate);
  if (count_where(f, type_id::Effects, SelectionStart::select_all, is_arm) > 0) add(f, Key::behave2, -dt() * kArmRate);
  const double clock = get(f, Key::behave2);
  // Before its first hit the hunter can hurt the protagonist who comes close. The distance runs
  // between points 50 above the hunter and 48 above her: on level ground 69 across gives about
  // 69.03 and hits, while 70 across gives about 70.03 and misses.
  if (clock >= kGrabFrom && clock < kPhaseHitsOver && get(f, Key::walkrandom) == 0) {
    const double mx = mother.exact_x, my = mother.exact_y - kGrabEye;
    if (count_where(f, type_id::NPC, SelectionStart::keep, [&](FrameObject& h) {
          return std::hypot(h.exact_x - mx, h.exact_y - kArmReach - my) <= kGrabReach;
        }) > 0) {
      Sprite* box = make_random(f, mother.exact_x, mother.exact_y - mother.get_height() / 2.0, level_layer::sprites);
      box->set_width(static_cast<float>(kGrabBox));
      box->set_height(static_cast<float>(kGrabBox));
      value(*box, alt::Randoms::HitBox::damage) = kGrabDamage;
      value(*box, alt::Randoms::HitBox::target) = hit_target::protagonist;
    }
  }
  // Reaching eight counted hits jumps the clock to 90, and the block below then ends the hits in
  // this same pass.
  if (get(f, Key::walkwait) >= kMaxHits && get(f, Key::behave2) < kHitsEndClock) set(f, Key::behave2, kHitsEndClock);
  // The end of the hits comes once per phase, even when a long pass carries the clock past 100.
  if (get(f, Key::behave2) >= kHitsEndClock && (get(f, Key::behave2) < kPhaseHitsOver || !memo.hits_ended)) {
    // A clock of 92 enters and is lifted to 100. A long pass from 85 to 130 enters because the
    // latch is still false, and keeps 130. After either, the clock and the latch together shut the
    // block until a new phase.
    memo.hits_ended = true;
    set(f, Key::walkwait, kMaxHits);
    if (get(f, Key::behave2) < kPhaseHitsOver) set(f, Key::behave2, kPhaseHitsOver);
    set_weaknesses(f, "");
    for_each_selected(hunters, [](FrameObject& h) { value(h, N::hitby) = 0; });
    FrameObject& h = *first_selected(hunters);
    Sprite* pose = make_effect(f, h.exact_x, h.exact_y - kArmReach, level_layer::front);
    pose->set_animation("Default2");
    value(*pose, alt::Effects::type) = hunt_effect::arm_pose;
    value(*pose, alt::Effects::variable3) = 1;
    pose->force_frame(kArmPoseFrame);
    pose->set_width(static_cast<float>(pose->get_width() * value(h, N::direction)));
    // Called after the frame is set, as it may replace 84 with 81.
    hunter_arm_pose_set(f, *pose);
  }
  if (get(f, Key::behave2) >= kPhaseHitsOver) {
    set_weaknesses(f, "");
    fade_arms(f);
  }
  if (get(f, Key::behave2) >= kPhaseOver) {
    // Must be read before the reset, which zeroes "walkrandom". The writes after the reset are
    // also in order: "nohide" gets 300 whatever the reset left there, and "hurtretort" is set only
    // if the hunter was hit.
    const double hit_mark = get(f, Key::walkrandom);
    reset_behaviour(f);
    set(f, Key::nohide, kTopUpNoHide);
    set(f, Key::vulnerable, 0);
    set_weaknesses(f, "");
    if (hit_mark == 1) set(f, Key::hurtretort, 1);
  }
}

// Marks shots within 48 of the point 50 above a hunter, and leaves everything alone when no hunter
// counts as an enemy. For a hunter at 1000, 600 the point is 1000, 550: a shot at 1040, 570 is
// about 44.7 away and marked, one at 1040, 580 is 50 away and not.
void mark_shots_near_hunter(GameFrame& f) {
  SelectionGuard guard(f, {type_id::NPC, type_id::Effects}, SelectionStart::keep);
  InstanceList& hunters = f.instances(type_id::NPC);
  if (keep_selected(hunters, [](FrameObject& h) { return value(h, N::notenemy) == 0; }) == 0) return;
  for_each_where(
      f, type_id::Effects, SelectionStart::select_all,
      [](FrameObject& e) { return value(e, alt::Effects::type) == hunt_effect::shot; },
      [&](FrameObject& shot, int n) {
        FrameObject& h = *hunters.paired(n);
        if (std::hypot(shot.exact_x - h.exact_x, shot.exact_y - (h.exact_y - kArmReach)) <= kShotReach) {
          value(shot, alt::Effects::variable6) = 1;
        }
      });
}

}  // namespace hunt
