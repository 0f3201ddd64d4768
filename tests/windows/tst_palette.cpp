#include <support/window_test.h>

#include <windows/application.h>
#include <windows/frmAbout.h>
#include <windows/frmhackera.h>
#include <windows/frmquorvex.h>
#include <windows/readability.h>

#include <QLabel>

#include <memory>

using namespace quorvex;
using namespace quorvex::test;

namespace {

QPalette Palette(QColor window, QColor windowText, QColor base, QColor text, QColor button,
    QColor buttonText, QColor dark, QColor light)
{
    QPalette palette(
        windowText, button, light, dark, button.darker(120), text, Qt::white, base, window);
    palette.setColor(QPalette::ButtonText, buttonText);
    return palette;
}

// A dark colour scheme, as a desktop's dark theme gives it.
QPalette Dark()
{
    return Palette(
        "#2b2b2b", "#e6e6e6", "#1e1e1e", "#f0f0f0", "#3c3c3c", "#ffffff", "#161616", "#5c5c5c");
}

// White and yellow on black, like Windows' High Contrast Black.
QPalette HighContrast()
{
    return Palette(
        "#000000", "#ffffff", "#000000", "#ffff00", "#000000", "#ffffff", "#808080", "#c0c0c0");
}

// A light scheme whose text is navy rather than black.
QPalette LightNavy()
{
    return Palette(
        "#f0f0f0", "#000080", "#ffffff", "#000080", "#e0e0e0", "#000080", "#a0a0a0", "#ffffff");
}

// A grey ground on which white reads (5.4:1) and black does not quite (3.9:1).
QPalette MidGrey()
{
    return Palette(
        "#6a6a6a", "#ffffff", "#1e1e1e", "#f0f0f0", "#3c3c3c", "#ffffff", "#4a4a4a", "#8a8a8a");
}

// The About window's labels whose text is black wherever black reads.
const QStringList BlackLabels { QStringLiteral("lblTitle"), QStringLiteral("lblDescription"),
    QStringLiteral("lblDisclaimer") };

}

class tst_palette : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void textStandsOutFromItsBackground_data();
    void textStandsOutFromItsBackground();
    void aboutTextIsBlackWhereBlackReads();
    void ruleIsAGrooveInThePalettesShades_data();
    void ruleIsAGrooveInThePalettesShades();

private:
    QList<QWidget *> openAll();

    QPalette original_;
    std::vector<std::unique_ptr<QWidget>> windows_;
};

void tst_palette::initTestCase()
{
    SetUpApplication(*qApp);
    original_ = QApplication::palette();
}

void tst_palette::cleanup()
{
    windows_.clear();
    QApplication::setPalette(original_);
    VerifyNoWindowLeft();
}

QList<QWidget *> tst_palette::openAll()
{
    windows_.emplace_back(new frmquorvex);
    windows_.emplace_back(new frmhackera);
    windows_.emplace_back(new frmAbout);
    QList<QWidget *> windows;
    for (const auto &window : windows_) {
        window->show();
        windows.append(window.get());
    }
    return windows;
}

void tst_palette::textStandsOutFromItsBackground_data()
{
    QTest::addColumn<QPalette>("palette");
    QTest::addColumn<bool>("whileOpen"); // the scheme changes while the windows are open

    for (bool whileOpen : { false, true }) {
        const char *when = whileOpen ? "changed while open" : "from the start";
        QTest::addRow("dark, %s", when) << Dark() << whileOpen;
        QTest::addRow("high contrast, %s", when) << HighContrast() << whileOpen;
        QTest::addRow("light navy, %s", when) << LightNavy() << whileOpen;
        QTest::addRow("mid grey, %s", when) << MidGrey() << whileOpen;
    }
}

// At least 4.5:1 between every text and the ground it is drawn on, in every window.
void tst_palette::textStandsOutFromItsBackground()
{
    QFETCH(QPalette, palette);
    QFETCH(bool, whileOpen);

    if (!whileOpen)
        QApplication::setPalette(palette);
    const QList<QWidget *> windows = openAll();
    if (whileOpen) {
        QApplication::setPalette(palette);
        QCoreApplication::sendPostedEvents(); // the windows learn of it from the event loop
    }

    VerifyTextStandsOut(windows);
}

// Under a light scheme the About window's three black labels are black, the others take the
// scheme's text colour.
void tst_palette::aboutTextIsBlackWhereBlackReads()
{
    QApplication::setPalette(LightNavy());
    frmAbout about;
    for (QLabel *label : about.findChildren<QLabel *>()) {
        if (label->text().isEmpty())
            continue;
        const QColor expected = BlackLabels.contains(label->objectName())
            ? QColor(Qt::black)
            : LightNavy().color(QPalette::WindowText);
        QCOMPARE(label->palette().color(QPalette::WindowText), expected);
    }
}

void tst_palette::ruleIsAGrooveInThePalettesShades_data()
{
    QTest::addColumn<QPalette>("palette");
    QTest::newRow("dark") << Dark();
    QTest::newRow("high contrast") << HighContrast();
    QTest::newRow("light navy") << LightNavy();
}

// The etched rule is drawn, pixel for pixel, in the scheme's dark shade over its light one.
void tst_palette::ruleIsAGrooveInThePalettesShades()
{
    QFETCH(QPalette, palette);

    QApplication::setPalette(palette);
    frmAbout about;
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    const QImage shown = about.grab().toImage();
    const qreal scale = shown.devicePixelRatio();
    const auto colourAt = [&](const char *stroke) {
        const QRect bar = Find(&about, QString::fromLatin1(stroke))->geometry();
        return shown.pixelColor((QPointF(bar.center()) * scale).toPoint());
    };
    QCOMPARE(colourAt("Line1_1"), palette.color(QPalette::Dark));
    QCOMPARE(colourAt("Line1_0"), palette.color(QPalette::Light));
}

QTEST_MAIN(tst_palette)
#include "tst_palette.moc"
