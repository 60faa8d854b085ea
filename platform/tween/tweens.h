#pragma once
// Everything a component needs to start, shape and end tweens.
#include "platform/tween/ease.h"
#include "platform/tween/text_typing.h"
#include "platform/tween/transform_tweens.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_system.h"
#include "platform/tween/tween_to.h"
#include "platform/tween/ui_tweens.h"
