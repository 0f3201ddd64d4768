#pragma once

// Helpers shared by the window tests: finding controls by name, typing into whatever has the
// focus, and answering modal boxes as soon as they show.

#include <textbox/textbox.h>
#include <windows/controls.h>
#include <windows/design.h>
#include <windows/pictures.h>
#include <windows/qt_text.h>
#include <windows/readability.h>

#include <QApplication>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QLabel>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <QtTest>

#include <initializer_list>
#include <optional>

namespace quorvex::test {

// The translation of a whole text: what a result box must show for its input.
inline QString Translate(Direction direction, const QString &text)
{
    return ToQString(quorvex::Translate(direction, View(text)));
}

template <class Control = QWidget> Control *Find(const QWidget *window, const QString &name)
{
    auto *control = window->findChild<Control *>(name);
    if (!control)
        qFatal("no control named %s", qPrintable(name));
    return control;
}

inline QString TextOf(const QWidget *window, const QString &name)
{
    return Find<TextBox>(window, name)->text();
}

inline QWidget *Focused()
{
    QWidget *focus = QApplication::focusWidget();
    if (!focus)
        qFatal("nothing has the keyboard focus");
    return focus;
}

// Keys go to the focused control, as a user's would, so the window's shortcut handling applies.
inline void Type(const QString &text) { QTest::keyClicks(Focused(), text); }
inline void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(Focused(), key, modifiers);
}

// A key with the text given, as an input device may send it.
inline void KeyWithText(const QString &text, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, modifiers, text);
    QApplication::sendEvent(Focused(), &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, modifiers, text);
    QApplication::sendEvent(Focused(), &release);
}

// What an input method sends to the focused control: text being composed, or a committed text
// that replaces `replaced` characters from `from` characters after the caret.
inline void Compose(const QString &composing)
{
    QInputMethodEvent event(composing, {});
    QApplication::sendEvent(Focused(), &event);
}
inline void Commit(const QString &text, int from = 0, int replaced = 0)
{
    QInputMethodEvent event;
    event.setCommitString(text, from, replaced);
    QApplication::sendEvent(Focused(), &event);
}

// Selects from .. to in the box, the caret at to.
inline void Select(TextBox &box, int from, int to)
{
    QTextCursor cursor = box.textCursor();
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    box.setTextCursor(cursor);
}

// Where position of the box's document shows, once scrolled into view with the caret on it;
// the point at which a drop lands there.
inline QPoint PointAt(TextBox &box, int position)
{
    QTextCursor cursor(box.document());
    cursor.setPosition(position);
    box.setTextCursor(cursor);
    box.ensureCursorVisible();
    return box.cursorRect().center();
}

// A drag from elsewhere that ends on the box at point: it enters, moves and drops there, on the
// box's viewport as a real drag does. Whether the box took the drop.
inline bool DropAt(
    TextBox &box, QPoint point, const QString &text, Qt::DropAction action = Qt::CopyAction)
{
    QMimeData data;
    data.setText(text);
    QDragEnterEvent enter(point, action, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(box.viewport(), &enter);
    QDragMoveEvent move(point, action, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(box.viewport(), &move);
    QDropEvent drop(point, action, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(box.viewport(), &drop);
    return drop.isAccepted();
}

inline void FocusOn(QWidget *window, const QString &name)
{
    QWidget *control = Find(window, name);
    control->setFocus(Qt::OtherFocusReason);
    QVERIFY(control->hasFocus());
}

// What a message box showed.
struct SeenBox {
    QString text;
    QString title;
    QMessageBox::Icon icon;
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton defaultButton;
    QWidget *parent; // the window the box belongs to
    QPoint offCentre; // how far its centre lies from that window's centre
};

// Waits, from inside whatever event loop runs, for the next modal message box, reads it and
// presses the given button. Polls on each pass of the event loop; never sleeps.
class ModalAnswer : public QObject {
public:
    explicit ModalAnswer(QMessageBox::StandardButton answer)
        : answer_(answer)
    {
        connect(&poll_, &QTimer::timeout, this, &ModalAnswer::answerIfShown);
        poll_.start(0);
    }

    std::optional<SeenBox> seen;

private:
    void answerIfShown()
    {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        poll_.stop();
        QPushButton *defaultButton = box->defaultButton();
        QWidget *parent = box->parentWidget() ? box->parentWidget()->window() : nullptr;
        seen = SeenBox { box->text(), box->windowTitle(), box->icon(), box->standardButtons(),
            defaultButton ? box->standardButton(defaultButton) : QMessageBox::NoButton, parent,
            parent ? box->geometry().center() - parent->geometry().center() : QPoint() };
        box->button(answer_)->click();
    }

    QMessageBox::StandardButton answer_;
    QTimer poll_;
};

// Every control of the table stands where the design puts it, inside form.
inline void VerifyPlaced(const QWidget *form, std::initializer_list<ControlDesign> table)
{
    for (const ControlDesign &control : table) {
        const QWidget *widget = Find(form, QString::fromLatin1(control.name));
        QVERIFY2(widget->parentWidget() == form, control.name);
        QVERIFY2(widget->isVisible(), control.name);
        const QRect designed = Pixels(control);
        QVERIFY2(widget->geometry() == designed,
            qPrintable(QStringLiteral("%1 at %2,%3 %4x%5")
                           .arg(QLatin1String(control.name))
                           .arg(widget->x())
                           .arg(widget->y())
                           .arg(widget->width())
                           .arg(widget->height())));
    }
}

// A message box stands centred on the window it belongs to, give or take the rounding of a half
// pixel.
inline void VerifyCentredOn(const SeenBox &box, const QWidget *window)
{
    QCOMPARE(box.parent, window);
    QVERIFY2(box.offCentre.manhattanLength() <= 2,
        qPrintable(
            QStringLiteral("off centre by %1,%2").arg(box.offCentre.x()).arg(box.offCentre.y())));
}

// Where each kind of control draws its text, and on what.
inline QList<QWidget *> TextAreas(QWidget *window)
{
    QList<QWidget *> areas;
    for (QLabel *label : window->findChildren<QLabel *>()) {
        if (!label->text().isEmpty())
            areas.append(label);
    }
    for (QPlainTextEdit *box : window->findChildren<QPlainTextEdit *>())
        areas.append(box->viewport());
    for (QPushButton *button : window->findChildren<QPushButton *>())
        areas.append(button);
    return areas;
}

// At least 4.5:1 between every text and the ground it is drawn on, in each of the program's
// three windows.
inline void VerifyTextStandsOut(const QList<QWidget *> &windows)
{
    int checked = 0;
    for (QWidget *window : windows) {
        for (QWidget *area : TextAreas(window)) {
            const QPalette shown = area->palette();
            const qreal contrast = Contrast(
                shown.color(area->foregroundRole()), shown.color(area->backgroundRole()));
            const QWidget *control = area->objectName().isEmpty() ? area->parentWidget() : area;
            QVERIFY2(contrast >= 4.5,
                qPrintable(QStringLiteral("%1/%2: %3:1")
                               .arg(control->window()->objectName(), control->objectName())
                               .arg(contrast)));
            ++checked;
        }
    }
    QVERIFY(checked >= 20);
}

// Windows closed with Qt::WA_DeleteOnClose are deleted on the next pass of the event loop.
inline void DeleteClosedWindows()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// At the end of a test function: every window it opened is closed and deleted, message boxes
// and menus included.
inline void VerifyNoWindowLeft()
{
    DeleteClosedWindows();
    QCOMPARE(QApplication::topLevelWidgets(), QList<QWidget *>());
}

// The open top-level window of that name, once it is active; nullptr when none becomes active.
inline QWidget *ActiveWindowNamed(const QString &name)
{
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->objectName() == name && window->isVisible())
            return QTest::qWaitForWindowActive(window) ? window : nullptr;
    }
    return nullptr;
}

inline int CountWindows(const QString &name)
{
    int count = 0;
    for (QWidget *window : QApplication::topLevelWidgets())
        count += window->objectName() == name;
    return count;
}

}
