#pragma once
// The stage of the tools' tests: the protagonist's stage with a floor, the wrench owned, and
// helpers to place wrench points, rails and enemies with exact boxes and to read what the tools
// made.

#include "game/player/player_test_support.h"
#include "game/player/tool_steps.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"

namespace player_test {

namespace CS = alt::ControlState;
namespace T = alt::Tavik;
namespace R = alt::Randoms;
namespace WP = alt::Gadget::WrenchPoint;

class ToolStage : public FloorStage {
 public:
  ToolStage() {
    story().set_string_if_absent("tools", "1,0,0,0,");
    story().set_string("tools", "1,0,0,0,");
    m(M::direction) = 1;
    value(arm(), alt::PlayerArm::tool) = 1;  // the wrench selected: its group runs
    set_flag(level_flag::wrench_tool, true);
  }

  // A press of a control in this update (its hold time is one update's growth).
  void press(alt::ValueSlot slot) { hold(slot) = frame_units(); }

  // Tavik showing `animation` at `frame` (stopped there).
  void show(const char* animation, int frame) {
    tavik().set_animation(animation);
    tavik().force_frame(frame);
  }

  // A wrench point (a Gadget of kind 0) at (x, y).
  Sprite* wrench_point(double x, double y, double id = 0) {
    Sprite* g = place(type_id::Gadget, x, y);
    value(*g, alt::Gadget::kind) = gadget_kind::pulley;
    value(*g, WP::bolt_id) = id;
    return g;
  }
  // A rail from (x, y), `length` long, along `angle` degrees (y down).
  Sprite* rail(double x, double y, double length, double angle, const char* bar = "Blue Bar") {
    Sprite* g = place(type_id::Gadget, x, y);
    value(*g, alt::Gadget::kind) = gadget_kind::polarity_bar;
    g->set_animation(bar);
    g->set_width(static_cast<float>(length));
    g->set_angle(static_cast<float>(angle));
    return g;
  }
  // An enemy whose collision box is exactly (left, top, width, height); its size values match.
  Sprite* enemy(double left, double top, double width, double height) {
    Sprite* n = shaped(type_id::NPC, left, top, width, height);
    value(*n, alt::NPC::width) = width;
    value(*n, alt::NPC::height) = height;
    return n;
  }

  std::vector<Sprite*> hitboxes() {
    std::vector<Sprite*> out;
    for (Sprite* r : created(type_id::Randoms)) {
      if (value(*r, R::type) == random_type::hitbox) out.push_back(r);
    }
    return out;
  }
};

}  // namespace player_test
