#pragma once
// "Estatística de Transações de Estoque por Tipo de Movimento" and "... por uso da
// Localização": the stock transactions of the signed-in company and the default unit
// in each of the six months before this one, their average and this month, summed per
// stock document type of one statistic kind, or per location of one use, with a
// totals row below; sorted by a title click, printed and exported with the totals.
// One screen configured by what it groups by.
#include "common/ui/Screen.h"
#include "materialstats/StockStatistics.h"
#include "materialstats/ui/StatsScreenParts.h"

#include <array>

class FlexGrid;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class ReportPage;

class StockTransactionsScreen : public Screen {
    Q_OBJECT
public:
    ~StockTransactionsScreen() override;

    TransactionsBy groupedBy() const { return by_; }

    QGroupBox* fraTipo;
    QRadioButton* optTipo[3];
    QLabel* Label1;
    // txtDocumentoInicial / txtDocumentoFinal, or txtLocalizacaoInicial / txtLocalizacaoFinal.
    QLineEdit* txtInicial;
    QLineEdit* txtFinal;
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

    const TransactionsQuery& shownQuery() const { return shown_; }

protected:
    StockTransactionsScreen(const QString& name, TransactionsBy by);

private:
    // Creates the widgets and places them (the frame's options and the range boxes as the
    // screen groups by); the constructor then wires what they do.
    void setUpLayout();

    // The kind of the range boxes: the layout makes them, the query checks them and
    // "&Limpar" puts them back.
    static constexpr StatsRange rangeOf(TransactionsBy by)
    {
        return by == TransactionsBy::Location ? StatsRange::Location : StatsRange::Document;
    }

    int option() const;
    void optionClicked();
    bool validateInput();
    bool previewKey(QWidget* control, QKeyEvent* key);
    void fill(const TransactionsQuery& query, const QStringList& months);
    void fillTotals(const QStringList& months, const std::array<Decimal, 8>& totals);
    void gridClicked(int row, int col);
    int printRow(ReportPage& page, int row) const;
    int printTotals(ReportPage& page) const;

    TransactionsBy by_;
    QString unit_;
    TitleSortFlag sort_;
    TransactionsQuery shown_;
};

class frmGemQXEstTtp : public StockTransactionsScreen {
    Q_OBJECT
public:
    frmGemQXEstTtp();
};

class frmGemQXEstTtl : public StockTransactionsScreen {
    Q_OBJECT
public:
    frmGemQXEstTtl();
};
