#pragma once
// "Desembolso em Ordens de Compra": the cash the open purchase orders of the signed-in
// company at the default unit will cost, day by day, in the chosen currency. The open
// delivery instalments of orders without events and the open instalment events of the
// orders emitted in a range of dates and of a range of suppliers are split into
// payments by their payment conditions; each payment due inside the range adds to its
// day's total, shown with the running total and, on request, one line per payment. The
// result prints and goes to a file.
#include "inventory/Disbursement.h"
#include "inventory/ui/DisbursementScreen.h"

class GridData;
class ReportPage;

namespace ScheduleCol {
enum { Date, Total, Running, Detail, Count };
}

class frmGemQxDOc : public DisbursementScreen {
    Q_OBJECT
public:
    frmGemQxDOc();

    QLabel* lblTipo;
    QLabel* lblEmpresa;
    QLineEdit* txtTipoEmpresaInicial;
    QLineEdit* txtCodigoEmpresaInicial;  // txtCódigoEmpresaInicial
    QLineEdit* txtTipoEmpresaFinal;
    QLineEdit* txtCodigoEmpresaFinal;    // txtCódigoEmpresaFinal

    void imprimir() override;

protected:
    bool checkOwnFields() override;
    bool fillGrid() override;
    void settleGrid() override;
    bool chooseOwn(QWidget* control) override;
    void resetOwn() override;

private:
    // Creates the supplier range and places it in the frame; the constructor then wires
    // what it does.
    void setUpLayout();

    // The supplier range as the layout starts it and "&Limpar" puts it back.
    static inline const QString kFirstType = QStringLiteral("F");
    static inline const QString kLastType = QStringLiteral("T");
    static inline const QString kFirstCode = QStringLiteral("00000");
    static inline const QString kLastCode = QStringLiteral("99999");

    int printRow(ReportPage& page, const GridData& data, int row) const;

    // The supplier range the shown result was read with.
    OrderForecastFilters shownFilters_;
};
