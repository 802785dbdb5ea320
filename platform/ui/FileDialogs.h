#pragma once
// The file dialogs of the program: every chooser makes its dialog here, and the print
// dialog's own file chooser is routed here too.
//
// The embedded database is one file that every copy of the program has open, each
// holding the operating system's record locks on it and on its -shm file. Closing any
// descriptor a process has on a file drops every such lock the process holds there,
// and another copy closing its session then takes itself for the last one and removes
// the write-ahead log under this one: what this copy saves from then on is seen by no
// one and lost. A file dialog opens a listed file whenever it guesses the file's type
// from its first bytes (Qt's icons and type column do, for a name they do not know,
// such as "x.db-shm") or asks the desktop for an icon, and a desktop's own dialog in
// the process does the same. So the dialogs made here are Qt's, never the desktop's,
// and their icons and types come from the kind of entry and its name alone: listing
// the database's folder opens no file in it.
#include <QString>

class QAbstractFileIconProvider;
class QFileDialog;
class QPrintDialog;
class QWidget;

namespace FileDialogs {
// A dialog for the caller to set up (mode, filters) and run, titled `caption`, starting
// in `start` when it names a folder, else in its folder with its name selected; deleted
// with its parent, or by the caller. Its detail list shows each column's title whole.
QFileDialog* create(QWidget* parent, const QString& caption = QString(), const QString& start = QString());
// The folder chosen from `start`, or an empty text when the user cancels.
QString existingFolder(QWidget* parent, const QString& start);
// The existing file chosen from `start` with the filters `filter` (";;" between them),
// or an empty text when the user cancels.
QString openFileName(QWidget* parent, const QString& start, const QString& filter);
// The print dialog's file name box completes from a folder model and its "..." button
// opens a file dialog of Qt's own: the model gets the same icons and the button opens
// a dialog made here. "Print" into a file the database's own (IsOpenDatabaseFile)
// shows the refusal and leaves the dialog open, before Qt's own check of the name
// would open the file. Call before the dialog runs.
void guard(QPrintDialog& dialog);
// The icons and types of these dialogs; for tests.
QAbstractFileIconProvider* iconProvider();
}  // namespace FileDialogs
