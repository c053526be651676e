// Stalks (kind 50): chains of up to seven 64-pixel segments that sway and, as the room's scene
// raises "lerp_stalk<k>" from 0 to 1, straighten up; fully raised, each armed segment bursts (two
// sounds, debris, smoke) and then spins and smokes for good. The room's scene keys say how many
// stalks there are ("stalks") and how far each is raised; the joints are passed along the chain in
// "x_stalk<k>" and "y_stalk<k>".

#include "game/gadgets/gadget_steps.h"
#include "game/kit/state_steps.h"

namespace {

namespace S = alt::Gadget::Stalk;

// Value 10. Bursting runs from 20 up to 60, over at 60 and above.
enum class StalkState : int { armed = 1, raised = 2, bursting = 20, burst_over = 60 };

// Caps the indices that get a joint: a segment numbered 7 or more still sways and bursts, but
// lay_out never positions it.
constexpr int kMostSegments = 7;
constexpr double kSegmentLength = 64;
constexpr double kSwayDegrees = 10, kSwayStep = 45, kSwayPerSecond = 80;
constexpr double kRaisedFrame = 6;
constexpr double kSpinPerSecond = 60;
constexpr double kSmokeEvery = 8;
constexpr double kSparkPeriod = 0.2;
constexpr int kDebris = 8;

// Builds the key in the one buffer kept in GadgetState and returns a reference to it, so the next
// call overwrites the text. Use each result before asking for another.
std::string& stalk_key(GameFrame& f, const char* prefix, int k) {
  std::string& key = f.state<GadgetState>().key;
  key = prefix;
  key += std::to_string(k);
  return key;
}

// Each segment of stalk k with index `index`.
template <class Fn>
int each_segment(GameFrame& f, int k, int index, Fn fn) {
  return gadget_steps::each_gadget_where(
      f, [&](FrameObject& g) { return v(g, S::number) == k && v(g, S::segment_index) == index; }, fn);
}

// The order matters: angles first, then the raise, then the joints from root to tip, because each
// joint is the end of the previous segment at this pass's angle.
void lay_out(GameFrame& f, int k) {
  Hashtable& scene = *f.scene_variables();
  scene.set_double_if_absent(stalk_key(f, "lerp_stalk", k), 0);
  const double lift = scene.get_number(stalk_key(f, "lerp_stalk", k));
  gadget_steps::each_gadget_where(f, [&](FrameObject& g) { return v(g, S::number) == k; }, [&](FrameObject& g) {
    const double rest = v(g, S::rest_angle);
    // The lift blends the rest angle towards -90, straight up: a rest of 30 gives 30 at lift 0, 30
    // - 120 * 0.5 = -30 at 0.5 and -90 at 1. The sway of up to 10 degrees either way is added at
    // any lift, each segment 45 degrees of phase behind the one below.
    sprite_of(g).set_angle(static_cast<float>(rest - (rest + kQuarterTurn) * lift +
                                              kSwayDegrees * sin_deg(v(g, S::sway_phase) - kSwayStep * v(g, S::segment_index))));
    v(g, S::sway_phase) += kSwayPerSecond * dt();
    if (v(g, S::sway_phase) >= kFullTurn) v(g, S::sway_phase) -= kFullTurn;
  });
  // Only a lift of exactly 1 raises the stalk (the scenes that charge it clamp it there).
  if (lift == 1) {
    // The test for armed keeps this a one-time step. The lift stays at 1 afterwards, and without
    // the test each pass would throw a bursting segment back to raised.
    gadget_steps::each_gadget_where(
        f, [&](FrameObject& g) { return v(g, S::number) == k && v(g, S::state) == as_number(StalkState::armed); },
        [](FrameObject& g) {
          sprite_of(g).force_frame(kRaisedFrame);
          v(g, S::state) = as_number(StalkState::raised);
        });
  }
  // The keys still hold the tip from the last pass. They must go first, or the set-if-absent below
  // would keep that tip and the root would be placed there.
  scene.remove(stalk_key(f, "x_stalk", k));
  scene.remove(stalk_key(f, "y_stalk", k));
  for (int index = 0; index < kMostSegments; ++index) {
    FrameObject* first = nullptr;
    const int placed = each_segment(f, k, index, [&](FrameObject& g) {
      if (first == nullptr) {
        first = &g;
        scene.set_double_if_absent(stalk_key(f, "x_stalk", k), v(g, S::root_x));
        scene.set_double_if_absent(stalk_key(f, "y_stalk", k), v(g, S::root_y));
      }
    });
    // A gap ends the chain: segments beyond it keep their old position, and the keys stay at the
    // end of the last segment placed.
    if (placed == 0) return;
    const double x = scene.get_number(stalk_key(f, "x_stalk", k));
    const double y = scene.get_number(stalk_key(f, "y_stalk", k));
    // Segments sharing an index all land on the same joint, but only the first one's angle leads
    // on to the next joint.
    each_segment(f, k, index, [&](FrameObject& g) { g.set_position(x, y); });
    const double a = sprite_of(*first).get_angle();
    scene.set_double(stalk_key(f, "x_stalk", k), first->exact_x + kSegmentLength * cos_deg(a));
    scene.set_double(stalk_key(f, "y_stalk", k), first->exact_y + kSegmentLength * sin_deg(a));
  }
}

void burst(GameFrame& f, FrameObject& g) {
  // Moving the state to 20 is what makes the burst happen once, since stalk_group calls this only
  // for states below 20.
  v(g, S::state) = as_number(StalkState::bursting);
  play_sound_call(f, sound_id::stalk_burst, 1.35, 0, -3, {type_id::Gadget});
  play_sound_call(f, sound_id::bounce, 1.35, 0, 0, {type_id::Gadget});
  spawn_effect_call(f, "Back", g.exact_x, g.exact_y, "AnimFrame,7,#Resize,1200,#Opacity,500,#SubOpacity,500", {type_id::Gadget});
  spawn_effect_call(f, "Back", g.exact_x, g.exact_y, "AnimFrame,12,#Opacity,200,#SubOpacity,900", {type_id::Gadget});
  std::string& list = f.state<GadgetState>().list;
  std::string digits;
  for (int i = 0; i < kDebris; ++i) {
    const int gravity = -500 - random_int(800);
    const int direction = random_int(1400) - 700;
    list = "AnimFrame,8,#MoveDir,";
    // Both numbers are converted in the same buffer, so the first has to be appended before the
    // second is made.
    list += number_to_string_into(direction, digits);
    list += ",#Gravity,";
    list += number_to_string_into(gravity, digits);
    list += ",Width*,0.5,Height*,0.5,#MoveSpeed,-1500,#Angle,800,#Resize,-150";
    spawn_effect_call(f, "Sprites", g.exact_x, g.exact_y, list, {type_id::Gadget});
  }
}

void smoke(GameFrame& f, FrameObject& g) {
  // The clock gains the frame units of each pass and a puff takes 8 off, so a clock at 3 drops to
  // -5 and needs 5 more units before the next puff. At most one puff comes per pass; any surplus
  // carries over.
  if (v(g, S::smoke_clock) < 0) return;
  const int speed = 600 + random_int(200);
  const int direction = 20 - random_int(220);
  std::string& list = f.state<GadgetState>().list;
  std::string digits;
  list = "Animation,Default3,AnimFrame,25,Width*,4,Height*,4,Opacity,0,#Opacity,0,#SubOpacity,-300,#Angle,400,#Resize,-150,#MoveDir,";
  list += number_to_string_into(direction, digits);
  list += ",#MoveSpeed,";
  list += number_to_string_into(speed, digits);
  spawn_effect_call(f, "Back", g.exact_x, g.exact_y, list, {type_id::Gadget});
  v(g, S::smoke_clock) -= kSmokeEvery;
}

}  // namespace

void stalk_group(GameFrame& f) {
  const int stalks = trunc_i32(scene_number(f, HT_SLOT(), "stalks"));
  for (int k = 1; k <= stalks; ++k) lay_out(f, k);
  const auto raised = [](FrameObject& g) { return v(g, S::state) >= as_number(StalkState::raised); };
  gadget_steps::each_gadget_where(f, raised, [](FrameObject& g) {
    v(g, S::smoke_clock) += frame_units();
    v(g, S::spin) += kSpinPerSecond * dt();
    // Replaces the angle lay_out has just set. The joints were already computed from the swaying
    // angle, so the chain keeps its shape while its segments turn in place.
    sprite_of(g).set_angle(static_cast<float>(v(g, S::spin)));
  });
  gadget_steps::each_gadget_where(f, raised, [](FrameObject& g) {
    if (v(g, S::spin) >= kFullTurn) v(g, S::spin) -= kFullTurn;
  });
  const auto bursting = [](FrameObject& g) {
    return v(g, S::state) >= as_number(StalkState::raised) && v(g, S::state) < as_number(StalkState::burst_over);
  };
  with_kept(f, type_id::Gadget, SelectionStart::keep, bursting, [&](InstanceList&) {
    // The condition accepts everything because the enclosing selection is already narrowed to the
    // segments from raised up to 60; armed ones must not advance.
    gadget_steps::each_gadget_where(f, [](FrameObject&) { return true; },
                                    [](FrameObject& g) { v(g, S::state) += frame_units(); });
    gadget_steps::each_gadget_where(f, bursting, [&](FrameObject& g) {
      if (v(g, S::state) < as_number(StalkState::bursting)) burst(f, g);
    });
    // One clock serves all stalks, so every bursting segment sparks in the same pass.
    if (every_seconds(f.state<GadgetState>().stalk_spark_clock, f.total_time, kSparkPeriod)) {
      gadget_steps::each_gadget_where(f, bursting, [&](FrameObject& g) {
        spawn_effect_call(f, "Back", g.exact_x, g.exact_y,
                          "AnimFrame,7,Width*,0.6,Height*,0.6,#Resize,1200,#SubOpacity,250,#Opacity,100,Opacity,50",
                          {type_id::Gadget});
      });
    }
  });
  gadget_steps::each_gadget_where(f, raised, [&](FrameObject& g) { smoke(f, g); });
}
