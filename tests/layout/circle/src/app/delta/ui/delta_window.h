#pragma once

#include "delta_logic.h"
#include "epsilon_window.h"
