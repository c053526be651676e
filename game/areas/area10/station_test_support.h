#pragma once
// The station's test stage: the final area's stage in a station room ("midway"), its passes
// advancing the frame's running time by 1/60 s, with the station's room events, the section root or
// one group run pass by pass.

#include <string>

#include "game/areas/area10/area10_test_support.h"
#include "game/areas/area10/station.h"

namespace area10_test {

struct StationStage : FinaleStage {
  explicit StationStage(const char* room = "7+", uint32_t seed = 12345) : FinaleStage(false, StateStage::seeded(seed)) {
    text(*location, alt::LocationObject::area) = "midway";
    text(*location, alt::LocationObject::room) = room;
    view = place(type_id::ViewAnchor, 0, 0, level_layer::non_layout);
    set_key("basefx_vol", 5);  // the effects audible
  }
  // One pass of `group` (the room events when none is given), the frame's clock advanced.
  void tick(void (*group)(GameFrame&) = run_section10_station_room_events, int n = 1) {
    for (int i = 0; i < n; ++i) {
      f.frame_counter += 1;
      f.total_time += 1.0 / 60;
      call(group);
      commit();
      global(global_value::level_started) = 1;
    }
  }
  // The section root, with the frame's clock advanced.
  void root(int n = 1) { tick(run_section10_events, n); }
  Sprite* actor(double x, double y) {
    Sprite* a = place(type_id::Demo, x, y, level_layer::collisions);
    value(*a, alt::Demo::id) = 1;
    return a;
  }
  Sprite* zone(double kind, double x, double y, double w, double h) {
    Sprite* z = place(type_id::TriggerZone, x, y, level_layer::collisions);
    value(*z, alt::TriggerZone::kind) = kind;
    z->set_width(static_cast<float>(w));
    z->set_height(static_cast<float>(h));
    return z;
  }
  int gadgets_of(double kind) {
    int n = 0;
    for (FrameObject* g : all(type_id::Gadget)) n += !g->is_destroyed() && value(*g, alt::Gadget::kind) == kind ? 1 : 0;
    return n;
  }
  int sounds_of(int sound) {
    int n = 0;
    for (const auto& played : sounds()) n += played.sound == sound ? 1 : 0;
    return n;
  }
  FrameObject* view = nullptr;
};

}  // namespace area10_test
