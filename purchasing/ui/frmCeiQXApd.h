#pragma once
// "Aprovação da RC/OC": each approver's requisition and order approval limits, the
// amounts approved month by month and what was left available, by department, with
// a total per approver and per department; printed as "APROVAÇÃO DA RC/OC" and
// exported.
#include "common/ui/Screen.h"
#include "purchasing/ApprovalLimits.h"

enum class ApprovalField;
class FlexGrid;
class MaskEdBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;

class frmCeiQXApd : public Screen {
    Q_OBJECT
public:
    frmCeiQXApd();

    QLineEdit* txtMatriculaInicial;
    QLineEdit* txtMatriculaFinal;
    QLineEdit* txtOrgaoInicial;
    QLineEdit* txtOrgaoFinal;
    MaskEdBox* txtInicial;  // "##/####", its digits MMYYYY
    MaskEdBox* txtFinal;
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
    // Makes the widgets and places them (frmCeiQXApdLayout.cpp).
    void setUpLayout();

    bool checkPeriod(MaskEdBox* box);
    // The box of a filter a check refused.
    QWidget* boxOf(ApprovalField field) const;
    bool validateInput();
    // The user and department ranges as the query takes them, each padded to its width
    // (the boxes keep what was typed).
    ApprovalFilters settledCodes() const;
    void choosePeriod(MaskEdBox* box);
    bool previewKey(QWidget* control, QKeyEvent* key);

    QString unit_;
    bool firstPeriodError_ = false;
    bool lastPeriodError_ = false;
};
