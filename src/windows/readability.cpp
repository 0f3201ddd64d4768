/*
 * Measures contrast from relative luminance and keeps a label's text black while black reaches a
 * ratio of 4.5 on its window's background. The helper object is the label's child, so it lives as
 * long as the label, and it checks again on each palette change.
 */
#include "readability.h"

#include <QEvent>
#include <QLabel>
#include <QPalette>

#include <algorithm>
#include <cmath>

namespace quorvex {

namespace {

    qreal Luminance(const QColor &colour)
    {
        const auto linear = [](float c) {
            // Undoes the sRGB curve: a channel of 0.5 becomes about 0.214.
            return c <= 0.04045f ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        };
        const QColor rgb = colour.toRgb();
        return 0.2126 * linear(rgb.redF()) + 0.7152 * linear(rgb.greenF())
            + 0.0722 * linear(rgb.blueF());
    }

    // Sets the colour again whenever the palette around the label changes.
    class BlackWhereReadable : public QObject {
    public:
        explicit BlackWhereReadable(QLabel *label)
            : QObject(label)
            , label_(label)
        {
            update();
            label->installEventFilter(this);
        }

        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::PaletteChange)
                update();
            return false;
        }

    private:
        void update()
        {
            const QWidget *window = label_->parentWidget();
            const QColor background = (window ? window : label_)->palette().color(QPalette::Window);
            const bool readable = Contrast(Qt::black, background) >= 4.5;
            // The palette is touched only when the outcome flips; black_ starts false, so a first
            // check that finds black unreadable leaves the label as it is.
            if (readable == black_)
                return;
            black_ = readable;
            QPalette palette; // resolves no colour: the label takes its window's
            if (black_)
                palette.setColor(QPalette::WindowText, Qt::black);
            label_->setPalette(palette);
        }

        QLabel *label_;
        bool black_ = false;
    };

}

qreal Contrast(const QColor &a, const QColor &b)
{
    const qreal first = Luminance(a);
    const qreal second = Luminance(b);
    // Black on white gives (1 + 0.05) / (0 + 0.05) = 21.
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

void UseBlackTextWhereReadable(QLabel *label) { new BlackWhereReadable(label); }

}
