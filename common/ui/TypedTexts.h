#pragma once
// The screens' side of the typed-text check (common/TypedText.h): before a write, the
// boxes whose texts it takes are checked in one call,
//
//     if (!TypedTextsFit({{txtDescricao, QStringLiteral("Descrição")},
//                         {txtObservacao, QStringLiteral("Observação")}}))
//         return;
//
// and a text the database cannot hold stops the write before anything is written.
#include <QList>
#include <QString>
#include <QWidget>

// A box a write takes its text from, and the name the user knows it by.
struct TypedBox {
    const QWidget* box;
    QString name;
};

// True when the database can hold every box's text as typed. Otherwise the refusal of
// the first box that holds a character it cannot (the character and the box named)
// shows, the focus goes to that box, and false: the caller writes nothing, and every
// box keeps what was typed.
bool TypedTextsFit(const QList<TypedBox>& boxes);

// The text a box holds: a line edit's, a multi-line box's, an editable list's.
QString TypedTextOf(const QWidget* box);
