#include "design.h"

#include <QWidget>

namespace quorvex {

void PlaceControls(QWidget *form, std::span<const ControlDesign> table)
{
    for (const ControlDesign &control : table) {
        auto *widget = form->findChild<QWidget *>(
            QString::fromLatin1(control.name), Qt::FindDirectChildrenOnly);
        Q_ASSERT_X(widget, "PlaceControls", control.name);
        widget->setGeometry(Pixels(control));
    }
}

QFont DesignFont(qreal points)
{
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSizeF(points);
    font.setWeight(QFont::Normal);
    // Fully hinted, Qt draws through GDI on Windows, whose glyphs of a stem one pixel wide (I, !,
    // |) come out empty under Wine. Hinted vertically only, it draws through DirectWrite there
    // and with FreeType's light hinting elsewhere, and every glyph shows.
    font.setHintingPreference(QFont::PreferVerticalHinting);
    return font;
}

}
