/*
 * Takes the object from its class pool, gives it back in dealloc, and forwards update to the
 * callback pump.
 */
#include "runtime/platform/steam_object.h"

#include "runtime/platform/steam.h"
#include "runtime/scene/object_pool.h"

void SteamObject::dealloc() { pool_delete(this); }

void SteamObject::update() { steam_run_callbacks(); }

SteamObject* new_steam_object(int x, int y, int type_id) {
  return pool_new<SteamObject>(x, y, type_id);
}
