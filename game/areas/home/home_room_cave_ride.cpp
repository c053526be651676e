// The village room "23+", the cave ride of the homecoming: on arrival the scene "avslut_cave"
// starts, six gadgets travel across the view on a wavy path dropping debris that rides with them
// and smokes, the backdrops pan and the view flickers; the scene's "silencing" ends the ride and
// starts the cracks (home_room_cave_cracks.cpp), its "goroom" moves on to "24+".

#include <algorithm>
#include <array>

#include "game/areas/home/home.h"
#include "game/areas/home/home_internal.h"
#include "game/areas/home/home_story_rooms.h"
#include "game/cutscenes/cutscenes.h"
#include "game/kit/fight_tools.h"
#include "game/kit/spawners.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/scenery.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/kinds.h"
#include "runtime/scene/backdrop.h"
#include "runtime/scene/layer.h"

namespace {

constexpr int kTravellers = 6;
constexpr double kTravellerSpacing = 470;
// Six spacings, so a gadget that leaves on the right and is set back by this much lands exactly
// one spacing (470) behind the last of the row, and the gaps stay even lap after lap.
constexpr double kWrapLength = kTravellers * kTravellerSpacing;  // 2820
constexpr int kTravellerFrame = 71;
// A drop clock value too large to run out within a lap: it falls by 60 a second, so 1000 lasts
// about 16.7 s, while a lap of 2820 at 1600 a second takes about 1.76 s.
constexpr double kNoDropYet = 1000;
constexpr double kTravelSpeed = 1600, kPanSpeed = 800, kDesertPanSpeed = 400;
constexpr double kBackdropWrap = 256;
constexpr double kWaveHeight = 128;
constexpr double kRideRumblePeriod = 0.16, kExplosionPeriod = 0.12, kFlickerPeriod = 0.28;
constexpr int kDebrisFrame = 28, kSmokeFrame = 44;
constexpr double kSmokeClockStep = 2.2;
constexpr double kTicksPerSecond = 60;
constexpr int kMaxTravellers = 16;  // more than the room makes; the depth sort reads no further

double view_w(GameFrame& f) { return global_number(f, global_value::view_width); }
double view_h(GameFrame& f) { return global_number(f, global_value::view_height); }

bool is_traveller(const FrameObject& o) { return value(o, alt::Gadget::kind) == cave_kind::travelling_gadget; }
bool is_debris(const FrameObject& o) { return value(o, alt::Effects::type) == cave_kind::ride_debris; }
bool is_smoke(const FrameObject& o) { return value(o, alt::Effects::type) == cave_kind::ride_smoke; }
// The debris a gadget dropped carries the gadget's index (its value 7, distinct for the six).
bool debris_of(const FrameObject& debris, const FrameObject& gadget) {
  // The type test has to come first, since other Effects use the same value for other things:
  // smoke counts ticks in it and a crack keeps its sign of -1 or 1 there, either of which could
  // equal a gadget's index.
  return is_debris(debris) && value(debris, alt::Effects::variable) == value(gadget, alt::Gadget::value7);
}

// Builds the ride once, on the room's first update. The gadgets start at x 0, 470 and so on to
// 2350, and their indexes 0 to 5 tie the debris to them later.
void create_room_23_scenery(GameFrame& f) {
  double counter = 0;
  for (int i = 0; i < kTravellers; ++i) {
    Sprite& g = new_sprite(f, type_id::Gadget, counter * kTravellerSpacing, 0, level_layer::sprites);
    value(g, alt::Gadget::kind) = cave_kind::travelling_gadget;
    value(g, alt::Gadget::value7) = counter;
    g.force_frame(kTravellerFrame);
    value(g, alt::Gadget::value12) = kNoDropYet;
    // Each new gadget goes behind those before it, so the rightmost is the deepest, the same order
    // that order_travel_gadgets restores on each pass.
    g.move_to_back();
    counter += 1;
  }
  const int w = trunc_i32(view_w(f)), h = trunc_i32(view_h(f));
  auto backdrop = [&](int type, double x, double y, int layer) -> TiledBackdrop& { return doubled_backdrop(f, type, x, y, layer); };
  TiledBackdrop& desert = backdrop(type_id::DesertBackdrop, 0, 720, level_layer::far);
  desert.set_width(w);
  desert.set_height(h);
  home::tint_keeping_alpha(desert, 238, 96, 96);
  TiledBackdrop& upper = backdrop(type_id::PanningBackdrop, 0, 656, level_layer::front);
  upper.set_texture_angle(kHalfTurn);
  upper.set_offset(0, 192);
  upper.set_width(w);
  upper.set_height(256);
  // The opposite signs make the two strips' texture positions run opposite ways: the upper one's
  // grows and the lower one's falls, to go with the half turn given to the upper texture.
  value(upper, alt::PanningBackdrop::direction) = -1;
  TiledBackdrop& lower = backdrop(type_id::PanningBackdrop, 0, view_h(f) - 192 + 720, level_layer::front);
  lower.set_offset(0, 192);
  lower.set_width(w);
  lower.set_height(256);
  value(lower, alt::PanningBackdrop::direction) = 1;
  Sprite* dark = make_effect(f, 0, 0, level_layer::front);
  dark->force_frame(effect_frame::screen_overlay);
  dark->set_width(static_cast<float>(w));
  dark->set_height(static_cast<float>(h));
  home::tint_keeping_alpha(*dark, 24, 16, 24);
}

// Destroys Gadgets and Effects but no backdrops. Those stay in place, and stand still once
// "panning" is gone, because their offsets are set only while that key exists.
void clear_room_23_ride(GameFrame& f) {
  for_each_instance(f, type_id::Gadget, [](FrameObject& g) {
    if (is_traveller(g) || value(g, alt::Gadget::kind) == cave_kind::ride_debris) g.destroy();
  });
  for_each_instance(f, type_id::Effects, [](FrameObject& e) {
    if (is_debris(e) || is_smoke(e) || value(e, alt::Effects::cutscene) == cave_kind::scene_made) e.destroy();
  });
}

// Keeps each gadget's time share of the phase below 1 by taking off a whole turn, which leaves the
// sine unchanged, so the path shows no jump. One subtraction is enough while a pass lasts less
// than a second. The ride's rumble and passing explosions are timed here as well.
void advance_travel_phase(GameFrame& f) {
  for_each_instance(f, type_id::Gadget, [](FrameObject& g) {
    if (is_traveller(g) && value(g, alt::Gadget::value9) >= 1) value(g, alt::Gadget::value9) -= 1;
  });
  HomeStoryRoomsState& st = f.state<HomeStoryRoomsState>();
  if (st.ride_rumble.due(f.total_time, kRideRumblePeriod)) {
    const int r = random_int(31);
    // The 50.0 keeps the division in floating point, giving 0.50 to 0.80; with whole numbers it
    // would come out as 0.
    play_channel_sound_call(f, sound_id::egg_crack, (50.0 + r) / 100, 0, -7, sound_channel::shot, {type_id::Gadget});
  }
  if (st.ride_explosion.due(f.total_time, kExplosionPeriod)) {
    const int ry = random_int(trunc_i32(view_h(f)));
    const int rx = random_int(trunc_i32(view_w(f)));
    Sprite* e = make_effect(f, rx, ry, level_layer::sprites);
    e->set_animation("Explosion 2");
    value(*e, alt::Effects::movedir) = 0;
    value(*e, alt::Effects::movespeed) = 1400 + random_int(200);
  }
}

// The first update of new debris: its sound and a spray of particles.
void land_travel_gadget_debris(GameFrame& f, FrameObject& g) {
  // All new debris of this gadget is marked through variable5, but the sound and particles come
  // once, from the first one found.
  FrameObject* first = nullptr;
  for_each_instance(f, type_id::Effects, [&](FrameObject& d) {
    if (!debris_of(d, g) || value(d, alt::Effects::variable5) != 0) return;
    value(d, alt::Effects::variable5) = 1;
    if (first == nullptr) first = &d;
  });
  if (first != nullptr) {
    const double x = first->exact_x, y = first->exact_y;
    play_sound_call(f, sound_id::crumble, 0.68, x, -6, {type_id::Effects, type_id::Gadget});
    spawn_random_call(f, "Front", x, y, "#Value2,21,#Value4,2,#Value5,1", {type_id::Effects, type_id::Gadget});
  }
  // Has to run before the caller sets the gadget back: afterwards x is below this limit, and the
  // debris would be carried along to the left end instead of being removed.
  if (g.exact_x >= view_w(f) + kTravellerSpacing) {
    for_each_instance(f, type_id::Effects, [&](FrameObject& d) {
      if (debris_of(d, g)) d.destroy();
    });
  }
}

// One gadget's step: its debris is placed, then landed or removed, then the gadget wraps, and last
// its drop clock is tested. New debris is therefore first placed on the following pass.
void move_travel_gadget_debris(GameFrame& f, FrameObject& g) {
  Sprite& gs = sprite_of(g);
  const double angle = gs.get_angle();
  for_each_instance(f, type_id::Effects, [&](FrameObject& d) {
    if (!debris_of(d, g)) return;
    // The debris sits rigidly on the gadget, at a fixed distance and a fixed angle relative to it.
    // With the gadget at 10 degrees, variable2 at 80 and a reach of 100, it lies at (0, +100) from
    // the gadget.
    const double t = angle + value(d, alt::Effects::variable2);
    const double reach = value(d, alt::Effects::variable3);
    d.set_position(g.exact_x + reach * cos_deg(t), g.exact_y + reach * sin_deg(t));
    d.set_angle(static_cast<float>(angle + value(d, alt::Effects::variable4) * kQuarterTurn));
    // Depends on the gadgets' depth order being settled already; moving a gadget to the back after
    // this would part it from its debris.
    d.move_in_front(g);
  });
  land_travel_gadget_debris(f, g);
  if (g.exact_x >= view_w(f) + kTravellerSpacing) {
    g.set_x(g.exact_x - kWrapLength);
    // After the wrap this gadget has the smallest x, and the smallest x belongs in front of the
    // other travellers. The sort for this pass is already done, so it is moved by hand.
    g.move_to_front();
    // Starts the clock for this lap's single drop: 10 to 79 ticks, or about 0.17 to 1.32 s, which
    // is less than the 1.76 s of a lap. Before its first wrap a gadget drops nothing.
    value(g, alt::Gadget::value12) = 10 + random_int(70);
  }
  if (value(g, alt::Gadget::value12) <= 0) {
    const int layer = g.layer != nullptr ? g.layer->index : level_layer::sprites;
    // Parked out of the way until the next pass, when move_travel_gadget_debris sets its real
    // position before land_travel_gadget_debris reads it for the sound and the particles.
    Sprite* d = make_effect(f, kParkedX, 0, layer);
    value(*d, alt::Effects::type) = cave_kind::ride_debris;
    d->set_animation("Default3");
    d->force_frame(kDebrisFrame);
    value(*d, alt::Effects::variable) = value(g, alt::Gadget::value7);
    // Where it sits on the gadget: an angle, a reach of 0 to 127 and a number of quarter turns.
    // They are drawn once and kept while the debris lives.
    value(*d, alt::Effects::variable2) = random_int(kFullTurn);
    value(*d, alt::Effects::variable3) = random_int(128);
    value(*d, alt::Effects::variable4) = random_int(4);
    value(g, alt::Gadget::value12) = kNoDropYet;
  }
}

// Settles the depth of all travellers first and only then runs their debris steps, because those
// insert debris directly in front of its gadget.
void order_travel_gadgets(GameFrame& f) {
  std::array<FrameObject*, kMaxTravellers> sorted{};
  int n = 0;
  for_each_instance(f, type_id::Gadget, [&](FrameObject& g) {
    if (is_traveller(g) && n < kMaxTravellers) sorted[static_cast<size_t>(n++)] = &g;
  });
  // By x, equal ones in their list order: an insertion sort, as std::stable_sort would take a
  // buffer from the heap every pass.
  for (int i = 1; i < n; ++i) {
    FrameObject* moving = sorted[static_cast<size_t>(i)];
    int j = i;
    for (; j > 0 && moving->exact_x < sorted[static_cast<size_t>(j - 1)]->exact_x; --j) {
      sorted[static_cast<size_t>(j)] = sorted[static_cast<size_t>(j - 1)];
    }
    sorted[static_cast<size_t>(j)] = moving;
  }
  // Going from left to right, each move puts the next gadget behind the earlier ones, so the
  // rightmost ends up at the very back.
  for (int i = 0; i < n; ++i) sorted[static_cast<size_t>(i)]->move_to_back();
  for_each_numbered(f, type_id::Gadget, [&](FrameObject& g) {
    if (is_traveller(g)) move_travel_gadget_debris(f, g);
  });
}

// One puff on the debris whose smoke clock had come round when the cycle began: each of them
// gives 2.2 of its clock, the puff rises from the first.
void emit_debris_smoke(GameFrame& f, InstanceList& debris) {
  // All the kept debris pays for each puff, not just the one it rises from. With six Gadgets a
  // cycle costs 13.2 ticks, so a clock that stood at 0 comes round again after 0.22 s.
  for_each_selected(debris, [](FrameObject& d) { value(d, alt::Effects::variable7) -= kSmokeClockStep; });
  FrameObject& first = *first_selected(debris);
  Sprite* s = make_effect(f, trunc_i32(first.exact_x), trunc_i32(first.exact_y), level_layer::sprites);
  value(*s, alt::Effects::type) = cave_kind::ride_smoke;
  s->force_frame(kSmokeFrame);
  s->set_width(static_cast<float>(s->width * 4));
  s->set_height(static_cast<float>(s->height * 4));
  s->set_angle(static_cast<float>(random_int(kFullTurn)));
  value(*s, alt::Effects::resize) = -100;
  value(*s, alt::Effects::opacity) = 110;
  value(*s, alt::Effects::subopacity) = 200;
  value(*s, alt::Effects::movedir) = 80 + random_int(55);
  value(*s, alt::Effects::movespeed) = 1000 + random_int(600);
}

// While any debris's smoke clock has come round: one puff per Gadget of the room (every one of
// them, not only the travellers), all on the debris chosen at the start.
void emit_debris_smoke_cycle(GameFrame& f) {
  const int gadgets = f.instances(type_id::Gadget).size();
  // The clocks are tested once, before the loop, so debris stays in the list even when the first
  // puff has taken its clock below zero.
  with_kept(
      f, type_id::Effects, SelectionStart::select_all,
      [](FrameObject& d) { return is_debris(d) && value(d, alt::Effects::variable7) >= 0; },
      [&](InstanceList& debris) {
        for (int i = 0; i < gadgets; ++i) emit_debris_smoke(f, debris);
      });
}

// Brings positions back into the range between -256 and 256, for example -260 to -4. The second
// loop cannot undo the first, whose results are at most 0. One step per pass is enough as long as
// a pass moves the texture by less than 256.
void wrap_panning_backdrops(GameFrame& f) {
  for_each_instance(f, type_id::PanningBackdrop, [](FrameObject& b) {
    double& at = value(b, alt::PanningBackdrop::texture_position);
    if (at <= -kBackdropWrap) at += kBackdropWrap;
  });
  for_each_instance(f, type_id::PanningBackdrop, [](FrameObject& b) {
    double& at = value(b, alt::PanningBackdrop::texture_position);
    if (at >= kBackdropWrap) at -= kBackdropWrap;
  });
}

int travellers(GameFrame& f) {
  return count_where(f, type_id::Gadget, SelectionStart::select_all, [](FrameObject& g) { return is_traveller(g); });
}

// One pass of the ride, in a fixed order: x moves first, then the wave gives height and tilt from
// the new x, then depth, wrapping and drops follow, and smoke comes last, from debris already in
// place.
void run_room_23_travel(GameFrame& f, Hashtable& scene) {
  if (scene.get_number_cached(HT_SLOT(), "panning") <= -kBackdropWrap) scene.add_double_cached(HT_SLOT(), "panning", kBackdropWrap);
  FrameObject& scroll = *first_of(f, type_id::Scroll);
  if (travellers(f) > 0) {
    for_each_instance(f, type_id::Gadget, [&](FrameObject& g) {
      if (!is_traveller(g)) return;
      g.set_x(g.exact_x + dt() * kTravelSpeed);
    });
    shake_view(scroll, 5, random_int(10));
    for_each_instance(f, type_id::PanningBackdrop, [](FrameObject& b) {
      value(b, alt::PanningBackdrop::texture_position) -= dt() * kPanSpeed * value(b, alt::PanningBackdrop::direction);
    });
    for_each_instance(f, type_id::Gadget, [](FrameObject& g) {
      if (is_traveller(g)) value(g, alt::Gadget::value9) += dt();
    });
    advance_travel_phase(f);
  }
  // Counted afresh, and the division and sorting below are skipped when no traveller is left.
  // Debris, smoke and backdrops are still updated after this block.
  if (travellers(f) > 0) {
    const double w = view_w(f), h = view_h(f);
    for_each_instance(f, type_id::Gadget, [&](FrameObject& g) {
      if (!is_traveller(g)) return;
      double& phase = value(g, alt::Gadget::value8);
      // Phase in whole turns: one wave spans two view widths and the time share adds one turn a
      // second. With a view 1280 wide, a gadget at x 640 and value9 at 0 has phase 0.25, the sine
      // is 1, and it sits 128 below the path's middle.
      phase = static_cast<double>(static_cast<float>(g.exact_x) / static_cast<float>(2 * w)) + value(g, alt::Gadget::value9);
      g.set_position(g.exact_x, kWaveHeight * sin_deg(phase * kFullTurn) + h * 0.5 + 720);
      // The tilt swings between -7 and 29 degrees, 55 degrees of phase behind the height.
      g.set_angle(static_cast<float>(11 - 18 * sin_deg(phase * kFullTurn - 55)));
      // Counted down before order_travel_gadgets, which tests it, so a clock that runs out drops
      // its debris on this same pass.
      value(g, alt::Gadget::value12) -= dt() * kTicksPerSecond;
    });
    order_travel_gadgets(f);
  }
  for_each_instance(f, type_id::Effects, [](FrameObject& d) {
    if (is_debris(d)) value(d, alt::Effects::variable7) += dt() * kTicksPerSecond;
  });
  emit_debris_smoke_cycle(f);
  for_each_instance(f, type_id::Effects, [](FrameObject& s) {
    if (!is_smoke(s)) return;
    value(s, alt::Effects::variable) += dt() * kTicksPerSecond;
    s.set_x(s.exact_x + dt() * kTravelSpeed);
  });
  for_each_instance(f, type_id::PanningBackdrop, [](FrameObject& b) {
    static_cast<TiledBackdrop&>(b).set_offset(static_cast<float>(value(b, alt::PanningBackdrop::texture_position)), 192);
  });
  wrap_panning_backdrops(f);
}

// Runs on each pass of the room, during the cracks as well as the ride. The opacity of 10 to 39
// also stays behind in the shared scratch global, and goes into the property text twice, so both
// opacity settings start equal.
void flicker(GameFrame& f) {
  if (!f.state<HomeStoryRoomsState>().cave_flicker.due(f.total_time, kFlickerPeriod)) return;
  double& opacity = global_number(f, global_value::scratch_state);
  opacity = 10 + random_int(30);
  const std::string n = number_to_string(opacity);
  FrameObject& anchor = *first_of(f, type_id::ViewAnchor);
  spawn_effect_call(f, "Front", anchor.exact_x, anchor.exact_y,
                    property_text({"AnimFrame,23,Width,1280,Height,720,#Type,16,#Opacity,", n, ",Opacity,", n,
                                   ",145,Back,#SubOpacity,200"}));
}

}  // namespace

// The scene keys act as switches here: the presence of "panning" runs the ride and that of
// "cracks" runs the cracks, whatever their values.
void home_room_23_events(GameFrame& f) {
  Hashtable* scene = f.scene_variables();
  if (scene == nullptr) return;
  if (home::room_starts(f)) {
    load_cutscene_scripts_call(f, "avslut_cave");
    start_cutscene_call_flag(f, 1, 0);
    play_music_layers_call(f, 0, 60, 2, 0);
    value(*first_of(f, type_id::Tavik), alt::Tavik::offy) = kHomecomingFigureDrop;
    // Set before the test further down, so the ride's first step already runs on the arrival pass.
    scene->set_int_if_absent_cached(HT_SLOT(), "panning", 0);
    create_room_23_scenery(f);
  }
  // Handled before the "panning" block, so the ride takes no further step once its gadgets are
  // cleared. The value 1 in "cracks" asks for the first crack, which is made on this same pass.
  if (scene->has_cached(HT_SLOT(), "silencing")) {
    scene->remove("panning");
    scene->remove("silencing");
    scene->set_int_if_absent_cached(HT_SLOT(), "cracks", 1);
    scene->set_int_if_absent_cached(HT_SLOT(), "cracks2", 0);
    clear_room_23_ride(f);
  }
  if (scene->has_cached(HT_SLOT(), "panning")) {
    scene->add_double_cached(HT_SLOT(), "panning", -dt() * kDesertPanSpeed);
    const float pan = static_cast<float>(scene->get_number_cached(HT_SLOT(), "panning"));
    for_each_instance(f, type_id::DesertBackdrop, [&](FrameObject& b) { static_cast<TiledBackdrop&>(b).set_offset(pan, 0); });
    run_room_23_travel(f, *scene);
  }
  flicker(f);
  // The key is set to 0, not removed, when a request has been met, so existing cracks go on
  // growing and sliding between requests.
  if (scene->has_cached(HT_SLOT(), "cracks")) {
    run_room_23_cracks(f, *scene);
  }
  if (scene->has_cached(HT_SLOT(), "goroom")) {
    // Removed first, so that one "goroom" makes one room change request.
    scene->remove("goroom");
    home::request_room_change(f, "99,house,24+,1,0,1");
  }
}
