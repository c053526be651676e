/*
 * Gives the menu routines one set of helpers that work both on the title and in play. Layers,
 * sounds, item counts and speech bubbles are chosen by comparing the current frame's index with
 * kStartFrameIndex, so callers needn't know where they run. The rest supplies the menus' time
 * step, the cached loot keys of the current area, and the pulse rings that update_pulse_pieces
 * later fades and grows.
 */
#include "game/menus/menu_support.h"

#include "game/kit/function_groups.h"
#include "game/objects/level_layers.h"
#include "game/objects/start_layers.h"
#include "game/title/title.h"

#include "game/objects/alterable_names/world_objects.h"

#include "runtime/platform/game_manager.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"

namespace menu {

namespace {
// The limiter's rate before the first pass sets it.
constexpr int kUnsetRateFallback = 60;
}  // namespace

int hud_layer(const GameFrame& f) {
  return f.current_frame_index == kStartFrameIndex ? static_cast<int>(start_layer::hud) : static_cast<int>(level_layer::hud);
}

int top_layer(const GameFrame& f) {
  return f.current_frame_index == kStartFrameIndex ? static_cast<int>(start_layer::top) : static_cast<int>(level_layer::top);
}

void play_sound(GameFrame& f, sound_id::SoundId sound, double frequency, double x, double volume) {
  if (f.current_frame_index == kStartFrameIndex) {
    numbers_call(f, play_sound_start, {}, {static_cast<double>(sound), frequency, x, volume, 0}, 4);
  } else {
    play_sound_call(f, sound, frequency, x, volume);
  }
}

void play_channel_sound(GameFrame& f, sound_id::SoundId sound, double frequency, double x, double volume,
                        sound_channel::SoundChannel channel, std::initializer_list<int> saved) {
  if (f.current_frame_index == kStartFrameIndex) {
    numbers_call(f, play_channel_sound_start, saved,
                 {static_cast<double>(sound), frequency, x, volume, static_cast<double>(sound_channel::number(channel))}, 5);
  } else {
    play_channel_sound_call(f, sound, frequency, x, volume, channel, saved);
  }
}

void count_stack_slot_item(GameFrame& f, double item) {
  if (f.current_frame_index == kStartFrameIndex) {
    count_stack_slot_item_start_call(f, item);
  } else {
    count_stack_slot_item_call(f, item);
  }
}

void show_speech_bubble(GameFrame& f, const std::string& key) {
  if (f.current_frame_index == kStartFrameIndex) {
    show_speech_bubble_start_call(f, key);
  } else {
    show_speech_bubble_call(f, key);
  }
}

double dt() {
  GameManager& gm = game_manager();
  // With a time scale of 0 the measured frame time is passed over, and a step is computed from the
  // limiter's rate at a scale of 1 instead.
  if (gm.time_scale != 0.0f) return gm.frame_time;
  const int rate = gm.limiter.rate > 0 ? gm.limiter.rate : kUnsetRateFallback;
  return frame_delta_time(rate, gm.frames != nullptr ? gm.frames->frame_counter : 0, 1.0f);
}

void follow_width(FrameObject& o) {
  const double w = image_width(o);
  // An image without width would make the division below fail, so the height is left alone.
  // Otherwise a 200 by 50 image drawn 400 wide becomes 100 high.
  if (w == 0) return;
  hud::set_height(o, image_height(o) * (static_cast<double>(width(o)) / w));
}

// Needs a LocationObject in the frame, as the first one is dereferenced without a test.
const std::string& area_key(GameFrame& f) { return text(*first_of(f, type_id::LocationObject), alt::LocationObject::area); }

namespace {
MenuState& loot_keys(GameFrame& f) {
  MenuState& state = f.state<MenuState>();
  const std::string& area = area_key(f);
  // The empty test covers the first call, when an area with an empty name would match the stored
  // one. Both keys are rebuilt together so they can't name different areas. Callers get references
  // into this state, so a kept reference reads differently once the area has changed.
  if (state.loot_key.empty() || state.loot_area != area) {
    state.loot_area = area;
    state.loot_key = area + "_loot";
    state.loots_key = area + "_loots";
  }
  return state;
}
}  // namespace

const std::string& area_loot_key(GameFrame& f) { return loot_keys(f).loot_key; }
const std::string& area_loots_key(GameFrame& f) { return loot_keys(f).loots_key; }

Sprite& create_pulse_ring(GameFrame& f, double x, double y, int frame, double opacity, double fade, double growth) {
  Sprite& ring = hud::create_piece(f, x, y, hud_layer(f), hud_piece_kind::pulse_ring);
  hud::show_frame(ring, "LastInterface", frame);
  // These three values drive the ring from here on. With a fade of 0 it never fades out, and with
  // a growth of 0 it keeps its size.
  value(ring, alt::HudPiece::PulseRing::opacity) = opacity;
  value(ring, alt::HudPiece::PulseRing::fade) = fade;
  value(ring, alt::HudPiece::PulseRing::growth) = growth;
  return ring;
}

void pulse_behind_marker(GameFrame& f, RepeatClock& pulse, double x, double y, int frame, double opacity, double growth) {
  Hashtable* table = scene(f);
  if (table == nullptr || table->get_number_cached(HT_SLOT(), "menucreation") < kPulseFrom) return;
  FrameObject* marker = nullptr;
  for_each_instance(f, type_id::Effects, [&](FrameObject& o, int) {
    if (marker == nullptr && value(o, alt::Effects::type) == effect_kind::page_marker) marker = &o;
  });
  // The marker is tested first, so the clock isn't started or used up while there is none, and the
  // first ring comes as soon as a marker is found.
  if (marker == nullptr || !pulse.due(f.total_time, kPulsePeriod)) return;
  // At an opacity of 100 a ring lasts 0.4 s, longer than the 0.25 s period, so two can overlap.
  create_pulse_ring(f, x, y, frame, opacity, kPulseFade, growth).move_behind(*marker);
}

// Uses the box edges and not the position, so the result doesn't depend on where the sprite's
// origin lies. Dividing by 2.0 keeps half pixels: edges 100 and 141 give 120.5.
double centre_x(const FrameObject& o) { return (o.get_box_edge(BoxEdge::left) + o.get_box_edge(BoxEdge::right)) / 2.0; }
double centre_y(const FrameObject& o) { return (o.get_box_edge(BoxEdge::top) + o.get_box_edge(BoxEdge::bottom)) / 2.0; }

}  // namespace menu
