#pragma once
// "Permissão para Status de Pedidos": which statuses of sales-order instalments each
// planning function takes into account, in the signed-in company and its default unit.
// The user picks a function, ticks its statuses and saves; the list shows every row.
#include "common/ui/Screen.h"

struct StatusFunction;
class FlexGrid;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QPushButton;

class frmGemQXPSt : public Screen {
    Q_OBJECT
public:
    frmGemQXPSt();

    QLabel* lblFuncao;
    QComboBox* txtFuncao;
    QGroupBox* fraStatus;
    QCheckBox* chkStatus[3];  // "Novo", "Liberado", "Suspenso"
    FlexGrid* grdconsulta;
    QPushButton* cmdAnterior;
    QPushButton* cmdProximo;
    QPushButton* cmdIncluir;
    QPushButton* cmdAlterar;
    QPushButton* cmdLimpar;
    QPushButton* cmdFim;
    QLabel* lblComentario;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The menu item that opens the screen.
    static inline const QString kMenuItem = QStringLiteral("mnuGemQXPSt");

    // Creates the widgets and places them; the constructor then wires what they do.
    void setUpLayout();

    void functionGotFocus();
    bool checkFunction();
    bool validateInput();
    void showRecord(const StatusFunction& rows);
    void navigate(bool previous);
    void save(bool replace);
    void clearScreen();
    void fillGrid();
    void gridClicked(int row, int col);
    void gridDoubleClicked(int row, int col);
    bool previewKey(QWidget* control, QKeyEvent* key);
    void setEditButtons(bool include, bool alter);

    QString unit_;
    QString function_;
    QString document_;
    bool functionFailed_ = false;
    bool sortToggle_ = false;
};
