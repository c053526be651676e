/*
 * Positions, tints and animates the background of the current room, one pass per call of
 * weather_group. That function gathers the camera, view, baseline, frame time and story state into
 * a SceneryPass, then lets the room's area row pick which row function runs. A row function places
 * the parallax layers first and then the sky bands, because some bands read the bottom edge of a
 * layer that has just moved. Animation clocks and texture offsets live in the objects' own value
 * slots, so they carry over from pass to pass. Rain comes last and depends on a story flag instead
 * of the row.
 */
#include "game/scenery/area_scenery.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/areas/extra/extra.h"
#include "game/kit/event_kit.h"
#include "game/objects/object_types.h"
#include "runtime/platform/game_manager.h"
#include "runtime/platform/tokens.h"
#include "runtime/scene/backdrop.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/scenery.h"
#include "game/objects/alterable_names/world_objects.h"

namespace {

// Texture sizes the scrolling layers wrap at.
constexpr double kHazeWrap = 256.0;
// Taking one whole texture size off a scroll offset leaves the picture unchanged, so these values
// let the counters stay small without a visible jump.
constexpr double kRainWrap = 256.0;
constexpr double kStraitCloudWrap = 512.0;
constexpr double kDriftWrap = 64.0;

// The two rain layers keep their texture offset in the same slot; one loop serves both.
static_assert(alt::RainLayerA::offset == alt::RainLayerB::offset);

// The downcast is unchecked: pass only objects of a type whose instances really are tiled
// backdrops.
TiledBackdrop& backdrop(FrameObject& o) { return static_cast<TiledBackdrop&>(o); }

// Quotient in single precision, zero divisor NaN: the scenery's parallax rule.
double qf(double dividend, double divisor) { return divide_f32_or_nan(dividend, divisor); }

// The value is truncated before it is clamped, so fractions are dropped, not rounded: 30 percent
// is 76.5 and becomes 76.
uint8_t clamp255(double v) { return static_cast<uint8_t>(std::clamp(trunc_i32(v), 0, 255)); }
// An opacity in percent as an alpha byte, computed in single precision.
uint8_t alpha_from_percent(float percent) { return clamp255(static_cast<double>(percent / 100.0f * 255.0f)); }

// Alpha is carried over, so a tint does not disturb a layer whose opacity is being pulsed.
void set_rgb(FrameObject& o, uint8_t r, uint8_t g, uint8_t b) { o.color = Color{r, g, b, o.color.a}; }

// A list's first instance, or its default object; never null.
FrameObject& first_or_default(GameFrame& f, int type) {
  FrameObject* o = first_of(f, type);
  return o != nullptr ? *o : default_sprite_object();
}
// The n-th selected instance of a list, cycling, or its default object.
FrameObject& nth_selected_or_default(GameFrame& f, int type, int n) {
  // When the selection yields no object, the fallback is the list's first instance, and the
  // default object only after that.
  FrameObject* o = f.instances(type).get_nth_selected(n);
  return o != nullptr ? *o : first_or_default(f, type);
}

// The slot and the number are captured by value, so the returned predicate stays valid after this
// call. The comparison is exact, which suits slots that hold whole-number kinds and indexes.
auto value_is(alt::ValueSlot slot, double v) {
  return [slot, v](FrameObject& o) { return value(o, slot) == v; };
}
auto of_effect_kind(double kind) { return value_is(alt::Effects::type, kind); }

// What one pass of the group reads once.
struct SceneryPass {
  // Only the frame is bound here. The other fields stay zero until weather_group fills them, so
  // before that point only helpers that need nothing but the frame, such as destroy_all, give
  // useful results.
  explicit SceneryPass(GameFrame& frame) : f(frame) {}
  GameFrame& f;
  double ax = 0, ay = 0;  // the view anchor: the visible area's top-left corner
  double cx = 0, cy = 0;  // the parallax camera position
  double vw = 0, vh = 0, sh = 0;
  double fw = 0, fh = 0;
  double b = 0, b0 = 0;  // the scenery baseline, and it rounded down to whole screens
  // Rates in this file are written per second and multiplied by this, so speeds do not depend on
  // the frame rate.
  double dt = 0;
  int row = 0;
  bool paused = false;
  bool night_look = false;  // the first pass of a room at night
  bool night = false;
  std::string area, room;

  void place_at(int type, double x, double y) {
    for_each_instance(f, type, [&](FrameObject& o, int) { o.set_position(x, y); });
  }
  void colour_all(int type, uint8_t r, uint8_t g, uint8_t b_) {
    for_each_instance(f, type, [&](FrameObject& o, int) { set_rgb(o, r, g, b_); });
  }
  void destroy_all(int type) {
    for_each_instance(f, type, [](FrameObject& o, int) { o.destroy(); });
  }
  // The sky bands with one index.
  template <class Fn>
  void band(int index, Fn fn) {
    for_each_where(f, type_id::SkyBand, SelectionStart::keep, value_is(alt::SkyBand::band, index), fn);
  }
  void band_frame(int index, int frame) {
    band(index, [&](FrameObject& o, int) { sprite_of(o).force_frame(frame); });
  }
  void band_colour(int index, uint8_t r, uint8_t g, uint8_t b_) {
    band(index, [&](FrameObject& o, int) { set_rgb(o, r, g, b_); });
  }
  // A band centred on the view horizontally.
  void band_centred(int index, double left, double y) {
    // Half the band's width is taken off the view's centre: with a view 640 wide, left at 100 and
    // a band 800 wide, x is 320 + 100 - 400 = 20.
    band(index, [&](FrameObject& o, int) { o.set_position(vw * 0.5 + left - sprite_of(o).get_width() * 0.5, y); });
  }
  // A band laid under the i-th partner of a backdrop layer, then stretched when a width is given.
  void band_under(int index, int partner_type, double x, double lift, float width = kKeepWidth) {
    // Bands and partners are paired by their position in the lists. The partner's bottom edge is
    // read as it stands now, so the layer must be placed earlier in the same pass or the band
    // trails it by one frame. A positive lift raises the band so that it overlaps the layer by
    // that many pixels.
    band(index, [&](FrameObject& o, int i) {
      o.set_position(x, partner(f, partner_type, i)->get_box_edge(BoxEdge::bottom) - lift);
      if (width != kKeepWidth) sprite_of(o).set_width(width);
    });
  }
  // A negative number serves as the marker because no real width can equal it.
  static constexpr float kKeepWidth = -1.0f;
};

// Each cloud keeps its own state: variable is its x offset from the view anchor, variable2 its y
// offset and variable3 its speed. Since the offsets are relative to the anchor, clouds travel with
// the view and drift left across it.
void clouds(SceneryPass& s) {
  GameFrame& f = s.f;
  SelectionGuard guard(f, type_id::Effects, SelectionStart::keep);
  InstanceList& effects = f.instances(type_id::Effects);
  keep_selected(effects, of_effect_kind(effect_kind::cloud));
  for (FrameObject* o : effects.selected()) {
    using namespace alt::Effects;
    // The position is set from the offset before the offset moves, so a change made below,
    // including a wrap to the right side, shows in the next pass.
    o->set_position(s.ax + value(*o, variable), s.ay + value(*o, variable2));
    // Speed is divided by five: the 300 to 500 drawn below means roughly 60 to 100 pixels a
    // second.
    value(*o, variable) -= qf(value(*o, variable3) * s.dt, 5);
  }
  {
    // Clouds past the left edge come back from the right at a new height and speed; all the
    // heights are drawn before the speeds.
    SelectionGuard wrap_guard(f, type_id::Effects, SelectionStart::keep);
    keep_selected(effects, [](FrameObject& o) {
      // A cloud wraps once its offset is a full image width to the left. In a 640 wide view, a 200
      // wide cloud leaves at -200 and restarts at 840.
      return value(o, alt::Effects::variable) <= -static_cast<double>(sprite_of(o).image_width());
    });
    for (FrameObject* o : effects.selected()) value(*o, alt::Effects::variable) = sprite_of(*o).image_width() + s.vw;
    for (FrameObject* o : effects.selected())
      value(*o, alt::Effects::variable2) = random_int(trunc_i32(s.sh));
    for (FrameObject* o : effects.selected()) value(*o, alt::Effects::variable3) = 300 + random_int(200);
  }
  // The narrower selection ended with the block above, so the tint reaches the whole set of clouds
  // and not just those that wrapped.
  if (s.night) {
    for (FrameObject* o : effects.selected()) set_rgb(*o, 14, 134, 254);
  }
}

// A layer placed at a fraction of the camera position follows it only partly. With the camera at
// 300, a divisor of 1.5 puts the layer at 200, so it has slid 100 pixels left on screen. A larger
// divisor makes a layer slide faster and look nearer. Vertically most layers hang from the
// baseline, and their offset is exact when the camera is level with b0.
void row_first_area(SceneryPass& s) {
  const double cx = s.cx, cy = s.cy, b = s.b, b0 = s.b0;
  s.place_at(type_id::FirstAreaBackdropB, qf(cx, 1.5), b - 325 + qf(cy - b0, 1.5));
  s.place_at(type_id::FirstAreaBackdropA, cx * 0.5, b - 100 + (cy - b0) * 0.5);
  s.place_at(type_id::VillageParallax, qf(cx, 2.4), b + 125 + qf(cy - b0, 2.4));
  s.place_at(type_id::FirstAreaBackdropC, qf(cx, 1.25), qf(cy, 1.25));
  s.band_centred(1, cx, cy);
  // This band starts at x 0 and is as wide as the room, so it stays put horizontally while the
  // layer above it slides.
  s.band_under(2, type_id::FirstAreaBackdropB, 0, 4, static_cast<float>(s.fw));
  // Colours and forced frames stay on the objects, so setting them in the room's first pass is
  // enough.
  if (s.night_look) {
    for (int type : {type_id::FirstAreaBackdropB, type_id::FirstAreaBackdropA, type_id::VillageParallax,
                     type_id::FirstAreaBackdropC})
      s.colour_all(type, 14, 134, 254);
    s.band_frame(1, 3);
    s.band_colour(2, 0, 48, 143);
  }
}

void row_first_area_rain(SceneryPass& s) {
  s.place_at(type_id::FirstAreaRainBackdropA, qf(s.cx, 1.5), qf(s.cy, 1.5));
  s.place_at(type_id::FirstAreaRainBackdropB, qf(s.cx, 2.5), qf(s.cy, 2.5));
}

// This row follows the view anchor, where most other rows follow the camera values stored on the
// left view edge.
void row_village(SceneryPass& s) {
  GameFrame& f = s.f;
  const double ax = s.ax, ay = s.ay, b = s.b, b0 = s.b0;
  // While paused, the parallax layers and clouds hold still, but the bands below are still placed
  // against the anchor.
  if (!s.paused) {
    s.place_at(type_id::VillageBackdropB, qf(ax, 1.5), b - 512 + qf(ay - b0, 1.5));
    s.place_at(type_id::VillageBackdropA, ax * 0.5, b - 384 + (ay - b0) * 0.5);
    s.place_at(type_id::VillageParallax, qf(ax, 3), b - 124 + qf(ay - b0, 3));
    // The one village room whose far hills stand higher.
    if (s.area == "house" && s.room == "5+")
      for_each_instance(f, type_id::VillageBackdropB,
                        [&](FrameObject& o, int) { o.set_y(b - 620 + qf(ay - b0, 1.5)); });
  }
  s.band_centred(1, ax, ay);
  s.band_under(2, type_id::VillageBackdropA, ax, 4);
  s.band(3, [&](FrameObject& o, int) { o.set_position(s.vw * 0.5 + ax, ay + 128); });
  s.band(4, [&](FrameObject& o, int) { o.set_position(ax, ay + s.vh - 32); });
  if (!s.paused) clouds(s);
  if (s.night_look) {
    s.destroy_all(type_id::VillageBackdropC);
    for (int type : {type_id::VillageBackdropB, type_id::VillageBackdropA, type_id::VillageParallax})
      s.colour_all(type, 14, 70, 254);
    s.band_frame(1, 5);
    // Band 3 exists only by day; at night it is removed together with the drifting
    // VillageBackdropC layer.
    s.band(3, [](FrameObject& o, int) { o.destroy(); });
    s.band_colour(2, 13, 61, 109);
    s.band_colour(4, 51, 54, 178);
    // update_sky_sprites receives only the frame, so the choice of room props reaches it through
    // the list's selection, which must stay narrowed during the call.
    with_kept(
        f, type_id::RoomProp, SelectionStart::keep, [](FrameObject& o) { return sprite_of(o).animation_is("3"); },
        [&](InstanceList&) { update_sky_sprites(f); });
  }
}

// Runs for every area row, not just the village ones, and moves whatever VillageBackdropC
// instances the room holds.
void village_drift(SceneryPass& s) {
  if (s.paused) return;
  for_each_instance(s.f, type_id::VillageBackdropC, [&](FrameObject& o, int) {
    value(o, alt::VillageBackdropC::drift) += s.dt * 30;
    // The layer begins one 64 pixel tile left of the anchor, so moving right by up to a tile does
    // not bare the view's left edge.
    o.set_position(s.ax - 64 + value(o, alt::VillageBackdropC::drift), s.ay);
  });
  // One subtraction is enough as long as a pass moves less than a tile. A drift of 64.5 goes back
  // to 0.5, where the pattern looks the same.
  for_each_instance(s.f, type_id::VillageBackdropC, [](FrameObject& o, int) {
    if (value(o, alt::VillageBackdropC::drift) >= kDriftWrap) value(o, alt::VillageBackdropC::drift) -= kDriftWrap;
  });
}

// Rows 5 and 6 share their layout: four layers at their own depth and the bands beneath them.
// Each layer: its height above the baseline and the rate its height follows the camera.
struct HeightsLayout {
  // Bases are added to the baseline and y grows downward, so a larger base sits lower in the room.
  // Rates are divisors: the larger the rate, the less the layer follows the camera's height.
  double b_base, b_rate;
  double c_base, c_rate;
  double d_base, d_rate;
};

// Layer A moves with the camera and the other three lag behind it. For layer B with base 170 and
// rate 1.1, a baseline of 2000 and a camera at 2110 give 2000 + 170 + 110 / 1.1 = 2270.
void place_height_layers(SceneryPass& s, const HeightsLayout& l) {
  const double cx = s.cx, cy = s.cy, b = s.b;
  s.place_at(type_id::ParallaxLayerA, cx, cy + 240);
  if (s.row == static_cast<int>(SceneryRow::heights_low)) {
    for_each_instance(s.f, type_id::ParallaxLayerA, [](FrameObject& o, int) {
      // In the low row layer A may not rise above y 640, a limit that takes effect while the
      // camera is above 400.
      if (o.exact_y < 640) o.set_y(640);
    });
  }
  s.place_at(type_id::ParallaxLayerB, qf(cx, 1.1), b + l.b_base + qf(cy - b, l.b_rate));
  s.place_at(type_id::ParallaxLayerC, qf(cx, 1.35), b + l.c_base + qf(cy - b, l.c_rate));
  s.place_at(type_id::ParallaxLayerD, qf(cx, 1.6), b + l.d_base + qf(cy - b, l.d_rate));
}

// Must run after place_height_layers, since the three bands hang from the bottom edges of layers
// B, C and D. Starting at the camera's x, twice the room's width reaches past the right end of the
// room from any camera position inside it.
void lower_bands(SceneryPass& s) {
  const float wide = static_cast<float>(2 * s.fw);
  s.band_under(3, type_id::ParallaxLayerB, s.cx, 0, wide);
  s.band_under(4, type_id::ParallaxLayerC, s.cx, 0, wide);
  s.band(5, [&](FrameObject& o, int i) {
    sprite_of(o).set_width(wide);
    o.set_position(s.cx, partner(s.f, type_id::ParallaxLayerD, i)->get_box_edge(BoxEdge::bottom));
  });
}

void row_heights(SceneryPass& s) {
  place_height_layers(s, {170, 1.1, 700, 1.35, 1400, 1.6});
  s.band_centred(1, s.cx, s.cy - 370);
  FrameObject& location = first_or_default(s.f, type_id::LocationObject);
  // The location's third kind of setting is not a flag by name: token 2 of its zone fields is read
  // as a number, and anything but zero moves band 2 from y 96 to the top of the room.
  const bool band_at_top = string_to_int(get_token_default(text(location, alt::LocationObject::zone_fields), 2)) != 0;
  s.band(2, [&](FrameObject& o, int) {
    // Only x follows the camera. The y is a room coordinate, so the band scrolls vertically like
    // the room itself.
    o.set_position(s.cx, 96);
    sprite_of(o).set_width(static_cast<float>(2 * s.fw));
  });
  if (band_at_top) s.band(2, [](FrameObject& o, int) { o.set_y(0); });
  lower_bands(s);
  if (s.night_look) s.band_frame(1, 5);
}

// Same layers as row_heights but with lower bases and larger rates, and with the second band fixed
// at y 536 in the room.
void row_heights_low(SceneryPass& s) {
  place_height_layers(s, {570, 1.35, 900, 1.6, 1600, 1.9});
  s.band(1, [&](FrameObject& o, int) { o.set_position(s.cx, s.cy); });
  s.band(2, [&](FrameObject& o, int) {
    o.set_position(s.cx, 536);
    sprite_of(o).set_width(static_cast<float>(s.fw));
  });
  lower_bands(s);
  if (s.night_look) s.band_frame(1, 7);
}

void row_train(SceneryPass& s) {
  GameFrame& f = s.f;
  const double cx = s.cx, cy = s.cy, b = s.b, b0 = s.b0, dt = s.dt;
  s.place_at(type_id::TrainBackdropB, cx * 0.75, (cy - b0) * 0.85 + b - 625);
  s.place_at(type_id::DesertBackdropB, cx * 0.65, cy * 0.65);
  s.place_at(type_id::TrainBackdropD, cx * 0.92, cy * 0.92);
  s.place_at(type_id::TrainBackdropC, cx * 0.7, cy * 0.8);
  // The glow pulses between 10 and 30 percent.
  for_each_instance(f, type_id::TrainBackdropC, [&](FrameObject& o, int) { value(o, alt::TrainBackdropC::pulse) += dt * 60; });
  // The pulse slot is an angle in degrees. At 60 degrees a second one cycle takes six seconds, and
  // removing a full turn leaves the sine unchanged.
  for_each_instance(f, type_id::TrainBackdropC, [](FrameObject& o, int) {
    if (value(o, alt::TrainBackdropC::pulse) >= 360) value(o, alt::TrainBackdropC::pulse) -= 360;
  });
  for_each_instance(f, type_id::TrainBackdropC, [](FrameObject& o, int) {
    // The sine swings the opacity 10 percent either side of 20. At 90 degrees that is 30 percent,
    // an alpha of 76.
    o.color.a = alpha_from_percent(10.0f * static_cast<float>(sin_deg(value(o, alt::TrainBackdropC::pulse))) + 20.0f);
  });
  for_each_where(f, type_id::TrainBackdropA, SelectionStart::keep, value_is(alt::TrainBackdropA::placement, 0),
                 [&](FrameObject& o, int) { o.set_position(cx * 0.65, qf(cy, 1.25)); });
  // Pieces with a non-zero placement are tied to the baseline, while those with zero are placed
  // from the camera alone. The same test is used again below to pair band 20 with exactly these
  // pieces.
  auto moved = [](FrameObject& o) { return value(o, alt::TrainBackdropA::placement) != 0; };
  for_each_where(f, type_id::TrainBackdropA, SelectionStart::keep, moved,
                 [&](FrameObject& o, int) { o.set_position(cx * 0.65, b - 135 + qf(cy - b0, 1.25)); });
  s.band_under(2, type_id::TrainBackdropB, cx, 4, static_cast<float>(s.fw));
  // The narrowed selection has to last through the band loop, because the i-th band looks up the
  // i-th selected piece. Without it a band could hang from a piece with placement zero.
  with_kept(f, type_id::TrainBackdropA, SelectionStart::keep, moved, [&](InstanceList&) {
    s.band(20, [&](FrameObject& o, int i) {
      o.set_position(cx, nth_selected_or_default(f, type_id::TrainBackdropA, i).get_box_edge(BoxEdge::bottom) - 4);
      sprite_of(o).set_width(static_cast<float>(s.fw));
    });
  });
  // The haze drifts diagonally and pulses between 5 and 15 percent.
  for_each_instance(f, type_id::HazeLayer, [&](FrameObject& o, int) {
    o.set_position(cx * 0.7, cy * 0.7);
    value(o, alt::HazeLayer::drift) += dt * 15;
    value(o, alt::HazeLayer::pulse_angle) += dt * 25;
    // Opposite signs on the two axes make the drift diagonal. The offset is applied before the
    // wrap, which does not show, since 256.2 and 0.2 give the same picture on a 256 pixel texture.
    backdrop(o).set_offset(static_cast<float>(-value(o, alt::HazeLayer::drift)), static_cast<float>(value(o, alt::HazeLayer::drift)));
    if (value(o, alt::HazeLayer::drift) >= kHazeWrap) value(o, alt::HazeLayer::drift) -= kHazeWrap;
    if (value(o, alt::HazeLayer::pulse_angle) >= 360) value(o, alt::HazeLayer::pulse_angle) -= 360;
    o.color.a = alpha_from_percent(5.0f * static_cast<float>(sin_deg(value(o, alt::HazeLayer::pulse_angle))) + 10.0f);
  });
}

void row_desert(SceneryPass& s) {
  s.place_at(type_id::DesertBackdrop, qf(s.cx, 1.5), qf(s.cy, 1.5));
  s.place_at(type_id::DesertBackdropB, qf(s.cx, 2.5), qf(s.cy, 2.5));
}

void row_cloud_sky(SceneryPass& s) {
  s.band(1, [&](FrameObject& o, int) { o.set_position(s.cx, s.cy); });
  if (s.night_look) s.band_frame(1, 7);
  if (!s.paused) clouds(s);
}

void row_island_town(SceneryPass& s) {
  GameFrame& f = s.f;
  const double cx = s.cx, cy = s.cy, b = s.b;
  // The town's far isles are greyed in its dusk rows.
  const bool grey = s.row >= static_cast<int>(SceneryRow::island_town_grey);
  auto grey_out = [&](FrameObject& o) {
    if (grey) set_rgb(o, 192, 192, 192);
  };
  s.band(1, [&](FrameObject& o, int) { o.set_position(s.ax, s.ay); });
  s.band(2, [&](FrameObject& o, int) { o.set_position(s.vw * 0.5 + s.ax, s.ay + 170); });
  s.place_at(type_id::ParallaxLayerA, cx, cy + 140);
  s.place_at(type_id::IsleBackdropA, qf(cx, 1.1), b + 100 + qf(cy - b, 1.05));
  for_each_instance(f, type_id::IsleBackdropA, [&](FrameObject& o, int) { grey_out(o); });
  // The placement slot picks a depth. Placement 0 divides the camera by 1.2 and slides visibly,
  // while placement 1 divides by 1.05, nearly keeps pace with the camera and so looks farther
  // away.
  for_each_where(f, type_id::IsleBackdropB, SelectionStart::keep, value_is(alt::IsleBackdropB::placement, 0), [&](FrameObject& o, int) {
    o.set_position(qf(cx, 1.2), b + 300 + qf(cy - b, 1.1));
    grey_out(o);
  });
  for_each_where(f, type_id::IsleBackdropB, SelectionStart::keep, value_is(alt::IsleBackdropB::placement, 1), [&](FrameObject& o, int) {
    o.set_position(qf(cx, 1.05), b + 100 + qf(cy - b, 1.025));
    grey_out(o);
  });
}

void row_island_coast(SceneryPass& s) {
  const double cx = s.cx, cy = s.cy;
  // Whole pixels: these layers are large and their seams show on half pixels.
  s.place_at(type_id::IsleBackdropE, round_half_up(cx * 0.5), round_half_up(cy * 0.5));
  s.place_at(type_id::IsleBackdropD, round_half_up(qf(cx, 2.5)), round_half_up(qf(cy, 2.5)));
  for_each_instance(s.f, type_id::IsleBackdropC, [&](FrameObject& o, int) {
    // Anchored to the room's bottom: the bracket is zero when the camera is at its lowest. In a
    // room 1200 high with a 480 high view, a 300 high layer sits at 900 when the camera is at 720,
    // and at 800 when it is at 420.
    o.set_position(round_half_up(qf(cx, 3)),
                   round_half_up(s.fh - o.get_height() + qf(cy - (s.fh - s.vh), 3)));
  });
  for_each_where(s.f, type_id::Effects, SelectionStart::keep, of_effect_kind(effect_kind::isle_row14_tint),
                 [&](FrameObject& o, int) { o.set_position(s.ax, s.ay); });
}

void row_dark_city(SceneryPass& s) {
  GameFrame& f = s.f;
  const double cx = s.cx, cy = s.cy, dt = s.dt;
  const bool high = s.row == static_cast<int>(SceneryRow::dark_city_high);
  // The sky slides 64 pixels to the left as the camera crosses the room.
  const double scroll_x = first_or_default(f, type_id::Scroll).exact_x;
  const double room_screens = value(first_or_default(f, type_id::LocationObject), alt::LocationObject::room_width_screens);
  // The share of the slide done so far. With a 640 wide view and three screens it is 0 at scroll x
  // 320 and (800 - 320) / (1280 - 320) = 0.5 at 800, which moves the sky 32 pixels left.
  const double g = qf(scroll_x - s.vw * 0.5, (room_screens - 1) * s.vw - s.vw * 0.5);
  s.band(1, [&](FrameObject& o, int) { o.set_position(cx - 64 * g, cy); });
  // The raise must come before the lights are placed, because they read the sky's position.
  if (high) s.band(1, [](FrameObject& o, int) { o.set_y(o.exact_y - 212); });

  {
    // Keeps only band 1 selected while the lights run, so that each light is matched with a sky
    // piece and not with another band.
    SelectionGuard bands(f, type_id::SkyBand, SelectionStart::keep);
    keep_selected(f.instances(type_id::SkyBand), value_is(alt::SkyBand::band, 1));
    with_kept(f, type_id::Effects, SelectionStart::keep, of_effect_kind(effect_kind::city_haze_piece), [&](InstanceList& lights) {
      int i = 0;
      for (FrameObject* o : lights.selected()) {
        FrameObject& p = nth_selected_or_default(f, type_id::SkyBand, i++);
        const double t = value(*o, alt::Effects::variable);
        // The variable slot is a distance along a line at 135 degrees from a fixed point on the
        // sky piece: 100 moves the light about 71 pixels left and 71 down.
        o->set_position(p.exact_x + 880 + cos_deg(135) * t, p.exact_y + 90 + sin_deg(135) * t);
      }
      for (FrameObject* o : lights.selected()) value(*o, alt::Effects::variable2) += dt * 60;
      for (FrameObject* o : lights.selected()) {
        // The second slot is a clock in sixtieths of a second. For its first two units a light
        // holds this fixed alpha, and from then on the flicker below takes over.
        if (value(*o, alt::Effects::variable2) < 2) o->color.a = 63;
      }
      // The flicker: one draw per lit light, every pass.
      for (FrameObject* o : lights.selected()) {
        if (value(*o, alt::Effects::variable2) >= 2) o->color.a = clamp255((30 + random_int(15)) / 100.0 * 255);
      }
      if (high) {
        // The shift does not build up, since the loop above sets the position afresh in each pass.
        for (FrameObject* o : lights.selected()) o->set_position(o->exact_x - 48, o->exact_y + 64);
      }
    });
  }

  for_each_instance(f, type_id::TintOverlay, [&](FrameObject& o, int) {
    // The overlay begins 32 pixels above and to the left of the view, leaving a margin on those
    // two sides.
    o.set_position(static_cast<float>(s.ax) - 32.0f, static_cast<float>(s.ay) - 32.0f);
    o.color.a = alpha_from_percent(static_cast<float>(value(o, alt::TintOverlay::opacity)));
  });
  Hashtable* story = f.story_flags();
  // Only the presence of the key counts here, not its value.
  if (story != nullptr && story->has_cached(HT_SLOT(), "dark_city") &&
      s.row != static_cast<int>(SceneryRow::dark_city_inner)) {
    // If the frame has too few layers this stays null and no overlay matches. An overlay that has
    // been moved no longer sits on the far layer, so later passes leave it alone.
    Layer* far_layer = f.layer_count() > level_layer::far ? &f.layer(level_layer::far) : nullptr;
    for_each_instance(f, type_id::TintOverlay, [&](FrameObject& o, int) {
      if (o.layer != nullptr && o.layer == far_layer) o.set_layer(level_layer::text);
    });
  }
  // The x is rounded to a whole pixel, and the y is fixed in the room.
  s.place_at(type_id::DarkCityBackdrop, std::floor(cx * 0.25 + 0.5), 114);
  for_each_instance(f, type_id::HazeLayer, [&](FrameObject& o, int) {
    o.set_position(cx * 0.7, cy * 0.7);
    value(o, alt::HazeLayer::drift) += dt * 12;
    backdrop(o).set_offset(static_cast<float>(value(o, alt::HazeLayer::drift)), 0.0f);
    if (value(o, alt::HazeLayer::drift) >= kHazeWrap) value(o, alt::HazeLayer::drift) -= kHazeWrap;
  });
  // This is an alpha byte and not a percentage, so the haze is about 12 percent opaque.
  for_each_instance(f, type_id::HazeLayer, [](FrameObject& o, int) { o.color.a = 30; });
}

void row_strait(SceneryPass& s) {
  GameFrame& f = s.f;
  const double cx = s.cx, cy = s.cy, b = s.b, b0 = s.b0, dt = s.dt;
  Hashtable* scene = f.scene_variables();
  // The presence of this scene key stops the motion, whatever its value.
  const bool stopped = scene != nullptr && scene->has_cached(HT_SLOT(), "stoporangeclouds");
  s.place_at(type_id::StraitBackdropA, qf(cx, 1.5), b - 180 + qf(cy - b0, 1.5));
  s.place_at(type_id::StraitBackdropC, cx, cy + 320);
  for_each_instance(f, type_id::StraitBackdropC, [&](FrameObject& o, int) {
    // When stopped, the offset keeps its last value, so the clouds freeze where they are.
    if (!stopped) {
      value(o, alt::StraitBackdropC::offset) += dt * 8;
      backdrop(o).set_offset(static_cast<float>(value(o, alt::StraitBackdropC::offset)), 64.0f);
    }
    if (value(o, alt::StraitBackdropC::offset) >= kStraitCloudWrap) value(o, alt::StraitBackdropC::offset) -= kStraitCloudWrap;
  });
  for_each_where(f, type_id::StraitBackdropB, SelectionStart::keep, value_is(alt::StraitBackdropB::placement, 0),
                 [&](FrameObject& o, int) { o.set_position(qf(cx, 1.2), b + 230 + qf(cy - b, 1.1)); });
  for_each_where(f, type_id::StraitBackdropB, SelectionStart::keep, value_is(alt::StraitBackdropB::placement, 1),
                 [&](FrameObject& o, int) { o.set_position(qf(cx, 1.05), b + 150 + qf(cy - b, 1.025)); });

  auto frame_is = [](int n) { return [n](FrameObject& o) { return sprite_of(o).get_frame() == n; }; };
  // Spin is a rate in degrees per second. The sun does not go through here; it uses the same slot
  // as its colour clock.
  auto turn = [&](FrameObject& o) {
    sprite_of(o).set_angle(static_cast<float>(sprite_of(o).get_angle() + value(o, alt::StraitSprite::spin) * dt));
  };
  // The spinning pieces (any frame but the sun and its sparkles).
  auto spinning = [](FrameObject& o) { return sprite_of(o).get_frame() != 4 && sprite_of(o).get_frame() != 5; };
  for_each_where(f, type_id::StraitSprite, SelectionStart::keep, spinning, [&](FrameObject& o, int) {
    o.set_position(s.vw * 0.5 + cx, s.vh * 0.5 + cy + 180);
    if (!stopped) turn(o);
  });
  // The sun: its colour alternates every 2/60 second; the sparkles circle it.
  double& sun_x = global_number(f, global_value::scratch_state);
  double& sun_y = global_number(f, global_value::scratch_index);
  with_kept(f, type_id::StraitSprite, SelectionStart::keep, frame_is(4), [&](InstanceList& list) {
    bool first = true;
    for (FrameObject* o : list.selected()) {
      o->set_position(s.vw * 0.5 + cx, cy + 280);
      value(*o, alt::StraitSprite::spin) += dt * 60;
      // If there are several suns, the sparkles gather at the first one.
      if (first) {
        sun_x = o->exact_x;
        sun_y = o->exact_y;
        first = false;
      }
    }
    for (FrameObject* o : list.selected()) set_rgb(*o, 254, 231, 113);
    // The first colour is set on the whole selection and then replaced for the second half of the
    // cycle. A clock of 1.5 shows the first colour, 3 the second, and 4.5 shows the second before
    // it wraps to 0.5.
    for (FrameObject* o : list.selected()) {
      if (value(*o, alt::StraitSprite::spin) >= 2) set_rgb(*o, 255, 209, 111);
    }
    for (FrameObject* o : list.selected()) {
      if (value(*o, alt::StraitSprite::spin) >= 4) value(*o, alt::StraitSprite::spin) -= 4;
    }
  });
  with_kept(f, type_id::StraitSprite, SelectionStart::keep, frame_is(5), [&](InstanceList& list) {
    for (FrameObject* o : list.selected()) {
      o->set_position(sun_x, sun_y);
      value(*o, alt::StraitSprite::phase) += dt * 50;
      // Sparkles start each pass invisible, and the last loop of this block gives an alpha back to
      // those with a phase below 180.
      o->color.a = 0;
      turn(*o);
    }
    if (stopped) {
      for (FrameObject* o : list.selected()) o->destroy();
    }
    for (FrameObject* o : list.selected()) {
      // The wrap comes before the hidden test, so a phase of 272 becomes 2 and the sparkle starts
      // to show in this same pass.
      if (value(*o, alt::StraitSprite::phase) >= 270) value(*o, alt::StraitSprite::phase) -= 270;
    }
    // Hidden from 180 to 270 while it takes a new spin rate, angle and pace.
    with_kept(
        f, type_id::StraitSprite, SelectionStart::keep, [](FrameObject& o) { return value(o, alt::StraitSprite::phase) >= 180; },
        [&](InstanceList& hidden) {
          // The draws repeat in every hidden pass, so the last spin and angle drawn are the ones
          // used in the next visible stretch. The extra phase shortens the hidden stretch by a
          // varying amount.
          for (FrameObject* o : hidden.selected()) value(*o, alt::StraitSprite::spin) = 5 + random_int(6);
          for (FrameObject* o : hidden.selected()) sprite_of(*o).set_angle(static_cast<float>(random_int(360)));
          for (FrameObject* o : hidden.selected()) value(*o, alt::StraitSprite::phase) += (40 + random_int(80)) * dt;
        });
    for (FrameObject* o : list.selected()) {
      // Half a sine wave fades the sparkle in and out, peaking at 50 percent, an alpha of 127,
      // when the phase is 90.
      if (value(*o, alt::StraitSprite::phase) < 180) o->color.a = alpha_from_percent(static_cast<float>(sin_deg(value(*o, alt::StraitSprite::phase))) * 50.0f);
    }
  });
  // Frame 6 also passes the spinning test above and is placed there first, so this must come later
  // for the anchor position to hold.
  for_each_where(f, type_id::StraitSprite, SelectionStart::keep, frame_is(6),
                 [&](FrameObject& o, int) { o.set_position(s.ax, s.ay); });
}

void row_dark_cave(SceneryPass& s) {
  const double ax = s.ax, ay = s.ay;
  s.place_at(type_id::DarkCaveBackdropB, ax, ay);
  s.place_at(type_id::DarkCaveBackdropA, ax, ay);
  // At 0.8 of the anchor's x, this layer slides slowly against the view, while vertically it keeps
  // to the lower part of the view, shifted by each instance's own offset.
  for_each_instance(s.f, type_id::DarkCaveBackdropC,
                    [&](FrameObject& o, int) { o.set_position(ax * 0.8, ay + s.vh - 256 + value(o, alt::DarkCaveBackdropC::offset)); });
  for_each_where(s.f, type_id::Effects, SelectionStart::keep, of_effect_kind(effect_kind::dark_cave_tint),
                 [&](FrameObject& o, int) { o.set_position(ax, ay); });
  for_each_where(s.f, type_id::Effects, SelectionStart::keep, of_effect_kind(effect_kind::dark_cave_layer_a),
                 [&](FrameObject& o, int) { o.set_position(ax + s.vw - 200, ay + 48); });
  for_each_where(s.f, type_id::Effects, SelectionStart::keep, of_effect_kind(effect_kind::dark_cave_layer_b),
                 [&](FrameObject& o, int) { o.set_position(ax, ay); });
}

void row_mountain(SceneryPass& s) {
  s.band(1, [&](FrameObject& o, int) { o.set_position(s.cx, s.cy); });
  for_each_where(s.f, type_id::StraitBackdropB, SelectionStart::keep, value_is(alt::StraitBackdropB::placement, 0),
                 [&](FrameObject& o, int) { o.set_position(qf(s.cx, 1.5), s.cy + 200); });
  // The mountain's haze shows only in the room's first pass.
  for_each_instance(s.f, type_id::HazeLayer, [&](FrameObject& o, int) {
    o.set_position(s.cx * 0.7, s.cy * 0.7);
    value(o, alt::HazeLayer::drift) += s.dt * 16;
    backdrop(o).set_offset(0.0f, static_cast<float>(value(o, alt::HazeLayer::drift)));
  });
  s.destroy_all(type_id::HazeLayer);
}

// Both layers store a falling offset that becomes the texture's vertical offset. Layer B runs at
// 600 pixels a second and layer A at 250.
void rain(SceneryPass& s) {
  GameFrame& f = s.f;
  const double dt = s.dt;
  for_each_instance(f, type_id::RainLayerB, [&](FrameObject& o, int) { value(o, alt::RainLayerB::offset) -= dt * 600; });
  for_each_instance(f, type_id::RainLayerB, [](FrameObject& o, int) { o.move_to_back(); });
  for_each_instance(f, type_id::RainLayerA, [&](FrameObject& o, int) { value(o, alt::RainLayerA::offset) -= dt * 250; });
  for (int type : {type_id::RainLayerB, type_id::RainLayerA}) {
    for_each_instance(f, type, [](FrameObject& o, int) {
      // One addition is enough as long as a pass moves less than 256 pixels: -260 becomes -4.
      // Layer B may use layer A's slot name because the assertion at the top ties the two
      // together.
      if (value(o, alt::RainLayerA::offset) <= -kRainWrap) value(o, alt::RainLayerA::offset) += kRainWrap;
    });
  }
  // In the village only two rooms are outdoors; indoors the near rain is not shown.
  if (s.area == "house" && s.room != "19+" && s.room != "25+") s.destroy_all(type_id::RainLayerB);
  for (int type : {type_id::RainLayerB, type_id::RainLayerA}) {
    for_each_instance(f, type, [](FrameObject& o, int) {
      // Rounds to whole pixels, halves upward: -4.5 gives -4 and -4.6 gives -5.
      backdrop(o).set_offset(0.0f, static_cast<float>(std::floor(value(o, alt::RainLayerA::offset) + 0.5)));
    });
  }
  s.place_at(type_id::RainLayerA, static_cast<float>(s.cx) * 0.5f, static_cast<float>(s.cy) * 0.5f);
  // The map backdrop steps through four offsets at nine steps a second.
  for_each_instance(f, type_id::MapBackdrop, [&](FrameObject& o, int) { value(o, alt::MapBackdrop::clock) += dt * 9; });
  for_each_instance(f, type_id::MapBackdrop, [](FrameObject& o, int) {
    if (value(o, alt::MapBackdrop::clock) >= 4) value(o, alt::MapBackdrop::clock) -= 4;
  });
  for_each_instance(f, type_id::MapBackdrop, [](FrameObject& o, int) {
    // The clock is cut to a whole step, so the offset jumps through -8, 8, 24 and 40; a clock of
    // 3.7 gives 40.
    backdrop(o).set_offset(0.0f, static_cast<float>(16 * trunc_i32(value(o, alt::MapBackdrop::clock)) - 8));
  });
}

}  // namespace

// Fills the pass, runs the scenery for the location's row, then the rain. The fields must be set
// before any row function is called, because those functions read them without checks.
void weather_group(GameFrame& f) {
  SceneryPass s(f);
  if (global_number(f, global_value::weather_enabled) == 0) s.destroy_all(type_id::VillageBackdropC);

  FrameObject& location = first_or_default(f, type_id::LocationObject);
  const std::string& scenery = text(location, alt::LocationObject::scenery);
  // The third argument style used throughout the location texts applies here too: token 2 of the
  // scenery text, read as a number, is the baseline that the layers hang from.
  const double scenery_b = string_to_int(get_token_default(scenery, 2));

  const FrameObject& anchor = first_or_default(f, type_id::ViewAnchor);
  FrameObject& camera = first_or_default(f, type_id::ViewEdgeLeft);
  s.ax = anchor.exact_x;
  s.ay = anchor.exact_y;
  s.cx = value(camera, alt::ViewEdgeLeft::view_left);
  s.cy = value(camera, alt::ViewEdgeLeft::view_top);
  s.vw = global_number(f, global_value::view_width);
  s.vh = global_number(f, global_value::view_height);
  s.sh = global_number(f, global_value::screen_height);
  s.fw = f.width;
  s.fh = f.height;
  s.b = scenery_b;
  // With a baseline of 1000 and a screen 480 high, the quotient 2.08 is cut to 2 and b0 becomes
  // 960.
  s.b0 = static_cast<double>(trunc_i32(qf(s.b, s.sh))) * s.sh;
  s.dt = game_manager().frame_time;
  s.row = trunc_i32(value(location, alt::LocationObject::area_row));
  s.paused = global_number(f, global_value::pause_menu_code) != pause_page::none;
  Hashtable* story = f.story_flags();
  // Night needs the story value to be exactly 1 after truncation, and a missing story table counts
  // as day.
  s.night = story != nullptr && trunc_i32(story->get_number_cached(HT_SLOT(), "night")) == 1;
  s.night_look = s.night && global_number(f, global_value::level_started) == 0;
  s.area = text(location, alt::LocationObject::area);
  s.room = text(location, alt::LocationObject::room);

  const int row = s.row;
  // Both ends are included, so the ranges below depend on the numeric order of the SceneryRow
  // values.
  auto in = [row](SceneryRow lo, SceneryRow hi) { return row >= static_cast<int>(lo) && row <= static_cast<int>(hi); };
  if (in(SceneryRow::first_area, SceneryRow::first_area)) row_first_area(s);
  if (in(SceneryRow::first_area_rain, SceneryRow::first_area_rain)) row_first_area_rain(s);
  if (in(SceneryRow::village, SceneryRow::village_rain)) row_village(s);
  village_drift(s);
  if (in(SceneryRow::heights, SceneryRow::heights)) row_heights(s);
  if (in(SceneryRow::heights_low, SceneryRow::heights_low)) row_heights_low(s);
  if (in(SceneryRow::train, SceneryRow::train)) row_train(s);
  if (row == static_cast<int>(SceneryRow::desert) || row == static_cast<int>(SceneryRow::desert_b)) row_desert(s);
  if (in(SceneryRow::cloud_sky, SceneryRow::cloud_sky)) row_cloud_sky(s);
  if (in(SceneryRow::island_town, SceneryRow::island_town_edge)) row_island_town(s);
  // The edge row lies in this range and in the one above, so it gets both the town's layers and
  // the coast's.
  if (in(SceneryRow::island_town_edge, SceneryRow::island_coast)) row_island_coast(s);
  if (in(SceneryRow::dark_city, SceneryRow::dark_city_high)) row_dark_city(s);
  // The strait is skipped entirely while paused, unlike the rows that go on placing their layers.
  if (in(SceneryRow::strait, SceneryRow::strait) && !s.paused) row_strait(s);
  if (in(SceneryRow::dark_cave, SceneryRow::dark_cave)) row_dark_cave(s);
  if (in(SceneryRow::mountain, SceneryRow::mountain)) row_mountain(s);

  // Leaving here freezes the rain and the map backdrop at their current offsets during a pause.
  if (s.paused) return;
  if (story != nullptr && story->get_number_cached(HT_SLOT(), "rain") >= 1) rain(s);
}
