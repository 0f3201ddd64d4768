#include "accessibility.h"

#include "frmhackera.h"
#include "system/window_system.h"

#include <textbox/textbox.h>
#include <textbox/textbox_accessible.h>

#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QTimer>

namespace quorvex {

namespace {

    QAccessibleInterface *ProgramInterfaces(const QString &className, QObject *object)
    {
        if (QAccessibleInterface *box = AccessibleTextBox(className, object))
            return box;
        // A top-level plain widget is a "client" to Qt, which screen readers do not take for a
        // window; the alphabet window is a window of its own, named by its caption.
        if (className == QLatin1StringView(frmhackera::staticMetaObject.className()))
            return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Window);
        return nullptr;
    }

    // A notification that only assistive technology sees, shown with its text each time the
    // program tells something. Orca speaks a notification as it shows, as text (its punctuation
    // read as the user chose: hacker-style text is heard sign by sign), and keeps it in its list
    // of notifications; Qt 6.4 has no announcement of its own.
    class Notice : public QObject {
    public:
        using QObject::QObject;
        QString text;
    };

    class NoticeAccessible : public QAccessibleObject {
    public:
        explicit NoticeAccessible(Notice *notice)
            : QAccessibleObject(notice)
        {
        }

        QAccessibleInterface *parent() const override
        {
            return QAccessible::queryAccessibleInterface(object()->parent());
        }
        int childCount() const override { return 0; }
        QAccessibleInterface *child(int) const override { return nullptr; }
        int indexOfChild(const QAccessibleInterface *) const override { return -1; }
        QString text(QAccessible::Text kind) const override
        {
            return kind == QAccessible::Name ? static_cast<Notice *>(object())->text : QString();
        }
        QAccessible::Role role() const override { return QAccessible::Notification; }
        QAccessible::State state() const override { return {}; }
    };

    // A pause of this many milliseconds in the changes of an input box tells its result.
    constexpr int PauseBeforeTelling = 1000;

    // The part of `now` that differs from `before`: what lies between their common start and
    // their common end.
    QString Changed(QStringView before, QStringView now)
    {
        qsizetype start = 0;
        while (start < before.size() && start < now.size() && before[start] == now[start])
            ++start;
        qsizetype end = 0;
        while (end < before.size() - start && end < now.size() - start
            && before[before.size() - 1 - end] == now[now.size() - 1 - end])
            ++end;
        return now.sliced(start, now.size() - start - end).toString();
    }

    class ResultOnPause : public QObject {
    public:
        explicit ResultOnPause(TextBox *input)
            : QObject(input)
            , input_(input)
        {
            pause_.setSingleShot(true);
            pause_.setInterval(PauseBeforeTelling);
            connect(&pause_, &QTimer::timeout, this, &ResultOnPause::tell);
            connect(input, &TextBox::edited, this, [this] {
                if (input_->textSize() == 0)
                    told_.clear();
                if (QAccessible::isActive())
                    pause_.start();
            });
        }

    private:
        void tell()
        {
            const TextBox *result = input_->controlledBox();
            if (!result || !input_->hasFocus())
                return;
            const QString now = result->text();
            const QString message = Changed(told_, now).trimmed();
            // Only removed: the reader has echoed what went.
            if (message.isEmpty())
                return;
            told_ = now;
            Announce(input_, message);
        }

        TextBox *input_;
        QTimer pause_;
        // The result as it was last told.
        QString told_;
    };

}

void Announce(QWidget *control, const QString &message)
{
    if (!QAccessible::isActive() || !control->hasFocus() || message.isEmpty())
        return;
    // One notice for each control, which the reader may still ask for its text after it showed.
    Notice *notice = nullptr;
    for (QObject *child : control->children())
        if ((notice = dynamic_cast<Notice *>(child)))
            break;
    if (!notice) {
        notice = new Notice(control);
        QAccessible::registerAccessibleInterface(new NoticeAccessible(notice));
    }
    notice->text = message;
    QAccessibleEvent shown(notice, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}

void AnnounceResultOnPause(TextBox *input) { new ResultOnPause(input); }

void InstallAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(ProgramInterfaces);
        MendAccessibilityBridge();
        return true;
    }();
    Q_UNUSED(installed);
}

}
