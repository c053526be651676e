#pragma once
// The sounds of the sound bank that event code plays, and the fixed channels it plays them on.
//
// `sound_id::SoundId` is an entry of the sound bank, as the play-sound groups take it (their first
// parameter). Each entry has one name, after what it is first heard as; the comment lists the
// other things the game plays it for, often at another pitch. The calls that play a sound take a
// SoundId, so a bare number does not compile; a sound id read at run time (a scene file's line)
// becomes one through `sound_id::from_number`.
//
// `sound_channel::SoundChannel` is one of the 64 channels by its index, 0 .. 63, as the channel
// operations count them (runtime/platform/channels.h). The channel-sound groups take the channel
// counted from 1 in their fifth parameter: the call wrappers take a SoundChannel and write
// `sound_channel::number(channel)`, so event code never counts from 1 itself.

#include <cstdint>

namespace sound_id {
enum SoundId : int32_t {
  shot = 1,  // the standard shot; the charged shot at half its pitch
  recoil = 2,  // the shot's and the usurp ray's recoil; the thrown lit bomb's strike and burst
  blip = 3,  // a menu cursor step, a dialogue choice, the bullet switch; the arm's charge, steps in gas, the pause beam
  save_written = 4,  // a save written from the save page; a seed counted, a bomb's beep
  tick = 5,  // the aim tick, the screen overlay's tick; the wrench on bolts, rails and hooks
  leap = 6,  // the wall jump's leap, the release from a wrench point; a shield raised to slam
  bolt_turn = 7,
  jump = 8,  // also the hop over a ledge, leaving a ladder, a stomp's bounce
  footstep = 9,  // the protagonist's running and walking steps; the ground pound's slide landing
  landing = 10,  // also arriving on a ledge, crouching on a ladder's top
  climb = 11,  // also a ladder's entry, lifting an enemy
  swing = 12,  // the wrench, shotgun and sword swings, the dive; the slow door's grind; a grenade thrown, a shield step
  // a body landing hard: the fast fall, the dive's landing, an impact; bombs knocking on walls; a heart's
  // chime; a shield soldier's step landing
  thump = 13,
  grab = 14,  // the ledge grab, a pickup, ladder steps, the end of a bolt turn, a warp's click
  hurt = 15,  // the protagonist hurt; the death sequence
  slide = 16,  // the ladder and companion slides, the ground pound's slide
  wrench_spin = 17,
  whoosh = 18,  // a throw, a wall jump's stop, the overdrive swing; the charge field's feed
  crawl_step = 19,
  clink = 20,  // a deflected hit, a spring pad, a stomp's bounce, a hatching spawner, a missile's halt
  squish = 21,  // the stomp's recoil; a bomb dropping into a shell
  gun_click = 22,  // the gun's empty click
  crash = 23,  // a heavy impact: a door, a block or a red block giving way, an eruption
  // an enemy knocked dizzy under its stars, a charger flipped on its back; the stars over a knocked-out
  // soldier
  dizzy = 24,
  enemy_burst = 26,
  explosion = 27,  // a bomb or grenade explosion, a blast generator, a lightning strike's rumble; the enemies'
                   // fixed sound on the locked channel; a shield slammed down
  splat = 28,
  boom = 29,  // with a camera shake, a lightning strike's crack; slowed to 0.2 on the locked channel
  bounce = 30,  // a bouncing bomb, a key's jingle, the title's sliding panels, the overdrive burst
  boing = 31,  // a spring pad; the shotgun's melee hit, the sword's swish; a shell of the row toppling
  egg_crack = 32,  // also the large blue blast's rumble
  discovery = 34,  // a schematic found; drowning, at five times its pitch
  doorway = 36,  // going through a door
  pickup_chime = 37,  // a quad or a heart picked up
  enemy_hit = 38,  // also a large burst effect
  elevator_hum = 39,  // an elevator's hum while it rides or is called; the visitor shaking on its seat
  item_jingle = 40,
  door = 41,  // a room door; a generator switching on or off
  npc_alert = 42,
  ball_burst = 43,  // a biter's jaws snapping shut, an overloaded shell sputtering
  finale = 44,
  small_burst = 45,  // a small enemy's burst, the end of a generator's hum; the white scene's flash
  creak = 46,  // a rope pulley's rope
  text_box = 47,
  inventory_chime = 48,
  blast = 52,  // the shotgun's fire, the companion's blast, a rocket's roar; a shooter shell firing its lobs
  splash = 53,  // into water, out of it, a breath; the laser's hum; the ground pound's landing
  big_explosion = 54,  // the skull bomb, the egg, the bouncing bomb, the rocket; a fight's gate breaking open
  clank = 55,  // the title's panels; an enemy's removal
  thunder = 56,  // the warning before a lightning strike
  parry = 58,  // also a bouncing bomb's strike
  powerup = 60,
  launch = 61,  // the bomb throw, the missile's launch
  hum = 62,  // the charge field, a generator, the vortex's announcement, the ground pound's dive
  // a red block's debris; the death screen's thud, a stomp that hurts; a soldier knocked out, and landing
  crumble = 63,
  wind_up = 64,
  buzz = 65,  // an electric buzz of the short states; a shooter shell's stomp
  rail_ride = 67,
  light_close = 68,  // a fight's gates closing
  light_open = 69,
  charge = 70,  // a charging generator, the vortex's hum, a swimming stroke
  hiss = 72,  // the train doors' hiss
  fizzle = 73,
  ignition = 74,  // the missile's ignition, a cluster bomb's burst; a shooter shell's footfall
  companion_step = 75,  // the companions' steps and landings
  shell = 76,  // a shotgun shell
  clap = 77,
  apparition = 79,  // a creature appearing; the protagonist's tumble from a balance
  gong = 80,  // the end of the logos, the intro's finale, a page's end, the sword's block
  shine = 81,  // a chest's shine
  electric = 83,  // an electrified bomb or shot, a charging battery, an overdrive burst, an explosion's rumble
  place_fade = 84,  // the fade between places
  rocket_blast = 85,  // a rocket's blast, the homing red shot's burst; a soldier's rifle shot
  energy_shot = 87,
  dash_start = 89,
  roar = 90,  // the end of a dash, the vortex's roar
  rumble = 91,  // a tremor
  fireball_landing = 93,
  red_shot_launch = 97,
  burst = 98,  // the burst effect
  energy_start = 99,
  energy_end = 100,
  usurper = 102,  // the usurper shot, the usurp ray, the shot's hit on a wall
  usurp_fail = 103,
  usurp_swap = 104,
  pillar_start = 108,
  pillar_hum = 109,
  chimney = 111,  // the extra section's chimney smoke
  goop = 112,  // a goop burst, an egg's burst, a swaying drop's burst
  rocket_bounce = 114,
  stalk_burst = 116,  // a stalk's segment bursting once fully raised
  panel = 118,  // the HUD's panel
  warning = 119,
  dress_step = 122,
  menu_arrival = 124,  // the menu pieces sliding in
  menu_open = 125,  // the pause, a page's opening, the cutscene prompt
  menu_close = 126,  // the pause closing, a cutscene skipped
  confirm = 127,  // a menu's confirm; the overhead marker
  back = 128,  // a menu's back; a refused tweak
  revive = 129,
  stack_warning = 130,
  shield = 131,
  target_crack = 25,  // a counted hit on the sniper duel's target; a wrench knocking a creature dizzy
  // the hazard armour stepping out, turning, crouching or raising its rifle; the Omega Eye knocked back
  armour_shift = 82,
  quake = 33,  // a house's growing rumble in the scenes; the shaking house's loop
  reel = 50,  // a walker reeling as its rider is hurt; the seated villagers laughing
  warning_shout = 51,  // the camp soldier's warning; the villagers' line when they catch him
  engine_cough = 57,  // the flight's engine; the blade machine winding up its charge
  // a boss's heavy hit or defeat: the watchman's last life, the exposed hunter's first hit, the blade
  // machine's defeat flash, the silver creature stunned or beaten, the blocker caught by the trap and
  // the section boss's defeat, a core bursting, the brawler's hurt flash, the final boss's collapse,
  // the summoner's creature beaten, the burrowing boss struck by a bomb
  heavy_hit = 78,
  // the blade machine's spinning blades; the Omega Eye's spin hum, looped; the fire fighter's side
  // markers sliding, looped
  machine_blades = 88,
  // a heavy stomp: the beaten watchman's anger, an eye pounder's running step, the section boss
  // landing from a leap, the glass punch, the rider's scene actor landing, the wall kick's far wall
  heavy_stomp = 92,
  warning_beep = 35,  // a faction shooter's warning
  crawl_scrape = 49,  // a crawl that can be heard
  success = 59,  // the camp's puzzle won
  rotor = 66,  // the helicopter's rotor loop
  critter_cry = 86,  // a forest critter turning upset
  seize = 95,  // the gas boss seizing a bystander
  lunge_rush = 96,  // the beast's lunge rushing in
  hunter_step = 101,  // the forest hunter's step in the grass
  trap_burst = 105,  // the spring trap's burst
  ignite_roar = 106,  // the fire fighter's roar as he ignites
  lunge_crack = 110,  // the beast's lunge cracking down
  heavy_slam = 113,  // the beast's body landing or slamming; the rider's punch striking the floor
  shake = 115,  // the beast's shake
  smash = 117,  // the beast's smash and swipes
  landing_boom = 120,  // a dream spot's landing boom; the final battle room's nightmare, first and lowest
  rider_jump = 121,  // the last phase's rider jumping in
  giant_step = 123,  // the rider's scene actor stepping
  lift_off = 132,  // the beaten blade machine's engines lifting it off; a step in the strait's shallows
  shot_hiss = 107,  // a blue fireball's ricochet
  charged_release = 95,  // the mass-attack fighters' charged swing released
};
// A sound id read at run time (a scene file's sound line).
constexpr SoundId from_number(int32_t number) { return static_cast<SoundId>(number); }
}  // namespace sound_id

namespace sound_channel {
enum SoundChannel : int32_t {
  wall_slide = 0,  // paused when a wall slide ends
  pull_rise_growl = 0,  // the pull arena creature's growl as it rises
  locked = 1,  // locked at the Level start: fixed sounds, gadget loops, held sounds; the ladder and rail slides
  parry = 27,
  pull_sweep_growl = 29,  // the pull arena creature's growl through its sweep, silenced at its end
  walker_crunch = 36,  // a forest walker crunching a decoration or a pod
  pillar_hum = 37,  // a goop burst's rising hum
  goop = 38,  // a goop burst
  menu_choice = 39,  // a menu's confirm and back, a refused tweak
  menu_step = 40,  // a menu's cursor step; the homing red shot's launch
  menu_arrival = 41,  // the menu pieces sliding in; the homing red shot's burst
  shot = 42,  // the standard and usurper shots
  enemy_burst = 43,  // also the inventory chime and a generator's hum
  enemy_removal = 44,
  enemy_hit = 45,  // also the pause beam, the boss rush results' jingle, the moon's alarm, the final boss's head rumble
  spark = 46,  // a tesla coil's sparks
  cave_rumble = 46,  // the cave arena's rumble, paused when the rumble stops
  rumble = 47,  // the train's looping rumble; a rocket's blast and roar
  boss_pan = 48,  // panned towards a BossPart
  block_debris = 49,
  block_thud = 50,
  song_cue = 51,  // paused at a song cue; the jump, the HUD's interface sounds
  room_sound = 52,  // the room sound loop
  npc_alert = 54,
  mass_impact = 43,  // the mass-attack fighters' impact and their last together hop
  fighter_leap = 47,  // the mass-attack fighters' together hops
  fighter1_whoosh = 47,  // a mass-attack fighter's sword flip whooshing, fighter 1's then fighter 2's
  fighter2_whoosh = 48,
  first_music = 58,  // the music channels 58 .. 62
  last_music = 62,
};
// The channel as the channel-sound groups number it, from 1.
constexpr int32_t number(SoundChannel channel) { return channel + 1; }
// A channel numbered from 1 and read at run time (a scene file's line); 0 names no channel.
constexpr SoundChannel from_number(int32_t number) { return static_cast<SoundChannel>(number - 1); }
}  // namespace sound_channel
