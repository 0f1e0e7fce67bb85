#pragma once
// Every timed action, for screens that script their nodes.

#include "engine/scene/action.h"
#include "engine/scene/easing.h"
#include "engine/scene/frame_animation.h"
#include "engine/scene/instant_actions.h"
#include "engine/scene/interval_actions.h"
