// The room sound loop: one looping background sound (wind, rain ...) on its own channel. Other
// code asks for it by writing a request into ViewAnchor string 7, "name,level,x,x,speed": the loop
// starts at -25 dB and moves towards level - 4 dB (rising 90 dB a second, falling 30), at the
// frequency speed + 1. An empty request fades the playing loop out and pauses it.

#include <string>

#include "game/kit/event_kit.h"
#include "game/kit/event_sounds.h"
#include "game/objects/object_types.h"
#include "game/rooms/rooms.h"
#include "game/rooms/sound_channels.h"
#include "runtime/platform/game_manager.h"
#include "runtime/platform/tokens.h"
#include "runtime/scene/hashtable.h"
#include "game/objects/alterable_names/level.h"

namespace {

// ViewAnchor value 33: 1 in the pass a new request is taken, 2 once its loop has started.
constexpr double kTaken = 1, kStarted = 2;

constexpr double kStartDb = -25;       // a new loop starts quiet and rises
constexpr double kFadeOutDb = -45;     // an empty request fades the old loop to here
constexpr double kLevelOffsetDb = 4;   // the request's level is 4 dB above the volume it asks for
constexpr double kRiseDbPerSecond = 90;
constexpr double kFallDbPerSecond = 30;

using alt::ViewAnchor::room_sound_level;
using alt::ViewAnchor::room_sound_target;
using alt::ViewAnchor::song_request;
using alt::ViewAnchor::song_request_state;
using alt::ViewAnchor::song_request_taken;

int request_field(const std::string& request, int n) { return string_to_int(get_token_default(request, n)); }

double target_of(const std::string& request) { return request_field(request, 2) - kLevelOffsetDb; }

// The loop's level as the channel's volume, lowered by the effects volume setting.
void apply_level(GameFrame& f, double level) {
  Hashtable* settings = f.settings();
  const double step = settings != nullptr ? settings->get_number_cached(HT_SLOT(), "setting3") : 0.0;
  sound_channels(f).volume(sound_channel::room_sound, level - volume_step_cut(step));
}

void start_room_sound(GameFrame& f, FrameObject& anchor) {
  SoundChannels& channels = sound_channels(f);
  double& state = value(anchor, song_request_state);
  if (state == kTaken && channels.playing(sound_channel::room_sound)) value(anchor, room_sound_target) = kFadeOutDb;
  const std::string& request = text(anchor, song_request);
  if (state != kTaken || request.empty()) return;
  state = kStarted;
  value(anchor, room_sound_level) = kStartDb;
  value(anchor, room_sound_target) = target_of(request);
  Hashtable* scene = f.scene_variables();
  if (scene == nullptr || effects_volume(f) <= 0) return;
  channels.play_looping(get_token_default(request, 1), sound_channel::room_sound);
  channels.mark(sound_channel::room_sound);
  apply_level(f, kStartDb);
  channels.frequency(sound_channel::room_sound, request_field(request, 5) + 1.0);
}

}  // namespace

void update_song_request(GameFrame& f) {
  FrameObject& anchor = *first_of(f, type_id::ViewAnchor);
  const std::string& request = text(anchor, song_request);
  std::string& taken = text(anchor, song_request_taken);
  if (taken != request) {
    taken = request;
    value(anchor, song_request_state) = kTaken;
    start_room_sound(f, anchor);
  }
  // The target follows the request text while it stays.
  if (taken == request && request.size() > 1) value(anchor, room_sound_target) = target_of(request);

  double& level = value(anchor, room_sound_level);
  const double target = value(anchor, room_sound_target);
  const double dt = game_manager().frame_time;
  if (target > level) {
    level += dt * kRiseDbPerSecond;
    if (level > target) level = target;
    apply_level(f, level);
  }
  if (level > target) {
    level -= dt * kFallDbPerSecond;
    apply_level(f, level);
    // No clamp: the level may end up to one step below the target, where the loop is paused.
    if (target >= level) sound_channels(f).pause(sound_channel::room_sound);
  }
}
