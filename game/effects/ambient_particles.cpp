// Ambient particles: falling leaves and fireflies in the first area, rising specks, bubbles and
// fish under water (area rows 5 and 6), sparkles and drifting motes in area row 7, leaves and
// birds in the city (rows 15 and 17); the snow and mist layers; and the behaviour of the particle
// kinds 17, 18, 19 and 35. Spawners roll their dice on spawn ticks, passes on which the scene's
// spawn clock ("bg_junk2") is 1, and hand their results over in the scratch global values in the
// order the game gives.

#include "game/effects/effects.h"
#include "game/common/event_helpers.h"
#include "game/kit/event_kit.h"
#include "game/kit/spawners.h"
#include "game/objects/level_layers.h"
#include "game/objects/factories.h"
#include "game/objects/object_types.h"
#include "game/scenery/area_scenery.h"
#include "runtime/platform/game_manager.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace {

namespace E = alt::Effects;

// Area rows with ambient particles.
constexpr double kForestRow = 1;
constexpr double kWaterRowA = 5;
constexpr double kWaterRowB = 6;
constexpr double kTrainRow = 7;
constexpr double kCityRowA = 15;
constexpr double kCityRowB = 17;
constexpr double kNotCityRow = 16;  // between the two city rows, without particles

// The spawn clock: a tick every 1.5 frame units, 40 a second.
constexpr double kSpawnTickPeriod = 1.5;
// Every 0.2 seconds a sparkle appears in the train area, whatever the dice say.
constexpr double kSparklePeriod = 0.2;

// Dice: a particle appears when a roll below the bound hits its faces.
constexpr int kLeafDie = 170;
constexpr int kFireflyDie = 210;
constexpr int kSpeckDie = 30;
constexpr int kBubbleDie = 80;
constexpr int kFishDie = 250;
constexpr int kSparkleDie = 30;
constexpr int kMoteDie = 120;
constexpr int kBirdDie = 300;
// The faces: 2 and 3 pick one of two entries (leaf from above or from the right, fish from the
// left or the right), 2 alone one way; a bird comes on 1.
constexpr double kFaceA = 2;
constexpr double kFaceB = 3;
constexpr double kBirdFace = 1;

// Leaves drift down and slightly left, entering just above or just right of the view.
constexpr double kLeafSpawnX = -32;
constexpr double kLeafSpawnY = -32;
constexpr double kLeafEdgeMargin = 32;
constexpr double kLeafTopInset = 96;
// Water particles start below the surface band: x within a view width, y from 140 on.
constexpr int kSpotWidth = 1280;
constexpr double kSpotTop = 140;
constexpr int kWaterSpotDepth = 580;
constexpr int kTrainSpotDepth = 720;
// Rising specks and bubbles go straight up; both vanish above y 128, fish keep below y 140.
constexpr double kUp = -90;
constexpr double kSurfaceY = 128;
constexpr double kFishCeiling = 140;
// Fish leave 48 pixels beyond the far side of the view.
constexpr double kFishExitMargin = 48;
constexpr double kSwimRight = 0;
constexpr double kSwimLeft = 180;
// Fading in at 200 opacity a second; once at their target, specks fade out after 75 ticks,
// bubbles after 100, both at 60 a second.
constexpr double kFadeInPerSecond = 200;
constexpr double kSpeckFadeAge = 75;
constexpr double kBubbleFadeAge = 100;
constexpr double kFadeOutPerSecond = 60;
// Bubbles wobble 8 pixels about their start, a full turn every 120 ticks.
constexpr double kBubbleWobble = 8;
constexpr double kBubbleWobbleRate = 3;
// Fish shades: 1 light grey, 2 dark grey.
constexpr uint8_t kLightFishGrey = 192;
constexpr uint8_t kDarkFishGrey = 127;
// Sparkles: cyan, 4 pixels, shown 2 ticks and hidden 2.
constexpr uint8_t kSparkleRed = 87;
constexpr float kSparkleSize = 4;
constexpr double kSparkleHideAt = 2;
constexpr double kSparkleBlinkPeriod = 4;
// Frames of the "Default" sheet: sparkle, bubbles (79-80), specks (81-83).
constexpr int kSparkleFrame = 23;
constexpr int kBubbleFirstFrame = 79;
constexpr int kSpeckFirstFrame = 81;
// A mote chain of three links.
constexpr double kMoteChainLength = 3;
// Birds fly 64 to 191 pixels below the view's top, from 24 pixels beyond a side.
constexpr double kBirdTop = 64;
constexpr int kBirdBand = 128;
constexpr double kBirdMargin = 24;
constexpr double kBirdLift = -800;
constexpr double kBirdMinSpeed = 800;
constexpr int kBirdSpeedRange = 800;
// Tavik "idle" 2: the cold idle that snow rooms ask for.
constexpr double kColdIdle = 2;
// "village17" while the first area's village is quiet.
constexpr double kQuietVillageFirst = 11;
constexpr double kQuietVillageLast = 12;

double& global(GameFrame& f, global_value::Index index) { return global_number(f, index); }

struct Location {
  const std::string& area;
  const std::string& room;
  double row;
};
Location location(GameFrame& f) {
  FrameObject& o = *first_of(f, type_id::LocationObject);
  return {text(o, alt::LocationObject::area), text(o, alt::LocationObject::room),
          value(o, alt::LocationObject::area_row)};
}

FrameObject& anchor(GameFrame& f) { return *first_of(f, type_id::ViewAnchor); }
double view_width(GameFrame& f) { return global(f, global_value::view_width); }
double view_height(GameFrame& f) { return global(f, global_value::view_height); }
bool weather_on(GameFrame& f) { return global(f, global_value::weather_enabled) == 1.0; }

bool spawn_tick(GameFrame& f) {
  Hashtable* scene = f.scene_variables();
  return scene != nullptr && scene->get_number_cached(HT_SLOT(), "bg_junk2") == 1.0;
}

// A random spot in the water below the surface band, or in the train area; the y draw first.
struct Spot {
  double x, y;
};
Spot random_spot(GameFrame& f, int depth) {
  const double y = anchor(f).exact_y + kSpotTop + random_int(depth);
  const double x = anchor(f).exact_x + random_int(kSpotWidth);
  return {x, y};
}

void set_rgb(FrameObject& o, uint8_t r, uint8_t g, uint8_t b) { o.color = Color{r, g, b, o.color.a}; }

void flag_quiet_house_room(GameFrame& f) {
  const Location here = location(f);
  if (here.area == "house" && here.room != "25+" && here.room != "40+" && here.room != "41+") {
    global(f, global_value::scratch_toggle) = 1;
  }
}

bool city_row(double row) { return row >= kCityRowA && row != kNotCityRow && row <= kCityRowB; }
bool ambient_row(double row) { return row == kForestRow || (row >= kWaterRowA && row <= kTrainRow) || city_row(row); }

void tick_ambient_spawn_clock(GameFrame& f) {
  double& counter = global(f, global_value::scratch_counter);
  if (ambient_row(location(f).row)) counter = 1;
  Hashtable* scene = f.scene_variables();
  if (scene == nullptr) return;
  if (counter == 1 && !scene->has_cached(HT_SLOT(), "bg_junk")) {
    scene->set_int_if_absent_cached(HT_SLOT(), "bg_junk", 0);
    scene->set_int_if_absent_cached(HT_SLOT(), "bg_junk2", 0);
  }
  if (!scene->has_cached(HT_SLOT(), "bg_junk")) return;
  scene->add_double_cached(HT_SLOT(), "bg_junk", frame_units());
  scene->set_int_cached(HT_SLOT(), "bg_junk2", 0);
  if (scene->get_number_cached(HT_SLOT(), "bg_junk") >= kSpawnTickPeriod) {
    scene->sub_double_cached(HT_SLOT(), "bg_junk", kSpawnTickPeriod);
    scene->set_int_cached(HT_SLOT(), "bg_junk2", 1);
  }
}

void quiet_village(GameFrame& f) {
  const Location here = location(f);
  const double village = story_number(f, HT_SLOT(), story_flag::village17);
  if (here.area == "blocky" && here.room == "12+" && village >= kQuietVillageFirst && village <= kQuietVillageLast) {
    global(f, global_value::scratch_amount) = 0;
    global(f, global_value::scratch_counter) = 0;
  }
}

void place_new_leaf(GameFrame& f, FrameObject& leaf) {
  double& counter = global(f, global_value::scratch_counter);
  FrameObject& a = anchor(f);
  if (counter == kFaceA) {
    const double x = a.exact_x + kLeafTopInset + random_int(trunc_i32(view_width(f) - kLeafTopInset));
    leaf.set_position(x, a.exact_y - kLeafEdgeMargin);
  }
  if (counter == kFaceB) {
    const double y = a.exact_y + random_int(trunc_i32(view_height(f) - kLeafTopInset));
    leaf.set_position(a.exact_x + view_width(f) + kLeafEdgeMargin, y);
  }
  counter = 0;
}

void spawn_leaf_on_roll(GameFrame& f) {
  double& counter = global(f, global_value::scratch_counter);
  if (spawn_tick(f)) counter = random_int(kLeafDie);
  if (counter < kFaceA || counter > kFaceB) return;
  Sprite* leaf = make_effect(f, kLeafSpawnX, kLeafSpawnY, level_layer::collisions);
  leaf->set_animation("Leaf");
  value(*leaf, E::type) = effect_kind::leaf_debris;
  value(*leaf, E::movedir) = 96 + random_int(32);
  value(*leaf, E::movespeed) = 100 + random_int(301);
  place_new_leaf(f, *leaf);
}

void spawn_leaves_and_fireflies(GameFrame& f) {
  double& counter = global(f, global_value::scratch_counter);
  quiet_village(f);
  spawn_leaf_on_roll(f);
  if (spawn_tick(f)) counter = random_int(kFireflyDie);
  if (counter != kFaceA) return;
  FrameObject& a = anchor(f);
  const double y = a.exact_y + random_int(trunc_i32(view_height(f)));
  const double x = a.exact_x + random_int(trunc_i32(view_width(f)));
  Sprite* firefly = make_effect(f, x, y, level_layer::collisions);
  firefly->set_animation("Firefly");
  value(*firefly, E::type) = effect_kind::firefly;
  firefly->color.a = 0;
  counter = 0;
}

void place_new_fish(GameFrame& f, Sprite& fish) {
  double& counter = global(f, global_value::scratch_counter);
  FrameObject& a = anchor(f);
  if (counter == kFaceA) {
    fish.set_x(a.exact_x - fish.get_width());
    value(fish, E::movedir) = kSwimRight;
  }
  if (counter == kFaceB) {
    fish.set_x(a.exact_x + view_width(f) + fish.get_width());
    value(fish, E::movedir) = kSwimLeft;
    fish.set_width(static_cast<float>(-fish.get_width()));
  }
  if (value(fish, E::variable) == 1) set_rgb(fish, kLightFishGrey, kLightFishGrey, kLightFishGrey);
  if (value(fish, E::variable) == 2) set_rgb(fish, kDarkFishGrey, kDarkFishGrey, kDarkFishGrey);
  counter = 0;
}

void spawn_water_particles(GameFrame& f) {
  const double row = location(f).row;
  double& in_water = global(f, global_value::scratch_x);
  if (row == kWaterRowA) in_water = 1;
  if (row == kWaterRowB) in_water = 1;
  if (in_water != 1) return;
  double& counter = global(f, global_value::scratch_counter);

  if (spawn_tick(f)) counter = random_int(kSpeckDie);
  if (counter >= kFaceA && counter <= kFaceB) {
    const Spot at = random_spot(f, kWaterSpotDepth);
    Sprite* speck = make_effect(f, at.x, at.y, level_layer::far);
    speck->force_frame(kSpeckFirstFrame + random_int(3));
    value(*speck, E::movedir) = kUp;
    value(*speck, E::movespeed) = 25 + random_int(151);
    value(*speck, E::type) = effect_kind::rising_speck;
    value(*speck, E::variable2) = 50 + random_int(51);
    value(*speck, E::opacity) = 0;
    speck->color.a = 0;
    speck->set_angle(static_cast<float>(90 * random_int(4)));
    counter = 0;
  }

  if (spawn_tick(f)) counter = random_int(kBubbleDie);
  if (counter == kFaceA) {
    const Spot at = random_spot(f, kWaterSpotDepth);
    Sprite* bubble = make_effect(f, at.x, at.y, level_layer::far);
    bubble->force_frame(kBubbleFirstFrame + random_int(2));
    value(*bubble, E::movedir) = kUp;
    value(*bubble, E::type) = effect_kind::bubble;
    value(*bubble, E::movespeed) = 50 + random_int(251);
    value(*bubble, E::variable2) = 100 + random_int(51);
    value(*bubble, E::opacity) = 0;
    value(*bubble, E::variable) = bubble->exact_x;
    bubble->color.a = 0;
    counter = 0;
  }

  if (spawn_tick(f)) counter = random_int(kFishDie);
  if (counter >= kFaceA && counter <= kFaceB) {
    const Spot at = random_spot(f, kWaterSpotDepth);
    Sprite* fish = make_effect(f, at.x, at.y, level_layer::far);
    fish->set_animation("Fish");
    value(*fish, E::type) = effect_kind::fish;
    value(*fish, E::movespeed) = 50 + random_int(251);
    value(*fish, E::variable) = random_int(3);
    place_new_fish(f, *fish);
  }
}

void flag_house_room(GameFrame& f) {
  const Location here = location(f);
  if (here.area == "house" && here.room != "8+" && here.room != "25+" && here.room != "40+" && here.room != "41+") {
    global(f, global_value::scratch_counter) = 1;
  }
}

void spawn_sparkles(GameFrame& f) {
  double& counter = global(f, global_value::scratch_counter);
  double& due = global(f, global_value::scratch_index);
  if (every_seconds(f.state<EffectsState>().sparkle_clock, f.total_time, kSparklePeriod)) due = 1;
  if (spawn_tick(f)) counter = random_int(kSparkleDie);
  if (counter >= kFaceA && counter <= kFaceB) due = 1;
  if (due == 1) {
    const Spot at = random_spot(f, kTrainSpotDepth);
    Sprite* sparkle = make_effect(f, at.x, at.y, level_layer::collisions);
    sparkle->force_frame(kSparkleFrame);
    value(*sparkle, E::type) = effect_kind::sparkle;
    value(*sparkle, E::subopacity) = 60 + random_int(91);
    value(*sparkle, E::opacity) = 50 + random_int(51);
    sparkle->color.a = opacity_to_alpha(value(*sparkle, E::opacity));
    sparkle->set_width(kSparkleSize);
    sparkle->set_height(kSparkleSize);
    set_rgb(*sparkle, kSparkleRed, 255, 255);
    value(*sparkle, E::movedir) = random_int(360);
    value(*sparkle, E::movespeed) = random_int(100);
    counter = 0;
  }

  if (spawn_tick(f)) counter = random_int(kMoteDie);
  if (counter < kFaceA || counter > kFaceB) return;
  const Spot at = random_spot(f, kTrainSpotDepth);
  Sprite* mote = make_effect(f, at.x, at.y, level_layer::collisions);
  value(*mote, E::type) = effect_kind::mote_chain;
  value(*mote, E::variable) = kMoteChainLength;
  mote->set_animation("Default2");
  value(*mote, E::variable2) = 1;
  mote->force_frame(trunc_i32(value(*mote, E::variable2) + random_int(3)));
  mote->set_angle(static_cast<float>(random_int(360)));
  value(*mote, E::variable3) = random_int(2);
  randomize_angle_once(f, *mote);
}

void spawn_city_leaves_and_birds(GameFrame& f) {
  double& counter = global(f, global_value::scratch_counter);
  quiet_village(f);
  spawn_leaf_on_roll(f);
  if (story_has(f, HT_SLOT(), "dark_city")) return;
  if (spawn_tick(f)) counter = random_int(kBirdDie);
  if (counter != kBirdFace || location(f).room == "2+") return;
  FrameObject& a = anchor(f);
  const double y = a.exact_y + kBirdTop + random_int(kBirdBand);
  const double side = 1 - 2 * random_int(2);
  const double half = static_cast<float>(view_width(f)) * 0.5f;
  const double x = a.exact_x + half + side * (half + kBirdMargin);
  Sprite* bird = create_object_as<Sprite>(type_id::Gadget, trunc_i32(x), trunc_i32(y));
  f.create_object(bird, level_layer::front);
  value(*bird, alt::Gadget::kind) = gadget_kind::bird;
  bird->set_animation("Bird Fly");
  value(*bird, alt::Gadget::Bird::vaccel) = kBirdLift;
  value(*bird, alt::Gadget::Bird::vspeed) = random_int(300);
  const double toward = bird->exact_x - a.exact_x;
  const double away = toward > 0 ? 1.0 : toward < 0 ? -1.0 : 0.0;
  value(*bird, alt::Gadget::Bird::hspeed) = -(kBirdMinSpeed + random_int(kBirdSpeedRange)) * away;
  const double heading = value(*bird, alt::Gadget::Bird::hspeed);
  const double mirror = heading > 0 ? 1.0 : heading < 0 ? -1.0 : 0.0;
  bird->set_width(static_cast<float>(2 * bird->image_width() * mirror));
  counter = 0;
}

// Runs fn(list) on the effects of one kind (the caller's selection narrowed and given back).
template <class Fn>
void on_kind(GameFrame& f, double kind, Fn fn) {
  auto of_kind = [kind](FrameObject& o) { return value(o, E::type) == kind; };
  with_kept(f, type_id::Effects, SelectionStart::keep, of_kind, fn);
}
// Acts on each selected effect that passes the test.
template <class Test, class Fn>
void where(GameFrame& f, Test test, Fn fn) {
  for_each_where(f, type_id::Effects, SelectionStart::keep, test, fn);
}

// The i-th selected particle goes just in front of the i-th parallax layer (cycling).
void in_front_of_parallax(GameFrame& f, InstanceList& particles) {
  if (f.instances(type_id::ParallaxLayerA).empty()) return;
  for_each_selected(particles,
                    [&](FrameObject& o, int i) { o.move_in_front(*partner(f, type_id::ParallaxLayerA, i)); });
}

void age_twice(InstanceList& particles) {
  for_each_selected(particles, [](FrameObject& o) { value(o, E::life) += frame_units(); });
}

void fade_in_to_target(GameFrame& f, double dt) {
  where(f, [](FrameObject& o) { return value(o, E::variable3) == 0 && value(o, E::variable2) > value(o, E::opacity); },
        [dt](FrameObject& o) {
          value(o, E::opacity) += kFadeInPerSecond * dt;
          o.color.a = opacity_to_alpha(value(o, E::opacity));
        });
}

void fade_out_after(GameFrame& f, double age) {
  where(f, [age](FrameObject& o) { return value(o, E::life) >= age && value(o, E::opacity) >= value(o, E::variable2); },
        [](FrameObject& o) {
          value(o, E::subopacity) = kFadeOutPerSecond;
          value(o, E::variable3) = 1;
        });
}

void destroy_above_surface(GameFrame& f) {
  where(f, [](FrameObject& o) { return o.exact_y < kSurfaceY; }, [](FrameObject& o) { o.destroy(); });
}

void blink_sparkles(GameFrame& f) {
  where(f, [](FrameObject& o) { return value(o, E::variable) >= kSparkleHideAt; },
        [](FrameObject& o) { o.set_visible(false); });
  where(f, [](FrameObject& o) { return value(o, E::variable) >= kSparkleBlinkPeriod; }, [](FrameObject& o) {
    value(o, E::variable) -= kSparkleBlinkPeriod;
    o.set_visible(true);
  });
}

void fade_rising_specks(GameFrame& f, double dt) {
  fade_in_to_target(f, dt);
  fade_out_after(f, kSpeckFadeAge);
  destroy_above_surface(f);
}

void wobble_bubbles(GameFrame& f, double dt) {
  for_each_selected(f.instances(type_id::Effects), [](FrameObject& o) {
    o.set_x(value(o, E::variable) + kBubbleWobble * cos_deg(kBubbleWobbleRate * value(o, E::life)));
  });
  fade_in_to_target(f, dt);
  fade_out_after(f, kBubbleFadeAge);
  destroy_above_surface(f);
}

void bound_fish(GameFrame& f) {
  FrameObject& a = anchor(f);
  const double right = a.exact_x + view_width(f) + kFishExitMargin;
  const double left = a.exact_x - kFishExitMargin;
  where(f, [](FrameObject& o) { return o.exact_y < kFishCeiling; }, [](FrameObject& o) { o.set_y(kFishCeiling); });
  where(f, [right](FrameObject& o) { return o.exact_x > right && value(o, E::movedir) == kSwimRight; },
        [](FrameObject& o) { o.destroy(); });
  where(f, [left](FrameObject& o) { return o.exact_x < left && value(o, E::movedir) == kSwimLeft; },
        [](FrameObject& o) { o.destroy(); });
}

}  // namespace

void run_weather_effects_group(GameFrame& f) {
  const double dt = game_manager().frame_time;
  double& toggle = global(f, global_value::scratch_toggle);
  double& counter = global(f, global_value::scratch_counter);

  toggle = 0;
  flag_quiet_house_room(f);
  counter = 0;
  tick_ambient_spawn_clock(f);
  if (story_number(f, HT_SLOT(), "rain") != 0 && location(f).row == kForestRow && location(f).room != "25+") toggle = 1;
  if (toggle == 0 && location(f).row == kForestRow && weather_on(f)) spawn_leaves_and_fireflies(f);
  if (weather_on(f)) {
    global(f, global_value::scratch_x) = 0;
    spawn_water_particles(f);
  }
  counter = 0;
  flag_house_room(f);
  if (location(f).row == kTrainRow && counter == 0 && weather_on(f)) {
    global(f, global_value::scratch_index) = 0;
    spawn_sparkles(f);
  }
  if (toggle == 0 && city_row(location(f).row) && weather_on(f)) spawn_city_leaves_and_birds(f);
  if (spawn_tick(f)) counter = 0;

  if (story_has(f, HT_SLOT(), story_flag::snow)) run_snow_layers(f);
  FrameObject& tavik = *first_of(f, type_id::Tavik);
  if (value(tavik, alt::Tavik::idle) == kColdIdle && !story_has(f, HT_SLOT(), story_flag::snow2)) {
    value(tavik, alt::Tavik::idle) = 0;
  }
  if (story_has(f, HT_SLOT(), "mist")) run_mist_layers(f);

  on_kind(f, effect_kind::sparkle, [&](InstanceList& l) {
    for_each_selected(l, [](FrameObject& o) { value(o, E::variable) += frame_units(); });
    blink_sparkles(f);
  });
  on_kind(f, effect_kind::rising_speck, [&](InstanceList& l) {
    age_twice(l);
    in_front_of_parallax(f, l);
    fade_rising_specks(f, dt);
  });
  on_kind(f, effect_kind::bubble, [&](InstanceList& l) {
    age_twice(l);
    in_front_of_parallax(f, l);
    wobble_bubbles(f, dt);
  });
  on_kind(f, effect_kind::fish, [&](InstanceList& l) {
    in_front_of_parallax(f, l);
    bound_fish(f);
  });
}
