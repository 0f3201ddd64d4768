#include "accessibility.h"

#include "frmhackera.h"
#include "system/window_system.h"

#include <textbox/textbox_accessible.h>

#include <QAccessibleWidget>

namespace quorvex {

namespace {

    QAccessibleInterface *ProgramInterfaces(const QString &className, QObject *object)
    {
        if (QAccessibleInterface *box = AccessibleTextBox(className, object))
            return box;
        // A top-level plain widget is a "client" to Qt, which screen readers do not take for a
        // window; the alphabet window is a window of its own, named by its caption.
        if (className == QLatin1StringView(frmhackera::staticMetaObject.className()))
            return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Window);
        return nullptr;
    }

}

void InstallAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(ProgramInterfaces);
        AnswerRefusedEdits();
        return true;
    }();
    Q_UNUSED(installed);
}

}
