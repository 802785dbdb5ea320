#pragma once
// "Material com Obsolescência": the items of the signed-in company and the default unit
// with stock on hand whose last stock movement lies more than a minimum of days back,
// with the days since, the forecast consumption of the firm and/or planned documents up
// to a span ahead, the consumption of the same span back and the stock value; on
// request, under each item the products whose structure uses its current revision
// ("Onde é consumido?"). A click on a title sorts the plain list; the list prints and
// goes to a file.
#include "inventory/ObsoleteMaterial.h"
#include "inventory/ui/InventoryQueryScreen.h"
#include "platform/DbSession.h"

#include <memory>

class GridData;
class GridFitter;
class QCheckBox;
class QGroupBox;
class ReportPage;

class frmGemQXObs : public InventoryQueryScreen {
    Q_OBJECT
public:
    frmGemQXObs();

    QLabel* lblDiasLimiteMin;
    QLineEdit* txtDiasLimiteMin;  // "Mínimo Obs. (dias)"
    QLabel* lblDiasLimiteMax;
    QLineEdit* txtDiasLimiteMax;  // "Consumo (dias)"
    QGroupBox* fraDocumentos;     // "Doc. Consumo Prev."
    QCheckBox* chkOpcao[2];       // chkOpção: "Firmes", "Planejados"
    QCheckBox* chkDetalhe;        // "Onde é consumido?"

    void consultar() override;
    void imprimir() override;
    void geraArq() override;
    void limpar() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Creates the day fields and the option boxes and places them in the frame; the
    // constructor then wires what they do.
    void setUpLayout();

    // The day counts as the layout starts them and "&Limpar" puts them back.
    static inline const QString kDaysStart = QStringLiteral("30");

    // The Enter check of a day field; `box` is one of the two.
    bool checkDays(QLineEdit* box);
    // The rule on the document boxes; a click outside validation mode after a query
    // that returned rows runs it again.
    bool optionsRule();
    void detailClicked();
    bool validateInput();
    bool fill();
    void writeItem(GridFitter& fitter, const ObsoleteItem& item);
    void gridClicked(int row, int col);
    int printRow(ReportPage& page, const GridData& data, int row) const;
    int recordLines(const GridData& data, int row) const;

    bool sortToggle_ = false;
    bool whereUsedShown_ = false;  // the mode the shown grid was filled in
    // The failure flags of the last checks: minimum days, consumption days, options.
    bool minimumFailed_ = false;
    bool consumptionFailed_ = false;
    bool optionsFailed_ = false;
    // The connection the screen reads its rows through on SQL Server, kept between presses.
    std::unique_ptr<DbConnection> own_;
};
