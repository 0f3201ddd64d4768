#pragma once

namespace quorvex {

// Makes the windows' text boxes and the alphabet window known to assistive technology as they
// are: a locked box offers no editing and refuses every edit, each input box names the result
// box it controls, a box's open context menu is one of its children, and the alphabet window is
// a window of its own. Installed once; later calls do nothing.
void InstallAccessibility();

}
