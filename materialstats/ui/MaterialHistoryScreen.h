#pragma once
// "Histórico de consumo", "Histórico de devolução", "Histórico de entradas": per item of
// a family and procedência range, in the signed-in company and the default unit, the
// monthly history of consumption (returns, entries) up to a chosen month, folded into
// one row per item with its averages, twelve calendar-month columns by history mode,
// expected amounts and available stock. One screen configured by its history kind; the
// consumption screen alone chooses which reserved consumption counts.
#include "common/ui/Screen.h"
#include "materialstats/MaterialHistory.h"

class FlexGrid;
class MaskEdBox;
class QCheckBox;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class ReportPage;

class MaterialHistoryScreen : public Screen {
    Q_OBJECT
public:
    ~MaterialHistoryScreen() override;

    HistoryKind kind() const { return kind_; }

    QGroupBox* fraHistorico;
    QRadioButton* optDias[4];
    QGroupBox* fraDocumentos = nullptr;  // consumption only
    QCheckBox* chkOpcao[2] = {nullptr, nullptr};  // chkOpção: "Firmes", "Planejados"
    QLabel* lblFamilia;
    QLineEdit* txtFamiliaInicial;
    QLineEdit* txtFamiliaFinal;
    QLabel* lblProcedencia;
    QLineEdit* txtProcedenciaInicial;
    QLineEdit* txtProcedenciaFinal;
    QLabel* lblMes;
    MaskEdBox* txtEntregaInicial;
    FlexGrid* grdconsulta;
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

    // The query that filled the grid (the report prints its month, year and ranges).
    const HistoryQuery& shownQuery() const { return shown_; }

protected:
    MaterialHistoryScreen(const QString& name, HistoryKind kind);

private:
    // The lines each record takes on the printed report.
    static constexpr int kRecordLines = 5;

    // Creates the widgets and places them (the documents frame for consumption only);
    // the constructor then wires what they do.
    void setUpLayout();

    HistoryMode mode() const;
    void monthCheck();
    void documentCheck();
    bool validateInput();
    void optionClicked();
    bool previewKey(QWidget* control, QKeyEvent* key);
    void fill(const HistoryQuery& query);
    int printRow(ReportPage& page, int row) const;

    HistoryKind kind_;
    QString unit_;
    bool monthError_ = false;
    bool documentError_ = false;
    HistoryQuery shown_;
};

class frmGemQXPrc : public MaterialHistoryScreen {
    Q_OBJECT
public:
    frmGemQXPrc();
};

class frmGemQXPrd : public MaterialHistoryScreen {
    Q_OBJECT
public:
    frmGemQXPrd();
};

class frmGemQXPre : public MaterialHistoryScreen {
    Q_OBJECT
public:
    frmGemQXPre();
};
