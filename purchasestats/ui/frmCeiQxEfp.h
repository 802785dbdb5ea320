#pragma once
// "Estatística de Compras no período": the quantity and value bought from each supplier
// of the signed-in company's default unit in every month of a period, in one chosen
// currency; by supplier, or broken down by item or by materials family with a total
// row per supplier. The months show as column pairs, or only the total pair ("Ano");
// a totals grid under the result holds the grand total of each month. The result
// prints and goes to a file.
#include "purchasestats/PurchasesPerSupplier.h"
#include "purchasestats/ui/PurchaseStatsScreen.h"

#include <QHash>

#include <vector>

class FlexGrid;
class GridFitter;
class MaskEdBox;
class MonthPeriodFields;
class QGroupBox;
class QLineEdit;
class QRadioButton;
class ReportPage;

class frmCeiQxEfp : public PurchaseStatsScreen {
    Q_OBJECT
public:
    frmCeiQxEfp();

    QLabel* lblFornecedor;
    QLineEdit* txtCodigoEmpresaInicial;  // txtCódigoEmpresaInicial
    QLineEdit* txtCodigoEmpresaFinal;    // txtCódigoEmpresaFinal
    QLabel* lblPeriodo;
    MonthPeriodFields* period;
    QLabel* lblFamilia;
    QLineEdit* txtFamiliaInicial;
    QLineEdit* txtFamiliaFinal;
    QLabel* lblProduto;
    QLineEdit* txtProdutoInicial;
    QLineEdit* txtProdutoFinal;
    QLabel* lblMoeda;
    QLineEdit* txtMoeda;
    QGroupBox* fraResumo;
    QRadioButton* optResumo[3];  // "Fornecedor", "Fornecedor/Item", "Fornecedor/Família"
    QGroupBox* fraTotal;
    QRadioButton* optOpcaoEmp[2];  // optOpçãoEmp: (0) "Ano", (1) "Mensal"
    FlexGrid* grdConsultaT;

    void consultar() override;
    void imprimir() override;
    void limpar() override;

    bool checkCurrency();

    // The kind of each row of the result grid (supplier totals print in bold).
    const std::vector<PurchaseRowKind>& rowKinds() const { return rowKinds_; }

protected:
    bool choose(QWidget* control) override;

private:
    static constexpr int kFamilyWidth = 10;
    static constexpr int kItemWidth = 16;
    // Creates the filters and the totals grid and places them in the frame; the
    // constructor then wires what they do.
    void setUpLayout();

    // The last family and item, as the layout starts them and "&Limpar" puts them back.
    static inline const QString kFamilyLast = QStringLiteral("ZZZZZZZZZZ");
    static inline const QString kItemLast = QStringLiteral("ZZZZZZZZZZZZZZZZ");
    // The summaries as their options read and the grid and the report title them.
    static inline const QString kSummaryTitles[3] = {QStringLiteral("Fornecedor"), QStringLiteral("Fornecedor/Item"),
                                                     QStringLiteral("Fornecedor/Família")};

    PurchaseSummary chosenSummary() const;
    bool monthly() const;
    bool validateInput();
    void optionClicked();
    bool fill();
    QString nameOf(const PurchaseRow& row);
    void writeRow(const PurchaseRow& row, GridFitter& fitter);
    void buildTotals(const PurchaseTotals& totals);
    void finishGrids();
    QString recordText(int row, bool totalsGrid) const;
    QStringList recordLines(const FlexGrid* grid, int row, bool totalsLine) const;

    bool currencyFailed_ = false;
    QHash<QString, QString> names_;
    std::vector<PurchaseRowKind> rowKinds_;
    int months_ = 0;
    // What the shown result was built with: the report prints by it, also when a later
    // query stopped at a failed check and left that result on screen.
    PurchaseSummary shownSummary_ = PurchaseSummary::Family;
    bool shownMonthly_ = false;
    PurchaseFilters shownFilters_;
};
