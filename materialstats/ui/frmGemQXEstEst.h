#pragma once
// "ABC Movimentação de Materiais": the stock movement of the signed-in company and the
// default unit over a period of whole months, of production or of shipping documents,
// grouped by family, item, application, document or location in one measure, ranked
// by each group's share of the period total (largest first). The detailed form shows
// outputs and inputs side by side, ranked by the share of outputs. The result prints
// as a landscape report, goes to a file, and (the summary) to the ranking graph.
#include "common/ui/ListGrid.h"
#include "common/ui/Screen.h"
#include "materialstats/MovementRanking.h"
#include "materialstats/ui/StatsScreenParts.h"

#include <memory>

class DbConnection;
class FlexGrid;
class GridData;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class ReportPage;

class frmGemQXEstEst : public Screen {
    Q_OBJECT
public:
    frmGemQXEstEst();
    ~frmGemQXEstEst() override;

    QGroupBox* fraPeriodo;
    QRadioButton* optOpcaoEmp[6];  // optOpçãoEmp: "Ano Atual" ... "Mês Anterior"
    QGroupBox* fraResumo;
    QRadioButton* optResumo[5];
    QGroupBox* fraQuantidade;
    QRadioButton* optQuantidade[4];
    QGroupBox* fraMovimento;
    QRadioButton* optMovimento[2];
    QLabel* lblFamilia;
    QLineEdit* txtFamiliaInicial;
    QLineEdit* txtFamiliaFinal;
    QLabel* lblProcedencia;
    QLineEdit* txtProcedenciaInicial;
    QLineEdit* txtProcedenciaFinal;
    QCheckBox* chkDetalhe;
    FlexGrid* grdconsulta;
    FlexGrid* grdconsultaT;
    QPushButton* cmdGeraArq;
    QPushButton* cmdImprimir;
    QPushButton* cmdGrafPos;
    QPushButton* cmdConsultar;
    QPushButton* cmdLimpar;
    QPushButton* cmdFim;
    QLabel* lblComentario;

    void consultar();
    void imprimir();
    void geraArq();
    void grafico();
    void limpar();

    // The state the report reads: the period of the last query ("MMYYYY", empty after
    // "&Limpar"), its month count, the grouping and the movement's caption.
    QString PeriodFirstMonth;
    QString PeriodLastMonth;
    int MonthCount = 1;
    int GroupingIndex = 0;
    QString MovementLabel;

    // The statements the last query ran (the totals, the groups, the names).
    int lastQueryStatements() const { return statements_; }

private:
    // Creates the widgets and places them; the constructor then wires what they do.
    void setUpLayout();

    // What the layout and the behaviour share: the range boxes' widths and last
    // values, and the movements' captions.
    static constexpr int kFamilyWidth = 10;
    static constexpr int kOriginWidth = 1;
    static inline const QString kFamilyLast = QStringLiteral("ZZZZZZZZZZ");
    static inline const QString kOriginLast = QStringLiteral("Z");
    static constexpr const char* kMovementCaptions[2] = {"Produção", "Expedição"};

    RankingPeriodOption periodOption() const;
    RankingMeasure measure() const;
    bool checkBeforeQuery();
    void selectDefaultsWhereNone();
    void noInformation();
    void fillResult(const RankingQuery& query, const RankingTotals& totals, bool detailed);
    QHash<QString, QString> groupNames(const RankingQuery& query, const QStringList& codes);
    void fillTotals(const RankingTotals& totals, const Decimal& records, bool withRow);
    void rank();
    void showResult();

    // What a click does after its change, and the changes.
    void periodClicked();
    void groupingClicked(int index);
    void measureClicked();
    void movementClicked(int index);
    void requeryOrFocus(QWidget* focus);

    void gridClicked(int row, int col);
    bool previewKey(QWidget* control, QKeyEvent* key);
    int printRow(ReportPage& page, const GridData& data, int row) const;
    int printTotals(ReportPage& page) const;

    QString unit_;
    std::unique_ptr<DbConnection> own_;
    TitleSortToggle sort_;
    int statements_ = 0;
    // The query that filled the grid, as the report prints it.
    struct Shown {
        RankingQuery query;
        RankingPeriodOption period = RankingPeriodOption::CurrentYear;
        bool detailed = false;
        QString movementLabel;
    } shown_;
};
