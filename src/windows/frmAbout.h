#pragma once

#include "platform/system_access.h"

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

protected:
    bool nativeEvent(const QByteArray &eventType, void *message, qintptr *result) override;
    void reject() override;
    void closeEvent(QCloseEvent *event) override;

private:
    void createControls();
    void placeControls();
    void arrangeTabOrder();
    void connectHandlers();

    void Form_Load();
    void cmdOK_Click();
    void cmdSysInfo_Click();
    void StartSysInfo();

    platform::SystemAccess &system_;
    QLabel *picIcon = nullptr;
    QLabel *lblVersion = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdSysInfo = nullptr;
};

}
