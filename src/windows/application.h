#pragma once

class QApplication;

namespace quorvex {

// The program's identity and look, shared by every window: name and version, the icon, the
// default font and the stand-ins for "MS Sans Serif". Call once, right after creating app.
void SetUpApplication(QApplication &app);

}
