// The cave boss's build: its four hit boxes, the silver creature's bar, the fight's keys at their
// defaults and the eleven pieces of the eye, each with its frame and role; and the red eyes, kept
// once the core exists.

#include <string>

#include "game/areas/area06/area06.h"
#include "game/areas/area06/mountain_boss.h"
#include "game/kit/event_kit.h"
#include "game/kit/spawners.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/interface.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"

namespace {

namespace N = alt::NPC;
namespace B = alt::BossPart::MountainBoss;

// One row holds a hit box's size and what decides how it can be hurt. Both strings are comma lists
// of eleven entries and go into the box's text slots unread, so a changed entry must keep its
// place in the list.
struct HitBoxRow {
  int32_t kind;
  double width, height, health, seeme, deathstyle;
  const char* weaknesses;
  const char* weakmulti;
};

constexpr int kArmourFrame = 2;
// x 1920 is the midpoint of the default scroll limits 1536 and 2304 and also of the default arm
// limits 590 and 3250; moving the home alone takes the eye off the middle of both.
constexpr double kHomeX = 1920, kHomeY = 212;
// The creature's bar covers only the health above 1000, so it spans 300 points here and 450 at a
// challenge level above 0.
constexpr double kSilverHealth = 1300, kSilverChallengeHealth = 1450;
constexpr int kBarFrame = 33, kFillFrame = 37, kFillHeight = 4;
constexpr uint8_t kFillTint[] = {254, 254, 238};
constexpr uint8_t kTendonGrey = 195;
constexpr int kRedEye1 = 5, kRedEye2 = 6;

// Needs a `Demo` in the scene, whose position is where the box is made; the hit box pass moves it
// later. The box starts at full health, with `health` and `maxhealth` alike, and with `enabled`
// and `drop` at 0.
Sprite& make_box(GameFrame& f, const HitBoxRow& row, double health) {
  FrameObject& demo = *first_of(f, type_id::Demo);
  Sprite& n = new_sprite(f, type_id::NPC, trunc_i32(demo.exact_x), trunc_i32(demo.exact_y), level_layer::collisions);
  value(n, N::type) = row.kind;
  value(n, N::drop) = 0;
  value(n, N::enabled) = 0;
  n.set_width(static_cast<float>(row.width));
  n.set_height(static_cast<float>(row.height));
  // Read back from the sprite after sizing, so the slots hold the size the sprite really has.
  value(n, N::width) = n.get_width();
  value(n, N::height) = n.get_height();
  value(n, N::health) = health;
  value(n, N::maxhealth) = health;
  value(n, N::seeme) = row.seeme;
  // A row with 0 leaves the slot as the new sprite came.
  if (row.deathstyle != 0) value(n, N::deathstyle) = row.deathstyle;
  text(n, N::weaknesses) = row.weaknesses;
  text(n, N::weakmulti) = row.weakmulti;
  return n;
}

void create_mountain_boss_npcs(GameFrame& f) {
  Hashtable* scene = f.scene_variables();
  Sprite& armour = make_box(f,
                            {mountain_boss_box::armour, 280, 160, 0, 0, 0, "0,0,0,0,0,0,0,0,0,0,0",
                             "0,0,0,0,0,0,0,0,0,0,-0.5"},
                            1100);
  armour.force_frame(kArmourFrame);
  armour.stop_animation();
  make_box(f, {mountain_boss_box::orbit, 96, 96, 0, 1, 2, "1,1,0,1,1,1,1,0,1,1,1", "0,1,0,0,1,0,0,0,0,0,-0.5"}, 660);
  const double level = global_number(f, global_value::challenge_level);
  // Has to come before the silver box is made, which reads its health from this key. A value
  // already in the scene wins over both defaults.
  if (scene != nullptr && level == 0) scene->set_int_if_absent_cached(HT_SLOT(), "e_maxhealthpoop", kSilverHealth);
  if (scene != nullptr && level > 0) scene->set_int_if_absent_cached(HT_SLOT(), "e_maxhealthpoop", kSilverChallengeHealth);
  make_box(f, {mountain_boss_box::silver, 48, 128, 0, 1, 0, "1,1,1,1,1,1,1,0,1,1,1", "0,0,0,0,0,0,0,0,0,0,-0.5"},
           scene_number(f, HT_SLOT(), "e_maxhealthpoop"));
  Sprite& eye = make_box(
      f, {mountain_boss_box::eye, 64, 140, 0, 1, 2, "1,1,1,1,1,1,1,0,1,1,1", "0,0,0,0,5,0,0,0,0,0,-0.5"}, 220);
  // Only 2 counts as open, so with 1 the eye starts shut.
  value(eye, alt::NPC::MountainEye::open) = 1;
  // Both bar pieces wait parked; the hit box pass brings them over the creature once the fight has
  // left phase 0.
  for (int32_t kind : {mountain_boss_bar::frame, mountain_boss_bar::fill}) {
    Sprite& bar = new_sprite(f, type_id::HudPiece, kParkedX, 0, level_layer::hud);
    bar.set_animation("Menu");
    value(bar, alt::HudPiece::kind) = kind;
    bar.force_frame(kind == mountain_boss_bar::frame ? kBarFrame : kFillFrame);
    bar.stop_animation();
    if (kind == mountain_boss_bar::fill) {
      bar.color = Color{kFillTint[0], kFillTint[1], kFillTint[2], bar.color.a};
      // The height is set only here; later passes change the fill's width alone.
      bar.set_height(kFillHeight);
    }
  }
}

// Each key is set only if absent, so values already in the scene survive and a second call changes
// nothing. While "e_active" is 0, the hit box pass keeps the silver box and its bar parked.
void init_mountain_boss_keys(GameFrame& f) {
  Hashtable* s = f.scene_variables();
  if (s == nullptr) return;
  // Left column, then right column, as the fight lists them.
  s->set_int_if_absent_cached(HT_SLOT(), "e_active", 0);
  // The sign gives the side of the core on which the eye's box sits: -1 places it 40 to the left.
  s->set_int_if_absent_cached(HT_SLOT(), "e_dir", -1);
  s->set_int_if_absent_cached(HT_SLOT(), "e_armbottomy", 558);
  s->set_int_if_absent_cached(HT_SLOT(), "e_armtopy", 84);
  s->set_int_if_absent_cached(HT_SLOT(), "e_armrightx", 3250);
  s->set_int_if_absent_cached(HT_SLOT(), "e_armleftx", 590);
  s->set_int_if_absent_cached(HT_SLOT(), "e_forceground", 1);
  s->set_double_if_absent_cached(HT_SLOT(), "e_behave", as_number(EyeCrawl::still));
  s->set_int_if_absent_cached(HT_SLOT(), "e_add", 0);
  s->set_int_if_absent_cached(HT_SLOT(), "e_add2", 0);
  s->set_int_if_absent_cached(HT_SLOT(), "e_speed", 0);
  // Until this is 1, the orbit box stays parked out of reach.
  s->set_int_if_absent_cached(HT_SLOT(), "e_hurtable", 0);
  s->set_int_if_absent_cached(HT_SLOT(), "e_speedmax", 500);
  s->set_int_if_absent_cached(HT_SLOT(), "e_drip", 1);
  s->set_int_if_absent_cached(HT_SLOT(), "e_tendon", 1);
  s->set_int_if_absent_cached(HT_SLOT(), "e_walls", 1);
  s->set_int_if_absent_cached(HT_SLOT(), "e_random", 0);
  s->set_int_if_absent_cached(HT_SLOT(), "e_random2", 0);
  s->set_int_if_absent_cached(HT_SLOT(), "e_scrolll", 1536);
  s->set_int_if_absent_cached(HT_SLOT(), "e_scrollr", 2304);
  s->set_int_if_absent_cached(HT_SLOT(), "e_scroll", 0);
  s->set_int_if_absent_cached(HT_SLOT(), "e_darknut", 50);
  s->set_int_if_absent_cached(HT_SLOT(), "e_silverattack", 100);
  s->set_int_if_absent_cached(HT_SLOT(), "e_silverfollow", 1);
  s->set_int_if_absent_cached(HT_SLOT(), "e_silverbehave", 0);
  s->set_int_if_absent_cached(HT_SLOT(), "e_silverbehave2", 0);
  s->set_int_if_absent_cached(HT_SLOT(), "e_silveradd", 0);
  s->set_int_if_absent_cached(HT_SLOT(), "e_silveradd2", 0);
  s->set_int_if_absent_cached(HT_SLOT(), "e_silveradd3", 0);
  s->set_int_if_absent_cached(HT_SLOT(), "e_silverdistance", 0);
  s->set_int_if_absent_cached(HT_SLOT(), "e_silverdirlock", 0);
  s->set_int_if_absent_cached(HT_SLOT(), "e_silverdrops", 0);
  s->set_int_if_absent_cached(HT_SLOT(), "e_silverdrag", 0);
  s->set_int_if_absent_cached(HT_SLOT(), "e_silverdrag2", 0);
  // Starts from the creature's height at the moment of the build, so the `Demo` must already stand
  // where it belongs.
  s->set_double_if_absent_cached(HT_SLOT(), "e_silvery", first_of(f, type_id::Demo)->exact_y);
}

// A 0 in `angle` or `came_from` means the slot is not written, and `group` counts only with
// `has_group`. The core's row writes 180 to both angles, so it starts on the left wall.
struct PieceRow {
  int frame;
  double group;  // kept as created where the row gives none
  bool has_group;
  double angle, came_from;
  bool grey;
};

// Frames of "Klonderb", groups and start values by piece index.
constexpr PieceRow kPieces[mountain_piece::count] = {
    {6, mountain_piece_group::arms, true, 0, 0, false},
    {3, 0, false, 0, 0, false},
    {1, 0, false, 180, 180, false},
    {2, 0, false, 0, 0, false},
    {7, mountain_piece_group::arms, true, 0, 180, false},
    {4, mountain_piece_group::chain, true, 0, 0, false},
    {4, mountain_piece_group::chain, true, 0, 0, false},
    {4, mountain_piece_group::chain, true, 0, 0, false},
    {5, mountain_piece_group::chain, true, 0, 0, false},
    {9, mountain_piece_group::tendon_and_orbit, true, 0, 0, true},
    {8, mountain_piece_group::tendon_and_orbit, true, 0, 0, false},
};

// An index outside the table gets no frame and stays hidden, but is still layered and given its
// position.
void setup_mountain_boss_part(Sprite& p, int index) {
  if (index >= 0 && index < mountain_piece::count) {
    const PieceRow& row = kPieces[index];
    p.force_frame(row.frame);
    p.stop_animation();
    if (row.has_group) value(p, B::piece_group) = row.group;
    if (row.angle != 0) value(p, B::angle) = row.angle;
    if (row.came_from != 0) value(p, B::came_from) = row.came_from;
    if (row.grey) p.color = Color{kTendonGrey, kTendonGrey, kTendonGrey, p.color.a};
    p.set_visible(true);
  }
  // Called in rising index order, this puts each piece behind the ones before it: piece 0 ends in
  // front and piece 10 at the rear.
  p.move_to_back();
  // The stored position starts equal to the sprite's own, so whatever reads the slots first finds
  // the home point.
  value(p, B::pos_x) = p.exact_x;
  value(p, B::pos_y) = p.exact_y;
}

}  // namespace

// To be run once per fight: the keys would survive a second call unchanged, but the call would add
// another four boxes, two bar pieces and eleven parts.
void build_mountain_boss(GameFrame& f) {
  create_mountain_boss_npcs(f);
  init_mountain_boss_keys(f);
  for (int i = 0; i < mountain_piece::count; ++i) {
    Sprite& p = new_sprite(f, type_id::BossPart, kHomeX, kHomeY, level_layer::sprites);
    p.set_animation("Klonderb");
    value(p, B::piece_index) = i;
    p.set_visible(false);
    setup_mountain_boss_part(p, i);
  }
}

// The points are set only if absent, so the first call that finds the core fixes them, and they do
// not follow the core when it moves on.
void record_red_eye_points(GameFrame& f) {
  with_kept(
      f, type_id::BossPart, SelectionStart::keep, [](FrameObject& p) { return value(p, B::piece_index) == mountain_piece::core; },
      [&](InstanceList& parts) {
        Hashtable* s = f.scene_variables();
        if (s == nullptr) return;
        const Sprite& core = sprite_of(*first_selected(parts));
        s->set_int_if_absent_cached(HT_SLOT(), "redeye1x", core.action_point_x(kRedEye1));
        s->set_int_if_absent_cached(HT_SLOT(), "redeye1y", core.action_point_y(kRedEye1));
        s->set_int_if_absent_cached(HT_SLOT(), "redeye2x", core.action_point_x(kRedEye2));
        s->set_int_if_absent_cached(HT_SLOT(), "redeye2y", core.action_point_y(kRedEye2));
      });
}
