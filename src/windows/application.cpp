#include "application.h"

#include "controls.h"
#include "design.h"
#include "texts.h"

#include <quorvex/version.h>

#include <QApplication>

namespace quorvex {

namespace {

    // Only the name, never the display name: Qt appends a display name to every window caption.
    void SetIdentity()
    {
        QApplication::setApplicationName(texts::ProgramName.toString());
        QApplication::setApplicationVersion(QString::fromLatin1(VersionText));
    }

    // "MS Sans Serif" exists on Windows only; elsewhere the first of these that is installed
    // takes its place at the same point size.
    void RegisterFontSubstitutes()
    {
        QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
            { QStringLiteral("Microsoft Sans Serif"), QStringLiteral("Liberation Sans"),
                QStringLiteral("Arial"), QStringLiteral("DejaVu Sans"),
                QStringLiteral("Sans Serif") });
    }

}

void SetUpApplication(QApplication &app)
{
    SetIdentity();
    app.setWindowIcon(ProgramIcon());
    RegisterFontSubstitutes();
    app.setFont(DesignFont(DefaultPoints));
}

}
