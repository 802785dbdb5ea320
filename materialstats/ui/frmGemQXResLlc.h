#pragma once
// "Tempo de "vida" em uma Localização": how long each lot of an item stayed, or has
// stayed so far, in a stock location of the signed-in company and the default unit,
// for ranges of family (sales or materials), item, procedência and location and an
// optional range of entry dates; the time in days with the count, sum and mean of the
// stays below. A title click sorts; a double click on a stay opens the list of the
// lot's entries and exits at that location; printed and exported.
#include "common/ui/Screen.h"
#include "materialstats/LotDwell.h"
#include "materialstats/ui/StatsScreenParts.h"

class FlexGrid;
class MaskEdBox;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class ReportPage;

class frmGemQXResLlc : public Screen {
    Q_OBJECT
public:
    frmGemQXResLlc();
    ~frmGemQXResLlc() override;

    QGroupBox* fraFamilia;
    QRadioButton* OptTipoFamilia[2];
    QLabel* lblFamilia;
    QLineEdit* txtFamiliaInicial;
    QLineEdit* txtFamiliaFinal;
    QLabel* lblCodigoItem;
    QLineEdit* txtProdutoInicial;
    QLineEdit* txtProdutoFinal;
    QLabel* lblProcedencia;
    QLineEdit* txtProcedenciaInicial;
    QLineEdit* txtProcedenciaFinal;
    QLabel* lblLocalizacao;
    QLineEdit* txtLocalizacaoInicial;
    QLineEdit* txtLocalizacaoFinal;
    QLabel* lblDataInicial;
    MaskEdBox* txtInicial;
    MaskEdBox* txtFinal;
    FlexGrid* grdconsulta;
    FlexGrid* grdconsultaT;
    QPushButton* cmdGeraArq;
    QPushButton* cmdImprimir;
    QPushButton* cmdConsultar;
    QPushButton* cmdLimpar;
    QPushButton* cmdFim;
    QLabel* lblComentario;

    void consultar();
    void imprimir();
    void geraArq();
    void limpar();

    // The query that filled the grid (the report prints its filters).
    const LotDwellQuery& shownQuery() const { return shown_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The menu item that opens the screen.
    static inline const QString kMenuItem = QStringLiteral("mnuGemQXResLlc");
    // The lines each record takes on the printed report.
    static constexpr int kRecordLines = 3;

    // Creates the widgets and places them; the constructor then wires what they do.
    void setUpLayout();

    // The family boxes' width and last value, for the layout and the checks.
    static constexpr int kFamilyWidth = 10;
    static inline const QString kFamilyLast = QStringLiteral("ZZZZZZZZZZ");

    bool salesFamily() const;
    void familyKindClicked();
    bool initialDateCheck();
    bool finalDateCheck();
    bool readDateBox(MaskEdBox* box, bool* failed);
    bool validateInput();
    bool previewKey(QWidget* control, QKeyEvent* key);
    void fill(const LotDwellQuery& query);
    void fillTotals(const DwellTotals& totals);
    void gridClicked(int row, int col);
    void gridDoubleClicked(int row, int col);
    int printRow(ReportPage& page, int row) const;
    int printTotals(ReportPage& page) const;

    QString unit_;
    TitleSortFlag sort_;
    bool initialError_ = false;
    bool finalError_ = false;
    LotDwellQuery shown_;
};
