#pragma once

#include "design.h"
#include "texts.h"

#include <QWidget>

class QLabel;
class QPushButton;

namespace quorvex {

class TextBox;

// The Hacker Alphabet reference card: every letter with its code, read-only. It has no owner,
// lives at most once, and is discarded when closed.
class frmhackera : public QWidget {
    Q_OBJECT

public:
    frmhackera();

    // One line per letter a to z, " a - @" and so on, each ended by CR LF: 231 characters.
    static QString AlphabetText();

    static constexpr WindowDesign Design { "frmhackera", texts::AlphabetTitle, Border::Sizable,
        4980, 6630 };
    // Each control's place, given to it as it is created.
    struct Layout {
        static constexpr ControlDesign cmdOK { "cmdOK", 1800, 6120, 1260, 345 };
        static constexpr ControlDesign txtha { "txtha", 240, 720, 4455, 5295 };
        static constexpr ControlDesign lbltitle { "lbltitle", 360, 120, 4215, 375 };
    };

private:
    void createControls();
    void describeControls();
    void cmdOK_Click();

    QLabel *lbltitle = nullptr;
    TextBox *txtha = nullptr;
    QPushButton *cmdOK = nullptr;
};

}
