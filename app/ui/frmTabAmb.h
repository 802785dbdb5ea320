#pragma once
// "Parâmetros de Telas": whether the screens opened from the menu are cascaded with the
// others or placed at the top-left corner, kept per user.
#include "common/ui/Screen.h"

class QCheckBox;
class QPushButton;

class frmTabAmb : public Screen {
    Q_OBJECT
public:
    frmTabAmb();

    void alterar();

    QCheckBox* chkAmbTelas;
    QPushButton* cmdAlterar;
    QPushButton* cmdFim;

private:
    // Makes the widgets and places them (frmTabAmbLayout.cpp).
    void setUpLayout();
};
