// The shock-machine fight's tag switch between the protagonist and the companion: on the first
// update of a press (or a short press of the interact control) the played character stands 48 px
// from the machine's centre facing it, both play "Tag", a clap on frame 3, a burst and four sparks
// on frame 4, and on frame 8 the other character takes over.

#include <string>

#include "game/areas/area03/area03.h"
#include "game/areas/area03/shock_boss.h"
#include "game/areas/owner_bodies.h"
#include "game/common/player_hold.h"
#include "game/kit/event_kit.h"
#include "game/kit/function_groups.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/number_text.h"
#include "runtime/scene/sprite.h"

namespace {

namespace M = alt::Mother;
namespace Ctl = alt::ControlState;

// The "Tag" frames the switch runs on.
enum class TagFrame : int { clap = 3, burst = 4, handover = 8 };

constexpr double kStandOff = 48, kTagInvincible = -10;
constexpr double kShortPress = 10, kSparkTurn = 40, kTagShake = 2, kClapPitch = 0.9;
constexpr int kTagSparks = 4;
const std::string kTagBurst = "AnimFrame,7,#Opacity,200,#SubOpacity,800,#Resize,800,Width*,0.2,Height*,0.2,Behind,N_Yeska";

// One memo per event of the running switch: each fires on the first update its frame shows.
struct TagMemos {
  PassMemo clap, burst, handover;
};

Hashtable& scene(GameFrame& f) { return *f.scene_variables(); }
void start_tag(Sprite& s) {
  s.set_animation("Tag");
  s.restart_animation();
  s.color.a = kOpaque;
}
bool shows(Sprite& s, TagFrame frame) { return s.get_frame() == static_cast<int>(frame); }

void shock_boss_tag_sparks(GameFrame& f, Sprite& tavik) {
  double& direction = global_number(f, global_value::scratch_counter);
  std::string& list = f.state<Area03State>().built_list;
  for (int i = 0; i < kTagSparks; ++i) {
    list = "#Type,1,#X,";
    list += int_to_string(tavik.action_point_x(0));
    list += ",#Y,";
    list += int_to_string(tavik.action_point_y(0));
    list += ",#MoveDir,";
    list += number_to_string(direction);
    spawn_effect_call(f, "Collisions", kParkedX, 0, list);
    direction -= kSparkTurn;
  }
}

}  // namespace

void shock_boss_tag_start(GameFrame& f) {
  FrameObject& controls = *first_of(f, type_id::ControlState);
  double& hit = global_number(f, global_value::scratch_hit);
  hit = 0;
  if (value(controls, Ctl::hold_vertical) == frame_units()) hit = 1;
  const double interact = value(controls, Ctl::Play::hold_interact);
  if (interact > 0 && interact < kShortPress) hit = 1;
  FrameObject& m = mother(f);
  if (hit != 1 || value(m, M::stop) != 0 || value(m, M::movestate) != movestate::normal || value(m, M::move1) != special_state::normal) {
    return;
  }
  f.params.count = 0;
  call_group(f, lock_player, {type_id::HudPiece});
  const double side = sign(shock_arena::centre_x - m.exact_x);
  value(m, M::direction) = side;
  value(m, M::x) = shock_arena::centre_x - kStandOff * side;
  value(m, M::invincible) = kTagInvincible;
  for_each_instance(f, type_id::N_Yeska, [](FrameObject& y) {
    if (!y.is_destroyed()) start_tag(sprite_of(y));
  });
  if (!f.instances(type_id::Tavik).empty()) start_tag(sprite_of(*first_of(f, type_id::Tavik)));
  scene(f).set_double("sozak_character", 1);
  value(controls, Ctl::Play::hold_interact) = kShortPress;
}

void shock_boss_tag_run(GameFrame& f) {
  if (f.instances(type_id::Tavik).empty()) return;
  Sprite& tavik = sprite_of(*first_of(f, type_id::Tavik));
  TagMemos& memos = f.state<TagMemos>();
  if (shows(tavik, TagFrame::clap) && memos.clap.starts_run(f.frame_counter)) {
    play_sound_call(f, sound_id::clap, kClapPitch, shock_arena::centre_x, 0);
  }
  if (shows(tavik, TagFrame::burst) && memos.burst.starts_run(f.frame_counter)) {
    spawn_effect_call(f, "Collisions", tavik.action_point_x(0), tavik.action_point_y(0), kTagBurst);
    value(*first_of(f, type_id::Scroll), alt::Scroll::shake) = kTagShake;
    shock_boss_tag_sparks(f, tavik);
  }
  if (shows(tavik, TagFrame::handover) && memos.handover.starts_run(f.frame_counter)) {
    f.params.count = 0;
    unlock_player(f);
    FrameObject& m = mother(f);
    value(m, M::invincible) = 0;
    end_character_switch_call(f, 1 - value(m, M::character));
    scene(f).set_double("sozak_character", 0);
    scene(f).set_double("sozak_sidebehave", 0);
  }
}
