#pragma once
// A stepped Level in a room of the tests' choosing, with the story scenes' root set off and its
// scene groups called one update at a time, as the protagonist's supergroup would.

#include <string>

#include "game/kit/event_kit.h"
#include "game/kit/testing/level_fixture.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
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
  const std::string& request() { return level.text(location(), alt::LocationObject::room_change_request); }

  // One update of the root, then the new objects join their lists as the frame's commit does.
  void update() {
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

}  // namespace scenes_test
