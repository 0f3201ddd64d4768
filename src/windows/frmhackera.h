#pragma once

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

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void createControls();
    void cmdOK_Click();

    QLabel *lbltitle = nullptr;
    TextBox *txtha = nullptr;
    QPushButton *cmdOK = nullptr;
};

}
