#pragma once

#include "design.h"
#include "texts.h"
#include <platform/system_access.h>

#include <QDialog>

class QLabel;
class QPushButton;

namespace quorvex {

// The About window: the program icon, its name, version and terms, and a button that starts the
// system's System Information tool. Non-modal and without owner; closing it deletes it.
class frmAbout : public QDialog {
    Q_OBJECT

public:
    explicit frmAbout(platform::SystemAccess &system = platform::System());

    // The client area stands at its stored place on the screen.
    static constexpr WindowDesign Design { "frmAbout", texts::AboutCaption, Border::FixedDialog,
        5730, 3645, QPoint(2340, 1935) };
    // Each control's place, given to it as it is created. A line is placed as a bar: from its
    // left end, as long as it runs and as thick as drawn.
    struct Layout {
        static constexpr ControlDesign picIcon { "picIcon", 240, 240, 540, 540 };
        static constexpr ControlDesign lblTitle { "lblTitle", 1050, 240, 3885, 480 };
        static constexpr ControlDesign lblVersion { "lblVersion", 1050, 780, 3885, 225 };
        static constexpr ControlDesign lblDescription { "lblDescription", 1050, 1125, 3885, 1170 };
        static constexpr ControlDesign Line1_1 { "Line1_1", 90, 2445, 5654 - 90,
            1 * TwipsPerPixel };
        static constexpr ControlDesign Line1_0 { "Line1_0", 105, 2460, 5654 - 105,
            2 * TwipsPerPixel };
        static constexpr ControlDesign lblDisclaimer { "lblDisclaimer", 120, 2640, 3870, 705 };
        static constexpr ControlDesign lblcopyright { "lblcopyright", 120, 3360, 3615, 255 };
        static constexpr ControlDesign cmdOK { "cmdOK", 4245, 2625, 1260, 345 };
        static constexpr ControlDesign cmdSysInfo { "cmdSysInfo", 4260, 3075, 1245, 345 };
    };

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void createControls();
    void describeControls();
    void connectHandlers();

    void Form_Load();
    void cmdOK_Click();
    void cmdSysInfo_Click();
    void StartSysInfo();

    platform::SystemAccess &system_;
    QLabel *picIcon = nullptr;
    QLabel *lblTitle = nullptr;
    QLabel *lblVersion = nullptr;
    QLabel *lblcopyright = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdSysInfo = nullptr;
};

}
