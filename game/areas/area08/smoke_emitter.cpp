// The smoke a scene raises from one actor, the source, and the burst that blows it up. The scene
// drives both with its scene keys: "smokin" is the puff clock (a puff is due while it is 0 or
// more), "smokin2" doubles the rate with a purple puff beside each tinted one, "smokin_s" is the
// hiss clock; the room runs the emitter while "smokin3" is absent and the burst once on "smokin4".

#include <string>

#include "game/areas/area08/area08.h"
#include "game/areas/home/home.h"
#include "game/kit/event_kit.h"
#include "game/kit/function_groups.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/number_text.h"

namespace {

constexpr double kPuffTicks = 8, kFastPuffTicks = 4;
constexpr int kBurstClouds = 4, kBurstDebris = 10, kBurstPuffs = 4;

struct Jitter {
  int dy, dx;
};
Jitter draw_jitter() {
  const int dy = random_int(97);
  const int dx = random_int(65);
  return {dy, dx};
}

int puff_speed() { return random_int(200) + 100; }

void rising_puff(GameFrame& f, const FrameObject& source, double puff_offset, const char* head) {
  const int s = puff_speed();
  const Jitter j = draw_jitter();
  spawn_effect_call(f, "Back", source.exact_x - puff_offset + j.dx, source.exact_y - j.dy, property_text({head, number_to_string(s)}));
}

void smoke_emitter(GameFrame& f, Hashtable& scene, const FrameObject& source, double puff_offset) {
  if (scene.get_number_cached(HT_SLOT(), "smokin") >= 0 && !scene.has_cached(HT_SLOT(), "smokin2")) {
    scene.sub_double_cached(HT_SLOT(), "smokin", kPuffTicks);
    rising_puff(f, source, puff_offset,
                "Animation,Default2,AnimFrame,107,Width*,0.2,Height*,0.2,#Angle,20,Opacity,50,#Opacity,50,"
                "Filter,13064191,#SubOpacity,60,#MoveDir,-90,#MoveSpeed,");
  }
  if (scene.get_number_cached(HT_SLOT(), "smokin") >= 0 && scene.has_cached(HT_SLOT(), "smokin2")) {
    scene.sub_double_cached(HT_SLOT(), "smokin", kFastPuffTicks);
    rising_puff(f, source, puff_offset,
                "Animation,Default2,AnimFrame,107,Width*,0.2,Height*,0.2,#Angle,20,Opacity,50,Filter,13064191,"
                "#Opacity,50,#SubOpacity,60,#MoveDir,-90,#MoveSpeed,");
    rising_puff(f, source, puff_offset, "Animation,Purple Puff,Opacity,50,#MoveDir,-90,#MoveSpeed,");
  }
}

// --- the burst: every piece on "Sprites" at the source, jittered after its own numbers ---

void burst_piece(GameFrame& f, const FrameObject& source, const std::string& list) {
  const Jitter j = draw_jitter();
  spawn_effect_call(f, "Sprites", source.exact_x - 32 + j.dx, source.exact_y - j.dy, list);
}

void burst_cloud(GameFrame& f, const FrameObject& source, int speed, int direction) {
  const int angle = random_int(20) + 20;
  burst_piece(f, source,
              property_text({"Animation,Default2,AnimFrame,107,Width*,0.45,Height*,0.45,#Resize,-50,#Angle,",
                             number_to_string(angle), ",Opacity,70,#Opacity,70,Filter,13064191,#SubOpacity,40,#MoveDir,",
                             number_to_string(direction), ",#SlowDown,1000,#MoveSpeed,", number_to_string(speed)}));
}

// Two clouds, a fast one and a slower one, up and to one side (`left`).
void burst_clouds(GameFrame& f, const FrameObject& source, bool left) {
  for (int i = 0; i < 2; ++i) {
    const int speed = i == 0 ? random_int(700) + 700 : random_int(200) + 300;
    const int direction = left ? random_int(60) - 160 : -20 - random_int(60);
    burst_cloud(f, source, speed, direction);
  }
}

void burst_debris(GameFrame& f, const FrameObject& source) {
  for (int i = 0; i < 2; ++i) {
    const int gravity = -400 - random_int(1000);
    const int direction = i == 0 ? random_int(700) - 800 : 800 - random_int(700);
    const int angle = random_int(100) - 50;
    burst_piece(f, source,
                property_text({"AnimFrame,44,#Angle,", number_to_string(angle), ",#Opacity,300,Filter,13064191,#SubOpacity,120,#MoveDir,",
                               number_to_string(direction), ",#MoveSpeed,-2500,#Gravity,", number_to_string(gravity)}));
  }
}

void burst_puff(GameFrame& f, const FrameObject& source) {
  const int speed = random_int(200) + 300;
  const int direction = -20 - random_int(140);
  burst_piece(f, source,
              property_text({"Animation,Purple Puff,#MoveDir,", number_to_string(direction), ",#SlowDown,1000,AnimSpeed,4,#MoveSpeed,",
                             number_to_string(speed)}));
}

}  // namespace

void smoke_emitter_events(GameFrame& f, int source_type, double puff_offset) {
  Hashtable* scene = f.scene_variables();
  if (scene == nullptr) return;
  if (scene->has_cached(HT_SLOT(), "smokin")) {
    scene->add_double_cached(HT_SLOT(), "smokin", frame_units());
    smoke_emitter(f, *scene, *first_of(f, source_type), puff_offset);
  }
  if (scene->has_cached(HT_SLOT(), "smokin_s")) {
    scene->add_double_cached(HT_SLOT(), "smokin_s", frame_units());
    smoke_sound_step(f);
  }
}

void smoke_burst(GameFrame& f, int source_type) {
  const FrameObject& source = *first_of(f, source_type);
  for (int i = 0; i < kBurstClouds; ++i) burst_clouds(f, source, false);
  for (int i = 0; i < kBurstClouds; ++i) burst_clouds(f, source, true);
  for (int i = 0; i < kBurstDebris; ++i) burst_debris(f, source);
  for (int i = 0; i < kBurstPuffs; ++i) burst_puff(f, source);
}
