// The call wrappers of the gadget code: each writes the parameters, saves the Gadget list and
// selects every gadget around the call, so the group sees them all whatever the caller narrowed.

#include "game/kit/event_kit.h"
#include "game/gadgets/gadgets.h"

void spawn_effect_call_index_t162(GameFrame& f, int layer, double x, double y, const std::string& list) {
  spawn_effect_call(f, layer, x, y, list, {type_id::Gadget});
}

void spawn_random_call_index_t162(GameFrame& f, int layer, double x, double y, const std::string& list) {
  spawn_random_call(f, layer, x, y, list, {type_id::Gadget});
}

void drop_quads_call_t162(GameFrame& f, double x, double y, double count) {
  drop_quads_call(f, x, y, count, {type_id::Gadget});
}

void play_channel_sound_call_t162(GameFrame& f, double sound, double frequency, double x, double volume,
                                  double channel) {
  play_channel_sound_call(f, sound, frequency, x, volume, channel, {type_id::Gadget});
}
