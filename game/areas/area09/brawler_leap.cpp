// The brawler's leap: from the storey above, he leaps onto the floor panel over the protagonist's
// head, lands with a thud and dust, and rips the panel up.

#include "game/areas/area09/brawler.h"
#include "game/areas/owner_bodies.h"
#include "game/kit/fight_tools.h"
#include "game/objects/alterable_names/world_objects.h"

namespace {

using namespace brawler;
namespace P = alt::Gadget::FloorPanel;

// The clock: 1 in the air, 2 on landing, the pull from 20, 100 once pulled, the end at 180.
enum class LeapStep : int { start = 0, airborne = 1, landed = 2, pull = 20, pulled = 100, done = 180 };
constexpr double at(LeapStep s) { return static_cast<double>(s); }

bool is_panel(const FrameObject& g) {
  return !g.is_destroyed() && value(g, alt::Gadget::kind) == gadget_kind::knock_loose_block;
}

// The jump toward the first panel the protagonist stands below; every such panel is marked.
void start_leap_path(GameFrame& f) {
  with_kept(
      f, type_id::Gadget, SelectionStart::keep,
      [](FrameObject& g) { return is_panel(g) && value(g, P::below_panel) == 1; },
      [&](InstanceList& panels) {
        FrameObject& g = *first_selected(panels);
        const FrameObject& b = boss(f);
        const double peak_x = static_cast<double>((static_cast<float>(g.exact_x) + static_cast<float>(b.exact_x)) * 0.5f);
        start_brawler_bezier(f, 0, 3, b.exact_x, b.exact_y, g.exact_x, g.get_box_edge(BoxEdge::top), peak_x, b.exact_y - 160);
        for_each_selected(panels, [](FrameObject& p) { value(p, P::leap_target) = 1; });
      });
}

void land(GameFrame& f) {
  each_body(f, [](Sprite& s) { show_from_start(s, "Fury Land"); });
  add(f, Key::move2, 1);
  const FrameObject& b = boss(f);
  play_sound_call(f, sound_id::thump, 0.7, b.exact_x, 1, {type_id::NPC});
  play_sound_call(f, sound_id::from_number(92), 1.7, b.exact_x, 0, {type_id::NPC});
  spawn_random_call(f, "Sprites", b.exact_x, b.exact_y, property_text({"#Value2,3"}), {type_id::NPC});
  shake_view(f, 10);
}

// At the third frame of the pull the marked panels come loose, each toward its boss's side.
void pull_floor_panel(GameFrame& f) {
  each_body(f, [](Sprite& s) {
    if (!s.animation_is("Fury Pull")) show_from_start(s, "Fury Pull");
  });
  if (!body_shows(f, "Fury Pull", 3)) return;
  with_kept(
      f, type_id::Gadget, SelectionStart::select_all,
      [](FrameObject& g) { return is_panel(g) && value(g, P::leap_target) == 1; },
      [&](InstanceList& panels) {
        set(f, Key::move2, at(LeapStep::pulled));
        for_each_selected(panels, [](FrameObject& p) { value(p, P::below_panel) = 0; });
        for_each_selected(panels, [](FrameObject& p) { value(p, P::pulled) = 1; });
        for_each_selected(panels, [&](FrameObject& p, int i) {
          value(p, P::leap_target) = value(*partner(f, type_id::NPC, i), N::direction);
        });
        global_number(f, global_value::slow_motion_timer) = 25;
      });
}

}  // namespace

namespace brawler {

void brawler_move_leap(GameFrame& f) {
  if (get(f, Key::move2) == at(LeapStep::start)) {
    add(f, Key::move2, 1);
    play_sound_call(f, sound_id::gong, 0.7, boss(f).exact_x, -3, {type_id::NPC});
    each_body(f, [](Sprite& s) { show_from_start(s, "Fury Leap"); });
    face_protagonist(f);
    start_leap_path(f);
  }
  if (get(f, Key::move2) == at(LeapStep::airborne) && get(f, Key::lerp) == 1) land(f);
  if (get(f, Key::move2) >= at(LeapStep::landed)) {
    add(f, Key::move2, dt() * 60);
    each_body(f, [](Sprite& s) {
      if (s.animation_is("Fury Land") && s.get_frame() > 4) s.force_frame(4);
    });
    if (get(f, Key::move2) >= at(LeapStep::pull) && get(f, Key::move2) < at(LeapStep::pulled)) pull_floor_panel(f);
  }
  each_body(f, [](Sprite& s) {
    if (s.animation_is("Fury Pull") && s.get_frame() == 8) show_from_start(s, "Fury Idle");
  });
  if (get(f, Key::move2) >= at(LeapStep::done)) end_move(f, 20);
}

}  // namespace brawler
