// Named objects: kind-3 records of subtype "1" place the room's special objects by their code.
//
// Least body: nothing is placed. The full behaviour comes with the named-object placement of the
// rooms subsystem, which replaces this body in place.

#include "game/rooms/room_loading.h"

void place_named_object_record(GameFrame&, const RoomRecord&) {}
