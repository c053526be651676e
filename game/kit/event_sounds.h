#pragma once
// Sound effects and music requests from event code. Every effect sound goes through the channel
// operations with the player's effects volume applied and a stereo pan taken from the sound's x
// against the view; the music requests are forwarded to the music system of the rooms
// subsystem. The function groups that run these bodies are declared in function_groups.h; the
// bodies take the audio system so tests can hand them one of their own.

#include <string>

#include "game/objects/sounds.h"

class AudioSystem;
class GameFrame;

// Attenuation in dB for an effects-volume step (0 quietest .. 9 full): (1 - (s + 1) / 10) x 30,
// with s + 1 in double and the rest in single precision, as the game's mix expects.
float effects_attenuation_db(double setting3);

// Pan in dB (positive to the right) of a sound at x, 1 dB per 22 pixels from the view centre at
// zoom 1. `view_left` is the right edge of the left view border, the view's left reference.
float sound_pan_db(double x, int view_left, double view_width, double view_zoom);

// Plays P1 on the first free channel with frequency P2, volume P4 (before the setting) and pan
// from x P3 (0: no pan).
void play_sound_body(GameFrame& f, AudioSystem& audio);
// The same on channel P5 (1-based), which is marked whether or not it played.
void play_channel_sound_body(GameFrame& f, AudioSystem& audio);
// The scene's effects volume step, "basefx_vol" (the settings' effects volume, copied into the
// scene at each room start; 0 without a scene table): the scene's sound effects and hums start
// only while it is above 0.
double effects_volume(GameFrame& f);
// A fixed sound (1-based bank index) on the locked channel, index 1, marked, without pan: while
// the scene's "basefx_vol" is above 0, at this frequency and volume (before the setting).
void play_locked_channel_sound(GameFrame& f, AudioSystem& audio, sound_id::SoundId sound, float frequency, float volume_db);
// Sound 29 on channel index 1, slowed to 0.2, 4 dB below the effects volume.
void play_fixed_sound_29(GameFrame& f, AudioSystem& audio);
void play_fixed_sound_29(GameFrame& f);
// Pans channel index 48 toward the first selected BossPart whose value 1 is 0.
void pan_channel48_to_point(GameFrame& f, AudioSystem& audio);
void pan_channel48_to_point(GameFrame& f);

// MusicTable cell (4, 4): 1 once the music folder is scanned.
inline constexpr int kMusicScannedColumn = 4, kMusicScannedRow = 4;

// Locks the five music channels, creates the music keys of the story flags when absent, and
// fills column 1 of the music table with the names (without extension) of the entries of
// "data\\music\\" under `app_folder`, sorted by name, from row 1.
void scan_music_folder_body(GameFrame& f, AudioSystem& audio, const std::string& app_folder);
