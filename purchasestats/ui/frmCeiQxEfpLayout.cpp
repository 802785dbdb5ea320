// The layout of "Estatística de Compras no período": the supplier, period, family, item
// and currency filters above the summary and total options, then the frame's grid with
// the totals grid under it, the buttons and the hint line.
#include "purchasestats/ui/frmCeiQxEfp.h"

#include "common/ui/ScreenParts.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MaskEdBox.h"
#include "purchasestats/ui/MonthPeriodFields.h"
#include "stockparams/ui/StockScreenParts.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>

namespace {

// Makes one end of a range filter. The width serves twice: it limits the typed length and, as that
// many letters W, gives the text the box is sized to, so a width of 5 measures "WWWWW". The screen
// is the Qt parent and owns the box.
QLineEdit* FilterBox(QWidget* screen, const QString& name, int width, const QString& start)
{
    auto* box = new QLineEdit(start, screen);
    box->setObjectName(name);
    box->setMaxLength(width);
    FitWidthTo(box, QString(width, u'W'));
    return box;
}

}  // namespace

// Expects the frame's own controls to exist already: cmdConsultar is handed to the period fields
// and gets its hint here, and placeFrame comes last because it takes the finished filter grid and
// controls.
void frmCeiQxEfp::setUpLayout()
{
    lblFornecedor = new QLabel(QStringLiteral("Fornecedor"), this);
    txtCodigoEmpresaInicial = FilterBox(this, QStringLiteral("txtCódigoEmpresaInicial"), 5, QStringLiteral("00000"));
    txtCodigoEmpresaFinal = FilterBox(this, QStringLiteral("txtCódigoEmpresaFinal"), 5, QStringLiteral("99999"));
    period = new MonthPeriodFields(this, cmdConsultar, MonthPeriodFields::FinalMonth::LaterOrEqual,
                                   QStringLiteral("Período final deve ser maior ao período inicial."));
    // No new label is made: lblPeriodo points at the period fields' own initial label, which heads
    // both month boxes. The final label is therefore emptied here and hidden further down.
    lblPeriodo = period->lblMesInicial;
    lblPeriodo->setText(QStringLiteral("Período"));
    period->lblMesFinal->setText(QString());
    lblFamilia = new QLabel(QStringLiteral("Família de Materiais"), this);
    txtFamiliaInicial = FilterBox(this, QStringLiteral("txtFamiliaInicial"), 10, QString());
    // The start value fills the box exactly, ten letters for a limit of ten; the item range does
    // the same with sixteen. A changed width needs its constant changed too.
    txtFamiliaFinal = FilterBox(this, QStringLiteral("txtFamiliaFinal"), 10, kFamilyLast);
    lblProduto = new QLabel(QStringLiteral("Código de Item"), this);
    txtProdutoInicial = FilterBox(this, QStringLiteral("txtProdutoInicial"), 16, QString());
    txtProdutoFinal = FilterBox(this, QStringLiteral("txtProdutoFinal"), 16, kItemLast);
    lblMoeda = new QLabel(QStringLiteral("Moeda"), this);
    txtMoeda = new QLineEdit(this);
    txtMoeda->setObjectName(QStringLiteral("txtMoeda"));
    txtMoeda->setMaxLength(5);
    FitWidthTo(txtMoeda, QStringLiteral("WWWWW"));

    fraResumo = new QGroupBox(QStringLiteral("Resumo"), this);
    auto* resumo = new QHBoxLayout(fraResumo);
    const QString resumoHints[] = {QStringLiteral("Compras resumidas por Fornecedor."),
                                   QStringLiteral("Compras resumidas por Fornecedor/Item."),
                                   QStringLiteral("Compras resumidas por Fornecedor/Família.")};
    // The index ties option, title and hint together, so the three lists must keep one order. The
    // buttons are children of fraResumo, and Qt makes radio buttons exclusive within one parent,
    // so this choice stays independent of the one in fraTotal.
    for (int i = 0; i < 3; ++i) {
        optResumo[i] = new QRadioButton(kSummaryTitles[i], fraResumo);
        optResumo[i]->setObjectName(QStringLiteral("optResumo_%1").arg(i));
        resumo->addWidget(optResumo[i]);
        OnPlainHint(optResumo[i], resumoHints[i]);
    }
    fraTotal = new QGroupBox(QStringLiteral("Total"), this);
    auto* total = new QHBoxLayout(fraTotal);
    const QString totalCaptions[] = {QStringLiteral("Ano"), QStringLiteral("Mensal")};
    for (int i = 0; i < 2; ++i) {
        optOpcaoEmp[i] = new QRadioButton(totalCaptions[i], fraTotal);
        optOpcaoEmp[i]->setObjectName(QStringLiteral("optOpçãoEmp_%1").arg(i));
        total->addWidget(optOpcaoEmp[i]);
        OnPlainHint(optOpcaoEmp[i], QString());
    }

    grdConsultaT = ResultGrid(this);
    grdConsultaT->setObjectName(QStringLiteral("grdconsultaT"));
    grdConsultaT->setEnabled(false);
    grdConsultaT->setVisible(false);
    // Room for its three rows and the sideways scroll bar.
    grdConsultaT->setFixedHeight(4 * QFontMetrics(font()).height() +
                                 grdConsultaT->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 16);
    OnPlainHint(grdConsultaT, QStringLiteral("Consultando conforme parâmetros solicitados. F2-Copia seleção"));
    // "&Consultar" words its hint in this screen's own way: the frame's hint goes first.
    for (QObject* child : cmdConsultar->children())
        if (!child->isWidgetType())
            cmdConsultar->removeEventFilter(child);
    // Has to follow the loop, which takes the button's non-widget children off as event filters
    // and could drop this hint too. Qt ignores the removal for a child that was no filter.
    OnPlainHint(cmdConsultar, QStringLiteral("Inicia a consulta com os parâmetros solicitados"));

    // Each filter takes one column: label in row 0, initial value in row 1, final value in row 2.
    // The currency has a single box and leaves row 2 empty.
    auto* filters = new QGridLayout;
    filters->addWidget(lblFornecedor, 0, 0);
    filters->addWidget(txtCodigoEmpresaInicial, 1, 0);
    filters->addWidget(txtCodigoEmpresaFinal, 2, 0);
    filters->addWidget(lblPeriodo, 0, 1);
    filters->addWidget(period->txtEntregaInicial, 1, 1);
    filters->addWidget(period->txtEntregaFinal, 2, 1);
    filters->addWidget(lblFamilia, 0, 2);
    filters->addWidget(txtFamiliaInicial, 1, 2);
    filters->addWidget(txtFamiliaFinal, 2, 2);
    filters->addWidget(lblProduto, 0, 3);
    filters->addWidget(txtProdutoInicial, 1, 3);
    filters->addWidget(txtProdutoFinal, 2, 3);
    filters->addWidget(lblMoeda, 0, 4);
    filters->addWidget(txtMoeda, 1, 4);
    auto* options = new QHBoxLayout;
    options->addWidget(fraResumo);
    options->addWidget(fraTotal);
    options->addStretch(1);
    // Spans all six columns, including the empty column 5, which takes the spare width so that the
    // filters stay together on the left.
    filters->addLayout(options, 3, 0, 1, 6);
    filters->setColumnStretch(5, 1);
    // This label gets no cell in the grid, so it is hidden rather than left loose on the screen.
    period->lblMesFinal->hide();
    placeFrame(filters,
               {txtCodigoEmpresaInicial, txtCodigoEmpresaFinal, period->txtEntregaInicial, period->txtEntregaFinal,
                txtFamiliaInicial, txtFamiliaFinal, txtProdutoInicial, txtProdutoFinal, txtMoeda, optResumo[0],
                optResumo[1], optResumo[2], optOpcaoEmp[0], optOpcaoEmp[1]},
               QSize(1000, 650), grdConsultaT);
}
