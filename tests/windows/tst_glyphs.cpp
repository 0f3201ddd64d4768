// Every character the windows show must leave ink on the screen: each label, button and menu
// text in its own font, the message boxes' texts, and every character a translation can write
// into a text box. Drawn by the platform's own font engine, so that a font that silently lacks a
// glyph (as once the capital I under Wine) fails here.
#include <support/window_test.h>

#include <windows/application.h>
#include <windows/frmAbout.h>
#include <windows/frmhackera.h>
#include <windows/frmquorvex.h>

#include <QAbstractButton>
#include <QAction>
#include <QFontInfo>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QPointer>

using namespace quorvex;
using namespace quorvex::test;

class tst_glyphs : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup() { VerifyNoWindowLeft(); }
    void everyCharacterLeavesInk_data();
    void everyCharacterLeavesInk();
};

namespace {

// How many pixels the character leaves darker than the white it is drawn on, in black.
int InkOf(QChar character, const QFont &font)
{
    const QFontMetrics metrics(font);
    QImage image(metrics.height() * 3, metrics.height() * 2, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(
            metrics.height(), metrics.ascent() + metrics.height() / 2, QString(character));
    }
    int ink = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ink += qGray(image.pixel(x, y)) < 160;
    return ink;
}

// A text as drawn: an access key's ampersand is not.
QString Drawn(QString text) { return text.remove(QLatin1Char('&')); }

// The texts of a window's labels, buttons and menus, by the font each is drawn in.
void AddRowsOf(QWidget *window)
{
    for (auto *label : window->findChildren<QLabel *>()) {
        if (!label->text().isEmpty())
            QTest::addRow(
                "%s %s", qPrintable(window->objectName()), qPrintable(label->objectName()))
                << label->font() << Drawn(label->text());
    }
    for (auto *button : window->findChildren<QAbstractButton *>())
        if (!button->text().isEmpty())
            QTest::addRow(
                "%s %s", qPrintable(window->objectName()), qPrintable(button->objectName()))
                << button->font() << Drawn(button->text());
    for (auto *menuBar : window->findChildren<QMenuBar *>())
        for (auto *menu : menuBar->actions()) {
            QTest::addRow(
                "%s menu bar %s", qPrintable(window->objectName()), qPrintable(Drawn(menu->text())))
                << menuBar->font() << Drawn(menu->text());
            QString items;
            for (auto *item : menu->menu()->actions())
                items += Drawn(item->text()) + item->shortcut().toString(QKeySequence::NativeText);
            QTest::addRow(
                "%s menu %s", qPrintable(window->objectName()), qPrintable(Drawn(menu->text())))
                << menu->menu()->font() << items;
        }
}

// A message box as the windows show them: its text and buttons, each in the font it is drawn in.
void AddRowsOfMessageBox(const QString &text, QMessageBox::StandardButtons buttons)
{
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Quorvex"), text, buttons);
    for (auto *label : box.findChildren<QLabel *>())
        if (!label->text().isEmpty())
            QTest::addRow("message box %s", qPrintable(label->text()))
                << label->font() << label->text();
    for (auto *button : box.findChildren<QAbstractButton *>())
        QTest::addRow("message box button %s", qPrintable(button->text()))
            << button->font() << Drawn(button->text());
}

}

void tst_glyphs::initTestCase()
{
    SetUpApplication(*qApp);
    qInfo() << "the design font is drawn as" << QFontInfo(QApplication::font()).family();
}

void tst_glyphs::everyCharacterLeavesInk_data()
{
    QTest::addColumn<QFont>("font");
    QTest::addColumn<QString>("text");

    frmquorvex main;
    frmhackera alphabet;
    frmAbout about;
    for (QWidget *window : { static_cast<QWidget *>(&main), static_cast<QWidget *>(&alphabet),
             static_cast<QWidget *>(&about) })
        AddRowsOf(window);

    AddRowsOfMessageBox(QStringLiteral("Are you sure you want to exit Quorvex?"),
        QMessageBox::Yes | QMessageBox::No);
    AddRowsOfMessageBox(
        QStringLiteral("System Information Is Unavailable At This Time"), QMessageBox::Ok);
    // A translation writes letters, the codes' characters and whatever else was typed: all of
    // printable ASCII, in the text boxes' font.
    QString ascii;
    for (char16_t code = 0x21; code < 0x7F; ++code)
        ascii += QChar(code);
    QTest::addRow("text boxes") << Find<TextBox>(&main, QStringLiteral("txthacker"))->font()
                                << ascii;
}

void tst_glyphs::everyCharacterLeavesInk()
{
    QFETCH(QFont, font);
    QFETCH(QString, text);
    QString missing;
    for (const QChar character : text)
        if (!character.isSpace() && InkOf(character, font) == 0 && !missing.contains(character))
            missing += character;
    QVERIFY2(missing.isEmpty(),
        qPrintable(QStringLiteral("drawn without ink in %1 %2 pt: %3")
                       .arg(QFontInfo(font).family())
                       .arg(font.pointSizeF())
                       .arg(missing)));
}

QTEST_MAIN(tst_glyphs)
#include "tst_glyphs.moc"
