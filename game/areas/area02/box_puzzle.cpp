// The soldier camp's box puzzle: the carrier rides the lift down to floor 0, takes the next box and
// carries it out to the right, where he drops it at the floor the lift stands at. Each box's mark
// names its floor; a right drop scores, a wrong one brings the same box back, and a wrong one after
// the second soldier's warning blows the camp up (on floors 0 and 1). Twelve right boxes win. The
// second soldier comments on the run.

#include <algorithm>

#include "game/areas/area02/area02.h"
#include "game/areas/area02/soldier_camp.h"
#include "game/common/player_hold.h"
#include "game/dialogue/dialogue.h"
#include "game/kit/event_kit.h"
#include "game/kit/fight_keys.h"
#include "game/kit/fight_tools.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/kit/state_steps.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/scenes/desert_scene_parts.h"
#include "runtime/platform/tokens.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/number_text.h"
#include "runtime/scene/sprite.h"

namespace {

using namespace desert_rooms;
using namespace soldier_camp;
namespace E = alt::Effects;
namespace D = alt::Demo;

// The carrier waits at x 1570 by the lift, warns from x 1600 and drops at x 1696; 40 ticks on the
// lift and at the drop.
constexpr double kLiftStop = 1570, kWarnFrom = 1600, kDropX = 1696, kPause = 40;
constexpr double kBaseSpeed = 50, kToggleSpeed = 30;
// A new box appears off the room and joins the carrier in the camp group's next step.
constexpr double kNewBoxX = -200, kNewBoxY = 576;
constexpr int kFlashFrame = 52, kSparkFrame = 8;
// The flash, sparks and puffs at the carrier's hands.
constexpr double kHandsDx = 24, kHandsDy = -48;
constexpr double kWrongShake = 15;
// The speed stages: after the third box, after the seventh; the run is won at twelve.
constexpr double kFirstStage = 3, kSecondStage = 7, kLastBox = 12;
// A wrong drop after a warning on the top floor only draws a comment.
constexpr double kTopFloor = 2;
// The comments' text boxes stand 420 below the view's top.
constexpr double kCommentDy = 420;

CampComment comment(GameFrame& f) { return fight_keys::state<CampComment>(f, Key::des2); }
// A new comment: its clock from 0.
void say_next(GameFrame& f, CampComment c) {
  set(f, Key::des, 0);
  set_state(f, Key::des2, c);
}

double carrier_speed(GameFrame& f) {
  return kBaseSpeed + get(f, Key::des4) + kToggleSpeed * global_number(f, global_value::debug_toggle_5);
}

void pose(FrameObject& d, const char* animation) {
  value(d, D::nextanim) = 0;
  text(d, D::animation) = animation;
}

// The current box's mark and the floor it names.
int current_mark(GameFrame& f) { return box_mark(f, trunc_i32(get(f, Key::desertpuzzle2))); }

// The flash over a dropped box, blue when right and red when wrong.
void drop_flash(GameFrame& f, const FrameObject& c, uint8_t r, uint8_t g, uint8_t b) {
  Sprite& e = *make_effect(f, c.exact_x + kHandsDx, c.exact_y + kHandsDy, level_layer::front);
  e.force_frame(kFlashFrame);
  value(e, E::resize) = 900;
  value(e, E::subopacity) = 600;
  e.set_width(static_cast<float>(e.get_width() / 2));
  e.set_height(static_cast<float>(e.get_height() / 2));
  e.color = Color{r, g, b, e.color.a};
}

// A spark or a puff flying off the box at 300 to 600 px/s.
Sprite& fly_off(GameFrame& f, const FrameObject& c) {
  Sprite& e = *make_effect(f, c.exact_x + kHandsDx, c.exact_y + kHandsDy, level_layer::front);
  value(e, E::movespeed) = 300 + random_int(301);
  value(e, E::movedir) = random_int(360);
  return e;
}

void box_delivery_correct(GameFrame& f, const FrameObject& c) {
  if (comment(f) == CampComment::warning) say_next(f, CampComment::right_anyway);
  for (int i = 0; i < 5; ++i) {
    Sprite& spark = fly_off(f, c);
    spark.force_frame(kSparkFrame);
    value(spark, E::resize) = -550;
    spark.set_width(static_cast<float>(spark.get_width() / 2));
    spark.set_height(static_cast<float>(spark.get_height() / 2));
    value(spark, E::angle) = 800;
  }
  const double boxes = get(f, Key::desertpuzzle2);
  const bool relaxed = global_number(f, global_value::challenge_flag) != 0;
  if (boxes >= kSecondStage && has(f, Key::des3) && get(f, Key::des3) == 0) {
    set(f, Key::des3, 1);
    say_next(f, CampComment::second_speed_up);
    set(f, Key::des4, relaxed ? 45 : 90);
  }
  if (boxes >= kFirstStage && !has(f, Key::des3)) {
    insert(f, Key::des3, 0);
    say_next(f, CampComment::speed_up);
    set(f, Key::des4, relaxed ? 22.5 : 45);
  }
  if (boxes >= kLastBox) {
    insert(f, Key::des3, 0);
    say_next(f, CampComment::speed_up);
    set(f, Key::des4, 45);
    set_phase(f, PuzzlePhase::success);
  }
}

void box_delivery_wrong(GameFrame& f, const FrameObject& c, double floor) {
  for (int i = 0; i < 5; ++i) {
    Sprite& puff = fly_off(f, c);
    puff.set_animation("Red Puff");
    puff.set_width(static_cast<float>(puff.get_width() * 2));
    puff.set_height(static_cast<float>(puff.get_height() * 2));
  }
  insert(f, Key::flawed_boxpuzzle, 0);
  if (comment(f) == CampComment::none) say_next(f, CampComment::first_wrong);
  if (floor == kTopFloor && comment(f) == CampComment::warning) say_next(f, CampComment::wrong_at_top);
  if (floor != kTopFloor && comment(f) == CampComment::warning) {
    say_next(f, CampComment::none);
    set_phase(f, PuzzlePhase::blast);
  }
}

void box_delivery_check(GameFrame& f, const FrameObject& c) {
  const double floor = get(f, Key::des5);
  const bool right = floor + 1 == floor_of_mark(current_mark(f));
  if (right) {
    add(f, Key::desertpuzzle3, 1);
    play_sound_call(f, sound_id::bounce, 2, 0, 0);
    play_sound_call(f, sound_id::tick, 0.8, 0, -4);
    drop_flash(f, c, 87, 201, 255);
    box_delivery_correct(f, c);
    return;
  }
  add(f, Key::desertpuzzle3, -1);
  add(f, Key::desertpuzzle2, -1);  // the same box comes again
  play_sound_call(f, sound_id::enemy_hit, 1, 0, 0);
  play_sound_call(f, sound_id::tick, 0.5, 0, -4);
  drop_flash(f, c, 255, 0, 0);
  shake_view(f, kWrongShake);
  box_delivery_wrong(f, c, floor);
}

// The warning: the lift is set one floor off the box's.
void box_warning_check(GameFrame& f, const FrameObject& lift) {
  const int floor = floor_of_mark(current_mark(f));
  const double target = target_floor(lift);
  if ((target == 0 && floor == 2) || (target == 1 && floor == 1)) say_next(f, CampComment::warning);
}

// --- the carrier's phases ---

using CarrierStep = void (*)(GameFrame&, FrameObject& carrier, FrameObject& lift);

void to_lift_step(GameFrame& f, FrameObject& c, FrameObject& lift) {
  const bool walking = text(c, D::animation) == "Walk";
  if (walking) c.set_x(c.exact_x - carrier_speed(f) * dt());
  if (c.exact_x <= kLiftStop && walking && target_floor(lift) != 0) {
    c.set_x(kLiftStop);
    pose(c, "Default");
  }
  if (c.exact_x <= kLiftStop && target_floor(lift) == 0) {
    c.set_x(kLiftStop);
    pose(c, "Lift");
    set_phase(f, PuzzlePhase::on_lift);
    play_sound_call(f, sound_id::climb, 0.8, 0, -4);
  }
}

void on_lift_step(GameFrame& f, FrameObject& c, FrameObject&) {
  if (phase_clock(f) < kPause) return;
  value(c, D::direction) = 1;
  pose(c, "Carry Box");
  set_phase(f, PuzzlePhase::carrying);
  Sprite& box = *make_effect(f, kNewBoxX, kNewBoxY, level_layer::sprites);
  value(box, E::type) = effect_kind::camp_box;
  add(f, Key::desertpuzzle2, 1);
  box.set_animation(kCampPictures);
  box.force_frame(kFirstBoxFrame + current_mark(f));
}

void carrying_step(GameFrame& f, FrameObject& c, FrameObject& lift) {
  c.set_x(c.exact_x + carrier_speed(f) * dt());
  if (c.exact_x >= kWarnFrom && comment(f) != CampComment::warning) box_warning_check(f, lift);
  if (c.exact_x >= kDropX) {
    c.set_x(kDropX);
    pose(c, "Drop");
    set_phase(f, PuzzlePhase::dropped);
    box_delivery_check(f, c);
  }
}

void dropped_step(GameFrame& f, FrameObject& c, FrameObject&) {
  if (phase_clock(f) < kPause) return;
  value(c, D::direction) = -1;
  pose(c, "Walk");
  set_phase(f, PuzzlePhase::to_lift);
}

constexpr StateStep<PuzzlePhase, CarrierStep> kCarrierSteps[] = {
    {PuzzlePhase::to_lift, to_lift_step},
    {PuzzlePhase::on_lift, on_lift_step},
    {PuzzlePhase::carrying, carrying_step},
    {PuzzlePhase::dropped, dropped_step},
};

// --- the comments ---

struct Comment {
  CampComment state;
  double text_id;
  double dx;
  double lasts;  // ticks; 0 = until the next change
};
constexpr Comment kComments[] = {
    {CampComment::first_wrong, 291, -192, 50},  {CampComment::right_anyway, 294, -92, 40},
    {CampComment::wrong_at_top, 296, -92, 40},  {CampComment::warning, 292, -192, 0},
    {CampComment::speed_up, 293, -162, 0},      {CampComment::second_speed_up, 298, -132, 0},
};

// --- the ends ---

FrameObject& view(GameFrame& f) { return view_anchor(f); }

// Every soldier but the commentator starts; goop bursts from the carrier's hands.
void soldiers_surprised(GameFrame& f) {
  for_each_instance(f, type_id::Demo, [](FrameObject& d) {
    if (value(d, D::id) == 2) return;
    pose(d, "Surprise");
    value(d, D::direction) = 1;
    value(d, D::animstart) = 5;
    value(d, D::animend) = 6;
  });
  FrameObject* c = carrier(f);
  if (c == nullptr) return;
  namespace R = alt::Randoms;
  const double x = c->exact_x + kHandsDx, y = c->exact_y + kHandsDy;
  Sprite* trail = make_random(f, x, y, level_layer::front);
  value(*trail, R::type) = random_type::generator;
  value(*trail, R::Generator::kind) = generator_kind::trail;
  value(*trail, R::Generator::Trail::heading) = -90;
  value(*trail, R::Generator::Trail::speed) = 400;
  value(*trail, R::Generator::Trail::distance_left) = 96;
  Sprite* ring = make_random(f, x, y, level_layer::front);
  value(*ring, R::type) = random_type::generator;
  value(*ring, R::Generator::kind) = generator_kind::spark_ring;
}

// A full-view cover of frame 23 on the HUD, behind the rest of its layer.
Sprite& full_view_cover(GameFrame& f, double x, double y, int kind) {
  Sprite& e = *make_effect(f, x, y, level_layer::hud);
  e.force_frame(kCoverFrame);
  e.set_width(static_cast<float>(global_number(f, global_value::screen_width)));
  e.set_height(static_cast<float>(global_number(f, global_value::screen_height)));
  value(e, E::type) = kind;
  e.move_to_back();
  return e;
}

void reset_box_puzzle(GameFrame& f) {
  if (FrameObject* l = lift(f); l != nullptr) {
    l->set_position(1536, 576);
    value(*l, E::variable) = 0;
    value(*l, E::variable2) = 0;
    for (Key key : {Key::desertpuzzle, Key::desertpuzzle2, Key::desertpuzzle3, Key::des, Key::des2, Key::des3, Key::des4,
                    Key::des5}) {
      remove(f, key);
    }
  }
  for_each_instance(f, type_id::Effects, [](FrameObject& e) {
    if (value(e, E::type) == effect_kind::camp_box) e.destroy();
    if (value(e, E::type) == effect_kind::camp_overlay) value(e, E::subopacity) = 400;
  });
  if (FrameObject* c = carrier(f); c != nullptr) c->set_position(512, 640);
  if (FrameObject* d = commentator(f); d != nullptr) d->set_position(640, 640);
  if (FrameObject* d = first_of_kind(f, type_id::Demo, alt::Demo::id, 3); d != nullptr) {
    d->set_position(1152, 640);
    value(*d, D::direction) = -1;
  }
}

// A step at a clock mark: fires when the clock reaches it in this update (so a long update cannot
// pass it by) and moves the clock on to `to`.
bool reached(GameFrame& f, double before, double mark, double to) {
  double& clock = phase_clock(f);
  if (clock < mark || before >= to) return false;
  clock = std::max(clock, to);
  return true;
}

}  // namespace

namespace soldier_camp {

constexpr fight_keys::KeyName<Key> kKeyNames[] = {
    {Key::desertpuzzle, "desertpuzzle", fight_keys::Table::story},
    {Key::desertpuzzle2, "desertpuzzle2", fight_keys::Table::story},
    {Key::desertpuzzle3, "desertpuzzle3", fight_keys::Table::story},
    {Key::des, "des", fight_keys::Table::story},
    {Key::des2, "des2", fight_keys::Table::story},
    {Key::des3, "des3", fight_keys::Table::story},
    {Key::des4, "des4", fight_keys::Table::story},
    {Key::des5, "des5", fight_keys::Table::story},
    {Key::flawed_boxpuzzle, "flawed_boxpuzzle", fight_keys::Table::story},
};
const fight_keys::FightKey& key_entry(Key k) { return fight_keys::key_in<kKeyNames>(k); }
int floor_of_mark(int mark) {
  const int m = (mark - 1) % 3;
  return (m < 0 ? m + 3 : m) + 1;
}

int box_mark(GameFrame& f, int n) {
  const std::string& sequence = fight_keys::text(f, Key::desertpuzzle);
  return string_to_int(get_token(sequence, n, ","));
}

void box_carrier_events(GameFrame& f, FrameObject& carrier, FrameObject& lift) {
  // Each phase's step reads the phase as it stands when its turn comes, as the game's events do.
  for (const auto& row : kCarrierSteps) {
    if (phase(f) == row.state) row.step(f, carrier, lift);
  }
}

void camp_commentary_events(GameFrame& f, FrameObject& speaker) {
  const double clock = get(f, Key::des);
  if (comment(f) != CampComment::none && clock == 0) release_all_text_boxes(f);
  for (const Comment& c : kComments) {
    if (comment(f) != c.state) continue;
    if (get(f, Key::des) == 0) {
      scenes::say_from_centre(f, c.text_id, c.dx, kCommentDy);
      if (c.state == CampComment::warning) play_sound_call(f, sound_id::warning_shout, 1, 0, -2);
    }
    if (c.lasts > 0 && get(f, Key::des) >= c.lasts) {
      say_next(f, CampComment::none);
      if (c.state == CampComment::first_wrong) {
        text(speaker, D::animation) = "Default";
        value(speaker, D::animstart) = 0;
        value(speaker, D::nextanim) = 2;
      }
    }
  }
  if (comment(f) != CampComment::none) add(f, Key::des, frame_units());
}

void puzzle_failure_blast(GameFrame& f, double before) {
  FrameObject& a = view(f);
  FrameObject& scroll = *first_of(f, type_id::Scroll);
  double& clock = phase_clock(f);
  if (before == 0) {
    play_sound_call(f, sound_id::explosion, 0.4, 0, 0);
    shake_view(scroll, 500, 20);
    release_all_text_boxes(f);
    scenes::say_at(f, 297, 320, 420, level_layer::hud);
    Sprite& cover = full_view_cover(f, a.exact_x, a.exact_y, effect_kind::front_effect);
    value(cover, E::subopacity) = 1000;
    change_music_call(f, 0, 1, 2, 0);
    soldiers_surprised(f);
  }
  if (clock >= 0 && clock < 180) {
    double& due = value(a, alt::ViewAnchor::scene_timer3);
    due += frame_units();
    if (due >= 5) {
      const int w = trunc_i32(global_number(f, global_value::screen_width) / 2);
      const double dy = random_int(trunc_i32(global_number(f, global_value::screen_height)));
      const double dx = w + random_int(w);
      new_sprite(f, type_id::Effects, a.exact_x + dx, a.exact_y + dy, level_layer::front).set_animation("Explosion 2");
      due -= 5;
    }
  }
  if (reached(f, before, 50, 55)) {
    play_sound_call(f, sound_id::explosion, 0.3, 0, 0);
    Sprite& overlay = full_view_cover(f, 0, 0, effect_kind::camp_overlay);
    value(overlay, E::opacity) = 0;
    overlay.color.a = 0;
  }
  if (clock >= 55 && clock < 180) {
    for_each_instance(f, type_id::Effects, [](FrameObject& e) {
      if (value(e, E::type) != effect_kind::camp_overlay) return;
      double& opacity = value(e, E::opacity);
      opacity += dt() * 100;
      e.color.a = static_cast<uint8_t>(std::clamp(trunc_i32(opacity / 100 * 255), 0, 255));
    });
  }
  if (reached(f, before, 220, 225)) {
    zero_player_state(f);
    lock_player(f);
    scenes::play_from_start(protagonist_sprite(f), "Idle");
    FrameObject& m = protagonist(f);
    value(m, alt::Mother::cutscene) = 1;
    value(m, alt::Mother::direction) = -1;
    m.set_x(740);
    value(m, alt::Mother::x) = m.exact_x;
    scroll.set_x(m.exact_x);
    stop_view_shake(scroll);
    for_each_instance(f, type_id::Demo, [](FrameObject& d) {
      pose(d, "Default");
      value(d, D::animstart) = 0;
    });
    // Story scene 1 of the camp picks up at its clock 100 and sets the puzzle up again.
    value(a, alt::ViewAnchor::scene_timer) = 100;
    value(a, alt::ViewAnchor::scene_timer2) = 0;
    value(a, alt::ViewAnchor::scene_counter) = 0;
    value(a, alt::ViewAnchor::scene_timer3) = 0;
    start_story_scene(f, 1);
    reset_box_puzzle(f);
  }
}

void puzzle_success_events(GameFrame& f, double before) {
  FrameObject& a = view(f);
  if (before == 0) {
    change_music_call(f, 0, 1, 1, 0);
    release_all_text_boxes(f);
    scenes::say_from_centre(f, 299, -192, kCommentDy);
    if (FrameObject* d = commentator(f); d != nullptr) {
      pose(*d, "Point");
      value(*d, D::direction) = -1;
      value(*d, D::animstart) = 4;
      value(*d, D::animend) = 4;
    }
  }
  if (reached(f, before, 150, 155)) {
    play_sound_call(f, sound_id::success, 1, 0, 0);
    zero_player_state(f);
    lock_player(f);
    scenes::play_from_start(protagonist_sprite(f), "Item");
    const double half = global_number(f, global_value::view_width) / 2;
    Sprite& banner = new_sprite(f, type_id::MenuElement, a.exact_x + half - 52, a.exact_y + 370, level_layer::hud);
    text(a, alt::ViewAnchor::dialogue_text) = "{life015}{pace0.50}SUCCESS!";
    skip_text(f);
    text(banner, alt::MenuElement::text) = text(a, alt::ViewAnchor::dialogue_text_processed);
    value(banner, alt::MenuElement::element_id) = -999;
    if (FrameObject* d = commentator(f); d != nullptr) {
      text(*d, D::animation) = "Default";
      value(*d, D::nextanim) = 2;
      value(*d, D::animstart) = 0;
    }
    if (FrameObject* c = carrier(f); c != nullptr) {
      pose(*c, "Default");
      value(*c, D::direction) = -1;
      value(*c, D::animstart) = 0;
      c->set_x(c->exact_x - 62);
    }
  }
  if (phase_clock(f) >= 300) {
    value(a, alt::ViewAnchor::scene_timer) = 0;
    value(a, alt::ViewAnchor::scene_timer2) = 0;
    value(a, alt::ViewAnchor::scene_counter) = 0;
    value(a, alt::ViewAnchor::scene_timer3) = 0;
    scenes::play_from_start(protagonist_sprite(f), "Idle");
    start_story_scene(f, 2);
  }
}

}  // namespace soldier_camp
