#pragma once
// The read-only text viewers: the first column of the first row of the statement the
// calling screen passes, captioned with the title it passes. frmConsTextoVar keeps the
// text's line breaks (freight-document observations); frmConsTextoVarEm, the larger
// one for message bodies, shows control characters as blanks.
#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;

class frmConsTextoVar : public QDialog {
    Q_OBJECT
public:
    frmConsTextoVar(const QString& title, const QString& sql);

    QPlainTextEdit* txtObservacoes;
    QPushButton* cmdFim;
    QLabel* lblComentario;

protected:
    // With `givenText` the viewer shows that text instead of reading `sql`.
    frmConsTextoVar(const QString& name, const QSize& size, int textHeight, bool controlCharsAsBlanks,
                    const QString& title, const QString& sql, const QString* givenText = nullptr);
};

class frmConsTextoVarEm : public frmConsTextoVar {
    Q_OBJECT
public:
    // A body the caller already holds, shown as it is: no statement is read.
    struct HeldText {
        QString text;
    };

    frmConsTextoVarEm(const QString& title, const QString& sql);
    frmConsTextoVarEm(const QString& title, const HeldText& body);
};

// Show the viewer of what `sql` returns, captioned `title`.
void OpenTextViewer(const QString& title, const QString& sql);
void OpenMessageViewer(const QString& title, const QString& sql);
// Shows a message body the caller already read, as the body viewer shows one.
void ShowMessageText(const QString& title, const QString& text);
