// The body phase's attacks ("me-move1"), one step each: rising pillars, goop spray, roar pause,
// pillar sweep, goop rain and the near and far swipes; and the barrier at the arena's right.

#include <string>

#include "game/areas/area09/beast_boss.h"
#include "game/effects/projectile_steps.h"
#include "game/kit/spawners.h"
#include "game/kit/state_steps.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/world_objects.h"
#include "runtime/platform/tokens.h"
#include "runtime/scene/number_text.h"

using namespace beast;

namespace {

namespace E = alt::Effects;
namespace Pi = alt::Effects::BeastPillar;

// The running attack's clock, counted by tick. Exactly 0 means that the attack has not had its
// first pass yet, which is what start_attack tests.
double move_clock(Hashtable& k) { return k.get_number_cached(HT_SLOT(), "me-move2"); }
double anim_add(Hashtable& k) { return k.get_number_cached(HT_SLOT(), "anim_add"); }
double anim(Hashtable& k) { return k.get_number_cached(HT_SLOT(), "anim"); }

// The first pass of an attack sets its animation and resets the pose; every pass counts its clock.
bool start_attack(GameFrame& f, BeastAnim a, bool set_anim = true) {
  Hashtable& k = keys(f);
  // The caller has to tick in the same pass after this test: while the clock stays at 0, the next
  // pass would start the attack over.
  const bool first = move_clock(k) == 0;
  if (first) {
    if (set_anim) k.set_int_cached(HT_SLOT(), "anim", static_cast<int>(a));
    beast_anim_reset(f);
  }
  return first;
}
void tick(Hashtable& k) { k.add_double_cached(HT_SLOT(), "me-move2", frame_units()); }

const FrameObject* view(GameFrame& f) { return first_of(f, type_id::ViewAnchor); }

// Draws one of "Goop 1" to "Goop 4", the four animations that the area's animation table lists
// under those names.
void goop_burst(Sprite& g) {
  g.set_animation("Goop " + std::to_string(1 + random_int(4)));
}

void spawn_pillar_goop(GameFrame& f, double x, double y) {
  for (int i = 0; i < 8; ++i) {
    // Each draw has its own statement because C++ leaves the evaluation order of call arguments
    // open. Inside the call, the same random sequence could give x and y each other's draws.
    const int dy = random_int(65);
    const int dx = random_int(193);
    Sprite& g = *make_effect(f, trunc_i32(x - 96 + dx), trunc_i32(y - 32 + dy), level_layer::front);
    goop_burst(g);
    value(g, E::movedir) = -500 - random_int(500);
    value(g, E::movespeed) = -2000;
    value(g, E::opacity) = 600;
    value(g, E::subopacity) = 500;
    value(g, E::angle) = random_int(4000) - 2000;
    value(g, E::gravity) = random_int(200) - 200;
  }
}

void spawn_move_pillar(GameFrame& f) {
  FrameObject* body = any_part(f, beast_part::body);
  // Without a body no pillar appears, but the caller has already raised "me-move3", so the attack
  // still runs to its end.
  if (body == nullptr) return;
  Hashtable& k = keys(f);
  const double count = k.get_number_cached(HT_SLOT(), "me-move3");
  // The count is already 1 to 3 here and picks that token from the shuffled order. With "2,3,1,"
  // the first pillar gets slot 2.
  const int slot = string_to_int(get_token_default(k.get_string_cached(HT_SLOT(), "me-string"), trunc_i32(count)));
  // The slot sets the height: slots 1, 2 and 3 start at 30, 160 and 290 above the body's position.
  Sprite& p = *make_effect(f, trunc_i32(body->exact_x), trunc_i32(body->exact_y + 100 - 130 * slot), level_layer::sprites);
  value(p, E::type) = beast_effect::pillar;
  // Later pillars get longer countdowns: 60, 110 and 160 for counts 1, 2 and 3.
  value(p, Pi::countdown) = 50 * count + 10;
  value(p, Pi::order) = count;
  value(p, E::x) = p.exact_x;
  value(p, E::y) = p.exact_y;
  p.set_animation("Default3");
  p.force_frame(7);
  p.move_behind(*body);
  sound(f, sound_id::pillar_start, 1.4, p.exact_x, -2);
  spawn_pillar_goop(f, p.exact_x, p.exact_y);
}

// Shuffles three heights, spawns one pillar for each, releases them together, then waits for the
// tremble to give way to another animation.
void move_pillar_rise(GameFrame& f) {
  Hashtable& k = keys(f);
  if (start_attack(f, BeastAnim::tremble)) {
    global_cell_value(f, global_cell::scratch_list).set_string("1,2,3,");
    // Cleared first because shuffle_me_string only appends. An old order left here would stay in
    // front, and its tokens would be the ones read.
    k.set_string_cached(HT_SLOT(), "me-string", "");
    shuffle_me_string(f);
  }
  tick(k);
  // Holds the tremble at 100 so that it can't reach its own end at 220 while the pillars are still
  // being set up.
  if (anim_add(k) > 100 && move_clock(k) < 170) k.set_int_cached(HT_SLOT(), "anim_add", 100);
  // Taking 20 off the clock brings it back to 70 after 20 more ticks, so the pillars appear at
  // about 70, 90 and 110 ticks of real running time.
  if (move_clock(k) >= 70 && k.get_number_cached(HT_SLOT(), "me-move3") < 3) {
    k.sub_int_cached(HT_SLOT(), "me-move2", 20);
    k.add_int_cached(HT_SLOT(), "me-move3", 1);
    spawn_move_pillar(f);
  }
  // The third spawn also put the clock back, so the release comes about 20 ticks after it. It is
  // repeated on later passes, which changes nothing for pillars already released.
  if (move_clock(k) >= 70 && k.get_number_cached(HT_SLOT(), "me-move3") >= 3) {
    for_each_instance(f, type_id::Effects, [](FrameObject& e) {
      if (value(e, E::type) == beast_effect::pillar) value(e, Pi::released) = 1;
    });
  }
  if (move_clock(k) >= 240 && anim(k) != as_number(BeastAnim::tremble)) beast_move_keys_reset(f);
}

void spray_goop_blasts(GameFrame& f, const FrameObject& carrier) {
  Area09State& a = f.state<Area09State>();
  const double x = carrier.exact_x, y = carrier.exact_y;
  // The texts are kept or built in place, so that a pass that sprays allocates nothing.
  static const std::string kBlast = "Animation,Goop Blast,#AnimDestroy,1,AnimSpeed,24";
  // The two timers are separate, so blasts and drops keep their own rhythm: every 0.06 and every
  // 0.09 of total_time at most.
  if (a.spray_blast.due(f.total_time, 0.06)) {
    const int dy = random_int(64);
    const int dx = random_int(157);
    spawn_effect_call(f, "Sprites", x + 98 - dx, y - dy, kBlast, {type_id::BossPart});
  }
  if (a.spray_drop.due(f.total_time, 0.09)) {
    // The direction is -45 to -134, a spread of 90 whole values, and the sprite's angle is drawn
    // independently of it.
    const int d = -45 - random_int(90);
    const int angle = random_int(360);
    const int dy = random_int(48);
    const int dx = random_int(157);
    spawn_effect_call(f, "Front", x + 98 - dx, y - dy,
                      property_text({"Animation,Default3,AnimFrame,9,Angle,", int_to_string(angle), ",#MoveSpeed,1300,#MoveDir,",
                                     int_to_string(d), ",#Death,20"}),
                      {type_id::BossPart});
  }
}

void spawn_falling_drops(GameFrame& f) {
  if (!f.state<Area09State>().falling_drops.due(f.total_time, 0.25)) return;
  const int dy = random_int(100);
  const int dx = random_int(450);
  Sprite& d = *make_effect(f, trunc_i32(view(f)->exact_x + 100 + dx), trunc_i32(view(f)->exact_y - 48 - dy),
                           level_layer::sprites);
  value(d, E::type) = effect_kind::swaying_drop;
}

void move_goop_spray(GameFrame& f) {
  Hashtable& k = keys(f);
  start_attack(f, BeastAnim::shake);
  tick(k);
  // The same window in which the shake animation jitters the carriers, so the spray shows only
  // while the beast is shaking.
  if (anim_add(k) >= 35 && anim_add(k) < 110) {
    if (FrameObject* carrier = any_part(f, 13); carrier != nullptr) {
      // Pinned at 100 on each spraying pass, so the later stages count from the end of the spray:
      // drops from 120, the coin at 260, the end at 310. Without part 13 the clock just runs on.
      k.set_int_cached(HT_SLOT(), "me-move2", 100);
      spray_goop_blasts(f, *carrier);
    }
  }
  if (move_clock(k) >= 120 && move_clock(k) < 220) spawn_falling_drops(f);
  if (move_clock(k) >= 260 && move_clock(k) < 270) {
    const double coin = random_int(2);
    // Moving the clock to 270 leaves the window at once, so the coin is thrown a single time. On 0
    // the attack idles on to 310.
    k.set_int_cached(HT_SLOT(), "me-move2", 270);
    if (coin == 1) {
      beast_move_keys_reset(f);
      // Set after the key reset, so that the reset can't undo the choice. The roar pause stands
      // later in the step table and therefore starts in this same pass.
      k.set_int_cached(HT_SLOT(), "me-move1", static_cast<int>(BeastAttack::roar_pause));
    }
  }
  if (move_clock(k) >= 310) beast_move_keys_reset(f);
}

void move_roar_pause(GameFrame& f) {
  Hashtable& k = keys(f);
  start_attack(f, BeastAnim::double_slam);
  tick(k);
  if (move_clock(k) >= 90) beast_move_keys_reset(f);
}

void spawn_sweep_pillar(GameFrame& f) {
  Hashtable& k = keys(f);
  const double s = k.get_number_cached(HT_SLOT(), "me-move4"), n = k.get_number_cached(HT_SLOT(), "me-move3");
  // The side is 1 or -1 and n runs from 0 to 4. Side 1 gives view offsets 50, 150, 250, 350, 450;
  // side -1 gives 590 down to 190.
  Sprite& p = *make_effect(f, trunc_i32(view(f)->exact_x + 320 - 270 * s + 100 * s * n),
                           trunc_i32(k.get_number_cached(HT_SLOT(), "me-ground") + 270), level_layer::sprites);
  value(p, E::type) = beast_effect::pillar;
  p.set_angle(90);
  value(p, Pi::countdown) = 15 * n + 80;
  value(p, Pi::sweep) = 1;
  // Released from the start, unlike the rising pillars, which wait for the whole group.
  value(p, Pi::released) = 1;
  value(p, E::x) = p.exact_x;
  value(p, E::y) = p.exact_y;
  p.set_animation("Default3");
  p.force_frame(7);
  sound(f, sound_id::pillar_start, 1.4, p.exact_x, -2);
  const double x = p.exact_x, top = p.get_box_edge(BoxEdge::top);
  for (int i = 0; i < 8; ++i) {
    const int dy = random_int(65);
    const int dx = random_int(65);
    Sprite& g = *make_effect(f, trunc_i32(x - 32 + dx), trunc_i32(top + dy - 200), level_layer::sprites);
    goop_burst(g);
    value(g, E::movedir) = random_int(500) - 500;
    value(g, E::movespeed) = -2000;
    value(g, E::opacity) = 600;
    value(g, E::subopacity) = 500;
    value(g, E::angle) = random_int(4000) - 2000;
    value(g, E::gravity) = -600 - random_int(250);
  }
  // Raised last, because the position and the countdown above use the index from before this
  // spawn.
  k.add_int_cached(HT_SLOT(), "me-move3", 1);
}

void move_pillar_sweep(GameFrame& f) {
  Hashtable& k = keys(f);
  if (start_attack(f, BeastAnim::none, false)) {
    global_cell_value(f, global_cell::scratch_list).set_string("1,2,3,");
    // Maps a draw of 0 or 1 to -1 or 1, the sign that decides from which side the row advances.
    k.set_int_cached(HT_SLOT(), "me-move4", 2 * random_int(2) - 1);
  }
  tick(k);
  // First pillar at 20, then one every 10 ticks. The fifth leaves the clock near 10, so about 150
  // ticks follow before the attack ends at 160.
  if (move_clock(k) >= 20 && k.get_number_cached(HT_SLOT(), "me-move3") < 5) {
    k.sub_int_cached(HT_SLOT(), "me-move2", 10);
    spawn_sweep_pillar(f);
  }
  if (move_clock(k) >= 160) beast_move_keys_reset(f);
}

void spawn_rain_blob(GameFrame& f) {
  Hashtable& k = keys(f);
  FrameObject* body = any_part(f, beast_part::body);
  // "me-move3" is a budget here, not a count: it grows with time, and a blob needs it at 0 or
  // more.
  if (k.get_number_cached(HT_SLOT(), "me-move3") < 0 || body == nullptr) return;
  // Each blob costs 25 to 54, which is the wait in ticks until the next. From 0, a cost of 40
  // leaves -40 and about 40 ticks of pause.
  k.sub_int_cached(HT_SLOT(), "me-move3", 25 + random_int(30));
  const int dy = random_int(150);
  const int dx = random_int(97);
  Sprite& b = *make_effect(f, trunc_i32(body->exact_x - 64 + dx), trunc_i32(body->exact_y - 200 - dy), level_layer::sprites);
  value(b, E::type) = effect_kind::hatching_egg_bomb;
  value(b, E::movedir) = -150 - random_int(100);
  value(b, E::gravity) = -500 - random_int(500);
  b.move_behind(*body);
  const float frequency = static_cast<float>(110 + random_int(21)) / 100.0f;
  play_channel_sound_call(f, sound_id::pillar_start, frequency, b.exact_x, -3, sound_channel::enemy_hit,
                          {type_id::BossPart});
}

void move_goop_rain(GameFrame& f) {
  Hashtable& k = keys(f);
  start_attack(f, BeastAnim::shudder);
  tick(k);
  if (move_clock(k) >= 30 && move_clock(k) < 200) {
    k.add_double_cached(HT_SLOT(), "me-move3", frame_units());
    spawn_rain_blob(f);
  }
  if (move_clock(k) >= 220) {
    beast_move_keys_reset(f);
    // Written after the reset so that -25 is what remains. The near swipe leaves -30 in the same
    // way.
    k.set_int_cached(HT_SLOT(), "me-behave2", -25);
  }
}

// The swipes: a hit box on the protagonist in reach while the swing passes; the attack ends with
// its animation, or after 600 ticks when the body is missing and the animation never runs.
constexpr double kSwipeTimeout = 600;

// The reach is measured to the left of the body only: anyone further right than body x minus reach
// counts as in range. The window is half open, and a box is spawned on each pass inside it.
void swipe(GameFrame& f, BeastAnim a, double reach, double from, double to) {
  Hashtable& k = keys(f);
  FrameObject* body = any_part(f, beast_part::body);
  const double mx = first_of(f, type_id::Mother)->exact_x;
  if (body != nullptr && mx > body->exact_x - reach && anim_add(k) >= from && anim_add(k) < to) {
    spawn_protagonist_hurt_box(f, 10);
  }
  (void)a;
}

bool swipe_over(Hashtable& k, BeastAnim a) {
  // Relies on start_attack having stored this animation in the first pass; otherwise the swipe
  // would be over at once.
  return anim(k) != as_number(a) || move_clock(k) >= kSwipeTimeout;
}

void move_swipe_near(GameFrame& f) {
  Hashtable& k = keys(f);
  if (start_attack(f, BeastAnim::lunge)) {
    k.set_int_cached(HT_SLOT(), "me-pickweakones", 0);
    sound(f, sound_id::gong, 0.65, view(f)->exact_x + 800, -3);
    sound(f, sound_id::smash, 1.0, view(f)->exact_x + 0.6 * global_number(f, global_value::view_width), 0);
  }
  tick(k);
  swipe(f, BeastAnim::lunge, 300, 100, 230);
  if (swipe_over(k, BeastAnim::lunge)) {
    beast_move_keys_reset(f);
    k.set_int_cached(HT_SLOT(), "me-behave2", -30);
  }
}

void move_swipe_far(GameFrame& f) {
  Hashtable& k = keys(f);
  if (start_attack(f, BeastAnim::smash)) {
    k.set_int_cached(HT_SLOT(), "me-pickweakones", 0);
    sound(f, sound_id::gong, 0.65, view(f)->exact_x + 800, -3);
  }
  tick(k);
  swipe(f, BeastAnim::smash, 380, 200, 260);
  if (swipe_over(k, BeastAnim::smash)) beast_move_keys_reset(f);
}

using AttackStep = void (*)(GameFrame&);
// The order matters: goop_spray has to stand before roar_pause for its handover to run in the same
// pass.
constexpr StateStep<BeastAttack, AttackStep> kAttackSteps[] = {
    {BeastAttack::pillar_rise, move_pillar_rise}, {BeastAttack::goop_spray, move_goop_spray},
    {BeastAttack::roar_pause, move_roar_pause},   {BeastAttack::pillar_sweep, move_pillar_sweep},
    {BeastAttack::goop_rain, move_goop_rain},     {BeastAttack::swipe_near, move_swipe_near},
    {BeastAttack::swipe_far, move_swipe_far},
};

}  // namespace

// Moves the scratch list's entries to "me-string" in random order and leaves the list used up.
// From "1,2,3,", draws of 2, 2 and 1 give "2,3,1,".
void shuffle_me_string(GameFrame& f) {
  Hashtable& k = keys(f);
  Value& list = global_cell_value(f, global_cell::scratch_list);
  Value& copy = global_cell_value(f, global_cell::scratch_list2);
  double& drawn = global_number(f, global_value::scratch_counter);
  double walk = 0;
  // Each entry ends in a comma, so the token count is one too high: "1,2,3,", for example, counts
  // four.
  const int entries = count_tokens_default(list.as_string()) - 1;
  for (int i = 0; i < entries; ++i) {
    const int left = count_tokens_default(list.as_string()) - 1;
    drawn = 1 + random_int(left);
    k.set_string_cached(HT_SLOT(), "me-string",
                        k.get_string_cached(HT_SLOT(), "me-string") + get_token_default(list.as_string(), trunc_i32(drawn)) + ",");
    copy.set_string(list.as_string());
    list.set_string("");
    walk = 0;
    const int n = count_tokens_default(copy.as_string()) - 1;
    for (int j = 0; j < n; ++j) {
      walk += 1;
      // Compares positions, not texts, so of two equal entries only the drawn one is removed.
      if (walk != drawn) list.set_string(list.as_string() + get_token_default(copy.as_string(), trunc_i32(walk)) + ",");
    }
  }
}

void run_beast_moves(GameFrame& f) {
  Hashtable& k = keys(f);
  // In the table's order, each on the attack read just before it: an attack that ends in one that
  // comes later hands over in the same pass.
  run_steps_in_order(kAttackSteps, [&k] { return state_in<BeastAttack>(k.get_number_cached(HT_SLOT(), "me-move1")); }, f);
  // The barrier runs whatever the attack, on each pass the protagonist is beyond 610 from the
  // view's position, until the core-loss phase.
  if (first_of(f, type_id::Mother)->exact_x > view(f)->exact_x + 610 &&
      k.get_number_cached(HT_SLOT(), "me-behave1") < as_number(BeastPhase::core_loss)) {
    spawn_protagonist_hurt_box(f, 5);
  }
}
