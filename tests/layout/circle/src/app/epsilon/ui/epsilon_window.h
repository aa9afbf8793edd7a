#pragma once

#include "gamma_window.h"
