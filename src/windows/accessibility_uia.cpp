#include "accessibility.h"

namespace quorvex {

// UI Automation asks the accessible interfaces themselves: a locked box reports itself read-only
// and refuses a new value there. Qt's provider still answers SetValue with S_OK.
void AnswerRefusedEdits() { }

}
