#include "game/dialogue/dialogue.h"

#include "game/frames/event_kit.h"
#include "game/objects/object_types.h"

// Least body: the text goes over as it is, markup and all. The full behaviour (the tokenizer)
// comes with the dialogue boxes, which replace this file.
void skip_text(GameFrame& f) {
  FrameObject& anchor = *first_of(f, type_id::ViewAnchor);
  text(anchor, alt::ViewAnchor::dialogue_text_processed) =
      text(anchor, alt::ViewAnchor::dialogue_text);
}
