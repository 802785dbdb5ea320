#pragma once
// "Despesas de Frete de CT-e por NRM": the stored freight documents (CT-e) of the
// companies the user may enter, each with the receiving notes it was apportioned to and
// each note's expense lines, filtered by company, unit, note, the notes' and the
// documents' dates, CT-e key and expense type; with the number of documents, their
// freight and expenses, a landscape report and the export. A double click shows a
// document's observation, or opens the attachment of the document a note row stands
// under.
#include "common/ui/Screen.h"
#include "platform/DbSession.h"
#include "freight/CteNoteExpenses.h"

#include <memory>
#include <utility>
#include <vector>

class FlexGrid;
class GridData;
class MaskEdBox;
class QLabel;
class QLineEdit;
class QPushButton;
class ReportPage;

class frmCeiQXNdfC : public Screen {
    Q_OBJECT
public:
    frmCeiQXNdfC();

    QLabel* lblEmpresa;
    QLineEdit* txtEmpresaInicial;
    QLineEdit* txtEmpresaFinal;
    QLabel* lblUnidade;
    QLineEdit* txtUnidadeInicial;
    QLineEdit* txtUnidadeFinal;
    QLabel* lblNotaFiscal;
    QLineEdit* txtNFFInicial;
    QLineEdit* txtNFFFinal;
    QLabel* lblDataInicial;  // "Emissão NRM"
    MaskEdBox* txtInicial;
    MaskEdBox* txtFinal;
    QLabel* Label4;  // "Emissão CTE"
    MaskEdBox* txtEmissaoInicial;
    MaskEdBox* txtEmissaoFinal;
    QLabel* Label7;  // "Chave CTE"
    QLineEdit* txtChaveCTEInicial;
    QLineEdit* txtChaveCTEFinal;
    QLabel* Label1;  // "Despesa"
    QLineEdit* txtTipoDespesaInicial;
    QLineEdit* txtTipoDespesaFinal;
    QLabel* Label5;  // "Total"
    QLabel* Label6;  // "N° de CT-e"
    QLabel* Label2;  // "Frete"
    QLabel* Label3;  // "Despesa de Frete"
    QLabel* lblTotalCTE;
    QLabel* lblTotalFrete;
    QLabel* lblTotalDespFrete;
    FlexGrid* grdconsulta;
    QPushButton* cmdGeraArq;
    QPushButton* cmdImprimir;
    QPushButton* cmdConsultar;
    QPushButton* cmdLimpar;
    QPushButton* cmdFim;
    QLabel* lblComentario;

    // The checks before a query; true when everything passes.
    bool ValidateInput();
    void consultar();
    void imprimir();
    void geraArq();
    void limpar();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The menu item that opens the screen.
    static inline const QString kMenuItem = QStringLiteral("mnuCeiQXNdfC");

    // Makes the widgets and places them (frmCeiQXNdfCLayout.cpp).
    void setUpLayout();

    bool FillGrid();
    void finishGrid();
    bool checkDate(MaskEdBox* box);
    bool previewKey(QWidget* control, QKeyEvent* key);
    void gridDoubleClicked(int row, int col);
    int printRow(ReportPage& page, const GridData& data, int row) const;

    bool failedInicial_ = false;
    bool failedFinal_ = false;
    bool failedEmissaoInicial_ = false;
    bool failedEmissaoFinal_ = false;
    CteNoteTotals totals_;
    // The document each document row of the grid stands for, by row, the rows in the
    // order they were added.
    std::vector<std::pair<int, CteDocumentRef>> documents_;
    CteNoteFilters shown_;  // the filters of the query the grid shows
    // The connection the screen reads its rows through, kept between presses.
    std::unique_ptr<DbConnection> own_;
};
