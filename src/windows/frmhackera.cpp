#include "frmhackera.h"

#include "design.h"
#include "textbox.h"

#include <translation/encoder.h>

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace quorvex {

namespace {

    constexpr QSize Client = ClientSize(4980, 6630);

    constexpr ControlDesign Design[] = {
        { "cmdOK", 1800, 6120, 1260, 345 },
        { "txtha", 240, 720, 4455, 5295 },
        { "lbltitle", 360, 120, 4215, 375 },
    };

    constexpr qreal TitlePoints = 13.5;

}

frmhackera::frmhackera()
{
    setObjectName(QStringLiteral("frmhackera"));
    setWindowTitle(QStringLiteral("Hacker Alphabet"));
    // Closing discards the window, so the next show builds it afresh from the design.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(Client);
    createControls();
    PlaceControls(this, Design);
    QWidget::setTabOrder(txtha, cmdOK);
    txtha->setFocus();
}

QString frmhackera::AlphabetText()
{
    QString text;
    for (char letter = 'a'; letter <= 'z'; ++letter) {
        const std::u16string_view code = HackerAlphabet[letter - 'a'];
        text += u' ';
        text += QChar::fromLatin1(letter);
        text += QStringLiteral(" - ");
        text += QStringView(code.data(), qsizetype(code.size()));
        text += QStringLiteral("\r\n");
    }
    return text;
}

void frmhackera::createControls()
{
    lbltitle = new QLabel(QStringLiteral("Hacker Alphabet"), this);
    lbltitle->setObjectName(QStringLiteral("lbltitle"));
    lbltitle->setFont(DesignFont(TitlePoints));
    lbltitle->setAlignment(Qt::AlignCenter);

    txtha = new TextBox(QStringLiteral("txtha"), this);
    txtha->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    txtha->lock();
    txtha->setText(AlphabetText());

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, &frmhackera::cmdOK_Click);
}

// OK is both the default button and the cancel button: Enter, even in the locked box, and Esc
// press it. The box leaves these keys unhandled, so they arrive here.
void frmhackera::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
            cmdOK->click();
            return;
        }
        break;
    default:
        break;
    }
    QWidget::keyPressEvent(event);
}

void frmhackera::cmdOK_Click() { close(); }

}
