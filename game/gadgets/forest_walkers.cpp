// Forest walkers (kind 51): once seen, a walker steps along the ground at its own speed, crunches
// the decorations and alien pods in its way, and leaves goop and young trees behind. It is gone
// once a step finds it out of view, after three steps without ground, or past x 7800 where the
// room's "forestcontrol" holds it back.

#include <cmath>

#include "game/gadgets/gadget_steps.h"
#include "game/player/movement_box.h"
#include "game/rooms/named_objects.h"

namespace {

namespace W = alt::Gadget::ForestWalker;

constexpr double kStepDrop = 32;
constexpr int kMostLift = 64;
constexpr double kStepsWithoutGround = 3;
constexpr double kForestEdgeX = 7800;
constexpr double kReachX = 48, kReachY = 256;
constexpr int kDebrisPerCrunch = 5;
constexpr double kGoopSpacing = 180, kTreeSpacing = 250;
constexpr int kGoopSpread = 60, kTreeSpread = 90;
constexpr double kTrailBack = 64;
constexpr int kTreeGroups = 4;
constexpr int kTreeGroupPieces[kTreeGroups] = {2, 4, 4, 2};
const char* const kTreeGroupLooks[kTreeGroups] = {"1", "2", "3", "4"};

// A walker destroyed earlier in the pass (out of view, off a ledge, past the forest's edge) still
// walks for the rest of it: it crunches what it reached and leaves its trail.
bool walking(const FrameObject& w) { return v(w, W::seen) == 1 && v(w, W::start_delay) <= 0; }

bool in_view(GameFrame& f, const FrameObject& w) {
  const FrameObject& anchor = *first_of(f, type_id::ViewAnchor);
  return w.exact_x >= anchor.exact_x && w.exact_x < anchor.exact_x + global_number(f, global_value::view_width) &&
         w.exact_y >= anchor.exact_y && w.exact_y < anchor.exact_y + global_number(f, global_value::view_height);
}

void step(GameFrame& f, FrameObject& w) {
  if (player::overlaps_solid(f, w)) {
    v(w, W::no_ground_steps) = 0;
    for (int i = 0; i < kMostLift; ++i) {
      w.set_y(w.exact_y - 1);
      if (!player::overlaps_solid(f, w)) break;
    }
  }
}

// The walker the n-th object tested meets: the n-th walking one, cycling.
FrameObject* nth_walker(GameFrame& f, int n) {
  const int count = gadget_steps::each_gadget_where(f, walking, [](FrameObject&) {});
  if (count == 0) return nullptr;
  FrameObject* found = nullptr;
  gadget_steps::each_gadget_where(f, walking, [&](FrameObject& w, int i) {
    if (i == n % count) found = &w;
  });
  return found;
}

bool within_reach(const FrameObject& o, const FrameObject& w) {
  return std::abs(o.exact_x - w.exact_x) <= kReachX && std::abs(o.exact_y - w.exact_y) <= kReachY;
}

// The crunch is panned at the first tree piece, wherever the walker is.
void crunch(GameFrame& f, double x, double y) {
  const double pan_x = first_of(f, type_id::GadgetPiece)->exact_x;
  play_channel_sound_call(f, sound_id::goop, (1100 + random_int(200)) / 1000.0, pan_x, -10, sound_channel::walker_crunch,
                          {type_id::Gadget});
  std::string& list = f.state<GadgetState>().key;
  std::string digits;
  for (int i = 0; i < kDebrisPerCrunch; ++i) {
    const int a = -400 - random_int(600);
    const int b = random_int(700) - 350;
    const int c = -75 - random_int(75);
    list = "Animation,Default2,AnimFrame,63,Width*,1.5,Height*,1.5,#Angle,200,#Resize,";
    list += number_to_string_into(c, digits);
    list += ",#MoveDir,";
    list += number_to_string_into(b, digits);
    list += ",#MoveSpeed,1800,#Gravity,";
    list += number_to_string_into(a, digits);
    spawn_effect_call(f, level_layer::collisions, x, y, list, {type_id::Gadget});
  }
}

void clear_the_way(GameFrame& f) {
  int n = 0;
  for_each_instance(f, type_id::AnimatedDecor, [&](FrameObject& decor) {
    FrameObject* w = nth_walker(f, n++);
    if (w == nullptr || !within_reach(decor, *w)) return;
    decor.destroy();
    crunch(f, gadget_steps::box_centre_x(decor), gadget_steps::box_centre_y(decor));
  });
  static const std::string kPod = "Alien Controller";
  n = 0;
  for_each_instance(f, type_id::Effects, [&](FrameObject& e) {
    if (!sprite_of(e).animation_is(kPod)) return;
    FrameObject* w = nth_walker(f, n++);
    if (w == nullptr || !within_reach(e, *w)) return;
    e.destroy();
    FrameObject* first = nth_walker(f, 0);
    crunch(f, gadget_steps::box_centre_x(*first), gadget_steps::box_centre_y(*first));
  });
}

// A random spot behind a walker: the mirror sign drawn first, then the offsets.
struct Spot {
  double x, y, sign;
};
Spot trail_spot(const FrameObject& w) {
  const double sign = random_int(2) == 0 ? 1 : -1;
  const int dy = random_int(64);
  const int dx = random_int(128);
  return {w.exact_x - kTrailBack + dx, w.exact_y + dy, sign};
}

void leave_trail(GameFrame& f) {
  gadget_steps::each_gadget_where(f, walking, [](FrameObject& w) {
    v(w, W::goop_counter) += std::abs(v(w, W::speed)) * dt();
    v(w, W::tree_counter) += std::abs(v(w, W::speed)) * dt();
  });
  FrameObject* first = nullptr;
  gadget_steps::each_gadget_where(f, [](FrameObject& w) { return walking(w) && v(w, W::goop_counter) >= 0; },
                                  [&](FrameObject& w) {
                                    v(w, W::goop_counter) -= kGoopSpacing + random_int(kGoopSpread);
                                    if (first == nullptr) first = &w;
                                  });
  if (first != nullptr) {
    const Spot s = trail_spot(*first);
    spawn_t223_objects_call(f, 1, Value(std::string("Far")), s.x, s.y, "5", s.sign, 0);
  }
  // The walkers due a tree group are chosen before their counters go down, and keep planting it.
  const auto planting = [](FrameObject& w) { return walking(w) && v(w, W::tree_counter) >= 0; };
  with_kept(f, type_id::Gadget, SelectionStart::keep, planting, [&](InstanceList& planters) {
    for_each_selected(planters, [](FrameObject& w) { v(w, W::tree_counter) -= kTreeSpacing + random_int(kTreeSpread); });
    const bool skip = random_int(3) == 0;
    for_each_selected(planters, [&](FrameObject& w) {
      v(w, W::tree_group) += skip ? 2 : 1;
      if (v(w, W::tree_group) >= kTreeGroups + 1) v(w, W::tree_group) -= kTreeGroups;
    });
    for (int group = 1; group <= kTreeGroups; ++group) {
      FrameObject* at = nullptr;
      for_each_selected(planters, [&](FrameObject& w) {
        if (at == nullptr && v(w, W::tree_group) == group) at = &w;
      });
      if (at == nullptr) continue;
      const Spot s = trail_spot(*at);
      spawn_t223_objects_call(f, kTreeGroupPieces[group - 1], Value(std::string("Back")), s.x, s.y,
                              kTreeGroupLooks[group - 1], s.sign, 0);
    }
  });
}

}  // namespace

void forest_walker_group(GameFrame& f) {
  for_each_selected(f.instances(type_id::Gadget), [](FrameObject& w) { v(w, W::in_view) = 0; });
  gadget_steps::each_gadget_where(f, [&](FrameObject& w) { return in_view(f, w); }, [](FrameObject& w) {
    v(w, W::in_view) = 1;
    if (v(w, W::seen) != 0) return;
    v(w, W::seen) = 1;
    v(w, W::tree_group) = 1;
  });
  gadget_steps::each_gadget_where(f, [](FrameObject& w) { return v(w, W::seen) == 1 && v(w, W::start_delay) > 0; },
                                  [](FrameObject& w) { v(w, W::start_delay) -= frame_units(); });
  gadget_steps::each_gadget_where(f, walking, [](FrameObject& w) {
    w.set_position(w.exact_x + v(w, W::speed) * dt(), w.exact_y + kStepDrop);
    v(w, W::no_ground_steps) += 1;
  });
  gadget_steps::each_gadget_where(f, walking, [&](FrameObject& w) {
    if (v(w, W::in_view) == 0) {
      w.destroy();
      return;
    }
    step(f, w);
  });
  gadget_steps::each_gadget_where(f, [](FrameObject& w) { return v(w, W::no_ground_steps) == kStepsWithoutGround; },
                                  [](FrameObject& w) { w.destroy(); });
  if (scene_has(f, HT_SLOT(), "forestcontrol")) {
    gadget_steps::each_gadget_where(f, [](FrameObject& w) { return w.exact_x > kForestEdgeX && v(w, W::in_view) >= 1; },
                                    [](FrameObject& w) { w.destroy(); });
  }
  clear_the_way(f);
  leave_trail(f);
}
