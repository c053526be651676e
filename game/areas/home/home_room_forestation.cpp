// The village room "24+", the reforestation: the closing scene "avslut_forestation" plays over a
// landscape of tiled backdrops. The scene drives the room through its keys: "treeees" grows the
// trees in five waves, "birbs" sends birds past, each "clearing" moves the backdrop montage on one
// row, "pride" has the figure strike its pose (with a burst of eight rays) and fades the nightmare
// backdrops' distortion, and "goroom" leaves for the first area.

#include <array>
#include <iterator>

#include "game/areas/home/home.h"
#include "game/areas/home/home_internal.h"
#include "game/areas/home/home_story_rooms.h"
#include "game/cutscenes/cutscenes.h"
#include "game/kit/spawners.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/scenery.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/kinds.h"
#include "game/rooms/named_objects.h"
#include "runtime/scene/backdrop.h"
#include "runtime/scene/layer.h"
#include "runtime/scene/shader_parameters.h"

namespace {

namespace NB = alt::NightmareBackdrop;

// The scene key "backdrop": the montage's rows, one further at each "clearing".
enum class MontageRow : int {
  started = 0,  // the first "clearing" only makes the counter
  train = 1,    // area row 7, the train's backdrops
  isle = 2,     // area row 4
  sky = 3,      // area row 11, the sky bands
  // No case of the montage switch handles this step, so one "clearing" passes with the area row
  // still at 11.
  held = 4,
  first_area = 5,  // area row 0
  figure = 6,      // area row 1: the figure runs in over the first area's backdrops
};

// A nightmare backdrop's value 4 (the shared name reads it as its number).
enum class Distortion : int {
  shimmering = 0,
  fading = 1,  // the pride moment has come
};

constexpr int32_t kMagnificationKey = 218;  // the shader parameter "magnification"
constexpr double kShimmerPeriod = 0.025;
// One texture step of 48 comes every 3 ticks, and an offset that reaches 256 loses 256. From 240
// the next step gives 288, which becomes 32.
constexpr double kTextureStep = 48, kTextureWrap = 256, kTicksPerStep = 3;
constexpr double kFigureActor = 10;
constexpr int kPrideBurstFrame = 5, kRayCount = 8;
// Eight rays times 45 make the full 360 degrees, so a change to kRayCount needs a matching spread
// to keep the ring even.
constexpr double kRaySpread = 45;
constexpr int kSunFrame = 7, kFirstAreaSkyFrame = 3, kTrainSkyFrame = 5;
// The band value is what tells the users of the shared SkyBand type apart. Bands 87 and 88 are
// built by build_forestation_backdrops; band 1 is only looked up.
constexpr double kSkyBandFirstArea = 1, kSkyBandHaze = 87, kSkyBandSun = 88;

// The parameter block is created on the first call for a backdrop and reused afterwards, so the
// null test has to come before the write.
void set_magnification(FrameObject& b, double m) {
  if (b.shader_params == nullptr) b.shader_params = create_shader_parameters();
  b.shader_params->set(kMagnificationKey, m);
}

void tint(FrameObject& o, uint8_t r, uint8_t g, uint8_t b) { home::tint_keeping_alpha(o, r, g, b); }

// Puts the piece on the far layer and returns a reference, so that callers can chain an offset or
// a tint onto it.
TiledBackdrop& tiled(GameFrame& f, int type, double x, double y, int w, int h) {
  TiledBackdrop& b = doubled_backdrop(f, type, x, y, level_layer::far);
  b.set_width(w);
  b.set_height(h);
  return b;
}

// Runs once, at the room's start. The pieces of the train, isle and sky rows begin at y = h;
// run_montage_and_pride later brings TrainBackdropA, TrainBackdropB and the two bands to the view
// while their row is on.
void build_forestation_backdrops(GameFrame& f) {
  const int w = f.width, h = f.height;
  tiled(f, type_id::TrainBackdropD, 0, h, w, h);
  tiled(f, type_id::TrainBackdropB, 0, h, w, 512).set_offset(0, 128);
  tiled(f, type_id::TrainBackdropA, 0, h, w, 256).set_offset(0, 64);
  Sprite& haze = new_sprite(f, type_id::SkyBand, 0, h, level_layer::far);
  haze.set_width(1280);
  haze.set_height(752);
  value(haze, alt::SkyBand::band) = kSkyBandHaze;
  haze.force_frame(2);
  tint(haze, 75, 94, 91);
  Sprite& sun = new_sprite(f, type_id::SkyBand, 0, h, level_layer::far);
  sun.set_width(static_cast<float>(sun.image_width() * 2));
  sun.set_height(static_cast<float>(sun.image_height() * 2));
  value(sun, alt::SkyBand::band) = kSkyBandSun;
  sun.force_frame(8);
  TiledBackdrop& isle_far = tiled(f, type_id::IsleBackdropB, 0, h, w, 512);
  isle_far.set_offset(0, 132);
  // Two backdrops of the same type exist from here on: this one carries placement 1, while the
  // nearer one keeps its initial placement and gets a tint.
  value(isle_far, alt::IsleBackdropB::placement) = 1;
  tiled(f, type_id::IsleBackdropA, 0, h, w, 1024).set_offset(0, 258);
  TiledBackdrop& isle_near = tiled(f, type_id::IsleBackdropB, 0, h, w, 512);
  isle_near.set_offset(0, 132);
  tint(isle_near, 153, 179, 201);
  TiledBackdrop& desert = tiled(f, type_id::DesertBackdrop, 7680, 1440, trunc_i32(global_number(f, global_value::view_width)),
                                trunc_i32(global_number(f, global_value::view_height)));
  tint(desert, 196, 32, 0);
  for_each_instance(f, type_id::NightmareBackdrop, [&](FrameObject& b) {
    TiledBackdrop& t = static_cast<TiledBackdrop&>(b);
    // The 64 extra pixels go with the shift of -32 that home_room_24_events applies in both
    // directions. A view 1280 wide gets a backdrop 1344 wide, which leaves 32 to spare on either
    // side.
    t.set_width(trunc_i32(global_number(f, global_value::view_width) + 64));
    t.set_height(trunc_i32(global_number(f, global_value::view_height) + 64));
    t.set_scale(2, 2);
  });
}

// The timer is fed by home_room_24_events just before this call, and the offset computed here
// reaches the texture in the next update, because set_offset has already run in this one.
void scroll_nightmare_backdrops(GameFrame& f) {
  for_each_instance(f, type_id::NightmareBackdrop, [](FrameObject& b) {
    if (value(b, NB::timer) < kTicksPerStep) return;
    value(b, NB::offset_x) += kTextureStep;
    // Subtracting the step instead of zeroing the timer keeps the remainder: 3.5 becomes 0.5, so
    // the average pace does not depend on the frame rate. At most one step is made per update.
    value(b, NB::timer) -= kTicksPerStep;
    if (value(b, NB::offset_x) >= kTextureWrap) value(b, NB::offset_x) -= kTextureWrap;
  });
  for_each_instance(f, type_id::NightmareBackdrop, [](FrameObject& b) {
    if (value(b, NB::number) != static_cast<int>(Distortion::fading)) return;
    value(b, NB::magnification) -= dt();
    if (value(b, NB::angle) < 0) b.destroy();
  });
}

// "birbs" is a clock that counts up to zero. When it gets there a bird is made and the clock is
// set back by 10 to 49 ticks: at 0.5 with a draw of 20 it drops to -29.5, so the next bird comes
// about 30 ticks later.
void spawn_forestation_bird(GameFrame& f, Hashtable& scene) {
  if (scene.get_number_cached(HT_SLOT(), "birbs") < 0) return;
  scene.add_double_cached(HT_SLOT(), "birbs", -(10.0 + random_int(40)));
  FrameObject& anchor = *first_of(f, type_id::ViewAnchor);
  // The bird starts 32 pixels left of the view and 128 to 415 pixels below the view's top.
  Sprite& bird = new_sprite(f, type_id::Gadget, anchor.exact_x - 32, anchor.exact_y + 128 + random_int(288), level_layer::front);
  value(bird, alt::Gadget::kind) = gadget_kind::bird;
  bird.set_animation("Bird Fly");
  value(bird, alt::Gadget::value7) = -800;
  value(bird, alt::Gadget::value8) = random_int(300);
  value(bird, alt::Gadget::value9) = 800 + random_int(800);
  bird.set_width(static_cast<float>(bird.image_width() * 2));
}

// The tree clock's five waves, each once: the clock jumps past its window.
struct TreeWave {
  double from;
  double count;
  const char* layer;
  double x, y;
  const char* variant;
  double sign;
};
// Each window is 10 wide, and the gap between two windows must be at least 10 as well. A clock
// just under 35 jumps to just under 45, still short of 50; with a smaller gap one pass of the loop
// could set off two waves.
constexpr TreeWave kTreeWaves[] = {
    {0, 4, "Back", 640, 720, "3", 1},   {25, 4, "Back", 954, 674, "2", 1}, {50, 2, "Back", 322, 712, "1", -1},
    {72, 1, "Far", 198, 700, "5", 1},   {100, 1, "Far", 740, 720, "5", 1},
};
constexpr double kTreeWindow = 10;

// The clock is read again for each wave because an earlier wave in the same loop may have moved
// it.
void grow_forestation_trees(GameFrame& f, Hashtable& scene) {
  for (size_t i = 0; i < std::size(kTreeWaves); ++i) {
    if (!scene.has_cached(HT_SLOT(), "treeees")) return;
    const TreeWave& w = kTreeWaves[i];
    const double t = scene.get_number_cached(HT_SLOT(), "treeees");
    // The first wave has no lower bound, so any clock value below 10 starts it. The others need
    // the clock inside their own window.
    if ((i > 0 && t < w.from) || t >= w.from + kTreeWindow) continue;
    // The last wave ends the sequence by deleting the clock, after which the room's update no
    // longer calls this function.
    if (i + 1 == std::size(kTreeWaves)) {
      scene.remove("treeees");
    } else {
      scene.add_double_cached(HT_SLOT(), "treeees", kTreeWindow);
    }
    spawn_t223_objects_call(f, w.count, Value(std::string(w.layer)), w.x, w.y, w.variant, w.sign, 0);
  }
}

template <size_t N>
void show_all(GameFrame& f, const std::array<int, N>& types, bool shown) {
  for (int type : types) for_each_instance(f, type, [&](FrameObject& o) { o.set_visible(shown); });
}

// Runs fn on the sky bands whose band value equals the given one, and does nothing if there are
// none. The values are whole numbers, so the exact comparison of doubles holds.
void sky_bands(GameFrame& f, double band, auto fn) {
  for_each_instance(f, type_id::SkyBand, [&](FrameObject& o) {
    if (value(o, alt::SkyBand::band) == band) fn(sprite_of(o));
  });
}

// This set is hidden at the train step and shown again at the figure step. The train's set below
// is hidden at the isle step and stays hidden in this room.
constexpr std::array<int, 4> kFirstAreaBackdrops = {type_id::FirstAreaBackdropB, type_id::FirstAreaBackdropA,
                                                    type_id::FirstAreaBackdropC, type_id::TintOverlay};
constexpr std::array<int, 3> kTrainBackdrops = {type_id::TrainBackdropB, type_id::TrainBackdropD, type_id::TrainBackdropA};

// The whole set is shown only if a band 1 exists; that band is first moved to the view and put on
// its first-area frame.
void show_first_area_backdrops(GameFrame& f) {
  FrameObject& anchor = *first_of(f, type_id::ViewAnchor);
  bool any = false;
  sky_bands(f, kSkyBandFirstArea, [&](Sprite& s) {
    s.set_position(anchor.exact_x, anchor.exact_y);
    s.force_frame(kFirstAreaSkyFrame);
    any = true;
  });
  if (any) show_all(f, kFirstAreaBackdrops, true);
}

// Clears the scene's own effects, moves the step counter on and then applies that step. The first
// call leaves the counter at 0 and changes no row, the second gives 1 and row 7, the third gives 2
// and row 4.
void advance_forestation_backdrop(GameFrame& f, Hashtable& scene) {
  for_each_instance(f, type_id::Effects, [](FrameObject& e) {
    if (value(e, alt::Effects::type) != effect_kind::front_effect && value(e, alt::Effects::cutscenemade) == 1) e.destroy();
  });
  if (scene.has_cached(HT_SLOT(), "backdrop")) {
    scene.add_int_cached(HT_SLOT(), "backdrop", 1);
  } else {
    scene.set_int_if_absent_cached(HT_SLOT(), "backdrop", static_cast<int>(MontageRow::started));
  }
  FrameObject& loc = home::location(f);
  // Both are references into the location object, so the assignments below take effect there
  // directly. A step that sets only the row, such as isle or first_area, keeps the point of the
  // step before.
  double& row = value(loc, alt::LocationObject::area_row);
  std::string& point = text(loc, alt::LocationObject::scenery);
  switch (static_cast<MontageRow>(trunc_i32(scene.get_number_cached(HT_SLOT(), "backdrop")))) {
    case MontageRow::train:
      row = 7;
      point = "5020,2080";
      show_all(f, kFirstAreaBackdrops, false);
      break;
    case MontageRow::isle:
      row = 4;
      show_all(f, kTrainBackdrops, false);
      sky_bands(f, kSkyBandFirstArea, [](Sprite& s) { s.force_frame(kTrainSkyFrame); });
      break;
    case MontageRow::sky:
      row = 11;
      point = "5344,3572";
      break;
    case MontageRow::first_area:
      row = 0;
      break;
    case MontageRow::figure:
      row = 1;
      point = "5344,4170";
      // The position 0,0 lasts only within this update: run_montage_and_pride runs right after and
      // puts the body on its actor, if there is one.
      new_sprite(f, type_id::SpinChargerBody, 0, 0, level_layer::sprites).set_animation("Running");
      show_first_area_backdrops(f);
      break;
    default:
      break;
  }
}

// Called on every update while the row is 11, so both bands follow the view. With a view 1280 wide
// the sun band sits 640 to the right of the anchor and 170 below it.
void place_sky_bands_row11(GameFrame& f) {
  FrameObject& anchor = *first_of(f, type_id::ViewAnchor);
  sky_bands(f, kSkyBandHaze, [&](Sprite& s) { s.set_position(anchor.exact_x, anchor.exact_y); });
  const double x = static_cast<float>(global_number(f, global_value::view_width)) * 0.5f + anchor.exact_x;
  sky_bands(f, kSkyBandSun, [&](Sprite& s) { s.set_position(x, anchor.exact_y + 170); });
}

// Narrows the Demo selection to the actor with id 10 and pairs the bodies with it by index. The
// guard covers the narrowing, which is meant for this function alone.
void place_figure_on_actor(GameFrame& f) {
  SelectionGuard guard(f, type_id::Demo, SelectionStart::select_all);
  InstanceList& demos = f.instances(type_id::Demo);
  const int n = keep_selected(demos, [](FrameObject& d) { return value(d, alt::Demo::id) == kFigureActor; });
  // Without the actor the function stops here, so the bodies stay where they are and the N_Bruvo
  // objects are not hidden.
  if (n == 0) return;
  for_each_instance(f, type_id::SpinChargerBody, [&](FrameObject& body, int i) {
    if (FrameObject* d = demos.paired(i)) body.set_position(d->exact_x, d->exact_y);
  });
  for_each_instance(f, type_id::N_Bruvo, [](FrameObject& o) { o.set_visible(false); });
}

void spawn_pride_ray(GameFrame& f, FrameObject& figure, int k) {
  const int layer = figure.layer != nullptr ? figure.layer->index : level_layer::sprites;
  // The effect is created at the parked position, and the ray's real centre goes into its x and y
  // values. That centre is 64 above the figure, the same point at which pride_burst puts the glow.
  Sprite& ray = *make_effect(f, kParkedX, kParkedX, layer);
  value(ray, alt::Effects::type) = effect_kind::streak;
  value(ray, alt::Effects::x) = figure.exact_x;
  value(ray, alt::Effects::y) = figure.exact_y - 64;
  // k runs from 1 to 8, so the directions are 45, 90 and so on up to 360 degrees.
  value(ray, alt::Effects::movedir) = kRaySpread * k;
  ray.move_behind(figure);
  tint(ray, 255, 252, 87);
  ray.set_height(static_cast<float>(ray.get_height() * 3));
}

// Waits for the first figure that has reached frame 5 of "Pride". The frame can last several
// updates, so the key "pride2" records that the burst has been made and stops a second one.
void pride_burst(GameFrame& f, Hashtable& scene) {
  FrameObject* figure = nullptr;
  for_each_instance(f, type_id::SpinChargerBody, [&](FrameObject& o) {
    Sprite& s = sprite_of(o);
    if (figure == nullptr && s.animation_is("Pride") && s.get_frame() == kPrideBurstFrame) figure = &o;
  });
  if (figure == nullptr || scene.has_cached(HT_SLOT(), "pride2")) return;
  scene.set_int_if_absent_cached(HT_SLOT(), "pride2", 0);
  const int layer = figure->layer != nullptr ? figure->layer->index : level_layer::sprites;
  Sprite& glow = *make_effect(f, figure->exact_x, figure->exact_y - 64, layer);
  glow.force_frame(kSunFrame);
  glow.set_width(static_cast<float>(glow.get_width() / 2));
  glow.set_height(static_cast<float>(glow.get_height() / 2));
  value(glow, alt::Effects::subopacity) = 50;
  value(glow, alt::Effects::resize) = 75;
  glow.move_behind(*figure);
  for (int k = 1; k <= kRayCount; ++k) spawn_pride_ray(f, *figure, k);
}

// Runs after the "clearing" step, so a new row already counts in the same update. The figure is
// placed before the burst, because the burst takes its centre from the figure's position.
void run_montage_and_pride(GameFrame& f, Hashtable& scene) {
  const double row = value(home::location(f), alt::LocationObject::area_row);
  FrameObject& anchor = *first_of(f, type_id::ViewAnchor);
  if (row == 7) {
    for_each_instance(f, type_id::TrainBackdropA, [&](FrameObject& b) { b.set_y(anchor.exact_y - 64); });
    for_each_instance(f, type_id::TrainBackdropB, [&](FrameObject& b) { b.set_y(anchor.exact_y + 180); });
  }
  if (row == 11) place_sky_bands_row11(f);
  place_figure_on_actor(f);
  pride_burst(f, scene);
  if (scene.has_cached(HT_SLOT(), "pride")) {
    // The key is removed at once, since leaving it would restart the pose on every update and
    // frame 5 might never be reached.
    scene.remove("pride");
    for_each_instance(f, type_id::SpinChargerBody, [](FrameObject& o) {
      sprite_of(o).set_animation("Pride");
      sprite_of(o).restart_animation();
    });
    for_each_instance(f, type_id::NightmareBackdrop,
                      [](FrameObject& b) { value(b, NB::number) = static_cast<int>(Distortion::fading); });
  }
}

}  // namespace

// The order matters: the scene's start builds the backdrops that the rest works on, and "clearing"
// comes before the montage that reads its row. A ViewAnchor must exist, as it is used without a
// test.
void home_room_24_events(GameFrame& f) {
  Hashtable* scene = f.scene_variables();
  if (scene == nullptr) return;
  if (home::room_starts(f)) {
    load_cutscene_scripts_call(f, "avslut_forestation");
    start_cutscene_call_flag(f, 1, 0);
    // Both writes apply only where the key is absent, so a value already held by the story or the
    // scene stays as it is.
    if (Hashtable* story = f.story_flags()) story->set_int_if_absent_cached(HT_SLOT(), "freshtrees", 1);
    scene->set_int_if_absent_cached(HT_SLOT(), "freshtrees", 0);
    build_forestation_backdrops(f);
  }
  FrameObject& anchor = *first_of(f, type_id::ViewAnchor);
  for_each_instance(f, type_id::NightmareBackdrop, [&](FrameObject& b) {
    b.set_position(anchor.exact_x - 32, anchor.exact_y - 32);
    value(b, NB::timer) += frame_units();
    static_cast<TiledBackdrop&>(b).set_offset(static_cast<float>(value(b, NB::offset_x)), 0);
  });
  scroll_nightmare_backdrops(f);
  HomeStoryRoomsState& st = f.state<HomeStoryRoomsState>();
  auto shimmer = [&](Distortion which) {
    for_each_instance(f, type_id::NightmareBackdrop, [&](FrameObject& b) {
      if (value(b, NB::number) != static_cast<int>(which)) return;
      // The stored figure is in hundredths: 1 or 2 becomes a magnification of 0.01 or 0.02. It is
      // applied before the new draw below, so a drawn value shows from the next period on.
      set_magnification(b, value(b, NB::magnification) / 100);
      // Only shimmering backdrops draw a new value. Fading ones keep the value that
      // scroll_nightmare_backdrops counts down.
      if (which == Distortion::shimmering) value(b, NB::magnification) = 1 + random_int(2);
    });
  };
  // Each state has its own period memo, so checking one does not use up the period of the other.
  if (st.shimmer.due(f.total_time, kShimmerPeriod)) shimmer(Distortion::shimmering);
  if (st.shimmer_fading.due(f.total_time, kShimmerPeriod)) shimmer(Distortion::fading);
  if (scene->has_cached(HT_SLOT(), "goroom")) {
    // Clearing the table drops all the scene's keys, so the checks for "clearing", "birbs" and
    // "treeees" below find nothing in this update.
    scene->clear();
    home::request_room_change(f, "99,blocky,3+,1,1,1");
  }
  if (scene->has_cached(HT_SLOT(), "clearing")) {
    scene->remove("clearing");
    for_each_instance(f, type_id::GadgetPiece, [](FrameObject& p) { p.destroy(); });
    advance_forestation_backdrop(f, *scene);
  }
  run_montage_and_pride(f, *scene);
  if (scene->has_cached(HT_SLOT(), "birbs")) {
    // The scene starts the clock by creating the key, and the room advances it in ticks before the
    // function looks at it. The tree clock below works the same way.
    scene->add_double_cached(HT_SLOT(), "birbs", frame_units());
    spawn_forestation_bird(f, *scene);
  }
  if (scene->has_cached(HT_SLOT(), "treeees")) {
    scene->add_double_cached(HT_SLOT(), "treeees", frame_units());
    grow_forestation_trees(f, *scene);
  }
}
