#pragma once

#include "delta_window.h"
