// Snow and mist: full-view tiled layers that a room asks for through the story flags "snow" and
// "mist" (its trigger zones write them, and the drift keys beside them). Each layer is made once,
// when its key is first seen at 0 (the back snow layer also at 1), then kept over the view with
// its pattern drifting.

#include <cmath>

#include "game/effects/effects.h"
#include "game/kit/event_kit.h"
#include "game/objects/level_layers.h"
#include "game/objects/factories.h"
#include "game/objects/object_types.h"
#include "game/scenery/area_scenery.h"
#include "runtime/platform/game_manager.h"
#include "runtime/scene/backdrop.h"
#include "runtime/scene/hashtable.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/scenery.h"

namespace {


// The layers cover a 1280 x 720 view with their tile drawn at twice its size.
constexpr int kLayerWidth = 1280;
constexpr int kSnowHeight = 720;
constexpr int kMistHeight = 256;
constexpr float kTileScale = 2.0f;
// The back snow layer is half transparent.
constexpr uint8_t kBackSnowAlpha = 127;
// Drift in pixels a second: sideways times "snowdir", and down.
constexpr double kFrontSnowSideways = 800;
constexpr double kFrontSnowFall = 400;
constexpr double kBackSnowSideways = 300;
constexpr double kBackSnowFall = 150;
// The scroll values wrap by the snow tile's size, which keeps them small; the pattern offset
// wraps at the image size by itself.
constexpr double kSnowWrap = 256;
// Mist: its pattern drifts 10 pixels a second; its opacity pulses 15 +- 8 percent, a full pulse
// every 7.2 seconds (50 degrees a second); its pattern sits 64 pixels into the tile.
constexpr double kMistDrift = 10;
constexpr double kMistPulseRate = 50;
constexpr double kMistPulseDepth = 8;
constexpr double kMistOpacity = 15;
constexpr double kMistWrap = 256;
constexpr float kMistPatternY = -64.0f;
// Tavik "idle" 2: the cold idle.
constexpr double kColdIdle = 2;

TiledBackdrop& backdrop(FrameObject& o) { return static_cast<TiledBackdrop&>(o); }

TiledBackdrop* make_layer(GameFrame& f, TiledBackdrop* layer, int on, float scale_y, int height) {
  f.create_object(layer, on);
  layer->set_scale(kTileScale, scale_y);
  layer->set_width(kLayerWidth);
  layer->set_height(height);
  return layer;
}

// The scroll values are kept small, a tile at a time: sideways only while "snow" is 1 (rightward
// drift) or -1 (leftward), downward always. Once both layers are made "snow" is 2 and the
// sideways value runs on; the pattern offset wraps at the image size where it is drawn.
void wrap_snow_layer(GameFrame& f, int type, double snow) {
  for_each_selected(f.instances(type), [snow](FrameObject* o) {
    double& x = value(*o, alt::SnowLayerA::scroll_x);
    if (snow == 1 && x > 0) x -= kSnowWrap;
    if (snow == -1 && x <= -kSnowWrap) x += kSnowWrap;
    double& y = value(*o, alt::SnowLayerA::scroll_y);
    if (y >= kSnowWrap) y -= kSnowWrap;
  });
}

void drift_snow_layer(GameFrame& f, int type, double sideways, double fall) {
  Hashtable& story = *f.story_flags();
  const double dt = game_manager().frame_time;
  const double snowdir = story.get_number_cached(HT_SLOT(), story_flag::snowdir);
  FrameObject& anchor = *first_of(f, type_id::ViewAnchor);
  InstanceList& layers = f.instances(type);
  for_each_selected(layers, [&](FrameObject* o) { o->set_position(anchor.exact_x, anchor.exact_y); });
  for_each_selected(layers, [](FrameObject* o) {
    backdrop(*o).set_offset(static_cast<float>(-value(*o, alt::SnowLayerA::scroll_x)),
                            static_cast<float>(-value(*o, alt::SnowLayerA::scroll_y)));
  });
  for_each_selected(layers, [&](FrameObject* o) { value(*o, alt::SnowLayerA::scroll_x) += snowdir * sideways * dt; });
  for_each_selected(layers, [&](FrameObject* o) { value(*o, alt::SnowLayerA::scroll_y) += fall * dt; });
  wrap_snow_layer(f, type, story.get_number_cached(HT_SLOT(), story_flag::snow));
}

}  // namespace

void run_snow_layers(GameFrame& f) {
  Hashtable* story = f.story_flags();
  if (story == nullptr) return;
  if (story->get_number_cached(HT_SLOT(), story_flag::snow) == 0) {
    story->add_int_cached(HT_SLOT(), story_flag::snow, 1);
    make_layer(f, create_object_as<TiledBackdrop>(type_id::SnowLayerB, 0, 0), level_layer::collisions, kTileScale, kSnowHeight);
  }
  if (story->get_number_cached(HT_SLOT(), story_flag::snow) == 1) {
    story->add_int_cached(HT_SLOT(), story_flag::snow, 1);
    make_layer(f, create_object_as<TiledBackdrop>(type_id::SnowLayerA, 0, 0), level_layer::far, kTileScale, kSnowHeight)->color.a = kBackSnowAlpha;
  }
  drift_snow_layer(f, type_id::SnowLayerB, kFrontSnowSideways, kFrontSnowFall);
  drift_snow_layer(f, type_id::SnowLayerA, kBackSnowSideways, kBackSnowFall);
  InstanceList& isles = f.instances(type_id::IsleBackdropE);
  if (!isles.empty()) {
    int i = 0;
    for_each_selected(f.instances(type_id::SnowLayerA),
                      [&](FrameObject* o) { o->move_behind(*partner(f, type_id::IsleBackdropE, i++)); });
  }
  if (story->has_cached(HT_SLOT(), story_flag::snow2)) value(*first_of(f, type_id::Tavik), alt::Tavik::idle) = kColdIdle;
}

void run_mist_layers(GameFrame& f) {
  Hashtable* story = f.story_flags();
  if (story == nullptr) return;
  if (story->get_number_cached(HT_SLOT(), "mist") == 0) {
    story->add_int_cached(HT_SLOT(), "mist", 1);
    make_layer(f, create_object_as<TiledBackdrop>(type_id::MistLayer, 0, 0), level_layer::collisions, kTileScale, kMistHeight);
    TiledBackdrop* top = make_layer(f, create_object_as<TiledBackdrop>(type_id::MistLayer, 0, 0), level_layer::collisions, -kTileScale, kMistHeight);
    value(*top, alt::MistLayer::is_top) = 1;
  }
  InstanceList& mists = f.instances(type_id::MistLayer);
  if (story->has_cached(HT_SLOT(), "mistx")) {
    const double dt = game_manager().frame_time;
    story->sub_double_cached(HT_SLOT(), "mistx", kMistDrift * dt);
    story->add_double_cached(HT_SLOT(), "mistop", kMistPulseRate * dt);
    const uint8_t alpha =
        opacity_to_alpha(kMistPulseDepth * sin_deg(story->get_number_cached(HT_SLOT(), "mistop")) + kMistOpacity);
    for_each_selected(mists, [alpha](FrameObject* o) { o->color.a = alpha; });
    // wrap_mist_values
    if (story->get_number_cached(HT_SLOT(), "mistop") >= kFullTurn) {
      story->sub_double_cached(HT_SLOT(), "mistop", kFullTurn);
    }
    if (story->get_number_cached(HT_SLOT(), "mistx") <= -kMistWrap) {
      story->add_double_cached(HT_SLOT(), "mistx", kMistWrap);
    }
  }
  const double mistx = story->get_number_cached(HT_SLOT(), "mistx");
  FrameObject& anchor = *first_of(f, type_id::ViewAnchor);
  const double bottom = anchor.exact_y + global_number(f, global_value::view_height);
  for_each_selected(mists, [&](FrameObject* o) {
    if (value(*o, alt::MistLayer::is_top) == 0) {
      o->set_position(anchor.exact_x, bottom - o->get_height());
      backdrop(*o).set_offset(static_cast<float>(mistx), kMistPatternY);
    }
  });
  for_each_selected(mists, [&](FrameObject* o) {
    if (value(*o, alt::MistLayer::is_top) == 1) {
      o->set_position(anchor.exact_x, anchor.exact_y);
      backdrop(*o).set_offset(static_cast<float>(-mistx), kMistPatternY);
    }
  });
}
