// Room 37, the clearing machine's arena: the room builds the machine (its NPC box and 26 parts,
// most with blade sub-parts), the ally and a soldier as scene actors and the gadget marker, and
// switches the set piece on; walking in past x 1870 walls the arena, writes a checkpoint and plays
// the boss scene, whose keys show the machine, open the floor and bring the camera to the arena;
// after the fight the closing scene plays and the arena is cleared.

#include "game/areas/area04/blade_machine.h"

#include "game/areas/owner_bodies.h"
#include "game/cutscenes/cutscene_keys.h"
#include "game/cutscenes/cutscenes.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "runtime/scene/sprite.h"

namespace {

using namespace machine;

constexpr double kWalkInX = 1870;
// Written into a box's wall_id, this value is how the walls made here are found again, both to
// avoid a second one and to remove them after the fight.
constexpr double kArenaWallValue = 989;
constexpr double kMachineHealth = 1000, kDemoMachineHealth = 600;
constexpr double kMachineSize = 96;
constexpr int kRaisedFloorFrame = 66;
constexpr double kRaiseBy = 192;
constexpr double kOverlayFloorY = 2158;
constexpr double kQuadsAtTextEnd = 1234;
const char* const kMachineWeaknesses = "1,1,0,1,1,1,0,1,1,1";

bool is_arena_wall(const FrameObject& o) { return value(o, alt::ObstacleBox::wall_id) == kArenaWallValue; }
// The cast is unchecked, so the object passed in must be a Sprite; the callers here pass
// RoomProps.
bool is_raised_floor(const FrameObject& p) {
  const Sprite& s = static_cast<const Sprite&>(p);
  return s.animation_is("4") && s.get_frame() == kRaisedFloorFrame;
}

// A part of "Carver", invisible and without collision, on the sprites layer.
Sprite& carver_piece(GameFrame& f, double x, double y, double number, int frame) {
  Sprite& p = new_sprite(f, type_id::BossPart, x, y, level_layer::sprites);
  value(p, part_kind) = number;
  p.set_animation("Carver");
  p.set_collision_type(0);
  p.force_frame(frame);
  // Pieces are built at the room's start but stay hidden until the scene's keys have show_parts
  // reveal them.
  p.set_visible(false);
  return p;
}

// Segments 1, 5, 9, 13 and 18 carry a limb and its hand; every segment carries two wheels.
void carver_make_blade_parts(GameFrame& f, double number, int segment) {
  const double at_x = f.width;
  // The digger comes on top of this segment's usual pieces, not instead of them: the loop below
  // still runs.
  if (number == part::last_loose) {
    Sprite& digger = carver_piece(f, at_x, 2880, number, 10);
    value(digger, role_in_kind) = part::digger;
    if (FrameObject* tavik = first_of(f, type_id::Tavik)) digger.move_behind(*tavik);
  }
  const bool armed = segment == 1 || segment == 5 || segment == 9 || segment == 13 || segment == 18;
  for (int j = 1; j <= 4; ++j) {
    // An unarmed segment skips the limb and the hand and gets two wheels; an armed one gets all
    // four pieces. Over the 18 segments that makes 5 * 4 + 13 * 2 = 46 pieces, without the digger.
    if (j <= 2 && !armed) continue;
    const int frame = j == 1 ? carver_frame::limb : (j == 2 ? carver_frame::limb_hand : carver_frame::wheel);
    Sprite& p = carver_piece(f, at_x, 2880, number, frame);
    // The pieces share their segment's part number, so this role, 1 to 4, is what tells them apart
    // from one another.
    value(p, role_in_kind) = j;
    if (j == 1) p.set_width(static_cast<float>(p.get_width() + 64));
    if (j >= 3) p.move_to_back();
  }
}

// The running counts of the build: the links' reach shrinks link by link, the segments are
// numbered from 1.
struct BuildCounts {
  // One BuildCounts lives through the whole build loop, so these values carry over from part to
  // part and depend on the parts being shaped in rising order.
  double link_reach = 1;
  double segment = 0;
};

void carver_shape_part(GameFrame& f, Sprite& p, int k, BuildCounts& counts) {
  constexpr int kFrames[] = {0, 7, 6, 5, 5, 5, 1, 3, 4};
  // Part numbers start at 1, so entry 0 of the table is never used. Part 6 takes frame 1, for
  // example, and every part from 9 up takes frame 2.
  p.force_frame(k <= 8 ? kFrames[k] : 2);
  if (k == 2) {
    value(p, arm_target_x) = 22;
    value(p, push) = 140;
    value(p, ease_rate) = 15;
  } else if (k >= 3 && k <= 5) {
    double& size = counts.link_reach;
    // The step comes before the use, so parts 3, 4 and 5 get 0.75, 0.5 and 0.25, and the starting
    // 1 is never given out.
    size -= 0.25;
    value(p, swing_reach) = size;
  } else if (k == 6) {
    // The target and the eased position start out equal, so the part has no distance to catch up
    // at first.
    value(p, target_x) = 2760;
    value(p, target_y) = 1080;
    value(p, eased_x) = 2760;
    value(p, eased_y) = 1080;
    value(p, segment_flag) = 1;
  } else if (k >= 9) {
    double& segment = counts.segment;
    // Part 9 becomes segment 1 and part 26 segment 18, the last of the armed ones.
    segment += 1;
    value(p, segment_flag) = 1;
    carver_make_blade_parts(f, k, trunc_i32(segment));
  }
}

void carver_build_body(GameFrame& f, Sprite& machine_npc) {
  // build_machine has already written the normal 1000 to both values when it calls this, so the
  // demo's 600 replaces it; health and maxhealth change together so that the machine still starts
  // full.
  if (global_number(f, global_value::demo_mode) == 1) {
    value(machine_npc, alt::NPC::health) = kDemoMachineHealth;
    value(machine_npc, alt::NPC::maxhealth) = kDemoMachineHealth;
  }
  BuildCounts counts;
  for (int i = 1; i <= 26; ++i) {
    const double number = i;
    Sprite& p = carver_piece(f, 0, 10, number, 1);
    // Each part goes behind those made before it. This happens before carver_shape_part makes the
    // wheels, which are then sent to the back in their turn and so end up behind their own
    // segment.
    p.move_to_back();
    // A random starting phase for each part keeps them from all rocking in step.
    value(p, rocking_phase) = random_int(kFullTurn);
    carver_shape_part(f, p, i, counts);
  }
  Sprite& ally = new_sprite(f, type_id::N_Harrik2, 1824, 0, level_layer::sprites);
  Sprite& ally_actor = new_sprite(f, type_id::Demo, 1824, 0, level_layer::sprites);
  // The actor is tied to its character by the character's identity value, so the character has to
  // be created first. The soldier below is paired in the same way, under id 2.
  value(ally_actor, alt::Demo::uid) = ally.get_identity_value();
  value(ally_actor, alt::Demo::id) = 1;
  value(ally_actor, alt::Demo::direction) = -1;
  text(ally_actor, alt::Demo::animation) = "Scared";
  Sprite& soldier = new_sprite(f, type_id::N_Soldier, 1520, 0, level_layer::sprites);
  Sprite& soldier_actor = new_sprite(f, type_id::Demo, 1520, 0, level_layer::sprites);
  value(soldier_actor, alt::Demo::uid) = soldier.get_identity_value();
  value(soldier_actor, alt::Demo::id) = 2;
  soldier.move_to_back();
  if (FrameObject* tavik = first_of(f, type_id::Tavik)) ally.move_behind(*tavik);
  // In the boss rush the ally is hidden rather than left out, so the actor's uid still belongs to
  // an existing sprite.
  if (story_has(f, HT_SLOT(), story_flag::bossrush)) ally.set_visible(false);
  Sprite& marker = new_sprite(f, type_id::Effects, -100, 0, level_layer::text);
  marker.set_animation("FlashPointer");
  value(marker, alt::Effects::type) = machine_kind::gadget_marker;
}

void build_machine(GameFrame& f) {
  set_level_flag(f, level_flag::blade_machine, true);
  Sprite& n = new_sprite(f, type_id::NPC, 0, 0, level_layer::collisions);
  value(n, alt::NPC::type) = machine_kind::hit_box;
  value(n, alt::NPC::vulnerable) = 0;
  // The size is kept twice, in the NPC's own values here and in the sprite's width and height
  // below; change both together.
  value(n, alt::NPC::width) = kMachineSize;
  value(n, alt::NPC::height) = kMachineSize;
  n.set_width(static_cast<float>(kMachineSize));
  n.set_height(static_cast<float>(kMachineSize));
  value(n, alt::NPC::maxhealth) = kMachineHealth;
  value(n, alt::NPC::health) = kMachineHealth;
  value(n, alt::NPC::drop) = 0;
  value(n, alt::NPC::seeme) = 1;
  value(n, alt::NPC::deathstyle) = 2;
  value(n, alt::NPC::deathpause) = 0;
  text(n, alt::NPC::weaknesses) = kMachineWeaknesses;
  carver_build_body(f, n);
}

void arena_wall(GameFrame& f) {
  Sprite& wall = new_sprite(f, type_id::ObstacleBox, 2912, 976, level_layer::collisions);
  wall.set_width(64);
  wall.set_height(192);
  value(wall, alt::ObstacleBox::wall_id) = kArenaWallValue;
}

void carver_arena_open_floor(GameFrame& f) {
  const Layer* overlay = &f.layer(level_layer::overlay);
  for_each_instance(f, type_id::RoomProp, [overlay](FrameObject& p) {
    if (p.layer == overlay && p.exact_y < kOverlayFloorY) p.destroy();
  });
  for_each_instance(f, type_id::SolidWall, [](FrameObject& w) {
    // The wall is recognised by its exact position alone, so moving it in the room's layout would
    // leave the floor closed.
    if (w.exact_x == 1920 && w.exact_y == 64) w.destroy();
  });
}

void carver_arena_pan(GameFrame& f) {
  hold_arena_camera(f);
  shake_view(f, 10);
  value(protagonist(f), alt::Mother::stayroom) = 1;
  f.params.count = 0;
  section4_pan_scroll_to_point(f);
  // Until the machine's behaviour is none, the key stays and the pan runs again in each pass. Then
  // the key goes, which ends the pan, and the scene's clock is set to 1000 to carry on from there.
  if (behaving(f, MachineBehaviour::none)) {
    remove(f, Key::fanny2);
    if (FrameObject* scroll = first_of(f, type_id::Scroll)) value(*scroll, alt::Scroll::slidex) = 1760;
    set(f, CutsceneKey::cutscene, 1000);
  }
}

void show_parts(GameFrame& f, bool front) {
  for_each_instance(f, type_id::BossPart, [front](FrameObject& p) {
    // With front set this picks kinds up to 22, without it kinds from 23 up, so the two calls
    // together reveal every part once.
    if ((kind_of(p) <= 22) == front) p.set_visible(true);
  });
}
bool any_parts(GameFrame& f, bool front) {
  return count_where(f, type_id::BossPart, SelectionStart::select_all, [front](FrameObject& p) { return (kind_of(p) <= 22) == front; }) > 0;
}

void carver_arena_setup(GameFrame& f) {
  Hashtable* story = f.story_flags();
  FrameObject& m = protagonist(f);
  // A room start builds the machine once: not again while one stands or was made in this pass.
  int32_t& built = f.state<BladeMachineState>().built_pass;
  if (global_number(f, global_value::level_started) == 0 && !story_has(f, HT_SLOT(), "forest_carver") &&
      built != f.frame_counter && !any_machine_npc(f)) {
    built = f.frame_counter;
    build_machine(f);
  }
  // The key is used up only when there are parts to show; if it comes before they exist, it waits
  // for a later pass.
  if (has(f, Key::fanny) && any_parts(f, true)) {
    remove(f, Key::fanny);
    show_parts(f, true);
    text(*first_of(f, type_id::ViewAnchor), alt::ViewAnchor::newsong).clear();
    global_number(f, global_value::slow_motion_timer) = 75;
    carver_arena_open_floor(f);
  }
  if (has(f, Key::fanny3) && any_parts(f, false)) {
    remove(f, Key::fanny3);
    show_parts(f, false);
  }
  if (has(f, Key::fanny2)) carver_arena_pan(f);
  const bool rush = story_has(f, HT_SLOT(), story_flag::bossrush);
  // The boss rush skips the walk: 1868 is 2 left of kWalkInX, so the walk-in test further down
  // succeeds in this same call. That test sets "-forest_carver", which keeps him from being moved
  // here again.
  if (!story_has(f, HT_SLOT(), "-forest_carver") && rush) {
    m.set_position(1868, 2064);
    value(m, alt::Mother::direction) = -1;
    value(m, alt::Mother::x) = m.exact_x;
    value(m, alt::Mother::y) = m.exact_y;
    insert(f, CutsceneKey::skippo2, 0);
    if (FrameObject* scroll = first_of(f, type_id::Scroll)) {
      scroll->set_position(m.exact_x, m.exact_y - 360);
      // The camera's place, its goal and its forced position all get the same value, so it starts
      // on him without travelling. With him at y 2064 it stands at 1704.
      for (auto slot : {alt::Scroll::x, alt::Scroll::gox, alt::Scroll::forcex}) value(*scroll, slot) = scroll->exact_x;
      for (auto slot : {alt::Scroll::y, alt::Scroll::goy, alt::Scroll::forcey}) value(*scroll, slot) = scroll->exact_y;
    }
  }
  // The upper bound makes this a single jump: once the clock reads 2000 the condition fails and
  // the scene runs on normally.
  if (rush && get(f, CutsceneKey::cutscene) >= 1060 && get(f, CutsceneKey::cutscene) < 2000) {
    set(f, CutsceneKey::cutscene, 2000);
    set(f, CutsceneKey::cutscene_skip, 2000);
  }
  if (story == nullptr) return;
  bool walled = false;
  // This first step doesn't wait for the action flag, so the wall can go up some passes before the
  // scene starts.
  if (!story->has("-forest_carver") && m.exact_x < kWalkInX) {
    story->set_double_if_absent("-forest_carver", 1);
    arena_wall(f);
    walled = true;
  }
  // The boss scene starts only while the action runs, so the fight's flag never stands without it.
  if (story->has("-forest_carver") && !story->has("forest_carver") && m.exact_x < kWalkInX &&
      level_flag_on(f, level_flag::world)) {
    // The checkpoint is requested while "-forest_carver" is set and "forest_carver" is not. In
    // that state a room start builds the machine again, and being left of kWalkInX starts the
    // scene again, but the step that first put up the wall is skipped; the count below makes up
    // for that.
    save_game_call(f, -1);
    load_cutscene_scripts_call2(f, "carverboss", "carverboss2");
    start_cutscene_call(f, 1);
    // Setting this closes the block for good, so the floor pieces below are raised by 192 only
    // once. It also stops the machine from being built again.
    story->set_double_if_absent("forest_carver", 1);
    story->set_double_if_absent("-forest_carver9", 1);
    // One wall stands however the arena was entered.
    if (!walled &&
        count_where(f, type_id::ObstacleBox, SelectionStart::select_all, [](FrameObject& o) { return is_arena_wall(o); }) == 0) {
      arena_wall(f);
    }
    for_each_instance(f, type_id::RoomProp, [](FrameObject& p) {
      if (is_raised_floor(p)) p.set_y(p.exact_y - kRaiseBy);
    });
  }
}

void carver_arena_cleanup(GameFrame& f) {
  for_each_instance(f, type_id::RoomProp, [](FrameObject& p) {
    if (is_raised_floor(p)) p.destroy();
  });
  // Outside a challenge level the health goes back to 100; in one, the health left after the fight
  // is kept.
  if (global_number(f, global_value::challenge_level) == 0) value(*first_of(f, type_id::ViewAnchor), alt::ViewAnchor::health) = 100;
  for_each_instance(f, type_id::ObstacleBox, [](FrameObject& o) {
    if (is_arena_wall(o)) o.destroy();
  });
}

}  // namespace

void carver_arena_events(GameFrame& f) {
  FrameObject& m = protagonist(f);
  if (has(f, Key::demquads)) {
    remove(f, Key::demquads);
    // The key was removed just before, so one request gives one drop, centred half his height
    // above his position.
    drop_quads_call(f, m.exact_x, m.exact_y - sprite_of(m).get_height() / 2, 20);
  }
  // The set-up runs in each pass until "forest_carver3" exists. The steps below act on its value:
  // 1 stands for a fight just won, and 2 for a win already dealt with.
  if (!story_has(f, HT_SLOT(), "forest_carver3")) carver_arena_setup(f);
  const double won = story_number(f, HT_SLOT(), "forest_carver3");
  // A demo asks for a restart from the start frame and plays no closing scene.
  if (won == 1 && global_number(f, global_value::demo_mode) == 1) {
    global_number(f, global_value::restart_request) = 1;
    global_number(f, global_value::restart_param) = 0;
    f.pending_frame_index = kStartFrameIndex;
  }
  if (won == 1 && global_number(f, global_value::demo_mode) == 0) {
    pause_all_channels();
    // The scene variables are emptied before the closing scene is loaded and started; done later,
    // this would also wipe whatever the new scene had put there.
    if (Hashtable* scene = f.scene_variables()) scene->clear();
    set_level_flag(f, level_flag::blade_machine, false);
    if (Hashtable* story = f.story_flags()) {
      story->set_string(story_flag::party, "4,2");
      // Moving from 1 to 2 keeps this block from running again in the next pass, while the flag's
      // presence still holds the set-up off.
      story->set_double("forest_carver3", 2);
    }
    load_cutscene_scripts_call(f, "carverboss3");
    start_cutscene_call(f, 1);
    carver_arena_cleanup(f);
  }
  const double text_id = global_number(f, global_value::last_text_id);
  // Any text id other than 0 and kQuadsAtTextEnd turns him round, 1 becoming -1 and back;
  // kQuadsAtTextEnd leaves his facing alone and resets Tavik instead.
  if (text_id != 0 && text_id != kQuadsAtTextEnd) value(m, alt::Mother::direction) = -value(m, alt::Mother::direction);
  if (text_id == kQuadsAtTextEnd) {
    if (FrameObject* tavik = first_of(f, type_id::Tavik)) {
      sprite_of(*tavik).set_animation("Idle");
      // The restart makes Idle begin from its start even if it was already the current animation.
      sprite_of(*tavik).restart_animation();
    }
  }
}
