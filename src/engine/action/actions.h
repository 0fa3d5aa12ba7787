// Every action in one include, for code that builds its own sequences.
#pragma once

#include "engine/action/action.h"
#include "engine/action/composite_actions.h"
#include "engine/action/ease_actions.h"
#include "engine/action/instant_actions.h"
#include "engine/action/look_actions.h"
#include "engine/action/move_actions.h"
#include "engine/action/transform_actions.h"
