#pragma once
// "Consulta Autorizações a Funções": the function authorisations of ranges of company,
// user and function, by user and by company within the user, with the number of
// functions of each company; printed from the grid as "RELAÇÃO DE AUTORIZAÇÕES POR
// MATRÍCULA/EMPRESA".
#include "admin/AuthorisationReport.h"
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
    // The menu item that opens the screen.
    static inline const QString kMenuItem = QStringLiteral("mnuTabQXConPer");

    // The six filter boxes, in their order: name, start text, width and hint.
    struct FilterField {
        const char* name;
        const char* value;
        int width;
        const char* hint;
    };
    static constexpr FilterField kFilters[] = {
        {"txtEmpresaInicial", "00", 2, "Informe o código da empresa Inicial. F2 - Consulta códigos de Empresas."},
        {"txtEmpresaFinal", "99", 2, "Informe o código da empresa Final. F2 - Consulta códigos de Empresas."},
        {"txtMatriculaInicial", "", 15, "Informe a Sigla do Usuário inicial. F2 - Consulta Matrículas"},
        {"txtMatriculaFinal", "ZZZZZZZZZZZZZZZ", 15, "Informe a Sigla do Usuário final. F2 - Consulta Matrículas"},
        {"txtFuncaoInicial", "", 8, "Informe a função inicial. F2 - Consulta Funções"},
        {"txtFuncaoFinal", "ZZZZZZZZ", 8, "Informe a função final. F2 - Consulta Funções"},
    };

    // Makes the widgets and places them (frmTabQXConPerLayout.cpp).
    void setUpLayout();

    bool validateInput();
    // The ranges as the query takes them: each filter padded to its width (the boxes
    // keep what was typed, apostrophes blanked where the filter clears them).
    AuthorisationRange settledRange() const;
    bool previewKey(QWidget* control, QKeyEvent* key);
    QList<QLineEdit*> filters() const;
};
