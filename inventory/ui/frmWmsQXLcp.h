#pragma once
// "Ocupação nos ultimos 6 meses por Localização/Família": the weight, volume or area the
// stock of the signed-in company's default unit took up in its locations at seven
// checkpoints over the last six months, summed by location, family or item, or by
// location and family or item with a subtotal per location, within ranges of location,
// location group, family and procedência; the grand totals in a second grid under the
// result. A click on an option runs a query that returned rows again; the simple
// summaries sort by a title click; the result prints and goes to a file with its totals.
#include "common/ui/Screen.h"
#include "inventory/WarehouseOccupancy.h"
#include "platform/DbSession.h"

#include <memory>
#include <vector>

class FlexGrid;
class GridData;
class GridFitter;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class ReportPage;

class frmWmsQXLcp : public Screen {
    Q_OBJECT
public:
    frmWmsQXLcp();

    QLabel* lblLocal;
    QLineEdit* txtLocalInicial;
    QLineEdit* txtLocalFinal;
    QLabel* lblGLocal;
    QLineEdit* txtGLocalInicial;
    QLineEdit* txtGLocalFinal;
    QLabel* lblFamilia;
    QLineEdit* txtFamiliaInicial;
    QLineEdit* txtFamiliaFinal;
    QLabel* lblProcedencia;
    QLineEdit* txtProcedenciaInicial;
    QLineEdit* txtProcedenciaFinal;
    QGroupBox* fraResumo;  // "Resumo"
    QRadioButton* optResumo[OccupancySummary::Count];
    QGroupBox* fraQuantidade;  // "Medida do Item/Ocupação"
    QRadioButton* optQuantidade[OccupancyMeasure::Count];
    FlexGrid* grdconsulta;
    FlexGrid* grdconsultaT;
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

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The widths of the range boxes' codes.
    static constexpr int kLocationWidth = 10;
    static constexpr int kGroupWidth = 20;
    static constexpr int kFamilyWidth = 10;
    static constexpr int kOriginWidth = 1;
    // Creates the widgets and places them; the constructor then wires what they do.
    void setUpLayout();

    // The last value of each range, as the layout starts it and "&Limpar" puts it back.
    static inline const QString kLocationLast = QStringLiteral("ZZZZZZZZZZ");
    static inline const QString kGroupLast = QString(20, u'Z');
    static inline const QString kFamilyLast = QStringLiteral("ZZZZZZZZZZ");
    static inline const QString kOriginLast = QStringLiteral("Z");

    QLineEdit* codeBox(const char16_t* name, int width, const QString& start, const QString& hint);
    bool chooseCode(QWidget* control);
    bool validateInput();
    void optionClicked();
    int measureIndex() const;
    QString optionHint(QWidget* option) const;
    OccupancyFilters filters() const;
    // The grids filled from the main statement; false, the grids untouched, when it
    // returned no rows.
    bool fill(const QDate& today);
    // Empties the result grid and writes its titles.
    void prepareGrid(const QDate& today);
    void writeRow(GridFitter& fitter, const OccupancyRow& row);
    void buildTotals(const OccupancySums& totals);
    void finishGrids();
    void gridClicked(int row, int col);
    int printRow(ReportPage& page, const GridData& data, int row);

    QString unit_;
    int summaryIndex_ = OccupancySummary::Item;
    bool sortAllowed_ = false;
    bool sortToggle_ = false;
    // What the shown result was built with: the report follows it, whatever the options
    // show since.
    int shownSummary_ = OccupancySummary::Item;
    int shownMeasure_ = OccupancyMeasure::Weight;
    std::vector<OccupancyRow::Kind> rowKinds_;  // per grid row, from row 1
    QString numbers_;                           // a row's quantity texts, kept from row to row
    bool newLocation_ = true;                   // while printing
    // The connection the screen reads its rows through, kept between presses.
    std::unique_ptr<DbConnection> own_;
};
