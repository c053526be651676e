// Room "27+"'s white scene: a row of shooter shells stands across the room. On the scene's "white"
// the farthest standing shell is set moving with a tall wall box that keeps the protagonist on its
// left; a shooter that runs into another shell from its left knocks it, and each knock topples the
// farthest standing one; on "white2" the camera scrolls left on its own, never left of x 640,
// carrying the protagonist with its left edge; once a shell reaches x 192 the row slows down.

#include <string>

#include "game/areas/area03/area03.h"
#include "game/areas/owner_bodies.h"
#include "game/kit/event_kit.h"
#include "game/kit/fight_tools.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"

namespace {

namespace I = alt::IsleShooterBody;

// How far left of the first moving shell the protagonist is held: with the shell at 900 he gets no
// farther right than 876.
constexpr double kKeepLeftOf = 24;
constexpr double kHudLeft = 30, kHudAbove = 70, kHudValue10 = 180, kHudAhead = 128;
const std::string kWhiteFlash = "AnimFrame,23,#Type,16,#SubOpacity,800,Filter,255,Width,1280,Height,720,Back";
const std::string kKnockPuff = "#Type,12,#Variable4,15,#Variable,-380,#MoveDir,-1100";
const std::string kTextLayer = "Text", kFrontLayer = "Front";
constexpr double kFlashFrequency = 0.6, kFlashVolume = -4;
constexpr double kFloorGateX = 1472, kFloorGateY = 576, kFloorGateWidth = 192, kFloorGateHeight = 64;
constexpr int kFloorGateFrame = 12;
constexpr double kWallWidth = 32, kWallHeight = 720;
// Push values: the first shell, a knocked one, the whole row once it reached the left end.
constexpr double kFirstPush = -1.5, kKnockPush = -5, kSlowPush = -1;
constexpr double kKnockAbove = 64, kRowLeftEnd = 192;
constexpr double kToppleFrequency = 0.3, kCrashFrequency = 0.5, kCrashVolume = -3, kKnockShake = 12;
// The scroll: the target runs left at 140 a second from 192 left of the protagonist; the camera
// eases toward it, never left of 640, and keeps him 32 inside the view's left edge.
constexpr double kScrollLead = 192, kScrollSpeed = 140, kScrollEase = 15, kScrollLeftEnd = 640, kKeepInside = 32;
constexpr double kRowStory = 22;

// Measured from the room's origin, not from the protagonist, so among shells at one height the
// farthest is the rightmost. Squares order the same way as distances, so no root is needed.
double squared_distance(const FrameObject& o) { return o.exact_x * o.exact_x + o.exact_y * o.exact_y; }

// Null when no shell passes the test; of two equally far, the one met first stays.
template <class Keep>
FrameObject* farthest_shell(GameFrame& f, Keep keep) {
  FrameObject* best = nullptr;
  for_each_instance(f, type_id::IsleShooterBody, [&](FrameObject& s) {
    if (!keep(s)) return;
    if (best == nullptr || squared_distance(s) > squared_distance(*best)) best = &s;
  });
  return best;
}

// First in instance order, not by place; null when none passes.
template <class Keep>
FrameObject* first_shell(GameFrame& f, Keep keep) {
  FrameObject* first = nullptr;
  for_each_instance(f, type_id::IsleShooterBody, [&](FrameObject& s) {
    if (first == nullptr && keep(s)) first = &s;
  });
  return first;
}

// The push value doubles as the shell's state: 0 stands, anything else has been set off, whether
// by the scene, a knock or the slow-down.
bool moving(const FrameObject& s) { return value(s, I::wreck_speed) != 0; }
bool standing(const FrameObject& s) { return value(s, I::wreck_speed) == 0; }

// The alterable value keeps the fraction while the sprite goes to the rounded pixel: 700.5 is
// stored as it is and drawn at 701. Both are written so that they don't disagree.
void place_protagonist_x(GameFrame& f, double x) {
  FrameObject& m = protagonist(f);
  value(m, alt::Mother::x) = x;
  m.set_x(round_half_up(x));
}

constexpr auto row_sound = kind_sound<type_id::IsleShooterBody>;

void topple_sounds(GameFrame& f, double x) {
  row_sound(f, sound_id::boing, kToppleFrequency, x, 0);
  row_sound(f, sound_id::crumble, kCrashFrequency, x, kCrashVolume);
}

void room27_white_events(GameFrame& f, Hashtable& scene) {
  // Removed first, so one "white" sets the piece, gate and first shell up only once.
  scene.remove("white");
  // Without White in the room there is nothing to hang the piece over.
  if (!f.instances(type_id::N_White).empty()) {
    FrameObject* white = first_of(f, type_id::N_White);
    Sprite& piece = new_sprite(f, type_id::HudPiece, std::trunc(white->exact_x - kHudLeft),
                               std::trunc(white->exact_y - kHudAbove), level_layer::sprites);
    value(piece, alt::HudPiece::kind) = hud_piece_kind::laser_emitter;
    value(piece, alt::HudPiece::value10) = kHudValue10;
    value(piece, alt::HudPiece::value11) = 0;
    value(piece, alt::HudPiece::value13) = 0;
    piece.set_visible(false);
  }
  FrameObject& anchor = *first_of(f, type_id::ViewAnchor);
  spawn_effect_call(f, kTextLayer, anchor.exact_x, anchor.exact_y, kWhiteFlash);
  play_sound_call(f, sound_id::small_burst, kFlashFrequency, 0, kFlashVolume);
  // The box and the gadget share one place and the same kind number: one is the obstacle, the
  // other its picture.
  Sprite& wall = new_sprite(f, type_id::ObstacleBox, kFloorGateX, kFloorGateY, level_layer::collisions);
  wall.set_width(static_cast<float>(kFloorGateWidth));
  wall.set_height(static_cast<float>(kFloorGateHeight));
  value(wall, alt::ObstacleBox::wall_id) = gadget_kind::fight_gate;
  Sprite& gate = new_sprite(f, type_id::Gadget, kFloorGateX, kFloorGateY, level_layer::front);
  gate.force_frame(kFloorGateFrame);
  value(gate, alt::Gadget::kind) = gadget_kind::fight_gate;
  gate.move_to_back();
  if (FrameObject* first = farthest_shell(f, standing)) {
    // Made at x 0; the link to the shell's id is what lets room27_body_events bring it to the
    // shell, later in the same pass if the story has reached 22.
    Sprite& tall = new_sprite(f, type_id::ObstacleBox, 0, 0, level_layer::collisions);
    tall.set_width(static_cast<float>(kWallWidth));
    tall.set_height(static_cast<float>(kWallHeight));
    value(tall, alt::ObstacleBox::link_id) = value(*first, I::npc_id);
    value(*first, I::wreck_speed) = kFirstPush;
  }
}

void scroll_left(GameFrame& f, Hashtable& scene) {
  // The target lives in the scene's variables between passes and isn't clamped itself; only the
  // camera stops at 640.
  double target = scene.get_number("scrolling") - dt() * kScrollSpeed;
  scene.set_double("scrolling", target);
  FrameObject& scroll = *first_of(f, type_id::Scroll);
  // Covers a share of the remaining gap: at a sixtieth of a second that is 15/60, so a gap of 80
  // closes by 20.
  scroll.set_x(scroll.exact_x + (target - scroll.exact_x) * dt() * kScrollEase);
  if (scroll.exact_x < kScrollLeftEnd) scroll.set_x(kScrollLeftEnd);
  const double left = first_of(f, type_id::ViewAnchor)->exact_x + kKeepInside;
  // Once the camera sits at exactly 640 the second test fails, and he is no longer carried along.
  if (protagonist(f).exact_x < left && scroll.exact_x > kScrollLeftEnd) place_protagonist_x(f, left);
}

// Runs for each shell on every pass: pulls the linked wall along, keeps the shell's own shooter
// disabled and looks for a knock from another.
void room27_body_events(GameFrame& f, FrameObject& s, Hashtable& scene) {
  const double link = value(s, I::npc_id);
  for_each_instance(f, type_id::ObstacleBox, [&](FrameObject& o) {
    if (value(o, alt::ObstacleBox::link_id) == link) {
      o.set_x(s.exact_x);
    }
  });
  bool knocked = false;
  for_each_instance(f, type_id::NPC, [&](FrameObject& n) {
    if (value(n, alt::NPC::type) != npc_kind::shooter) return;
    if (value(n, alt::NPC::id) == link) value(n, alt::NPC::enabled) = 0;
    // The knocked mark lets a shell be hit once, though the overlap may last many passes. A shell
    // toppled by room27_knock_events isn't marked, so it can still be hit. A shooter at the same x
    // doesn't count as coming from the left.
    if (value(s, I::knocked) == 0 && value(n, alt::NPC::id) != link && n.exact_x < s.exact_x && n.overlaps(s)) {
      knocked = true;
    }
  });
  if (!knocked) return;
  value(s, I::wreck_speed) = kKnockPush;
  value(s, I::knocked) = 1;
  spawn_effect_call(f, kFrontLayer, s.exact_x, s.exact_y - kKnockAbove, kKnockPuff, {type_id::NPC});
  // Only the key's presence matters: several shells hit in one pass still leave one "knock", and
  // so topple one more shell.
  scene.set_double_if_absent("knock", 0);
}

void room27_knock_events(GameFrame& f) {
  // Speeds up those already moving before the next is picked. With shells at 1400 (moving at
  // -1.5), 1200 and 1000, the first two end at -5 and the third still stands.
  for_each_instance(f, type_id::IsleShooterBody, [](FrameObject& s) {
    if (moving(s)) value(s, I::wreck_speed) = kKnockPush;
  });
  FrameObject* next = farthest_shell(f, standing);
  // With none left standing, the speed-up above still holds, but there is no sound or shake.
  if (next == nullptr) return;
  value(*next, I::wreck_speed) = kKnockPush;
  topple_sounds(f, next->exact_x);
  shake_view(f, kKnockShake);
}

}  // namespace

// The order matters: the bodies may leave a "knock" that is handled in the same pass, and the
// slow-down comes after it so that its push wins.
void run_room27_toppling_row(GameFrame& f) {
  Hashtable& story = *f.story_flags();
  Hashtable& scene = *f.scene_variables();
  if (FrameObject* pushed = first_shell(f, moving)) {
    if (protagonist(f).exact_x > pushed->exact_x - kKeepLeftOf) place_protagonist_x(f, pushed->exact_x - kKeepLeftOf);
  }
  if (scene.has("white")) room27_white_events(f, scene);
  if (scene.has("white2")) {
    scene.remove("white2");
    // With him at 1000 the target starts at 808. A second "white2" doesn't restart a scroll under
    // way.
    scene.set_double_if_absent("scrolling", protagonist(f).exact_x - kScrollLead);
  }
  // The target stands still while a pause page is open, and the scroll goes on from there.
  if (scene.has("scrolling") && global_number(f, global_value::pause_menu_code) == pause_page::none) scroll_left(f, scene);
  if (story.get_number("vesh") >= kRowStory) {
    for_each_numbered(f, type_id::IsleShooterBody, [&](FrameObject& s) { room27_body_events(f, s, scene); });
  }
  if (scene.has("knock")) {
    scene.remove("knock");
    room27_knock_events(f);
  }
  if (scene.has("knock2")) {
    // Repeated on every pass and for standing shells too, so after this no shell is left to
    // topple.
    for_each_instance(f, type_id::IsleShooterBody, [](FrameObject& s) { value(s, I::wreck_speed) = kSlowPush; });
  }
  // Tested after the slow-down, which therefore begins on the next pass. The key also keeps the
  // crash to one time. A shell at exactly 192 doesn't count yet.
  if (!scene.has("knock2")) {
    if (FrameObject* end = first_shell(f, [](const FrameObject& s) { return s.exact_x < kRowLeftEnd; })) {
      scene.set_double_if_absent("knock2", 0);
      topple_sounds(f, end->exact_x);
    }
  }
  for_each_instance(f, type_id::HudPiece, [&](FrameObject& h) {
    if (value(h, alt::HudPiece::kind) != hud_piece_kind::laser_emitter) return;
    // Caps the piece 128 beyond the view's right edge: a view 1280 wide with the anchor at 500
    // gives 1908. A piece farther left is not moved.
    const double right = global_number(f, global_value::view_width) + first_of(f, type_id::ViewAnchor)->exact_x + kHudAhead;
    if (h.exact_x > right) h.set_x(right);
  });
}
