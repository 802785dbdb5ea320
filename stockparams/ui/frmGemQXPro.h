#pragma once
// "Procedências com Permissão para geração de OP": the procedências whose items may
// generate production orders in the signed-in company and its default unit, each with
// an observation; the list shows every allowed procedência.
#include "common/ui/Screen.h"

struct ProcedenciaPermission;
class FlexGrid;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;

class frmGemQXPro : public Screen {
    Q_OBJECT
public:
    frmGemQXPro();

    QLabel* lblCodigo;
    QLineEdit* txtCodigo;
    QLabel* lblDescProcedencia;
    QLabel* lblDescricao;
    QLineEdit* txtDescricao;
    FlexGrid* grdconsulta;
    QPushButton* cmdAnterior;
    QPushButton* cmdProximo;
    QPushButton* cmdIncluir;
    QPushButton* cmdExcluir;
    QPushButton* cmdAlterar;
    QPushButton* cmdLimpar;
    QPushButton* cmdFim;
    QLabel* lblComentario;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The menu item that opens the screen.
    static inline const QString kMenuItem = QStringLiteral("mnuGemQXPro");

    // Creates the widgets and places them; the constructor then wires what they do.
    void setUpLayout();

    enum class Write { Include, Alter };

    void keyGotFocus();
    bool checkKey();
    bool validateInput();
    void showRecord(const ProcedenciaPermission& permission);
    void navigate(bool previous);
    void save(Write kind);
    void remove();
    void clearScreen();
    void fillGrid();
    void gridClicked(int row, int col);
    void gridDoubleClicked(int row, int col);
    bool previewKey(QWidget* control, QKeyEvent* key);
    void descriptionEnter();

    QString unit_;
    bool keyFailed_ = false;
    bool sortToggle_ = false;
};
