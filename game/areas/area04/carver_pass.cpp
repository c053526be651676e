// The clearing machine's pass-by in rooms 10 and 19: the first time the protagonist walks left of
// x 2016 there after the story made "forest_bizumbo", a train of tinted "Carver" BossParts rushes
// once from right to left across the farthest layer while the screen shakes. "forest_bizumbo"
// keeps the stage (10 after room 10's pass, 20 after room 19's), so each room shows it once.

#include "game/areas/area04/area04.h"
#include "game/areas/owner_bodies.h"

#include "game/kit/fight_keys.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "runtime/scene/sprite.h"

namespace {

// The pass's keys in the scene variables: its clock and the step of the train of parts.
enum class Key : int { makecarver, makecarver2, count };
const fight_keys::FightKey& key_entry(Key k);
using namespace fight_keys::verbs;

constexpr fight_keys::KeyName<Key> kKeyNames[] = {
    {Key::makecarver, "makecarver"},
    {Key::makecarver2, "makecarver2"},
};
const fight_keys::FightKey& key_entry(Key k) { return fight_keys::key_in<kKeyNames>(k); }

constexpr double kPassStartX = 2016;  // walking left of this starts the pass
constexpr double kPassY = 440;
constexpr double kPassSpeed = 1900;
constexpr double kStepTicks = 8;
constexpr double kLastStep = 12, kEndStep = 15;
constexpr uint8_t kTintRed = 183, kTintGreen = 183, kTintBlue = 255;

// The stage each room's pass moves the story to: room 10 to 10, room 19 to 20.
double stage_of(int room) { return room == 10 ? 10 : 20; }

bool pass_due(GameFrame& f, int room) {
  Hashtable* story = f.story_flags();
  return story != nullptr && story->has("forest_bizumbo") && story->get_number("forest_bizumbo") < stage_of(room);
}

bool is_pass_part(const FrameObject& p) { return static_cast<const Sprite&>(p).animation_is("Carver"); }

void carver_pass_spawn_parts(GameFrame& f, double step) {
  const FrameObject* loc = first_of(f, type_id::LocationObject);
  const double x0 = global_number(f, global_value::view_width) * (loc != nullptr ? value(*loc, alt::LocationObject::room_width_screens) : 0) + 256;
  auto part = [&](int frame, bool mirrored) {
    Sprite& p = new_sprite(f, type_id::BossPart, x0, kPassY, level_layer::far);
    p.set_animation("Carver");
    p.force_frame(frame);
    p.stop_animation();
    tint_body(p, kTintRed, kTintGreen, kTintBlue);
    if (mirrored) p.set_width(static_cast<float>(-p.get_width()));
  };
  if (step == 1) {
    part(3, true);
    part(1, true);
  } else if (step >= 2 && step <= kLastStep) {
    part(2, false);
  } else if (step >= kEndStep) {
    remove(f, Key::makecarver);
    remove(f, Key::makecarver2);
  }
}

void carver_pass_events(GameFrame& f, int room) {
  if (global_number(f, global_value::level_started) == 0) {
    remove(f, Key::makecarver);
    remove(f, Key::makecarver2);
    if (pass_due(f, room)) new_sprite(f, type_id::BossPart, 400, 1440, level_layer::far);
  }
  Hashtable* story = f.story_flags();
  if (story != nullptr && story->has("forest_bizumbo") && protagonist(f).exact_x < kPassStartX) {
    bool started = false;
    if ((room == 10 || room == 19) && pass_due(f, room)) {
      started = true;
      story->set_double("forest_bizumbo", stage_of(room));
    }
    if (started) {
      insert(f, Key::makecarver, 0);
      insert(f, Key::makecarver2, 0);
      play_sound_call(f, sound_id::finale, 0.4, 0, -8);
      play_sound_call(f, sound_id::explosion, 0.4, 0, -6);
    }
  }
  int parts = 0;
  for_each_instance(f, type_id::BossPart, [&](FrameObject& p) {
    if (!is_pass_part(p)) return;
    p.set_x(p.exact_x - kPassSpeed * dt());
    ++parts;
  });
  if (parts > 0) {
    for_each_instance(f, type_id::BossPart, [](FrameObject& p) {
      if (is_pass_part(p) && p.exact_x <= 0) p.destroy();
    });
  }
  if (!has(f, Key::makecarver)) return;
  if (FrameObject* scroll = first_of(f, type_id::Scroll)) {
    shake_view(*scroll, 5, 10);
  }
  add(f, Key::makecarver, frame_units());
  if (get(f, Key::makecarver) < 0) return;
  add(f, Key::makecarver, -kStepTicks);
  add(f, Key::makecarver2, 1);
  carver_pass_spawn_parts(f, get(f, Key::makecarver2));
}

}  // namespace

void carver_pass_gate(GameFrame& f, int room) {
  const bool between = room > 10 && room <= 18;
  if (!between && global_number(f, global_value::pause_menu_code) == pause_page::none) carver_pass_events(f, room);
}
