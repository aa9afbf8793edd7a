#pragma once

#include "alpha_window.h"
#include "beta_logic.h"
