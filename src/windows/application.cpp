#include "application.h"

#include "accessibility.h"
#include "controls.h"
#include "design.h"
#include "pictures.h"
#include "system/window_system.h"
#include "texts.h"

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
        QApplication::setApplicationName(texts::ProgramName.toString());
        QApplication::setApplicationVersion(QString::fromLatin1(VersionText));
        QApplication::setOrganizationName(QString::fromUtf8(OrganizationName));
        QApplication::setDesktopFileName(QString::fromLatin1(AppId));
    }

    // The design's typeface exists on Windows only; elsewhere the first of these that is installed
    // takes its place at the same point size.
    void RegisterFontSubstitutes()
    {
        QFont::insertSubstitutions(DesignFamily.toString(),
            { QStringLiteral("Microsoft Sans Serif"), QStringLiteral("Liberation Sans"),
                QStringLiteral("Arial"), QStringLiteral("DejaVu Sans"),
                QStringLiteral("Sans Serif") });
    }

}

void SetUpApplication(QApplication &app)
{
    SetIdentity();
    // The installed icon of the desktop's icon theme where there is one; the program's own
    // drawing elsewhere (and on Windows).
    app.setWindowIcon(QIcon::fromTheme(QString::fromLatin1(AppId), ProgramIcon()));
    RegisterFontSubstitutes();
    app.setFont(DesignFont(DefaultPoints));
    FollowAppMode(app);
    InstallAccessibility();
}

}
