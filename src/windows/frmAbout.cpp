#include "windows/frmAbout.h"

#include "platform/system_info.h"
#include "platform/taskbar.h"
#include "windows/design.h"

#include <quorvex/version.h>

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

namespace quorvex {

namespace {

    constexpr ControlDesign WindowDesign { "frmAbout", 2340, 1935, 5730, 3645 };

    // A line is placed as a bar: from its left end, as long as it runs and as thick as drawn.
    constexpr ControlDesign Design[] = {
        { "picIcon", 240, 240, 540, 540 },
        { "lblTitle", 1050, 240, 3885, 480 },
        { "lblVersion", 1050, 780, 3885, 225 },
        { "lblDescription", 1050, 1125, 3885, 1170 },
        { "Line1_1", 90, 2445, 5654 - 90, 1 * TwipsPerPixel },
        { "Line1_0", 105, 2460, 5654 - 105, 2 * TwipsPerPixel },
        { "lblDisclaimer", 120, 2640, 3870, 705 },
        { "lblcopyright", 120, 3360, 3615, 255 },
        { "cmdOK", 4245, 2625, 1260, 345 },
        { "cmdSysInfo", 4260, 3075, 1245, 345 },
    };

    const char *const Description
        = "This program translates text you enter into either Normal or Hacker-Style. In both "
          "pairs of text boxes type or paste your text into the top one. You may enter any type "
          "of characters but only those recognized will be translated.";
    const char *const Disclaimer = "Quorvex is free to use and to copy. You may pass it on whole "
                                   "and unchanged, free of charge. It comes without any warranty.";
    const char *const Copyright = "Copyright \u00A9 2026 The Quorvex developers";

    QLabel *AddLabel(QWidget *window, const char *name, const QString &text, bool black)
    {
        auto *label = new QLabel(text, window);
        label->setObjectName(name);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setWordWrap(true);
        if (black) {
            QPalette palette = label->palette();
            palette.setColor(QPalette::WindowText, Qt::black);
            label->setPalette(palette);
        }
        return label;
    }

    void AddLine(QWidget *window, const char *name, const QColor &colour)
    {
        auto *line = new QFrame(window);
        line->setObjectName(name);
        line->setFrameShape(QFrame::NoFrame);
        QPalette palette = line->palette();
        palette.setColor(QPalette::Window, colour);
        line->setPalette(palette);
        line->setAutoFillBackground(true);
    }

}

// A fixed dialog frame with a close box only, and no owner among the program's windows, so that
// closing the main window leaves it open. Qt has no switch for the taskbar button: on Windows
// nativeEvent keeps it off; elsewhere Qt makes a dialog without parent transient for the
// program's window group, which window managers commonly leave off the taskbar. A tool window
// would lose the dialog frame.
frmAbout::frmAbout(platform::SystemAccess &system)
    : QDialog(nullptr,
        Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
            | Qt::MSWindowsFixedSizeDialogHint)
    , system_(system)
{
    setObjectName(WindowDesign.name);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("About Quorvex"));
    setWindowIcon(QApplication::windowIcon()); // the program icon, set at start-up
    setFont(DesignFont(8));

    createControls();
    placeControls();
    arrangeTabOrder();
    connectHandlers();
    Form_Load();
}

void frmAbout::createControls()
{
    picIcon = new QLabel(this);
    picIcon->setObjectName("picIcon");
    picIcon->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    picIcon->setLineWidth(2);
    picIcon->setAlignment(Qt::AlignCenter);
    picIcon->setPixmap(windowIcon().pixmap(32, 32));
    picIcon->setFocusPolicy(Qt::StrongFocus);

    auto *lblTitle = AddLabel(this, "lblTitle", QStringLiteral("Quorvex"), true);
    lblTitle->setFont(DesignFont(13.5));
    lblVersion = AddLabel(this, "lblVersion", QStringLiteral("Version"), false);
    AddLabel(this, "lblDescription", QString::fromUtf8(Description), true);
    AddLine(this, "Line1_1", QColor(128, 128, 128));
    AddLine(this, "Line1_0", Qt::white);
    AddLabel(this, "lblDisclaimer", QString::fromUtf8(Disclaimer), true);
    AddLabel(this, "lblcopyright", QString::fromUtf8(Copyright), false);

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName("cmdOK");
    cmdOK->setDefault(true);
    cmdSysInfo = new QPushButton(QStringLiteral("&System Info..."), this);
    cmdSysInfo->setObjectName("cmdSysInfo");
}

void frmAbout::placeControls()
{
    // The client area sits at its stored place on the screen and keeps its size.
    const QRect window = Pixels(WindowDesign);
    setFixedSize(window.size());
    setGeometry(window);
    PlaceControls(this, Design);
}

void frmAbout::arrangeTabOrder()
{
    QWidget::setTabOrder(cmdOK, picIcon);
    QWidget::setTabOrder(picIcon, cmdSysInfo);
    cmdOK->setFocus();
}

void frmAbout::connectHandlers()
{
    connect(cmdOK, &QPushButton::clicked, this, &frmAbout::cmdOK_Click);
    connect(cmdSysInfo, &QPushButton::clicked, this, &frmAbout::cmdSysInfo_Click);
}

void frmAbout::Form_Load()
{
    lblVersion->setText(QStringLiteral("Version %1.%2.%3")
                            .arg(VersionMajor)
                            .arg(VersionMinor)
                            .arg(VersionRevision));
}

bool frmAbout::nativeEvent(const QByteArray &eventType, void *message, qintptr *result)
{
    if (eventType == "windows_generic_MSG")
        platform::KeepOffTaskbar(message);
    return QDialog::nativeEvent(eventType, message, result);
}

// Esc presses OK, the cancel button.
void frmAbout::reject() { cmdOK->click(); }

// The close box closes the window outright; QDialog would route it through reject().
void frmAbout::closeEvent(QCloseEvent *event) { event->accept(); }

void frmAbout::cmdOK_Click() { close(); }

void frmAbout::cmdSysInfo_Click() { StartSysInfo(); }

void frmAbout::StartSysInfo()
{
    if (platform::StartSystemInformation(system_))
        return;
    // Owned by this call, not by the window, so nothing else can delete it while it is shown.
    QMessageBox message(QMessageBox::NoIcon, QStringLiteral("Quorvex"),
        QStringLiteral("System Information Is Unavailable At This Time"), QMessageBox::Ok);
    message.exec();
}

}
