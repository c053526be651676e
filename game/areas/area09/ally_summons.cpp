// The ally in the beast fight: the Demo actor with id 1 (shown as N_Pimbrel) runs in from the
// right, summons while sparks rise around it, tires, runs back to the right of the view and waits;
// a harmful hit box knocks it down and it lies dazed under stars; once the fight reaches the core
// loss it runs off. One counter drives it all, "pimstuff", in ticks: it counts on everywhere but
// at the two waits (1000 and 1110), so a state that waits for a position ends anyway when the
// counter leaves its range.

#include "game/areas/area09/beast_boss.h"

#include "game/kit/spawners.h"
#include "game/kit/state_steps.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/interface.h"

using namespace beast;

namespace {

namespace D = alt::Demo;

// Where each state of "pimstuff" starts; the two waits hold the counter still.
enum class AllyState : int {
  offscreen = -200,
  run_in = 100,      // runs left to the view's left + 128
  summoning = 200,   // "Summon", facing right
  tired = 500,       // "Tired", frames 8 .. 11, and the remark
  run_back = 650,    // runs right to the view's left + 320
  waiting = 1000,    // "Action Idle" until a harmful hit box touches it
  knocked = 1001,    // "Stills", slides back to the view's left + 128
  stars = 1080,      // placed there, the stars shown
  dazed = 1110,      // lies still until the core loss
  leave_count = 2000,
  leaving = 2200,    // runs right to the view's left + 380
  gone = 2350,       // "Crestfallen"
};
// A state's first ticks: the window in which its start acts once and moves the counter on.
constexpr double kStartWindow = 10;
constexpr double kRunSpeed = 500;
constexpr double kSummonSpot = 128, kWaitSpot = 320, kLeaveSpot = 380;
constexpr double kSlideRate = 5;
constexpr double kSparkPeriod = 0.111;

double view_x(GameFrame& f) { return first_of(f, type_id::ViewAnchor)->exact_x; }

double counter(GameFrame& f) { return get(f, Key::pimstuff); }
void set_counter(GameFrame& f, AllyState s) { set(f, Key::pimstuff, as_number(s)); }
bool within(double p, double from, double to) { return p >= from && p < to; }

template <class Fn>
void each_ally(GameFrame& f, Fn fn) {
  for_each_selected(f.instances(type_id::Demo), fn);
}
void play(FrameObject& ally, const char* animation, double animstart) {
  text(ally, D::animation) = animation;
  value(ally, D::nextanim) = 0;
  if (animstart >= 0) value(ally, D::animstart) = animstart;
}
constexpr double kKeepStart = -1;

// The allies that reached the spot stop there; the state then moves on.
template <class Reached, class Then>
void arrive(GameFrame& f, double spot, Reached reached, Then then) {
  bool any = false;
  each_ally(f, [&](FrameObject& ally) {
    if (!reached(ally.exact_x, spot)) return;
    ally.set_x(spot);
    any = true;
  });
  if (!any) return;
  then();
}

void ally_summon_sparks(GameFrame& f) {
  if (!f.state<Area09State>().summon_spark.due(f.total_time, kSparkPeriod)) return;
  FrameObject* summoner = nullptr;
  for_each_instance(f, type_id::N_Pimbrel, [&](FrameObject& n) {
    if (summoner == nullptr && sprite_of(n).animation_is("Summon")) summoner = &n;
  });
  if (summoner == nullptr) return;
  const int dy = random_int(96);
  const int dx = random_int(48);
  Sprite* spark = make_effect(f, summoner->exact_x - 24 + dx, summoner->exact_y - dy, level_layer::sprites);
  if (spark == nullptr) return;
  spark->force_frame(56);
  value(*spark, alt::Effects::movedir) = -90;
  value(*spark, alt::Effects::movespeed) = 100;
  value(*spark, alt::Effects::subopacity) = 100;
  value(*spark, alt::Effects::angle) = 200 + random_int(100);
  spark->set_width(spark->image_width() * 0.75);
  spark->set_height(spark->image_height() * 0.75);
}

void knock_down_ally(GameFrame& f, FrameObject& ally) {
  set_counter(f, AllyState::knocked);
  play_sound_call(f, sound_id::crumble, 1.2, ally.exact_x, -4, {type_id::Randoms, type_id::Demo});
  play(ally, "Stills", 0);
  value(ally, D::forceframe2) = 2;
  for (int i = 0; i < 4; ++i) {
    spawn_effect_call(f, "Front", ally.exact_x, ally.exact_y - 32,
                      "AnimFrame,5,#Angle,500,#Resize,-200,#MoveSpeed,1000,#SlowDown,3000,#MoveDir," +
                          std::to_string(-random_int(90) - 45),
                      {type_id::Randoms, type_id::Demo});
  }
}

// A hit box that hurts the protagonist or everyone (not one for enemies only) knocks it down, also
// one spent earlier in the pass (it stays in its list to the pass's end).
void ally_hit_check(GameFrame& f) {
  each_ally(f, [&](FrameObject& ally) {
    bool hit = false;
    for_each_instance(f, type_id::Randoms, [&](FrameObject& r) {
      hit = hit || (r.overlaps(ally) && value(r, alt::Randoms::type) == random_type::hitbox &&
                    value(r, alt::Randoms::value3) >= hit_target::everyone);
    });
    if (hit) knock_down_ally(f, ally);
  });
}

void ally_stars_clear(GameFrame& f) {
  for_each_instance(f, type_id::Effects, [](FrameObject& e) {
    if (sprite_of(e).animation_is("Stars")) e.destroy();
  });
}

}  // namespace

void run_ally_summons(GameFrame& f) {
  const double start = counter(f);
  if (start != as_number(AllyState::waiting) && start != as_number(AllyState::dazed)) add(f, Key::pimstuff, frame_units());
  bool summoning = false;
  for_each_instance(f, type_id::N_Pimbrel, [&](FrameObject& n) { summoning = summoning || sprite_of(n).animation_is("Summon"); });
  if (summoning) ally_summon_sparks(f);
  const double vx = view_x(f);
  if (within(counter(f), as_number(AllyState::run_in), as_number(AllyState::run_in) + kStartWindow)) {
    set(f, Key::pimstuff, as_number(AllyState::run_in) + kStartWindow);
    each_ally(f, [](FrameObject& ally) {
      value(ally, D::direction) = -1;
      play(ally, "Run", 0);
    });
  }
  if (within(counter(f), as_number(AllyState::run_in), as_number(AllyState::summoning))) {
    each_ally(f, [&](FrameObject& ally) { ally.set_x(ally.exact_x - dt() * kRunSpeed); });
    arrive(f, vx + kSummonSpot, [](double x, double spot) { return x <= spot; }, [&] {
      set_counter(f, AllyState::summoning);
      each_ally(f, [](FrameObject& ally) {
        value(ally, D::direction) = 1;
        play(ally, "Summon", kKeepStart);
      });
    });
  }
  if (within(counter(f), as_number(AllyState::tired), as_number(AllyState::tired) + kStartWindow)) {
    set(f, Key::pimstuff, as_number(AllyState::tired) + kStartWindow);
    each_ally(f, [](FrameObject& ally) {
      play(ally, "Tired", 8);
      value(ally, D::animend) = 11;
    });
    if (!story_has(f, HT_SLOT(), story_flag::bossrush)) {
      Sprite& box = new_sprite(f, type_id::MenuElement, 0, 0, level_layer::text);
      value(box, alt::MenuElement::text_id) = beast_line::last_ally;
    }
  }
  if (within(counter(f), as_number(AllyState::run_back), as_number(AllyState::run_back) + kStartWindow)) {
    set(f, Key::pimstuff, as_number(AllyState::run_back) + kStartWindow);
    each_ally(f, [](FrameObject& ally) { play(ally, "Run", 0); });
  }
  // The run back ends at 800 at the latest, its position reached or not.
  if (within(counter(f), as_number(AllyState::run_back), 800)) {
    each_ally(f, [&](FrameObject& ally) { ally.set_x(ally.exact_x + dt() * kRunSpeed); });
    arrive(f, vx + kWaitSpot, [](double x, double spot) { return x >= spot; }, [&] {
      set_counter(f, AllyState::waiting);
      each_ally(f, [](FrameObject& ally) { play(ally, "Action Idle", kKeepStart); });
    });
  }
  if (counter(f) == as_number(AllyState::waiting)) ally_hit_check(f);
  if (within(counter(f), as_number(AllyState::knocked), 1100)) {
    each_ally(f, [&](FrameObject& ally) { ally.set_x(ally.exact_x + (vx + kSummonSpot - ally.exact_x) * dt() * kSlideRate); });
  }
  if (within(counter(f), as_number(AllyState::stars), as_number(AllyState::dazed))) {
    each_ally(f, [&](FrameObject& ally) { ally.set_x(vx + kSummonSpot); });
    set_counter(f, AllyState::dazed);
    FrameObject* first = first_selected(f.instances(type_id::Demo));
    if (first != nullptr) {
      Sprite* stars = make_effect(f, first->exact_x + 36, first->exact_y - 40, level_layer::sprites);
      if (stars != nullptr) stars->set_animation("Stars");
    }
  }
  if (get(f, Key::behave1) >= as_number(BeastPhase::core_loss) &&
      counter(f) < as_number(AllyState::leave_count)) {
    set_counter(f, AllyState::leave_count);
  }
  if (within(counter(f), as_number(AllyState::leaving), as_number(AllyState::leaving) + kStartWindow)) {
    set(f, Key::pimstuff, as_number(AllyState::leaving) + kStartWindow);
    each_ally(f, [](FrameObject& ally) { play(ally, "Run", 0); });
    ally_stars_clear(f);
  }
  if (within(counter(f), as_number(AllyState::leaving), as_number(AllyState::gone))) {
    each_ally(f, [&](FrameObject& ally) { ally.set_x(ally.exact_x + dt() * kRunSpeed); });
    arrive(f, vx + kLeaveSpot, [](double x, double spot) { return x >= spot; }, [&] {
      set_counter(f, AllyState::gone);
      each_ally(f, [](FrameObject& ally) {
        play(ally, "Crestfallen", 0);
        value(ally, D::animspeed) = 8;
      });
    });
  }
}
