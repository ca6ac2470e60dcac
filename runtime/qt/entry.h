#pragma once

#include "runtime/services.h"

namespace orsavel::runtime::qt {

// Gives every window the program icon, both of its sizes.
void installProgramIcon();

} // namespace orsavel::runtime::qt
