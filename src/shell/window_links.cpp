#include "context.h"
#include "shell/main_window.h"

namespace qv {

// Each page and dialog adds its entry here when it becomes part of the tool.
WindowLinks DefaultWindowLinks() { return {}; }

}  // namespace qv
