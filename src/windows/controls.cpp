#include "controls.h"

#include "design.h"

#include <textbox/textbox.h>

#include <QKeyEvent>
#include <QShowEvent>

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

}

QLabel *NewLabel(QWidget *parent, const ControlDesign &design, QStringView text, qreal points)
{
    auto *label = new QLabel(text.toString(), parent);
    Place(label, design);
    label->setFont(DesignFont(points));
    return label;
}

TextBox *NewTextBox(QWidget *parent, const ControlDesign &design)
{
    auto *box = new TextBox(parent);
    Place(box, design);
    return box;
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

void Describe(QWidget *control, QStringView name, QStringView description)
{
    if (!name.isEmpty())
        control->setAccessibleName(name.toString());
    control->setAccessibleDescription(description.toString());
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

}
