#pragma once

class QString;
class QWidget;

namespace quorvex {

class TextBox;

// Makes the windows' text boxes and the alphabet window known to assistive technology as they
// are: a locked box offers no editing and refuses every edit, each input box names the result
// box it controls, a box's open context menu is one of its children, and the alphabet window is
// a window of its own. Installed once; later calls do nothing.
void InstallAccessibility();

// Tells assistive technology `message` while `control` has the focus, without moving the focus:
// a notification shows with the message. Does nothing while assistive technology is off.
void Announce(QWidget *control, const QString &message);

// While assistive technology is active, a pause in the changes of `input` tells it, through
// Announce, what changed in the text of the box that `input` controls since it last told it: the
// whole text the first time. The translation itself stays inside each change; only the telling
// waits.
void AnnounceResultOnPause(TextBox *input);

// Makes the platform's bridge to assistive technology answer an edit of an object that offers no
// editing (a locked box) with failure where it would report success. Called by
// InstallAccessibility; one implementation per platform.
void AnswerRefusedEdits();

}
