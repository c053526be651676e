// The allied companions: NPC boxes of kinds 100 (the shotgun companion, shown by N_Yeska), 101
// (N_Pimbrel) and 102 (N_Harrik2) that follow the protagonist, face and animate, rest when told,
// and, for companion 100, aim and fire her shotgun on an attack clock. Scenes and areas command
// them through four story keys each ("100mode", "100weapon", "100attacking", "100targeting")
// and the scene keys "makeyeskashoot" and "dontshootdamnit".

#include <array>
#include <cmath>
#include <cstdio>
#include <string_view>

#include "game/kit/event_kit.h"
#include "game/kit/fight_tools.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/kit/state_steps.h"
#include "game/kit/enemy_kind.h"
#include "game/objects/factories.h"
#include "game/objects/npc_setup.h"
#include "game/world/enemies.h"
#include "game/world/pixel_angle.h"
#include "runtime/platform/game_manager.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"
#include "game/objects/alterable_names/bosses.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace N = alt::NPC;
namespace E = alt::Effects;

namespace {

// A companion's state, its story key "<kind>mode": scenes and areas command it there.
enum class CompanionMode : int { follow = 1, hold_fire = 2, scripted_aim = 3, firing = 4, rest = 5 };

// The companion's box and its walk.
constexpr double kCompanionWidth = 32, kCompanionHeight = 96;
// The acceleration is stored by set_up as N::decelerate, the fall limit as N::maxfall.
constexpr double kWalkSpeed = 450, kMaxFall = 1500, kAcceleration = 3500, kCompanionGravity = 2000;
// How far the protagonist may go before a companion follows: the shotgun companion keeps closer.
constexpr double kShotgunFollowDistance = 192, kFollowDistance = 224;
// Companion 101 counts as standing at 10 pixels per second or less.
constexpr double kStandingSpeed = 10;
// Equip is entered at this frame both when she stands idle and when she recovers from a shot.
constexpr int kEquipFrame = 6;
constexpr float kEquipSpeed = 12;
// The lowest frame rest_pose lets a resting companion show.
constexpr int kRestFrame = 4;

// Companion 100's attack clock, in frames: she aims as it rises above 0 (and sets it to 15),
// fires at 35 (setting it to 40), and once the shot is over and it reaches 100 she goes back to
// following with the clock at -50.
constexpr double kAimBefore = 25;
constexpr double kAimedClock = 15;
// The volley goes off in the half-open range from 35 up to 40. Setting the clock to 40 leaves that
// range, so one attack gives one volley.
constexpr double kVolleyFrom = 35, kVolleyClock = 40;
// This climb alone takes the clock from 15 to 35 in half a second and from 40 to 100 in one and a
// half.
constexpr double kVolleyClimb = 40;  // frames a second the clock climbs while she fires
constexpr double kVolleyOver = 100, kCooldownClock = -50;
// The reasons she attacks: an active boss controller at 350 or more, an active area-one enemy.
constexpr double kControllerThreshold = 350;
constexpr double kBossTargetPart = 14;
// Both the aim and the blast start this far above the sprite's position. They must share the
// value, or the blast leaves the line she aimed along.
constexpr double kAimRise = 48;
constexpr int kRecoverFrame = 11, kShellFrame = 8;
constexpr double kShellVolume = -10;
constexpr int kShellLook = 98;
constexpr double kShellOpacity = 300, kShellFade = 800, kShellSpin = -1000, kShellThrow = -3000;
constexpr double kShellGravity = -750, kShellSide = -200;

// The blast: 74 pixels out along the aim, a sound of 1.1 to 1.25, a heavy shake.
constexpr double kBlastReach = 74;
constexpr double kBlastVolume = -6.5;
constexpr double kBlastShake = 10, kBlastShakeStrength = 15;

// A companion's four story keys, built without allocating.
class CompanionKeys {
 public:
  // One object serves one companion: kind 100 with the word "mode" gives "100mode".
  explicit CompanionKeys(int type) : type_(type) {}
  // The returned view points into buffer_, and the next call overwrites it. Use each key before
  // asking for another, and don't let a view outlive this object.
  std::string_view operator()(const char* word) {
    const int n = std::snprintf(buffer_.data(), buffer_.size(), "%d%s", type_, word);
    // snprintf returns the length it wanted to write, so the length is cut to what fits before the
    // terminator. A negative result gives an empty key.
    return {buffer_.data(), static_cast<size_t>(n > 0 ? std::min<int>(n, buffer_.size() - 1) : 0)};
  }

 private:
  int type_;
  std::array<char, 32> buffer_{};
};

// The NPC box carries the state and the walk, while a separate object of this type is what is
// animated. Any kind other than 100 and 101 gets N_Harrik2.
int sprite_type(int kind) {
  switch (kind) {
    case npc_kind::shotgun_companion:
      return type_id::N_Yeska;
    case npc_kind::bomb_ally:
      return type_id::N_Pimbrel;
    default:
      return type_id::N_Harrik2;
  }
}

// Runs fn on the animated sprites of a companion. With none on the level nothing happens, and the
// box goes on without them.
template <class Fn>
void each_sprite(GameFrame& f, int kind, Fn fn) {
  for_each_instance(f, sprite_type(kind), [&](FrameObject& o) { fn(sprite_of(o)); });
}

// Restarts even if the animation is already playing. The callers therefore test animation_is
// first, or every pass would put it back to its start.
void play_from_start(Sprite& s, const char* animation) {
  s.set_animation(animation);
  s.restart_animation();
}

// Runs once for a new box. A second run would create a second marker with the same id, and place
// would move both.
void set_up(GameFrame& f, FrameObject& n, int kind) {
  v(n, N::width) = kCompanionWidth;
  v(n, N::height) = kCompanionHeight;
  Sprite& box = sprite_of(n);
  // The size is kept twice, in the box's values and on the sprite itself, so change both together.
  box.set_width(static_cast<float>(kCompanionWidth));
  box.set_height(static_cast<float>(v(n, N::height)));
  v(n, N::maxspeed) = kWalkSpeed;
  v(n, N::maxfall) = kMaxFall;
  v(n, N::decelerate) = kAcceleration;
  v(n, N::gravity) = kCompanionGravity;
  v(n, N::enabled) = 1;
  v(n, N::health) = 1;
  v(n, N::vulnerable) = 0;
  Sprite* marker = create_object_as<Sprite>(type_id::Demo, 0, 0);
  f.create_object(marker, level_layer::sprites);
  // The id ties the marker to its companion: place moves the markers whose id equals the kind.
  value(*marker, alt::Demo::id) = kind;
}

// Decides only whether to walk and which way to face; the speed is not set here. It runs in follow
// mode alone, so in the other modes N::moving keeps its last value unless something else sets it.
void follow(GameFrame& f, FrameObject& n, int kind) {
  FrameObject& mother = *first_of(f, type_id::Mother);
  const double dx = std::fabs(mother.exact_x - n.exact_x);
  const double reach =
      v(n, N::variable) + (kind == npc_kind::shotgun_companion ? kShotgunFollowDistance : kFollowDistance);
  // The distance itself still counts as near. With N::variable at 0, companion 100 stays put at a
  // gap of 192 and starts at 193.
  v(n, N::moving) = dx > reach ? 1 : 0;
  // Facing follows the protagonist even while the companion stands. At equal x it faces right.
  v(n, N::direction) = mother.exact_x < n.exact_x ? -1 : 1;
}

// Picks the idle or run animation from N::moving. It is called before follow in the same pass, so
// it sees the flag as it stood before this pass's decision.
void run_and_idle(GameFrame& f, FrameObject& n, int kind, Hashtable& story, CompanionKeys& key) {
  const bool moving = v(n, N::moving) == 1;
  const bool standing = v(n, N::moving) == 0;
  const double mode = story.get_number(key("mode"));
  if (kind == npc_kind::shotgun_companion) {
    // While the clock is above 0 the attack steps own the sprite. Without this return Equip or
    // Shotgun Run would replace the aim and the shot.
    if (story.get_number(key("attacking")) > 0) return;
    each_sprite(f, kind, [&](Sprite& s) {
      if (!s.animation_is("Equip") && mode == as_number(CompanionMode::follow) && standing) {
        s.set_animation("Equip");
        s.force_frame(kEquipFrame);
        s.resume_animation();
        s.set_animation_speed(kEquipSpeed);
      }
      if (!s.animation_is("Shotgun Run") && moving) play_from_start(s, "Shotgun Run");
    });
  } else if (kind == npc_kind::bomb_ally) {
    const double speed = std::fabs(v(n, N::speed));
    each_sprite(f, kind, [&](Sprite& s) {
      // Companion 101 goes by its real speed as well as the flag. At a speed of 8 it idles even
      // with N::moving at 1, and at 11 it runs.
      if (!s.animation_is("Action Idle") && mode == as_number(CompanionMode::follow) && (standing || speed <= kStandingSpeed)) {
        play_from_start(s, "Action Idle");
      }
      if (!s.animation_is("Run") && moving && speed > kStandingSpeed) play_from_start(s, "Run");
    });
  } else {
    // A cutscene holds back only the idle animation; a moving companion still changes to Run.
    const bool in_scene = value(*first_of(f, type_id::Mother), alt::Mother::cutscene) == 1;
    each_sprite(f, kind, [&](Sprite& s) {
      if (!s.animation_is("Action Idle") && mode == as_number(CompanionMode::follow) && standing && !in_scene) {
        play_from_start(s, "Action Idle");
      }
      if (!s.animation_is("Run") && moving) play_from_start(s, "Run");
    });
  }
}

// Companion 102 has no pose of its own here, so it merely stops and keeps its animation.
void rest_pose(GameFrame& f, int kind) {
  const char* pose = kind == npc_kind::shotgun_companion ? "Crouch" : (kind == npc_kind::bomb_ally ? "Sit" : nullptr);
  if (pose == nullptr) return;
  each_sprite(f, kind, [&](Sprite& s) {
    if (!s.animation_is(pose)) play_from_start(s, pose);
    // Frames 0 to 3 are skipped: a pose just started from its beginning jumps to frame 4 at once,
    // and later frames are left alone.
    if (s.get_frame() < kRestFrame) s.force_frame(kRestFrame);
  });
}

// Moves the marker and the animated sprites onto the box, rounded to whole pixels with halves
// going up: 99.5 becomes 100. It must come last in the pass so that it uses the final direction
// and animation.
void place(GameFrame& f, FrameObject& n, int kind) {
  const double x = std::floor(v(n, N::x) + 0.5);
  const double y = std::floor(v(n, N::y) + 0.5);
  for_each_instance(f, type_id::Demo, [&](FrameObject& d) {
    if (value(d, alt::Demo::id) == kind) d.set_position(x, y);
  });
  const double facing = v(n, N::direction);
  each_sprite(f, kind, [&](Sprite& s) {
    s.set_position(x, y);
    // Images are drawn at double width, and a direction of -1 makes the width negative, which
    // mirrors the sprite.
    s.set_width(static_cast<float>(2 * s.image_width() * facing));
    // In Aim the sprite is turned by the full aim angle, which already points left or right.
    // Mirroring it as well would turn the gun the wrong way.
    if (kind == npc_kind::shotgun_companion && s.animation_is("Aim")) s.set_width(static_cast<float>(2 * s.image_width()));
  });
}

// --- companion 100's shotgun ---

Sprite* first_shotgun_sprite(GameFrame& f) {
  // Null means no sprite is on the level: aim then measures from the box, while scripted_aim and
  // the blast do nothing.
  InstanceList& list = f.instances(type_id::N_Yeska);
  return list.empty() ? nullptr : &sprite_of(*list.instance(0));
}

// A target straight above or below, with a difference of 0, counts as right, so the direction is
// never 0.
double sign_or_right(double d) { return d < 0 ? -1 : 1; }

// One and the same controller must meet both conditions. The threshold matters only for driving
// the clock; aim looks at value37 alone.
bool boss_controller_active(GameFrame& f, double threshold) {
  bool active = false;
  for_each_instance(f, type_id::N_Controller, [&](FrameObject& c) {
    active = active || (value(c, alt::N_Controller::value37) == 1 && value(c, alt::N_Controller::value38) >= threshold);
  });
  return active;
}

// Chooses a target, stores the angle and facing, and starts the firing phase. Candidates are tried
// in rising priority, each overwriting the last: the farthest first-area enemy, then the boss
// part, then N_White on a scene's order.
void aim(GameFrame& f, FrameObject& n, Hashtable& story, Hashtable* scene, CompanionKeys& key) {
  Sprite* sprite = first_shotgun_sprite(f);
  const double ax = sprite != nullptr ? sprite->exact_x : n.exact_x;
  const double ay = (sprite != nullptr ? sprite->exact_y : n.exact_y) - kAimRise;
  bool found = false;
  double tx = 0, ty = 0, facing_from = n.exact_x;
  // Squared distances are compared, which needs no root. Starting at -1 lets an enemy at distance
  // 0 be taken too.
  double farthest = -1;
  for_each_instance(f, type_id::FirstAreaEnemyBody, [&](FrameObject& e) {
    const double d = (e.exact_x - ax) * (e.exact_x - ax) + (e.exact_y - ay) * (e.exact_y - ay);
    if (d > farthest) {
      farthest = d;
      tx = e.exact_x;
      ty = e.exact_y;
      found = true;
    }
  });
  bool controller = false;
  for_each_instance(f, type_id::N_Controller,
                    [&](FrameObject& c) { controller = controller || value(c, alt::N_Controller::value37) == 1; });
  if (controller) {
    // If the controller is active but this part is absent, the enemy found above stays the target.
    FrameObject* part = first_of_kind(f, type_id::BossPart, alt::BossPart::part_id, kBossTargetPart);
    if (part != nullptr) {
      tx = part->exact_x;
      // The aim goes half the part's height above its position.
      ty = part->exact_y - sprite_of(*part).get_height() / 2;
      found = true;
    }
  }
  // The value must be exactly 1 to pick N_White, whereas shooting_control lets the mere presence
  // of the key drive the clock.
  if (scene != nullptr && scene->get_number_cached(HT_SLOT(), "makeyeskashoot") == 1 &&
      !f.instances(type_id::N_White).empty()) {
    FrameObject& white = *f.instances(type_id::N_White).instance(0);
    tx = white.exact_x;
    ty = white.exact_y - sprite_of(white).get_height() / 2;
    // For this target the facing is judged from the sprite's x, for the others from the box's.
    facing_from = ax;
    found = true;
  }
  // Without a target the previous angle and facing remain, and the attack still goes ahead.
  if (found) {
    v(n, N::variable) = pixel_angle(ax, ay, tx, ty);
    v(n, N::direction) = sign_or_right(tx - facing_from);
  }
  // Follow mode ends below, so follow no longer runs and she stands still until the attack is
  // over.
  v(n, N::moving) = 0;
  each_sprite(f, npc_kind::shotgun_companion, [&](Sprite& s) {
    s.set_animation("Aim");
    s.set_angle(static_cast<float>(v(n, N::variable)));
  });
  // Leaving follow mode is what keeps fire_step from aiming again on the next pass.
  story.set_double(key("mode"), as_number(CompanionMode::firing));
  story.set_double(key("attacking"), kAimedClock);
  story.set_double(key("targeting"),
                   value(*first_of(f, type_id::FirstAreaEnemyBody), alt::FirstAreaEnemyBody::npc_id));
}

// Carries one attack through aim, volley, shell, recovery and return to following. It is called
// only while the clock is above 0, and its own climb carries a started attack on even if the
// reason for it has gone.
void fire_step(GameFrame& f, FrameObject& n, Hashtable& story, Hashtable* scene, CompanionKeys& key) {
  // Read anew at each use, because aim and the volley change the key within the same pass.
  auto clock = [&] { return story.get_number(key("attacking")); };
  // The upper limit of 25 keeps a late clock from starting an aim. From 0, one climb of
  // frame_units is just enough to begin.
  if (story.get_number(key("mode")) <= as_number(CompanionMode::follow) && clock() >= frame_units() && clock() < kAimBefore) {
    aim(f, n, story, scene, key);
  }
  if (clock() >= kVolleyFrom && clock() < kVolleyClock) {
    each_sprite(f, npc_kind::shotgun_companion, [](Sprite& s) { play_from_start(s, "Shotgun Fire"); });
    // Set before the blast is called. The clock no longer matches the volley test, so later passes
    // cannot fire again.
    story.set_double(key("attacking"), kVolleyClock);
    call_group(f, fire_companion_shotgun, {type_id::NPC});
  }
  // Leaving Shotgun Fire at this frame is also what lets the recovery test below succeed.
  each_sprite(f, npc_kind::shotgun_companion, [](Sprite& s) {
    if (!s.animation_is("Shotgun Fire") || s.get_frame() != kRecoverFrame) return;
    s.set_animation("Equip");
    s.force_frame(kEquipFrame);
    s.resume_animation();
  });
  Sprite* shell_from = nullptr;
  each_sprite(f, npc_kind::shotgun_companion, [&](Sprite& s) {
    if (shell_from == nullptr && s.animation_is("Shotgun Fire") && s.get_frame() == kShellFrame) shell_from = &s;
  });
  // An animation frame can last several passes, so the frame counter is used to act only at the
  // start of such a run. The null test comes first, so starts_run is asked only while the shell
  // frame shows.
  if (shell_from != nullptr && f.state<CompanionState>().shell.starts_run(f.frame_counter)) {
    play_sound_call(f, sound_id::shell, 1, shell_from->exact_x, kShellVolume, {type_id::NPC, type_id::N_Yeska});
    const double facing = v(n, N::direction);
    Sprite& shell = *make_effect(f, shell_from->action_point_x(0), shell_from->action_point_y(0), level_layer::sprites);
    shell.force_frame(kShellLook);
    value(shell, E::opacity) = kShellOpacity;
    value(shell, E::subopacity) = kShellFade;
    // Spin and sideways motion carry the facing, so the shell's flight is mirrored: facing right
    // gives -1000 and -200, facing left 1000 and 200.
    value(shell, E::angle) = kShellSpin * facing;
    value(shell, E::movespeed) = kShellThrow;
    value(shell, E::gravity) = kShellGravity;
    value(shell, E::movedir) = kShellSide * facing;
  }
  // This adds to the climb shooting_control made earlier in the pass, so the clock runs faster
  // while a reason to attack still holds.
  story.set_double(key("attacking"), clock() + kVolleyClimb * dt());
  bool recovered = false;
  each_sprite(f, npc_kind::shotgun_companion,
              [&](Sprite& s) { recovered = recovered || !s.animation_is("Shotgun Fire"); });
  // Both conditions are needed: the clock has run out and a sprite has left Shotgun Fire.
  if (recovered && clock() >= kVolleyOver) {
    story.set_double(key("mode"), as_number(CompanionMode::follow));
    story.set_double(key("attacking"), kCooldownClock);
    // The scene's order is used up here. If the key stayed, it would go on driving the clock into
    // another attack.
    if (scene != nullptr) scene->remove("makeyeskashoot");
  }
}

// Keeps the gun on the hud_blinker effect, the first of the pair that spawn_effects_kind10_11_body
// puts up. Without a marker or sprite the last angle stays. The facing and animation are not
// touched.
void scripted_aim(GameFrame& f, FrameObject& n) {
  FrameObject* marker = nullptr;
  for_each_instance(f, type_id::Effects, [&](FrameObject& e) {
    if (marker == nullptr && value(e, E::type) == effect_kind::hud_blinker) marker = &e;
  });
  Sprite* sprite = first_shotgun_sprite(f);
  if (marker == nullptr || sprite == nullptr) return;
  v(n, N::variable) = pixel_angle(sprite->exact_x, sprite->exact_y - kAimRise, marker->exact_x, marker->exact_y);
  each_sprite(f, npc_kind::shotgun_companion, [&](Sprite& s) { s.set_angle(static_cast<float>(v(n, N::variable))); });
}

// Advances the clock for each reason to attack, runs fire_step, then applies the limits of the
// mode. The limits come last because fire_step itself raises the clock.
void shooting_control(GameFrame& f, FrameObject& n, Hashtable& story, CompanionKeys& key) {
  Hashtable* scene = f.scene_variables();
  auto mode = [&] { return story.get_number(key("mode")); };
  if (mode() == as_number(CompanionMode::scripted_aim)) scripted_aim(f, n);
  if (global_number(f, global_value::level_started) == 0 && scene != nullptr &&
      scene->has_cached(HT_SLOT(), "dontshootdamnit")) {
    scene->remove("dontshootdamnit");
  }
  // Every reason that holds adds its own step, so two at once climb twice as fast. With no reason
  // a clock at or below 0 stands still, so the cooldown from -50 passes only while there is
  // something to attack.
  auto climb = [&] { story.set_double(key("attacking"), story.get_number(key("attacking")) + frame_units()); };
  if (boss_controller_active(f, kControllerThreshold) && mode() != as_number(CompanionMode::rest)) climb();
  bool enemy_active = false;
  for_each_instance(f, type_id::FirstAreaEnemyBody, [&](FrameObject& e) {
    enemy_active = enemy_active || value(e, alt::FirstAreaEnemyBody::state) >= 1;
  });
  if (enemy_active && mode() != as_number(CompanionMode::hold_fire) && mode() != as_number(CompanionMode::scripted_aim)) climb();
  if (scene != nullptr && scene->has_cached(HT_SLOT(), "makeyeskashoot")) climb();
  if (story.get_number(key("attacking")) > 0) fire_step(f, n, story, scene, key);
  if (mode() == as_number(CompanionMode::hold_fire)) story.set_double(key("attacking"), 0);
  // Outside firing mode the clock may not reach the volley range. In rest mode with an active
  // enemy, for instance, it rises to 25, drops to 0 and starts over without a shot.
  if (mode() != as_number(CompanionMode::firing) && story.get_number(key("attacking")) >= kAimBefore) story.set_double(key("attacking"), 0);
}

}  // namespace

// One pass for one companion box. The order matters: keys and set-up first, then animation,
// following, shooting, rest and, at the end, placing.
void npc_ally_events(GameFrame& f, FrameObject& n) {
  // Set before the early return, so the box is marked even while the allies are switched off.
  v(n, N::notenemy) = 1;
  CompanionState& state = f.state<CompanionState>();
  Hashtable* story = f.story_flags();
  if (!state.allies_on || story == nullptr) return;
  const int kind = trunc_i32(v(n, N::type));
  CompanionKeys key(kind);

  // Keys left from before are reset when 100 or 102 arrives: a mode of 5 becomes 1. Companion 101
  // keeps its own and may arrive resting. This must precede the set-up below, which ends the box's
  // new state.
  if (kind != npc_kind::bomb_ally && npc_is_new(n) && story->has(key("mode"))) {
    story->set_double(key("mode"), as_number(CompanionMode::follow));
    story->set_double(key("weapon"), 0);
    story->set_double(key("attacking"), 0);
    story->set_double(key("targeting"), 0);
  }
  if (npc_is_new(n)) {
    set_state(v(n, N::set), NpcSetup::set_up);
    set_up(f, n, kind);
  }
  // Covers a companion whose keys don't exist yet, 101 included.
  if (!story->has(key("mode"))) {
    story->set_double_if_absent(key("mode"), as_number(CompanionMode::follow));
    story->set_double_if_absent(key("weapon"), 0);
    story->set_double_if_absent(key("attacking"), 0);
    story->set_double_if_absent(key("targeting"), 0);
  }
  // Any other weapon value leaves the sprite's animation alone.
  if (story->get_number(key("weapon")) == 0) run_and_idle(f, n, kind, *story, key);
  if (story->get_number(key("mode")) == as_number(CompanionMode::follow)) follow(f, n, kind);
  const double direction = v(n, N::direction), speed = v(n, N::speed);
  // Speed against the new facing is dropped at once instead of braking: facing left with a speed
  // of 300 gives 0.
  if ((direction < 0 && speed > 0) || (direction > 0 && speed < 0)) v(n, N::speed) = 0;
  if (kind == npc_kind::shotgun_companion && state.shooting_on) shooting_control(f, n, *story, key);
  // The mode is read again because shooting_control may have changed it. N::moving may still be 1
  // from earlier following, so it has to be cleared here.
  if (story->get_number(key("mode")) == as_number(CompanionMode::rest)) {
    v(n, N::moving) = 0;
    rest_pose(f, kind);
  }
  place(f, n, kind);
}

void fire_companion_shotgun(GameFrame& f) {
  run_gated(f, level_flag::function_groups_active, fire_companion_shotgun_body);
}

// Takes the angle from the box, where aim stored it, and the position from the sprite. If either
// is missing, there is no blast at all.
void fire_companion_shotgun_body(GameFrame& f) {
  FrameObject* companion = nullptr;
  for_each_instance(f, type_id::NPC, [&](FrameObject& n) {
    if (companion == nullptr && value(n, N::type) == npc_kind::shotgun_companion) companion = &n;
  });
  Sprite* sprite = first_shotgun_sprite(f);
  if (companion == nullptr || sprite == nullptr) return;
  const double a = v(*companion, N::variable);
  const double px = sprite->exact_x, py = sprite->exact_y - kAimRise;
  // At 0 degrees the blast is 74 pixels to the right, at -90 degrees 74 pixels straight up.
  const double hx = px + kBlastReach * cos_deg(a), hy = py + kBlastReach * sin_deg(a);
  play_sound_call(f, sound_id::blast, (random_int(151) + 1100) / 1000.0, sprite->exact_x, kBlastVolume, {type_id::NPC});
  // Created at the parked position; the blast point is handed over through E::x and E::y.
  Sprite& flash = *make_effect(f, kParkedX, kParkedX, level_layer::sprites);
  flash.move_to_back();
  value(flash, E::type) = effect_kind::rocket_bomb;
  value(flash, E::movedir) = a;
  value(flash, E::variable) = 0;
  value(flash, E::variable4) = 1;
  value(flash, E::x) = hx;
  value(flash, E::y) = hy;
  Sprite& hit = *make_random(f, hx, hy, level_layer::back);
  value(hit, alt::Randoms::type) = random_type::generator;
  value(hit, alt::Randoms::Generator::kind) = generator_kind::spark_fan;
  value(hit, alt::Randoms::Generator::SparkFan::heading) = a;
  FrameObject& scroll = *first_of(f, type_id::Scroll);
  shake_view(scroll, kBlastShake, kBlastShakeStrength);
}
