#pragma once

class QString;
class QWidget;

namespace quorvex {
class TextBox;
}

namespace quorvex {

// Makes the windows known to assistive technology as they are: each text box as it reads and
// edits its text (AccessibleTextBox), and the alphabet window as a window of its own; and has the
// platform's bridge refuse edits of a locked box. Installed once, as the application is set up;
// later calls do nothing.
void InstallAccessibility();

// Tells assistive technology `message` while `control` has the focus, without moving the focus:
// a notification shows with the message. Does nothing while assistive technology is off.
void Announce(QWidget *control, const QString &message);

// While assistive technology is active, a pause in the changes of `input` tells it, through
// Announce, what changed in the text of the box that `input` controls since it last told it: the
// whole text the first time. The translation itself stays inside each change; only the telling
// waits.
void AnnounceResultOnPause(TextBox *input);

}
