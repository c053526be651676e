// The shock machine's drum and the boss room's flash tiles, the weapon against the machine. A
// wrench blow (a hit box of damage type 3) on a dark flash tile lights it and powers the drum; a
// powered drum struck while the protagonist turns its bolt (the bolt writes "2,roadblock") charges
// up, sparking faster and faster; from the fifth strike it runs up by itself, and once its strike
// has come to rest it fires a blue puff at the pilot; half a second later it discharges, and with
// the machine in the middle of the room the discharge electrifies it.

#include <cmath>
#include <string>

#include "game/areas/area03/area03.h"
#include "game/areas/area03/shock_boss.h"
#include "game/cutscenes/cutscene_keys.h"
#include "game/kit/fight_keys.h"
#include "game/areas/owner_bodies.h"
#include "game/cutscenes/cutscenes.h"
#include "game/kit/event_kit.h"
#include "game/kit/fight_tools.h"
#include "game/kit/state_steps.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/move_states.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"

using namespace fight_keys::verbs;
using shock_keys::Key;

namespace {

namespace P = alt::BossPart::ShockMachine;
namespace E = alt::Effects;


// The flash tile's frames of its animation "5".
constexpr int kDarkTile = 1, kLitTile = 2;
// The drum's rest frame and the last frame of a strike.
constexpr int kDrumRest = 1, kStrikeEnd = 11;
// The charge is first a count of strikes and then a clock. Strikes add 1 each up to 5; from 5 it
// grows by frame units, jumps to 100 when the strike comes to rest, and at 130 the drum
// discharges, 30 frame units after the shot.
constexpr double kOwnCharge = 5, kFire = 100, kDischarge = 130, kStrikeSpeed = 35;
// Spark spacing in frame units by charge: every 10 below 4, every 4 from 4 up to but not including
// 6, every 2 from 6 on.
constexpr double kSlowSparksBelow = 4, kFastSparksFrom = 6, kSlowSparkEvery = 10, kMidSparkEvery = 4, kFastSparkEvery = 2;
constexpr double kSparkEvery = 0.15, kTileBlinkGrey = 20, kTileBlinkPeriod = 25;
constexpr double kButtonsY = 710, kFallScene = 30, kLastScene = 3;
constexpr int kDrumSparkFrame = 68, kDrumSparkLooks = 3, kDrumSparkTurns = 4;
constexpr double kDrumSparkOpacity = 200, kDrumSparkFade = 1600, kTileFlashAbove = 10;
constexpr double kShakeInMiddle = 15, kShakeFallScene = 30, kShakeVelFallScene = 25;
constexpr uint8_t kTileGrey = 102;
constexpr Color kChargeTint{14, 198, 254, 0};

const std::string kTileFlash = "#Opacity,200,#SubOpacity,1600,#Resize,1000,AnimFrame,7,Width*,0.25,Height*,0.25,Filter,16696846";
const std::string kDrumPowered = "#Opacity,200,#SubOpacity,1600,#Resize,2300,AnimFrame,7,Width*,0.5,Height*,0.5,Filter,16696846";
const std::string kDrumFires = "#Opacity,200,#SubOpacity,1600,#Resize,2400,AnimFrame,7,Width*,0.5,Height*,0.5,Filter,16696846";
// Ends on an open "#Value5,": fire() appends the distance to the pilot as that value, so this
// entry has to stay last.
const std::string kPuffAtPilot = "#Type,5,#Value2,10,!String,Blue Puff,#Value6,1.5,#Value3,-90,#Value4,333,#DamageType,1,#Value5,";
const std::string kFallPuffLeft = "#Type,5,#Value2,10,#Value6,1.5,#Value3,0,#Value4,600,#Value5,224,#DamageType,1,!String,Blue Puff";
const std::string kFallPuffRight = "#Type,5,#Value2,10,#Value6,1.5,#Value3,-180,#Value4,600,#Value5,224,#DamageType,1,!String,Blue Puff";

// The drum's own clocks and the texts it builds (they keep their capacity).
struct DrumState {
  // One clock shared by all drums, so several powered drums do not spark more often than one.
  EverySecondsMemo powered_sparks{0};
  // Scratch texts that fire(), discharge_flash() and drum_charge_events() overwrite; what they
  // hold is good only until the next of these runs.
  std::string number, number2;
};

// Both conditions matter: forcing frame 2 is all it takes to drop a tile out of the hit test, the
// count and the blinking.
bool is_dark_tile(FrameObject& o) {
  Sprite& s = sprite_of(o);
  return s.animation_is("5") && s.get_frame() == kDarkTile;
}
bool shows(FrameObject& o, int frame) { return sprite_of(o).get_frame() == frame; }
double& charge(FrameObject& d) { return value(d, P::drum_charge); }
double& strike(FrameObject& d) { return value(d, P::drum_anim_state); }

template <class Fn>
void each_drum(GameFrame& f, Fn fn) {
  for_each_shock_part(f, shock_part::drum, fn);
}

// Powers every drum at rest; the first one sparkles and sounds.
void power_drums(GameFrame& f) {
  FrameObject* first = nullptr;
  each_drum(f, [&](FrameObject& d) {
    // A drum in the middle of a strike shows another frame and is passed over, so it gets no power
    // from this blow.
    if (!shows(d, kDrumRest)) return;
    value(d, P::drum_power) = 1;
    if (first == nullptr) first = &d;
  });
  if (first == nullptr) return;
  const double x = first->exact_x, y = first->exact_y;
  play_sound_call(f, sound_id::discovery, 1.45, x, -8, {type_id::RoomProp, type_id::BossPart, type_id::Randoms});
  spawn_effect_call(f, "Front", x, y, kDrumPowered, {type_id::RoomProp, type_id::BossPart, type_id::Randoms});
}

// A dark tile that a wrench blow reaches lights, and the drums take its power.
void flash_tile_hit(GameFrame& f, FrameObject& tile, InstanceList& hits) {
  bool wrench = false;
  // One wrench among the overlapping hit boxes is enough; the "wrench ||" keeps a later box of
  // another damage type from undoing the find.
  for_each_selected(hits, [&](FrameObject& h) { wrench = wrench || value(h, alt::Randoms::damagetype) == damage_type::wrench; });
  if (!wrench) return;
  Sprite& t = sprite_of(tile);
  t.force_frame(kLitTile);
  const double x = t.exact_x;
  play_sound_call(f, sound_id::wind_up, 1.8, x, -4, {type_id::RoomProp, type_id::Randoms});
  play_sound_call(f, sound_id::thump, 1, x, 0, {type_id::RoomProp, type_id::Randoms});
  // Halving in floating point keeps the half pixel: edges at 100 and 133 give 116.5.
  const float middle = (static_cast<float>(t.get_box_edge(BoxEdge::left)) + static_cast<float>(t.get_box_edge(BoxEdge::right))) / 2.0f;
  spawn_effect_call(f, "Front", middle, t.get_box_edge(BoxEdge::top) + kTileFlashAbove, kTileFlash, {type_id::RoomProp, type_id::Randoms});
  // The blow may land in the grey part of the blink. A lit tile is no longer tinted by the
  // blinking, so without this it would stay grey.
  tint_isle_body(t, 255, 255, 255);
  f.scene_variables()->remove("FlashTileage");
  if (value(protagonist(f), alt::Mother::character) != player_character::protagonist) {
    for_each_instance(f, type_id::Gadget, [](FrameObject& g) {
      if (value(g, alt::Gadget::kind) == gadget_kind::help_bubble) g.set_y(kButtonsY);
    });
  }
  power_drums(f);
  for_each_instance(f, type_id::Effects, [](FrameObject& e) {
    if (value(e, E::type) == isle_effect::target_marker) e.destroy();
  });
}

// Three steps in a fixed order: wrench blows, the "check_if_on" request, then the blinking.
// "nopower" and cutscene 3 stop just the first; the request can still light tiles and power drums.
void flash_tile_events(GameFrame& f) {
  Hashtable& scene = *f.scene_variables();
  if (!scene.has_cached(HT_SLOT(), "nopower") && get(f, CutsceneKey::cutscene_no) != kLastScene) {
    for_each_instance(f, type_id::RoomProp, [&](FrameObject& tile) {
      if (!is_dark_tile(tile)) return;
      with_kept(
          f, type_id::Randoms, SelectionStart::select_all, [&](FrameObject& h) { return h.overlaps(tile); },
          [&](InstanceList& hits) { flash_tile_hit(f, tile, hits); });
    });
  }
  // Counted after the blows, so a tile lit a moment ago no longer counts. With no dark tile left,
  // "check_if_on" is not consumed and waits in the scene variables until there is one.
  const int dark = count_where(f, type_id::RoomProp, SelectionStart::select_all, is_dark_tile);
  if (scene.has_cached(HT_SLOT(), "check_if_on") && dark > 0) {
    for_each_instance(f, type_id::RoomProp, [](FrameObject& tile) {
      if (is_dark_tile(tile)) sprite_of(tile).force_frame(kLitTile);
    });
    scene.remove("check_if_on");
    // Gives the same power as power_drums(), but without its sound and flash.
    each_drum(f, [](FrameObject& d) {
      if (shows(d, kDrumRest)) value(d, P::drum_power) = 1;
    });
  }
  // This key is both the switch and the clock of the blinking: while it is absent, the tiles keep
  // the tint they have.
  if (!scene.has_cached(HT_SLOT(), "flashtileage")) return;
  // The dark tiles blink: white for 20 ticks, grey for 5.
  auto tint_dark = [&](uint8_t level) {
    for_each_instance(f, type_id::RoomProp, [&](FrameObject& tile) {
      if (is_dark_tile(tile)) tint_isle_body(tile, level, level, level);
    });
  };
  if (count_where(f, type_id::RoomProp, SelectionStart::select_all, is_dark_tile) == 0) return;
  scene.add_double_cached(HT_SLOT(), "flashtileage", frame_units());
  tint_dark(255);
  // Overrides the white set just above, so the tint follows from the clock alone: at 19.5 the
  // tiles stay white, at 20.5 they turn grey.
  if (scene.get_number_cached(HT_SLOT(), "flashtileage") >= kTileBlinkGrey) tint_dark(kTileGrey);
  if (scene.get_number_cached(HT_SLOT(), "flashtileage") >= kTileBlinkPeriod) {
    // Subtracting the period instead of zeroing keeps the remainder: 25.3 becomes 0.3, and the
    // rhythm does not drift with the frame length. The tiles were painted grey a moment earlier,
    // hence the white after it.
    scene.sub_double_cached(HT_SLOT(), "flashtileage", kTileBlinkPeriod);
    tint_dark(255);
  }
}

// A spark at a random point of the drum's image: the y offset drawn first, then the x offset.
struct SparkPoint {
  double x, y;
};
// The spread is twice the image's width and height, centred on the drum's position: with a width
// of 100 at x 1280, a draw of 0 gives x 1180 and a draw of 100 gives 1280.
SparkPoint spark_point(FrameObject& drum) {
  Sprite& s = sprite_of(drum);
  const int w = s.image_width(), h = s.image_height();
  const double dy = random_int(2 * h);
  const double dx = random_int(2 * w);
  return {drum.exact_x - w + dx, drum.exact_y - h + dy};
}

void powered_sparks(GameFrame& f) {
  // The clock is asked before a powered drum is looked for, and drum_events() calls this only when
  // it has seen one.
  if (!f.state<DrumState>().powered_sparks.due(f.total_time, kSparkEvery)) return;
  FrameObject* first = nullptr;
  each_drum(f, [&](FrameObject& d) {
    if (first == nullptr && value(d, P::drum_power) == 1) first = &d;
  });
  if (first == nullptr) return;
  const SparkPoint at = spark_point(*first);
  Sprite* spark = make_effect(f, at.x, at.y, level_layer::front);
  // Picks one of three neighbouring frames starting at 68; together with the quarter turns below,
  // this varies the look of the sparks.
  spark->force_frame(kDrumSparkFrame + random_int(kDrumSparkLooks));
  value(*spark, E::opacity) = kDrumSparkOpacity;
  value(*spark, E::subopacity) = kDrumSparkFade;
  spark->set_angle(static_cast<float>(random_int(kDrumSparkTurns) * kQuarterTurn));
}

// The charged drum fires a blue puff at the pilot (at the distance to it).
void fire(GameFrame& f, FrameObject& drum) {
  DrumState& state = f.state<DrumState>();
  const double x = drum.exact_x, y = drum.exact_y;
  play_sound_call(f, sound_id::discovery, 0.55, x, -6, {type_id::BossPart});
  spawn_effect_call(f, "Collisions", x, y, kDrumFires, {type_id::BossPart});
  FrameObject& pilot = *first_of(f, type_id::N_Controller);
  const double dx = pilot.exact_x - x, dy = pilot.exact_y - y;
  // Only the length of the way goes into the text, not its direction: a pilot 300 across and 400
  // down gives 500.
  number_to_string_into(std::sqrt(dx * dx + dy * dy), state.number);
  spawn_random_call(f, "Front", x, y, property_text({kPuffAtPilot, state.number}), {type_id::BossPart});
}

void discharge_flash(GameFrame& f, double x, double first_volume, double second_volume) {
  DrumState& state = f.state<DrumState>();
  play_sound_call(f, sound_id::big_explosion, 0.8, x, first_volume, {type_id::BossPart});
  play_sound_call(f, sound_id::buzz, 0.7, x, second_volume, {type_id::BossPart});
  FrameObject& anchor = *first_of(f, type_id::ViewAnchor);
  // Width and height go into the same property text, so each needs its own buffer.
  number_to_string_into(global_number(f, global_value::view_width), state.number);
  number_to_string_into(global_number(f, global_value::view_height), state.number2);
  spawn_effect_call(f, "HUD", anchor.exact_x, anchor.exact_y,
                    property_text({"AnimFrame,23,#Opacity,40,#SubOpacity,200,#Type,16,Back,Width,", state.number, ",Height,",
                                   state.number2}),
                    {type_id::BossPart});
}

// The drum lets its charge go: in the middle of the room the machine is electrified; in the fall
// scene two puffs fly from the pilot.
void discharge(GameFrame& f, FrameObject& drum) {
  const double x = drum.exact_x;
  // This case and the fall scene are tested independently; when both hold, both flashes and both
  // shakes are called. The "shock" key is set in this one alone.
  if (get(f, Key::inmiddle) == 1) {
    discharge_flash(f, x, -10, -10);
    shake_view(f, kShakeInMiddle, kShakeInMiddle);
    set(f, Key::shock, 1);
  }
  if (story_number(f, HT_SLOT(), "vesh") == kFallScene) {
    discharge_flash(f, x, -6, -2);
    FrameObject& pilot = *first_of(f, type_id::N_Controller);
    // The two lists differ in #Value3 alone, 0 and -180.
    for (const std::string* list : {&kFallPuffLeft, &kFallPuffRight}) {
      spawn_random_call(f, "Front", pilot.exact_x, pilot.exact_y, *list, {type_id::BossPart});
    }
    shake_view(f, kShakeFallScene, kShakeVelFallScene);
  }
}

// Runs for a drum whose charge is above 0, after drum_events() has advanced its spark timer. Order
// matters: the charge grows first, then sparks, shot and discharge are judged by the new value.
void drum_charge_events(GameFrame& f, FrameObject& d) {
  if (charge(d) >= kOwnCharge) {
    charge(d) += frame_units();
    // The "< kFire" guard lets a charge past 100 run on; without it a resting drum would be put
    // back to 100 every frame, firing again and never reaching 130.
    if (charge(d) < kFire && strike(d) == as_number(DrumStrike::at_rest)) charge(d) = kFire;
  }
  double& spark = value(d, P::drum_spark_timer);
  bool sparked = false;
  if (charge(d) < kSlowSparksBelow && spark >= kSlowSparkEvery) {
    // Takes off one interval and keeps the rest: at charge 3 a timer of 10.4 sparks and goes on
    // from 0.4. The three charge bands exclude each other, so a drum gives at most one spark a
    // frame.
    spark -= kSlowSparkEvery;
    sparked = true;
  }
  if (charge(d) >= kSlowSparksBelow && charge(d) < kFastSparksFrom && spark >= kMidSparkEvery) {
    spark -= kMidSparkEvery;
    sparked = true;
  }
  if (charge(d) >= kFastSparksFrom && spark >= kFastSparkEvery) {
    spark -= kFastSparkEvery;
    sparked = true;
  }
  if (sparked) {
    // Takes the tint's red, green and blue but keeps the drum's own alpha, since the tint's alpha
    // is 0. drum_events() sets the drum white again at its next start, so the tint is a brief
    // flicker.
    d.color = Color{kChargeTint.r, kChargeTint.g, kChargeTint.b, d.color.a};
    const int angle = random_int(kDrumSparkTurns) * kQuarterTurn;
    const int frame = kDrumSparkFrame + random_int(kDrumSparkLooks);
    const SparkPoint at = spark_point(d);
    DrumState& state = f.state<DrumState>();
    number_to_string_into(frame, state.number);
    number_to_string_into(angle, state.number2);
    spawn_effect_call(f, "Collisions", at.x, at.y,
                      property_text({"#Opacity,200,#SubOpacity,1600,AnimFrame,", state.number, ",Angle,", state.number2}),
                      {type_id::BossPart});
  }
  // The exact comparison matches the jump to exactly 100 above. The next frame's growth moves the
  // charge past it, so the shot is not repeated.
  if (charge(d) == kFire) {
    fire(f, d);
    value(d, P::drum_fired) = 1;
    if (story_number(f, HT_SLOT(), "vesh") == kFallScene) {
      start_cutscene_call(f, 2, {type_id::BossPart});
      // The tile code tests whether "nopower" is there, not its value, so even 0 stops wrench
      // blows from lighting tiles.
      f.scene_variables()->set_double_if_absent_cached(HT_SLOT(), "nopower", 0);
    }
  }
  if (charge(d) >= kDischarge) {
    // Puts the drum back to uncharged and without power before its effects run; it can be struck
    // again, but gains charge only after the tiles have powered it once more.
    for (alt::ValueSlot slot : {P::drum_fired, P::drum_charge, alt::BossPart::value17, alt::BossPart::value15, P::drum_power}) {
      value(d, slot) = 0;
    }
    discharge(f, d);
  }
}

// A strike on the drum: the protagonist's bolt turn names bolt 2.
bool struck(GameFrame& f) {
  std::string& interact = text(*first_of(f, type_id::Tavik), alt::Tavik::interact);
  if (interact != "2,roadblock") return false;
  interact.clear();
  return true;
}

void drum_events(GameFrame& f) {
  each_drum(f, [](FrameObject& d) { tint_isle_body(d, 255, 255, 255); });
  bool powered = false;
  each_drum(f, [&](FrameObject& d) {
    Sprite& s = sprite_of(d);
    if (value(d, P::drum_power) == 0) s.set_animation("Sozak Drum");
    if (value(d, P::drum_power) == 1) {
      s.set_animation("Sozak Drum 2");
      powered = true;
    }
  });
  if (powered) powered_sparks(f);
  // Has to come before the strike test below: a drum struck in this call keeps the struck state
  // until the next call, which moves it on to playing.
  each_drum(f, [](FrameObject& d) {
    if (strike(d) == as_number(DrumStrike::struck)) strike(d) = as_number(DrumStrike::playing);
  });
  if (struck(f)) {
    bool any = false;
    each_drum(f, [&](FrameObject& d) {
      // From the shot to the discharge, strikes are ignored and, if no other drum takes them, make
      // no sound.
      if (value(d, P::drum_fired) != 0 || charge(d) >= kFire) return;
      any = true;
      strike(d) = as_number(DrumStrike::struck);
      sprite_of(d).resume_animation();
      sprite_of(d).set_animation_speed(kStrikeSpeed);
      // A drum without power still plays the strike and its sound, but gains no charge.
      if (value(d, P::drum_power) == 1) charge(d) += 1;
    });
    if (any) play_sound_call(f, sound_id::doorway, 1.1, 0, -8, {type_id::BossPart});
  }
  bool rested = false;
  each_drum(f, [&](FrameObject& d) {
    // Checked before the charge step, so a drum at charge 5 or more whose strike ends here jumps
    // to 100 and fires in the same call.
    if (!shows(d, kStrikeEnd)) return;
    sprite_of(d).force_frame(kDrumRest);
    strike(d) = as_number(DrumStrike::at_rest);
    rested = true;
  });
  if (rested) play_sound_call(f, sound_id::door, 1.4, 0, -3, {type_id::BossPart});
  // A strike counts only while the protagonist turns the drum's bolt.
  if (value(protagonist(f), alt::Mother::move1) != special_state::bolt_turn) {
    each_drum(f, [](FrameObject& d) {
      // Letting go of the bolt early loses all the strikes: a charge of 4 falls to 0. From 100 on
      // the drum needs nobody at the bolt and runs on to its discharge.
      if (charge(d) < kFire) charge(d) = 0;
    });
  }
  each_drum(f, [&](FrameObject& d) {
    if (charge(d) <= 0) return;
    value(d, P::drum_spark_timer) += frame_units();
    drum_charge_events(f, d);
  });
  // Comes last so that a drum at rest ends the call on its rest frame, whatever animation the
  // power step above chose.
  each_drum(f, [](FrameObject& d) {
    if (strike(d) == as_number(DrumStrike::at_rest)) sprite_of(d).force_frame(kDrumRest);
  });
}

}  // namespace

// Tiles go before drums, so power from a tile lit in this call already selects the drum's
// animation and counts for a strike in the same call. Without scene variables neither step runs,
// as the tile step dereferences them.
void drum_and_tile_events(GameFrame& f) {
  if (f.scene_variables() == nullptr) return;
  flash_tile_events(f);
  drum_events(f);
}
