#pragma once
// The achievements object (object type 16): a frame object with no fields of its own that keeps
// Steam's callbacks flowing. The START frame creates it once and it survives every frame change;
// the frames class updates it once per pass. Event code grants achievements through
// set_steam_achievement (runtime/platform/steam.h).

#include "runtime/scene/frame_object.h"

class SteamObject : public FrameObject {
 public:
  SteamObject(int x, int y, int type_id) : FrameObject(x, y, type_id) {}
  ~SteamObject() override = default;

  void dealloc() override;
  // Runs Steam's callback pump when Steam is present; nothing otherwise.
  void update();
};

// A SteamObject from its class pool.
SteamObject* new_steam_object(int x, int y, int type_id);
