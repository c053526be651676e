// The dream creature (NPC kind 43): the enemy of the dream's four stages. The NPC is its logic
// box; a DreamCreatureBody naming it by its id is what shows. Its first pass makes the body and
// sets up the variant of the stage ("nmset"); every pass the body jitters, runs the variant of
// the stage at that moment (walker, flyer, column, crawler), and in its defeat (body state 4)
// breaks apart over five seconds; the body is placed on the NPC, flickers grey, shakes when hurt,
// and trails red puffs and afterimages. The defeat ends with "changedream", from which the dream
// moves on to its next stage.

#include <algorithm>
#include <string>

#include "game/areas/area10/area10.h"
#include "game/areas/area10/dream_kit.h"
#include "game/areas/owner_bodies.h"
#include "game/common/player_hold.h"
#include "game/kit/enemy_kind.h"
#include "game/kit/event_kit.h"
#include "game/kit/fight_tools.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/kit/state_steps.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/level_layers.h"
#include "game/objects/sounds.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"

namespace {

using dream_kit::Key;
using dream_kit::add;
using dream_kit::get;
using dream_kit::insert;
namespace N = alt::NPC;
namespace D = alt::DreamCreatureBody;

constexpr double kWidth = 30, kHeight = 140, kHealth = 1080, kDecelerate = 3500, kSpeed = 175;
constexpr double kBodyGrey = 32, kStartJitter = 0.2, kDefeatJitter = 0.8, kFlyerJitter = 0.1;
constexpr double kWalkerSpeed = 235, kWalkerSpeedPerScore = 30, kWalkerHop = 0.5, kWalkerFloor = 1376, kWalkerRise = -600;
constexpr double kFlyerBelowTop = 24, kRisingHeight = 20, kCrawlerSpeed = 20, kCrawlerWidth = 64, kCrawlerHeight = 32;
constexpr int kWalkerFrame = 6, kFlyerFrame = 5;
constexpr double kJitterStep = 1.5;
constexpr int kPauseSpread = 16, kPauseBelow = 10, kJitterSpread = 201, kJitterCentre = 100, kHurtReach = 8;
constexpr int kFlickerSpread = 96, kFlickerLow = 32, kFlickerHigh = 96;
constexpr double kPuffEvery = 0.14, kAfterimageEvery = 0.08, kPuffSpan = 80, kPuffHalf = 40;
constexpr int kPuffSpeedSpread = 150, kPuffSpeedMin = 50, kPuffRise = 120;
constexpr uint8_t kRedR = 254, kRedG = 14, kRedB = 14;
constexpr int kFlowerDrop = 11, kFlowerDropMin = 20, kFlowerSpeed = 50, kFlowerSpread = 193, kFlowerHalf = 96;
constexpr double kAfterimageRed = -1, kAfterimagePlain = -3, kDreamTouchBox = 8, kDreamTouchDamage = 10;
const char* const kWeakMulti = "0,0,0,0,0,0,0,0,0,0,-0.25";

// Defeat.
constexpr double kBlastsFrom = 2, kSecondSoundFrom = 2.75, kEnd = 5, kDefeatPuffEvery = 0.01;
constexpr double kDefeatPuffSpan = 128, kDefeatPuffHalf = 64, kDefeatPuffSpeed = 1500, kDefeatShake = 8;
constexpr int kDefeatPuffRise = 120, kDefeatPuffSpeedSpread = 500, kDefeatPuffAnimationSpeed = 25;
constexpr double kBurstY = 1360;
constexpr int kPoseFrameWalker = 6, kPoseFrameFlyer = 1, kPoseFrameColumn = 4, kPoseFrameCrawler = 1;

double view_width(GameFrame& f) { return global_number(f, global_value::view_width); }
double view_height(GameFrame& f) { return global_number(f, global_value::view_height); }

void set_grey(FrameObject& o, double level) {
  const uint8_t g = static_cast<uint8_t>(trunc_i32(level));
  o.color = Color{g, g, g, o.color.a};
}

void setup_dream_creature_variant(GameFrame& f, FrameObject& npc, Sprite& body) {
  Hashtable* s = f.scene_variables();
  if (s == nullptr) return;
  const auto stage_is = [&f](DreamStage stage) { return get(f, Key::stage) == as_number(stage); };
  if (stage_is(DreamStage::walker)) {
    value(npc, N::maxspeed) = kWalkerSpeed - kWalkerSpeedPerScore * story_number(f, HT_SLOT(), "harrik_score");
    value(npc, N::direction) = -1;
    value(npc, N::enabled) = 0;
    value(body, D::state) = 1;
    body.set_animation("Attack");
    body.force_frame(kWalkerFrame);
    body.stop_animation();
    value(body, D::state_timer) = kWalkerHop;
    value(body, D::target_x) = body.exact_x;
    value(body, D::target_y) = kWalkerFloor;
    value(body, D::variant_value_b) = kWalkerRise;
  }
  if (stage_is(DreamStage::flyer)) {
    value(body, D::state) = 0;
    value(body, D::jitter_amplitude) = kFlyerJitter;
    body.set_animation("Fly Charge");
    body.force_frame(kFlyerFrame);
    value(body, D::target_x) = view_width(f) * 0.5;
    value(body, D::target_y) = view_height(f) + kFlyerBelowTop;
    s->set_double_if_absent("vesh_x", npc.exact_x);
    s->set_double_if_absent("vesh_y", npc.exact_y);
    create_nightmare_segments(f, body);
  }
  if (stage_is(DreamStage::column)) {
    value(npc, N::enabled) = 0;
    value(body, D::target_y) = npc.exact_y;
    value(body, D::state) = 0;
    value(body, D::jitter_amplitude) = kStartJitter;
    body.set_animation("Tri Front");
    body.force_frame(1);
    body.set_animation_speed(0);
    value(body, D::height_factor) = kRisingHeight;
    body.color.a = 0;
  }
  if (stage_is(DreamStage::crawler)) {
    value(npc, N::direction) = -1;
    value(npc, N::enabled) = 1;
    value(npc, N::maxspeed) = kCrawlerSpeed;
    value(npc, N::height) = kCrawlerHeight;
    value(npc, N::width) = kCrawlerWidth;
    sprite_of(npc).set_height(static_cast<float>(kCrawlerHeight));
    sprite_of(npc).set_width(static_cast<float>(kCrawlerWidth));
    value(body, D::state) = 0;
    value(body, D::height_factor) = kRisingHeight;
    body.set_animation("Crawl");
    body.color.a = 0;
  }
}

void setup_dream_creature(GameFrame& f, FrameObject& npc) {
  Sprite& body = new_sprite(f, type_id::DreamCreatureBody, npc.x, npc.y, level_layer::sprites);
  value(body, D::npc_id) = value(npc, N::id);
  value(body, D::jitter_amplitude) = kStartJitter;
  value(body, D::jitter_x) = 1;
  value(body, D::height_factor) = 1;
  set_grey(body, kBodyGrey);
  if (FrameObject* tavik = first_of(f, type_id::Tavik)) body.move_behind(*tavik);
  value(npc, N::width) = kWidth;
  value(npc, N::height) = kHeight;
  value(npc, N::enabled) = 1;
  value(npc, N::maxhealth) = kHealth;
  value(npc, N::health) = value(npc, N::maxhealth);
  value(npc, N::deathstyle) = 1;
  value(npc, N::decelerate) = kDecelerate;
  value(npc, N::maxspeed) = kSpeed;
  value(npc, N::vulnerable) = 1;
  value(npc, N::usurper) = 0;
  sprite_of(npc).set_width(static_cast<float>(kWidth));
  sprite_of(npc).set_height(static_cast<float>(kHeight));
  text(npc, N::weaknesses).clear();
  text(npc, N::weakmulti) = kWeakMulti;
  setup_dream_creature_variant(f, npc, body);
}

void roll_dream_body_jitter(FrameObject& body) {
  if (value(body, D::jitter_clock) < 0) return;
  value(body, D::jitter_pause) = random_int(kPauseSpread) - kPauseBelow;
  value(body, D::jitter_clock) -= kJitterStep;
  value(body, D::jitter_x) = (random_int(kJitterSpread) - kJitterCentre) / 100.0 * value(body, D::jitter_amplitude);
}

using VariantStep = void (*)(GameFrame&, FrameObject& npc, FrameObject& body);
constexpr StateStep<DreamStage, VariantStep> kVariants[] = {
    {DreamStage::walker, run_dream_variant1},
    {DreamStage::flyer, run_dream_variant2},
    {DreamStage::column, run_dream_variant3},
    {DreamStage::crawler, run_dream_variant4},
};

void run_dream_creature_body(GameFrame& f, FrameObject& npc, FrameObject& body) {
  if (value(body, D::jitter_pause) > 0) value(body, D::jitter_pause) -= frame_units();
  if (value(body, D::jitter_pause) <= 0) {
    value(body, D::jitter_clock) += frame_units();
    roll_dream_body_jitter(body);
  }
  const double stage = get(f, Key::stage);
  if (stage == std::trunc(stage)) run_state_step(kVariants, state_in<DreamStage>(stage), f, npc, body);
  if (value(body, D::state) == kDreamDefeated) {
    value(body, D::state_timer) += dt();
    value(body, D::jitter_amplitude) = kDefeatJitter;
    run_dream_creature_defeat(f, npc, body);
  }
}

bool linked(const FrameObject& npc, const FrameObject& body) { return value(body, D::npc_id) == value(npc, N::id); }

void place_dream_body(FrameObject& npc, FrameObject& body) {
  if (!linked(npc, body)) return;
  Sprite& b = sprite_of(body);
  const double x = round_half_up(value(npc, N::x)), y = round_half_up(value(npc, N::y));
  b.set_position(x, y);
  b.set_width(static_cast<float>(2.0 * b.image_width() * (value(npc, N::direction) + value(body, D::jitter_x))));
  b.set_height(static_cast<float>(2.0 * b.image_height() * value(body, D::height_factor)));
  const double grey = std::clamp(random_int(kFlickerSpread), kFlickerLow, kFlickerHigh);
  set_grey(b, grey);
  if (npc_hurt(npc)) jitter_body(b, x, y, kHurtReach);
  if (value(npc, N::health) <= 0) b.destroy();
}

// The body's pose on the pass an afterimage copies it.
struct DreamPose {
  Value animation;
  double frame, width, height, angle;
};

void spawn_dream_afterimage(GameFrame& f, FrameObject& npc, FrameObject& body, const DreamPose& pose) {
  const bool plain = value(body, D::afterimage_plain) == 1;
  if (!plain && value(body, D::afterimage_plain) != 0) return;
  Sprite& image = new_sprite(f, type_id::DreamCreatureBody, round_half_up(value(npc, N::x)), round_half_up(value(npc, N::y)),
                             level_layer::back);
  value(image, D::npc_id) = plain ? kAfterimagePlain : kAfterimageRed;
  image.set_animation_value(pose.animation);
  image.force_frame(trunc_i32(pose.frame));
  image.stop_animation();
  image.set_width(static_cast<float>(pose.width));
  image.set_height(static_cast<float>(pose.height));
  image.set_angle(static_cast<float>(pose.angle));
  if (!plain) image.color = Color{kRedR, kRedG, kRedB, image.color.a};
}

void emit_dream_trails(GameFrame& f, FrameObject& npc, FrameObject& body, const DreamPose& pose) {
  DreamState& dream = f.state<DreamState>();
  if (dream.red_puffs.due(f.total_time, kPuffEvery)) {
    const int speed = random_int(kPuffSpeedSpread) + kPuffSpeedMin;
    const double y = round_half_up(value(npc, N::y)) - random_int(kPuffRise);
    const double x = round_half_up(value(npc, N::x)) - kPuffHalf + random_int(trunc_i32(kPuffSpan));
    spawn_effect_call(f, "Back", x, y, concat_string_number("Animation,Red Puff,#MoveDir,-90,#MoveSpeed,", speed),
                      {type_id::Effects});
  }
  if (dream.afterimages.due(f.total_time, kAfterimageEvery)) spawn_dream_afterimage(f, npc, body, pose);
}

void capture_dream_body_pose(GameFrame& f, FrameObject& npc, FrameObject& body) {
  if (!linked(npc, body)) return;
  Sprite& b = sprite_of(body);
  DreamPose pose{Value(), static_cast<double>(b.get_frame()), b.get_width(), b.get_height(), b.get_angle()};
  pose.animation.set_string(b.get_animation_name());
  emit_dream_trails(f, npc, body, pose);
}

// --- the defeat ---

void hold_defeat_pose(GameFrame& f, FrameObject& npc, Sprite& body) {
  const auto pose = [&body](const char* animation, int frame) {
    body.set_animation(animation);
    body.force_frame(frame);
  };
  if (in_dream_stage(f, DreamStage::walker)) {
    pose("Attack", kPoseFrameWalker);
    body.stop_animation();
  }
  if (in_dream_stage(f, DreamStage::flyer)) pose("Fly Charge", kPoseFrameFlyer);
  if (in_dream_stage(f, DreamStage::column)) pose("Tri Front", kPoseFrameColumn);
  if (in_dream_stage(f, DreamStage::crawler)) {
    body.force_frame(kPoseFrameCrawler);
    value(npc, N::moving) = 0;
    // The crawler's defeat skips the first two seconds and holds the protagonist at once.
    if (value(body, D::state_timer) < kBlastsFrom) {
      value(body, D::state_timer) = kBlastsFrom;
      {
        SelectionGuard all(f, {type_id::NPC, type_id::DreamCreatureBody}, SelectionStart::select_all);
        f.params.count = 0;
        zero_player_state(f);
        f.params.count = 0;
        lock_player(f);
      }
      change_music_call(f, 0, 1, 0.5, 0, {type_id::NPC, type_id::DreamCreatureBody});
      value(protagonist(f), alt::Mother::anilock) = 0;
    }
  }
}

void spawn_dream_defeat_puff(GameFrame& f) {
  InstanceList& bodies = f.instances(type_id::DreamCreatureBody);
  FrameObject* b = first_selected(bodies);
  if (b == nullptr) b = first_of(f, type_id::DreamCreatureBody);
  const int dy = random_int(kDefeatPuffRise);
  const int dx = random_int(trunc_i32(kDefeatPuffSpan));
  Sprite* puff = make_effect(f, b->exact_x - kDefeatPuffHalf + dx, b->exact_y - dy, level_layer::sprites);
  puff->set_animation("Blue Puff");
  puff->set_animation_speed(kDefeatPuffAnimationSpeed);
  value(*puff, alt::Effects::movespeed) = kDefeatPuffSpeed + random_int(kDefeatPuffSpeedSpread);
  value(*puff, alt::Effects::movedir) = -90;
  puff->color = Color{0, 0, 0, puff->color.a};
  FrameObject& scroll = *first_of(f, type_id::Scroll);
  shake_view(scroll, kDefeatShake, kDefeatShake);
  for_each_selected(bodies, [](FrameObject& body) { value(body, D::afterimage_plain) = 1; });
}

void run_dream_defeat_blasts(GameFrame& f, FrameObject& body) {
  DreamState& dream = f.state<DreamState>();
  FrameObject& anchor = *first_of(f, type_id::ViewAnchor);
  if (dream.defeat_flash.starts_run(f.frame_counter)) {
    dream_effect(f, "Collisions", anchor.exact_x, anchor.exact_y,
                 "AnimFrame,23,Width,1280,Height,720,#Type,16,#Opacity,60,Opacity,60,#SubOpacity,60,Filter,255");
    dream_sound(f, sound_id::clank, 0.55, 0, -4);
  }
  if (value(body, D::state_timer) >= kSecondSoundFrom && dream.defeat_second_sound.starts_run(f.frame_counter)) {
    dream_sound(f, sound_id::discovery, 0.65, 0, -6);
  }
  if (dream.defeat_puffs.due(f.total_time, kDefeatPuffEvery)) {
    spawn_dream_defeat_puff(f);
    spawn_dream_defeat_puff(f);
  }
}

void end_dream_creature(GameFrame& f, FrameObject& npc, FrameObject& body) {
  dream_sound(f, sound_id::bounce, 0.5, 0, -6);
  FrameObject& anchor = *first_of(f, type_id::ViewAnchor);
  dream_effect(f, "Collisions", anchor.exact_x, anchor.exact_y,
               "AnimFrame,23,Width,1280,Height,720,#Type,16,#Opacity,80,Opacity,80,#SubOpacity,40");
  const double middle = (body.get_box_edge(BoxEdge::top) + body.get_box_edge(BoxEdge::bottom)) / 2.0;
  dream_effect(f, "Front", npc.exact_x, middle,
               "AnimFrame,7,Width*,0.4,Height*,0.4,#Resize,500,#SubOpacity,400,#Opacity,800,Filter,0");
  dream_effect(f, "Back", view_width(f) * 0.5, kBurstY, "AnimFrame,12,#Life,1,#Death,5,Filter,0");
  insert(f, Key::change, 0);
  body.destroy();
  npc.destroy();
  for_each_instance(f, type_id::Gadget, [](FrameObject& g) {
    if (value(g, alt::Gadget::kind) == gadget_kind::nightmare_segment) g.destroy();
  });
}

}  // namespace


void dream_effect(GameFrame& f, const char* layer, double x, double y, const std::string& list) {
  spawn_effect_call(f, layer, x, y, list, {type_id::NPC, type_id::DreamCreatureBody});
}

void dream_hit_box(GameFrame& f, double x, double y, double w, double h, double damage) {
  Sprite& hit = *make_random(f, x, y, level_layer::sprites);
  hit.set_width(static_cast<float>(w));
  hit.set_height(static_cast<float>(h));
  value(hit, alt::Randoms::HitBox::damage) = damage;
  value(hit, alt::Randoms::HitBox::target) = hit_target::protagonist;
}

void dream_contact_box(GameFrame& f) {
  FrameObject& box = protagonist(f);
  dream_hit_box(f, box.exact_x, box.exact_y - sprite_of(box).get_height() / 2.0, kDreamTouchBox, kDreamTouchBox, kDreamTouchDamage);
}

bool fade_in_dream_body(FrameObject& body) {
  double& factor = value(body, D::height_factor);
  factor -= factor * 3 * dt() + dt();
  body.color.a = alpha_byte((1 - (factor - 1) / (kRisingHeight - 1)) * kOpaque);
  if (factor > 1) return false;
  factor = 1;
  body.color.a = kOpaque;
  return true;
}

void shed_dream_flower(GameFrame& f, double x, double y) {
  if (f.scene_variables() == nullptr) return;
  insert(f, Key::flower, 0);
  add(f, Key::flower, frame_units());
  if (get(f, Key::flower) < 0) return;
  add(f, Key::flower, -(random_int(kFlowerDrop) + kFlowerDropMin));
  const int speed = random_int(kFlowerSpeed) + kFlowerSpeed;
  const double fy = y - kFlowerHalf + random_int(kFlowerSpread);
  const double fx = x - kFlowerHalf + random_int(kFlowerSpread);
  dream_effect(f, "Front", fx, fy,
               concat_string_number("Animation,Default3,AnimFrame,55,#MoveDir,-90,#MoveSpeed,", speed) +
                   ",Width,4,Height,4,#Resize,200,#Opacity,200,#SubOpacity,350,#Angle,400");
}

void start_dream_defeat(FrameObject& body) {
  value(body, D::state) = kDreamDefeated;
  value(body, D::state_timer) = 0;
}

void clear_dream_attacks(GameFrame& f) {
  for_each_instance(f, type_id::Randoms, [](FrameObject& r) {
    if (value(r, alt::Randoms::type) == random_type::generator &&
        value(r, alt::Randoms::Generator::kind) == generator_kind::fire_wave) {
      r.destroy();
    }
  });
  for_each_instance(f, type_id::Effects, [](FrameObject& e) {
    if (value(e, alt::Effects::type) == effect_kind::homing_red_shot) value(e, alt::Effects::variable9) = 1;
  });
}

void run_dream_creature_defeat(GameFrame& f, FrameObject& npc, FrameObject& body) {
  clear_dream_attacks(f);
  hold_defeat_pose(f, npc, sprite_of(body));
  if (value(body, D::state_timer) >= kBlastsFrom) run_dream_defeat_blasts(f, body);
  if (value(body, D::state_timer) >= kEnd) end_dream_creature(f, npc, body);
}

void run_dream_creature(GameFrame& f, FrameObject& npc) {
  if (npc_is_new(npc)) {
    set_state(value(npc, N::set), NpcSetup::set_up);
    setup_dream_creature(f, npc);
  }
  with_kept(
      f, type_id::DreamCreatureBody, SelectionStart::keep, [&npc](FrameObject& b) { return linked(npc, b); },
      [&](InstanceList& bodies) { run_dream_creature_body(f, npc, *first_selected(bodies)); });
  if (value(npc, N::enabled) == 0 && in_dream_stage(f, DreamStage::walker)) {
    value(npc, N::x) = npc.exact_x;
    value(npc, N::y) = npc.exact_y;
  }
  // A body destroyed earlier in the update (by the defeat, or by the placing at health 0) stays in
  // its list to the pass's end: it is still placed, and its pose still leaves its last trails.
  for_each_instance(f, type_id::DreamCreatureBody, [&](FrameObject& body) { place_dream_body(npc, body); });
  for_each_instance(f, type_id::DreamCreatureBody, [&](FrameObject& body) { capture_dream_body_pose(f, npc, body); });
}
