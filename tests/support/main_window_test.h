#pragma once

// The main window as most window tests want it: a new one for each test function, shown and
// active, with the two translation pairs it holds named in one table.

#include "window_test.h"

#include <translation/translate.h>
#include <windows/frmquorvex.h>

#include <QObject>

#include <memory>

namespace quorvex::test {

// A box typed into, the box that shows its translation, the button that clears both, and a text
// the input box may hold.
struct TranslationPair {
    const char *input;
    const char *output;
    const char *clear;
    Direction direction;
    const char *sample;
};

inline constexpr TranslationPair Pairs[] = {
    { "txtnormal", "txthacker", "cmdclear1", Direction::ToHacker, "abc" },
    { "txthacker2", "txtnormal2", "cmdclear2", Direction::ToNormal, "@|3(" },
};

// A test class deriving from this gets the window in window(), and its test functions run
// between these slots; each test function ends with every window closed and deleted.
class MainWindowTest : public QObject {
    Q_OBJECT

protected:
    QWidget *window() const { return window_.get(); }
    TextBox *box(const char *name) const { return Find<TextBox>(window(), QLatin1String(name)); }
    TextBox *box(const QString &name) const { return Find<TextBox>(window(), name); }

protected slots:
    void initTestCase();
    void init();
    void cleanup();

private:
    std::unique_ptr<frmquorvex> window_;
};

}
