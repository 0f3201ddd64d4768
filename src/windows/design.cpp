#include "design.h"

#include <QWidget>

namespace quorvex {

void Place(QWidget *control, const ControlDesign &design)
{
    control->setObjectName(QString::fromLatin1(design.name));
    control->setGeometry(Pixels(design));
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
