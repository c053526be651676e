#pragma once
// What the island town's scenes (area "vesh") and the home village's helicopter ride to the town
// share: the kinds only they make, the scene groups of each room, and the steps every one of
// their timelines is made of (for this directory only).

#include <cstdint>

#include "game/scenes/scene_conventions.h"

// The Effects kinds ("type") only these scenes make and read.
namespace scene_kind {
inline constexpr int32_t anchor_follower = -186;  // kept at the view's anchor (helicopter ride)
inline constexpr int32_t thrown_shirt = -77;  // the shirt thrown in the room 1+ conversation
inline constexpr int32_t summon_burst = -90;  // the burst that rises in the room 1+ summon
inline constexpr int32_t arena_lock = -2;  // the walls (ObstacleBox value 1) and doors (Gadget value 0) of room 25+
}  // namespace scene_kind

namespace vesh {

// Actor 1: the town's speaker that the rooms place (the conversation's Dunmo, the key holder).
inline constexpr double kRoomSpeaker = 1;

// Room 1+: the summon (selector 2) and the conversation (selector 1).
void room1_scene(GameFrame& f);
void room1_talk_scene(GameFrame& f);
// Room 3+: the four steps, by selector.
void room3_scene(GameFrame& f);
void room3_step1(GameFrame& f);
void room3_step2(GameFrame& f);
void room3_step3(GameFrame& f);
void room3_step4(GameFrame& f);
void room4_scene(GameFrame& f);
void room6_scene(GameFrame& f);
void room7_scene(GameFrame& f);
void room14_scene(GameFrame& f);
void room15_key_scene(GameFrame& f);
void room18_key_scene(GameFrame& f);
void room25_key_scene(GameFrame& f);
void room25_arena_scene(GameFrame& f);

// What the scene groups of these files keep between updates.
struct VeshScenesState {
  bool grask_arrived = false;  // the helicopter scene's actor 13 reached its mark
  double marked_x = 0;  // the x of the helicopter scene's actor 12, taken at 710
  double drawn_answer = 0;  // room 7+: the companion's guess at the answer, drawn at 50
  double answered = 0;  // room 1+: the question last answered (its reply is on its way)
};
VeshScenesState& state(GameFrame& f);

// The scene starts: the clock is 0 and, when the scene waits for it, the protagonist's walk to its
// mark (special state "walk to place") is over.
bool starting(GameFrame& f, bool after_walk);
// The first Demo of the frame (null when there is none).
FrameObject* first_demo(GameFrame& f);
// A speech bubble N at (dx, dy) of an actor: a dialogue line at the actor's position plus the
// offset, in whole pixels, on the text layer (a few answers use the HUD layer).
void bubble(GameFrame& f, FrameObject& who, double text_id, double dx, double dy, int layer = level_layer::text);
// The same at the first actor with this id; nothing when there is none. Returns whether it spoke.
bool bubble_of(GameFrame& f, double id, double text_id, double dx, double dy);
// Whether an actor with this id has arrived ("stopped" set, and it stays set after the arrival).
bool actor_stopped(GameFrame& f, double id);
// Whether any Demo of the frame has arrived.
bool any_actor_stopped(GameFrame& f);
// An actor's pose with the hand-over mode written: animation, "nextanim", the loop's frames (a
// negative frame leaves it).
void pose_with(FrameObject& demo, const char* animation, double nextanim, double animstart = -1, double animend = -1);
// A run or a walk to x at a speed, the loop from frame 0, dropping onto the floor on the way.
void run_to(FrameObject& demo, double to_x, double speed, const char* animation);

// The short scenes' ends: selector and clock 0, the protagonist released (on a skip with the HUD
// pieces selected, which changes nothing of the release), the cutscene mark off, the scene group off.
void finish(GameFrame& f);
// The story flag "key" changed by d, when it exists.
void add_story(GameFrame& f, const char* key, double d);
// The story flag "key" := n, only when it is absent.
void insert_story(GameFrame& f, const char* key, double n);
// A skip past the town's first scenes: its progress "vesh" := 9, where it is recorded.
void skip_town_progress(GameFrame& f);
// Every actor with this id is told to go.
void dismiss(GameFrame& f, double id);

}  // namespace vesh
