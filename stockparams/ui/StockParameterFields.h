#pragma once
// The fourteen parameter fields of the stock-parameter record as both editors show
// them (the maintenance screen frmGemQXItem and the single-item editor
// frmGemQXItemParam): their labels, hints and display forms, the Enter check of each
// field with its messages and the focus chain from "Estoque Mínimo" to "Planejador",
// and the replay of those checks before a save.
#include "stockparams/StockParameters.h"

#include <QWidget>
#include <functional>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QRadioButton;
class Screen;

// The typed widths of the number boxes and the planner, and the longest value each
// box shows in its display form.
constexpr int kQuantityWidth = 23;
constexpr int kResidualWidth = 6;
constexpr int kDaysWidth = 5;
constexpr int kPlannerWidth = 2;
QString LongestValue(int typedWidth);

// The fourteen fields' controls as an editor or the read-only view has them.
struct ParameterFieldControls {
    QWidget* minimum;
    QWidget* maximum;
    QWidget* reorderPoint;
    QWidget* residual;
    QWidget* economicLot;
    QWidget* maximumLot;
    QWidget* orderMultiple;
    QWidget* deliveryDays;
    QWidget* cycleDays;
    QWidget* anticipationDays;
    QWidget* periodicity;
    QWidget* planner;
    QWidget* plannerName;
    QWidget* leadTime;   // the check box, or the view's text
    QWidget* orderKind;  // the frame of the two options, or the view's text
};
// The one layout of the fields with their captions (and "dias" after the day counts):
// the quantities and the residual index in the first column, the day counts, the
// periodicity and the planner with its name in the second, the lead time and the kind
// of orders under them.
void LayOutParameterFields(QGridLayout* grid, QWidget* parent, const ParameterFieldControls& controls);

class StockParameterFields : public QWidget {
    Q_OBJECT
public:
    // `screen` holds the validation mode; `afterLast` gets the focus after
    // "Planejador" ("&Alterar" when enabled, else the closing button).
    StockParameterFields(Screen* screen, std::function<void()> afterLast);

    QLineEdit* txtEstoqueMinimo;
    QLineEdit* txtEstoqueMaximo;
    QLineEdit* txtPontoRessup;
    QLineEdit* txtResEstoque;
    QLineEdit* txtLoteMinimo;
    QLineEdit* txtLoteMaximo;
    QLineEdit* txtPedMultiplo;
    QLineEdit* txtPrazoEntrega;
    QLineEdit* txtCicloFab;
    QLineEdit* txtAntecipa;
    QComboBox* txtPeriodicidade;
    QLineEdit* txtPlanejador;
    QLabel* lblNomePlanejador;
    QCheckBox* chkLeadTime;
    QRadioButton* optGeraOrdens[2];  // 0 "Estoque", 1 "Aplicação"

    // The controls in tab order: the fields, the check box after "Antecipação" and
    // the two options after "Planejador".
    QList<QWidget*> tabOrder() const;

    // Replays every check in chain order in validation mode; stops at the first
    // failure, which has shown its message and taken the focus.
    bool validate();
    // The cleared values.
    void clear();
    // A record as it loads: the reorder point without thousands separators, the
    // stored periodicity selected without its check, then the planner check replayed
    // (its message when the stored planner is blank or not registered).
    void showRecord(const StockParameterRecord& record);
    // The boxes as the update reads them.
    StockParameterTexts texts() const;

    // F2 in "Planejador": the planner chooser, which hands its code back with Enter.
    void choosePlanner();

private:
    bool runCheck(int field);
    bool checkPeriodicity();
    bool checkPlanner();
    void moveFocusFrom(int field);

    Screen* screen_;
    std::function<void()> afterLast_;
    QList<QWidget*> chain_;  // the fourteen fields of the Enter chain that have a check
};
