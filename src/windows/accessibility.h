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

// Tells assistive technology `message` through `control` while the control has the focus,
// without moving the focus: the control's description reads `message` until the focus leaves it,
// then its own again. A screen reader speaks a new description of the focused control (Orca
// does; Qt 6.4 has no announcement of its own). Does nothing while assistive technology is off.
void Announce(QWidget *control, const QString &message);

// While assistive technology is active, a pause in the changes of `input` tells it, through
// Announce, what changed in the text of the box that `input` controls since it last told it: the
// whole text the first time. The translation itself stays inside each change; only the telling
// waits.
void AnnounceResultOnPause(TextBox *input);

// Tells assistive technology the new description of control, with its text. Qt 6.4's AT-SPI
// bridge sends the object in the text's place, which Orca cannot speak. Called by Announce; one
// implementation per platform.
void TellDescription(QWidget *control);

// Makes the platform's bridge to assistive technology answer an edit of an object that offers no
// editing (a locked box) with failure where it would report success. Called by
// InstallAccessibility; one implementation per platform.
void AnswerRefusedEdits();

}
