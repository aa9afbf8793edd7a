#pragma once

#include "beta_window.h"
