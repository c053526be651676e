// The room's scenery at the end of a load: marker props become decorations, the area row (1 to
// 20, from the room file's header) gets its sky bands, parallax layers and backdrops, and rainy
// rooms their rain layers. These are art data: the objects, their order, sizes, tile scales,
// offsets and colours; the weather group scrolls them afterwards. Everything made here belongs to
// the room and goes with it at the next load.

#include <cctype>
#include <string>

#include "game/kit/event_kit.h"
#include "game/common/landmark_tweaks_credits.h"
#include "game/objects/level_layers.h"
#include "game/objects/factories.h"
#include "game/objects/object_types.h"
#include "game/rooms/room_loading.h"
#include "game/scenery/area_scenery.h"
#include "runtime/scene/backdrop.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/scenery.h"
#include "game/objects/alterable_names/world_objects.h"

namespace {

// Each sky band below is sized from these, while most parallax layers take the room's or the
// view's size instead.
constexpr int kSkyWidth = 1280;          // the sky bands span a whole screen
constexpr int kTallSkyHeight = 752;      // a screen and the 32 pixels a view can bob
constexpr int kBandHeight = 384;

// One object of the scenery being built, with the few settings the set-ups use.
class Piece {
 public:
  // The object joins its layer here, before any setter runs, so the order of the statements below
  // is the order in which a layer receives its objects. When creation fails the pointer stays null
  // and the setters do nothing, so a chain needs no check. A Piece has no destructor of its own: a
  // temporary one ends with its statement and the object stays in the frame.
  Piece(GameFrame& f, int type, int layer = level_layer::far, int x = 0, int y = 0) : f_(f) {
    o_ = create_object_of_type(type, x, y);
    if (o_ != nullptr) f.create_object(o_, layer);
  }
  FrameObject* object() const { return o_; }
  // The cast gives null both for a failed creation and for an object of another kind, so one test
  // covers the two.
  Sprite* sprite() const { return dynamic_cast<Sprite*>(o_); }
  TiledBackdrop* backdrop() const { return dynamic_cast<TiledBackdrop*>(o_); }

  // Sprites take fractional sizes; tiled backdrops are cut to whole pixels, so 100.7 becomes 100.
  // An object of neither kind keeps its size.
  Piece& size(double w, double h) {
    if (Sprite* s = sprite()) {
      s->set_width(static_cast<float>(w));
      s->set_height(static_cast<float>(h));
    } else if (TiledBackdrop* b = backdrop()) {
      b->set_width(trunc_i32(w));
      b->set_height(trunc_i32(h));
    }
    return *this;
  }
  Piece& frame_size() { return size(f_.width, f_.height); }
  Piece& wide(double h) { return size(f_.width, h); }  // the room's width, h high
  // The width stays as the object was created with.
  Piece& tall(double h) {  // only the height
    if (Sprite* s = sprite()) s->set_height(static_cast<float>(h));
    if (TiledBackdrop* b = backdrop()) b->set_height(trunc_i32(h));
    return *this;
  }
  // This measures the image and not the present size, so a second call does not double again.
  // Tiled backdrops are left alone.
  Piece& doubled() {
    if (Sprite* s = sprite()) size(2.0 * s->image_width(), 2.0 * s->image_height());
    return *this;
  }
  // A negative scale mirrors the tiles, which the train's second lower layer uses. Sprites ignore
  // this call.
  Piece& tiles(float scale_x, float scale_y, float offset_x = 0, float offset_y = 0) {
    if (TiledBackdrop* b = backdrop()) {
      b->set_scale(scale_x, scale_y);
      b->set_offset(offset_x, offset_y);
    }
    return *this;
  }
  Piece& tiles2(float offset_x = 0, float offset_y = 0) { return tiles(2, 2, offset_x, offset_y); }
  Piece& frame(int n) {
    if (Sprite* s = sprite()) s->force_frame(n);
    return *this;
  }
  Piece& animation(const char* name) {
    if (Sprite* s = sprite()) s->set_animation(name);
    return *this;
  }
  // The alpha is carried over, and alpha() in turn leaves the colour alone, so the two may be
  // chained in either order.
  Piece& rgb(uint8_t r, uint8_t g, uint8_t b) {
    if (o_ != nullptr) o_->color = Color{r, g, b, o_->color.a};
    return *this;
  }
  Piece& alpha(uint8_t a) {
    if (o_ != nullptr) o_->color.a = a;
    return *this;
  }
  // The slot has to belong to the type the Piece was made with; nothing here compares the two.
  Piece& set(alt::ValueSlot slot, double v) {
    if (o_ != nullptr) value(*o_, slot) = v;
    return *this;
  }
  Piece& band(double n) { return set(alt::SkyBand::band, n); }
  Piece& effect_kind(double kind) { return set(alt::Effects::type, kind); }

 private:
  GameFrame& f_;
  FrameObject* o_ = nullptr;
};

// --- decorations from marker props ---

bool marker_is(Sprite& marker, const char* name, int first_frame, int last_frame) {
  std::string shown = marker.get_animation_name();
  // Only the shown name is lowered, so callers must pass theirs in lower case. The cast to
  // unsigned char is needed because tolower is undefined for negative char values.
  for (char& c : shown) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  const int frame = marker.get_frame();
  // Both ends of the frame range count: 42 to 43 accepts two frames.
  return shown == name && frame >= first_frame && frame <= last_frame;
}

// The decoration goes to the back of its layer, then just in front of the marker.
void settle_behind_marker(FrameObject& decor, FrameObject& marker, int backs) {
  for (int i = 0; i < backs; ++i) decor.move_to_back();
  // The place is taken relative to the marker, so a caller that replaces its marker must destroy
  // it only after this.
  decor.move_in_front(marker);
}

// The new eyes take over the marker's place, angle and mirroring, then the marker goes.
void place_eyes_decor(GameFrame& f, Sprite& marker) {
  Piece eyes(f, type_id::AnimatedDecor, level_layer::front, marker.x, marker.y);
  Sprite* decor = eyes.sprite();
  if (decor == nullptr) return;
  settle_behind_marker(*decor, marker, 1);
  decor->set_angle(static_cast<float>(marker.get_angle()));
  // A negative width means a mirrored sprite. Only the sign is copied: a marker 64 wide and
  // mirrored turns a decoration 40 wide into -40, not -64.
  const double sign = marker.get_width() < 0 ? -1.0 : 1.0;
  decor->set_width(static_cast<float>(decor->get_width() * sign));
  // The frame is read before the marker is destroyed, as it picks the animation afterwards.
  const int frame = marker.get_frame();
  marker.destroy();
  static const char* const kEyes[] = {"EyesL", "EyesC1", "EyesC2", "EyesR"};  // frames 99 .. 102
  // The caller lets only frames 99 to 102 through, which keeps the index within the four names:
  // frame 101 gives index 2, "EyesC2". A wider range there needs more names here.
  decor->set_animation(kEyes[frame - 99]);
}

// The animation names tested are all different, so a marker fits one case at most. Some cases
// replace the marker, others keep it.
void decorate_marker(GameFrame& f, Sprite& marker) {
  if (marker_is(marker, "3", 3, 3) || marker_is(marker, "4", 42, 43)) {
    // The marker stays in the room here, with the static decoration added to it.
    Piece decor(f, type_id::StaticDecor, level_layer::front, marker.x, marker.y);
    if (decor.object() != nullptr) settle_behind_marker(*decor.object(), marker, 2);
  }
  if (marker_is(marker, "8", 86, 86)) {
    Piece decor(f, type_id::AnimatedDecor, level_layer::front, marker.x, marker.y);
    if (decor.object() != nullptr) settle_behind_marker(*decor.object(), marker, 1);
    marker.destroy();
  }
  if (marker_is(marker, "9", 99, 102)) place_eyes_decor(f, marker);
  if (marker_is(marker, "10", 51, 51)) {
    // This decoration follows its marker's layer, where the others go to the front one; a marker
    // without a layer falls back to the far layer.
    const int layer = marker.layer != nullptr ? marker.layer->index : level_layer::far;
    Piece decor(f, type_id::AnimatedDecor, layer, marker.x, marker.y);
    if (decor.object() != nullptr) settle_behind_marker(*decor.object(), marker, 1);
    // The size comes from the marker, sign included, so a mirrored marker gives a mirrored
    // decoration. It must be read before the destroy below.
    decor.animation("Seltrine Color").size(marker.get_width(), marker.get_height());
    marker.destroy();
  }
  // No decoration is made in this case: the marker itself flashes.
  if (marker_is(marker, "5", 94, 96)) marker.flash(0.1f, 0.1f);
}

// --- the area rows ---

void sky_and_sun(GameFrame& f) {  // rows 3 and 4
  // Band 2 is left out here; row 3 adds it in village(), and row 4 goes without.
  Piece(f, type_id::SkyBand).band(1).frame(4).size(kSkyWidth, kTallSkyHeight);
  Piece(f, type_id::SkyBand).band(3).animation("Sun").doubled();
  Piece(f, type_id::SkyBand).band(4).frame(2).size(1024, 96).rgb(255, 243, 160);
}

void village(GameFrame& f) {  // row 3
  Piece(f, type_id::VillageBackdropB).wide(512).tiles2(0, -128);
  Piece(f, type_id::VillageBackdropC)
      .size(global_number(f, global_value::screen_width) + 64, global_number(f, global_value::screen_height) - 16);
  Piece(f, type_id::VillageBackdropA).wide(256).tiles2(0, -64);
  Piece(f, type_id::SkyBand).band(2).frame(2).size(kSkyWidth, kBandHeight).rgb(246, 225, 110);
  Piece(f, type_id::VillageParallax).wide(256).tiles2(0, 65);
}

// Rows 5 and 6: a sky and four pairs of a band with its parallax layer, darker towards the bottom.
void heights(GameFrame& f, int sky_frame, int sky_height) {
  // Rows 5 and 6 differ only in this sky: frame 4 at 752 high against frame 6 at 720.
  Piece(f, type_id::SkyBand).band(1).frame(sky_frame).size(kSkyWidth, sky_height);
  // The bands follow the room's height, whole for bands 2 and 5 and half for 3 and 4: a room 2000
  // high gets 2000, 1000, 1000 and 2000.
  const double fh = f.height;
  Piece(f, type_id::SkyBand).band(2).frame(2).size(kSkyWidth, fh).rgb(0, 38, 127);
  Piece(f, type_id::ParallaxLayerB).wide(512).tiles2(0, -128);
  Piece(f, type_id::SkyBand).band(3).frame(2).size(kSkyWidth, fh / 2).rgb(0, 32, 88);
  Piece(f, type_id::ParallaxLayerC).wide(512).tiles2(0, -128);
  Piece(f, type_id::SkyBand).band(4).frame(2).size(kSkyWidth, fh / 2).rgb(0, 24, 68);
  Piece(f, type_id::ParallaxLayerD).wide(512).tiles2(0, -128);
  Piece(f, type_id::SkyBand).band(5).frame(2).size(kSkyWidth, fh).rgb(0, 15, 43);
  // This last layer is only as wide as the view, while the three before it span the room.
  Piece(f, type_id::ParallaxLayerA).size(global_number(f, global_value::view_width), 512).tiles2(0, -112);
}

void train(GameFrame& f) {  // row 7
  Piece(f, type_id::TrainBackdropD).frame_size().tiles2();
  Piece(f, type_id::TrainBackdropB).wide(512).tiles2(0, 128);
  Piece(f, type_id::SkyBand).band(2).frame(2).tall(kBandHeight).rgb(43, 8, 34);
  Piece(f, type_id::HazeLayer).frame_size().tiles2();
  Piece(f, type_id::TrainBackdropC).wide(1020).tiles2(0, 256);
  Piece(f, type_id::TrainBackdropA).wide(256).tiles2(0, 64);
  // The same backdrop again, upside down through its negative vertical scale; the placement value
  // tells it from the upright one.
  Piece(f, type_id::TrainBackdropA).wide(256).tiles(2, -2, 0, 64).set(alt::TrainBackdropA::placement, 1);
  Piece(f, type_id::SkyBand).band(20).frame(2).tall(kBandHeight).rgb(25, 3, 28);
}

// The rows share both backdrops and differ in tint alone: an even grey for row 8, a strong red for
// row 10.
void desert(GameFrame& f, uint8_t r, uint8_t g, uint8_t b) {  // rows 8 and 10
  Piece(f, type_id::DesertBackdrop).frame_size().tiles2().rgb(r, g, b);
  Piece(f, type_id::DesertBackdropB).frame_size().rgb(r, g, b);
}

void add_row_9_effect(GameFrame& f) {
  for (int i = 0; i < 5; ++i) {
    Piece mote(f, type_id::Effects);
    Sprite* s = mote.sprite();
    if (s == nullptr) continue;
    mote.frame(47);
    // The bound is the view plus one image width: with an image 20 wide and a view of 1280 it is
    // 1300.
    value(*s, alt::Effects::variable) = random_int(trunc_i32(s->image_width() + global_number(f, global_value::view_width)));
    value(*s, alt::Effects::variable2) = random_int(trunc_i32(global_number(f, global_value::screen_height)));
    value(*s, alt::Effects::variable3) = 300 + random_int(200);
    mote.effect_kind(-21).alpha(153);
  }
}

void isle_town(GameFrame& f) {  // rows 11 to 13
  Piece(f, type_id::SkyBand).band(1).frame(2).size(kSkyWidth, kTallSkyHeight).rgb(75, 94, 91);
  Piece(f, type_id::SkyBand).band(2).doubled().frame(8);
  // This backdrop is made twice with the same tiles, before and after the 1024-high one; the first
  // carries placement 1, the second a bluish tint.
  Piece(f, type_id::IsleBackdropB).wide(512).tiles2(0, 132).set(alt::IsleBackdropB::placement, 1);
  Piece(f, type_id::IsleBackdropA).wide(1024).tiles2(0, 258);
  Piece(f, type_id::IsleBackdropB).wide(512).tiles2(0, 132).rgb(153, 179, 201);
}

void isle_coast(GameFrame& f, int row) {  // rows 13 and 14
  Piece(f, type_id::IsleBackdropE).frame_size().tiles2(0, -256);
  Piece(f, type_id::IsleBackdropD).wide(512).tiles2(0, -128);
  Piece(f, type_id::IsleBackdropC).wide(512).tiles2(0, -128);
  // Row 13 has already been through isle_town() and ends here; row 14 has only this function and
  // gets the dark blue sheet as well.
  if (row != 14) return;
  Piece night(f, type_id::Effects);
  night.effect_kind(-1949).frame(23).size(1280, 720).rgb(5, 19, 52);
  // Though created last, the sheet goes behind the three backdrops, which share its layer.
  if (night.object() != nullptr) night.object()->move_to_back();
}

void dark_city(GameFrame& f, int row) {  // rows 15 to 17
  // The sky is kept in a variable because its frame may still change once the story flags are
  // read.
  Piece sky(f, type_id::SkyBand);
  sky.band(1).frame(9).doubled();
  Hashtable* story = f.story_flags();
  // Without a story table the city counts as not dark, so it gets the haze and the four effects.
  const bool dark = story != nullptr && story->has_cached(HT_SLOT(), "dark_city");
  if (!dark) {
    Piece(f, type_id::HazeLayer).frame_size().tiles2();
    const int frames[] = {108, 110, 109, 110};
    const double xs[] = {0, 240, 380, 520};
    for (int i = 0; i < 4; ++i) {
      Piece(f, type_id::Effects).animation("Default2").effect_kind(-45164).frame(frames[i]).set(alt::Effects::variable, xs[i]);
    }
  }
  if (story != nullptr && story->has_cached(HT_SLOT(), "-mother")) {
    // The overlay reaches 64 pixels past the view's size. Its alpha and its opacity value agree:
    // 40 percent of 255 is 102, so change them together.
    Piece tint(f, type_id::TintOverlay);
    tint.size(global_number(f, global_value::view_width) + 64, global_number(f, global_value::view_height) + 64)
        .alpha(102)
        .set(alt::TintOverlay::opacity, 40);
    // Only both flags together switch the overlay and the sky to their other frames; "dark_city"
    // alone just leaves out the haze and the effects.
    if (dark) {
      tint.frame(2);
      sky.frame(10);
    }
  }
  if (row == 17) Piece(f, type_id::DarkCityBackdrop).wide(512).tiles2(0, 128);
}

void strait(GameFrame& f) {  // row 18
  global_number(f, global_value::scratch_counter) = 0;
  const FrameObject& anchor = *first_of(f, type_id::ViewAnchor);
  const double vw = global_number(f, global_value::view_width), vh = global_number(f, global_value::view_height);
  // The sun is centred on the view and not on the room: an anchor at x 100 with a view 1280 wide
  // gives 740.
  const int cx = trunc_i32(anchor.x + vw / 2), cy = trunc_i32(anchor.y + vh / 2);
  Piece(f, type_id::StraitSprite, level_layer::far, cx, cy).frame(6).size(vw, vh).rgb(242, 184, 125);
  // The sun: four rings of four rays each, a glow, then four slowly turning discs.
  double& ring = global_number(f, global_value::scratch_counter);
  // Ring and angle are references into the frame's global numbers, so the loops write there and
  // leave 5 and 1440 behind.
  double& angle = global_number(f, global_value::scratch_angle);
  angle = 0;
  for (ring = 1; ring <= 4; ring += 1) {
    for (int ray = 0; ray < 4; ++ray) {
      // The angle runs on from ring to ring without a reset. Four steps make a full turn, so ring
      // 2 starts at 450, which points the same way as 90, and the rays of all rings line up.
      angle += 90;
      Piece p(f, type_id::StraitSprite, level_layer::far, cx, cy);
      p.set(alt::StraitSprite::ring, ring).set(alt::StraitSprite::spin, ring).frame(trunc_i32(ring)).rgb(253, 176, 48);
      if (p.sprite() != nullptr) p.sprite()->set_angle(static_cast<float>(angle));
      // The outermost ring reuses frame 3, enlarged: an image 200 wide becomes 270. The comparison
      // is exact, since the counter holds small whole numbers.
      if (ring == 4 && p.sprite() != nullptr) {
        p.frame(3);
        p.size(1.35 * p.sprite()->image_width(), 1.35 * p.sprite()->image_height());
      }
    }
  }
  Piece(f, type_id::StraitSprite, level_layer::far, cx, cy).frame(4).rgb(254, 231, 113).alpha(153);
  for (int disc = 0; disc < 4; ++disc) {
    Piece p(f, type_id::StraitSprite, level_layer::far, cx, cy);
    p.frame(5).set(alt::StraitSprite::phase, random_int(360)).set(alt::StraitSprite::spin, 5 + random_int(10));
    // The draw stands outside the null check, so a disc that could not be created uses up as many
    // random numbers as one that was.
    const int turned = random_int(360);
    if (p.sprite() != nullptr) {
      p.sprite()->set_angle(static_cast<float>(turned));
      p.sprite()->set_width(900);
    }
  }
  Piece(f, type_id::StraitBackdropC).size(vw, 256).tiles2().alpha(204).rgb(253, 193, 92);
  Piece(f, type_id::StraitBackdropB).wide(512).tiles2(640, 132).set(alt::StraitBackdropB::placement, 1).rgb(254, 144, 55);
  Piece(f, type_id::StraitBackdropB).wide(512).tiles2(640, 132).set(alt::StraitBackdropB::placement, 1).rgb(245, 110, 68);
  Piece(f, type_id::StraitBackdropA).wide(512).tiles2(0, 129).rgb(247, 91, 33);
}

void dark_cave(GameFrame& f) {  // row 19
  const double vw = global_number(f, global_value::view_width), vh = global_number(f, global_value::view_height);
  // The sheet and the next two backdrops are sized to the view; only the last backdrop of this row
  // spans the room.
  Piece(f, type_id::Effects).effect_kind(-533).frame(23).rgb(17, 0, 0).size(vw, vh);
  Piece(f, type_id::DarkCaveBackdropB).tiles2().size(vw, vh);
  Piece(f, type_id::DarkCaveBackdropA).tiles2(0, -176).size(vw, vh);
  Piece(f, type_id::Effects).effect_kind(-534).animation("Default3").frame(14);
  Piece(f, type_id::Effects).effect_kind(-535).animation("Default3").frame(15);
  Piece(f, type_id::DarkCaveBackdropC).tiles2(0, -64).wide(256);
}

void mountain(GameFrame& f) {  // row 20
  Piece(f, type_id::SkyBand).band(1).frame(11).doubled();
  Piece(f, type_id::StraitBackdropB).wide(512).tiles2(640, 132).rgb(123, 13, 39);
  // Two equal haze layers, told apart only by the mark on the first.
  Piece(f, type_id::HazeLayer).frame_size().tiles2().set(alt::HazeLayer::first_haze, 1);
  Piece(f, type_id::HazeLayer).frame_size().tiles2();
}

}  // namespace

// The callback may destroy the very prop it was handed, so the walk over the instances must bear
// losing the current one. Props that are not sprites are passed over.
void place_room_decorations(GameFrame& f) {
  for_each_instance(f, type_id::RoomProp, [&](FrameObject& o) {
    if (Sprite* marker = as_sprite(&o)) decorate_marker(f, *marker);
  });
}

// The tests are separate because some rows are built in steps: row 3 takes the sky and then the
// village, row 13 the town and then the coast. Their order is the order of creation, so moving one
// changes how the layers stack. A row outside 1 to 20 builds nothing.
void build_area_backdrops(GameFrame& f, int row) {
  if (row == 1) {
    Piece(f, type_id::SkyBand).band(1).doubled();
    Piece(f, type_id::SkyBand).band(2).frame(2).tall(kBandHeight).rgb(0, 92, 144);
    Piece(f, type_id::FirstAreaBackdropC).wide(256).tiles2(0, 64);
    Piece(f, type_id::FirstAreaBackdropB).wide(256).tiles2(0, 65);
    Piece(f, type_id::FirstAreaBackdropA).wide(256).tiles2(0, 65);
  }
  if (row == 2) {
    Piece(f, type_id::FirstAreaRainBackdropA).frame_size().tiles2();
    Piece(f, type_id::FirstAreaRainBackdropB).frame_size();
  }
  if (row == 3 || row == 4) sky_and_sun(f);
  if (row == 4) {
    Piece(f, type_id::VillageBackdropC)
        .size(global_number(f, global_value::view_width) + 128, global_number(f, global_value::screen_height) - 16);
    spawn_smoke_cluster(f);
  }
  if (row == 3) village(f);
  if (row == 5) heights(f, 4, kTallSkyHeight);
  if (row == 6) heights(f, 6, 720);
  if (row == 7) train(f);
  if (row == 8) desert(f, 127, 127, 127);
  if (row == 9) {
    Piece(f, type_id::SkyBand).band(1).frame(6).size(kSkyWidth, 720);
    add_row_9_effect(f);
  }
  if (row == 10) desert(f, 196, 32, 0);
  if (row >= 11 && row <= 13) isle_town(f);
  if (row == 13 || row == 14) isle_coast(f, row);
  if (row >= 15 && row <= 17) dark_city(f, row);
  if (row == 18) strait(f);
  if (row == 19) dark_cave(f);
  if (row == 20) mountain(f);
}

// The far rain layer is made on each call, so the caller decides whether the room is rainy.
void build_rain_backdrops(GameFrame& f) {
  Hashtable* story = f.story_flags();
  // The nearer layer, on the text layer, needs the story's "rain" number to be exactly 1; a
  // missing table means no such layer.
  if (story != nullptr && story->get_number_cached(HT_SLOT(), "rain") == 1) {
    Piece(f, type_id::RainLayerB, level_layer::text).size(f.width, 2.0 * f.height).tiles2().alpha(127);
  }
  // Both rain layers are twice the room's height, and this one is the fainter, at 40 percent alpha
  // against about 50.
  Piece(f, type_id::RainLayerA).size(f.width, 2.0 * f.height).tiles2().alpha(102);
}
