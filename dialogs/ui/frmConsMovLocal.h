#pragma once
// The entries and exits of a lot in a stock location, with the lot's remaining
// quantity: the caller's statement returns DATAMOV (the moment as shown), DATAMOVO (the
// moment as "YYYYMMDDhhmmss", its sort key), Documento, NUMERO and QTDE (negative for
// an exit); the caption is the caller's title with the session's line.
#include "dialogs/ui/ListDialog.h"

class QLabel;
class QLineEdit;

class frmConsMovLocal : public ListDialog {
    Q_OBJECT
public:
    frmConsMovLocal(const QString& title, const QString& sql);

    QLabel* lblAntecipa;
    QLineEdit* txtQtdeRestante;
    QLabel* lblComentario;

protected:
    void prepareGrid() override;
    bool readRows(DbConnection& source, const std::function<int()>& nextRow) override;
    SortChoice sortFor(int col, bool toggle) const override;

private:
    QString sql_;
};

// Shows the movements `sql` selects under `title`, with the lot's remaining quantity as
// the caller displays it.
void OpenLotMovements(const QString& title, const QString& sql, const QString& remainingQuantity);
