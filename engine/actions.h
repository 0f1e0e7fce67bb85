#pragma once
// Every timed action, for screens that script their nodes.

#include "engine/action.h"
#include "engine/easing.h"
#include "engine/frame_animation.h"
#include "engine/instant_actions.h"
#include "engine/interval_actions.h"
