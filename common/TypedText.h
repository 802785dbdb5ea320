#pragma once
// The check every screen makes before it writes a text the user typed to the database
// (names, descriptions, observations, notes, paths, mail): one routine for them all.
//
// The system's texts are those of the workstation's ANSI code page, Windows-1252, as
// its files are (Cp1252.h), so a character beyond it could never reach the ERP's
// columns as typed. It is refused before anything is written, naming the character
// and the box, rather than stored changed or lost ("Ω" in a note, "😀" in a mail).
// The configuration screen's check of its file's values (ConnectionValueRefusal) is
// the same rule for the connection file.
#include "platform/Notice.h"

#include <QString>

// The refusal of `text`, typed in the box the user knows as `box` (exclamation; the
// screen knows the box, so the notice names none), or an empty notice when the
// database can hold it as typed.
Notice TypedTextRefusal(const QString& box, const QString& text);
