#include "window_system.h"

#include <textbox/textbox.h>

#include <QAccessible>
#include <QAction>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QMenu>
#include <QMenuBar>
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
    constexpr QLatin1StringView Action("org.a11y.atspi.Action");
    constexpr QLatin1StringView Accessible("org.a11y.atspi.Accessible");
    constexpr QLatin1StringView Properties("org.freedesktop.DBus.Properties");

    bool WrittenForThisQt()
    {
        const QVersionNumber qt = QLibraryInfo::version();
        return qt.majorVersion() == 6 && qt.minorVersion() == 4;
    }

    // Said once: Qt's bridge then answers unmended (see MendedBridge).
    void SayBridgeNotFound()
    {
        static bool said = false;
        if (said)
            return;
        said = true;
        std::fprintf(stderr,
            "quorvex: Qt %s's AT-SPI bridge is not where Qt 6.4 keeps it (connection \"%s\", "
            "path %s); menu keys and refused edits of a locked box are reported as Qt reports "
            "them\n",
            qPrintable(QLibraryInfo::version().toString()), qPrintable(BridgeConnection.toString()),
            qPrintable(BridgePath.toString()));
    }

    // The bridge names each object by its accessible id, the last part of its path.
    QAccessibleInterface *ObjectAt(const QString &path)
    {
        bool isNumber = false;
        const QAccessible::Id id = path.section(u'/', -1).toUInt(&isNumber);
        return isNumber ? QAccessible::accessibleInterface(id) : nullptr;
    }

    // A menu item's keys as AT-SPI gives them and Orca reads them, "mnemonic;path;accelerator":
    // the letter that chooses it in its open menu (Alt with the letter in the menu bar), and its
    // shortcut. Qt's bridge gives the shortcut alone, which Orca takes for something else and
    // does not speak as the item is reached. Empty when the item has neither.
    QString MenuItemKeys(QAccessibleInterface *item)
    {
        const auto *action = item ? qobject_cast<const QAction *>(item->object()) : nullptr;
        if (!action || item->role() != QAccessible::MenuItem)
            return QString();
        QString mnemonic
            = QKeySequence::mnemonic(action->text()).toString(QKeySequence::NativeText);
        const QAccessibleInterface *menu = item->parent();
        if (menu && !qobject_cast<const QMenuBar *>(menu->object()))
            mnemonic = mnemonic.section(u'+', -1).toLower();
        const QString shortcut = action->shortcut().toString(QKeySequence::NativeText);
        if (mnemonic.isEmpty() && shortcut.isEmpty())
            return QString();
        return mnemonic + QStringLiteral(";;") + shortcut;
    }

    // The text box whose open context menu this is, else null. Qt makes a menu a child of the
    // application, which does not count it among its children; the box does (TextBoxAccessible).
    QAccessibleInterface *ContextMenuOwner(QAccessibleInterface *object)
    {
        auto *menu = object ? qobject_cast<QMenu *>(object->object()) : nullptr;
        auto *box = menu ? qobject_cast<TextBox *>(menu->parentWidget()) : nullptr;
        return box && box->openContextMenu() == menu ? QAccessible::queryAccessibleInterface(box)
                                                     : nullptr;
    }

    // An object as AT-SPI refers to it: the program's bus name and the object's path.
    QDBusArgument Reference(const QDBusConnection &connection, const QString &path)
    {
        QDBusArgument argument;
        argument.beginStructure();
        argument << connection.baseService() << QDBusObjectPath(path);
        argument.endStructure();
        return argument;
    }

    QString PathOf(QAccessibleInterface *object)
    {
        return BridgePath.toString() + u'/' + QString::number(QAccessible::uniqueId(object));
    }

    // Stands in front of Qt's bridge and mends three of its answers, handing every other message
    // to the bridge:
    // - the bridge answers every call of the editable-text interface with success, whatever came
    //   of it, even on an object that does not offer that interface (a locked box): it then sets
    //   the object's whole value, which the object refuses. Such a call is answered with failure
    //   instead; copying is no edit and goes through;
    // - a menu item's key binding is given with its mnemonic and its shortcut (MenuItemKeys);
    // - the parent of a box's open context menu is the box.
    class MendedBridge : public QDBusVirtualObject {
    public:
        explicit MendedBridge(QDBusVirtualObject *bridge)
            : QDBusVirtualObject(bridge)
            , bridge_(bridge)
        {
        }

        QString introspect(const QString &path) const override { return bridge_->introspect(path); }

        bool handleMessage(const QDBusMessage &message, const QDBusConnection &connection) override
        {
            if (message.interface() == EditableText && message.member() != u"CopyText") {
                QAccessibleInterface *object = ObjectAt(message.path());
                if (!object || !object->editableTextInterface()) {
                    connection.send(message.createReply(false));
                    return true;
                }
            }
            if (message.interface() == Action && message.member() == u"GetKeyBinding"
                && message.arguments().value(0).toInt() == 0) {
                const QString keys = MenuItemKeys(ObjectAt(message.path()));
                if (!keys.isEmpty()) {
                    connection.send(message.createReply(keys));
                    return true;
                }
            }
            if (message.interface() == Properties && message.member() == u"Get"
                && message.arguments().value(0).toString() == Accessible
                && message.arguments().value(1).toString() == u"Parent") {
                if (QAccessibleInterface *box = ContextMenuOwner(ObjectAt(message.path()))) {
                    connection.send(message.createReply(QVariant::fromValue(
                        QDBusVariant(QVariant::fromValue(Reference(connection, PathOf(box)))))));
                    return true;
                }
            }
            return bridge_->handleMessage(message, connection);
        }

    private:
        QDBusVirtualObject *bridge_;
    };

    // Qt's bridge comes up as accessibility turns on: it turns accessibility on, then registers
    // its objects on the bus, so this steps in once that has happened.
    void StandInFrontOfTheBridge()
    {
        QDBusConnection bus(BridgeConnection.toString());
        const QString path = BridgePath.toString();
        auto *bridge = qobject_cast<QDBusVirtualObject *>(bus.objectRegisteredAt(path));
        if (dynamic_cast<MendedBridge *>(bridge))
            return;
        if (!WrittenForThisQt() || !bus.isConnected() || !bridge) {
            // Only the platforms of the Linux desktop have the bridge; offscreen has none.
            if (QGuiApplication::platformName() == u"xcb"
                || QGuiApplication::platformName().startsWith(u"wayland"))
                SayBridgeNotFound();
            return;
        }
        auto *filter = new MendedBridge(bridge);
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

void MendAccessibilityBridge()
{
    static BridgeWatch watch;
    QAccessible::installActivationObserver(&watch);
    if (QAccessible::isActive())
        QTimer::singleShot(0, StandInFrontOfTheBridge);
}

}
