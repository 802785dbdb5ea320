#pragma once
// The entries and exits of a lot in a stock location, with the lot's remaining
// quantity: LookupSql returns DATAMOV (the moment as shown), DATAMOVO (the moment as
// "YYYYMMDDhhmmss", its sort key), Documento, NUMERO and QTDE (negative for an exit).
#include "dialogs/ui/ListDialog.h"

class QLabel;
class QLineEdit;

class frmConsMovLocal : public ListDialog {
    Q_OBJECT
public:
    frmConsMovLocal();

    QLabel* lblAntecipa;
    QLineEdit* txtQtdeRestante;
    QLabel* lblComentario;

protected:
    QString recordSource() const override;
    void prepareGrid() override;
    void writeRecord(const DbReader& record, int n) override;
    SortChoice sortFor(int col, bool toggle) const override;

private:
    // The columns of moment, document, number, quantity and sort moment, found at the
    // first record.
    int columns_[5] = {};
    QString numbers_;  // the row's two quantity texts, one buffer kept from row to row
};

// Shows the movements of LookupTitle and LookupSql with the lot's remaining
// quantity as the caller displays it.
void OpenLotMovements(const QString& remainingQuantity);
