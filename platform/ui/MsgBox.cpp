/*
 * Turns a style number into a modal message box and the button pressed into an answer code. An
 * installed handler, if there is one, gets the box first and answers in place of the screen.
 * Otherwise a QMessageBox is built from the style's icon and button bits, run, and its clicked
 * button matched back to an answer. The handler slot is shared by the whole process, so one left
 * installed keeps answering until another install replaces it.
 */
#include "platform/ui/MsgBox.h"

#include "platform/AppInfo.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace {
MsgBoxSeam::Handler& handler()
{
    static MsgBoxSeam::Handler h;
    return h;
}

QString displayText(const QString& text)
{
    // Texts built with CR alone (the error box) or LF followed by CR break at each
    // of those line ends.
    QString t = text;
    // The pairs go before the lone CR: with CR replaced first, "a\r\nb" would become "a\n\nb" and
    // show an empty line.
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1String("\n\r"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t;
}
}  // namespace

void MsgBoxSeam::install(Handler h) { handler() = std::move(h); }

int MsgBox(const BoxMessage& box) { return MsgBox(box.text, box.style, box.title); }

int DefaultAnswer(const ShownBox& box)
{
    const bool second = box.defaultsToSecond();
    switch (box.buttons()) {
    case Mb::OkCancel:
        return second ? Mb::Cancel : Mb::Ok;
    case Mb::YesNoCancel:
        return second ? Mb::No : Mb::Yes;
    case Mb::YesNo:
        return second ? Mb::No : Mb::Yes;
    default:
        return Mb::Ok;
    }
}

int MsgBox(const QString& text, int style, const QString& title)
{
    ShownBox box{text, style, title.isEmpty() ? AppInfo::title() : title};
    // The handler gets the text with its line ends as passed in, but the title already filled in.
    if (handler())
        return handler()(box);

    QMessageBox mb(QApplication::activeWindow());
    mb.setWindowTitle(box.title);
    mb.setText(displayText(text));
    switch (box.icon()) {
    case Mb::Critical:
        mb.setIcon(QMessageBox::Critical);
        break;
    case Mb::Question:
        mb.setIcon(QMessageBox::Question);
        break;
    case Mb::Exclamation:
        mb.setIcon(QMessageBox::Warning);
        break;
    case Mb::Information:
        mb.setIcon(QMessageBox::Information);
        break;
    default:
        mb.setIcon(QMessageBox::NoIcon);
        break;
    }
    struct Choice {
        QString caption;
        int answer;
    };
    std::vector<Choice> choices;
    switch (box.buttons()) {
    case Mb::OkCancel:
        choices = {{QStringLiteral("OK"), Mb::Ok}, {QStringLiteral("Cancelar"), Mb::Cancel}};
        break;
    case Mb::YesNoCancel:
        choices = {{QStringLiteral("&Sim"), Mb::Yes}, {QStringLiteral("&Não"), Mb::No}, {QStringLiteral("Cancelar"), Mb::Cancel}};
        break;
    case Mb::YesNo:
        choices = {{QStringLiteral("&Sim"), Mb::Yes}, {QStringLiteral("&Não"), Mb::No}};
        break;
    default:
        choices = {{QStringLiteral("OK"), Mb::Ok}};
        break;
    }
    const int fallback = DefaultAnswer(box);
    std::vector<std::pair<QPushButton*, int>> buttons;
    for (const Choice& c : choices) {
        // No is the only reject button of a Yes/No box, so Escape there answers No.
        QPushButton* b = mb.addButton(c.caption, c.answer == Mb::Cancel || c.answer == Mb::No ? QMessageBox::RejectRole
                                                                                              : QMessageBox::AcceptRole);
        buttons.emplace_back(b, c.answer);
        if (c.answer == fallback)
            mb.setDefaultButton(b);
    }
    if (box.buttons() == Mb::OkOnly)
        mb.setEscapeButton(buttons.front().first);
    mb.exec();
    // exec() returns an opaque value for custom buttons, so the answer is found by the button's
    // pointer.
    for (auto& [b, answer] : buttons)
        if (mb.clickedButton() == b)
            return answer;
    // Reached when no button was clicked. The default button plays no part: a Yes/No box
    // defaulting to Yes still gives No.
    return box.buttons() == Mb::YesNo ? Mb::No : (box.buttons() == Mb::OkOnly ? Mb::Ok : Mb::Cancel);
}
