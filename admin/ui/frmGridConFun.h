#pragma once
// "Consulta Funções": the menu functions whose description holds a typed text, among
// those the user may use in the company (or the whole catalogue for a user without
// authorisation rows there), as an indented menu tree; a double click on a heading
// pops its submenu of the main window up, and the list prints as "RELAÇÃO DE FUNÇÕES".
#include "common/ui/Screen.h"

class FlexGrid;
class QCheckBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;

class frmGridConFun : public Screen {
    Q_OBJECT
public:
    frmGridConFun();

    QLineEdit* txtFuncaoInicial;
    QCheckBox* chkTodos;
    QLineEdit* txtArqMatr;  // hidden: the authorisation table's name
    QLineEdit* txtArqMenu;  // hidden: the menu catalogue's name
    QPushButton* cmdImprimir;
    QPushButton* cmdConsultar;
    QPushButton* cmdLimpar;
    QPushButton* cmdFim;
    FlexGrid* grdconsulta;
    QLabel* lblComentario;

    void consultar();
    void imprimir();
    void limpar();
    // The double click on a grid row.
    void openRowMenu(int row);

private:
    // Makes the widgets and places them (frmGridConFunLayout.cpp).
    void setUpLayout();

    void todosChosen();
    bool previewKey(QWidget* control, QKeyEvent* key);
};
