#pragma once
// The mode's own sounds, made once and kept in the resources: a tone for each lamp (a
// rising triad, so the order can be played by ear), the buzzer of a wrong tap and the
// doors' rumble.
#include "platform/audio/audio_clip.h"

namespace guess_order_content {

ko::AudioClipPtr LampTone(int index);  // index 0..2
ko::AudioClipPtr WrongBuzz();
ko::AudioClipPtr DoorRumble();

}  // namespace guess_order_content
