#include "frmhackera.h"

#include "controls.h"
#include "qt_text.h"
#include "texts.h"

#include <textbox/textbox.h>
#include <translation/encoder.h>

namespace quorvex {

frmhackera::frmhackera()
{
    // Closing discards the window, so the next show builds it afresh from the design.
    setAttribute(Qt::WA_DeleteOnClose);
    createControls();
    describeControls();
    ApplyDesign(this, Design, { txtha, cmdOK });
}

QString frmhackera::AlphabetText()
{
    QString text;
    for (char letter = 'a'; letter <= 'z'; ++letter) {
        text += u' ';
        text += QChar::fromLatin1(letter);
        text += QStringLiteral(" - ");
        text += ToQString(HackerAlphabet[letter - 'a']);
        text += QStringLiteral("\r\n");
    }
    return text;
}

void frmhackera::createControls()
{
    lbltitle = NewLabel(this, Layout::lbltitle, texts::AlphabetTitle, TitlePoints);
    lbltitle->setAlignment(Qt::AlignCenter);

    txtha = NewTextBox(this, Layout::txtha);
    txtha->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    txtha->lock();
    txtha->setText(AlphabetText());

    cmdOK = NewButton(this, Layout::cmdOK, texts::OK);
    // Enter presses OK also from the locked box, which leaves the key to the window.
    MakeDefaultAndCancel(this, cmdOK);
    connect(cmdOK, &QPushButton::clicked, this, &frmhackera::cmdOK_Click);
}

// What assistive tools read: the title names the box it stands over.
void frmhackera::describeControls()
{
    lbltitle->setBuddy(txtha);
    Describe(txtha, texts::spoken::Alphabet, texts::spoken::AlphabetUse);
    Describe(cmdOK, {}, texts::spoken::CloseAlphabet);
}

void frmhackera::cmdOK_Click() { close(); }

}
