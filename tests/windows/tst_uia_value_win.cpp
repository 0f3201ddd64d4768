// Under Windows: what the toolkit's UI Automation provider answers a screen reader or a test tool
// that sets a box's value, asked in the test's process through the provider itself, as UI
// Automation's core asks it.

#include <support/window_test.h>

#include <windows/application.h>
#include <windows/frmhackera.h>
#include <windows/frmquorvex.h>

// The Windows platform plugin's provider, installed beside Qt by scripts/build-qt-windows.sh.
#include <qwindowsuiamainprovider.h>

#include <QAccessible>

#include <memory>
#include <tuple>

using namespace quorvex;
using namespace quorvex::test;

namespace {

// Releases a COM interface at the end of its scope.
template <class Interface> struct Released {
    void operator()(Interface *object) const { object->Release(); }
};
template <class Interface> using ComPointer = std::unique_ptr<Interface, Released<Interface>>;

// The Value pattern of a box, as UI Automation gets it from the toolkit.
ComPointer<IValueProvider> ValueOf(QWidget *box)
{
    ComPointer<QWindowsUiaMainProvider> provider(
        QWindowsUiaMainProvider::providerForAccessible(QAccessible::queryAccessibleInterface(box)));
    if (!provider)
        return nullptr;
    IUnknown *pattern = nullptr;
    if (FAILED(provider->GetPatternProvider(UIA_ValuePatternId, &pattern)) || !pattern)
        return nullptr;
    IValueProvider *value = nullptr;
    pattern->QueryInterface(__uuidof(IValueProvider), reinterpret_cast<void **>(&value));
    pattern->Release();
    return ComPointer<IValueProvider>(value);
}

}

class tst_uia_value_win : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { SetUpApplication(*qApp); }
    void cleanup() { window_.reset(); }

    void inputsTakeAValueAndResultsRefuseIt();
    void alphabetRefusesAValue();

private:
    QWidget *open(QWidget *window)
    {
        window_.reset(window);
        window_->show();
        if (!QTest::qWaitForWindowExposed(window))
            qWarning("the window was not exposed");
        return window;
    }

    std::unique_ptr<QWidget> window_;
};

// An input box takes the value and translates it; its result box says it is read-only, refuses
// the value with UI Automation's error for that, and keeps its text.
void tst_uia_value_win::inputsTakeAValueAndResultsRefuseIt()
{
    QWidget *window = open(new frmquorvex);
    const std::tuple<const char *, const char *, const wchar_t *, QString> pairs[] = {
        { "txtnormal", "txthacker", L"hi", QStringLiteral("|-|1") },
        { "txthacker2", "txtnormal2", L"|-|1", QStringLiteral("hi") },
    };
    for (const auto &[input, result, value, translation] : pairs) {
        const auto inputValue = ValueOf(Find(window, QString::fromLatin1(input)));
        QVERIFY(inputValue);
        BOOL readOnly = TRUE;
        QCOMPARE(inputValue->get_IsReadOnly(&readOnly), S_OK);
        QVERIFY(!readOnly);
        QCOMPARE(inputValue->SetValue(value), S_OK);
        QCOMPARE(TextOf(window, QString::fromLatin1(result)), translation);

        const auto resultValue = ValueOf(Find(window, QString::fromLatin1(result)));
        QVERIFY(resultValue);
        QCOMPARE(resultValue->get_IsReadOnly(&readOnly), S_OK);
        QVERIFY(readOnly);
        QCOMPARE(resultValue->SetValue(L"changed"), HRESULT(UIA_E_INVALIDOPERATION));
        QCOMPARE(TextOf(window, QString::fromLatin1(result)), translation);
    }
}

void tst_uia_value_win::alphabetRefusesAValue()
{
    QWidget *window = open(new frmhackera);
    const QString alphabet = TextOf(window, QStringLiteral("txtha"));
    const auto value = ValueOf(Find(window, QStringLiteral("txtha")));
    QVERIFY(value);
    QCOMPARE(value->SetValue(L"changed"), HRESULT(UIA_E_INVALIDOPERATION));
    QCOMPARE(TextOf(window, QStringLiteral("txtha")), alphabet);
}

QTEST_MAIN(tst_uia_value_win)
#include "tst_uia_value_win.moc"
