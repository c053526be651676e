// The brawler's recovery in the second fight: he is hurt and knocked back, stays down while the
// protagonist can grab him, runs to the arena's centre and punches the glass once he carries
// "me-seeds2" seeds, and then heals (brawler_recover.cpp).

#include <cmath>

#include "game/areas/area09/brawler_internal.h"
#include "game/areas/owner_bodies.h"
#include "game/common/player_hold.h"
#include "game/kit/spawners.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "runtime/platform/tokens.h"
#include "runtime/scene/number_text.h"

namespace {

using namespace brawler;

// The clock of the second fight's recovery: hurt from 1 (to 30), down until 180, then the run to
// the glass (held at 200 while it runs) or straight on to the heal at 310.
enum class HurtStep : int { hurt = 30, down_ends = 180, run = 200, run_held = 210, hurt_held = 300, heal = 310, rise = 820 };
constexpr double at(HurtStep s) { return static_cast<double>(s); }
// "me-move6": running to the centre, punching, then the clock after the hit up to the heal.
enum class GlassStep : int { running = 0, punching = 1, hit = 2, done = 40 };
constexpr double at(GlassStep s) { return static_cast<double>(s); }
// The grab is open between the hurt's hold and the heal's end.
constexpr double kGrabFrom = 30, kGrabUntil = 800;
constexpr double kKnockBack = 600, kRunSpeed = 700, kPunchReach = 50;
constexpr int kDownFrame = 10;
// The grab's zone record: its tenth token is the reach beyond the zone's half width.
constexpr int kReachToken = 10;

// The range is half open, so neighbouring stages share no clock value: 180 belongs to the stage
// from 180 and no longer to the one that ends there.
bool in(double clock, double from, double to) { return clock >= from && clock < to; }

// Runs while he carries too few seeds. It has to see the clock between 180 and 200 before
// recover_run_to_centre does, since that function would claim the same range for the run.
void recover_skip_to_heal(GameFrame& f) {
  const double c = get(f, Key::move2);
  if (in(c, at(HurtStep::down_ends), at(HurtStep::run))) set(f, Key::move2, at(HurtStep::heal));
  // The clock is read again because the line above may just have moved it: 180.5 becomes 310,
  // which is still below 820, so the pose holds in the same pass.
  if (in(get(f, Key::move2), at(HurtStep::hurt), at(HurtStep::rise))) hold_pose(f, kDownFrame);
}

// Raising "me-texts" is what keeps a line from being said twice, since glass_punch_hit compares
// that count with the line's index.
void glass_line(GameFrame& f, int line) {
  add(f, Key::texts, 1);
  Sprite& m = new_sprite(f, type_id::MenuElement, 0, 0, level_layer::text);
  value(m, alt::MenuElement::text_id) = line;
}

void glass_punch_hit(GameFrame& f) {
  const double centre = get(f, Key::center);
  const double by = boss(f).exact_y;
  // This test must stay ahead of the one for 0. The other way round, a first punch would raise the
  // count to 1 and then also run this branch in the same hit, ending at 2.
  if (get(f, Key::glass) >= 1) {
    add(f, Key::glass, 1);
    const SavedLists saved = {type_id::NPC, type_id::N_Black2};
    play_sound_call(f, sound_id::heavy_stomp, 1.3, 0, -5, saved);
    spawn_random_call(f, "Front", centre, by - 48, property_text({"#Value2,21,#Value4,2,#Value5,1"}), saved);
    shake_screen(f, 8);
  }
  if (get(f, Key::glass) == 0) {
    add(f, Key::glass, 1);
    Sprite& panel = new_sprite(f, type_id::Gadget, trunc_i32(centre), trunc_i32(by), level_layer::back);
    value(panel, alt::Gadget::kind) = brawler_gadget::glass_panel;
    panel.set_animation("Seltrine Breach");
    for_each_instance(f, type_id::MapBackdrop, [](FrameObject& b) { b.move_to_front(); });
  }
  // One line per glass punch, at exactly 3, 4 and 5 seeds.
  const double seeds = get(f, Key::seeds), needed = get(f, Key::seeds2);
  // Both counts must agree on k: with 3 seeds needed, 4 seeds and "me-texts" at 1 give the second
  // line. As the seeds match a single k, raising "me-texts" inside the loop can't set off another
  // line in the same hit.
  for (int k = 0; k < 3; ++k) {
    if (get(f, Key::texts) == k && seeds == needed + k) glass_line(f, brawler_line::first_glass + k);
  }
}

// Ends the run once a boss object is within 50 of the centre. The window is 100 wide and a pass of
// 1/60 s moves him about 11.7, so at that rate he can't step over it.
void start_glass_punch(GameFrame& f) {
  const double centre = get(f, Key::center);
  int kept = 0;
  each_boss(f, [&](FrameObject& n) {
    if (std::abs(n.exact_x - centre) > kPunchReach) return;
    ++kept;
    // Puts him exactly 50 short on the side he came from: with the centre at 1400, direction 1
    // gives 1350 and direction -1 gives 1450.
    value(n, N::x) = centre - value(n, N::direction) * kPunchReach;
  });
  // With nobody in range "me-move6" stays 0, and the next pass runs him further.
  if (kept == 0) return;
  set(f, Key::move6, at(GlassStep::punching));
  // The punch has to begin at its start because run_to_glass reads the frame later in this same
  // pass, where a frame above 3 left over from the run would count as the hit.
  each_body(f, [](Sprite& s) {
    show_from_start(s, "Fury Punch Glass");
    s.set_animation_speed(9);
  });
}

// The stages fall through in order, so one pass may finish a stage and begin the next. "me-move6"
// goes 0, 1, 2, then counts up to 40 and returns to 0 for the next run.
void run_to_glass(GameFrame& f) {
  if (get(f, Key::move6) == at(GlassStep::running)) {
    each_boss(f, [](FrameObject& n) { value(n, N::x) += dt() * kRunSpeed * value(n, N::direction); });
    start_glass_punch(f);
  }
  bool landed = false;
  each_body(f, [&](Sprite& s) { landed = landed || s.get_frame() > 3; });
  // Frame 4 of any body is enough. Leaving stage 1 here makes the hit happen once, although the
  // frame stays above 3 in later passes.
  if (get(f, Key::move6) == at(GlassStep::punching) && landed) {
    set(f, Key::move6, at(GlassStep::hit));
    glass_punch_hit(f);
  }
  // Counts in sixtieths of a second and starts in the hit's own pass, so the wait from 2 to 40
  // lasts 38 passes at 60 per second.
  if (get(f, Key::move6) >= at(GlassStep::hit)) add(f, Key::move6, dt() * 60);
  if (get(f, Key::move6) >= at(GlassStep::done)) {
    set(f, Key::move2, at(HurtStep::heal));
    set(f, Key::move6, at(GlassStep::running));
  }
}

// The first kind-18 zone level with the protagonist; null when none is.
FrameObject* grab_zone_at(GameFrame& f, double y) {
  FrameObject* found = nullptr;
  for_each_instance(f, type_id::TriggerZone, [&](FrameObject& z) {
    // The height must match exactly: a protagonist at 511 finds no zone at 512.
    if (found == nullptr && value(z, alt::TriggerZone::kind) == trigger_zone_kind::carry_spot && z.exact_y == y) found = &z;
  });
  return found;
}

// Both ends count as inside. A zone centred on 1000 with a reach of 400 spans 600 to 1400, widened
// on each side by half the sprite's width.
bool beside_zone(FrameObject& z, double x) {
  const float c = static_cast<float>(z.get_box_edge(BoxEdge::left) + z.get_box_edge(BoxEdge::right)) * 0.5f;
  const float w = static_cast<float>(sprite_of(z).get_width()) * 0.5f;
  const float t = static_cast<float>(string_to_int(get_token_default(text(z, alt::TriggerZone::record), kReachToken)));
  return static_cast<double>(c - (t + w)) <= x && x <= static_cast<double>(c + t + w);
}

}  // namespace

namespace brawler {

void recover_hurt_start(GameFrame& f) {
  // Moving the clock to 30 takes it out of this range, so the sound, flash and knock-back happen
  // once per recovery. A clock still at 0 starts nothing.
  if (in(get(f, Key::move2), 1, at(HurtStep::hurt))) {
    set(f, Key::move2, at(HurtStep::hurt));
    each_body(f, [](Sprite& s) { show_from_start(s, "Fury Hurt"); });
    const FrameObject& view = *first_of(f, type_id::ViewAnchor);
    spawn_effect_call(f, "Back", view.exact_x, view.exact_y,
                      property_text({"AnimFrame,23,Width,1280,Height,720,Opacity,55,#Opacity,55,#SubOpacity,2500,#Type,16"}),
                      {type_id::NPC});
    play_sound_call(f, sound_id::heavy_hit, 0.8, 0, -5, {type_id::NPC});
    global_number(f, global_value::slow_motion_timer) = 20;
    // The speed is opposite to the way he faces: direction 1 gives -600.
    each_boss(f, [](FrameObject& n) { value(n, N::speed) = value(n, N::direction) * -kKnockBack; });
    restore_bolt_gadgets(f);
  }
  // The animation's name is tested because the run and the punch play while the clock stands at
  // 200, inside this range, and their frames must not be held.
  if (in(get(f, Key::move2), at(HurtStep::hurt), at(HurtStep::hurt_held))) {
    each_body(f, [](Sprite& s) {
      if (s.animation_is("Fury Hurt") && s.get_frame() > kDownFrame) s.force_frame(kDownFrame);
    });
  }
  if (get(f, Key::seeds) < get(f, Key::seeds2)) recover_skip_to_heal(f);
}

void recover_run_to_centre(GameFrame& f) {
  if (in(get(f, Key::move2), at(HurtStep::down_ends), at(HurtStep::run))) {
    set(f, Key::move2, at(HurtStep::run));
    each_body(f, [](Sprite& s) {
      show_from_start(s, "Fury Run");
      s.set_animation_speed(14);
    });
    // Sets the direction that run_to_glass multiplies the run's speed by, so it has to come before
    // the first step.
    face_x(f, get(f, Key::center));
  }
  // Entering at 180 sets 200, so the run starts in the same pass. Writing 200 again each time
  // cancels the clock's advance, and it must come before run_to_glass, which ends the hold by
  // setting 310.
  if (in(get(f, Key::move2), at(HurtStep::run), at(HurtStep::run_held))) {
    set(f, Key::move2, at(HurtStep::run));
    run_to_glass(f);
  }
}

void try_grab_brawler(GameFrame& f) {
  FrameObject& controls = *first_of(f, type_id::ControlState);
  const double down = value(controls, alt::ControlState::hold_vertical);
  const double interact = value(controls, alt::ControlState::Play::hold_interact);
  double& pressed = global_number(f, global_value::scratch_hit);
  // Cleared on each call, so a value left in this shared global can't pass for a press.
  pressed = 0;
  // A hold time of exactly one pass means that down was pressed just now; two passes no longer
  // count. Interact counts while its time is above 0 and below 10.
  if (down == dt() * 60 || (interact > 0 && interact < 10)) pressed = 1;
  // The mere presence of "me-seedfull" refuses the grab, whatever its value.
  if (has(f, Key::seedfull) || pressed != 1 || !in(get(f, Key::move2), kGrabFrom, kGrabUntil)) return;
  FrameObject& m = mother(f);
  FrameObject* zone = grab_zone_at(f, m.exact_y);
  if (zone == nullptr || !beside_zone(*zone, m.exact_x)) return;
  f.params.count = 0;
  // Each step gets its own guard, so it starts with all NPCs and zones selected and not with what
  // the step before it left selected.
  for (void (*step)(GameFrame&) : {zero_player_state, lock_player, reset_brawler_moves}) {
    SelectionGuard guard(f, {type_id::NPC, type_id::TriggerZone}, SelectionStart::select_all);
    step(f);
  }
  // A value of 10 lies outside the range accepted above, which uses up this press.
  value(controls, alt::ControlState::Play::hold_interact) = 10;
  set_move(f, Move::grabbed);
  value(m, alt::Mother::direction) = sign(boss(f).exact_x - m.exact_x);
}

}  // namespace brawler
