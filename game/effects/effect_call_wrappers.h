#pragma once
// Call wrappers of the projectile and effect handlers: the Level core's spawn, sound and hit-box
// function groups around the Effects list and a second list, both saved and fully selected for
// the call and given back afterwards (Effects first). The spawn wrappers write P1 the layer
// index, P2 x, P3 y, T4 the property list, the count 4 and P5 := 0.

#include <string>

class GameFrame;

void spawn_effect_call_t87_t33_layer_index(GameFrame& f, int layer, double x, double y, const std::string& list);
void spawn_effect_call_t87_t179_layer_index(GameFrame& f, int layer, double x, double y, const std::string& list);
// The layer by name (an unknown name is logged and gives layer 0).
void spawn_effect_call_t87_t272(GameFrame& f, const std::string& layer, double x, double y, const std::string& list);
void spawn_effect_call_t87_t272_layer_index(GameFrame& f, int layer, double x, double y, const std::string& list);

// play_sound (sound, frequency factor, x for the pan, volume dB; P5 := 0) around Effects and
// Solids.
void play_sound_call_t87_272(GameFrame& f, double sound, double frequency, double x, double volume);

// spawn_hitbox (layer name, x, y, hit-box list) around HudPiece and Effects.
void spawn_hitbox_call_t220_87(GameFrame& f, const std::string& layer, double x, double y, const std::string& list);
