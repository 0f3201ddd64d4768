/*
 * Shows a TextBox to Qt's accessibility framework in positions of its document, where a line break
 * is one character. AccessibleTextBox, for the program's accessibility factory, builds one private
 * wrapper per TextBox. Reading goes through the box's documentText, while the caret and selection
 * map straight onto the box's own text cursor. Edits go through editAsUser, and only while the box
 * is unlocked. Every position a client gives is clamped into 0..characterCount before it reaches a
 * cursor, and an open context menu is added after the widget's own children.
 */
#include "textbox_accessible.h"

#include "textbox.h"

#include <QAccessibleWidget>
#include <QMenu>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

namespace quorvex {

namespace {

    // A text box as assistive technology sees it, in positions of its document (a line break is
    // one character, read as a line feed). A locked box offers reading, the caret, selection and
    // copying, and no editing: it does not offer the editable-text interface, and an edit that
    // reaches it all the same (a bridge that sets the whole value instead) changes nothing.
    class TextBoxAccessible : public QAccessibleWidget,
                              public QAccessibleTextInterface,
                              public QAccessibleEditableTextInterface {
    public:
        explicit TextBoxAccessible(TextBox *box)
            : QAccessibleWidget(box, QAccessible::EditableText)
        {
            // The text as it stands when the interface is made becomes the start of the changes
            // reported later, so the first reported change can name the text it removed.
            box->startReporting();
        }

        void *interface_cast(QAccessible::InterfaceType type) override
        {
            if (type == QAccessible::TextInterface)
                return static_cast<QAccessibleTextInterface *>(this);
            // The lock is checked on every cast rather than once, so a box locked after its
            // interface was made stops offering editing from then on.
            if (type == QAccessible::EditableTextInterface && !box()->isLocked())
                return static_cast<QAccessibleEditableTextInterface *>(this);
            return QAccessibleWidget::interface_cast(type);
        }

        QAccessible::State state() const override
        {
            QAccessible::State state = QAccessibleWidget::state();
            state.selectableText = true;
            state.multiLine = true;
            if (box()->isLocked())
                state.readOnly = true;
            else
                state.editable = true;
            return state;
        }

        QString text(QAccessible::Text kind) const override
        {
            // The value is the whole document, from 0 to characterCount.
            if (kind == QAccessible::Value)
                return text(0, characterCount());
            return QAccessibleWidget::text(kind);
        }

        void setText(QAccessible::Text kind, const QString &text) override
        {
            // Setting the value goes through replaceText like any other edit, so a locked box
            // ignores a bridge that sets the whole value.
            if (kind == QAccessible::Value)
                replaceText(0, characterCount(), text);
            else
                QAccessibleWidget::setText(kind, text);
        }

        // The input box controls its result box; the result box is controlled by its input.
        QList<QPair<QAccessibleInterface *, QAccessible::Relation>> relations(
            QAccessible::Relation match) const override
        {
            auto relations = QAccessibleWidget::relations(match);
            const auto add = [&](TextBox *other, QAccessible::Relation relation) {
                // A related box that is gone reads as null through its QPointer and is skipped,
                // and so is a relation that the match mask did not ask for.
                if (other && (match & relation))
                    relations.append({ QAccessible::queryAccessibleInterface(other), relation });
            };
            add(box()->controlledBox(), QAccessible::Controlled);
            add(box()->controllerBox(), QAccessible::Controller);
            return relations;
        }

        // The open context menu is the last child: Qt leaves menus out of a widget's children.
        int childCount() const override
        {
            // The menu takes the index just past the base children: with two widget children,
            // childCount is 3 and the menu is child 2.
            return QAccessibleWidget::childCount() + (box()->openContextMenu() ? 1 : 0);
        }

        QAccessibleInterface *child(int index) const override
        {
            QMenu *menu = box()->openContextMenu();
            if (menu && index == QAccessibleWidget::childCount())
                return QAccessible::queryAccessibleInterface(menu);
            return QAccessibleWidget::child(index);
        }

        int indexOfChild(const QAccessibleInterface *child) const override
        {
            QMenu *menu = box()->openContextMenu();
            if (menu && child && child->object() == menu)
                return QAccessibleWidget::childCount();
            return QAccessibleWidget::indexOfChild(child);
        }

        // Reading, the caret and the selection.
        void selection(int index, int *start, int *end) const override
        {
            const QTextCursor cursor = box()->textCursor();
            // The box has at most one selection, at index 0; any other index, or no selection,
            // gives the empty span 0..0.
            const bool selected = index == 0 && cursor.hasSelection();
            *start = selected ? cursor.selectionStart() : 0;
            *end = selected ? cursor.selectionEnd() : 0;
        }

        int selectionCount() const override { return box()->textCursor().hasSelection() ? 1 : 0; }

        void addSelection(int start, int end) override { setSelection(0, start, end); }

        void removeSelection(int index) override
        {
            if (index != 0)
                return;
            QTextCursor cursor = box()->textCursor();
            cursor.clearSelection();
            box()->setTextCursor(cursor);
        }

        void setSelection(int index, int start, int end) override
        {
            if (index != 0)
                return;
            QTextCursor cursor = box()->textCursor();
            // The anchor goes at start and the caret at end, so an end before start makes a
            // backward selection with the caret at end.
            cursor.setPosition(clamped(start));
            cursor.setPosition(clamped(end), QTextCursor::KeepAnchor);
            box()->setTextCursor(cursor);
        }

        int cursorPosition() const override { return box()->textCursor().position(); }

        void setCursorPosition(int position) override
        {
            QTextCursor cursor = box()->textCursor();
            cursor.setPosition(clamped(position));
            box()->setTextCursor(cursor);
        }

        // An end of -1 stands for the end of the text, as in AT-SPI.
        QString text(int start, int end) const override
        {
            // Any negative end, not only -1, reads to the end of the text.
            return box()->documentText(start, end < 0 ? characterCount() : end);
        }

        QString textBeforeOffset(
            int offset, QAccessible::TextBoundaryType boundary, int *start, int *end) const override
        {
            const auto [first, last] = boundaryAt(offset, boundary);
            // The unit before is the one holding the position just before the start of the unit at
            // offset.
            return textWithin(boundaryAt(first - 1, boundary), start, end);
        }

        QString textAfterOffset(
            int offset, QAccessible::TextBoundaryType boundary, int *start, int *end) const override
        {
            const auto [first, last] = boundaryAt(offset, boundary);
            // The next unit is the one holding the position where the unit at offset ends; that
            // position is clamped at the end of the text.
            return textWithin(boundaryAt(last, boundary), start, end);
        }

        QString textAtOffset(
            int offset, QAccessible::TextBoundaryType boundary, int *start, int *end) const override
        {
            return textWithin(boundaryAt(offset, boundary), start, end);
        }

        // A QTextDocument always holds a final paragraph separator that is not part of the text,
        // so it is not counted.
        int characterCount() const override { return box()->document()->characterCount() - 1; }

        QRect characterRect(int offset) const override
        {
            const QString character = text(offset, offset + 1);
            // An offset at or past the end of the text has no character and so no rectangle.
            if (character.isEmpty())
                return QRect();
            QTextCursor cursor(box()->document());
            cursor.setPosition(clamped(offset));
            QRect rect = box()->cursorRect(cursor);
            // The caret rectangle gives the place and height, and the width comes from the font's
            // advance for the one character. The rectangle is then moved into global screen
            // coordinates.
            rect.setWidth(box()->fontMetrics().horizontalAdvance(character));
            rect.moveTopLeft(box()->viewport()->mapToGlobal(rect.topLeft()));
            return rect;
        }

        int offsetAtPoint(const QPoint &point) const override
        {
            const QPoint inViewport = box()->viewport()->mapFromGlobal(point);
            // A point outside the viewport, such as over a scroll bar, has no offset.
            if (!box()->viewport()->rect().contains(inViewport))
                return -1;
            return box()->cursorForPosition(inViewport).position();
        }

        // Scrolling without moving the caret is not offered, as in Qt's own text boxes.
        void scrollToSubstring(int, int) override { }

        // The boxes hold plain text in one font: no attributes of their own anywhere.
        QString attributes(int, int *start, int *end) const override
        {
            *start = 0;
            *end = characterCount();
            return QString();
        }

        // Editing, offered by an unlocked box only, as the user's own edits.
        void deleteText(int start, int end) override { replaceText(start, end, QString()); }

        void insertText(int offset, const QString &text) override
        {
            replaceText(offset, offset, text);
        }

        void replaceText(int start, int end, const QString &text) override
        {
            // Both ends are clamped first, so an edit at positions beyond the text lands at its
            // end.
            if (!box()->isLocked())
                box()->editAsUser(clamped(start), clamped(end), text);
        }

    private:
        TextBox *box() const { return static_cast<TextBox *>(widget()); }

        // For example, with characterCount 10, -5 becomes 0 and 42 becomes 10.
        int clamped(int position) const { return std::clamp(position, 0, characterCount()); }

        QPair<int, int> boundaryAt(int offset, QAccessible::TextBoundaryType boundary) const
        {
            QTextCursor cursor(box()->document());
            cursor.setPosition(clamped(offset));
            // Qt's helper returns the start and end of the character, word, sentence, line or
            // paragraph around the cursor.
            return QAccessible::qAccessibleTextBoundaryHelper(cursor, boundary);
        }

        QString textWithin(QPair<int, int> span, int *start, int *end) const
        {
            *start = span.first;
            *end = span.second;
            return text(span.first, span.second);
        }
    };

}

QAccessibleInterface *AccessibleTextBox(const QString &className, QObject *object)
{
    // A matching class name is taken to mean the object is a TextBox, which is what makes the
    // static_cast valid; any other name gets null so that other factories or Qt's defaults handle
    // it.
    if (className == QLatin1StringView(TextBox::staticMetaObject.className()))
        return new TextBoxAccessible(static_cast<TextBox *>(object));
    return nullptr;
}

}
