// The watchman's stagger after a parry or a hit through his guard, the recovery dashes and the
// defeat of the first and second fights.

#include <cmath>
#include <string>

#include "game/areas/area05/watchman_duel.h"

using namespace watchman;

namespace {

// The return starts when the clock reaches 235 and moves it to 245. Below 245 a finished dash is
// the one away, from 245 on it is the one back.
constexpr double kDashBackFrom = 235, kDashBackAt = 245, kDashAwayReach = 1380;
constexpr double kBatonBehind = 48, kBatonRise = 112;
// The two speeds add up: both apply below frame 5, giving 350, and just the slow 50 remains for
// frames 5 to 7.
constexpr double kReelFast = 300, kReelSlow = 50;
constexpr int kReelFastUntil = 5, kReelSlowUntil = 8;
constexpr double kDefeatDashFrom = 340, kDefeatDashAt = 350, kDefeatMusicFrom = 440, kDefeatEnd = 450;
constexpr double kDefeatRise = 200;
// Marks a defeat that has begun. It is still below 0, so the defeat keeps running, and a later hit
// only takes it further down, so the opening is not repeated.
constexpr double kDefeatedLife = -300;
constexpr double kThrowReachY = 60;
constexpr const char* kHitWeaknesses = "-1,-1,-1,-1,-1,0,-1,-1,-1,-1";
constexpr const char* kOpenWeaknesses = "1,1,1,1,1,1,1,1,1,1";

// --- the stagger, the recovery and the defeat ---

bool baton(const FrameObject& e) { return value(e, E::cutscene) == tower::dropped_baton; }

// Throws the baton out behind the boss, with flight and spin mirrored by his facing: facing right
// at 600 it starts at 552. The recovery looks for this effect and dashes towards it, so it has to
// exist before the clock reaches 100.
void watchman_drop_baton(GameFrame& f) {
  FrameObject& boss = the_boss(f);
  FrameObject& silver = first_silver(f);
  const double dir = value(boss, N::direction);
  // Each number keeps its own buffer until the list is put together.
  const std::string& flight = number_text(f, dir * -85, 0);
  const std::string& spin = number_text(f, dir * 2200, 1);
  const std::string& angle = number_text(f, random_int(kFullTurn), 2);
  spawn_effect_call(f, "Back", silver.exact_x - dir * kBatonBehind, silver.exact_y - kBatonRise,
                    property_text({"#Cutscene,10,Animation,Default2,AnimFrame,38,#Gravity,-350,#MoveSpeed,-400,"
                                   "#MoveDir,",
                                   flight, ",#Angle,", spin, ",Angle,", angle}),
                    {type_id::NPC});
  effect(f, "Back", boss.exact_x, boss.exact_y - 0.5 * sprite_height(f),
         "AnimFrame,5,#Resize,800,#SubOpacity,900,#Opacity,200,Back");
}

void watchman_stagger_motion(GameFrame& f) {
  // `gothurt` picks the reel: 1 moves him the way he faces, 0 moves him backwards, anything else
  // leaves him in place.
  const double way = get(f, Key::gothurt) == 1 ? 1 : (get(f, Key::gothurt) == 0 ? -1 : 0);
  auto below = [&](int frame) {
    bool any = false;
    for_each_selected(f.instances(type_id::N_Silver),
                      [&](FrameObject& o) { any = any || sprite_of(o).get_frame() < frame; });
    return any;
  };
  if (way != 0) {
    if (below(kReelFastUntil)) {
      each_boss(f, [&](FrameObject& b) { value(b, N::x) += way * kReelFast * dt() * value(b, N::direction); });
    }
    if (below(kReelSlowUntil)) {
      each_boss(f, [&](FrameObject& b) { value(b, N::x) += way * kReelSlow * dt() * value(b, N::direction); });
    }
  }
  bool past = false;
  for_each_selected(f.instances(type_id::N_Silver), [&](FrameObject& o) { past = past || sprite_of(o).get_frame() > 4; });
  // Opens him to hits once the stumble is past frame 4. After a hit `gothurt2` is 1, which stops
  // this from overwriting the narrower list that the hit has set.
  if (get(f, Key::gothurt2) == 0 && past) weaknesses(f, kOpenWeaknesses);
}

// Bounces the protagonist off the staggered boss. His state is cleared and unlocked first, since
// the values written below would otherwise be subject to that reset.
void watchman_throw_player(GameFrame& f) {
  f.params.count = 0;
  call_group(f, zero_player_state, {type_id::NPC});
  f.params.count = 0;
  call_group(f, unlock_player, {type_id::NPC});
  FrameObject& m = protagonist(f);
  sound(f, sound_id::clink, 0.6, m.exact_x, 0);
  sound(f, sound_id::boing, 0.5, m.exact_x, 0);
  value(m, M::multiy) = 1;
  value(m, M::air) = air_state::rising;
  show_from_start(sprite_of(*first_of(f, type_id::Tavik)), "Flip");
  Sprite* box = make_random(f, m.exact_x, m.exact_y, level_layer::sprites);
  // The attack box may not be made; the bounce goes on without it.
  if (box != nullptr) {
    box->set_height(80);
    box->set_width(160);
    value(*box, R::value2) = 30;
    value(*box, R::value3) = 0;
    value(*box, R::value4) = 20;
    value(*box, R::value5) = 1;
    value(*box, R::value6) = attack_kind::wrench_swing;
    value(*box, R::damagetype) = damage_type::wrench;
  }
  // Holding the button gives the higher bounce, -800 against -500; the low one also sets
  // `lockjump`.
  if (value(*first_of(f, type_id::ControlState), alt::ControlState::hold_button_20) <= 0) {
    value(m, M::speed2) = -500;
    value(m, M::lockjump) = 1;
  } else {
    value(m, M::speed2) = -800;
  }
}

void watchman_stagger_counter_check(GameFrame& f) {
  FrameObject& m = protagonist(f);
  // Just a ground pound whose `move2` has reached 100 can bounce; all other moves leave here.
  if (value(m, M::move1) != special_state::ground_pound || value(m, M::move2) < 100) return;
  // The reach is the drawn boss's width, not its invisible box's; the sprite is mirrored by a
  // negative width when it faces left, so its magnitude counts.
  const double reach = std::abs(sprite_of(first_silver(f)).get_width());
  // Tests the boss that is already selected. With a sprite width of -90, a protagonist 80 away and
  // at most 60 higher or lower is in reach.
  if (count_where(f, type_id::NPC, SelectionStart::keep, [&](FrameObject& b) {
        return std::abs(b.exact_y - m.exact_y) <= kThrowReachY && std::abs(b.exact_x - m.exact_x) <= reach;
      }) > 0) {
    watchman_throw_player(f);
  }
}

void watchman_stagger_hit_feedback(GameFrame& f) {
  // Exactly 0 means that this hit took the last life. The defeat then puts the life far below 0,
  // so later hits do not repeat the flash and the long hit stop.
  if (get(f, Key::life) != 0) return;
  sound(f, sound_id::heavy_hit, 0.9, 0, 0);
  sound(f, sound_id::crumble, 0.9, 0, -2);
  full_screen_flash(f);
  shake_view(f, 30);
  hit_stop(f, 25);
  clear_view_text(f);
  if (second_fight(f)) insert(f, Key::hitnormal, 0);
}

// The angle of (dx, dy) in degrees, screen axes.
double angle_of(double dx, double dy) { return std::atan2(dy, dx) * kDegreesPerRadian; }
double trunc_d(double v) { return std::trunc(v); }

// Sends him off along the angle and hides the sprite until the return has ended. At 180 degrees, a
// boss at 700 heads for -680.
void dash_away(GameFrame& f, double a, SavedLists saved) {
  FrameObject& boss = the_boss(f);
  const double y = boss.exact_y - 0.5 * sprite_height(f);
  dash(f, boss.exact_x, y, boss.exact_x + cos_deg(a) * kDashAwayReach, boss.exact_y + sin_deg(a) * kDashAwayReach,
       true, saved);
  silver_visible(f, false);
  weaknesses(f, kFirstWeaknesses);
}

// Brings a boss with lives left back into the fight: a dash away from 100, a dash back from 235,
// then idle on the floor. The steps move the clock themselves, so the later tests read it afresh
// instead of using `t`.
void watchman_recover(GameFrame& f) {
  FrameObject& boss = the_boss(f);
  const double x = boss.exact_x, y = boss.exact_y, h = sprite_height(f);
  const double t = timer(f);
  // With the `hitbomb` key and `gothurt` at 0 the wait is cut: the clock goes from 20 straight to
  // 100, and the dash away starts in this same pass.
  if (has(f, Key::hitbomb) && get(f, Key::gothurt) == 0 && t >= kHitbombFrom && t < kDashAwayFrom) {
    set_timer(f, kDashAwayFrom);
  }
  if (has(f, Key::hitbomb) && timer(f) >= kDashAwayFrom && timer(f) < kDashAwayTo) {
    remove(f, Key::hitbomb);
    set_timer(f, kDashAwayTo);
    set(f, Key::gothurt, 0);
    set(f, Key::gothurt2, 0);
    // Makes an almost vertical way up: with y 500 and a height of 100, dx is 1 and dy is -449,
    // about -89.9 degrees.
    const double dx = trunc_d(x + 1) - trunc_d(x);
    const double dy = trunc_d(0.5 * h - y) + 1;
    dash_away(f, angle_of(dx, dy), {type_id::NPC});
  }
  // The branch above removes the key but also puts the clock at 200, so the two dashes away cannot
  // both start in one pass.
  if (!has(f, Key::hitbomb) && timer(f) >= kDashAwayFrom && timer(f) < kDashAwayTo) {
    FrameObject* b = nullptr;
    for_each_instance(f, type_id::Effects, [&](FrameObject& e) {
      if (b == nullptr && baton(e)) b = &e;
    });
    if (b != nullptr) {
      set_timer(f, kDashAwayTo);
      set(f, Key::gothurt, 0);
      // The angle is taken before the batons are destroyed, because `b` points at one of them.
      const double a = angle_of(trunc_d(b->exact_x) - trunc_d(x), trunc_d(b->exact_y) - trunc_d(y - 0.5 * h));
      for_each_instance(f, type_id::Effects, [](FrameObject& e) {
        if (baton(e)) e.destroy();
      });
      dash_away(f, a, {type_id::NPC, type_id::Effects});
    }
  }
  // Stores the end of the dash away, height included, as the place the return starts from.
  if (timer(f) < kDashBackAt && has(f, MotionKey::dash_donex)) {
    const double to_x = get(f, MotionKey::dash_donex), to_y = get(f, MotionKey::dash_doney);
    each_boss(f, [&](FrameObject& b2) {
      value(b2, N::x) = to_x;
      value(b2, N::y) = to_y;
    });
  }
  const double floor_mid = get(f, Key::y) - 0.5 * h;
  if (first_fight(f) && timer(f) >= kDashBackFrom && timer(f) < kDashBackAt) {
    set_timer(f, kDashBackAt);
    // The camera's own place: its stored x is written only when the room starts.
    const double camera = first_of(f, type_id::Scroll)->exact_x;
    // He returns to the wall on his own side of the camera: left of it to the left wall, otherwise
    // to the right one.
    const double to = camera > boss.exact_x ? get(f, Key::leftwall) : get(f, Key::rightwall);
    dash(f, boss.exact_x, boss.exact_y - 0.5 * h, to, floor_mid, false);
  }
  if (second_fight(f) && timer(f) >= kDashBackFrom && timer(f) < kDashBackAt) {
    set_timer(f, kDashBackAt);
    // In the second fight he returns to the centre instead: walls at 100 and 900 give 500.
    const double middle = (get(f, Key::rightwall) + get(f, Key::leftwall)) / 2;
    dash(f, value(boss, N::x), value(boss, N::y) - 0.5 * h, middle, floor_mid, false);
  }
  if (timer(f) >= kDashBackAt && has(f, MotionKey::dash_donex)) {
    each_silver(f, [](Sprite& s) {
      s.set_visible(true);
      show_from_start(s, "Default");
    });
    // The x comes from the dash but the height from the `y` key, since the dash ended half a
    // sprite height above the floor.
    const double to_x = get(f, MotionKey::dash_donex), floor = get(f, Key::y);
    each_boss(f, [&](FrameObject& b2) {
      value(b2, N::x) = to_x;
      value(b2, N::y) = floor;
    });
    set(f, Key::gothurt2, 0);
    set(f, Key::nododge, 0);
    stand(f);
  }
}

// Reports the win and gives the camera back. The scene keys are cleared except in a boss rush;
// which fight it was can still be told afterwards, because that is read from the story flags.
void watchman_duel_end(GameFrame& f) {
  if (!story_has(f, HT_SLOT(), story_flag::bossrush)) scene_table(f).clear();
  for_each_instance(f, type_id::Effects, [](FrameObject& e) {
    if (baton(e)) e.destroy();
  });
  Hashtable& story = *f.story_flags();
  if (first_fight(f)) story.set_double("watchman2", as_number(ArenaState::won));
  if (second_fight(f)) story.set_double("watchman3", as_number(ArenaState::won));
  value(*first_of(f, type_id::ViewAnchor), alt::ViewAnchor::camera_mode) = camera_control::follow;
  set_watchman_duel(f, false);
}

void watchman_defeat(GameFrame& f) {
  FrameObject& boss = the_boss(f);
  // Runs in the first pass of the defeat: stops the music, clears and locks the protagonist, and
  // marks the life so that it is not done again.
  if (get(f, Key::life) > kDefeatedLife) {
    set(f, Key::life, kDefeatedLife);
    value(*first_of(f, type_id::Tavik), alt::Tavik::idle) = 0;
    change_music_call(f, 0, 1, 2, 0, {type_id::NPC});
    restart_music_slot_call(f, 1, {type_id::NPC});
    f.params.count = 0;
    call_group(f, zero_player_state, {type_id::NPC});
    f.params.count = 0;
    call_group(f, lock_player, {type_id::NPC});
    value(protagonist(f), M::anilock) = 0;
  }
  // watchman_stagger has already advanced the clock in this pass, so it runs at double pace here:
  // from 65 after the last hit to 340 takes about 138 units, not 275.
  add(f, Key::atk2, frame_units());
  if (timer(f) >= kDefeatDashFrom && timer(f) < kDefeatDashAt) {
    set_timer(f, kDefeatDashAt);
    const double top = first_of(f, type_id::ViewAnchor)->exact_y - kDefeatRise;
    // Ends one step to the side and 200 above the view anchor, so he leaves almost straight up.
    dash(f, boss.exact_x, boss.exact_y, boss.exact_x + sign(value(boss, N::direction)), top, false);
    silver_visible(f, false);
  }
  // The clock stays in this range for several passes; the memo keeps the music from being
  // restarted in each.
  if (timer(f) >= kDefeatMusicFrom && timer(f) < kDefeatEnd && once(area(f).defeat_music, f)) {
    restart_music_slot_call(f, 1, {type_id::NPC});
    change_music_call(f, 1, 1, 0, 0, {type_id::NPC});
  }
  if (timer(f) >= kDefeatEnd) {
    each_boss(f, [](FrameObject& b) { b.destroy(); });
    for_each_instance(f, type_id::N_Silver, [](FrameObject& s) { s.destroy(); });
    value(*first_of(f, type_id::Scroll), alt::Scroll::skiproom) = 0;
    value(*first_of(f, type_id::LocationObject), alt::LocationObject::last_cell) = -1;
    text(*first_of(f, type_id::ViewAnchor), alt::ViewAnchor::newsong) = "dual,4,1,0,0";
    // Last, because it can clear the scene table, and the tests above read the clock from it.
    watchman_duel_end(f);
  }
}

}  // namespace

void watchman_stagger(GameFrame& f) {
  for_each_instance(f, type_id::Effects, [](FrameObject& e) {
    if (value(e, E::type) == effect_kind::alert_mark) e.destroy();
  });
  for_each_instance(f, type_id::Effects, [](FrameObject& e) {
    if (!baton(e)) return;
    Sprite& s = sprite_of(e);
    // Mirrors the baton against its flight, at twice the image width: an image 40 wide gets 80
    // with a `movedir` of -85 and -80 with 85.
    s.set_width(static_cast<float>(s.image_width() * sign(-value(e, E::movedir)) * 2));
  });
  FrameObject& boss = the_boss(f);
  if (timer(f) == 0) {
    // Taking the clock off 0 makes the parry's effects and the dropped baton happen once per
    // stagger.
    set_timer(f, 1);
    global_number(f, global_value::slow_motion_timer) = 25;
    play_all(f, "Stumble");
    shake_view(f, kShake);
    parry_call(f, boss.exact_x, boss.exact_y - kChestHeight, {type_id::NPC});
    sound(f, sound_id::boing, 1, boss.exact_x, 0);
    watchman_drop_baton(f);
  }
  with_kept(f, type_id::N_Silver, SelectionStart::select_all,
            [](FrameObject& o) { return sprite_of(o).animation_is("Stumble"); },
            [&](InstanceList&) { watchman_stagger_motion(f); });
  watchman_stagger_counter_check(f);
  // A hit shows as a nonzero `lastdamage`, which is cleared at once so that it costs one life and
  // not one per pass.
  with_kept(f, type_id::NPC, SelectionStart::keep, [](FrameObject& b) { return value(b, N::lastdamage) != 0; },
            [&](InstanceList&) {
              each_boss(f, [](FrameObject& b) {
                text(b, N::weaknesses) = kHitWeaknesses;
                value(b, N::lastdamage) = 0;
              });
              // Each hit puts the clock back to 65, which leaves about 35 units before the dash
              // away can start at 100.
              set_timer(f, kStaggerHit);
              add(f, Key::life, -1);
              set(f, Key::gothurt2, 1);
              play_all(f, "Stumble");
              hit_stop(f, 12);
              shake_view(f, kShake, 15);
              watchman_stagger_hit_feedback(f);
            });
  if (timer(f) >= 1) add(f, Key::atk2, frame_units());
  // Tested after the hit above, so the hit that takes the last life starts the defeat in the same
  // pass.
  if (get(f, Key::life) > 0) watchman_recover(f);
  if (get(f, Key::life) <= 0) watchman_defeat(f);
}
