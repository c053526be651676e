// The final boss's state 3, the floor strike: the body hangs 80 below the centre leaning toward
// the protagonist, the head watches him and the hand on his side hovers over him, trembling, while
// a marker 100 above the floor under it throws up sparks. At clock 200 the tracking stops (the
// clock jumps to 500); at 520 the strike falls: flash, boom, goop, debris, the floor pieces under
// the hand knocked loose, the marker gone, the body up to the centre and the hand lifted. The state
// ends at 600.

#include <algorithm>
#include <cmath>
#include <string>

#include "game/areas/area10/area10.h"
#include "game/areas/area10/final_boss.h"
#include "game/kit/event_kit.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/sounds.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"

namespace final_boss_kit {
namespace {

using namespace alt::BossPart::FinalBoss;
namespace G = alt::Gadget;

// Each clock jump closes the condition that caused it: 200 goes to 500, which ends the tracking,
// and 520 goes to 530, which ends the strike's window. When changing these values, keep kWait
// above kTrackEnd and kStruck at the end of that window, or a stage would repeat.
constexpr double kSineRate = 120, kStrikeBodyBelow = 80, kAnchorBob = 30;
constexpr double kHandAside = 180, kHandBelow = 180, kOpenRate = 10, kTrackRate = 5, kLean = 0.2;
constexpr double kHoverBelow = 140, kTremble = 10, kMarkerAbove = 100, kTrackEnd = 200, kWait = 500;
constexpr double kStrike = 520, kStruck = 530, kEnd = 600, kShake = 40, kLift = 180;
constexpr double kSparkStep = 4, kPieceReach = 48, kHeadReach = 45;
constexpr int kSprayLeft = 100, kImpactDebris = 7;
// A knocked piece's copy: loose, its launch clock at 200 and a sideways drift of -300 to 299.
constexpr double kLooseLaunch = 200;
constexpr int kDriftSpread = 600, kDriftHalf = 300;

// Gives null once the strike has destroyed the marker, and the callers rely on that to stop sparks
// and effects.
FrameObject* first_marker(GameFrame& f) { return first_npc_of(f, npc_kind::marker_41); }

void prepare_strike_hands(GameFrame& f, Hashtable& s) {
  const double cx = key(s, "wcenter"), cy = key(s, "wcentery");
  each_hand(f, [&](FrameObject& p) {
    value(p, parent_kind) = 0;
    value(p, move_rate) = kOpenRate;
    value(p, target_x) = cx + kHandAside * value(p, side);
    value(p, target_y) = cy + kHandBelow;
    value(p, angle_offset) = 0;
  });
}

// Runs each tick until the clock reaches 500. It first sends both sides' hands to their resting
// places and then overrides the chosen one, so a hand he has walked away from returns by itself.
void track_protagonist_with_hand(GameFrame& f, Hashtable& s, FrameObject& mother) {
  // The body leans a fifth of the way toward him: with him 300 right of the centre, wbodx is 60
  // right of it.
  const double cx = key(s, "wcenter"), cy = key(s, "wcentery"), mx = mother.exact_x;
  set(s, "wbodx", cx + (mx - cx) * kLean);
  aim_head_at(f, mother);
  each_hand(f, [&](FrameObject& p) {
    value(p, move_rate) = kTrackRate;
    value(p, target_x) = cx + kHandAside * value(p, side);
    value(p, target_y) = cy;
  });
  // The hand on the protagonist's side hovers over him; exactly at the centre, none does.
  const double his_side = mx > cx ? 1 : (mx < cx ? -1 : 0);
  // At side 0 no hand is chosen and the body below leaves wanim_var1 and the marker as they were.
  // So if he steps onto the exact centre, the strike still uses the side chosen last.
  with_kept(
      f, type_id::BossPart, SelectionStart::select_all, [his_side](FrameObject& p) { return !p.is_destroyed() && chosen(p, his_side); },
      [&](InstanceList& hands) {
        FrameObject* first = first_selected(hands);
        if (first == nullptr) return;
        for_each_selected(hands, [&](FrameObject& p) {
          value(p, move_rate) = kOpenRate;
          value(p, target_x) = mx;
          value(p, target_y) = cy + kHoverBelow;
          // A new whole angle from -10 to 10 each tick makes the tremble.
          value(p, angle_offset) = random_int(trunc_i32(2 * kTremble + 1)) - kTremble;
        });
        set(s, "wanim_var1", value(*first, side));
        int n = 0;
        each_npc_of(f, npc_kind::marker_41, [&](FrameObject& m) {
          // The marker takes the hand's present place, not its target, so it shows where the hand
          // really is while it still catches up with him.
          m.set_position(hands.paired(n++)->exact_x, key(s, "wfloor") - kMarkerAbove);
        });
      });
  // At 200 this tick's tracking is already done, so the last targets stand. The hand then has 20
  // units, from 500 to 520, to settle, and he can step away from under it. Without a protagonist
  // this method isn't called, and the clock counts through to 500 unaided.
  if (key(s, "wanim_add") >= kTrackEnd) set(s, "wanim_add", kWait);
}

void spray_strike_sparks(GameFrame& f, Hashtable& s, FrameObject& marker) {
  const double x = marker.exact_x, floor = key(s, "wfloor");
  {
    // The random numbers are drawn into named values first, which fixes their order; C++ leaves
    // the order of evaluating call arguments open. The speed comes out from 900 to 1799 and the
    // place from 100 to 1 left of the marker.
    const int speed = 900 + random_int(900);
    const int dy = random_int(20);
    const int dx = random_int(kSprayLeft);
    spawn_effect_call(f, "Back", x - kSprayLeft + dx, floor - 8 + dy,
                      concat_string_number("AnimFrame,76,#MoveDir,-90,#MoveSpeed,", speed) + ",#Opacity,500,#SubOpacity,1500,Width*,0.25",
                      {type_id::NPC});
  }
  const int dy = random_int(20);
  const int dx = random_int(kSprayLeft);
  spawn_effect_call(f, "Sprites", x - kSprayLeft + dx, floor - 30 + dy, "Animation,Blue Puff,AnimSpeed,20,Width*,1.5,Height*,1.5",
                    {type_id::NPC});
}

// Every floor piece under its paired striking hand leaves a loose copy where it lies.
void knock_floor_pieces(GameFrame& f, InstanceList& hands) {
  int n = 0;
  for_each_instance(f, type_id::Gadget, [&](FrameObject& piece) {
    if (piece.is_destroyed() || value(piece, G::kind) != gadget_kind::rocket) return;
    // The counter goes up for each intact floor piece before the reach is tested, so a piece out
    // of reach still takes its turn in the pairing.
    FrameObject& hand = *hands.paired(n++);
    const float middle = static_cast<float>(hand.get_box_edge(BoxEdge::left) + hand.get_box_edge(BoxEdge::right)) / 2.0f;
    // The reach is measured from the middle of the hand's box, not from its position, and 48
    // itself still counts. A piece 40 from the middle is copied, one 200 away is not.
    if (std::fabs(static_cast<double>(middle) - piece.exact_x) > kPieceReach) return;
    const double x = piece.exact_x;
    // y is a reference, so the next line writes the global itself, and after the walk it holds the
    // height of the last piece knocked.
    double& y = global_number(f, global_value::scratch_angle);  // left for the orbs' bolts
    y = piece.exact_y;
    const double frame = sprite_of(piece).get_frame();
    // The original piece stays in place. The copy starts at whole coordinates and has the same
    // kind, so it is told apart by loose, its drift and its launch clock.
    Sprite& loose = new_sprite(f, type_id::Gadget, trunc_i32(x), trunc_i32(y), level_layer::front);
    value(loose, G::kind) = gadget_kind::rocket;
    value(loose, alt::Gadget::FloorPiece::loose) = 1;
    value(loose, G::value17) = random_int(kDriftSpread) - kDriftHalf;  // sideways drift
    value(loose, alt::Gadget::FloorPiece::launch_clock) = kLooseLaunch;
    loose.force_frame(trunc_i32(frame));
  });
}

void strike_floor(GameFrame& f, Hashtable& s) {
  each_of_kind(f, final_part::head, [](FrameObject& p) { value(p, move_rate) = kOpenRate; });
  // The side comes from the last tracking tick and isn't worked out again, so his moves after
  // clock 200 don't change which hand strikes.
  const double pick = key(s, "wanim_var1");
  with_kept(
      f, type_id::BossPart, SelectionStart::select_all, [pick](FrameObject& p) { return !p.is_destroyed() && chosen(p, pick); },
      [&](InstanceList& hands) {
        if (first_selected(hands) == nullptr) return;
        // This only sets where the hand will go. Its box hasn't moved yet when knock_floor_pieces
        // measures it, so the pieces are those under the hovering hand.
        for_each_selected(hands, [&s](FrameObject& p) {
          value(p, move_rate) = kTrackRate;
          value(p, target_y) = key(s, "wcentery") - kLift;
        });
        knock_floor_pieces(f, hands);
      });
  FrameObject* marker = first_marker(f);
  // Without a marker the hand is already lifted and the pieces are loose, but there is no place
  // for the boom, flash and debris, so they are skipped.
  if (marker == nullptr) return;
  // The place is copied now because the markers are destroyed before the debris that still needs
  // it.
  const double x = marker->exact_x, floor = key(s, "wfloor");
  play_sound_call(f, sound_id::boom, 0.75, x, 0, {type_id::NPC});
  spawn_random_call(f, "Sprites", x, floor, "#Value2,3", {type_id::NPC});
  spawn_effect_call(f, "HUD", x - kSprayLeft + random_int(kSprayLeft), floor,
                    "AnimFrame,23,Width,1280,Height,720,#Type,16,#Opacity,60,Opacity,60,#SubOpacity,80,Back", {type_id::NPC});
  each_npc_of(f, npc_kind::marker_41, [](FrameObject& m) { m.destroy(); });
  for (int i = 0; i < kImpactDebris; ++i) {
    const std::string list = debris_list();
    spawn_effect_call(f, "Back", x - kSprayLeft + random_int(kSprayLeft), floor, list, {type_id::NPC});
  }
}

}  // namespace

// Also aims the head during the grab. An angle of 90 points straight down the screen, so
// subtracting it makes 0 mean looking down. A target 100 right and 100 below gives 45 - 90 = -45,
// the limit on that side; one straight below gives 0.
void aim_head_at(GameFrame& f, const FrameObject& target) {
  each_of_kind(f, final_part::head, [&](FrameObject& h) {
    const double a = std::atan2(std::trunc(target.exact_y) - std::trunc(h.exact_y), std::trunc(target.exact_x) - std::trunc(h.exact_x)) *
                     kDegreesPerRadian;
    value(h, angle_term_b) = std::clamp(a - 90, -kHeadReach, kHeadReach);
  });
}

void floor_strike_step(GameFrame& f, Hashtable& s) {
  add(s, "wanim_sine", kSineRate * dt());
  if (key(s, "wanim_add") == 0) {
    set(s, "wbodx", key(s, "wcenter"));
    set(s, "wbody", key(s, "wcentery") + kStrikeBodyBelow);
    // The marker is made at 0, 0 and gets its real place from the tracking later in this tick,
    // unless he stands exactly at the centre.
    Sprite& marker = new_sprite(f, type_id::NPC, 0, 0, level_layer::collisions);
    value(marker, alt::NPC::type) = npc_kind::marker_41;
    prepare_strike_hands(f, s);
  }
  add(s, "wanim_add", frame_units());
  const double sine = key(s, "wanim_sine");
  bob_body_and_steady_head(f, kAnchorBob * sin_deg(sine));
  if (key(s, "wanim_add") < kWait) {
    add(s, "wanim_var2", frame_units());
    if (FrameObject* mother = first_of(f, type_id::Mother)) track_protagonist_with_hand(f, s, *mother);
  }
  // wanim_var2 paces the sparks. From 0 with steps of one, it reaches 1, sprays and drops to -3,
  // then sprays again at 0 and drops to -4, and so on every fourth tick. After clock 500 nothing
  // raises it, so the sparks stop.
  if (FrameObject* marker = first_marker(f); marker != nullptr && key(s, "wanim_var2") >= 0) {
    add(s, "wanim_var2", -kSparkStep);
    spray_strike_sparks(f, s, *marker);
  }
  // Moving the clock to 530 lets the strike fall once; the remaining 70 units are the pause before
  // the state ends.
  if (key(s, "wanim_add") >= kStrike && key(s, "wanim_add") < kStruck) {
    set(s, "wanim_add", kStruck);
    set(s, "wbodx", key(s, "wcenter"));
    set(s, "wbody", key(s, "wcentery"));
    value(*first_of(f, type_id::Scroll), alt::Scroll::shake) = kShake;
    strike_floor(f, s);
  }
  if (key(s, "wanim_add") >= kEnd) end_state(f, s, FinalBossState::idle);
}

}  // namespace final_boss_kit
