#include "controls.h"

#include "design.h"

#include <QIconEngine>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QShowEvent>

#include <algorithm>
#include <cmath>

namespace quorvex {

namespace {

    class Button : public QPushButton {
    public:
        using QPushButton::QPushButton;

    protected:
        // QPushButton takes Enter only as a dialog's (auto-)default button.
        void keyPressEvent(QKeyEvent *event) override
        {
            const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
            const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
            if (enter && plain && !autoDefault() && !isDefault()) {
                click();
                return;
            }
            QPushButton::keyPressEvent(event);
        }
    };

    class Picture : public QLabel {
    public:
        Picture(QWidget *parent, const QIcon &icon, int side)
            : QLabel(parent)
            , icon_(icon)
            , side_(side)
        {
            draw();
        }

    protected:
        // The pixel density is the screen's, known for sure once shown, and it changes when the
        // window moves to another screen.
        bool event(QEvent *event) override
        {
            if (event->type() == QEvent::Show || event->type() == QEvent::ScreenChangeInternal)
                draw();
            return QLabel::event(event);
        }

    private:
        void draw() { setPixmap(icon_.pixmap(QSize(side_, side_), devicePixelRatioF())); }

        QIcon icon_;
        int side_;
    };

    class DefaultAndCancel : public QObject {
    public:
        explicit DefaultAndCancel(QPushButton *ok)
            : QObject(ok)
            , ok_(ok)
        {
        }

        // Keys that no control of the window took arrive at the window itself.
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() != QEvent::KeyPress)
                return false;
            const auto *key = static_cast<QKeyEvent *>(event);
            if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
                return false;
            switch (key->key()) {
            case Qt::Key_Return:
            case Qt::Key_Enter:
            case Qt::Key_Escape:
                ok_->click();
                return true;
            default:
                return false;
            }
        }

    private:
        QPushButton *ok_;
    };

    class CentredMessageBox : public QMessageBox {
    public:
        using QMessageBox::QMessageBox;

    protected:
        // QDialog centres a box on its window by a guess of the frames, off by a title bar under
        // X11; the box's final size is known here, just before the window system shows it.
        void showEvent(QShowEvent *event) override
        {
            QMessageBox::showEvent(event);
            if (event->spontaneous())
                return;
            QRect placed = geometry();
            placed.moveCenter(parentWidget()->window()->geometry().center());
            setGeometry(placed);
        }
    };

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
            painter->save();
            painter->setRenderHint(QPainter::Antialiasing);
            painter->translate(rect.topLeft());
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

    qreal Luminance(const QColor &colour)
    {
        const auto linear = [](float c) {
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

QLabel *NewLabel(QWidget *parent, const ControlDesign &design, QStringView text, qreal points)
{
    auto *label = new QLabel(text.toString(), parent);
    Place(label, design);
    label->setFont(DesignFont(points));
    return label;
}

QPushButton *NewButton(QWidget *parent, const ControlDesign &design, QStringView text)
{
    auto *button = new Button(text.toString(), parent);
    Place(button, design);
    return button;
}

QLabel *NewPicture(QWidget *parent, const ControlDesign &design, const QIcon &icon, int side)
{
    auto *picture = new Picture(parent, icon, side);
    Place(picture, design);
    return picture;
}

QWidget *NewRuleStroke(QWidget *parent, const ControlDesign &design, QPalette::ColorRole role)
{
    auto *stroke = new QWidget(parent);
    Place(stroke, design);
    stroke->setBackgroundRole(role);
    stroke->setAutoFillBackground(true);
    return stroke;
}

void MakeDefaultAndCancel(QWidget *window, QPushButton *ok)
{
    ok->setDefault(true);
    window->installEventFilter(new DefaultAndCancel(ok));
}

QMessageBox::StandardButton ShowMessage(QWidget *window, QStringView title, QStringView text,
    QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton)
{
    // Owned by this call, so nothing else can delete it while it is shown.
    CentredMessageBox box(QMessageBox::NoIcon, title.toString(), text.toString(), buttons, window);
    box.setDefaultButton(defaultButton);
    return QMessageBox::StandardButton(box.exec());
}

QIcon ProgramIcon() { return QIcon(new OutlineIcon(DrawBalloon)); }

QIcon DownArrow() { return QIcon(new OutlineIcon(DrawArrow)); }

qreal Contrast(const QColor &a, const QColor &b)
{
    const qreal first = Luminance(a);
    const qreal second = Luminance(b);
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

void UseBlackTextWhereReadable(QLabel *label) { new BlackWhereReadable(label); }

}
