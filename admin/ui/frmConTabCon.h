#pragma once
// "Consulta Conexões Ativas": who has the system open, for a range of users and of
// application codes, with the workstation's address and the time of each user's last
// activation of the main window; the connections and users counted, printed and
// exported.
#include "admin/ConnectionQuery.h"
#include "common/ui/Screen.h"

class FlexGrid;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;

class frmConTabCon : public Screen {
    Q_OBJECT
public:
    frmConTabCon();

    QLineEdit* txtMatriculaInicial;
    QLineEdit* txtMatriculaFinal;
    QLineEdit* txtFuncaoInicial;
    QLineEdit* txtFuncaoFinal;
    QLabel* lblTotalConexao;
    QLabel* lblTotalUsuario;
    QPushButton* cmdGeraArq;
    QPushButton* cmdImprimir;
    QPushButton* cmdConsultar;
    QPushButton* cmdLimpar;
    QPushButton* cmdFim;
    FlexGrid* grdconsulta;
    QLabel* lblComentario;

    void consultar();
    void imprimir();
    void geraArq();
    void limpar();

private:
    // Makes the widgets and places them (frmConTabConLayout.cpp).
    void setUpLayout();

    bool validateInput();
    // The ranges as the query takes them, each padded to its width (the boxes keep what
    // was typed).
    ConnectionRange settledRange() const;
    void fitNameColumn();
    bool previewKey(QWidget* control, QKeyEvent* key);
    QList<QLineEdit*> filters() const;
};
