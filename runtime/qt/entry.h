#pragma once

#include "runtime/services.h"

namespace orsavel::runtime::qt {

// Gives every window the program icon, both of its sizes.
void installProgramIcon();

// The runtime entry: runs the program from its project header and returns
// the process's exit status once the program has ended.
int run(int argc, char* argv[], const ProjectHeader& header);

} // namespace orsavel::runtime::qt
