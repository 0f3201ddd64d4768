#include "frmquorvex.h"

#include "controls.h"
#include "frmAbout.h"
#include "frmhackera.h"
#include "pictures.h"
#include "texts.h"
#include "translation_pair.h"

#include <quorvex/identity.h>
#include <textbox/textbox.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>

namespace quorvex {

namespace {

    // A box is labelled by the label above it.
    void DescribeBox(TextBox *box, QLabel *label, QStringView name, QStringView description)
    {
        label->setBuddy(box);
        Describe(box, name, description);
    }

}

frmquorvex::frmquorvex()
{
    createControls();
    createMenus();
    describeControls();
    connectHandlers();
    // Within each pair the input comes first, except in the second pair, where the output does.
    ApplyDesign(
        this, Design, { txtnormal, txthacker, txtnormal2, txthacker2, cmdclear1, cmdclear2 });
}

// The side windows have no owner; one still open when the program ends goes with it.
frmquorvex::~frmquorvex()
{
    delete hackera_;
    delete about_;
}

void frmquorvex::createControls()
{
    auto *client = new QWidget(this);
    setCentralWidget(client);

    lbltitle = NewLabel(client, Layout::lbltitle, texts::ProgramName, TitlePoints);
    lbltitle->setAlignment(Qt::AlignCenter);
    lblnormal = NewLabel(client, Layout::lblnormal, texts::NormalText, LabelPoints);
    txtnormal = NewTextBox(client, Layout::txtnormal);
    imgarrow1 = NewPicture(client, Layout::imgarrow1, DownArrow(), 32);
    lblhacker = NewLabel(client, Layout::lblhacker, texts::HackerText, LabelPoints);
    txthacker = NewTextBox(client, Layout::txthacker);
    cmdclear1 = NewButton(client, Layout::cmdclear1, texts::Clear);

    lblhacker2 = NewLabel(client, Layout::lblhacker2, texts::HackerText, LabelPoints);
    txthacker2 = NewTextBox(client, Layout::txthacker2);
    imgarrow2 = NewPicture(client, Layout::imgarrow2, DownArrow(), 32);
    lblnormal2 = NewLabel(client, Layout::lblnormal2, texts::NormalText, LabelPoints);
    txtnormal2 = NewTextBox(client, Layout::txtnormal2);
    cmdclear2 = NewButton(client, Layout::cmdclear2, texts::Clear);

    lblcopyright
        = NewLabel(client, Layout::lblcopyright, QString::fromUtf8(CopyrightLine), LabelPoints);
    lblcopyright->setAlignment(Qt::AlignCenter);

    // Each pair locks its result box.
    pair1_ = new TranslationPair(Direction::ToHacker, txtnormal, txthacker, this);
    pair2_ = new TranslationPair(Direction::ToNormal, txthacker2, txtnormal2, this);

    // The menu's shortcuts act window-wide, also while a box has the focus.
    for (TextBox *box : { txtnormal, txthacker, txthacker2, txtnormal2 })
        box->installEventFilter(this);
}

void frmquorvex::createMenus()
{
    QMenu *mnufile = menuBar()->addMenu(texts::FileMenu.toString());
    mnufile->setObjectName(QStringLiteral("mnufile"));
    mnufileexit = mnufile->addAction(texts::ExitItem.toString());
    mnufileexit->setObjectName(QStringLiteral("mnufileexit"));
    mnufileexit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_X));

    QMenu *mnuhelp = menuBar()->addMenu(texts::HelpMenu.toString());
    mnuhelp->setObjectName(QStringLiteral("mnuhelp"));
    mnuhelpdesc = mnuhelp->addAction(texts::DescriptionItem.toString());
    mnuhelpdesc->setObjectName(QStringLiteral("mnuhelpdesc"));
    mnuhelpdesc->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
    mnuhelpha = mnuhelp->addAction(texts::AlphabetItem.toString());
    mnuhelpha->setObjectName(QStringLiteral("mnuhelpha"));
    mnuhelpha->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
}

// What assistive tools read: each box and Clear button tells which pair it belongs to.
void frmquorvex::describeControls()
{
    using namespace texts::spoken;
    DescribeBox(txtnormal, lblnormal, NormalInput, NormalInputUse);
    DescribeBox(txthacker, lblhacker, HackerResult, HackerResultUse);
    DescribeBox(txthacker2, lblhacker2, HackerInput, HackerInputUse);
    DescribeBox(txtnormal2, lblnormal2, NormalResult, NormalResultUse);
    for (QLabel *arrow : { imgarrow1, imgarrow2 })
        Describe(arrow, Arrow, ArrowUse);
    Describe(cmdclear1, Clear1, Clear1Use);
    Describe(cmdclear2, Clear2, Clear2Use);
}

void frmquorvex::connectHandlers()
{
    connect(txtnormal, &TextBox::edited, this, &frmquorvex::txtnormal_Change);
    connect(txthacker2, &TextBox::edited, this, &frmquorvex::txthacker2_Change);
    connect(cmdclear1, &QPushButton::clicked, this, &frmquorvex::cmdclear1_Click);
    connect(cmdclear2, &QPushButton::clicked, this, &frmquorvex::cmdclear2_Click);
    connect(mnufileexit, &QAction::triggered, this, &frmquorvex::mnufileexit_Click);
    connect(mnuhelpdesc, &QAction::triggered, this, &frmquorvex::mnuhelpdesc_Click);
    connect(mnuhelpha, &QAction::triggered, this, &frmquorvex::mnuhelpha_Click);
}

bool frmquorvex::eventFilter(QObject *watched, QEvent *event)
{
    // A text box claims Ctrl+X (cut) and Ctrl+A (select all) before the menu sees them; leaving
    // the override unaccepted for the menu's own keys lets the menu item fire instead.
    if (event->type() == QEvent::ShortcutOverride) {
        const QKeySequence pressed(static_cast<QKeyEvent *>(event)->keyCombination());
        for (const QAction *item : { mnufileexit, mnuhelpdesc, mnuhelpha }) {
            if (item->shortcut() == pressed) {
                event->ignore();
                return true;
            }
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void frmquorvex::txtnormal_Change(qsizetype position, qsizetype removed, const QString &added)
{
    pair1_->showEdit(position, removed, added);
}

void frmquorvex::txthacker2_Change(qsizetype position, qsizetype removed, const QString &added)
{
    pair2_->showEdit(position, removed, added);
}

// The first pair empties its result box first, the second its input box.
void frmquorvex::cmdclear1_Click() { pair1_->clear(TranslationPair::ClearOrder::ResultFirst); }

void frmquorvex::cmdclear2_Click() { pair2_->clear(TranslationPair::ClearOrder::InputFirst); }

void frmquorvex::mnufileexit_Click()
{
    if (ShowMessage(this, texts::ExitTitle, texts::ExitQuestion, QMessageBox::Yes | QMessageBox::No,
            QMessageBox::Yes)
        == QMessageBox::Yes)
        QApplication::quit(); // closes every window, the side windows included
}

namespace {

    // Shows the one side window of its kind, created afresh when none is open.
    template <typename Window> void ShowSideWindow(QPointer<Window> &window)
    {
        if (!window)
            window = new Window;
        window->show();
        window->raise();
        window->activateWindow();
    }

}

void frmquorvex::mnuhelpdesc_Click() { ShowSideWindow(about_); }

void frmquorvex::mnuhelpha_Click() { ShowSideWindow(hackera_); }

}
