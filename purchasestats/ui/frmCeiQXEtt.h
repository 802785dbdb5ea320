#pragma once
// "Resumo em Ordens de Compra": the purchase-order statistics of the signed-in
// company's default unit as a cross table, one column per order type, supplier,
// application or buyer that has orders in statistics row 5 (most or fewest first),
// closed by "Total Geral", one row per statistics row. Filters: emission dates and the
// ranges of order type, supplier, application and buyer. The table prints and goes to
// a file.
#include "purchasestats/PurchaseOrderSummary.h"
#include "purchasestats/ui/PurchaseStatsScreen.h"
#include "platform/DbSession.h"

#include <memory>

class GridData;
class MaskEdBox;
class QGroupBox;
class QLabel;
class QLineEdit;
struct OrderRangeBoxes;
class QRadioButton;
class ReportPage;

class frmCeiQXEtt : public PurchaseStatsScreen {
    Q_OBJECT
public:
    frmCeiQXEtt();

    QGroupBox* fraResumo;
    QRadioButton* OptResumo[4];  // "Tipo de OC", "Fornecedor", "Aplicação", "Comprador"
    QLabel* lblEmissao;
    MaskEdBox* txtInicial;
    MaskEdBox* txtFinal;
    QLabel* lblTipoOC;
    QLineEdit* txtTipoOCInicial;
    QLineEdit* txtTipoOCFinal;
    QLabel* lblTipo;
    QLabel* lblEmpresa;
    QLineEdit* txtTipoEmpresaInicial;
    QLineEdit* txtCodigoEmpresaInicial;  // txtCódigoEmpresaInicial
    QLineEdit* txtTipoEmpresaFinal;
    QLineEdit* txtCodigoEmpresaFinal;  // txtCódigoEmpresaFinal
    QLabel* lblAplicacao;
    QLineEdit* txtAplicacaoInicial;  // txtAplicaçãoInicial
    QLineEdit* txtAplicacaoFinal;    // txtAplicaçãoFinal
    QLabel* lblComprador;
    QLineEdit* txtCompradorInicial;
    QLineEdit* txtCompradorFinal;
    QGroupBox* fraOrdenacao;
    QRadioButton* OptOrdenacao[2];  // OptOrdenação: "Maior número de OCs", "Menor número de OCs"

    void consultar() override;
    void imprimir() override;
    void limpar() override;

    bool checkInitialDate();
    bool checkFinalDate();

    // The text boxes: order type, partner type and code (first and last), application
    // and buyer, each as a first and a last.
    static constexpr int kTextFieldCount = 10;

protected:
    bool choose(QWidget* control) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Creates the filters and places them in the frame; the constructor then wires
    // what they do.
    void setUpLayout();

    // Each text box's start, as the layout gives it and "&Limpar" puts it back.
    static constexpr const char* kTextStarts[kTextFieldCount] = {"", "Z", "F", "00000", "T", "99999",
                                                                 "", "ZZZZZZZZZZZZZZZ", "", "ZZ"};

    SummaryKey key() const;
    // The order-range boxes, which the query checks and reads.
    OrderRangeBoxes orderRangeBoxes() const;
    SummaryFilters filters() const;
    bool validateInput();
    void optionClicked(bool keyOption);
    // The column titles and the rows into the grid; false when no key had orders.
    bool fillGrid(bool* rowsCame);
    // The column titles of the keys the column query read, in its order.
    QStringList keyTitles(const std::vector<QString>& keys) const;
    int printRow(ReportPage& page, const GridData& data, int row) const;

    bool initialFailed_ = false;
    bool finalFailed_ = false;
    // The connection the screen reads its rows through, kept between presses.
    std::unique_ptr<DbConnection> own_;
};
