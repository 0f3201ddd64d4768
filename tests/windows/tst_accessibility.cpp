/*
 * Checks what Qt's accessibility interfaces report for the three windows: names, roles,
 * descriptions, label and control relations, read-only state, and keyboard routes into menus and
 * text. Each test opens one window through open(), which owns it in window_, and cleanup()
 * destroys it and checks that no other window remains. Collect and Focusable walk a window's
 * accessible tree to find the controls that take the focus. The data-driven tests pass window
 * factories as MakeWindow values, which Q_DECLARE_METATYPE lets QTest store in its data columns.
 */
#include <support/window_test.h>

#include <windows/application.h>
#include <windows/frmAbout.h>
#include <windows/frmhackera.h>
#include <windows/frmquorvex.h>

#include <QAccessible>
#include <QLabel>
#include <QMenu>

#include <functional>
#include <memory>
#include <tuple>
#include <utility>

using namespace quorvex;
using namespace quorvex::test;

namespace {

// What assistive tools must read for a control that takes the focus.
struct Reading {
    QString control; // objectName
    // The full accessible name, which must match exactly.
    QString name;
    QAccessible::Role role;
};

using Readings = QList<Reading>;
using MakeWindow = std::function<QWidget *()>;

// Appends every descendant of parent depth-first, each child before its own children; children
// that come back null are skipped along with their subtrees.
void Collect(QAccessibleInterface *parent, QList<QAccessibleInterface *> &all)
{
    for (int i = 0; i < parent->childCount(); ++i) {
        if (QAccessibleInterface *child = parent->child(i)) {
            all.append(child);
            Collect(child, all);
        }
    }
}

// The focusable, visible controls of the window, in the order of its accessible tree; the window
// itself is not in the list.
QList<QAccessibleInterface *> Focusable(QWidget *window)
{
    QList<QAccessibleInterface *> all;
    Collect(QAccessible::queryAccessibleInterface(window), all);
    QList<QAccessibleInterface *> focusable;
    for (QAccessibleInterface *control : all) {
        if (control->state().focusable && !control->state().invisible)
            focusable.append(control);
    }
    return focusable;
}

// The object name of the control's object, or an empty string for an interface without one.
QString NameOf(QAccessibleInterface *control)
{
    return control->object() ? control->object()->objectName() : QString();
}

}

// Registers the factory type so QTest::addColumn and QFETCH can carry it.
Q_DECLARE_METATYPE(MakeWindow)

class tst_accessibility : public QObject {
    Q_OBJECT

private slots:
    // Gives the application its program setup once, before any window opens.
    void initTestCase() { SetUpApplication(*qApp); }
    void cleanup();

    void focusableControlsHaveUniqueNamesAndRoles_data();
    void focusableControlsHaveUniqueNamesAndRoles();
    void boxesAreLabelledByTheirLabels();
    void picturesAreDescribed_data();
    void picturesAreDescribed();
    void windowsAreWindowsNamedByTheirCaptions();
    void inputsEditAndResultsRefuse();
    void alphabetRefusesEveryEdit();
    void inputsControlTheirResults();
    void keysOpenTheMenus();
    void resultReachedByTabStartsAtItsBeginning();
    void aboutTitleNamesTheVersion();

private:
    // Opens a new window from the factory and returns it; it stays owned by window_.
    QWidget *open(const MakeWindow &make);

    std::unique_ptr<QWidget> window_;
};

QWidget *tst_accessibility::open(const MakeWindow &make)
{
    // Resetting deletes the window of the previous open() before the new one takes its place.
    window_.reset(make());
    window_->show();
    // A window that is never exposed only warns, so the checks that follow run and show what
    // failed.
    if (!QTest::qWaitForWindowExposed(window_.get()))
        qWarning("the window was not exposed");
    return window_.get();
}

void tst_accessibility::cleanup()
{
    // The window is deleted first, or VerifyNoWindowLeft would count it as left over.
    window_.reset();
    VerifyNoWindowLeft();
}

void tst_accessibility::focusableControlsHaveUniqueNamesAndRoles_data()
{
    QTest::addColumn<MakeWindow>("make");
    QTest::addColumn<Readings>("expected");

    // Short names for the two roles the expected rows use most.
    const auto box = QAccessible::EditableText;
    const auto button = QAccessible::PushButton;
    QTest::newRow("main window")
        << MakeWindow([] { return new frmquorvex; })
        << Readings {
               { QStringLiteral("txtnormal"), QStringLiteral("Normal Text, input"), box },
               { QStringLiteral("txthacker"), QStringLiteral("Hacker-Style Text, result"), box },
               { QStringLiteral("txthacker2"), QStringLiteral("Hacker-Style Text, input"), box },
               { QStringLiteral("txtnormal2"), QStringLiteral("Normal Text, result"), box },
               { QStringLiteral("cmdclear1"), QStringLiteral("Clear, Normal to Hacker-Style"),
                   button },
               { QStringLiteral("cmdclear2"), QStringLiteral("Clear, Hacker-Style to Normal"),
                   button },
           };
    QTest::newRow("Hacker Alphabet")
        << MakeWindow([] { return new frmhackera; })
        << Readings {
               { QStringLiteral("txtha"),
                   QStringLiteral("Hacker Alphabet, letters and their codes"), box },
               { QStringLiteral("cmdOK"), QStringLiteral("OK"), button },
           };
    QTest::newRow("About") << MakeWindow([] { return new frmAbout; })
                           << Readings {
                                  { QStringLiteral("cmdOK"), QStringLiteral("OK"), button },
                                  { QStringLiteral("picIcon"),
                                      QStringLiteral("Quorvex program icon"),
                                      QAccessible::Graphic },
                                  { QStringLiteral("cmdSysInfo"), QStringLiteral("System Info..."),
                                      button },
                              };
}

// Every control that takes the focus is read out by a name of its own, its kind and a
// description; a button's name starts with the text it shows.
void tst_accessibility::focusableControlsHaveUniqueNamesAndRoles()
{
    QFETCH(MakeWindow, make);
    QFETCH(Readings, expected);

    QWidget *window = open(make);
    QStringList names;
    QStringList controls;
    for (QAccessibleInterface *control : Focusable(window)) {
        const QString name = control->text(QAccessible::Name);
        const QString objectName = NameOf(control);
        // An empty name fails with the object name, since there is no accessible name to report.
        QVERIFY2(!name.isEmpty(), qPrintable(objectName));
        // Names already seen in this window are kept, so a second control read out by the same
        // name fails.
        QVERIFY2(!names.contains(name), qPrintable(name));
        QVERIFY2(!control->text(QAccessible::Description).isEmpty(), qPrintable(objectName));
        names.append(name);
        controls.append(objectName);

        // Each focusable control must match an expected row by object name; a control not listed
        // fails as unexpected.
        auto reading = std::find_if(expected.begin(), expected.end(),
            [&](const Reading &r) { return r.control == objectName; });
        QVERIFY2(
            reading != expected.end(), qPrintable(QStringLiteral("unexpected: ") + objectName));
        QCOMPARE(name, reading->name);
        QCOMPARE(control->role(), reading->role);
        // The access-key marker is removed before comparing, so a button showing "&System Info..."
        // needs a name beginning "System Info...".
        if (auto *button = qobject_cast<QAbstractButton *>(control->object()))
            QVERIFY(name.startsWith(QString(button->text()).remove(u'&')));
    }
    // Fewer focusable controls than rows means an expected control was never found focusable.
    QCOMPARE(controls.size(), expected.size());
}

// Each box of the main window reads its label (the label's buddy) and is read-only exactly when
// it shows a result.
void tst_accessibility::boxesAreLabelledByTheirLabels()
{
    QWidget *window = open([] { return new frmquorvex; });
    for (const char *box : { "txtnormal", "txthacker", "txthacker2", "txtnormal2" }) {
        QAccessibleInterface *control
            = QAccessible::queryAccessibleInterface(Find(window, QString::fromLatin1(box)));
        // The box must have exactly one label relation, which Qt reports for a label whose buddy
        // is the box.
        const auto labels = control->relations(QAccessible::Label);
        QCOMPARE(labels.size(), 1);
        QString label = labels.first().first->text(QAccessible::Name);
        QVERIFY2(label.endsWith(u':'), qPrintable(label));
        // Drops the label's trailing colon, so a label "Normal Text:" requires a name beginning
        // "Normal Text, ".
        label.chop(1);
        const QString name = control->text(QAccessible::Name);
        QVERIFY2(name.startsWith(label + QStringLiteral(", ")), qPrintable(name));
        // Read-only state and a name ending in "result" must agree both ways: an input must be
        // editable and a result read-only.
        QCOMPARE(control->state().readOnly, name.endsWith(QStringLiteral("result")));
    }
}

void tst_accessibility::picturesAreDescribed_data()
{
    QTest::addColumn<MakeWindow>("make");
    QTest::addColumn<QStringList>("pictures");

    QTest::newRow("arrows") << MakeWindow([] {
        return new frmquorvex;
    }) << QStringList { QStringLiteral("imgarrow1"), QStringLiteral("imgarrow2") };
    QTest::newRow("icon") << MakeWindow([] { return new frmAbout; })
                          << QStringList { QStringLiteral("picIcon") };
}

// Every listed picture must report the graphic role and carry both a name and a description.
void tst_accessibility::picturesAreDescribed()
{
    QFETCH(MakeWindow, make);
    QFETCH(QStringList, pictures);

    QWidget *window = open(make);
    for (const QString &picture : pictures) {
        QAccessibleInterface *control
            = QAccessible::queryAccessibleInterface(Find(window, picture));
        QCOMPARE(control->role(), QAccessible::Graphic);
        QVERIFY2(!control->text(QAccessible::Name).isEmpty(), qPrintable(picture));
        QVERIFY2(!control->text(QAccessible::Description).isEmpty(), qPrintable(picture));
    }
}

// What screen readers take a window for: the main window and the alphabet window are frames,
// the About window a dialog, each named by its caption.
void tst_accessibility::windowsAreWindowsNamedByTheirCaptions()
{
    // Each entry pairs a window factory with the role and caption screen readers must get.
    const std::tuple<MakeWindow, QAccessible::Role, QString> windows[] = {
        { [] { return new frmquorvex; }, QAccessible::Window, QStringLiteral("Quorvex") },
        { [] { return new frmhackera; }, QAccessible::Window, QStringLiteral("Hacker Alphabet") },
        { [] { return new frmAbout; }, QAccessible::Dialog, QStringLiteral("About Quorvex") },
    };
    for (const auto &[make, role, caption] : windows) {
        QAccessibleInterface *window = QAccessible::queryAccessibleInterface(open(make));
        QCOMPARE(window->role(), role);
        QCOMPARE(window->text(QAccessible::Name), caption);
        // Closes each window before the next opens and checks that nothing was left behind.
        cleanup();
    }
}

namespace {

// Every way assistive technology has to change a text, through Qt's interfaces, which drive
// AT-SPI and UI Automation alike.
void TryEveryEdit(QAccessibleInterface *box)
{
    // A read-only box may offer no editable interface; then only the value setter below is tried.
    if (QAccessibleEditableTextInterface *editable = box->editableTextInterface()) {
        editable->insertText(0, QStringLiteral("X"));
        editable->deleteText(0, 2);
        editable->replaceText(0, 2, QStringLiteral("edited"));
    }
    box->setText(QAccessible::Value, QStringLiteral("edited"));
    // Lets any queued change settle before the caller reads the text back.
    QCoreApplication::processEvents();
}

void VerifyRefusesEveryEdit(QAccessibleInterface *box)
{
    // The text before the edits must not be empty, or an edit that cleared the box could go
    // unnoticed.
    const QString before = box->textInterface()->text(0, box->textInterface()->characterCount());
    QVERIFY(!before.isEmpty());
    QVERIFY(!box->editableTextInterface());
    QVERIFY(box->state().readOnly);
    QVERIFY(!box->state().editable);
    TryEveryEdit(box);
    QCOMPARE(box->textInterface()->text(0, box->textInterface()->characterCount()), before);
    QCOMPARE(box->text(QAccessible::Value), before);
    // Reading, the caret and selection still work.
    box->textInterface()->setSelection(0, 0, 2);
    int start = -1;
    int end = -1;
    box->textInterface()->selection(0, &start, &end);
    QCOMPARE(std::pair(start, end), std::pair(0, 2));
}

}

// An input box takes text through its editable interface and its result reads the translation;
// the locked result refuses every edit.
void tst_accessibility::inputsEditAndResultsRefuse()
{
    QWidget *window = open([] { return new frmquorvex; });
    const auto accessible = [&](const char *name) {
        return QAccessible::queryAccessibleInterface(Find(window, QString::fromLatin1(name)));
    };
    // Each row is an input box, its result box, the text typed into the input and the translation
    // the result must show, as "hi" becomes "|-|1" and back.
    const std::tuple<const char *, const char *, QString, QString> pairs[] = {
        { "txtnormal", "txthacker", QStringLiteral("hi"), QStringLiteral("|-|1") },
        { "txthacker2", "txtnormal2", QStringLiteral("|-|1"), QStringLiteral("hi") },
    };
    for (const auto &[input, result, typed, translation] : pairs) {
        QAccessibleInterface *box = accessible(input);
        QVERIFY(box->state().editable);
        QVERIFY(box->editableTextInterface());
        // The input starts empty, so inserting at position 0 makes the typed text its whole
        // content.
        box->editableTextInterface()->insertText(0, typed);
        QAccessibleTextInterface *read = accessible(result)->textInterface();
        QCOMPARE(read->text(0, read->characterCount()), translation);
        // After showing the translation, the result box must still refuse every edit.
        VerifyRefusesEveryEdit(accessible(result));
    }
}

void tst_accessibility::alphabetRefusesEveryEdit()
{
    QWidget *window = open([] { return new frmhackera; });
    // The alphabet box shows the letters and their codes and must refuse every edit like a result.
    VerifyRefusesEveryEdit(
        QAccessible::queryAccessibleInterface(Find(window, QStringLiteral("txtha"))));
}

// Each input box names the result box that follows it, and each result its input.
void tst_accessibility::inputsControlTheirResults()
{
    QWidget *window = open([] { return new frmquorvex; });
    const auto accessible = [&](const char *name) {
        return QAccessible::queryAccessibleInterface(Find(window, QString::fromLatin1(name)));
    };
    for (const auto &[input, result] :
        { std::pair("txtnormal", "txthacker"), std::pair("txthacker2", "txtnormal2") }) {
        // Each input controls exactly its own result, and that result names the input as its only
        // controller.
        const auto controlled = accessible(input)->relations(QAccessible::Controlled);
        QCOMPARE(controlled.size(), 1);
        QCOMPARE(controlled.first().first, accessible(result));
        const auto controller = accessible(result)->relations(QAccessible::Controller);
        QCOMPARE(controller.size(), 1);
        QCOMPARE(controller.first().first, accessible(input));
        // The relation runs one way: an input has no controller.
        QVERIFY(accessible(input)->relations(QAccessible::Controller).isEmpty());
    }
}

// F10 opens the menu bar on File's first item; Shift+F10 opens a box's context menu, as the Menu
// key does.
void tst_accessibility::keysOpenTheMenus()
{
    QWidget *window = open([] { return new frmquorvex; });
    // The window must be active for the key presses to reach it.
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    auto *input = Find<TextBox>(window, QStringLiteral("txtnormal"));
    input->setFocus();
    auto *file = Find<QMenu>(window, QStringLiteral("mnufile"));
    Press(Qt::Key_F10);
    QTRY_VERIFY(file->isVisible());
    // F10 must open the File menu with its exit item already active.
    QCOMPARE(file->activeAction(), Find<QAction>(window, QStringLiteral("mnufileexit")));
    QTest::keyClick(file, Qt::Key_Escape);
    QTRY_VERIFY(!file->isVisible());
    // Offscreen, the window is not active again once the menu closes: the focus's return is
    // heard in tst_orca.
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    input->setFocus();

    // Shift+F10 opens the focused input's context menu, which openContextMenu returns while it is
    // open.
    Press(Qt::Key_F10, Qt::ShiftModifier);
    QTRY_VERIFY(input->openContextMenu());
    QTest::keyClick(input->openContextMenu(), Qt::Key_Escape);
    // Escape must close it, after which openContextMenu reports none.
    QTRY_VERIFY(!input->openContextMenu());
}

// Tab into a result puts its caret at the start, where a screen reader reads from.
void tst_accessibility::resultReachedByTabStartsAtItsBeginning()
{
    QWidget *window = open([] { return new frmquorvex; });
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    Find<TextBox>(window, QStringLiteral("txtnormal"))->setFocus();
    // Typing two lines into the input leaves the translation's caret past its start, so the Tab
    // below has something to move.
    Type(QStringLiteral("hello"));
    Press(Qt::Key_Return);
    Type(QStringLiteral("wor"));
    auto *result = Find<TextBox>(window, QStringLiteral("txthacker"));
    // Without this the final check could pass with a caret that never moved.
    QVERIFY(result->textCursor().position() > 0);
    Press(Qt::Key_Tab);
    // Tab from the input must reach the result box, and reaching it must put its caret at position
    // 0.
    QCOMPARE(QApplication::focusWidget(), result);
    QCOMPARE(result->textCursor().position(), 0);
}

// Read as the window opens, the title names the version, and the copyright says "Copyright"
// once, without the sign, as a person reads it out.
void tst_accessibility::aboutTitleNamesTheVersion()
{
    QWidget *window = open([] { return new frmAbout; });
    // The title label's accessible name carries the version, unlike the label's plain title text.
    QCOMPARE(QAccessible::queryAccessibleInterface(Find(window, QStringLiteral("lblTitle")))
                 ->text(QAccessible::Name),
        QStringLiteral("Quorvex, Version 1.0.2"));
    const QString copyright
        = QAccessible::queryAccessibleInterface(Find(window, QStringLiteral("lblcopyright")))
              ->text(QAccessible::Name);
    QVERIFY2(copyright.startsWith(QStringLiteral("Copyright ")) && !copyright.contains(u'\u00A9')
            && copyright.count(QStringLiteral("Copyright"), Qt::CaseInsensitive) == 1,
        qPrintable(copyright));
}

// Creates the application from the command line and runs every slot above in order.
QTEST_MAIN(tst_accessibility)
#include "tst_accessibility.moc"
