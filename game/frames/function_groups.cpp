/*
 * Turns an ordinary C++ call with named arguments into a call of a function group. A public
 * wrapper picks the group and the lists to save, then hands its arguments to a file-local helper
 * chosen by their shape, or writes them itself. The arguments go into the frame's parameter block
 * first, then call_group runs the group under a selection guard. That block is shared by all these
 * calls and is not put back afterwards, unlike the selections. A wrapper also fills it when the
 * group's gate turns out to be closed, so the old parameters are lost either way.
 */
#include "game/frames/function_groups.h"

#include "game/areas/extra/extra.h"
#include "game/frames/event_kit.h"
#include "game/rooms/rooms.h"

// The common last step of the wrappers here. Parameters must already be in the block, since the
// group takes nothing but the frame. Lists that are not named are not handed to the guard, so a
// caller whose narrowed selection matters to the group, or must survive it, has to name that list.
void call_group(GameFrame& f, FunctionGroup group, std::initializer_list<int> saved_lists) {
  // The guard needs a name: an unnamed temporary would end with this statement and restore the
  // lists before the group ran. As a local it lasts until the function returns, so the restore
  // comes after the group.
  SelectionGuard guard(f, saved_lists, SelectionStart::select_all);
  group(f);
}

// The numbers arrive by value, so a caller may pass current parameters as arguments: they are read
// before the first write. The reverse does not hold. A group that calls a wrapper in its own body
// finds its parameters overwritten afterwards and must copy what it still needs beforehand.
void numbers_call(GameFrame& f, FunctionGroup group, std::initializer_list<int> saved_lists,
                  std::initializer_list<double> numbers, int count) {
  // Parameter slots count from 1, so the first number lands in P1.
  int k = 1;
  for (double v : numbers) set_param(f, k++, v);
  // Taken from the caller, not from k, because the two can differ: sound_call writes five numbers
  // but announces four.
  f.params.count = count;
  call_group(f, group, saved_lists);
}

namespace {

using Lists = std::initializer_list<int>;

// The four sound parameters; the wrappers also clear P5, so a later play_channel_sound never
// inherits a channel from an unrelated call.
void sound_call(GameFrame& f, Lists lists, double sound, double frequency, double x, double volume) {
  // With sound 12, frequency 1, x 0 and volume -6, P1 to P5 become 12, 1, 0, -6, 0 and the count
  // is 4.
  numbers_call(f, play_sound, lists, {sound, frequency, x, volume, 0.0}, 4);
}

// Uses the same first four slots as sound_call, with the channel as a real fifth argument. Channel
// 3 stays in P5 after the call until something else writes that slot.
void channel_sound_call(GameFrame& f, Lists lists, double sound, double frequency, double x, double volume,
                        double channel) {
  numbers_call(f, play_channel_sound, lists, {sound, frequency, x, volume, channel}, 5);
}

// Shared by spawn_effect and spawn_random, which read the same layout. It writes the slots one by
// one because the fourth is text, which numbers_call cannot carry.
void spawn_call(GameFrame& f, FunctionGroup group, Lists lists, int layer, double x, double y,
                const std::string& list) {
  set_param(f, 1, layer);
  set_param(f, 2, x);
  set_param(f, 3, y);
  set_text_param(f, 4, list);
  f.params.count = 4;
  // Clears a leftover fifth value, such as the channel of an earlier channel sound, while the
  // count stays at 4.
  set_param(f, 5, 0.0);
  call_group(f, group, lists);
}

// Resolves the layer name to an index before any parameter is written, then continues in the int
// overload. The lookup happens on each call, even if the group's gate is closed.
void spawn_call(GameFrame& f, FunctionGroup group, Lists lists, const std::string& layer, double x, double y,
                const std::string& list) {
  spawn_call(f, group, lists, f.get_layer_index(layer), x, y, list);
}

// Leaves P5 as it was, unlike the sound and spawn helpers, so a group reached this way must not
// read a fifth value.
void music_call(GameFrame& f, FunctionGroup group, Lists lists, double p1, double p2, double p3, double p4) {
  numbers_call(f, group, lists, {p1, p2, p3, p4}, 4);
}

// Writes P1 alone. P2 and up keep what earlier calls left there, and the count of 1 marks them as
// not part of this call.
void one_number_call(GameFrame& f, FunctionGroup group, Lists lists, double p1) {
  numbers_call(f, group, lists, {p1}, 1);
}


}  // namespace

// --- play_sound ---
void play_sound_call(GameFrame& f, double sound, double frequency, double x, double volume) {
  sound_call(f, {}, sound, frequency, x, volume);
}
void play_sound_call_t86(GameFrame& f, double sound, double frequency, double x, double volume) {
  sound_call(f, {type_id::NPC}, sound, frequency, x, volume);
}
void play_sound_call_t162(GameFrame& f, double sound, double frequency, double x, double volume) {
  sound_call(f, {type_id::Gadget}, sound, frequency, x, volume);
}
void play_sound_call_t219(GameFrame& f, double sound, double frequency, double x, double volume) {
  sound_call(f, {type_id::RoomProp}, sound, frequency, x, volume);
}
// Saves a group list, not the list of a single type. Type and group ids are both passed as plain
// ints in the same list argument.
void play_sound_call_t272(GameFrame& f, double sound, double frequency, double x, double volume) {
  sound_call(f, {group_id::Solids}, sound, frequency, x, volume);
}
void play_sound_call_t87(GameFrame& f, double sound, double frequency, double x, double volume) {
  sound_call(f, {type_id::Effects}, sound, frequency, x, volume);
}
// Two numbers in the suffix mean two saved lists, in the same order: 142 is PlayerShot and 162 is
// Gadget.
void play_sound_call_t142_162(GameFrame& f, double sound, double frequency, double x, double volume) {
  sound_call(f, {type_id::PlayerShot, type_id::Gadget}, sound, frequency, x, volume);
}
void play_sound_call_t220(GameFrame& f, double sound, double frequency, double x, double volume) {
  sound_call(f, {type_id::HudPiece}, sound, frequency, x, volume);
}
void play_sound_call_t3(GameFrame& f, double sound, double frequency, double x, double volume) {
  sound_call(f, {type_id::Demo}, sound, frequency, x, volume);
}
void play_sound_call_t88_3(GameFrame& f, double sound, double frequency, double x, double volume) {
  sound_call(f, {type_id::MenuElement, type_id::Demo}, sound, frequency, x, volume);
}
void play_sound_call_multi(GameFrame& f, double sound, double frequency, double x, double volume) {
  sound_call(f, {type_id::NPC, type_id::N_Controller, type_id::ObstacleBox}, sound, frequency, x, volume);
}
void play_sound_call_t88(GameFrame& f, double sound, double frequency, double x, double volume) {
  sound_call(f, {type_id::MenuElement}, sound, frequency, x, volume);
}
void play_sound_call_t106(GameFrame& f, double sound, double frequency, double x, double volume) {
  sound_call(f, {type_id::N_Pimbrel}, sound, frequency, x, volume);
}
void play_sound_call_t86_3(GameFrame& f, double sound, double frequency, double x, double volume) {
  sound_call(f, {type_id::NPC, type_id::Demo}, sound, frequency, x, volume);
}
void play_sound_call_t69_86(GameFrame& f, double sound, double frequency, double x, double volume) {
  sound_call(f, {type_id::BossPart, type_id::NPC}, sound, frequency, x, volume);
}
void play_sound_call_t187(GameFrame& f, double sound, double frequency, double x, double volume) {
  sound_call(f, {type_id::N_HazardArmor}, sound, frequency, x, volume);
}
void play_sound_call_t69(GameFrame& f, double sound, double frequency, double x, double volume) {
  sound_call(f, {type_id::BossPart}, sound, frequency, x, volume);
}
void play_sound_call_t87_3(GameFrame& f, double sound, double frequency, double x, double volume) {
  sound_call(f, {type_id::Effects, type_id::Demo}, sound, frequency, x, volume);
}
void play_sound_call_t246(GameFrame& f, double sound, double frequency, double x, double volume) {
  sound_call(f, {type_id::ObstacleBox}, sound, frequency, x, volume);
}

// --- play_channel_sound ---
void play_channel_sound_call(GameFrame& f, double sound, double frequency, double x, double volume,
                             double channel) {
  channel_sound_call(f, {}, sound, frequency, x, volume, channel);
}
void play_channel_sound_call_t3(GameFrame& f, double sound, double frequency, double x, double volume,
                                double channel) {
  channel_sound_call(f, {type_id::Demo}, sound, frequency, x, volume, channel);
}
void play_channel_sound_call_t87(GameFrame& f, double sound, double frequency, double x, double volume,
                                 double channel) {
  channel_sound_call(f, {type_id::Effects}, sound, frequency, x, volume, channel);
}
void play_channel_sound_call_t69(GameFrame& f, double sound, double frequency, double x, double volume,
                                 double channel) {
  channel_sound_call(f, {type_id::BossPart}, sound, frequency, x, volume, channel);
}
void play_channel_sound_call_t162(GameFrame& f, double sound, double frequency, double x, double volume,
                                  double channel) {
  channel_sound_call(f, {type_id::Gadget}, sound, frequency, x, volume, channel);
}

// --- spawn_effect and spawn_random ---
void spawn_effect_call(GameFrame& f, const std::string& layer, double x, double y, const std::string& list) {
  spawn_call(f, spawn_effect, {}, layer, x, y, list);
}
void spawn_effect_call_t162(GameFrame& f, const std::string& layer, double x, double y,
                            const std::string& list) {
  spawn_call(f, spawn_effect, {type_id::Gadget}, layer, x, y, list);
}
void spawn_effect_call_t87(GameFrame& f, const std::string& layer, double x, double y,
                           const std::string& list) {
  spawn_call(f, spawn_effect, {type_id::Effects}, layer, x, y, list);
}
// For callers that already hold a layer index: it selects the int overload, so no name is looked
// up and index 2 reaches P1 as 2.
void spawn_effect_call_t87_layer_index(GameFrame& f, int layer, double x, double y, const std::string& list) {
  spawn_call(f, spawn_effect, {type_id::Effects}, layer, x, y, list);
}
void spawn_effect_call_t220(GameFrame& f, const std::string& layer, double x, double y,
                            const std::string& list) {
  spawn_call(f, spawn_effect, {type_id::HudPiece}, layer, x, y, list);
}
void spawn_effect_call_t3(GameFrame& f, const std::string& layer, double x, double y,
                          const std::string& list) {
  spawn_call(f, spawn_effect, {type_id::Demo}, layer, x, y, list);
}
void spawn_effect_call_t69(GameFrame& f, const std::string& layer, double x, double y,
                           const std::string& list) {
  spawn_call(f, spawn_effect, {type_id::BossPart}, layer, x, y, list);
}
void spawn_effect_call_t69_86(GameFrame& f, const std::string& layer, double x, double y,
                              const std::string& list) {
  spawn_call(f, spawn_effect, {type_id::BossPart, type_id::NPC}, layer, x, y, list);
}
void spawn_effect_call_t86(GameFrame& f, const std::string& layer, double x, double y,
                           const std::string& list) {
  spawn_call(f, spawn_effect, {type_id::NPC}, layer, x, y, list);
}
void spawn_effect_call_t246(GameFrame& f, const std::string& layer, double x, double y,
                            const std::string& list) {
  spawn_call(f, spawn_effect, {type_id::ObstacleBox}, layer, x, y, list);
}
void spawn_random_call(GameFrame& f, const std::string& layer, double x, double y, const std::string& list) {
  spawn_call(f, spawn_random, {}, layer, x, y, list);
}
void spawn_random_call_t162(GameFrame& f, const std::string& layer, double x, double y,
                            const std::string& list) {
  spawn_call(f, spawn_random, {type_id::Gadget}, layer, x, y, list);
}
void spawn_random_call_t87(GameFrame& f, const std::string& layer, double x, double y,
                           const std::string& list) {
  spawn_call(f, spawn_random, {type_id::Effects}, layer, x, y, list);
}
void spawn_random_call_t246(GameFrame& f, const std::string& layer, double x, double y,
                            const std::string& list) {
  spawn_call(f, spawn_random, {type_id::ObstacleBox}, layer, x, y, list);
}
void spawn_random_call_t69(GameFrame& f, const std::string& layer, double x, double y,
                           const std::string& list) {
  spawn_call(f, spawn_random, {type_id::BossPart}, layer, x, y, list);
}
void spawn_random_call_t3(GameFrame& f, const std::string& layer, double x, double y,
                          const std::string& list) {
  spawn_call(f, spawn_random, {type_id::Demo}, layer, x, y, list);
}

// --- music ---
void change_music_call(GameFrame& f, double p1, double p2, double p3, double p4) {
  music_call(f, change_music, {}, p1, p2, p3, p4);
}
void change_music_call_t69(GameFrame& f, double p1, double p2, double p3, double p4) {
  music_call(f, change_music, {type_id::BossPart}, p1, p2, p3, p4);
}
void change_music_call_t86(GameFrame& f, double p1, double p2, double p3, double p4) {
  music_call(f, change_music, {type_id::NPC}, p1, p2, p3, p4);
}
void restart_music_slot_call(GameFrame& f, double slot) { one_number_call(f, restart_music_slot, {}, slot); }
// For events working on a narrowed NPC list, which is given back once the slot has been restarted.
void restart_music_slot_call_t86(GameFrame& f, double slot) {
  one_number_call(f, restart_music_slot, {type_id::NPC}, slot);
}

// --- the rest of this core's groups and the services of later subsystems ---
void save_game_call(GameFrame& f, double slot) { one_number_call(f, save_game, {}, slot); }

// The count argument is how many to drop and goes into P3; f.params.count is how many parameters
// are passed. Dropping 25 gives P3 = 25 and a parameter count of 3. The wrapper returns nothing,
// so a refusal has to be read from scratch_counter right after the call.
void drop_quads_call(GameFrame& f, double x, double y, double count) {
  set_param(f, 1, x);
  set_param(f, 2, y);
  set_param(f, 3, count);
  f.params.count = 3;
  call_group(f, drop_quads, {});
}

// The target is named by identity because the caller's Demo selection is not what the group sees:
// the whole list is selected for the call, so the object can be found even if the event had
// narrowed it away.
void edit_demo_properties_call_t3(GameFrame& f, double demo_identity, const std::string& list) {
  set_param(f, 1, demo_identity);
  // Numbers and texts share one numbering, so the property list after P1 is T2, not T1.
  set_text_param(f, 2, list);
  f.params.count = 2;
  call_group(f, edit_demo_properties, {type_id::Demo});
}

// The text is the first and sole argument, so it goes into slot 1. No list is saved here, so a
// caller that depends on a narrowed selection gets no protection from this wrapper.
void show_speech_bubble_call(GameFrame& f, const std::string& text) {
  set_text_param(f, 1, text);
  f.params.count = 1;
  call_group(f, show_speech_bubble, {});
}
