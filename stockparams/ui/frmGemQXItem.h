#pragma once
// "Parâmetros de Estoque" (menu 2.1.1): the maintenance screen of the stock-parameter
// record. An item code as key, the fourteen parameter fields with their checks, the
// previous and next item, a list of every item's parameters filled on demand, the
// change with its log row, the copy to other items and the item's operation log.
#include "stockparams/ui/StockParameterEditor.h"

class FlexGrid;
class QKeyEvent;
class QPushButton;

class frmGemQXItem : public StockParameterEditor {
    Q_OBJECT
public:
    frmGemQXItem();

    QPushButton* cmdConsulta;
    QPushButton* cmdAnterior;
    QPushButton* cmdProximo;  // cmdPróximo
    FlexGrid* grdconsulta;

    // Enter in the item code.
    bool checkItem();
    // Every check in screen order, the item first, in validation mode.
    bool validateInput() override;
    void navigate(bool previous);
    void limpar() override;
    void fillGrid();

protected:
    void afterSave(std::optional<StockWrite> written) override;

private:
    // The menu item that opens the screen.
    static inline const QString kMenuItem = QStringLiteral("mnuGemQXItem");

    void showRecord(const StockParameterRecord& record);
    void focusItemCode();
    void titleClicked(int row, int col);
    void rowDoubleClicked(int row);
    bool previewKey(QKeyEvent* key);

    bool sortToggle_ = false;
};
