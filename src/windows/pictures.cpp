/*
 * Draws the program's pictures from vector outlines: each public function hands a drawing routine
 * to an OutlineIcon engine, and QIcon calls that engine whenever it needs the picture at some
 * size. The engine maps the routine's 32-unit square onto the target rectangle, so one outline
 * serves every size. Pixmaps are rendered fresh into a transparent buffer at the requested pixel
 * ratio.
 */
#include "pictures.h"

#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>

namespace quorvex {

namespace {

    // Draws a picture given on a square of 32 x 32 units at any size and pixel density.
    class OutlineIcon : public QIconEngine {
    public:
        using Draw = void (*)(QPainter &);

        explicit OutlineIcon(Draw draw)
            : draw_(draw)
        {
        }

        void paint(QPainter *painter, const QRect &rect, QIcon::Mode, QIcon::State) override
        {
            // Saving and restoring leave the caller's transform and render hints as they were once
            // the icon is drawn.
            painter->save();
            painter->setRenderHint(QPainter::Antialiasing);
            painter->translate(rect.topLeft());
            // A 16 x 16 rectangle gives a factor of 0.5, so the arrow's tip at (16, 30) lands at
            // (8, 15).
            painter->scale(rect.width() / 32.0, rect.height() / 32.0);
            draw_(*painter);
            painter->restore();
        }

        QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
        {
            return scaledPixmap(size, mode, state, 1);
        }

        QPixmap scaledPixmap(
            const QSize &size, QIcon::Mode mode, QIcon::State state, qreal scale) override
        {
            // The buffer is in device pixels, 64 x 64 for a 32 x 32 request at ratio 2; the ratio
            // set next lets the painter draw in the logical size.
            QPixmap pixmap((QSizeF(size) * scale).toSize());
            pixmap.setDevicePixelRatio(scale);
            pixmap.fill(Qt::transparent);
            QPainter painter(&pixmap);
            paint(&painter, QRect(QPoint(), size), mode, state);
            return pixmap;
        }

        QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
        {
            return { { 16, 16 }, { 32, 32 } };
        }

        QIconEngine *clone() const override { return new OutlineIcon(draw_); }

    private:
        Draw draw_;
    };

    // A white speech balloon, its tail to the lower left, with three grey lines of text.
    void DrawBalloon(QPainter &painter)
    {
        QPainterPath balloon;
        balloon.addEllipse(QRectF(1.5, 2.5, 28, 19));
        QPainterPath tail;
        tail.addPolygon(QPolygonF({ { 8, 18 }, { 4.5, 29.5 }, { 16, 20 } }));
        tail.closeSubpath();
        painter.setPen(QPen(Qt::black, 1));
        painter.setBrush(Qt::white);
        painter.drawPath(balloon.united(tail));
        painter.setPen(QPen(QColor(128, 128, 128), 1, Qt::SolidLine, Qt::FlatCap));
        painter.drawLine(QLineF(7, 8.5, 23, 8.5));
        painter.drawLine(QLineF(6, 12.5, 27, 12.5));
        painter.drawLine(QLineF(9, 16.5, 22, 16.5));
    }

    // A broad blue arrow pointing down, outlined in navy.
    void DrawArrow(QPainter &painter)
    {
        painter.setPen(QPen(QColor(0, 0, 128), 1, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        painter.setBrush(QColor(0, 0, 255));
        painter.drawPolygon(QPolygonF({ { 11.5, 2.5 }, { 20.5, 2.5 }, { 20.5, 16.5 },
            { 29.5, 16.5 }, { 16, 30 }, { 2.5, 16.5 }, { 11.5, 16.5 } }));
    }

}

QIcon ProgramIcon() { return QIcon(new OutlineIcon(DrawBalloon)); }

QIcon DownArrow() { return QIcon(new OutlineIcon(DrawArrow)); }

}
