// The layout of "Despesas de Frete de NRM por CT-e": its widgets, where they stand,
// their captions and the tab order. What the screen does with them is in
// frmCeiQXNdf.cpp.
#include "freight/ui/frmCeiQXNdf.h"

#include "common/ui/GridRoutines.h"
#include "common/ui/ScreenParts.h"
#include "freight/FreightByCte.h"
#include "freight/ui/FreightExpenseQueryParts.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MaskEdBox.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
// Makes a date box for a day, month and four-digit year. The screen is its Qt parent and deletes
// it, so the caller only keeps the pointer.
MaskEdBox* DateBox(QWidget* screen, const QString& name)
{
    auto* box = new MaskEdBox(QStringLiteral("##/##/####"), screen);
    box->setObjectName(name);
    // The sample has 11 characters against the 10 of the mask, which leaves one digit of slack
    // beside a full date.
    KeepRoomForValue(box, QStringLiteral("99/99/99999"));
    return box;
}

// Makes a framed, right-aligned label for a sum. The count of documents uses it as well, so the
// three totals look alike.
QLabel* TotalLabel(QWidget* screen, const QString& name)
{
    QLabel* label = NamedLabel(screen, name);
    label->setFrameShape(QFrame::StyledPanel);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Measured with the font the label has at this moment: the sample of 17 characters plus a
    // blank on each side. A larger font set later would not widen this minimum.
    label->setMinimumWidth(label->fontMetrics().horizontalAdvance(QStringLiteral(" 99.999.999.999,99 ")));
    return label;
}
}  // namespace

// Creates the widgets from top to bottom, then stacks them in rows on the screen. Each member must
// be assigned before the layout part or the tab chain reads it.
void frmCeiQXNdf::setUpLayout()
{
    lblEmpresa = NamedLabel(this, u"lblEmpresa", QStringLiteral("Emp."));
    // The sample text repeats the length given before it, 2 here, 8 for the unit and 10 for the
    // note. W is used for letters because it is among the widest, so a full code fits.
    txtEmpresaInicial = FreightRangeBox(this, QStringLiteral("txtEmpresaInicial"), 2, QString(), QStringLiteral("WW"));
    txtEmpresaFinal = FreightRangeBox(this, QStringLiteral("txtEmpresaFinal"), 2, QString(), QStringLiteral("WW"));
    lblUnidade = NamedLabel(this, u"lblUnidade", QStringLiteral("Unidade"));
    txtUnidadeInicial =
        FreightRangeBox(this, QStringLiteral("txtUnidadeInicial"), 8, QString(), QStringLiteral("WWWWWWWW"));
    txtUnidadeFinal =
        FreightRangeBox(this, QStringLiteral("txtUnidadeFinal"), 8, QString(), QStringLiteral("WWWWWWWW"));
    lblNotaFiscal = NamedLabel(this, u"lblNotaFiscal", QStringLiteral("Nº da NRM"));
    txtNFFInicial = FreightRangeBox(this, QStringLiteral("txtNFFInicial"), 10, QString(), QStringLiteral("9999999999"));
    txtNFFFinal = FreightRangeBox(this, QStringLiteral("txtNFFFinal"), 10, QString(), QStringLiteral("9999999999"));
    lblDataInicial = NamedLabel(this, u"lblDataInicial", QStringLiteral("Emissão NRM"));
    txtInicial = DateBox(this, QStringLiteral("txtInicial"));
    txtFinal = DateBox(this, QStringLiteral("txtFinal"));
    Label4 = NamedLabel(this, u"Label4", QStringLiteral("Emissão CTE"));
    txtEmissaoInicial = DateBox(this, QStringLiteral("txtEmissaoInicial"));
    txtEmissaoFinal = DateBox(this, QStringLiteral("txtEmissaoFinal"));
    Label1 = NamedLabel(this, u"Label1", QStringLiteral("Despesa"));
    // Wide enough for the open bound of 50 "Z".
    txtTipoDespesaInicial =
        FreightRangeBox(this, QStringLiteral("txtTipoDespesaInicial"), 50, QString(), QString(50, u'Z'));
    txtTipoDespesaFinal =
        FreightRangeBox(this, QStringLiteral("txtTipoDespesaFinal"), 50, QString(), QString(50, u'Z'));

    // Being children of one group box makes the radio buttons exclusive among themselves, as Qt
    // does for siblings, so no button group is needed.
    Frame1 = new QGroupBox(QStringLiteral("Resumo das despesas"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    // The position in this list is the option's index in optResumo, so reordering the captions
    // changes what each index offers.
    const char* const captions[] = {"Detalhado",    "NRM", "Transportadora", "Nat. Operação", "Emissão NRM (Mês/Ano) ",
                                    "Emissão CT-e (Mês/Ano)", "Grupo Transp."};
    auto* options = new QHBoxLayout(Frame1);
    // The 7 has to match both the captions and the size of optResumo. The index also goes into the
    // object name, giving optResumo_0 to optResumo_6.
    for (int i = 0; i < 7; ++i) {
        optResumo[i] = new QRadioButton(QString::fromUtf8(captions[i]), Frame1);
        optResumo[i]->setObjectName(QStringLiteral("optResumo_%1").arg(i));
        options->addWidget(optResumo[i]);
    }

    grdconsulta = ResultGrid(this);
    // The column count is set before the widths are cleared for that same count.
    grdconsulta->setCols(NdfCol::All);
    ClearFormGridColWidths(1, this, NdfCol::All);

    Label5 = NamedLabel(this, u"Label5", QStringLiteral("Total"));
    Label6 = NamedLabel(this, u"Label6", QStringLiteral("N° de CT-e"));
    lblTotalCTE = TotalLabel(this, QStringLiteral("lblTotalCTE"));
    Label2 = NamedLabel(this, u"Label2", QStringLiteral("Frete"));
    lblTotalFrete = TotalLabel(this, QStringLiteral("lblTotalFrete"));
    Label3 = NamedLabel(this, u"Label3", QStringLiteral("Despesa de Frete"));
    lblTotalDespFrete = TotalLabel(this, QStringLiteral("lblTotalDespFrete"));

    // Placed ahead of the layout rows below, which read the pointers of the command buttons.
    MakeFreightCommands(this);

    // The ranges side by side, each caption over its initial and final boxes.
    auto* ranges = new QGridLayout;
    // Six ranges, expense type included, go into a single grid here, in the order they are read on
    // screen.
    const QList<std::tuple<QLabel*, QWidget*, QWidget*>> pairs = {
        {lblEmpresa, txtEmpresaInicial, txtEmpresaFinal},       {lblUnidade, txtUnidadeInicial, txtUnidadeFinal},
        {lblNotaFiscal, txtNFFInicial, txtNFFFinal},             {lblDataInicial, txtInicial, txtFinal},
        {Label4, txtEmissaoInicial, txtEmissaoFinal},            {Label1, txtTipoDespesaInicial, txtTipoDespesaFinal},
    };
    AddFreightRanges(ranges, pairs);

    auto* totals = new QHBoxLayout;
    // The stretch in front takes the spare width and pushes the totals to the right edge.
    totals->addStretch();
    totals->addWidget(Label5);
    totals->addSpacing(12);
    // Each caption is paired with its value and stacked above it, so a new total only needs
    // another pair here.
    for (const auto& [label, value] : {std::pair{Label6, lblTotalCTE}, std::pair{Label2, lblTotalFrete},
                                       std::pair{Label3, lblTotalDespFrete}}) {
        auto* pair = new QVBoxLayout;
        pair->addWidget(label, 0, Qt::AlignHCenter);
        pair->addWidget(value);
        totals->addLayout(pair);
    }
    auto* buttons = new QHBoxLayout;
    for (QWidget* b : {cmdGeraArq, cmdImprimir, cmdConsultar, cmdLimpar, cmdFim})
        buttons->addWidget(b);
    // Giving the screen as parent installs this as its layout; widgets added to it or to the
    // nested rows are then positioned by it.
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(ranges);
    auto* optionRow = new QHBoxLayout;
    optionRow->addWidget(Frame1);
    // Keeps the group box at its own width on the left instead of letting it spread across the
    // row.
    optionRow->addStretch();
    layout->addLayout(optionRow);
    // The grid alone is given a stretch factor, so it takes the extra height when the window
    // grows.
    layout->addWidget(grdconsulta, 1);
    layout->addLayout(totals);
    layout->addLayout(buttons);
    layout->addWidget(lblComentario);
    resize(1000, 640);

    // The options are listed one by one by index, so a further option has to be added here as well
    // as in the loop that makes them.
    SetTabChain({txtEmpresaInicial, txtEmpresaFinal, txtUnidadeInicial, txtUnidadeFinal, txtNFFInicial, txtNFFFinal,
                 txtInicial, txtFinal, txtEmissaoInicial, txtEmissaoFinal, txtTipoDespesaInicial, txtTipoDespesaFinal,
                 optResumo[0], optResumo[1], optResumo[2], optResumo[3], optResumo[4], optResumo[5], optResumo[6],
                 grdconsulta, cmdGeraArq, cmdImprimir, cmdConsultar, cmdLimpar, cmdFim});
}
