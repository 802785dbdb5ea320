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
    frmConsTextoVar(const QString& name, const QSize& size, int textHeight, bool controlCharsAsBlanks);
};

class frmConsTextoVarEm : public frmConsTextoVar {
    Q_OBJECT
public:
    frmConsTextoVarEm();
};

// Show the viewer of LookupTitle and LookupSql.
void OpenTextViewer();
void OpenMessageViewer();
