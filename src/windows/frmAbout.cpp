#include "frmAbout.h"

#include "controls.h"
#include "pictures.h"
#include "readability.h"
#include "texts.h"
#include <platform/system_info.h>

#include <quorvex/identity.h>
#include <quorvex/version.h>

#include <QApplication>
#include <QCloseEvent>

namespace quorvex {

namespace {

    // Labels here are left-aligned and wrap at word boundaries within their width.
    QLabel *AddLabel(QWidget *window, const ControlDesign &design, QStringView text)
    {
        QLabel *label = NewLabel(window, design, text, DefaultPoints);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setWordWrap(true);
        return label;
    }

    // "Version " and the program's version numbers.
    QString VersionLine()
    {
        return texts::VersionPlaceholder.toString() + u' ' + QLatin1String(VersionText);
    }

}

// No owner among the program's windows (no Qt transient parent either), so that closing the main
// window leaves it open. It has no taskbar button, which the window system is asked for (a tool
// window would lose the dialog frame).
frmAbout::frmAbout(platform::SystemAccess &system)
    : system_(system)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowIcon(QApplication::windowIcon()); // the program icon, set at start-up
    createControls();
    describeControls();
    connectHandlers();
    ApplyDesign(this, Design, { cmdOK, picIcon, cmdSysInfo });
    Form_Load();
}

void frmAbout::createControls()
{
    picIcon = NewPicture(this, Layout::picIcon, windowIcon(), 32);
    picIcon->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    picIcon->setLineWidth(2);
    picIcon->setAlignment(Qt::AlignCenter);
    picIcon->setFocusPolicy(Qt::StrongFocus);

    lblTitle = AddLabel(this, Layout::lblTitle, texts::ProgramName);
    lblTitle->setFont(DesignFont(TitlePoints));
    UseBlackTextWhereReadable(lblTitle);
    lblVersion = AddLabel(this, Layout::lblVersion, texts::VersionPlaceholder);
    UseBlackTextWhereReadable(AddLabel(this, Layout::lblDescription, texts::Description));
    NewRuleStroke(this, Layout::Line1_1, QPalette::Dark);
    NewRuleStroke(this, Layout::Line1_0, QPalette::Light);
    UseBlackTextWhereReadable(AddLabel(this, Layout::lblDisclaimer, QString::fromUtf8(Terms)));
    lblcopyright = AddLabel(this, Layout::lblcopyright, QString::fromUtf8(CopyrightLine));

    cmdOK = NewButton(this, Layout::cmdOK, texts::OK);
    MakeDefaultAndCancel(this, cmdOK);
    cmdSysInfo = NewButton(this, Layout::cmdSysInfo, texts::SystemInfo);
}

// What assistive tools read for the controls that take the focus; the buttons' own texts name
// them well. As the window opens, a screen reader reads its labels of three words or more: the
// title names the version with the program, so that both are heard, once.
void frmAbout::describeControls()
{
    using namespace texts::spoken;
    Describe(lblTitle, texts::ProgramName.toString() + QStringLiteral(", ") + VersionLine(), {});
    Describe(lblcopyright, SpokenCopyrightLine(), {});
    Describe(picIcon, Icon, IconShows);
    Describe(cmdOK, {}, CloseAbout);
    Describe(cmdSysInfo, {}, StartSystemInfo);
}

void frmAbout::connectHandlers()
{
    connect(cmdOK, &QPushButton::clicked, this, &frmAbout::cmdOK_Click);
    connect(cmdSysInfo, &QPushButton::clicked, this, &frmAbout::cmdSysInfo_Click);
}

void frmAbout::Form_Load() { lblVersion->setText(VersionLine()); }

// The close box closes the window outright; QDialog would route it through reject().
void frmAbout::closeEvent(QCloseEvent *event) { event->accept(); }

void frmAbout::cmdOK_Click() { close(); }

void frmAbout::cmdSysInfo_Click() { StartSysInfo(); }

void frmAbout::StartSysInfo()
{
    if (!platform::StartSystemInformation(system_))
        ShowMessage(this, texts::ProgramName, texts::SystemInfoUnavailable, QMessageBox::Ok);
}

}
