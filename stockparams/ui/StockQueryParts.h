#pragma once
// What the two stock queries (the analysis against the parameters and the coverage)
// show alike: the material-family and procedência ranges with their hints, F2 choosers
// and pair checks, the window options "30" to "180", the document boxes "Firmes" and
// "Planejados" whose change runs a query that returned rows again, the query and
// navigation buttons with their hints, the result grid, the screen's layout around the
// screen's own filters, and the run and the clearing of a query.
#include "stockparams/StockAnalysis.h"

#include <QList>
#include <QString>
#include <functional>

class FlexGrid;
class QCheckBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;
class Screen;

// The only row of a query that found nothing.

struct StockQueryButtons {
    QPushButton* cmdGeraArq;
    QPushButton* cmdImprimir;
    QPushButton* cmdConsultar;
    QPushButton* cmdLimpar;
    QPushButton* cmdFim;

    // The five in screen order, as the button row and the tab chain have them.
    QList<QWidget*> inOrder() const;
};
// The five buttons with their hints, "&Imprimir" and "&Gera Arq." disabled.
StockQueryButtons MakeStockQueryButtons(Screen* screen);

// The result grid with its hint, disabled and hidden until the first query.
FlexGrid* MakeStockQueryGrid(Screen* screen, const QString& hint);

// The screen's layout: the filters (`ranges`, the family and procedência ranges at
// columns 0 and 1 and the screen's own from column 2 on), the grid, the button row and
// the hint line under one another.
void LayOutStockQuery(Screen* screen, QGridLayout* ranges, FlexGrid* grid, const StockQueryButtons& buttons,
                      QLabel* hintLine);

// "&Consultar" of a stock query screen (RunGridQuery on its grid and buttons, in mode
// "N"): an empty grid gets the "Sem movimento" row; the grid shows with one fixed row
// and column, row 1 and column 1 current, and takes the focus; `settle` runs last
// under the hourglass.
void RunStockQuery(Screen* screen, const std::function<bool()>& validate, const std::function<bool()>& read,
                   const std::function<void()>& settle = {});

class StockQueryFilterControls {
public:
    // The controls as children of the screen, with their start values and hints.
    // `requery` is the screen's "&Consultar" (checks first).
    StockQueryFilterControls(Screen* screen, std::function<void()> requery);

    QLabel* lblFamilia;
    QLineEdit* txtFamiliaInicial;
    QLineEdit* txtFamiliaFinal;
    QLabel* lblProcedencia;
    QLineEdit* txtProcedenciaInicial;
    QLineEdit* txtProcedenciaFinal;
    QGroupBox* fraDias;  // "Nº de dias para analise"
    QRadioButton* optDias[6];
    QGroupBox* fraDocumentos;  // "Documentos"
    QCheckBox* chkOpcao[2];    // chkOpção: "Firmes", "Planejados"

    // Enter in each code box moves the focus to the next one, from the last to `next`;
    // none of them is checked at Enter.
    void chainEnter(QWidget* next);
    // F2 in a code box: its chooser. False for any other control.
    bool chooseCode(QWidget* control);
    // The check before a query: each code box cleared of apostrophes and padded (family
    // 10, procedência 1), then the two pair checks; a failure shows its message and
    // puts the focus where the user corrects it.
    bool checkRanges();
    // The rule on the document boxes, in validation mode: false (with its message) when
    // neither is ticked.
    bool checkDocuments();
    // "&Limpar": the query buttons off and the grid hidden, the start values chosen
    // without running a query (the screen's own by `resetOwn`), "&Consultar" on again
    // and the focus in the initial family.
    void clearQuery(const std::function<void()>& resetOwn);

    // The layout of the ranges and the options, the options from `optionsColumn` on.
    void placeIn(QGridLayout* ranges, int optionsColumn);
    // The range boxes and the option controls, each in tab order.
    QList<QWidget*> rangeBoxes() const;
    QList<QWidget*> optionControls() const;
    // The ranges as the report's filter lines show them.
    QString familyRange() const;  // "FAMÍLIA DE MATERIAIS DE: ... ATÉ ..."
    QString originRange() const;  // "PROCEDÊNCIA DE: ... ATÉ ..."

    StockQueryFilters filters() const;
    int windowIndex() const;
    QString windowCaption() const;  // "30" to "180"

private:
    void windowClicked();
    bool documentsRule();

    Screen* screen_;
    std::function<void()> requery_;
};
