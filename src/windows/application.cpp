#include "application.h"

#include "design.h"

#include <quorvex/version.h>

#include <QApplication>
#include <QIcon>

namespace quorvex {

namespace {

    // Only the name, never the display name: Qt appends a display name to every window caption.
    void SetIdentity()
    {
        QApplication::setApplicationName(QStringLiteral("Quorvex"));
        QApplication::setApplicationVersion(QString::fromLatin1(VersionText));
    }

    QIcon ProgramIcon()
    {
        QIcon icon;
        icon.addFile(QStringLiteral(":/quorvex-32.xpm"), QSize(32, 32));
        icon.addFile(QStringLiteral(":/quorvex-16.xpm"), QSize(16, 16));
        return icon;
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
    app.setFont(DesignFont(8));
}

}
