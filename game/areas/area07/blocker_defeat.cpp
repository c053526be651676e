// The blocker's body and damage: kept on the arena's ground and between its walls, armoured but
// for its back while dazed, hurt by the room's trap, pushing the protagonist away; its defeat
// (explosions, a flash, debris, the camera sliding to the gate, the roadblock request, a
// checkpoint) and its health bar.

#include <cmath>
#include <string>

#include "game/areas/area07/area07.h"
#include "game/areas/area07/blocker_boss.h"
#include "game/areas/extra/extra.h"
#include "game/areas/owner_bodies.h"
#include "game/common/player_hold.h"
#include "game/kit/event_kit.h"
#include "game/kit/fight_tools.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/kinds.h"
#include "game/world/enemies.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/number_text.h"
#include "runtime/scene/sprite.h"

namespace {

using namespace blocker;
namespace N = alt::NPC;

// The two lists differ in nine of their eleven entries, while the seventh and eighth stay 0 and 1
// in both. Whichever one clamp_blocker_and_set_weakness writes last in a pass is the one in force.
const std::string kArmoured = "-1,-1,-1,-1,-1,-1,0,1,-1,-1,-1";
const std::string kOpenBack = "1,1,1,1,1,1,0,1,1,1,1";
// A drop of 30 followed by at most 61 lifts of 1 px can leave the blocker up to 31 px above where
// it began, so ground that rises a little under it is still climbed.
constexpr double kFall = 30;
constexpr int kLiftSteps = 61;
constexpr double kArenaFloor = 448, kArenaRight = 1968, kArenaLeft = 592, kDazedOpen = 150;
constexpr double kShieldOut = 48, kTrapFloor = 490, kTrapFrame = 7, kTrapStop = 25, kTrapStagger = 300;
constexpr double kPushReach = 100;
constexpr double kDebrisY = 428, kTrapDrop = 720;
// The defeat's timeline on "add".
constexpr double kBlastFrom = 110, kBlastTo = 410, kBlastEvery = 12, kFlashFrom = 370, kFlashTo = 410, kFlashStep = 40;
// The windows are read against the same clock that the one-time events push forward. An event's
// jump should carry "add" past the end of its own window, so a new window must not start inside
// the stretch that an earlier jump skips.
constexpr double kDebrisFrom = 500, kDebrisTo = 510, kSlideFrom = 620, kSlideTo = 720, kDoorFrom = 670, kDoorTo = 680;
constexpr double kViewBack = 720, kFadeFrom = 760, kFadeTo = 770, kEnd = 810;
constexpr double kGateX = 1920, kGateSmokeY = 224, kLiftWidth = 8;
constexpr double kBlastSpread = 70, kBlastUp = 32, kBlastHeight = 132, kBurstStart = 30, kBurstStep = 60;
constexpr int kBurstRays = 6;
constexpr double kDoorText = 3636;
const char* const kRoadblock = "311,roadblock";
const char* const kArenaSmoke = "#Value2,15,#Value1,6,!String,Smoke 2,#Value8,100";

// Both the animation and the frame must match, since room props share one type. The contact test,
// the lowering at the defeat's start and the raising at its end all pick the trap through this
// check, so they agree on which pieces belong to it. The casts are there because sprite_of is
// given a mutable object; nothing is changed.
bool trap_piece(const FrameObject& p) {
  return sprite_of(const_cast<FrameObject&>(p)).animation_is("a") && sprite_of(const_cast<FrameObject&>(p)).get_frame() == kTrapFrame;
}

// Moves up first and tests afterwards, so it should be called only for an object already known to
// overlap; a free one would still rise by 1 px. If no free spot turns up within 61 steps, the
// object stays 61 px higher, still overlapping.
void lift_out_of_solids(GameFrame& f, FrameObject& o) {
  for (int i = 0; i < kLiftSteps; ++i) {
    o.set_y(o.exact_y - 1);
    if (!overlaps_wall(f, o)) return;
  }
}

// Alpha is taken from the sprite, so a tint does not undo a fade. The colour lasts until
// place_blocker_body next resets it to white.
void tint_bodies(GameFrame& f, uint8_t r, uint8_t g, uint8_t b) {
  for_each_instance(f, type_id::BlockerBossBody, [&](FrameObject& body_now) {
    Sprite& s = sprite_of(body_now);
    s.color = Color{r, g, b, s.color.a};
  });
}

// Goes through the current NPC selection rather than a fresh one, and filters by type because the
// shield is an NPC too. It takes a plain function pointer, so the lambdas handed to it cannot
// capture; they get the frame and the box as arguments.
void each_blocker(GameFrame& f, void (*fn)(GameFrame&, FrameObject&)) {
  for_each_selected(f.instances(type_id::NPC), [&](FrameObject& n) {
    if (value(n, N::type) == fortress_box::blocker) fn(f, n);
  });
}

// Centred on the view anchor, which must exist because it is dereferenced directly.
void flash(GameFrame& f, const char* list, bool widened) {
  FrameObject& view = *first_of(f, type_id::ViewAnchor);
  if (widened) {
    spawn_effect_call(f, "Top", view.exact_x, view.exact_y, property_text({list}), {type_id::NPC});
  } else {
    spawn_effect_call(f, "Top", view.exact_x, view.exact_y, property_text({list}));
  }
}

// The stagger is entered at 300 on "add", beyond the 150 below which the daze opens the back. A
// trap hit therefore leaves the armour shut and the shield in place, unlike a first-phase seizure.
void start_blocker_hurt(GameFrame& f) {
  set_state(f, Key::behave, Behave::stagger);
  set(f, Key::behave2, 0);  // the blast clock, not a state
  set_state(f, Key::behave3, WalkStop::walking);
  set(f, Key::add, kTrapStagger);
  bodies_show(f, "Hurt");
  // From challenge level 1 the hit also throws two pieces from the body's x, alike but for the
  // opposite signs of their MoveDir. Without a body there is no x to start from, so they are left
  // out.
  if (global_number(f, global_value::challenge_level) >= 1 && body(f) != nullptr) {
    const double x = body(f)->exact_x;
    spawn_effect_call(f, "Front", x, kDebrisY, property_text({"#Type,12,#Variable4,15,#Variable,-850,#MoveDir,-400"}),
                      {type_id::NPC});
    spawn_effect_call(f, "Front", x, kDebrisY, property_text({"#Type,12,#Variable4,15,#Variable,-850,#MoveDir,400"}),
                      {type_id::NPC});
  }
}

// The six rays leave at 30, 90, 150, 210, 270 and 330, an even ring, with two still effects added
// at the same point.
void spawn_blast_burst(GameFrame& f, double x, double y) {
  double ray = kBurstStart;
  for (int i = 0; i < kBurstRays; ++i) {
    spawn_effect_call(f, "Top", x, y, property_text({"Animation,Explosion 1,#MoveSpeed,400,#MoveDir,", number_to_string(ray)}));
    ray += kBurstStep;
  }
  spawn_effect_call(f, "Top", x, y, property_text({"Animation,Explosion 2,Width*,1.5,Height*,1.5"}));
  spawn_effect_call(f, "Top", x, y, property_text({"AnimFrame,12,#SubOpacity,900"}));
}

void blocker_defeat_blast(GameFrame& f) {
  // "behave2" is a countdown that run_blocker_defeat feeds with the pass's ticks. At one tick a
  // pass it goes from 0 to 1, fires and drops to -11, fires again 11 passes later at 0, and then
  // every 12 passes. Subtracting 12 instead of resetting keeps the remainder, so the rhythm holds
  // at other frame rates.
  if (get(f, Key::behave2) < 0) return;
  add(f, Key::behave2, -kBlastEvery);
  shake_view(f, 8);
  // Gives a pitch from 0.6 to 0.9.
  const float pitch = static_cast<float>(600 + random_int(301)) / 1000.0f;
  play_channel_sound_call(f, sound_id::explosion, pitch, 0, -10, sound_channel::from_number(47));
  Sprite* b = body(f);
  const double x = b != nullptr ? b->exact_x : 0, y = b != nullptr ? b->exact_y : 0;
  const double blast_x = x + kBlastSpread - random_int(2 * kBlastSpread);
  const double blast_y = y - kBlastUp - random_int(kBlastHeight);
  spawn_blast_burst(f, blast_x, blast_y);
}

void finish_blocker_fight(GameFrame& f) {
  for_each_instance(f, type_id::Effects, [](FrameObject& e) {
    if (value(e, alt::Effects::cutscene) == fortress_effect_mark::scene_piece) value(e, alt::Effects::subopacity) = 400;
  });
  for_each_instance(f, type_id::RoomProp, [](FrameObject& p) {
    if (sprite_of(p).animation_is("4") && sprite_of(p).get_frame() == 66) p.destroy();
  });
  for_each_instance(f, type_id::ObstacleBox, [](FrameObject& o) {
    if (value(o, alt::ObstacleBox::wall_id) == kArenaWall) o.destroy();
  });
  // Undoes the drop made by start_blocker_defeat; both use the same distance, so the pieces return
  // to their old height.
  for_each_instance(f, type_id::RoomProp, [](FrameObject& p) {
    if (trap_piece(p)) p.set_y(p.exact_y - kTrapDrop);
  });
  spawn_random_call(f, "Front", kGateX, kGateSmokeY, property_text({kArenaSmoke}));
  play_sound_call(f, sound_id::roar, 0.85, kGateX, -8);
  // Empties the whole scene table, the defeat's own "behave" and "add" included. Nothing that
  // still needs those keys may come after this, which is why run_blocker_defeat calls this
  // function last.
  if (Hashtable* s = f.scene_variables()) s->clear();
  set_blocker_boss_on(f, false);
}

}  // namespace

// Falls 30 px a call, then backs out of whatever it sank into. With the ground 10 px below, it
// drops 30, overlaps, and is raised 20 to the first free height; with no ground in reach it simply
// stays 30 px lower until the next call.
void snap_blocker_to_ground(GameFrame& f) {
  each_blocker(f, [](GameFrame& g, FrameObject& n) {
    n.set_y(n.exact_y + kFall);
    if (overlaps_wall(g, n)) lift_out_of_solids(g, n);
  });
}

void clamp_blocker_and_set_weakness(GameFrame& f) {
  each_blocker(f, [](GameFrame& g, FrameObject& n) {
    // Armour is the default written on each call, so the open back lasts only while the conditions
    // below hold and needs no step to close it.
    text(n, N::weaknesses) = kArmoured;
    // y grows downward, so this stops the box from rising above 448 but lets it sink lower, as it
    // must to reach the trap below 490. The stored y is written along with the position to keep
    // the two equal.
    if (n.exact_y < kArenaFloor) {
      value(n, N::y) = kArenaFloor;
      n.set_y(kArenaFloor);
    }
    if (n.exact_x >= kArenaRight) n.set_x(kArenaRight);
    if (n.exact_x <= kArenaLeft) n.set_x(kArenaLeft);
    if (state_is(g, Key::phase, BlockerPhase::full_health) && state_is(g, Key::behave, Behave::stagger) &&
        get(g, Key::add) < kDazedOpen && body_faces_away(g)) {
      text(n, N::weaknesses) = kOpenBack;
    }
    if (state_is(g, Key::phase, BlockerPhase::half_health)) text(n, N::weaknesses) = kArmoured;
  });
}

// Reads the first NPC of the current selection, so callers should have narrowed it to the blocker.
// The body has no motion of its own here: position, mirroring and colour are all copied from the
// box.
void place_blocker_body(GameFrame& f) {
  FrameObject* n = first_selected(f.instances(type_id::NPC));
  if (n == nullptr) return;
  for_each_instance(f, type_id::BlockerBossBody, [&](FrameObject& b) {
    Sprite& s = sprite_of(b);
    s.set_position(round_half_up(n->exact_x), round_half_up(n->exact_y));
    // A direction of -1 gives a negative width, which mirrors the sprite. The sign matters beyond
    // drawing, as the shield's side is read from it.
    s.set_width(static_cast<float>(value(*n, N::direction) * s.image_width() * 2));
    s.color = Color{kOpaque, kOpaque, kOpaque, s.color.a};
  });
  // Has to follow the white reset above, which would otherwise wipe the hurt tint in the same
  // pass.
  if (npc_hurt(*n)) {
    for_each_instance(f, type_id::BlockerBossBody, [&](FrameObject& b) {
      jitter_body(b, round_half_up(value(*n, N::x)), round_half_up(value(*n, N::y)), kHurtShakeReach);
    });
    tint_bodies(f, 14, 134, 254);
  }
}

void place_blocker_shield(GameFrame& f) {
  Sprite* b = body(f);
  if (b == nullptr) return;
  // Unlike the weakness test, this one does not ask for the phase. A second-phase seizure enters
  // the stagger at 285, past 150, so the shield stays out then as well.
  const bool parked = state_is(f, Key::behave, Behave::stagger) && get(f, Key::add) < kDazedOpen && body_faces_away(f);
  for_each_instance(f, type_id::NPC, [&](FrameObject& n) {
    if (value(n, N::type) != fortress_box::shield) return;
    if (parked) {
      n.set_position(kParkedX, kParkedX);
      return;
    }
    // The shield stands 48 px to the side given by the width's sign: for a body at x 1000, at 1048
    // normally and at 952 while mirrored.
    n.set_position(round_half_up(b->exact_x) + sign(b->get_width()) * kShieldOut, round_half_up(b->exact_y));
  });
}

void check_blocker_trap_hit(GameFrame& f) {
  FrameObject* n = first_selected(f.instances(type_id::NPC));
  if (n == nullptr) return;
  bool touched = false;
  if (n->exact_y > kTrapFloor) {
    for_each_instance(f, type_id::RoomProp, [&](FrameObject& p) {
      if (!trap_piece(p)) return;
      // Contact by whichever NPC box counts, the shield's included; only the depth check above is
      // tied to the selected box.
      if (count_where(f, type_id::NPC, SelectionStart::select_all, [&](FrameObject& any) { return any.overlaps(p); }) > 0) touched = true;
    });
  }
  // "waithit" is the latch that makes one contact one hit. It closes here and opens at the end of
  // the function, in a pass without contact.
  if (touched && state_is(f, Key::waithit, TrapHit::clear)) {
    global_number(f, global_value::hit_stop_timer) = kTrapStop;
    tint_bodies(f, kOpaque, 0, 0);
    flash(f, "#Type,16,AnimFrame,23,Width,1280,Height,720,#Opacity,30,Opacity,30,#SubOpacity,50", true);
    play_sound_call(f, sound_id::heavy_hit, 0.8, 0, 0, {type_id::NPC});
    // The 90 damage is not subtracted here but left to a small hitbox at half the box's height, so
    // it goes through the common hit handling.
    spawn_hitbox_call(f, "Collisions", n->exact_x, n->exact_y - sprite_of(*n).get_height() * 0.5,
                      property_text({"Width,30,Height,30,HitEnemy,Damage,90,DamageType,8"}), {type_id::NPC});
    each_blocker(f, [](GameFrame&, FrameObject& npc) { value(npc, N::usurper) = 0; });
    set_state(f, Key::waithit, TrapHit::caught);
    set(f, Key::behave2, 0);  // the blast clock, not a state
    set_state(f, Key::behave3, WalkStop::walking);
    const double facing = facing_sign(f);
    for_each_selected(f.instances(type_id::NPC), [&](FrameObject& npc) {
      if (value(npc, N::type) == fortress_box::blocker) value(npc, N::direction) = facing;
    });
    start_blocker_hurt(f);
  }
  if (!touched && state_is(f, Key::waithit, TrapHit::caught)) set_state(f, Key::waithit, TrapHit::clear);
}

void start_blocker_defeat(GameFrame& f) {
  FrameObject* n = first_selected(f.instances(type_id::NPC));
  if (n == nullptr) return;
  // Also puts "add" and the blast clock back to 0, where the defeat's timeline begins.
  change_behave(f, Behave::defeat);
  FrameObject& view = *first_of(f, type_id::ViewAnchor);
  value(view, alt::ViewAnchor::camera_mode) = camera_control::slide;
  {
    // The braces end the guard early, so the selection is widened to all NPCs only for the two
    // player calls.
    SelectionGuard guard(f, type_id::NPC, SelectionStart::select_all);
    zero_player_state(f);
    lock_player(f);
  }
  flash(f, "#Type,16,AnimFrame,23,Width,1280,Height,720,#Opacity,70,Opacity,70,#SubOpacity,100,Filter,255", true);
  FrameObject& m = protagonist(f);
  for_each_instance(f, type_id::BlockerBossBody, [&](FrameObject& b) {
    Sprite& s = sprite_of(b);
    s.set_width(static_cast<float>(sign(m.exact_x - n->exact_x) * s.image_width() * 2));
    b.set_layer(level_layer::top);
  });
  Sprite* b = body(f);
  if (b != nullptr) {
    set(f, Key::bx, b->exact_x);
    set(f, Key::by, b->exact_y);
  }
  if (FrameObject* tavik = first_of(f, type_id::Tavik)) {
    value(*tavik, alt::Tavik::idle) = 0;
    show_from_start(sprite_of(*tavik), "Idle");
  }
  value(m, alt::Mother::direction) = sign(n->exact_x - m.exact_x);
  value(m, alt::Mother::cutscene) = 1;
  if (b != nullptr) value(*first_of(f, type_id::Scroll), alt::Scroll::slidex) = b->exact_x;
  change_music_call(f, 0, 1, 2, 0, {type_id::NPC});
  // Takes the trap out of the scene for the length of the defeat; finish_blocker_fight brings it
  // back.
  for_each_instance(f, type_id::RoomProp, [](FrameObject& p) {
    if (trap_piece(p)) p.set_y(p.exact_y + kTrapDrop);
  });
}

// Runs once a pass on the clock "add". The body may be missing, so the steps that need it check
// for it while the others go on. The blocker's box is not needed at all, since it may already have
// been removed.
void run_blocker_defeat(GameFrame& f) {
  Sprite* b = body(f);
  if (b != nullptr && !b->animation_is("Hurt")) bodies_show(f, "Hurt");
  for_each_instance(f, type_id::NPC, [](FrameObject& n) {
    if (value(n, N::type) == fortress_box::shield) n.destroy();
  });
  for_each_instance(f, type_id::Effects, [](FrameObject& e) {
    if (value(e, alt::Effects::type) == effect_kind::falling_bomb) e.destroy();
  });
  const double ticks = frame_units();
  if (get(f, Key::add) >= kBlastFrom && get(f, Key::add) < kBlastTo) {
    add(f, Key::behave2, frame_units());
    blocker_defeat_blast(f);
  }
  FrameObject& view = *first_of(f, type_id::ViewAnchor);
  // The added 40 is the window's full width: fired at 370, it takes "add" to 410. That keeps the
  // flash from repeating and also closes the blast window, so the explosions stop here.
  if (clock_step_due(get(f, Key::add), ticks, kFlashFrom, kFlashTo)) {
    add(f, Key::add, kFlashStep);
    flash(f, "#Type,16,AnimFrame,23,Width,1280,Height,720,#Opacity,300,Opacity,100,#SubOpacity,120", false);
    play_sound_call(f, sound_id::boom, 0.5, 0, -4);
    play_sound_call(f, sound_id::explosion, 0.5, 0, -5);
    // Hidden, not destroyed: the debris at 500 still takes its centre from this body.
    for_each_instance(f, type_id::BlockerBossBody, [](FrameObject& body_now) { body_now.set_visible(false); });
    bool in_fight = blocker_boss_on(f);
    if (end_fight_for_boss_rush(f, in_fight, false)) set_blocker_boss_on(f, in_fight);
  }
  if (clock_step_due(get(f, Key::add), ticks, kDebrisFrom, kDebrisTo) && b != nullptr) {
    add(f, Key::add, kTenTicks);
    shake_view(f, 50);
    const double cx = (b->get_box_edge(BoxEdge::left) + b->get_box_edge(BoxEdge::right)) / 2.0f;
    const double cy = (b->get_box_edge(BoxEdge::top) + b->get_box_edge(BoxEdge::bottom)) / 2.0f;
    spawn_random_call(f, "Front", cx, cy + 64,
                      property_text({"#Value2,1,#Value3,-90,#Value4,200,#Value5,320,#Value9,-90,#Value11,0.35"}));
    spawn_random_call(f, "Front", cx - 90, cy + 64,
                      property_text({"#Value2,1,#Value3,-90,#Value4,240,#Value5,280,#Value9,-90,#Value11,0.35"}));
    spawn_random_call(f, "Front", cx + 90, cy + 64,
                      property_text({"#Value2,1,#Value3,-90,#Value4,220,#Value5,300,#Value9,-90,#Value11,0.35"}));
  }
  if (b != nullptr) {
    // The width is kept with its sign, so the mirroring survives the narrowing. At 8 px wide the
    // overlap test feels only what is under the body's middle, and walls beside it do not lift it.
    const float width = b->get_width();
    for_each_instance(f, type_id::BlockerBossBody, [&](FrameObject& body_now) {
      Sprite& s = sprite_of(body_now);
      s.set_width(static_cast<float>(kLiftWidth));
      if (overlaps_wall(f, body_now)) lift_out_of_solids(f, body_now);
      s.set_width(width);
      if (body_now.exact_y < kArenaFloor) body_now.set_y(kArenaFloor);
    });
  }
  const double a = get(f, Key::add);
  if (a >= kSlideFrom && a < kSlideTo) value(*first_of(f, type_id::Scroll), alt::Scroll::slidex) = kGateX;
  if (clock_step_due(get(f, Key::add), ticks, kDoorFrom, kDoorTo)) {
    add(f, Key::add, kTenTicks);
    // Tavik may be absent; the note below is created either way.
    if (FrameObject* tavik = first_of(f, type_id::Tavik)) text(*tavik, alt::Tavik::interact) = kRoadblock;
    Sprite& note = new_sprite(f, type_id::MenuElement, 0, 0, level_layer::text);
    value(note, alt::MenuElement::text_id) = kDoorText;
  }
  if (get(f, Key::add) >= kViewBack) {
    value(view, alt::ViewAnchor::camera_mode) = camera_control::follow;
  }
  if (clock_step_due(get(f, Key::add), ticks, kFadeFrom, kFadeTo)) {
    add(f, Key::add, kTenTicks);
    spawn_effect_call(
        f, "HUD", view.exact_x, view.exact_y,
        property_text(
            {"AnimFrame,23,Filter,0,Width,1280,Height,720,Opacity,0,#Opacity,0,#SubOpacity,-400,#Cutscene,1,#DontDestroy,1"}));
  }
  // The one-time jumps count toward 810, so the end comes in fewer than 810 ticks. The party flag
  // is set and the cutscene mark cleared before the save.
  if (get(f, Key::add) >= kEnd) {
    FrameObject& m = protagonist(f);
    unlock_player(f);
    if (Hashtable* story = f.story_flags()) story->set_string_cached(HT_SLOT(), story_flag::party, "2");
    drop_quads_call(f, m.exact_x, m.exact_y - sprite_of(m).get_height() * 0.5, 30);
    value(m, alt::Mother::cutscene) = 0;
    restart_music_slot_call(f, 1);
    save_game_call(f, -1);
    for_each_instance(f, type_id::Demo, [](FrameObject& d) { value(d, alt::Demo::destroy) = 1; });
    finish_blocker_fight(f);
  }
}

void push_protagonist_from_blocker(GameFrame& f) {
  FrameObject& m = protagonist(f);
  Sprite* b = body(f);
  if (b == nullptr) return;
  const float centre = (static_cast<float>(b->get_box_edge(BoxEdge::left)) + static_cast<float>(b->get_box_edge(BoxEdge::right))) / 2.0f;
  // Distance is taken from the middle of the collision box, not from the body's x. With the middle
  // at 1000 and the protagonist at 1060, right of the body, he is set to 1100; from beyond 100 px
  // he is left alone.
  if (std::abs(centre - m.exact_x) > kPushReach) return;
  value(m, alt::Mother::x) = centre + sign(m.exact_x - b->exact_x) * kPushReach;
}

void update_blocker_health_bar(GameFrame& f) {
  FrameObject* n = blocker_npc(f);
  // Once the box is gone the bar keeps the last values written.
  if (n == nullptr) return;
  for_each_instance(f, type_id::HudPiece, [&](FrameObject& p) {
    const double kind = value(p, alt::HudPiece::kind);
    // Kinds 7 to 10 inclusive are the boss bar's pieces; the rest of the HUD must not receive
    // these values.
    if (kind < 7 || kind > 10) return;
    value(p, alt::HudPiece::BossBar::health) = value(*n, N::health);
    value(p, alt::HudPiece::BossBar::max_health) = value(*n, N::maxhealth);
  });
}
