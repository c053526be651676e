// The gas boss's hand-bomb: it arms with a flash, smoke and four sparks, beeps when its animation
// comes to the beeping frame, ticks faster after two seconds and explodes after three,
// shaking and flashing the screen and leaving two invisible blast bands (electric traps across the
// bomb's row and down its column) and four blue puffs that hurt.

#include <string>

#include "game/areas/area09/gas_boss.h"
#include "runtime/scene/number_text.h"
#include "game/kit/spawners.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/level_layers.h"
#include "runtime/scene/array_object.h"

namespace gas_boss {

namespace {

namespace E = alt::Effects;
namespace G = alt::Gadget;

// `variable2`: unarmed, then armed.
enum class BombStage : int { unarmed = 0, armed = 2 };

constexpr int kBeepFrame = 2;
constexpr double kFasterAt = 120, kFasterSpeed = 40, kExplodeAt = 180;
constexpr int kSparkCount = 4, kPuffCount = 4;
constexpr double kFirstSpark = 45, kDirectionStep = 90;
constexpr double kBlastShake = 35;
// The bands: across the bomb's 64-pixel row, 576 each side of the centre line; and down from 192,
// 32 right of the bomb, 1056 long.
constexpr double kRowHeight = 64, kHalfRow = 576, kColumnOffset = 32, kColumnTop = 192, kColumnLength = 1056;
constexpr int kBandFrame = 30;
constexpr int kBandTextColumn = 12;
constexpr double kBandValue21 = 250, kBandValue20 = -1;
constexpr Color kBandColour{87, 255, 255, 255};

void arm(GameFrame& f, Sprite& bomb) {
  value(bomb, E::variable2) = static_cast<int>(BombStage::armed);
  value(bomb, E::movespeed) = 0;
  value(bomb, E::angle) = 0;
  const double x = bomb.exact_x, y = bomb.exact_y;
  play_channel_sound_call(f, sound_id::boing, 0.9, x, 0, gas_boss_sound::bomb_channel, {type_id::Effects});
  play_sound_call(f, sound_id::hiss, 0.85, 0, -1, {type_id::Effects});
  bomb.set_angle(0);
  spawn_effect_call(f, "Front", x, y, property_text({"AnimFrame,12,#Opacity,200,#SubOpacity,800,Back"}),
                    {type_id::Effects});
  spawn_effect_call(f, "Front", x, y, property_text({"Animation,Smoke 2,Back"}), {type_id::Effects});
  double& direction = global_number(f, global_value::scratch_counter);
  direction = kFirstSpark;
  for (int k = 0; k < kSparkCount; ++k) {
    spawn_effect_call(
        f, "Text", x, y,
        property_text({"AnimFrame,5,Angle,800,#MoveSpeed,1200,#Resize,-800,#MoveDir,", number_to_string(direction)}),
        {type_id::Effects});
    direction += kDirectionStep;
  }
}

// One memory for every bomb: the beep comes in the first pass of a run of passes in which some
// bomb shows the beeping frame, from each bomb that shows it then.
void beep(GameFrame& f, Sprite& bomb) {
  if (value(bomb, E::variable2) != static_cast<int>(BombStage::armed) || bomb.get_frame() != kBeepFrame) return;
  if (!f.state<Area09State>().bomb_beep.starts_run(f.frame_counter)) return;
  play_sound_call(f, sound_id::save_written, 1.5, bomb.exact_x, -4, {type_id::Effects});
  spawn_effect_call(f, "Text", bomb.exact_x, bomb.exact_y,
                    "AnimFrame,122,#Opacity,150,#SubOpacity,1100,Back,Width*,0.3,Height*,0.3", {type_id::Effects});
}

std::string band_text(GameFrame& f) {
  Array* room_map = f.first_data<Array>(type_id::RoomMap);
  if (room_map == nullptr) return {};
  return value_to_string(room_map->get2(kBandTextColumn, trunc_i32(global_number(f, global_value::scratch_x))));
}

void blast_band(GameFrame& f, double x, double y, double width, float angle, const std::string& label) {
  Sprite& band = new_sprite(f, type_id::Gadget, x, y, level_layer::front);
  band.set_width(static_cast<float>(width));
  band.set_height(static_cast<float>(kRowHeight));
  band.set_angle(angle);
  value(band, G::kind) = gadget_kind::electric_trap;
  band.force_frame(kBandFrame);
  text(band, G::params) = label;
  value(band, G::value21) = kBandValue21;
  value(band, G::value20) = kBandValue20;
  band.color = Color{kBandColour.r, kBandColour.g, kBandColour.b, band.color.a};
  band.set_visible(false);
}

void explode(GameFrame& f, Sprite& bomb) {
  if (FrameObject* scroll = first_of(f, type_id::Scroll)) value(*scroll, alt::Scroll::shake) = kBlastShake;
  if (FrameObject* view = first_of(f, type_id::ViewAnchor)) {
    spawn_effect_call(f, "Text", view->exact_x, view->exact_y,
                      property_text({"#Type,16,AnimFrame,23,Width,1280,Height,720,#Death,2"}), {type_id::Effects});
  }
  const double x = bomb.exact_x, y = bomb.exact_y;
  spawn_effect_call(
      f, "Text", x, y,
      property_text({"AnimFrame,122,#Opacity,200,#SubOpacity,500,Back,#Resize,1500,Width*,0.5,Height*,0.5"}),
      {type_id::Effects});
  spawn_effect_call(f, "Front", x, y, property_text({"AnimFrame,12,#Opacity,200,#SubOpacity,800"}), {type_id::Effects});
  play_sound_call(f, sound_id::explosion, 0.85, x, -1, {type_id::Effects});
  play_sound_call(f, sound_id::electric, 0.65, 0, -3, {type_id::Effects});
  double& direction = global_number(f, global_value::scratch_counter);
  direction = 0;
  bomb.destroy();
  const double center = get(f, Key::center);
  const double row = trunc_i32(static_cast<float>(y) / static_cast<float>(kRowHeight)) * kRowHeight;
  const std::string label = band_text(f);
  const double left = trunc_i32(center - kHalfRow);
  blast_band(f, left, row, std::abs(center - left) * 2, 0, label);
  blast_band(f, trunc_i32(x + kColumnOffset), kColumnTop, kColumnLength, kQuarterTurn, label);
  for (int k = 0; k < kPuffCount; ++k) {
    spawn_random_call(f, "Front", x, y,
                      property_text({"!String,Blue Puff,#DamageType,1,#Value2,10,#Value4,800,#Value5,800,#Value3,",
                                     number_to_string(direction)}),
                      {type_id::Effects});
    direction += kDirectionStep;
  }
}

}  // namespace

void gas_boss_hand_bomb(GameFrame& f, FrameObject& bomb_object) {
  Sprite& bomb = sprite_of(bomb_object);
  if (value(bomb, E::variable2) == static_cast<int>(BombStage::unarmed)) arm(f, bomb);
  beep(f, bomb);
  if (value(bomb, E::variable) >= kFasterAt) bomb.set_animation_speed(static_cast<float>(kFasterSpeed));
  if (value(bomb, E::variable) >= kExplodeAt) explode(f, bomb);
}

}  // namespace gas_boss
