// Without the Windows taskbar, the window manager decides which windows it lists.
#include "taskbar.h"

namespace quorvex::platform {

void KeepOffTaskbar(void *) { }

}
