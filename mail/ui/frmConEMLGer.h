#pragma once
// "Consulta e-mails Enviados/Recebidos": the mail the signed-in user sent, received or
// both, delivered or still pending, within a range of dates and hours and matching
// patterns on sender, recipients, subject and body. A double click shows a message's
// body or opens an attachment; a click on a title sorts; "&Imprimir" prints the list.
//
// The sort direction is one flag for all columns that lives as long as the program:
// it goes on alternating across closings and openings of the screen.
#include "common/ui/ReportFrame.h"
#include "common/ui/Screen.h"
#include "mail/MailQuery.h"

#include <QPointer>

class FlexGrid;
class GridData;
class MaskEdBox;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmConEMLGer : public Screen {
    Q_OBJECT
public:
    frmConEMLGer();

    QLabel* lblRegistro;
    MaskEdBox* txtInicial;
    MaskEdBox* txtFinal;
    QLabel* lblHora;
    MaskEdBox* txtHoraInicio;
    MaskEdBox* txtHoraFinal;
    QGroupBox* fraMensagens;
    QCheckBox* chkConcluido[2];  // "Enviadas ", "Recebidas "
    QLabel* lblAssunto;
    QLineEdit* txtAssunto;
    QLabel* lblMensagem;
    QLineEdit* txtMensagem;
    QLabel* lblDe;
    QLineEdit* txtDe;
    QLabel* lblPara;
    QLineEdit* txtPara;
    FlexGrid* grdconsulta;
    QPushButton* cmdImprimir;
    QPushButton* cmdConsultar;
    QPushButton* cmdLimpar;
    QPushButton* cmdFim;
    QLabel* lblComentario;

    // The Enter checks; true when the check passed.
    bool checkStartDate();
    bool checkEndDate();
    bool checkStartHour();
    bool checkEndHour();
    bool checkBoxes();
    bool ValidateInput();

    void consultar();
    void imprimir();
    void limpar();

    // The filters as the fields hold them now.
    MailQueryFilters filters() const;

    // Whether a print is running (its pages between the first and the end of the job).
    bool printing() const { return printing_; }

    // The program-wide sort flag (clear: the next sort is ascending).
    static bool sortFlag();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Makes the widgets and places them (frmConEMLGerLayout.cpp).
    void setUpLayout();

    bool dateCheck(MaskEdBox* box);
    bool hourCheck(MaskEdBox* hour);
    void boxClicked();
    void gridClicked(int row, int col);
    void gridDoubleClicked(int row, int col);
    bool previewKey(QWidget* control, QKeyEvent* key);
    bool fillGrid(const QString& ownAddress);
    void finishGrid();
    int printRow(ReportPage& page, const GridData& data, int row);

    bool startDateFailed_ = false;
    bool endDateFailed_ = false;
    bool startHourFailed_ = false;
    bool endHourFailed_ = false;
    bool boxesFailed_ = false;
    bool printing_ = false;
    int printLines_ = 0;
    ReportLayout layout_;
};
