#pragma once

#include <functional>

/**
 * Optional progress callback of the file routines: receives the done share as a percentage
 * from 0 to 100. An empty function means "no callback".
 */
using TPercentEvent = std::function<void(double)>;
