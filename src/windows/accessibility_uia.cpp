#include "accessibility.h"

#include <QWidget>

namespace quorvex {

// UI Automation asks the accessible interfaces themselves: a locked box reports itself read-only
// and refuses a new value there. Qt's provider still answers SetValue with S_OK.
void AnswerRefusedEdits() { }

// Qt's provider raises UI Automation's change of the help text itself.
void TellDescription(QWidget *) { }

}
