#pragma once

#include <QMainWindow>
#include <QPointer>

class QAction;
class QLabel;
class QPushButton;

namespace quorvex {

class TextBox;
class frmAbout;
class frmhackera;

// The main window: two translation pairs, each translating its input box live into its locked
// output box, with a Clear button each; File > Exit and the Help menu's side windows.
class frmquorvex : public QMainWindow {
    Q_OBJECT

public:
    frmquorvex();
    ~frmquorvex() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createControls();
    void createMenus();
    void setFocusOrder();
    void connectHandlers();

    void txtnormal_Change();
    void txthacker2_Change();
    void cmdclear1_Click();
    void cmdclear2_Click();
    void mnufileexit_Click();
    void mnuhelpdesc_Click();
    void mnuhelpha_Click();

    QLabel *lbltitle = nullptr;
    QLabel *lblnormal = nullptr;
    TextBox *txtnormal = nullptr;
    QLabel *imgarrow1 = nullptr;
    QLabel *lblhacker = nullptr;
    TextBox *txthacker = nullptr;
    QPushButton *cmdclear1 = nullptr;
    QLabel *lblhacker2 = nullptr;
    TextBox *txthacker2 = nullptr;
    QLabel *imgarrow2 = nullptr;
    QLabel *lblnormal2 = nullptr;
    TextBox *txtnormal2 = nullptr;
    QPushButton *cmdclear2 = nullptr;
    QLabel *lblcopyright = nullptr;

    QAction *mnufileexit = nullptr;
    QAction *mnuhelpdesc = nullptr;
    QAction *mnuhelpha = nullptr;

    // Side windows have no owner; these only find the one that is open.
    QPointer<frmhackera> hackera_;
    QPointer<frmAbout> about_;
};

}
