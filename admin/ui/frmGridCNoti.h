#pragma once
// "Consulta Notificações": the signed-in user's notifications, left by another system,
// one per row, and their printed list. The grid shows only once "&Consultar" asks.
#include "common/ui/Screen.h"

class FlexGrid;
class QKeyEvent;
class QLabel;
class QPushButton;

class frmGridCNoti : public Screen {
    Q_OBJECT
public:
    frmGridCNoti();

    QPushButton* cmdConsultar;
    QPushButton* cmdImprimir;
    QPushButton* cmdLimpar;
    QPushButton* cmdFim;
    FlexGrid* grdconsulta;
    QLabel* lblComentario;

    void consultar();
    void imprimir();
    void limpar();

private:
    // Makes the widgets and places them (frmGridCNotiLayout.cpp).
    void setUpLayout();

    bool previewKey(QWidget* control, QKeyEvent* key);
};
