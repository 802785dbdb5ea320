#pragma once
// The read-only text viewers: the first column of the first row that the calling
// screen's SQL (LookupSql) returns, captioned LookupTitle. frmConsTextoVar keeps the
// text's line breaks (freight-document observations); frmConsTextoVarEm, the larger
// one for message bodies, shows control characters as blanks.
#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;

class frmConsTextoVar : public QDialog {
    Q_OBJECT
public:
    frmConsTextoVar();

    QPlainTextEdit* txtObservacoes;
    QPushButton* cmdFim;
    QLabel* lblComentario;

protected:
    // With `givenText` the viewer shows that text instead of reading LookupSql.
    frmConsTextoVar(const QString& name, const QSize& size, int textHeight, bool controlCharsAsBlanks,
                    const QString* givenText = nullptr);
};

class frmConsTextoVarEm : public frmConsTextoVar {
    Q_OBJECT
public:
    frmConsTextoVarEm();
    // The viewer of a body the caller already holds: captioned `title`, no statement.
    frmConsTextoVarEm(const QString& title, const QString& text);
};

// Show the viewer of LookupTitle and LookupSql.
void OpenTextViewer();
void OpenMessageViewer();
// Shows a message body the caller already read, as the body viewer shows one.
void ShowMessageText(const QString& title, const QString& text);
