#pragma once
// "Estatísticas de Recebimentos": per item of a family, item and procedência range, in
// the signed-in company and the default unit, the quantity received in each of the six
// months before this one, their average, this month's receipts, the receipts still
// expected, the available stock and the stock value of the item's cost row; sorted by
// a title click, printed and exported.
#include "common/ui/Screen.h"
#include "materialstats/StockStatistics.h"
#include "materialstats/ui/StatsScreenParts.h"

class FlexGrid;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class ReportPage;

class frmGemQXEstRec : public Screen {
    Q_OBJECT
public:
    frmGemQXEstRec();
    ~frmGemQXEstRec() override;

    QLabel* lblFamilia;
    QLineEdit* txtFamiliaInicial;
    QLineEdit* txtFamiliaFinal;
    QLabel* lblCodigoItem;
    QLineEdit* txtProdutoInicial;
    QLineEdit* txtProdutoFinal;
    QLabel* lblProcedencia;
    QLineEdit* txtProcedenciaInicial;
    QLineEdit* txtProcedenciaFinal;
    FlexGrid* grdconsulta;
    QPushButton* cmdGeraArq;
    QPushButton* cmdImprimir;
    QPushButton* cmdConsultar;
    QPushButton* cmdLimpar;
    QPushButton* cmdFim;
    QLabel* lblComentario;

    void consultar();
    void imprimir();
    void geraArq();
    void limpar();

    // The query that filled the grid (the report prints its ranges).
    const ReceiptsQuery& shownQuery() const { return shown_; }

private:
    // The menu item that opens the screen.
    static inline const QString kMenuItem = QStringLiteral("mnuGemQXEstRec");
    // The lines each record takes on the printed report.
    static constexpr int kRecordLines = 3;

    // Creates the widgets and places them; the constructor then wires what they do.
    void setUpLayout();

    bool validateInput();
    bool previewKey(QWidget* control, QKeyEvent* key);
    void fill(const ReceiptsQuery& query, const QStringList& months);
    void gridClicked(int row, int col);
    int printRow(ReportPage& page, int row) const;

    QString unit_;
    TitleSortFlag sort_;
    ReceiptsQuery shown_;
};
