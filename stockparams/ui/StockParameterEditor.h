#pragma once
// What both editors of the stock-parameter record share (the maintenance screen
// frmGemQXItem and the single-item editor frmGemQXItemParam): the item row, the
// fourteen fields, the change, copy, log, clear and closing buttons with their hints,
// the save with the handling of the write's result, the copy hand-off and the item's
// operation log. Each editor adds its own controls, its layout and what follows a save.
#include "common/ui/Screen.h"
#include "stockparams/StockParameters.h"

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class StockParameterFields;

class StockParameterEditor : public Screen {
    Q_OBJECT
public:
    QLineEdit* txtCodigoItem;  // txtCódigoItem
    QLabel* lblDescricao;      // lblDescrição
    QLabel* lblDescProcedencia;
    QLabel* lblDescUnidMedida;
    StockParameterFields* fields;
    QPushButton* cmdAlterar;
    QPushButton* cmdCopia;
    QPushButton* cmdLog;
    QPushButton* cmdLimpar;
    QPushButton* cmdFim;
    QLabel* lblComentario;

    // Every check in screen order, in validation mode.
    virtual bool validateInput() = 0;
    // "&Alterar": the checks (with the navigation buttons of `navMode` off), then the
    // write with its log row; a record deleted meanwhile or locked by another user
    // shows its warning. afterSave then settles the focus and the change buttons.
    void alterar();
    // "&Copiar Parâmetros": the checks, then the copy screen with this item as origin.
    void copiar();
    // "Log de &Operações".
    void showLog();
    virtual void limpar() = 0;

protected:
    struct Kind {
        QString name;        // the screen's name
        QString navMode;     // "S" with the previous and next buttons, "N" without
        QString copyMarker;  // what the copy screen is told about its caller
        QString endCaption;  // the closing button's caption
        bool letEventsThrough = false;  // pending messages are processed around the write
    };
    explicit StockParameterEditor(const Kind& kind);

    // After the write, its result (none when an error ends the program) shown.
    virtual void afterSave(std::optional<StockWrite> written) = 0;

    // "&Alterar" and "&Copiar Parâmetros" together.
    void setChangeButtons(bool enabled);
    // F2 in the item code or the planner: its chooser. False elsewhere.
    bool chooseCode(QWidget* focused);

    QString unit_;

private:
    Kind kind_;
};
