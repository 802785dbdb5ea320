#pragma once
// "Códigos de Funções do Sistema": the function catalogue, one row per function of the
// main window's numbered menu (code, caption, the menu item's name and its module).
// The authorisation screens offer these codes; the about box fills the catalogue from
// the menu itself, as the note at the top reminds.
#include "common/ui/Screen.h"

struct CatalogueFunction;
class FlexGrid;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;

class frmTabQXFun : public Screen {
    Q_OBJECT
public:
    frmTabQXFun();

    QLabel* lblNota;
    QLabel* lblCodigo;
    QLineEdit* txtCodigo;
    QLineEdit* txtDescricao;
    QLineEdit* txtNome;
    QLineEdit* txtModulo;
    QPushButton* cmdIncluir;
    QPushButton* cmdExcluir;
    QPushButton* cmdAlterar;
    QPushButton* cmdLimpar;
    QPushButton* cmdFim;
    QPushButton* cmdAnterior;
    QPushButton* cmdProximo;
    FlexGrid* grdconsulta;
    QLabel* lblComentario;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The menu item that opens the screen.
    static inline const QString kMenuItem = QStringLiteral("mnuTabQXFun");

    // Makes the widgets and places them (frmTabQXFunLayout.cpp).
    void setUpLayout();

    enum class Write { Include, Alter };

    void keyGotFocus();
    // The focus onto the code, with what its getting the focus does also when it has it.
    void focusKey();
    bool checkKey();
    bool validateInput();
    void showRecord(const CatalogueFunction& row);
    void navigate(bool previous);
    void save(Write kind);
    void remove();
    void clearScreen();
    void fillGrid();
    void showGrid();
    void gridClicked(int row, int col);
    void gridDoubleClicked(int row, int col);
    bool previewKey(QWidget* control, QKeyEvent* key);

    bool keyFailed_ = false;
    bool keyFound_ = false;
    bool sortToggle_ = false;
};
