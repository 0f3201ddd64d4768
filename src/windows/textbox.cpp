#include "textbox.h"

#include <QMimeData>
#include <QTextDocument>

#include <algorithm>

namespace quorvex {

namespace {

    // Wrapping at word boundaries costs time that grows with the square of the longest run
    // without a break opportunity (a URL, a base64 block, hacker-style text). A text holding a
    // run this long cannot wrap at words anyway, so the whole box then wraps anywhere.
    constexpr qsizetype LongestWordWrappedRun = 1000;

    bool HasLongUnbrokenRun(QStringView text)
    {
        qsizetype run = 0;
        for (const QChar c : text) {
            run = c.isSpace() ? 0 : run + 1;
            if (run > LongestWordWrappedRun)
                return true;
        }
        return false;
    }

}

TextBox::TextBox(const QString &name, QWidget *parent)
    : QPlainTextEdit(parent)
{
    setObjectName(name);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    // Tab moves through the window's controls instead of typing a tab character.
    setTabChangesFocus(true);
    connect(document(), &QTextDocument::contentsChange, this, &TextBox::forgetExactText);
}

QString TextBox::text() const
{
    if (exact_)
        return exactText_;
    // The document keeps each line break as a paragraph (or line) separator.
    QString text = document()->toRawText();
    text.replace(QChar::ParagraphSeparator, QStringLiteral("\r\n"));
    text.replace(QChar::LineSeparator, QStringLiteral("\r\n"));
    return text;
}

void TextBox::setText(const QString &text)
{
    fitWrapMode(text);
    exactText_ = text;
    exact_ = true;
    setting_ = true;
    setPlainText(text);
    setting_ = false;
}

void TextBox::lock()
{
    setReadOnly(true);
    // setReadOnly leaves only mouse selection: keep the caret keys and Shift+arrows working.
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
}

void TextBox::insertFromMimeData(const QMimeData *source)
{
    // Decide before the document lays the new text out, not after.
    if (source->hasText() && wordWrapMode() != QTextOption::WrapAnywhere
        && HasLongUnbrokenRun(source->text()))
        setWordWrapMode(QTextOption::WrapAnywhere);
    QPlainTextEdit::insertFromMimeData(source);
}

void TextBox::fitWrapMode(QStringView text)
{
    const auto mode = HasLongUnbrokenRun(text) ? QTextOption::WrapAnywhere
                                               : QTextOption::WrapAtWordBoundaryOrAnywhere;
    if (mode != wordWrapMode())
        setWordWrapMode(mode);
}

void TextBox::forgetExactText()
{
    if (setting_)
        return;
    exact_ = false;
    exactText_.clear();
    // An edit may have joined or split runs: measure the text the user now sees.
    fitWrapMode(document()->toRawText());
}

}
