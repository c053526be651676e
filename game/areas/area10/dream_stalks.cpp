// The dream's stalk plants and their puzzles. In stages 1 to 3 the creature cannot be hurt: the
// stage grows stalks (seven segments and a top, Gadgets of kinds 50 and 51, whose own behaviour
// creates the charge keys "lerp_stalk1" and "lerp_stalk2"), and the protagonist charges them: by
// hitting a swinging nut with the wrench (stage 1), through the tesla coils riding on the stalk
// tops (stage 2), by hitting two cogs (stage 3). Full charges hold the protagonist; the creature
// reads them and falls. After its defeat the stalks go up in smoke and their keys go.

#include <algorithm>
#include <string>

#include "game/areas/area10/dream_kit.h"
#include "game/common/player_hold.h"
#include "game/gadgets/gadgets.h"
#include "game/kit/event_kit.h"
#include "game/kit/fight_keys.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/level_layers.h"
#include "game/objects/sounds.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"

namespace {

using namespace dream_kit;
namespace G = alt::Gadget;
namespace Seg = alt::Gadget::StalkSegment;
namespace Coil = alt::Gadget::TeslaCoil;

constexpr int kSegments = 7;
constexpr double kSegmentAbove = 32, kEvenLean = -10, kOddLean = -170, kTopAngle = -90, kStalkFloor = 1332;
// kTopSegment is the zero-based index of the last of the kSegments pieces, so the two must change
// together: with fewer segments no piece would be marked as last, no top would be made, and the
// coils would find nothing to ride.
constexpr int kTopSegment = 6, kTopFrame = 4, kLastSegmentFrame = 5, kCoilFrame = 70;
constexpr double kNutY = 1344, kCogY = 1328, kNutSwingRate = 100, kNutSwing = 256, kSparkEvery = 0.07;
// These numbers appear again as text in the hit strings "-557,roadblock", "-430,roadblock,1" and
// "-431,roadblock,1" below. Changing one here without its string means hits are no longer
// recognised.
constexpr double kNutNumber = -557, kCogNumbers[] = {-430, -431}, kCoilRecord = 256;
// Charges and drains are per second, windows are in frame units. At 60 passes a second one nut hit
// gives ten passes of 0.22 / 60, about 0.037, so filling a stalk takes many hits in close
// succession.
constexpr double kWrenchCharge = 0.22, kWrenchWindow = 10, kNutDrain = 0.025;
constexpr double kTeslaCharge = 0.09, kTeslaDrain = 0.02, kCogCharge = 0.2, kCogDrain = 0.025, kCogWindow = 10;
constexpr double kStage1X = 0.5, kStage2X[] = {0.35, 0.65}, kStage3X[] = {0.3, 0.7};
constexpr double kGrowFrequency = 1.35;
constexpr int kSmokeSpeedSpread = 100, kSmokeSpeedMin = 100;

double vw(GameFrame& f) { return global_number(f, global_value::view_width); }
FrameObject* tavik(GameFrame& f) { return first_of(f, type_id::Tavik); }

// Without a protagonist the object keeps the depth it was created at.
void behind_protagonist(GameFrame& f, FrameObject& o) {
  if (FrameObject* t = tavik(f)) o.move_behind(*t);
}

// All the pieces start at the same point; only index, frame and lean tell them apart. The base
// position is stored in each segment.
void spawn_dream_stalk_body(GameFrame& f, double number, double x, double y) {
  double n = 0;
  for (int i = 0; i < kSegments; ++i) {
    Sprite& seg = new_sprite(f, type_id::Gadget, x, y - kSegmentAbove, level_layer::sprites);
    value(seg, Seg::number) = number;
    value(seg, G::kind) = gadget_kind::stalk;
    seg.set_animation("Stalk");
    // Frames repeat 1, 2, 3, 1, 2, 3 for indices 0 to 5; index 6 would get 1 again but is forced
    // to kLastSegmentFrame below.
    seg.force_frame(trunc_i32(n) % 3 + 1);
    value(seg, alt::Gadget::Stalk::rest_angle) = trunc_i32(n) % 2 == 0 ? kEvenLean : kOddLean;
    value(seg, Seg::segment_index) = n;
    value(seg, Seg::base_x) = x;
    value(seg, Seg::base_y) = y;
    behind_protagonist(f, seg);
    // run_tesla_stalk finds a stalk's tip by last_segment, so exactly one segment per stalk
    // carries it. The top is an extra gadget of another kind, and the tear-down has to look for
    // both kinds.
    if (n == kTopSegment) {
      seg.force_frame(kLastSegmentFrame);
      value(seg, Seg::last_segment) = 1;
      Sprite& top = new_sprite(f, type_id::Gadget, x, y, level_layer::back);
      value(top, alt::Gadget::StalkTop::number) = number;
      value(top, G::kind) = gadget_kind::forest_walker;
      top.set_animation("Stalk");
      top.force_frame(kTopFrame);
      top.set_angle(static_cast<float>(kTopAngle));
      behind_protagonist(f, top);
    }
    n += 1;
  }
  spawn_effect_call(f, "Back", x, y, "AnimFrame,7,Width*,0.6,Height*,0.6,#Resize,1200,#SubOpacity,500");
  spawn_effect_call(f, "Back", x, y, "AnimFrame,12,#Life,1,#Death,5");
}

// The stalk's guarded group: only while the gadgets' functions run.
void spawn_dream_stalk(GameFrame& f, double number, double x, double y) {
  // With the group off nothing grows, yet the stage events still write "stalks" and make their
  // nut, coils or cogs.
  if (!gadget_functions_on(f)) return;
  spawn_dream_stalk_body(f, number, x, y);
}

bool gadget_is(const FrameObject& g, double kind) { return value(g, G::kind) == kind; }

// The kind is tested before fn runs, so fn may read the fields that belong to that kind of gadget.
template <class Fn>
void each_gadget(GameFrame& f, double kind, Fn fn) {
  for_each_instance(f, type_id::Gadget, [&](FrameObject& g) {
    if (gadget_is(g, kind)) fn(sprite_of(g));
  });
}

bool any_gadget(GameFrame& f, double kind) {
  bool any = false;
  each_gadget(f, kind, [&any](Sprite&) { any = true; });
  return any;
}

// Holds the protagonist once the stage's charges are full.
void hold_protagonist(GameFrame& f) {
  // The parameter block is shared through f, so the count is cleared before each of these two
  // calls, which are made without arguments.
  f.params.count = 0;
  zero_player_state(f);
  f.params.count = 0;
  lock_player(f);
  value(*first_of(f, type_id::Mother), alt::Mother::anilock) = 0;
}

// The protagonist's last wrench hit, when it is `expected` (the gadget's number and the hit's
// kind): consumed.
bool take_wrench_hit(GameFrame& f, const char* expected) {
  FrameObject* t = tavik(f);
  if (t == nullptr) return false;
  // A reference, so the clear below empties the protagonist's own field and not a copy.
  std::string& hit = text(*t, alt::Tavik::interact);
  // A hit that does not match stays in place, which lets run_stage3_cogs try one cog's text after
  // the other.
  if (hit != expected) return false;
  hit.clear();
  return true;
}

// The clamp ends on exactly 1.0, and the stages' tests for a full charge compare with == 1. A
// charge of 0.999 plus 0.0015 becomes 1, not 1.0005.
void clamp_charge(const fight_keys::KeysIn& keys, const std::string& key) { keys.set(key, std::clamp(keys.get(key), 0.0, 1.0)); }
void clamp_charge(GameFrame& f, Key key) { set(f, key, std::clamp(get(f, key), 0.0, 1.0)); }

// The number n, 1 or 2, picks the keys: stalk 1 charges "lerp_stalk1" while "tesla_1" exists,
// whatever its value. Over 60 passes of 1/60 second a charge of 0.5 rises to 0.59 with the key and
// falls to 0.48 without it.
void run_tesla_stalk(GameFrame& f, int n) {
  const fight_keys::KeysIn s = fight_keys::scene_keys(f);
  const std::string charge = concat_string_number("lerp_stalk", n);
  if (s.has(concat_string_number("tesla_", n))) {
    // The drain applies only below 1, so a stalk that is full stays full while the other one
    // catches up.
    s.add(charge, kTeslaCharge * dt());
  } else if (s.get(charge) < 1) {
    s.add(charge, -(kTeslaDrain * dt()));
  }
  FrameObject* top = nullptr;
  each_gadget(f, gadget_kind::stalk, [&](Sprite& g) {
    if (top == nullptr && value(g, Seg::number) == n && value(g, Seg::last_segment) >= 1) top = &g;
  });
  if (top != nullptr) {
    const double x = top->exact_x, y = top->exact_y, raised = value(*top, Seg::last_segment);
    each_gadget(f, gadget_kind::tesla_coil, [&](Sprite& coil) {
      // Both coils pass through here; the number keeps each on its own stalk.
      if (value(coil, Coil::number) != n) return;
      coil.set_position(x, y);
      behind_protagonist(f, coil);
      // last_segment is 1 from the stalk's creation. Once it is raised above 1, the coil goes
      // after this last move.
      if (raised <= 1) return;
      coil.destroy();
      // A bolt names its coil by this id in its variable field, so the other coil's bolts stay.
      const double link = value(coil, G::id);
      for_each_instance(f, type_id::Effects, [link](FrameObject& e) {
        if (value(e, alt::Effects::type) == effect_kind::tesla_bolt && value(e, alt::Effects::variable) == link) e.destroy();
      });
    });
  }
  clamp_charge(s, charge);
}

// A cog's hit restarts its window; the window charges its stalk, which drains without one.
void run_cog_stalk(GameFrame& f, int n) {
  const fight_keys::KeysIn s = fight_keys::scene_keys(f);
  const std::string window = concat_string_number("cog_stalk", n);
  const std::string charge = concat_string_number("lerp_stalk", n);
  if (s.has(window)) {
    s.add(window, -frame_units());
    // The pass that removes the window still charges, and then drains as well, because the test
    // below already finds no window. Ten passes from 0.5 give 0.5 + 10 * 0.2 / 60 - 0.025 / 60.
    if (s.get(window) <= 0) s.remove(window);
    if (s.has(charge)) s.add(charge, kCogCharge * dt());
  }
  if (!s.has(window) && s.get(charge) < 1) {
    s.add(charge, -(kCogDrain * dt()));
  }
  clamp_charge(s, charge);
}

}  // namespace

void run_stage1_stalk_event(GameFrame& f) {
  spawn_dream_stalk(f, 1, vw(f) * kStage1X, kStalkFloor);
  scene_table(f).set_double_if_absent("stalks", 1);
  // The nut is given no kind: a new Gadget already counts as a pulley, and that is how
  // run_stage1_nut finds it.
  Sprite& nut = new_sprite(f, type_id::Gadget, vw(f) * kStage1X, kNutY, level_layer::sprites);
  value(nut, alt::Gadget::WrenchPoint::bolt_id) = kNutNumber;
  nut.move_to_back();
  play_sound_call(f, sound_id::bounce, kGrowFrequency, 0, -6);
  // The swing key is an angle in degrees; 0 starts the nut at the middle of the view.
  insert(f, Key::nut_swing, 0);
}

void run_stage2_stalk_event(GameFrame& f) {
  // Stalks are numbered from the left, starting at 1. In a view 1280 wide they stand at 448 and
  // 832.
  for (int i = 0; i < 2; ++i) spawn_dream_stalk(f, i + 1, vw(f) * kStage2X[i], kStalkFloor);
  scene_table(f).set_double_if_absent("stalks", 2);
  play_sound_call(f, sound_id::bounce, kGrowFrequency, 0, -4);
  double amount = 0;
  for (int i = 0; i < 2; ++i) {
    amount += 1;
    // The position 0, 0 is only a placeholder, since run_tesla_stalk moves each coil onto its
    // stalk's tip on every pass.
    Sprite& coil = new_sprite(f, type_id::Gadget, 0, 0, level_layer::back);
    value(coil, G::kind) = gadget_kind::tesla_coil;
    value(coil, Coil::number) = amount;
    value(coil, Coil::lift_record) = kCoilRecord;
    coil.force_frame(kCoilFrame);
  }
}

void run_stage3_stalk_event(GameFrame& f) {
  for (int i = 0; i < 2; ++i) spawn_dream_stalk(f, i + 1, vw(f) * kStage3X[i], kStalkFloor);
  scene_table(f).set_double_if_absent("stalks", 2);
  play_sound_call(f, sound_id::bounce, kGrowFrequency, 0, -4);
  // The cogs follow the order of the stalks, so the cog numbered -430 belongs to stalk 1 and -431
  // to stalk 2.
  for (int i = 0; i < 2; ++i) {
    Sprite& cog = new_sprite(f, type_id::Gadget, vw(f) * kStage3X[i], kCogY, level_layer::sprites);
    value(cog, G::kind) = gadget_kind::door_opener;
    value(cog, alt::Gadget::DoorOpener::link_id) = kCogNumbers[i];
    cog.set_animation("Cog");
    cog.move_to_back();
  }
}

void run_stage1_nut(GameFrame& f) {
  Hashtable* s = dream_scene(f);
  if (s == nullptr) return;
  int next_body = 0;
  const bool bodies = f.instances(type_id::DreamCreatureBody).count() > 1;
  each_gadget(f, gadget_kind::pulley, [&](Sprite& nut) {
    nut.set_angle(0);
    if (bodies) nut.move_behind(*partner(f, type_id::DreamCreatureBody, next_body++));
    // A hooked nut hangs straight and the shared swing angle stops advancing, so once released it
    // goes on from the angle where it stopped.
    if (value(nut, alt::Gadget::WrenchPoint::hooked) != 0) return;
    add(f, Key::nut_swing, kNutSwingRate * dt());
    const double swing = get(f, Key::nut_swing);
    // One full swing takes 3.6 seconds. In a view 1280 wide, an angle of 90 puts the nut at 640 +
    // 256 = 896.
    nut.set_x(vw(f) * kStage1X + kNutSwing * sin_deg(swing));
    nut.set_angle(static_cast<float>(swing));
    // Subtracting a full turn, not resetting to 0, keeps the overshoot: 361 goes on as 1 without a
    // jump.
    if (swing >= kFullTurn) add(f, Key::nut_swing, -kFullTurn);
    if (f.state<DreamState>().nut_sparks.due(f.total_time, kSparkEvery)) {
      const double y = nut.exact_y - 4 + random_int(9);
      spawn_effect_call(f, "Back", nut.exact_x, y, "Animation,Default3,AnimFrame,25,#Angle,400,#Resize,-40",
                        {type_id::Gadget});
    }
  });
  // This window counts up from 0 to kWrenchWindow, whereas the cogs' windows count down.
  if (take_wrench_hit(f, "-557,roadblock")) insert(f, Key::wrench_window, 0);
  if (has(f, Key::wrench_window)) {
    add(f, Key::wrench_window, frame_units());
    add(f, Key::stalk1_charge, kWrenchCharge * dt());
    if (get(f, Key::wrench_window) >= kWrenchWindow) remove(f, Key::wrench_window);
  }
  // Until the stalk has made its key there is nothing to charge. The window above runs out all the
  // same, so a hit made too early is spent.
  if (!has(f, Key::stalk1_charge)) return;
  if (!has(f, Key::wrench_window) && get(f, Key::stalk1_charge) < 1) add(f, Key::stalk1_charge, -(kNutDrain * dt()));
  clamp_charge(f, Key::stalk1_charge);
  // The nut's presence makes this happen once: destroying it turns the second test false while the
  // charge stays at 1.
  if (get(f, Key::stalk1_charge) == 1 && any_gadget(f, gadget_kind::pulley)) {
    each_gadget(f, gadget_kind::pulley, [](Sprite& nut) { nut.destroy(); });
    hold_protagonist(f);
  }
}

void run_stage2_tesla(GameFrame& f) {
  Hashtable* s = dream_scene(f);
  if (s == nullptr) return;
  double n = 0;
  for (int i = 0; i < 2; ++i) {
    n += 1;
    run_tesla_stalk(f, trunc_i32(n));
  }
  // Checked after both stalks have been updated. No gadget is tested here, so the hold is applied
  // on each pass while both charges are 1.
  if (get(f, Key::stalk1_charge) == 1 && get(f, Key::stalk2_charge) == 1) hold_protagonist(f);
}

void run_stage3_cogs(GameFrame& f) {
  Hashtable* s = dream_scene(f);
  if (s == nullptr) return;
  const char* windows[] = {"cog_stalk1", "cog_stalk2"};
  const char* hits[] = {"-430,roadblock,1", "-431,roadblock,1"};
  for (int i = 0; i < 2; ++i) {
    if (!take_wrench_hit(f, hits[i])) continue;
    // The first write makes a missing key; the second brings a window already running, say at 4,
    // back to 10.
    s->set_double_if_absent(windows[i], kCogWindow);
    s->set_double(windows[i], kCogWindow);
  }
  for (int i = 0; i < 2; ++i) run_cog_stalk(f, i + 1);
  // As with the nut, the cogs' removal keeps the hold from repeating.
  if (get(f, Key::stalk1_charge) == 1 && get(f, Key::stalk2_charge) == 1 && any_gadget(f, gadget_kind::door_opener)) {
    each_gadget(f, gadget_kind::door_opener, [](Sprite& cog) { cog.destroy(); });
    hold_protagonist(f);
  }
  each_gadget(f, gadget_kind::door_opener, [&f](Sprite& cog) { behind_protagonist(f, cog); });
}

void tear_down_dream_stalks(GameFrame& f) {
  clear_dream_attacks(f);
  Hashtable* s = dream_scene(f);
  for_each_instance(f, type_id::Gadget, [&](FrameObject& piece) {
    // Only segments and tops are taken; tesla coils stay.
    if (!(gadget_is(piece, gadget_kind::stalk) || gadget_is(piece, gadget_kind::forest_walker))) return;
    const int speed = kSmokeSpeedMin + random_int(kSmokeSpeedSpread);
    spawn_effect_call(f, "Back", piece.exact_x, piece.exact_y - kSegmentAbove,
                      concat_string_number("Animation,Smoke 2,#MoveDir,-90,#MoveSpeed,", speed), {type_id::Gadget});
    piece.destroy();
    // Without the scene's table the pieces still turn to smoke. With it, the keys go along with
    // the first piece found, and the removals for later pieces change nothing; if no piece is
    // left, the keys are not touched.
    if (s == nullptr) return;
    s->remove("stalks");
    remove(f, Key::stalk1_charge);
    remove(f, Key::stalk2_charge);
    for (const char* key : {"x_stalk1", "y_stalk1", "x_stalk2", "y_stalk2"}) s->remove(key);
  });
}
