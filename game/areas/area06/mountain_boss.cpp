// The cave boss: its root, its build and the queries and wrappers through which the fight's
// groups reach its pieces and the shared function groups.

#include "game/areas/area06/mountain_boss.h"

#include <array>
#include <string>

#include "game/areas/area06/area06.h"
#include "game/areas/arena_walls.h"
#include "game/common/boss_health_bar.h"
#include "game/kit/event_kit.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/world_objects.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"

// The cave boss's root: the build on request, the eye's body, the silver creature, the arena's walls
// and the camera of the fight, the rig, the boss bar; and the queries and wrappers through which
// the fight's groups reach its pieces and the shared function groups.

using mountain_keys::Key;
using namespace fight_keys::verbs;

namespace mountain_keys {
// Ties each enum value to the string under which the scene's table holds it. The string is the
// real identity, so other users of the table depend on its exact spelling, and it need not match
// the enum: silver_ground_y is stored as "e_silverbehave2". A key added to the enum needs its row
// here to be found.
constexpr fight_keys::KeyName<Key> kKeyNames[] = {
    {Key::bossmax, "bossmax"},
    {Key::active, "e_active"},
    {Key::add, "e_add"},
    {Key::add2, "e_add2"},
    {Key::armbottomy, "e_armbottomy"},
    {Key::armleftx, "e_armleftx"},
    {Key::armrightx, "e_armrightx"},
    {Key::armtopy, "e_armtopy"},
    {Key::behave, "e_behave"},
    {Key::darknut, "e_darknut"},
    {Key::dir, "e_dir"},
    {Key::drip, "e_drip"},
    {Key::forceground, "e_forceground"},
    {Key::hurtable, "e_hurtable"},
    {Key::maxhealthpoop, "e_maxhealthpoop"},
    {Key::random, "e_random"},
    {Key::random2, "e_random2"},
    {Key::scroll, "e_scroll"},
    {Key::scrolll, "e_scrolll"},
    {Key::scrollr, "e_scrollr"},
    {Key::silveradd, "e_silveradd"},
    {Key::silveradd2, "e_silveradd2"},
    {Key::silveradd3, "e_silveradd3"},
    {Key::silverattack, "e_silverattack"},
    {Key::silverbehave, "e_silverbehave"},
    {Key::silver_ground_y, "e_silverbehave2"},
    {Key::silverdir, "e_silverdir"},
    {Key::silverdirlock, "e_silverdirlock"},
    {Key::silverdistance, "e_silverdistance"},
    {Key::silverdrag, "e_silverdrag"},
    {Key::silverdrag2, "e_silverdrag2"},
    {Key::silverdrops, "e_silverdrops"},
    {Key::silverfollow, "e_silverfollow"},
    {Key::silvery, "e_silvery"},
    {Key::speed, "e_speed"},
    {Key::speedmax, "e_speedmax"},
    {Key::tendon, "e_tendon"},
    {Key::walls, "e_walls"},
    {Key::make_klonderb, "make_klonderb"},
    {Key::redeye1x, "redeye1x"},
    {Key::redeye1y, "redeye1y"},
    {Key::redeye2x, "redeye2x"},
    {Key::redeye2y, "redeye2y"},
};
const fight_keys::FightKey& key_entry(Key k) { return fight_keys::key_in<kKeyNames>(k); }
}  // namespace mountain_keys

namespace {

namespace N = alt::NPC;
namespace B = alt::BossPart::MountainBoss;

// The arena's walls: 64 by 720 at both sides, tagged as the fight's.
constexpr double kWallTag = 2, kLeftWallX = 864, kRightWallX = 2912;
// The camera looks between the protagonist and the core, never more than 512 pixels from him.
constexpr double kCameraReach = 512;
constexpr int kActionPointZero = 0;

// The core is the fixed point of the fight: the camera aims at it and the red eyes are measured on
// it.
bool is_core(const FrameObject& p) { return value(p, B::piece_index) == mountain_piece::core; }

void create_mountain_boss_walls(GameFrame& f) {
  for (double x : {kLeftWallX, kRightWallX}) {
    Sprite& wall = new_sprite(f, type_id::ObstacleBox, x, 0, level_layer::collisions);
    value(wall, alt::ObstacleBox::wall_id) = kWallTag;
    wall.set_width(static_cast<float>(kArenaWallWidth));
    wall.set_height(static_cast<float>(kArenaWallHeight));
  }
}

// Sets the slide target to the middle between protagonist and core, then corrects it in two
// rounds, first by reach and then by the room's limits. Needs a Scroll object, which is
// dereferenced unchecked.
void follow_mountain_boss_camera(GameFrame& f) {
  FrameObject& scroll = *first_of(f, type_id::Scroll);
  // A reference into the Scroll object, so the corrections below act on the stored value itself.
  // Should no core be found to set it, they still apply to the value left from the update before.
  double& slide = value(scroll, alt::Scroll::slidex);
  const double mx = protagonist(f).exact_x;
  with_kept(f, type_id::BossPart, SelectionStart::keep, is_core, [&](InstanceList& cores) {
    const float c = (static_cast<float>(mx) + static_cast<float>(first_selected(cores)->exact_x)) * 0.5f;
    slide = round_half_up(c);
  });
  // With the protagonist at 600 and the core at 1920 the middle is 1260; the reach pulls it back
  // to 1112, and the left limit then lifts it to 1536. Swapping the two rounds would let the view
  // leave the room's limits.
  if (slide < mx - kCameraReach) slide = round_half_up(mx - kCameraReach);
  if (slide > mx + kCameraReach) slide = round_half_up(mx + kCameraReach);
  // The room's limits win over the reach.
  if (slide < get(f, Key::scrolll)) slide = get(f, Key::scrolll);
  if (slide > get(f, Key::scrollr)) slide = get(f, Key::scrollr);
}

void run_mountain_boss_walls(GameFrame& f) {
  // The key works as a small state: 1 asks for the walls, 2 says they stand. It moves to 2 as they
  // are made, so later updates do not add another pair.
  if (get(f, Key::walls) == 1) {
    set(f, Key::walls, 2);
    create_mountain_boss_walls(f);
  }
  // A separate test rather than an else, so the camera already takes over in the update that
  // builds the walls.
  if (get(f, Key::walls) == 2) {
    value(*first_of(f, type_id::ViewAnchor), alt::ViewAnchor::camera_mode) = camera_control::slide;
    follow_mountain_boss_camera(f);
  }
}

// The bar shows the orbit piece's and the eye's health together; only the first box of each counts.
void update_mountain_boss_health_bar(GameFrame& f) {
  double shown = 0, total = 0;
  for (int32_t kind : {mountain_boss_box::orbit, mountain_boss_box::eye}) {
    with_kept(
        f, type_id::NPC, SelectionStart::keep, [kind](FrameObject& n) { return value(n, N::type) == kind; },
        [&](InstanceList& boxes) {
          const FrameObject& box = *first_selected(boxes);
          // The inner maximum keeps the upper bound at 0 or more, since std::clamp requires its
          // low bound not to exceed its high one. An orbit box at -40 of 660 thus counts as 0 and
          // does not eat into the eye's 220.
          shown += std::clamp(value(box, N::health), 0.0, std::max(value(box, N::maxhealth), 0.0));
          total += value(box, N::maxhealth);
        });
  }
  // The insert leaves a key that exists, so the first total, 660 + 220 = 880, stays the maximum.
  // The value is read back from the table for that reason: a smaller total later must not rescale
  // the bar.
  insert(f, Key::bossmax, total);
  const double maximum = get(f, Key::bossmax);
  // Writes to whichever HUD pieces are selected at the moment. The caller narrows them to the boss
  // bar first; called without that, this would write bar values into other HUD pieces.
  for_each_selected(f.instances(type_id::HudPiece), [&](FrameObject& piece) {
    value(piece, alt::HudPiece::BossBar::health) = shown;
    value(piece, alt::HudPiece::BossBar::max_health) = maximum;
  });
}

// The queries run only in the fight: the gameplay list and the world on, the section's key, the
// boss's byte.
bool queries_open(GameFrame& f) {
  return level_flag_on(f, level_flag::gameplay_group_list) && level_flag_on(f, level_flag::world) &&
         mountain_section_on(f) && mountain_boss_on(f);
}

// The first piece of the index in the list, all of the type selected (the wrapper widens it).
FrameObject* piece_of_index(GameFrame& f, double index) {
  FrameObject* found = first_of_kind(f, type_id::BossPart, B::piece_index, index);
  return found;
}

}  // namespace

// One update of the fight, in a fixed order: a requested build comes first, so every later step
// finds its boxes, keys and pieces; the eye and the silver creature act next; the pieces are
// placed and the bar refreshed after them, so both show this update's state rather than the last
// one's.
void run_mountain_boss_group(GameFrame& f) {
  if (has(f, Key::make_klonderb)) {
    remove(f, Key::make_klonderb);
    // Every request builds: a repeated one while the boss stands adds a second set of boxes, bar
    // pieces and pieces over the first, and the keys it finds keep their values.
    build_mountain_boss(f);
  }
  // The presence of redeye1x stands for all four points, which are stored together. In the update
  // of a build this runs straight after it, so the points are taken while the core still stands at
  // its home spot.
  if (!has(f, Key::redeye1x) && get(f, Key::active) < mountain_boss_phase::defeat) {
    record_red_eye_points(f);
  }
  run_mountain_eye_group(f);
  // The build leaves the phase at 0, so the silver creature rests until the fight is on. Read
  // after the eye's step, so a phase changed there counts at once.
  if (get(f, Key::active) != 0) run_silver_creature_group(f);
  // The debug override suspends walls and camera alike. A pending wall request is not lost: its
  // key stays at 1 until this gate opens.
  if (get(f, Key::scroll) == 1 && global_number(f, global_value::debug_scroll_override) == 0) {
    run_mountain_boss_walls(f);
  }
  place_mountain_boss_pieces(f);
  with_kept(f, type_id::HudPiece, SelectionStart::keep, is_boss_bar_piece, [&](InstanceList&) {
    update_mountain_boss_health_bar(f);
  });
}

// Answers twice: through the returned value and through the scratch_index global. When the queries
// are closed or no piece has the index, the result is empty and the global keeps its old content,
// so the caller must check the result before using the global. The parameters are written even
// then.
std::optional<double> get_boss_part_angle_call(GameFrame& f, double piece, double unused) {
  set_param(f, 1, piece);
  set_param(f, 2, unused);
  f.params.count = 2;
  if (!queries_open(f)) return std::nullopt;
  FrameObject* p = piece_of_index(f, param(f, 1));
  if (p == nullptr) return std::nullopt;
  const double angle = value(*p, B::angle);
  global_number(f, global_value::scratch_index) = angle;
  return angle;
}

// Returns a piece's own position or one of its action points, and leaves a copy in two globals
// whose names do not tell it: scratch_counter holds x and scratch_angle holds y. On an empty
// result neither is touched.
std::optional<PartPoint> get_boss_part_point_call(GameFrame& f, double piece, double selector) {
  set_param(f, 1, piece);
  set_param(f, 2, selector);
  f.params.count = 2;
  if (!queries_open(f)) return std::nullopt;
  FrameObject* p = piece_of_index(f, param(f, 1));
  if (p == nullptr) return std::nullopt;
  PartPoint at{p->exact_x, p->exact_y};
  const double point = param(f, 2);
  // Selector 1 is action point 0; above it, the action point of its whole part.
  if (point >= 1) {
    const Sprite& s = sprite_of(*p);
    const int k = point == 1 ? kActionPointZero : trunc_i32(point);
    at.x = s.action_point_x(k);
    at.y = s.action_point_y(k);
  }
  global_number(f, global_value::scratch_counter) = at.x;
  global_number(f, global_value::scratch_angle) = at.y;
  return at;
}

// This and the next two wrappers pass their arguments on unchanged and add a fixed list of object
// types: BossPart and NPC here, N_Silver for effects, Effects and Demo for parries. The lists
// differ, so one wrapper cannot replace another.
void play_channel_sound_call_t69_86(GameFrame& f, sound_id::SoundId sound, double frequency, double x, double volume,
                                    sound_channel::SoundChannel channel) {
  play_channel_sound_call(f, sound, frequency, x, volume, channel, {type_id::BossPart, type_id::NPC});
}

void spawn_effect_call_t17(GameFrame& f, const std::string& layer, double x, double y, const std::string& list) {
  spawn_effect_call(f, layer, x, y, list, {type_id::N_Silver});
}

void parry_call_t87_3(GameFrame& f, double x, double y) { parry_call(f, x, y, {type_id::Effects, type_id::Demo}); }

// The cave boss's build: its four hit boxes, the silver creature's bar, the fight's keys at their
// defaults and the eleven pieces of the eye, each with its frame and role; and the red eyes, kept
// once the core exists.

namespace {

namespace N = alt::NPC;
namespace B = alt::BossPart::MountainBoss;

// The two strings are lists of eleven comma-separated entries and must keep that length and order.
// A deathstyle of 0 means that the box keeps the one it was created with.
struct HitBoxRow {
  int32_t kind;
  double width, height, health, seeme, deathstyle;
  const char* weaknesses;
  const char* weakmulti;
};

constexpr int kArmourFrame = 2;
constexpr double kHomeX = 1920, kHomeY = 212;
constexpr double kSilverHealth = 1300, kSilverChallengeHealth = 1450;
constexpr int kBarFrame = 33, kFillFrame = 37, kFillHeight = 4;
constexpr uint8_t kFillTint[] = {254, 254, 238};
constexpr uint8_t kTendonGrey = 195;
constexpr int kRedEye1 = 5, kRedEye2 = 6;

// Makes one hit box at the first Demo object's position, cut to whole pixels, so a Demo has to
// exist. The box starts switched off, with health equal to its maximum, so the bar begins full.
Sprite& make_box(GameFrame& f, const HitBoxRow& row, double health) {
  FrameObject& demo = *first_of(f, type_id::Demo);
  Sprite& n = new_sprite(f, type_id::NPC, trunc_i32(demo.exact_x), trunc_i32(demo.exact_y), level_layer::collisions);
  value(n, N::type) = row.kind;
  value(n, N::drop) = 0;
  value(n, N::enabled) = 0;
  n.set_width(static_cast<float>(row.width));
  n.set_height(static_cast<float>(row.height));
  // Read back from the sprite instead of the row, so the stored size matches what the sprite
  // really took; this has to come after the two setters.
  value(n, N::width) = n.get_width();
  value(n, N::height) = n.get_height();
  value(n, N::health) = health;
  value(n, N::maxhealth) = health;
  value(n, N::seeme) = row.seeme;
  if (row.deathstyle != 0) value(n, N::deathstyle) = row.deathstyle;
  text(n, N::weaknesses) = row.weaknesses;
  text(n, N::weakmulti) = row.weakmulti;
  return n;
}

// Makes the armour, orbit, silver and eye boxes and the two pieces of the bar. Only orbit and eye,
// with 660 and 220, feed the bar; the silver creature's health is kept in its own key.
void create_mountain_boss_npcs(GameFrame& f) {
  Sprite& armour = make_box(f,
                            {mountain_boss_box::armour, 280, 160, 0, 0, 0, "0,0,0,0,0,0,0,0,0,0,0",
                             "0,0,0,0,0,0,0,0,0,0,-0.5"},
                            1100);
  // The frame is forced and the animation stopped, as otherwise the animation could run on from
  // the chosen frame.
  armour.force_frame(kArmourFrame);
  armour.stop_animation();
  make_box(f, {mountain_boss_box::orbit, 96, 96, 0, 1, 2, "1,1,0,1,1,1,1,0,1,1,1", "0,1,0,0,1,0,0,0,0,0,-0.5"}, 660);
  const double level = global_number(f, global_value::challenge_level);
  // Goes through the table, not a local: on a repeated build the insert leaves the earlier value,
  // and the silver box below then takes its health from that value, 1300 or 1450.
  if (level == 0) insert(f, Key::maxhealthpoop, kSilverHealth);
  if (level > 0) insert(f, Key::maxhealthpoop, kSilverChallengeHealth);
  make_box(f, {mountain_boss_box::silver, 48, 128, 0, 1, 0, "1,1,1,1,1,1,1,0,1,1,1", "0,0,0,0,0,0,0,0,0,0,-0.5"},
           get(f, Key::maxhealthpoop));
  Sprite& eye = make_box(
      f, {mountain_boss_box::eye, 64, 140, 0, 1, 2, "1,1,1,1,1,1,1,0,1,1,1", "0,0,0,0,5,0,0,0,0,0,-0.5"}, 220);
  value(eye, alt::NPC::MountainEye::open) = 1;
  // Both pieces are created at the parked x. The kind set here is what later tells frame and fill
  // apart.
  for (int32_t kind : {mountain_boss_bar::frame, mountain_boss_bar::fill}) {
    Sprite& bar = new_sprite(f, type_id::HudPiece, kParkedX, 0, level_layer::hud);
    bar.set_animation("Menu");
    value(bar, alt::HudPiece::kind) = kind;
    bar.force_frame(kind == mountain_boss_bar::frame ? kBarFrame : kFillFrame);
    bar.stop_animation();
    if (kind == mountain_boss_bar::fill) {
      // Only the colour changes; the alpha the piece was created with is carried over.
      bar.color = Color{kFillTint[0], kFillTint[1], kFillTint[2], bar.color.a};
      bar.set_height(kFillHeight);
    }
  }
}

// Fills in only what is missing, so a second build does not set a running fight back to its
// defaults. Without a scene table nothing is stored.
void init_mountain_boss_keys(GameFrame& f) {
  if (f.scene_variables() == nullptr) return;
  // Left column, then right column, as the fight lists them.
  insert(f, Key::active, 0);
  insert(f, Key::dir, -1);
  insert(f, Key::armbottomy, 558);
  insert(f, Key::armtopy, 84);
  insert(f, Key::armrightx, 3250);
  insert(f, Key::armleftx, 590);
  insert(f, Key::forceground, 1);
  insert(f, Key::behave, as_number(EyeCrawl::still));
  insert(f, Key::add, 0);
  insert(f, Key::add2, 0);
  insert(f, Key::speed, 0);
  insert(f, Key::hurtable, 0);
  insert(f, Key::speedmax, 500);
  insert(f, Key::drip, 1);
  insert(f, Key::tendon, 1);
  // The walls are requested from the start, but "e_scroll" below begins at 0, so they wait until
  // that key becomes 1.
  insert(f, Key::walls, 1);
  insert(f, Key::random, 0);
  insert(f, Key::random2, 0);
  // The camera's limits lie evenly around the core's home at 1920: 384 to the left gives 1536, 384
  // to the right 2304.
  insert(f, Key::scrolll, 1536);
  insert(f, Key::scrollr, 2304);
  insert(f, Key::scroll, 0);
  insert(f, Key::darknut, 50);
  insert(f, Key::silverattack, 100);
  insert(f, Key::silverfollow, 1);
  insert(f, Key::silverbehave, as_number(SilverState::idle));
  insert(f, Key::silver_ground_y, 0);
  insert(f, Key::silveradd, 0);
  insert(f, Key::silveradd2, 0);
  insert(f, Key::silveradd3, 0);
  insert(f, Key::silverdistance, 0);
  insert(f, Key::silverdirlock, 0);
  insert(f, Key::silverdrops, 0);
  insert(f, Key::silverdrag, 0);
  insert(f, Key::silverdrag2, 0);
  // Taken from the Demo object as it stands at the build, which therefore must exist here as it
  // must for the boxes.
  insert(f, Key::silvery, first_of(f, type_id::Demo)->exact_y);
}

// One row for each piece, found by its index, so the order of the table is the order of the
// indices. A separate flag marks a given group, since a plain 0 could not be told from a group
// numbered 0; for angle and came_from, 0 simply means leave as created.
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

// Dresses one piece from its row. An index outside the table skips the look and stays hidden if it
// was, but is still sent back and given its start position.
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
  // Each piece goes behind those before it, so after the build piece 0 is the frontmost of the
  // eleven and the last index the rearmost. Changing the order of the build loop changes what
  // covers what.
  p.move_to_back();
  // The fight's own copy of the position, which has to start equal to the sprite's.
  value(p, B::pos_x) = p.exact_x;
  value(p, B::pos_y) = p.exact_y;
}

}  // namespace

// Boxes, then keys, then pieces, all eleven at the same home spot. Nothing here checks for an
// earlier build, so the caller must remove its request key to avoid building again in each update.
void build_mountain_boss(GameFrame& f) {
  create_mountain_boss_npcs(f);
  init_mountain_boss_keys(f);
  for (int i = 0; i < mountain_piece::count; ++i) {
    Sprite& p = new_sprite(f, type_id::BossPart, kHomeX, kHomeY, level_layer::sprites);
    p.set_animation("Klonderb");
    // The lookups by index, the core's test among them, rely on this value; it is the piece's
    // identity, as type and animation are the same for all eleven.
    value(p, B::piece_index) = i;
    // Hidden until its row has given it a frame, so an undressed piece is not shown.
    p.set_visible(false);
    setup_mountain_boss_part(p, i);
  }
}

// Keeps the places of the core's action points 5 and 6 as they are at the first call. Because
// insert leaves keys that exist, later calls would not follow a moving core; the points stay fixed
// where they were first measured.
void record_red_eye_points(GameFrame& f) {
  with_kept(
      f, type_id::BossPart, SelectionStart::keep, [](FrameObject& p) { return value(p, B::piece_index) == mountain_piece::core; },
      [&](InstanceList& parts) {
        // Without a table there is nowhere to keep the points, so the core is not read at all.
        if (f.scene_variables() == nullptr) return;
        const Sprite& core = sprite_of(*first_selected(parts));
        insert(f, Key::redeye1x, core.action_point_x(kRedEye1));
        insert(f, Key::redeye1y, core.action_point_y(kRedEye1));
        insert(f, Key::redeye2x, core.action_point_x(kRedEye2));
        insert(f, Key::redeye2y, core.action_point_y(kRedEye2));
      });
}
