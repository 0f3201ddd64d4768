#include "design.h"

#include "system/window_system.h"

#include <QLayout>
#include <QMainWindow>
#include <QWidget>

namespace quorvex {

namespace {

    constexpr Qt::WindowFlags Frame(Border border)
    {
        constexpr Qt::WindowFlags titled
            = Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
        switch (border) {
        case Border::FixedSingle:
            // On Windows a thin border that cannot be dragged.
            return Qt::Window | titled | Qt::WindowSystemMenuHint
                | Qt::MSWindowsFixedSizeDialogHint;
        case Border::FixedDialog:
            return Qt::Dialog | titled | Qt::MSWindowsFixedSizeDialogHint;
        case Border::Sizable:
            return Qt::Window | titled | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint;
        }
        return Qt::Window;
    }

}

void ApplyDesign(
    QWidget *window, const WindowDesign &design, std::initializer_list<QWidget *> focusOrder)
{
    window->setObjectName(QString::fromLatin1(design.name));
    window->setWindowTitle(design.caption.toString());
    window->setWindowFlags(Frame(design.border));

    // A main window's client area lies below its menu bar.
    auto *main = qobject_cast<QMainWindow *>(window);
    QWidget *client = main ? main->centralWidget() : window;
    const QSize size = ClientSize(design);
    if (design.border == Border::Sizable) {
        window->resize(size);
    } else {
        client->setFixedSize(size);
        if (main)
            main->layout()->setSizeConstraint(QLayout::SetFixedSize);
    }
    if (design.place)
        window->setGeometry({ QPoint(Pixels(design.place->x()), Pixels(design.place->y())), size });
    // Asked before the first show, so that the window manager sees it as the window maps.
    if (design.border == Border::FixedDialog)
        KeepOffTaskbar(window);

    QWidget *previous = nullptr;
    for (QWidget *control : focusOrder) {
        if (previous)
            QWidget::setTabOrder(previous, control);
        previous = control;
    }
    if (focusOrder.size() > 0)
        (*focusOrder.begin())->setFocus();
}

void Place(QWidget *control, const ControlDesign &design)
{
    control->setObjectName(QString::fromLatin1(design.name));
    control->setGeometry(Pixels(design));
}

QFont DesignFont(qreal points)
{
    QFont font(DesignFamily.toString());
    font.setPointSizeF(points);
    font.setWeight(QFont::Normal);
    // Fully hinted, Qt draws through GDI on Windows, whose glyphs of a stem one pixel wide (I, !,
    // |) come out empty under Wine. Hinted vertically only, it draws through DirectWrite there
    // and with FreeType's light hinting elsewhere, and every glyph shows.
    font.setHintingPreference(QFont::PreferVerticalHinting);
    return font;
}

}
