#pragma once
// Named alterable slots of the seven types whose slots have names: the vocabulary of property
// strings and scene data ("#opacity", "!animation"), and the names event code uses for those slots.
// Each type has a `Value` enum (alterable value slots) and, where it has named strings, a `String`
// enum (alterable string slots). Slots run from 0 without gaps. Complete and stable.
//
// One name starts with a digit ("4by3off" of Scroll); its constant is spelt with a leading '_'.

#include <cstdint>

namespace alt {

namespace Demo {  // type 3
enum Value : int32_t {
  uid = 0,
  id = 1,
  direction = 2,
  movex = 3,
  speedx = 4,
  movey = 5,
  speedy = 6,
  animstart = 7,
  animend = 8,
  nextanim = 9,
  shake = 10,
  width = 11,
  height = 12,
  destroy = 13,
  forceframe = 14,
  forceframe2 = 15,
  stopped = 16,
  variable = 17,
  staygrounded = 18,
  patrolrange = 19,
  patrolspeed = 20,
  movetime = 21,
  skip = 22,
  animspeed = 23,
  eyesfollow = 24,
  gravity = 25,
  fallspeed = 26,
  frametrigger = 27,
  frametriggerid = 28,
  frametriggerdone = 29,
  movex2 = 30,
  shaketime = 31,
};
constexpr int32_t kValueCount = 32;
enum String : int32_t {
  animation = 0,
  animwas = 1,
  patrol = 2,
};
constexpr int32_t kStringCount = 3;
}  // namespace Demo

namespace Randoms {  // type 33
enum Value : int32_t {
  xgo = 0,
  ygo = 1,
  id = 2,
  type = 3,
  value1 = 4,
  value2 = 5,
  value3 = 6,
  xy = 7,
  set = 8,
  value4 = 9,
  value5 = 10,
  grey = 11,
  value6 = 12,
  directional = 13,
  value7 = 14,
  damagetype = 15,
  water = 16,
  value8 = 17,
  value9 = 18,
  value10 = 19,
  value11 = 20,
  value12 = 21,
  cutscenemade = 22,
};
constexpr int32_t kValueCount = 23;
enum String : int32_t {
  string = 0,
  string2 = 1,
};
constexpr int32_t kStringCount = 2;
}  // namespace Randoms

namespace Mother {  // type 67
enum Value : int32_t {
  id = 0,
  type = 1,
  set = 2,
  hooks = 3,
  stop = 4,
  speed = 5,
  speed2 = 6,
  maxspeed = 7,
  maxfall = 8,
  x = 9,
  y = 10,
  air = 11,
  lockjump = 12,
  movestate = 13,
  autocrouch = 14,
  direction = 15,
  dirlock = 16,
  anilock = 17,
  multix = 18,
  multiy = 19,
  move1 = 20,
  move2 = 21,
  move3 = 22,
  move4 = 23,
  autoy = 24,
  freepos = 25,
  hurt = 26,
  invincible = 27,
  terrain = 28,
  slope = 29,
  cutscene = 30,
  correctx = 31,
  move5 = 32,
  water = 33,
  swim = 34,
  maxswim = 35,
  swimangle = 36,
  multiswim = 37,
  swimangle2 = 38,
  swimstart = 39,
  swimangle3 = 40,
  character = 41,
  character2 = 42,
  move6 = 43,
  move7 = 44,
  keepmusic = 45,
  liftbox = 46,
  jumped = 47,
  mousemoving = 48,
  animframe = 49,
  light = 50,
  stayroom = 51,
  willslope = 52,
  move8 = 53,
};
constexpr int32_t kValueCount = 54;
enum String : int32_t {
  movetext = 0,
};
constexpr int32_t kStringCount = 1;
}  // namespace Mother

namespace NPC {  // type 86
enum Value : int32_t {
  set = 0,
  id = 1,
  type = 2,
  vulnerable = 3,
  health = 4,
  maxhealth = 5,
  speed = 6,
  speed2 = 7,
  maxspeed = 8,
  maxfall = 9,
  width = 10,
  height = 11,
  x = 12,
  y = 13,
  decelerate = 14,
  gravity = 15,
  moving = 16,
  direction = 17,
  colliding = 18,
  enabled = 19,
  liftable = 20,
  stompable = 21,
  air = 22,
  variable = 23,
  invincible = 24,
  angle = 25,
  hurtful = 26,
  deathstyle = 27,
  seeme = 28,
  drop = 29,
  fall = 30,
  checkagainst = 31,
  weakangle = 32,
  hitplatform = 33,
  notenemy = 34,
  invincisound = 35,
  hardstomp = 36,
  hitby = 37,
  findplayer = 38,
  findinterval = 39,
  roller = 40,
  goodsight = 41,
  deathpause = 42,
  onscreen = 43,
  lastdamage = 44,
  cutscene = 45,
  stompedwait = 46,
  quads = 47,
  light = 48,
  usurper = 49,
  usurpy = 50,
  usurperlive = 51,
};
constexpr int32_t kValueCount = 52;
enum String : int32_t {
  data = 0,
  weaknesses = 1,
  memory = 2,
  weakmulti = 3,
  startpos = 4,
};
constexpr int32_t kStringCount = 5;
}  // namespace NPC

namespace Effects {  // type 87
enum Value : int32_t {
  set = 0,
  type = 1,
  life = 2,
  x = 3,
  y = 4,
  movespeed = 5,
  movedir = 6,
  opacity = 7,
  subopacity = 8,
  resize = 9,
  animdestroy = 10,
  death = 11,
  angle = 12,
  variable = 13,
  variable2 = 14,
  variable3 = 15,
  variable4 = 16,
  gravity = 17,
  variable5 = 18,
  variable6 = 19,
  damager = 20,
  cutscene = 21,
  slowdown = 22,
  variable7 = 23,
  variable8 = 24,
  cutscenemade = 25,
  dontdestroy = 26,
  fixheight = 27,
  fixwidth = 28,
  variable9 = 29,
};
constexpr int32_t kValueCount = 30;
enum String : int32_t {
  string = 0,
};
constexpr int32_t kStringCount = 1;
}  // namespace Effects

namespace Tavik {  // type 116
enum Value : int32_t {
  land = 0,
  nowall = 1,
  noledge = 2,
  autoaim = 3,
  shooting = 4,
  dive = 5,
  kickback = 6,
  red = 7,
  green = 8,
  blue = 9,
  idle = 10,
  offy = 11,
  hanger = 12,
  save = 13,
  stilltalking = 14,
  movechanger = 15,
  hopdown = 16,
  swimboost = 17,
  swimanim = 18,
  air = 19,
  drown = 20,
  ability = 21,
  bounce = 22,
  alt = 23,
  swingx = 24,
  swingy = 25,
  tinttype = 26,
  tintspeed = 27,
  tintsine = 28,
  tintdivide = 29,
  offx = 30,
  airfire = 31,
  quad = 32,
  quadno = 33,
  quadreserve = 34,
  quadmax = 35,
  quadactive = 36,
  quadactivated = 37,
  gas = 38,
  dropledge = 39,
  inground = 40,
  stepp = 41,
};
constexpr int32_t kValueCount = 42;
enum String : int32_t {
  interact = 0,
};
constexpr int32_t kStringCount = 1;
}  // namespace Tavik

namespace Scroll {  // type 161
enum Value : int32_t {
  x = 0,
  y = 1,
  gox = 2,
  goy = 3,
  shake = 4,
  shakevel = 5,
  left = 6,
  right = 7,
  top = 8,
  bottom = 9,
  speed = 10,
  shakevel2 = 11,
  xoff = 12,
  yoff = 13,
  mode = 14,
  modevar = 15,
  shaker = 16,
  forcex = 17,
  forcey = 18,
  shakerandx = 19,
  shakerandy = 20,
  skiproom = 21,
  _4by3off = 22,
  xofftavik = 23,
  yofftavik = 24,
  slidex = 25,
  slidey = 26,
  shakedir = 27,
  xparallax = 28,
  yparallax = 29,
  skiproom2 = 30,
  nosidecheck = 31,
  notfollowplayer = 32,
  skiproom3 = 33,
  nonewy = 34,
  nonewx = 35,
};
constexpr int32_t kValueCount = 36;
constexpr int32_t kStringCount = 0;
}  // namespace Scroll

}  // namespace alt
