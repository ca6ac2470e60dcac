#pragma once

#include "runtime/services.h"

namespace orsavel::runtime {

// The runtime entry: runs the program from its project header on this
// platform's toolkit and returns the process's exit status once it has ended.
// The program takes no command line; only the toolkit sees argv[0].
int run(const ProjectHeader& header, int argc = 0, char* argv[] = nullptr);

} // namespace orsavel::runtime
