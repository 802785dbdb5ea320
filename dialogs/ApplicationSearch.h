#pragma once
// The application lookup's statement and its date cells, as plain functions that a
// test can run without the dialog.
#include <QString>
#include <QStringView>

// What the user typed (apostrophes and all) and ticked.
struct ApplicationSearch {
    bool entries = false;  // "Lanc. de Entrada"
    bool exits = false;    // "Lanc. de Saída"
    QString code;
    QString shortDescription;
    QString status;
    QString description;
    QString costCentre;
    bool open = true;      // "Abertas"
    bool closed = false;   // "Encerradas"
};

// The applications of the company and unit that allow the ticked postings (at least
// one must be ticked), with their partner, ordered by code; the same text for every
// dialect. A code, description or cost centre of more than one character is a LIKE
// pattern as typed, and so is a non-blank status; typed apostrophes become blanks.
// Only one state box ticked keeps the open, or the closed, applications.
QString ApplicationSearchSql(const ApplicationSearch& search, const QString& company, const QString& unit);

// A stored "YYYYMMDD" as "DD/MM/YYYY"; a blank date as 10 blanks.
QString ApplicationDateText(const QString& yyyymmdd);
// The same text appended to `out`.
void AppendApplicationDateText(QString& out, QStringView yyyymmdd);
