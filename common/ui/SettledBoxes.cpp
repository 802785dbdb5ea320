/*
 * Reads a box's text in its settled form and writes settled values back, touching the widget only
 * when its text would differ.
 */
#include "common/ui/SettledBoxes.h"

#include "common/Format.h"
#include "common/SqlLiterals.h"

#include <QLineEdit>
#include <QPlainTextEdit>

QString SettledText(const QLineEdit* box, int width) { return PadRight(QuotesToSpaces(box->text()), width); }

void BlankQuotesIn(QLineEdit* box)
{
    if (box->text().contains(u'\''))
        box->setText(QuotesToSpaces(box->text()));
}

void SetSettledText(QLineEdit* box, const QString& settled)
{
    const QString shown = WithoutTrailingBlanks(settled);
    // setText moves the caret to the end and drops the undo history, so an equal text is not
    // written.
    if (box->text() != shown)
        box->setText(shown);
}

void SetSettledText(QPlainTextEdit* box, const QString& settled)
{
    const QString shown = WithoutTrailingBlanks(settled);
    if (box->toPlainText() != shown)
        box->setPlainText(shown);
}
