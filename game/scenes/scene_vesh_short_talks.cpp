// The island town's two scenes of one line each: room 3+'s step 2 (the ally speaks) and room 4+
// (actor 4 speaks). Each shows the skip prompt, opens its text box at the speaker and ends 14 ticks
// of clock time after the box has closed.

#include "game/player/player.h"
#include "game/scenes/scenes.h"
#include "game/scenes/vesh_scene_parts.h"

namespace {

// The scene ends in the window [15, 20).
constexpr double kEndFrom = 15, kEndBefore = 20;
// A skip leaves the ally (actor 3) idle in its shirt, whoever spoke.
constexpr double kAlly = 3;

struct ShortTalk {
  double facing, speaker, text_id, dx, dy;
};
constexpr ShortTalk kRoom3Step2{1, 3, 540, -120, -180};
constexpr ShortTalk kRoom4{-1, 4, 607, -120, -240};

void short_talk(GameFrame& f, const ShortTalk& talk) {
  if (vesh::starting(f, true)) {
    scenes::start_clock(f);
    value(scenes::movement_box(f), alt::Mother::direction) = talk.facing;
    f.params.count = 0;
    show_skip_prompt(f);
    vesh::bubble_of(f, talk.speaker, talk.text_id, talk.dx, talk.dy);
  }
  if (scenes::span_reached(f, kEndFrom, kEndBefore)) vesh::finish(f);
  scenes::advance_clock(f, true);
  if (!scenes::skip_confirmed(f)) return;
  vesh::finish(f);
  scenes::for_each_driver(f, kAlly, [](FrameObject& d) { vesh::pose_with(d, "Shirt Idle", 0, 0); });
}

}  // namespace

namespace vesh {

void room3_step2(GameFrame& f) { short_talk(f, kRoom3Step2); }
void room4_scene(GameFrame& f) { short_talk(f, kRoom4); }

}  // namespace vesh
