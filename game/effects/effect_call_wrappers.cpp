/*
 * Packs a call's arguments into the frame's numbered parameters and runs a function group around
 * two object lists. The spawn and hit-box wrappers share spawn_call and differ in the group, the
 * lists and how the layer is given. Where it comes by name, the wrapper looks up its index first,
 * since spawn_call takes a number.
 */
#include "game/effects/effect_call_wrappers.h"

#include <initializer_list>

#include "game/frames/event_kit.h"
#include "game/frames/function_groups.h"

namespace {

// The parameters live in f, so they must all be in place before call_group starts the group. P5 is
// zeroed but left out of the count of 4.
void spawn_call(GameFrame& f, FunctionGroup group, std::initializer_list<int> lists, int layer, double x, double y,
                const std::string& list) {
  set_param(f, 1, layer);
  set_param(f, 2, x);
  set_param(f, 3, y);
  set_text_param(f, 4, list);
  f.params.count = 4;
  set_param(f, 5, 0.0);
  call_group(f, group, lists);
}

}  // namespace

void spawn_effect_call_t87_t33_layer_index(GameFrame& f, int layer, double x, double y, const std::string& list) {
  spawn_call(f, spawn_effect, {type_id::Effects, type_id::Randoms}, layer, x, y, list);
}
void spawn_effect_call_t87_t179_layer_index(GameFrame& f, int layer, double x, double y, const std::string& list) {
  spawn_call(f, spawn_effect, {type_id::Effects, type_id::EffectBackdrop}, layer, x, y, list);
}
void spawn_effect_call_t87_t272(GameFrame& f, const std::string& layer, double x, double y, const std::string& list) {
  spawn_call(f, spawn_effect, {type_id::Effects, group_id::Solids}, f.get_layer_index(layer), x, y, list);
}
void spawn_effect_call_t87_t272_layer_index(GameFrame& f, int layer, double x, double y, const std::string& list) {
  spawn_call(f, spawn_effect, {type_id::Effects, group_id::Solids}, layer, x, y, list);
}

void play_sound_call_t87_272(GameFrame& f, double sound, double frequency, double x, double volume) {
  numbers_call(f, play_sound, {type_id::Effects, group_id::Solids}, {sound, frequency, x, volume, 0.0}, 4);
}

void spawn_hitbox_call_t220_87(GameFrame& f, const std::string& layer, double x, double y, const std::string& list) {
  spawn_call(f, spawn_hitbox, {type_id::HudPiece, type_id::Effects}, f.get_layer_index(layer), x, y, list);
}
