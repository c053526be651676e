// Liftable boxes: an NPC (`liftable` above 0) holds the physics, and the Gadget bodies (kind 1,
// value 1 = the NPC's id) its traits and its look. Once per pass for each box, its own events:
// kept in the room, a hit box while it flies, breakable boxes breaking when they land or are
// stomped, heavy boxes thudding down and drifting in the mountain's snow, heatable boxes heated by
// the arm, fire or an electrified bomb and cooling with steam, the green glint, and the box key
// that keeps a used key box from coming back.

#include <string>

#include "game/gadgets/gadget_steps.h"
#include "game/kit/fight_tools.h"
#include "game/kit/spawners.h"
#include "game/objects/object_type_id.h"
#include "game/player/movement_box.h"
#include "game/rooms/progress_keys.h"
#include "runtime/scene/hashtable.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"

using gadget_steps::layer_of;

namespace {

using namespace alt::Gadget::BoxBody;
using gadget_steps::tint;

// The NPC `variable` of a key box that has been used.
constexpr double kUsedKeyBox = 101;
// A thrown box hits with this damage when its body names none.
constexpr double kThrownDamage = 60;
constexpr int kBreakQuads = 5;
// The stomp: the movement box is tested 8 pixels high, and only against boxes below its
// top 48 pixels.
constexpr float kStompHeight = 8;
// The charge is the least move2 at which a ground pound counts as a stomp.
constexpr double kStompReach = 48, kStompCharge = 100;
// A body showing this frame throws debris and booms when it breaks.
constexpr int kDebrisFrame = 32;
constexpr int kDebrisPieces = 5;
// Heat: a heated body stays heated 300 ticks; the arm heats within 128 pixels while its
// overdrive is at least 1000, fire within 64.
constexpr double kHeated = 300, kCool = 1;
constexpr double kArmReach = 128, kArmOverdrive = 1000, kFireReach = 64;
constexpr double kSteamEvery = 4;
constexpr int kSteamFrames = 3, kFirstSteamFrame = 68, kSteamTurns = 4;
constexpr double kSteamFade = 800, kSteamOpacity = 120;
// Serves as both the range and the floor of the shimmer: 128 plus a draw below 128 stays within
// 255, so a larger value would overflow a colour channel.
constexpr int kHeatShimmer = 128;
// The glint: green from tick 21, pale green from 24, over at 27, every 47 ticks.
constexpr double kGlintGreen = 21, kGlintPale = 24, kGlintEnd = 27, kGlintCycle = 47;
constexpr Color kGreen{0, 255, 0, 255}, kPaleGreen{160, 255, 160, 255};
constexpr double kLandingShake = 3;
constexpr double kSnowDrift = 100;
// An explosive NPC that has been thrown.
constexpr double kThrownExplosive = 2;

// The box as its events see it: the NPC and its bodies (the Gadget selection).
struct BoxEvents {
  GameFrame& f;
  FrameObject& npc;
  // Narrowing this selection narrows what first(), each() and any() work on. box_update relies on
  // that to limit a group of events to the breakable, heatable or heavy bodies.
  InstanceList& bodies;
  // Dereferences without a test, so at least one body must be selected.
  FrameObject& first() const { return *first_selected(bodies); }
  double id() const { return value(npc, alt::NPC::id); }
  double centre_x() const { return npc.exact_x; }
  // The position is at the box's foot, so the centre lies half a height above it: a box 64 high at
  // y 300 has its centre at 268.
  double centre_y() const { return npc.exact_y - sprite_of(npc).get_height() / 2; }
  template <class Keep, class Fn>
  int each(Keep keep, Fn fn) {
    return for_each_where(f, type_id::Gadget, SelectionStart::keep, keep, fn);
  }
  template <class Keep>
  bool any(Keep keep) {
    return count_where(f, type_id::Gadget, SelectionStart::keep, keep) > 0;
  }
};

double body_centre_y(FrameObject& b) { return b.exact_y - sprite_of(b).get_height() / 2; }

template <class Fn>
void each_platform_of(GameFrame& f, double id, Fn fn) {
  // Without this, a box with id 0 would claim every platform whose link_id is 0.
  if (id == 0) return;
  for_each_of_kind(f, type_id::Platform, alt::Platform::link_id, id, fn);
}

// The box goes: its bodies, its NPC and its standing surfaces.
void destroy_box(BoxEvents& b) {
  for_each_selected(b.bodies, [](FrameObject& body) { body.destroy(); });
  b.npc.destroy();
  // The id is read from the NPC after its destroy(), which works because the object stays listed
  // until the pass ends.
  each_platform_of(b.f, b.id(), [](FrameObject& p) { p.destroy(); });
}

// Holds x between one body width from the left edge and one from the right: a body 64 wide in a
// room 1600 wide stays within 64 to 1536. The NPC's own stored x and y are written along with the
// position, because box_snow_drift moves the box from the stored x and would otherwise bring the
// old place back.
void box_keep_in_room(BoxEvents& b) {
  const double w = sprite_of(b.first()).get_width();
  const double h = sprite_of(b.first()).get_height();
  FrameObject& n = b.npc;
  if (n.x < w) {
    n.set_x(w);
    value(n, alt::NPC::x) = n.x;
  }
  if (n.x > b.f.width - w) {
    n.set_x(b.f.width - w);
    value(n, alt::NPC::x) = n.x;
  }
  // There is no floor clamp: a box that drops more than its own height below the room is
  // destroyed. With height 64 and a room 600 high that happens past 664.
  if (n.y > h + b.f.height) destroy_box(b);
  if (n.y < h * 0.5) {
    n.set_y(h * 0.5);
    value(n, alt::NPC::y) = n.y;
  }
}

// Runs in every pass the box is off the ground, so the hit box follows the flight. Missing damage
// is filled in on the bodies first, because the value is then read back from the first body; the
// size comes from the NPC.
void box_thrown_hitbox(BoxEvents& b) {
  b.each([](FrameObject& body) { return value(body, hit_damage) == 0; },
         [](FrameObject& body) { value(body, hit_damage) = kThrownDamage; });
  const std::string w = number_to_string(sprite_of(b.npc).get_width());
  const std::string h = number_to_string(sprite_of(b.npc).get_height());
  const std::string damage = number_to_string(value(b.first(), hit_damage));
  spawn_hitbox_call(b.f, "Collisions", b.centre_x(), b.centre_y(),
                    property_text({"Width,", w, ",Height,", h, ",HitEnemy,Damage,", damage, ",DamageType,8"}),
                    {type_id::NPC, type_id::Gadget});
}

void box_debris_piece(BoxEvents& b) {
  // One sign serves both the direction and the spin, so a piece turns the way it flies. With side
  // -1, draws of 100 for both give a move_dir of -175 and a spin of -600.
  const double side = random_int(2) == 0 ? -1 : 1;
  const int gravity = -200 - random_int(800);
  const double move_dir = (75 + random_int(301)) * side;
  const double spin = (500 + random_int(1001)) * side;
  const std::string a = number_to_string(spin), m = number_to_string(move_dir), g = number_to_string(gravity);
  spawn_effect_call(b.f, "Sprites", b.centre_x(), b.centre_y(),
                    property_text({"Animation,Default2,AnimFrame,10,#Angle,", a, ",#Opacity,350,#SubOpacity,400,#MoveDir,",
                                   m, ",#Gravity,", g, ",#MoveSpeed,-2000"}),
                    {type_id::NPC, type_id::Gadget});
}

void box_break(BoxEvents& b) {
  // The centre and the debris test are taken before destroy_box, so neither depends on what a
  // destroyed box still reports.
  const double cx = b.centre_x(), cy = b.centre_y();
  drop_quads_call(b.f, b.first().exact_x, b.first().exact_y, kBreakQuads, {type_id::NPC, type_id::Gadget});
  const bool debris = b.any([](FrameObject& body) { return sprite_of(body).get_frame() == kDebrisFrame; });
  destroy_box(b);
  spawn_random_call(b.f, "Sprites", cx, cy, "#Value2,15,#Value1,6,#Value8,900,#Value9,2800,!String,Smoke 1,#Grey,18",
                    {type_id::NPC, type_id::Gadget});
  spawn_effect_call(b.f, "Sprites", cx, cy, "AnimFrame,12,Width*,0.75,Height*,0.75,#Opacity,50,#SubOpacity,400",
                    {type_id::NPC, type_id::Gadget});
  if (!debris) return;
  play_sound_call(b.f, sound_id::boom, 2.2, b.npc.exact_x, -5, {type_id::NPC, type_id::Gadget});
  for (int i = 0; i < kDebrisPieces; ++i) box_debris_piece(b);
}

// Decides in one pass whether the box breaks, from a landing, a collision in flight or a stomp.
// The causes only set a flag, so a box that meets several of them still breaks once.
void breakable_box_events(BoxEvents& b) {
  bool breaks = false;
  const bool airborne = value(b.npc, alt::NPC::air) != air_state::grounded;
  if (airborne) {
    const int marked = b.each([](FrameObject& body) { return value(body, airborne_mark) == 0; },
                              [](FrameObject& body) { value(body, airborne_mark) = 1; });
    // Bodies are newly marked only in the first pass of a flight, so the standing surfaces are
    // removed once, when the box leaves the ground.
    if (marked > 0) each_platform_of(b.f, b.id(), [](FrameObject& p) { p.destroy(); });
  }
  // The mark outlasts the flight. In the first grounded pass airborne is already false while the
  // mark is still 1, and that pair means the box has just landed; a box resting with mark 0 stays
  // whole.
  const bool was_marked = b.any([](FrameObject& body) { return value(body, airborne_mark) == 1; });
  if (!airborne && was_marked) breaks = true;
  if (value(b.npc, alt::NPC::colliding) != 0 && was_marked) breaks = true;
  Sprite& mother = sprite_of(gadget_steps::movement_box(b.f));
  // The movement box is shared with the rest of the game, so its height is saved here and put back
  // after the test. An early return between the two would leave it 8 pixels high.
  const float height = player::sprite_height(mother);
  mother.set_height(kStompHeight);
  if (value(mother, alt::Mother::move1) == special_state::ground_pound && value(mother, alt::Mother::move2) >= kStompCharge) {
    // The surfaces are moved aside rather than destroyed, since the box may yet turn out not to be
    // hit.
    each_platform_of(b.f, b.id(), [](FrameObject& p) { p.set_position(kParkedX, 0); });
    // With the movement box at y 500, the box's y must be greater than 452 and the two must
    // overlap.
    if (b.npc.y > mother.y - kStompReach && b.npc.overlaps(mother)) breaks = true;
  }
  mother.set_height(height);
  if (breaks) box_break(b);
}

void box_heat(BoxEvents& b, FrameObject& body) {
  // The burst and the sound belong to a body that was still cool. Heating one that is already hot
  // only sets its timer back to 300, so a lasting heat source does not repeat them every pass.
  if (value(body, heat_timer) <= kCool) {
    spawn_effect_call(b.f, layer_of(body), body.exact_x, body_centre_y(body),
                      "AnimFrame,7,Width*,0.35,Height*,0.35,#Resize,1400,#SubOpacity,600", {type_id::NPC, type_id::Gadget});
    play_sound_call(b.f, sound_id::electric, 1.2, body.exact_x, -3, {type_id::NPC, type_id::Gadget});
  }
  value(body, heat_timer) = kHeated;
}

// The timer holds three states: below 1 the body cannot be heated at all, exactly 1 is cool, and
// above 1 is hot and counting down.
bool heatable(FrameObject& body) { return value(body, heat_timer) >= kCool; }
bool heated(FrameObject& body) { return value(body, heat_timer) > kCool; }

// Measures from the centre of the movement box to the centre of each body. A body 100 pixels
// across and 80 down is 128.06 away and just out of reach.
void box_heat_by_arm(BoxEvents& b) {
  if (value(*first_of(b.f, type_id::PlayerArm), alt::PlayerArm::overdrive) < kArmOverdrive) return;
  FrameObject& mother = gadget_steps::movement_box(b.f);
  const double mx = mother.exact_x, my = mother.exact_y - sprite_of(mother).get_height() / 2;
  b.each(heatable, [&](FrameObject& body) {
    if (std::hypot(body.exact_x - mx, body_centre_y(body) - my) <= kArmReach) box_heat(b, body);
  });
}

void box_heat_by_effect(BoxEvents& b) {
  SelectionGuard guard(b.f, type_id::Effects, SelectionStart::select_all);
  InstanceList& effects = b.f.instances(type_id::Effects);
  // Leaving here when no fire is selected matters, because the loop below dereferences its partner
  // without a test.
  if (keep_selected(effects, [](FrameObject& e) { return value(e, alt::Effects::type) == effect_kind::scaled_explosion; }) == 0) {
    return;
  }
  b.each(heatable, [&](FrameObject& body, int i) {
    // Each body is measured against the one fire paired with its index, not against the nearest.
    FrameObject& fire = *partner(b.f, type_id::Effects, i);
    if (std::hypot(body.exact_x - fire.exact_x, body_centre_y(body) - fire.exact_y) <= kFireReach) box_heat(b, body);
  });
}

void box_heat_by_explosive(BoxEvents& b) {
  b.each(heatable, [&](FrameObject& body) {
    // The NPC selection is narrowed afresh for each body, and the guard gives it back each time,
    // so one body's bombs do not limit the search for the next.
    SelectionGuard guard(b.f, type_id::NPC, SelectionStart::select_all);
    InstanceList& npcs = b.f.instances(type_id::NPC);
    const int bombs = keep_selected(npcs, [&](FrameObject& n) {
      return value(n, alt::NPC::type) == npc_kind::thrown_explosive && value(n, alt::NPC::variable) == kThrownExplosive &&
             n.overlaps(body);
    });
    if (bombs == 0) return;
    // One overlapping bomb is picked at random and only that one is looked up. The electrified
    // state lives on the bomb's ExplosiveBody, which is found through the NPC's id.
    const double bomb_id = value(*select_random_one(npcs), alt::NPC::id);
    bool electrified = false;
    for_each_instance(b.f, type_id::ExplosiveBody, [&](FrameObject& e) {
      if (value(e, alt::ExplosiveBody::npc_id) == bomb_id && value(e, alt::ExplosiveBody::electrified) == 1) electrified = true;
    });
    if (electrified) box_heat(b, body);
  });
}

void box_cool(BoxEvents& b) {
  b.each(heated, [&](FrameObject& body) {
    value(body, heat_timer) -= frame_units();
    if (value(body, heat_timer) >= kCool) return;
    // Back to 1 and not 0, since at 0 the body would no longer pass heatable() and could never be
    // heated again.
    value(body, heat_timer) = kCool;
    spawn_effect_call(b.f, layer_of(body), body.exact_x, body_centre_y(body),
                      "AnimFrame,7,Width*,1,Height*,1,#Resize,-1400,#SubOpacity,600,Filter,16696846",
                      {type_id::NPC, type_id::Gadget});
    play_sound_call(b.f, sound_id::electric, 2.3, body.exact_x, -5, {type_id::NPC, type_id::Gadget});
  });
}

void box_heated_update(BoxEvents& b) {
  b.each(heated, [&](FrameObject& body) {
    const double shimmer = random_int(kHeatShimmer);
    // Red and green share one random value from 128 up while blue stays full, so the body shimmers
    // between blue and white.
    const int blue_white = trunc_i32(shimmer) + kHeatShimmer;
    tint(body, make_color(blue_white, blue_white, kOpaque, kOpaque));
    value(body, steam) += frame_units();
    spawn_effect_call(b.f, "Collisions", body.exact_x, body_centre_y(body), "#Life,1,#Death,1,#Type,-16813,Invisible",
                      {type_id::NPC, type_id::Gadget});
  });
}

// Every body with enough steam pays for a puff, but only the first of them gives one off, so a box
// with several bodies makes at most one puff in a pass.
void box_steam(BoxEvents& b) {
  FrameObject* first = nullptr;
  b.each([](FrameObject& body) { return value(body, steam) >= kSteamEvery; },
         [&](FrameObject& body) {
           // Subtracting keeps the remainder, so 4.5 leaves 0.5 and the average rate holds when
           // passes are uneven.
           value(body, steam) -= kSteamEvery;
           if (first == nullptr) first = &body;
         });
  if (first == nullptr) return;
  const int w = trunc_i32(sprite_of(*first).get_width()), h = trunc_i32(sprite_of(*first).get_height());
  const int ry = random_int(h);
  const int rx = random_int(w);
  // The puff starts at a random point over the body, counted from its left edge and upwards from
  // its foot.
  Sprite* puff = make_effect(b.f, first->exact_x - w / 2.0 + rx, first->exact_y - ry, level_layer::front);
  puff->force_frame(kFirstSteamFrame + random_int(kSteamFrames));
  puff->set_angle(static_cast<float>(random_int(kSteamTurns) * kQuarterTurn));
  value(*puff, alt::Effects::subopacity) = kSteamFade;
  value(*puff, alt::Effects::opacity) = kSteamOpacity;
}

// The order matters. White comes first so that the shimmer can replace it, and cooling follows the
// three heat sources, so a body heated now already counts down in this pass. Because the first
// source to reach a body raises its timer, the others add no second burst.
void heatable_box_events(BoxEvents& b) {
  b.each(heatable, [](FrameObject& body) { tint(body, gadget_steps::kPlainWhite); });
  box_heat_by_arm(b);
  box_heat_by_effect(b);
  box_heat_by_explosive(b);
  box_cool(b);
  box_heated_update(b);
  box_steam(b);
}

// The key is built from the area, the room and the first body's place_x and place_y, so a lookup
// must form the same text from the same values. An entry that already exists keeps its value.
// Without story flags nothing is recorded, but the box still goes.
void box_record_key(BoxEvents& b) {
  GameFrame& f = b.f;
  if (Hashtable* story = f.story_flags()) {
    FrameObject& location = *first_of(f, type_id::LocationObject);
    const std::string key = progress_key::box_key(
        text(location, alt::LocationObject::area), text(location, alt::LocationObject::room),
        number_to_string(value(b.first(), place_x)), number_to_string(value(b.first(), place_y)));
    story->set_int_if_absent(key, 0);
  }
  spawn_effect_call(f, "Front", b.centre_x(), b.centre_y(), "Animation,Smoke 2", {type_id::NPC, type_id::Gadget});
  destroy_box(b);
}

bool lifted(const FrameObject& n) {
  const double l = value(n, alt::NPC::liftable);
  return l == lift_state::lifting || l == lift_state::carried;
}
bool heavy_body(FrameObject& body) { return value(body, heavy) == 1; }

// In the air this only sets the mark; the first grounded pass finds it, clears it and thuds, which
// gives one thud per landing. It shares airborne_mark with breakable_box_events, which must run
// first, because clearing the mark here would hide the landing from it.
void heavy_box_landing(BoxEvents& b) {
  if (value(b.npc, alt::NPC::air) != air_state::grounded) {
    b.each(heavy_body, [](FrameObject& body) { value(body, airborne_mark) = 1; });
    return;
  }
  const int landed = b.each([](FrameObject& body) { return heavy_body(body) && value(body, airborne_mark) == 1; },
                            [](FrameObject& body) { value(body, airborne_mark) = 0; });
  if (landed == 0) return;
  play_sound_call(b.f, sound_id::thump, 1.5, b.npc.exact_x, 0, {type_id::NPC, type_id::Gadget});
  spawn_random_call(b.f, layer_of(b.npc), b.npc.exact_x, b.npc.exact_y, "#Value2,3,#Value5,2.6",
                    {type_id::NPC, type_id::Gadget});
  shake_view(b.f, kLandingShake);
}

// Needs both snow flags and a heavy body. The sign of snowdir gives the side: -1 with a dt() of
// 0.02 moves the box by -2 pixels.
void box_snow_drift(BoxEvents& b) {
  if (!story_has(b.f, HT_SLOT(), story_flag::snow) || !story_has(b.f, HT_SLOT(), story_flag::snow2)) return;
  if (!b.any(heavy_body)) return;
  const double step = story_number(b.f, HT_SLOT(), story_flag::snowdir) * dt() * kSnowDrift;
  double& x = value(b.npc, alt::NPC::x);
  x += step;
  b.npc.set_x(x);
  // The step is tried first and taken back if the box now overlaps something solid. Both the
  // stored x and the position have to be restored, or the two would disagree.
  if (!player::overlaps_solid(b.f, b.npc)) return;
  x -= step;
  b.npc.set_x(x);
}

// Only bodies that are not hot are tinted, so the heat shimmer set earlier in the pass survives.
// The timer runs on during a cutscene, but the body then stays white.
void box_glint(BoxEvents& b) {
  b.each([](FrameObject& body) { return value(body, heat_timer) <= kCool; },
         [](FrameObject& body) {
           value(body, glint_timer) += frame_units();
           tint(body, gadget_steps::kPlainWhite);
         });
  FrameObject& npc = b.npc;
  if (value(npc, alt::NPC::air) == air_state::grounded) place_at(npc, npc.exact_x, npc.exact_y);
  if (value(gadget_steps::movement_box(b.f), alt::Mother::cutscene) != 1) {
    b.each([](FrameObject& body) { return value(body, heat_timer) <= kCool; },
           [](FrameObject& body) {
             const double t = value(body, glint_timer);
             if (t >= kGlintGreen && t < kGlintPale) tint(body, kGreen);
             if (t >= kGlintPale) tint(body, kPaleGreen);
           });
  }
  // Taking off 47 at 27 leaves -20, so 41 plain ticks pass before green returns at 21; with the 6
  // coloured ticks that makes the cycle of 47.
  b.each([](FrameObject& body) { return value(body, glint_timer) >= kGlintEnd; },
         [](FrameObject& body) { value(body, glint_timer) -= kGlintCycle; });
}

void box_update(BoxEvents& b) {
  double& usurper = value(b.npc, alt::NPC::usurper);
  if (usurper == 0) usurper = 1;
  // A box gone earlier in this pass (out of the room, broken, its key recorded) still runs the
  // events after: it is listed until the pass ends, and a heavy breakable box that lands both
  // breaks and thuds.
  box_keep_in_room(b);
  if (value(b.npc, alt::NPC::air) != air_state::grounded) box_thrown_hitbox(b);
  if (b.any([](FrameObject& body) { return value(body, breakable) == 1; })) {
    // The guard restores the full set of bodies when the block ends. Without it the heat and heavy
    // tests below would see only the breakable ones.
    SelectionGuard guard(b.f, type_id::Gadget, SelectionStart::keep);
    keep_selected(b.bodies, [](FrameObject& body) { return value(body, breakable) == 1; });
    breakable_box_events(b);
  }
  if (b.any(heatable)) {
    SelectionGuard guard(b.f, type_id::Gadget, SelectionStart::keep);
    keep_selected(b.bodies, heatable);
    heatable_box_events(b);
  }
  if (value(b.npc, alt::NPC::variable) == kUsedKeyBox) box_record_key(b);
  // A box being lifted or carried skips both the thud and the drift, so the snow cannot pull it
  // away from its carrier.
  if (!lifted(b.npc) && b.any(heavy_body)) {
    SelectionGuard guard(b.f, type_id::Gadget, SelectionStart::keep);
    keep_selected(b.bodies, heavy_body);
    heavy_box_landing(b);
    box_snow_drift(b);
  }
  // Speed is cleared only on the ground, so a no_slide box still flies its full throw and stops
  // where it lands.
  double& speed = value(b.npc, alt::NPC::speed);
  if (speed != 0 && value(b.npc, alt::NPC::air) == air_state::grounded &&
      b.any([](FrameObject& body) { return value(body, no_slide) == 1; })) {
    speed = 0;
  }
  box_glint(b);
}

}  // namespace

// Narrows the current Gadget selection to the bodies that carry this NPC's id and runs one pass of
// events on them. It starts from what is already selected, so the caller must not have filtered
// this box's bodies out.
void box_events(GameFrame& f, FrameObject& npc) {
  const double id = value(npc, alt::NPC::id);
  with_kept(f, type_id::Gadget, SelectionStart::keep, [id](FrameObject& g) { return value(g, npc_id) == id; },
            [&](InstanceList& bodies) {
              BoxEvents box{f, npc, bodies};
              box_update(box);
            });
}
