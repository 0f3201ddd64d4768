#pragma once

namespace quorvex {

// Makes the windows known to assistive technology as they are: each text box as it reads and
// edits its text (AccessibleTextBox), and the alphabet window as a window of its own; and has the
// platform's bridge refuse edits of a locked box. Installed once, as the application is set up;
// later calls do nothing.
void InstallAccessibility();

}
