// Every action in one include, for screens that animate.
#pragma once

#include "engine/Action.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
