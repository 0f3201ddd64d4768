#include "window_system.h"

#include <QAccessible>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QTimer>
#include <QVersionNumber>

#include <cstdio>

namespace quorvex {

namespace {

    // Where Qt's AT-SPI bridge serves the program's accessible objects, the connection it opens
    // to the AT-SPI bus for them, and the ids in their paths, as Qt 6.4 has them: the toolkit's
    // private choices, which another version may make otherwise.
    constexpr QStringView BridgePath = u"/org/a11y/atspi/accessible";
    constexpr QStringView BridgeConnection = u"a11y";
    constexpr QLatin1StringView EditableText("org.a11y.atspi.EditableText");

    bool WrittenForThisQt()
    {
        const QVersionNumber qt = QLibraryInfo::version();
        return qt.majorVersion() == 6 && qt.minorVersion() == 4;
    }

    // Said once: edits that a locked box refuses are then reported to assistive technology as
    // done, as Qt's bridge reports them.
    void SayBridgeNotFound()
    {
        static bool said = false;
        if (said)
            return;
        said = true;
        std::fprintf(stderr,
            "quorvex: Qt %s's AT-SPI bridge is not where Qt 6.4 keeps it (connection \"%s\", "
            "path %s); a refused edit of a locked box is reported as Qt reports it\n",
            qPrintable(QLibraryInfo::version().toString()), qPrintable(BridgeConnection.toString()),
            qPrintable(BridgePath.toString()));
    }

    // Qt's bridge answers every call of the editable-text interface with success, whatever came
    // of it, even on an object that does not offer that interface (a locked box): it then sets
    // the object's whole value, which the object refuses. Standing in front of the bridge, this
    // answers such a call with failure instead; copying is no edit and goes through.
    class RefuseEditsOfTheUneditable : public QDBusVirtualObject {
    public:
        explicit RefuseEditsOfTheUneditable(QDBusVirtualObject *bridge)
            : QDBusVirtualObject(bridge)
            , bridge_(bridge)
        {
        }

        QString introspect(const QString &path) const override { return bridge_->introspect(path); }

        bool handleMessage(const QDBusMessage &message, const QDBusConnection &connection) override
        {
            if (message.interface() == EditableText && message.member() != u"CopyText"
                && !offersEditing(message.path())) {
                connection.send(message.createReply(false));
                return true;
            }
            return bridge_->handleMessage(message, connection);
        }

    private:
        // The bridge names each object by its accessible id, the last part of its path.
        static bool offersEditing(const QString &path)
        {
            bool isNumber = false;
            const QAccessible::Id id = path.section(u'/', -1).toUInt(&isNumber);
            QAccessibleInterface *object
                = isNumber ? QAccessible::accessibleInterface(id) : nullptr;
            return object && object->editableTextInterface();
        }

        QDBusVirtualObject *bridge_;
    };

    // Qt's bridge comes up as accessibility turns on: it turns accessibility on, then registers
    // its objects on the bus, so this steps in once that has happened.
    void StandInFrontOfTheBridge()
    {
        QDBusConnection bus(BridgeConnection.toString());
        const QString path = BridgePath.toString();
        auto *bridge = qobject_cast<QDBusVirtualObject *>(bus.objectRegisteredAt(path));
        if (dynamic_cast<RefuseEditsOfTheUneditable *>(bridge))
            return;
        if (!WrittenForThisQt() || !bus.isConnected() || !bridge) {
            // Only the platforms of the Linux desktop have the bridge; offscreen has none.
            if (QGuiApplication::platformName() == u"xcb"
                || QGuiApplication::platformName().startsWith(u"wayland"))
                SayBridgeNotFound();
            return;
        }
        auto *filter = new RefuseEditsOfTheUneditable(bridge);
        bus.unregisterObject(path);
        if (!bus.registerVirtualObject(path, filter, QDBusConnection::SubPath)) {
            bus.registerVirtualObject(path, bridge, QDBusConnection::SubPath);
            delete filter;
        }
    }

    class BridgeWatch : public QAccessible::ActivationObserver {
    public:
        void accessibilityActiveChanged(bool active) override
        {
            if (active)
                QTimer::singleShot(0, StandInFrontOfTheBridge);
        }
    };

}

void AnswerRefusedEdits()
{
    static BridgeWatch watch;
    QAccessible::installActivationObserver(&watch);
    if (QAccessible::isActive())
        QTimer::singleShot(0, StandInFrontOfTheBridge);
}

}
