#pragma once
// The settings and music groups of the Level event list. music_group makes sure the music keys
// exist, has the music folder scanned once and lets the music system duck, fade and update its
// channels; settings_group takes a pending checkpoint request ("make_checkpoint"), keeps the
// mini-map in step with the story flags' icons and copies the effects-volume setting into the
// scene key the sound groups read. play_music_layers, a function group, is declared with the
// other function groups.

class Array;
class GameFrame;
class Hashtable;

// Run by the event list while music_enabled is 1; acts while the music groups flag is set.
void music_group(GameFrame& f);
// Level group flag 130 (function groups active).
void settings_group(GameFrame& f);

// What both frames' music groups do once the music keys exist: the volume setting's default, the
// scene's volume keys, the ducking, the channels of a playing song or the fading base volume.
void music_volumes_and_channels(GameFrame& f, Array& music, Hashtable& scene, Hashtable& settings);
// The effects-volume setting (default 9) copied into the scene key the sound groups read.
void copy_effects_volume(Hashtable& scene, Hashtable& settings);
