#pragma once
// "Consulta Autorizações a Funções": the function authorisations of ranges of company,
// user and function, by user and by company within the user, with the number of
// functions of each company; printed from the grid as "RELAÇÃO DE AUTORIZAÇÕES POR
// MATRÍCULA/EMPRESA".
#include "common/ui/Screen.h"

class FlexGrid;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;

class frmTabQXConPer : public Screen {
    Q_OBJECT
public:
    frmTabQXConPer();

    QLineEdit* txtEmpresaInicial;
    QLineEdit* txtEmpresaFinal;
    QLineEdit* txtMatriculaInicial;
    QLineEdit* txtMatriculaFinal;
    QLineEdit* txtFuncaoInicial;
    QLineEdit* txtFuncaoFinal;
    QPushButton* cmdImprimir;
    QPushButton* cmdConsultar;
    QPushButton* cmdLimpar;
    QPushButton* cmdFim;
    FlexGrid* grdconsulta;
    QLabel* lblComentario;

    void consultar();
    void imprimir();
    void limpar();

private:
    bool validateInput();
    bool previewKey(QWidget* control, QKeyEvent* key);
    QList<QLineEdit*> filters() const;
};
