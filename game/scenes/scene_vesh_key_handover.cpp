// The island town's key hand-overs (rooms 15+, 18+ and the first scene of 25+): actor 1 speaks,
// then a second line, and the protagonist is given the town's key: the HUD's item notice and the
// scene key "got_vesh_key", on the skip as well.

#include "game/player/player.h"
#include "game/scenes/scenes.h"
#include "game/scenes/vesh_scene_parts.h"
#include "runtime/scene/hashtable.h"

namespace {

constexpr double kSpeaker = vesh::kRoomSpeaker;
// The second line comes in [5, 10); the scene ends from 15.
constexpr double kSecondLine = 5, kSecondLineEnd = 10, kDone = 15;
// The item notice the HUD reads: the town's key.
constexpr const char* kKeyNotice = "5,4,681,0";

struct HandOver {
  double facing;
  double opening_text, opening_dx, opening_dy;
  double second_dx, second_dy;  // text 680 at the first Demo of the frame
};
constexpr HandOver kRoom15{-1, 689, -240, -212, -200, -242};
constexpr HandOver kRoom18{1, 682, -200, -212, -200, -242};
constexpr HandOver kRoom25{1, 677, -240, -242, -240, -242};

void give_key(GameFrame& f) {
  vesh::finish(f);
  text(*first_of(f, type_id::ControlState), alt::ControlState::notice_request) = kKeyNotice;
  if (Hashtable* scene = f.scene_variables()) scene->set_double_if_absent_cached(HT_SLOT(), "got_vesh_key", 0);
}

void hand_over(GameFrame& f, const HandOver& h) {
  if (vesh::starting(f, true)) {
    scenes::start_clock(f);
    f.params.count = 0;
    show_skip_prompt(f);
    value(scenes::movement_box(f), alt::Mother::direction) = h.facing;
    vesh::bubble_of(f, kSpeaker, h.opening_text, h.opening_dx, h.opening_dy);
  }
  if (scenes::one_shot_span(f, kSecondLine, kSecondLineEnd)) {
    if (FrameObject* first = vesh::first_demo(f)) vesh::bubble(f, *first, 680, h.second_dx, h.second_dy);
  }
  if (scenes::clock(f) >= kDone) {
    give_key(f);
    return;
  }
  scenes::advance_clock(f, true);
  if (!scenes::skip_confirmed(f)) return;
  give_key(f);
  scenes::for_each_driver(f, kSpeaker, [](FrameObject& d) { vesh::pose_with(d, "Default", 0, 0); });
}

}  // namespace

namespace vesh {

void room15_key_scene(GameFrame& f) { hand_over(f, kRoom15); }
void room18_key_scene(GameFrame& f) { hand_over(f, kRoom18); }
void room25_key_scene(GameFrame& f) { hand_over(f, kRoom25); }

}  // namespace vesh
