#include "application.h"

#include "design.h"

#include <quorvex/identity.h>
#include <quorvex/version.h>

#include <QApplication>
#include <QIcon>

namespace quorvex {

namespace {

    // Only the name, never the display name: Qt appends a display name to every window caption.
    // The desktop file name lets Wayland match the windows to the installed desktop file.
    void SetIdentity()
    {
        QApplication::setApplicationName(QStringLiteral("Quorvex"));
        QApplication::setApplicationVersion(QString::fromLatin1(VersionText));
        QApplication::setOrganizationName(QString::fromUtf8(OrganizationName));
        QApplication::setDesktopFileName(QString::fromLatin1(AppId));
    }

    // The installed icon of the desktop's icon theme, drawn for every size; where the program
    // is not installed (and on Windows), its own 16-colour pictures.
    QIcon ProgramIcon()
    {
        QIcon builtIn;
        builtIn.addFile(QStringLiteral(":/quorvex-32.xpm"), QSize(32, 32));
        builtIn.addFile(QStringLiteral(":/quorvex-16.xpm"), QSize(16, 16));
        return QIcon::fromTheme(QString::fromLatin1(AppId), builtIn);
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
