/*
 * Holds the routines that the purchasing query screens share: building the layout, running a fill,
 * making report title lines, opening a hand-off child and checking a pair of dates. The date
 * checks lean on the screen's validation mode: a check run through replay passes or refuses but
 * does not move the focus on, so checkFinal can repeat checkInitial without sending the user
 * elsewhere. Screens pass in their own widgets and callbacks, and these must live as long as the
 * handlers that use them.
 */
#include "purchasing/ui/QueryScreenParts.h"

#include "common/Format.h"
#include "common/SqlLiterals.h"
#include "common/ui/CallerHold.h"
#include "common/ui/FocusReturn.h"
#include "common/ui/GridRoutines.h"
#include "common/ui/MainWindowLink.h"
#include "common/ui/QuerySteps.h"
#include "common/ui/Screen.h"
#include "common/ui/ScreenParts.h"
#include "platform/AppError.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MaskEdBox.h"
#include "platform/ui/MsgBox.h"
#include "stockparams/ui/StockScreenParts.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

QLineEdit* HiddenBox(QWidget* parent, const char* name, const QString& text)
{
    auto* box = new QLineEdit(text, parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setVisible(false);
    box->setFocusPolicy(Qt::NoFocus);
    return box;
}

void LayOutQueryScreen(Screen* screen, QLayout* filters, FlexGrid* grid, const QList<QWidget*>& buttons,
                       QLabel* hintLine)
{
    auto* buttonRow = new QHBoxLayout;
    for (QWidget* b : buttons)
        buttonRow->addWidget(b);
    // Built on the screen itself, this layout becomes the screen's own and takes over `filters`
    // and the button row, so the screen must not have a layout yet. The stretch of 1 gives spare
    // height to the grid.
    auto* layout = new QVBoxLayout(screen);
    layout->addLayout(filters);
    layout->addWidget(grid, 1);
    layout->addLayout(buttonRow);
    layout->addWidget(hintLine);
    screen->resize(QSize(1000, 640));
    GrowToFitOnActivation(screen);
}

bool RunGridFill(const std::function<void()>& fill, QPushButton* print, QPushButton* exportFile,
                 const std::function<void()>& beforeEnd)
{
    // The rows read so far stay, printable and exportable.
    const auto allowOutput = [print, exportFile] {
        print->setEnabled(true);
        exportFile->setEnabled(true);
    };
    // The two buttons are switched on here just for a full grid; after an ordinary end they stay
    // as they were, for the caller to set.
    return FillQueryRows(fill, {.whenFull = allowOutput, .pointerOverMessage = true, .beforeError = beforeEnd}) !=
           QueryFill::Ended;
}

QString TitleLine(std::initializer_list<std::pair<int, const char*>> texts)
{
    QString line;
    for (const auto& [column, text] : texts) {
        const QString s = QString::fromUtf8(text);
        const int at = column - 1;
        // The line must reach the end of the text before replace can overwrite in place. With "AB"
        // at 1 and "CD" at 5, the line grows from 2 to 6 characters and reads "AB  CD". Lengths
        // count decoded characters, so an accented letter takes one column.
        if (line.size() < at + s.size())
            line = line.leftJustified(at + s.size(), u' ');
        line.replace(at, s.size(), s);
    }
    return line;
}

void ShowHandOffChild(Screen* caller, Screen* child, QLineEdit* back, QWidget* focus)
{
    // The hold is in place before the child appears. `back` is kept as a plain pointer until the
    // child unloads, so it must live that long.
    HoldCallerFor(caller, child, QString(),
                  {.write = [back] { back->setText(QStringLiteral("Voltar")); }, .focus = FocusOn(focus)});
    ShowChildWindow(child);
}

void RequeryOrFocus(Screen* screen, QPushButton* print, const std::function<void()>& query, QWidget* focus)
{
    if (screen->validating())
        return;
    if (print->isEnabled())
        query();
    else if (focus)
        focus->setFocus();
}

namespace {
const QString kInvalidDate = QStringLiteral("Data inválida, formato incorreto.");
}  // namespace

DateRangeChecks::DateRangeChecks(Screen* screen, MaskEdBox* initial, MaskEdBox* final, QWidget* next,
                                 Refuse refuse)
    : screen_(screen), initial_(initial), final_(final), next_(next), refuse_(std::move(refuse))
{
    // The handlers below that run the checks keep `this`, so the object must stay at one address
    // for as long as the boxes can receive Enter.
    for (MaskEdBox* b : {initial, final})
        QObject::connect(b, &QLineEdit::editingFinished, screen, [b] {
            const QString digits = b->clipText().trimmed();
            const QString expanded = ExpandYearDdmmyy(digits);
            if (expanded != digits && !FocusAwayWithWindow(b))
                b->setText(expanded);
        });
    OnEnter(initial, [this] { checkInitial(); });
    OnEnter(final, [this] { checkFinal(); });
}

// The checks expand the year themselves, so they do not depend on the box having been left first.
QString DateRangeChecks::digits(const MaskEdBox* box) { return ExpandYearDdmmyy(box->clipText().trimmed()); }

bool DateRangeChecks::checkInitial()
{
    const QString typed = digits(initial_);
    if (!typed.isEmpty()) {
        const QDate d = ParseDate(typed, QStringLiteral("DDMMYYYY"));
        if (!d.isValid()) {
            refuse_(initial_, kInvalidDate);
            return false;
        }
        initial_->setText(FormatDate(d, QStringLiteral("DDMMYYYY")));
    }
    // A blank box gets here too: an open start is valid.
    if (!screen_->validating())
        final_->setFocus();
    return true;
}

bool DateRangeChecks::checkFinal()
{
    // Read before the replay below, so that the focus at the end depends on how this check was
    // called.
    const bool wasValidating = screen_->validating();
    const QString typed = digits(final_);
    QDate last;
    if (!typed.isEmpty()) {
        last = ParseDate(typed, QStringLiteral("DDMMYYYY"));
        if (!last.isValid()) {
            refuse_(final_, kInvalidDate);
            return false;
        }
        final_->setText(FormatDate(last, QStringLiteral("DDMMYYYY")));
    }
    if (!digits(initial_).isEmpty()) {
        // A refusal in here has already shown its message and chosen the focus, so this check just
        // passes the failure on.
        if (!screen_->replay([this] { return checkInitial(); }))
            return false;
        const QDate first = ParseDate(digits(initial_), QStringLiteral("DDMMYYYY"));
        // A blank final date leaves `last` invalid and the range open, so nothing is compared.
        // Equal dates pass, which allows a range of one day.
        if (last.isValid() && last < first) {
            refuse_(final_, QStringLiteral("Data Final deve ser maior ou igual a data inicial"));
            return false;
        }
    }
    if (!wasValidating)
        next_->setFocus();
    return true;
}
