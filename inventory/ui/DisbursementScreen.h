#pragma once
// The frame the two cash-out forecasts share: the emission dates with their checks and
// calendar, the currency box with its check and chooser, the detail box whose change
// runs a query that returned rows again, the result grid, the five query buttons and
// the hint line; the run of a query (one blank row for an empty result) and the
// settings the shown result was built with, which its report and export read. A
// screen's layout adds its own filters and calls placeFrame; its constructor wires
// them, calls finishSetUp and supplies the fill, the grid's settling and the print.
#include "common/ui/ReportFrame.h"
#include "common/ui/RangeQueryScreen.h"

#include <initializer_list>

#include <QList>
#include <QSize>

class FlexGrid;
class MaskEdBox;
class QCheckBox;
class QGridLayout;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;

// A report's column-title line: 155 columns, blank but for the titles at their columns.
QString ReportTitleLine(std::initializer_list<ReportField> titles);

class DisbursementScreen : public RangeQueryScreen {
    Q_OBJECT
public:
    QLabel* lblEmissao;
    MaskEdBox* txtInicial;
    MaskEdBox* txtFinal;
    QLabel* lblMoeda;
    QLineEdit* txtMoeda;
    QCheckBox* chkDetalhe;

    // The Enter checks of the fields; each shows its message and keeps the focus in
    // the field when it fails.
    bool checkInitialDate();
    bool checkFinalDate();
    bool checkCurrency();

    void consultar() override;
    void geraArq() override;
    void limpar() override;

protected:
    // `datesRequired`: a blank date fails its check instead of being an open bound.
    DisbursementScreen(const QString& name, const QString& menuItem, const QString& emissionCaption,
                       const QString& detailCaption, bool datesRequired);

    // The layout around the screen's own filters in `filters` (the dates at columns 0
    // and 1 of rows 0 to 2; the currency and the detail box go after the screen's own,
    // from `nextColumn`): `between` are the screen's own fields in tab order, between
    // the final date and the currency. The screen opens at `size`.
    void placeFrame(QGridLayout* filters, int nextColumn, const QList<QWidget*>& between, QSize size);

    // Once the screen's own fields are wired: Enter in the dates and the currency, the
    // buttons and keys wired, "&Consultar" on, the caption `title` shown, the unit read
    // and the company's currency in its box.
    void finishSetUp(const QString& title);

    // Settings a query reads, fixed when it starts filling: the report and the export
    // follow the shown result, also when a later query stopped at a failed check.
    struct Settings {
        QString initial;  // "DDMMYYYY" as typed, or blank
        QString final;
        QString currency;
        bool detail = false;
    };
    const Settings& shown() const { return shown_; }
    // "YYYYMMDD" of a "DDMMYYYY" date; blank stays blank.
    static QString StoredDate(const QString& ddmmyyyy);

    // The checks before a query after the dates and before the currency; each failure
    // shows its message.
    virtual bool checkOwnFields();
    // The grid filled from the database; true when the result has rows to print.
    virtual bool fillGrid() = 0;
    // After a fill: the fixed rows, the current cell, the widths.
    virtual void settleGrid() = 0;
    // The rows "&Gera Arq." needs, by the shown result.
    virtual int exportMinimumRows() const { return 2; }
    // F2 in the dates and the currency.
    void chooseRange(QWidget* control) override;
    // The start values of the screen's own fields.
    virtual void resetOwn() {}
    // The hint of the grid while it has the focus.
    virtual QString gridHint() const;
    // A field that must not take the focus while a query or a print runs: it hands the
    // focus back to the screen; otherwise its hint shows.
    void guardWhileBusy(QLineEdit* field, const QString& hint);

    // The grid made ready for a fill of `cols` columns: disabled, hidden, cut to its
    // title row, every width zero.
    void prepareGrid(int cols);
    // Widens `stretchColumn` when the shown columns leave room in the grid's width.
    void stretchColumn(int stretchColumn, int lastShownColumn);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Creates the dates, the currency and detail boxes, the grid, the buttons and the
    // hint line (DisbursementScreenLayout.cpp).
    void setUpFrameLayout(const QString& emissionCaption, const QString& detailCaption);

    bool readDate(MaskEdBox* box, bool* failed);
    bool validateInput();
    void detailClicked();
    QWidget* afterDates_ = nullptr;  // the first of the screen's own fields, if any
    bool datesRequired_;
    bool initialFailed_ = false;
    bool finalFailed_ = false;
    bool currencyFailed_ = false;
    Settings shown_;
};
