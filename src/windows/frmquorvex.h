#pragma once

#include "design.h"
#include "texts.h"

#include <QMainWindow>
#include <QPointer>

class QAction;
class QLabel;
class QPushButton;

namespace quorvex {

class TextBox;
class TranslationPair;
class frmAbout;
class frmhackera;

// The main window: two translation pairs, each translating its input box live into its locked
// output box, with a Clear button each; File > Exit and the Help menu's side windows.
class frmquorvex : public QMainWindow {
    Q_OBJECT

public:
    frmquorvex();
    ~frmquorvex() override;

    static constexpr WindowDesign Design { "frmquorvex", texts::ProgramName, Border::FixedSingle,
        7770, 8160 };
    // Each control's place, given to it as it is created.
    struct Layout {
        static constexpr ControlDesign lbltitle { "lbltitle", 120, 120, 7455, 375 };
        static constexpr ControlDesign lblnormal { "lblnormal", 240, 480, 1575, 375 };
        static constexpr ControlDesign txtnormal { "txtnormal", 120, 840, 7455, 1095 };
        static constexpr ControlDesign imgarrow1 { "imgarrow1", 3480, 1920, 480, 480 };
        static constexpr ControlDesign lblhacker { "lblhacker", 240, 2040, 2175, 255 };
        static constexpr ControlDesign txthacker { "txthacker", 120, 2400, 7455, 1095 };
        static constexpr ControlDesign cmdclear1 { "cmdclear1", 6000, 3600, 1260, 345 };
        static constexpr ControlDesign lblhacker2 { "lblhacker2", 240, 4080, 2175, 255 };
        static constexpr ControlDesign txthacker2 { "txthacker2", 120, 4440, 7455, 1095 };
        static constexpr ControlDesign imgarrow2 { "imgarrow2", 3480, 5520, 480, 480 };
        static constexpr ControlDesign lblnormal2 { "lblnormal2", 240, 5640, 1575, 375 };
        static constexpr ControlDesign txtnormal2 { "txtnormal2", 120, 6000, 7455, 1095 };
        static constexpr ControlDesign cmdclear2 { "cmdclear2", 6000, 7200, 1260, 345 };
        static constexpr ControlDesign lblcopyright { "lblcopyright", 240, 7680, 7215, 375 };
    };

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createControls();
    void createMenus();
    void describeControls();
    void connectHandlers();

    void txtnormal_Change(qsizetype position, qsizetype removed, const QString &added);
    void txthacker2_Change(qsizetype position, qsizetype removed, const QString &added);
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

    // The two translation pairs, each its input, its result and its live translation.
    TranslationPair *pair1_ = nullptr;
    TranslationPair *pair2_ = nullptr;

    // Side windows have no owner; these only find the one that is open.
    QPointer<frmhackera> hackera_;
    QPointer<frmAbout> about_;
};

}
