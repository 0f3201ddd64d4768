#include "frmquorvex.h"

#include "design.h"
#include "frmAbout.h"
#include "frmhackera.h"
#include "textbox.h"

#include <translation/translate.h>

#include <quorvex/identity.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>

#include <string_view>

namespace quorvex {

namespace {

    constexpr QSize Client = ClientSize(7770, 8160);

    constexpr ControlDesign Design[] = {
        { "lbltitle", 120, 120, 7455, 375 },
        { "lblnormal", 240, 480, 1575, 375 },
        { "txtnormal", 120, 840, 7455, 1095 },
        { "imgarrow1", 3480, 1920, 480, 480 },
        { "lblhacker", 240, 2040, 2175, 255 },
        { "txthacker", 120, 2400, 7455, 1095 },
        { "cmdclear1", 6000, 3600, 1260, 345 },
        { "lblhacker2", 240, 4080, 2175, 255 },
        { "txthacker2", 120, 4440, 7455, 1095 },
        { "imgarrow2", 3480, 5520, 480, 480 },
        { "lblnormal2", 240, 5640, 1575, 375 },
        { "txtnormal2", 120, 6000, 7455, 1095 },
        { "cmdclear2", 6000, 7200, 1260, 345 },
        { "lblcopyright", 240, 7680, 7215, 375 },
    };

    constexpr qreal TitlePoints = 13.5;
    constexpr qreal LabelPoints = 12;

    // Fixed single border: close box and window menu, no minimize or maximize box, and on
    // Windows a thin border that cannot be dragged.
    constexpr Qt::WindowFlags FixedWindow = Qt::Window | Qt::CustomizeWindowHint
        | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
        | Qt::MSWindowsFixedSizeDialogHint;

    QLabel *NewLabel(const char *name, const QString &text, qreal points, QWidget *parent)
    {
        auto *label = new QLabel(text, parent);
        label->setObjectName(QString::fromLatin1(name));
        label->setFont(DesignFont(points));
        return label;
    }

    QLabel *NewArrow(const char *name, QWidget *parent)
    {
        auto *image = new QLabel(parent);
        image->setObjectName(QString::fromLatin1(name));
        image->setPixmap(QPixmap(QStringLiteral(":/arrow-down.xpm")));
        return image;
    }

    QPushButton *NewButton(const char *name, const QString &text, QWidget *parent)
    {
        auto *button = new QPushButton(text, parent);
        button->setObjectName(QString::fromLatin1(name));
        button->setAutoDefault(false);
        return button;
    }

    // One whole run: the input's text, translated, written into the output box in one go.
    void ShowTranslation(Direction direction, const TextBox &input, TextBox &output)
    {
        const QString text = input.text();
        const std::u16string translated = Translate(direction,
            std::u16string_view(reinterpret_cast<const char16_t *>(text.utf16()), text.size()));
        output.setText(QString::fromUtf16(translated.data(), qsizetype(translated.size())));
    }

}

frmquorvex::frmquorvex()
{
    setObjectName(QStringLiteral("frmquorvex"));
    setWindowTitle(QStringLiteral("Quorvex"));
    setWindowFlags(FixedWindow);
    createControls();
    createMenus();
    PlaceControls(centralWidget(), Design);
    setFocusOrder();
    connectHandlers();
    txtnormal->setFocus();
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
    client->setFixedSize(Client);
    setCentralWidget(client);
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    lbltitle = NewLabel("lbltitle", QStringLiteral("Quorvex"), TitlePoints, client);
    lbltitle->setAlignment(Qt::AlignCenter);
    lblnormal = NewLabel("lblnormal", QStringLiteral("Normal Text:"), LabelPoints, client);
    txtnormal = new TextBox(QStringLiteral("txtnormal"), client);
    imgarrow1 = NewArrow("imgarrow1", client);
    lblhacker = NewLabel("lblhacker", QStringLiteral("Hacker-Style Text:"), LabelPoints, client);
    txthacker = new TextBox(QStringLiteral("txthacker"), client);
    txthacker->lock();
    cmdclear1 = NewButton("cmdclear1", QStringLiteral("Clear"), client);

    lblhacker2 = NewLabel("lblhacker2", QStringLiteral("Hacker-Style Text:"), LabelPoints, client);
    txthacker2 = new TextBox(QStringLiteral("txthacker2"), client);
    imgarrow2 = NewArrow("imgarrow2", client);
    lblnormal2 = NewLabel("lblnormal2", QStringLiteral("Normal Text:"), LabelPoints, client);
    txtnormal2 = new TextBox(QStringLiteral("txtnormal2"), client);
    txtnormal2->lock();
    cmdclear2 = NewButton("cmdclear2", QStringLiteral("Clear"), client);

    lblcopyright = NewLabel("lblcopyright", QString::fromUtf8(CopyrightLine), LabelPoints, client);
    lblcopyright->setAlignment(Qt::AlignCenter);

    // The menu's shortcuts act window-wide, also while a box has the focus.
    for (TextBox *box : { txtnormal, txthacker, txthacker2, txtnormal2 })
        box->installEventFilter(this);
}

void frmquorvex::createMenus()
{
    QMenu *mnufile = menuBar()->addMenu(QStringLiteral("&File"));
    mnufile->setObjectName(QStringLiteral("mnufile"));
    mnufileexit = mnufile->addAction(QStringLiteral("E&xit"));
    mnufileexit->setObjectName(QStringLiteral("mnufileexit"));
    mnufileexit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_X));

    QMenu *mnuhelp = menuBar()->addMenu(QStringLiteral("&Help"));
    mnuhelp->setObjectName(QStringLiteral("mnuhelp"));
    mnuhelpdesc = mnuhelp->addAction(QStringLiteral("&Description"));
    mnuhelpdesc->setObjectName(QStringLiteral("mnuhelpdesc"));
    mnuhelpdesc->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
    mnuhelpha = mnuhelp->addAction(QStringLiteral("Hacker &Alphabet"));
    mnuhelpha->setObjectName(QStringLiteral("mnuhelpha"));
    mnuhelpha->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
}

// Within each pair the input comes first, except in the second pair, where the output does.
void frmquorvex::setFocusOrder()
{
    QWidget::setTabOrder(txtnormal, txthacker);
    QWidget::setTabOrder(txthacker, txtnormal2);
    QWidget::setTabOrder(txtnormal2, txthacker2);
    QWidget::setTabOrder(txthacker2, cmdclear1);
    QWidget::setTabOrder(cmdclear1, cmdclear2);
}

void frmquorvex::connectHandlers()
{
    connect(txtnormal, &TextBox::textChanged, this, &frmquorvex::txtnormal_Change);
    connect(txthacker2, &TextBox::textChanged, this, &frmquorvex::txthacker2_Change);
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

void frmquorvex::txtnormal_Change()
{
    ShowTranslation(Direction::ToHacker, *txtnormal, *txthacker);
}

void frmquorvex::txthacker2_Change()
{
    ShowTranslation(Direction::ToNormal, *txthacker2, *txtnormal2);
}

// Emptying the input runs its translation at once, which empties the output as well.
void frmquorvex::cmdclear1_Click()
{
    txthacker->setText(QString());
    txtnormal->setText(QString());
}

void frmquorvex::cmdclear2_Click()
{
    txthacker2->setText(QString());
    txtnormal2->setText(QString());
}

void frmquorvex::mnufileexit_Click()
{
    QMessageBox question(QMessageBox::NoIcon, QStringLiteral("Exit?"),
        QStringLiteral("Are you sure you want to exit Quorvex?"),
        QMessageBox::Yes | QMessageBox::No, this);
    question.setDefaultButton(QMessageBox::Yes);
    if (question.exec() == QMessageBox::Yes)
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
