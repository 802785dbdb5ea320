#pragma once
// The code chooser: a modal list of the codes and names the calling screen's statement
// (with the columns Codigo and Nome) returns, under the caller's title. A double click
// on a row writes its code into the field that had the focus when the chooser opened
// and hands that field one Enter, so that the field's own Enter check validates the
// code as if it had been typed. Enter, Esc and "&Cancelar" close it without a choice.
//
//     OpenCodeChooser(QStringLiteral("Selecione uma Família"),
//                     QStringLiteral("SELECT FAMILIA AS Codigo, DESCFAMILIA AS Nome FROM ... ORDER BY 1 "));
#include "dialogs/ui/ListDialog.h"

#include <QPointer>

class QLabel;

class frmGridAll : public ListDialog {
    Q_OBJECT
public:
    frmGridAll(const QString& title, const QString& sql);

    QLabel* lblMensagem;
    QLabel* lblComentario;

protected:
    void prepareGrid() override;
    bool readRows(DbConnection& source, const std::function<int()>& nextRow) override;
    void widenColumns() override;
    SortChoice sortFor(int col, bool toggle) const override;

private:
    void choose(int row);

    QString sql_;
    QPointer<QWidget> field_;  // the caller's field, focused when the chooser opened
};

// Shows the chooser for the focused field; true when a code was chosen.
bool OpenCodeChooser(const QString& title, const QString& sql);
