#pragma once
// A stepped Level in a room of the tests' choosing, with the story scenes' root set off and its
// scene groups called one update at a time, as the protagonist's supergroup would.

#include <string>
#include <vector>

#include "game/kit/event_kit.h"
#include "game/kit/testing/level_fixture.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/kinds.h"
#include "game/scenes/scenes.h"
#include "runtime/scene/sprite.h"

namespace scenes_test {

struct SceneStage {
  level_test::LevelFixture level{level_test::LevelStart::game};

  SceneStage(const std::string& area, const std::string& room, double selector = 0) {
    level.step();
    at(area, room, selector);
  }
  void at(const std::string& area, const std::string& room, double selector = 0) {
    level.text(location(), alt::LocationObject::area) = area;
    level.text(location(), alt::LocationObject::room) = room;
    level.value(anchor(), alt::ViewAnchor::scene_step) = selector;
    level.value(anchor(), alt::ViewAnchor::scene_timer) = 0;
    level.set_flag(level_flag::npc_scenes, true);
  }
  FrameObject& anchor() { return level.first(type_id::ViewAnchor); }
  FrameObject& location() { return level.first(type_id::LocationObject); }
  Sprite& hero() { return static_cast<Sprite&>(level.first(type_id::Tavik)); }
  double& clock() { return level.value(anchor(), alt::ViewAnchor::scene_timer); }
  double selector() { return level.value(anchor(), alt::ViewAnchor::scene_step); }
  // Whether a scene has put up its skip prompt.
  bool skip_prompt_shown() {
    for (FrameObject* p : level.all(type_id::HudPiece)) {
      if (level.value(*p, alt::HudPiece::kind) == hud_piece_kind::skip_prompt) return true;
    }
    return false;
  }
  const std::string& request() { return level.text(location(), alt::LocationObject::room_change_request); }

  // Whether each update counts as a pass of the frame (the edge-triggered tests read the count).
  bool count_passes = false;

  // One update of the root, then the new objects join their lists as the frame's commit does.
  void update() {
    if (count_passes) ++level.f.frame_counter;
    level.call(npc_scenes_group);
    level.commit();
  }
  // Updates until `done` holds, at most `limit` of them; returns the updates run.
  template <class Done>
  int update_until(Done done, int limit = 3000) {
    int n = 0;
    while (!done() && n < limit) {
      update();
      ++n;
    }
    return n;
  }
  // A skip prompt as the HUD shows one.
  void add_skip_prompt() {
    Sprite* prompt = level.place(type_id::HudPiece, 0, 0, level_layer::top);
    level.value(*prompt, alt::HudPiece::kind) = hud_piece_kind::skip_prompt;
  }
  // The player confirms the skip prompt: it says so for one update, then the HUD marks it done.
  void skip() {
    set_skip_state(1);
    update();
    set_skip_state(2);
  }
  void set_skip_state(double state) {
    for (FrameObject* p : level.all(type_id::HudPiece)) {
      if (level.value(*p, alt::HudPiece::kind) == hud_piece_kind::skip_prompt) {
        level.value(*p, alt::HudPiece::SkipPrompt::skip_state) = state;
      }
    }
  }
};

// The text ids of the dialogue lines on the stage, in the order made.
inline std::vector<double> texts(level_test::LevelFixture& level) {
  std::vector<double> ids;
  for (FrameObject* m : level.all(type_id::MenuElement)) ids.push_back(level.value(*m, alt::MenuElement::text_id));
  return ids;
}

// The Demo driver with this "id" that is not destroyed, or null.
inline FrameObject* driver(level_test::LevelFixture& level, double id) {
  for (FrameObject* d : level.all(type_id::Demo)) {
    if (level.value(*d, alt::Demo::id) == id && !d->is_destroyed()) return d;
  }
  return nullptr;
}

// An actor the room placed: its sprite and its driver at (x, y), bound by identity.
inline FrameObject& place_actor(level_test::LevelFixture& level, int type, double x, double y, double id) {
  Sprite* who = level.place(type, x, y);
  Sprite* d = level.place(type_id::Demo, x, y);
  level.value(*d, alt::Demo::uid) = who->get_identity_value();
  level.value(*d, alt::Demo::id) = id;
  return *d;
}

}  // namespace scenes_test
