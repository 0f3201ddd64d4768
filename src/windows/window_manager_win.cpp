// Windows has no window manager state for this: platform::KeepOffTaskbar gives the window a
// hidden owner as it is shown.
#include "window_manager.h"

namespace quorvex {

void SkipTaskbar(QWidget *) { }

}
