#pragma once

class QApplication;

namespace quorvex {

// The program's identity and look, shared by every window: name and version, the icon, the
// default font, the stand-ins for the design's typeface and the style for the app mode; and what
// assistive technology reads of the windows. Call once, right after creating app.
void SetUpApplication(QApplication &app);

}
