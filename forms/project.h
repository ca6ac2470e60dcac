#pragma once

#include "runtime/services.h"

namespace orsavel::forms {

// The program as the runtime sees it: the main window, then the About box.
const runtime::ProjectHeader& project();

} // namespace orsavel::forms
