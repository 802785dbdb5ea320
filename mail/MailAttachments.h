#pragma once
// The attachments of outgoing mail: files named by path. A stored path is the full path
// between double quotes, as the file dialog gives it or as typed (backslashes doubled
// on SYBASEANY; the readers make them single again before they show or open one). The
// default folders of the file dialogs come from the one row of PARAMQXIMPEMAIL.
#include "platform/Notice.h"

#include <QString>

class DbConnection;

extern const QString kMailFolderParametersMissing;  // "Verifique os parâmetros de anexos de Email. ..."
extern const QString kMailFolderInvalid;            // "Diretório de anexo inválido. Verifique e corrija"
extern const QString kAttachmentInvalidLocation;    // "Anexo do email se encontra em local inválido, ..."
extern const QString kAttachmentUnreadable;         // a path to send that names no file the user can read
extern const QString kAttachmentIsProgram;          // a stored path that names a program or launcher
extern const QString kAttachmentIsDatabase;         // a path to send that names the database in use

// The default folder of the first attachment (mode "1") or of the second (any other
// mode): LocalEmail or LocalAnexo, backslash pairs made single, trimmed; "" when blank.
// No parameter row: "" with the exclamation box kMailFolderParametersMissing; a read
// error: "" with the error box.
Outcome<QString> GetMailFolder(DbConnection& db, const QString& mode);

// A path as an attachment box holds it: a double quote, the trimmed path, a double quote.
QString QuotedAttachmentPath(const QString& path);
// The path a box or a stored value names: trimmed, the enclosing double quotes removed.
QString AttachmentFilePath(const QString& text);
// True when the path names an existing regular file (through links) the user can read.
bool IsReadableRegularFile(const QString& path);

// Opens a stored attachment (the cell's text, backslashes already made single) with the
// desktop's opener, given the file as a file URL and never on a command line. Only an
// existing regular file is opened, and never a program or a desktop launcher: a missing
// file gives kAttachmentInvalidLocation (OK only, no icon), a program
// kAttachmentIsProgram; an opener that does not start gives the error box with the
// context "Erro na Instalação do Aplicativo". The program goes on in every case.
Notice OpenMailAttachment(const QString& storedPath);
