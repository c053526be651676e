#pragma once
// The constructors of the object classes, driven by a type's row (object_type_table.h): each takes
// a block from its class pool and builds an object of the row's type at (x, y) with the row's
// initial values. The per-type factories (factories.h) call these; tests and tools may too.

#include <cstdint>

#include "game/objects/object_type_table.h"

class FrameObject;
class Sprite;
class TiledBackdrop;
class NineSlice;
class TextHolder;
class Array;
class Hashtable;
class SteamObject;

// Sprites play the type's table from the installed content file and take its size from the row
// or, where the row fixes none, from the content file.
Sprite* construct_sprite(const ObjectTypeRow& row, int x, int y);
// Image and size come from the content file; the image is loaded at once.
TiledBackdrop* construct_tiled_backdrop(const ObjectTypeRow& row, int x, int y);
NineSlice* construct_nine_slice(const ObjectTypeRow& row, int x, int y);
TextHolder* construct_text_holder(const ObjectTypeRow& row, int x, int y);
Array* construct_array(const ObjectTypeRow& row, int x, int y);
Hashtable* construct_hashtable(const ObjectTypeRow& row, int x, int y);
SteamObject* construct_steam_object(const ObjectTypeRow& row, int x, int y);

// The constructor of the row's class; null only for the eight types that are never created.
FrameObject* construct_object(const ObjectTypeRow& row, int x, int y);

// What a constructor does when its class pool yields no block: it logs the line and ends the game
// with exit code 1. No factory returns null.
[[noreturn]] void object_pool_exhausted(int32_t type_id);
