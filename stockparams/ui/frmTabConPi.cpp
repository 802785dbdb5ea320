#include "stockparams/ui/frmTabConPi.h"

#include "common/ui/CodeLookups.h"
#include "common/Format.h"
#include "common/ui/ScreenParts.h"
#include "common/SessionValues.h"
#include "dialogs/ui/DialogFrame.h"
#include "dialogs/ui/DrillDown.h"
#include "stockparams/StockParameters.h"
#include "stockparams/ui/StockScreenParts.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QLineEdit* LockedBox(QWidget* parent, const char16_t* name, bool number)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromUtf16(name));
    box->setReadOnly(true);
    if (number)
        box->setAlignment(Qt::AlignRight);
    return box;
}

frmTabConPi* MakeView(const QString& item, const QString& description, const QString& caller)
{
    auto* view = new frmTabConPi;
    view->setAttribute(Qt::WA_DeleteOnClose);
    view->txtProduto->setText(item);
    view->lblDescricaoProduto->setText(description);
    view->ChaveTela->setText(caller);
    return view;
}

}  // namespace

frmTabConPi::frmTabConPi() : Screen(QStringLiteral("frmTabConPi"))
{
    setEscapeCloses(false);
    txtProduto = LockedBox(this, u"txtProduto", false);
    txtProduto->setMaxLength(kItemCodeWidth);
    lblDescricaoProduto = NamedLabel(this, u"lblDescriçãoProduto");
    lblDescProcedencia = NamedLabel(this, u"lblDescProcedencia");
    lblDescUnidMedida = NamedLabel(this, u"lblDescUnidMedida");
    txtEstoqueMinimo = LockedBox(this, u"txtEstoqueMinimo", true);
    txtEstoqueMaximo = LockedBox(this, u"txtEstoqueMaximo", true);
    txtPontoRessup = LockedBox(this, u"txtPontoRessup", true);
    txtResEstoque = LockedBox(this, u"txtResEstoque", true);
    txtLoteMinimo = LockedBox(this, u"txtLoteMinimo", true);
    txtLoteMaximo = LockedBox(this, u"txtLoteMaximo", true);
    txtPedMultiplo = LockedBox(this, u"txtPedMultiplo", true);
    txtPrazoEntrega = LockedBox(this, u"txtPrazoEntrega", true);
    txtCicloFab = LockedBox(this, u"txtCicloFab", true);
    txtAntecipa = LockedBox(this, u"txtAntecipa", true);
    txtPeriodicidade = LockedBox(this, u"txtPeriodicidade", false);
    txtPlanejador = LockedBox(this, u"txtPlanejador", false);
    lblNomePlanejador = NamedLabel(this, u"lblNomePlanejador");
    txtLeadTime = LockedBox(this, u"txtLeadTime", false);
    txtTipoAplc = LockedBox(this, u"txtTipoAplc", false);
    ChaveTela = new QLineEdit(this);
    ChaveTela->setObjectName(QStringLiteral("ChaveTela"));
    ChaveTela->setVisible(false);
    cmdLog = CommandButton(this, u"cmdLog", QStringLiteral("Log de &Operações"));
    cmdFim = CommandButton(this, u"cmdFim", QStringLiteral("&Fim"));
    lblComentario = NamedLabel(this, u"lblComentário");

    auto* item = new QGridLayout;
    item->addWidget(new QLabel(QStringLiteral("Código do Item"), this), 0, 0);
    item->addWidget(txtProduto, 1, 0);
    item->addWidget(lblDescricaoProduto, 1, 1);
    item->addWidget(new QLabel(QStringLiteral("Procedência"), this), 0, 2);
    item->addWidget(lblDescProcedencia, 1, 2);
    item->addWidget(new QLabel(QStringLiteral("Unid. Medida"), this), 0, 3);
    item->addWidget(lblDescUnidMedida, 1, 3);
    auto* grid = new QGridLayout;
    const auto row = [&](int r, int column, const QString& label, QWidget* box, QWidget* beside = nullptr) {
        grid->addWidget(new QLabel(label, this), r, column * 3);
        grid->addWidget(box, r, column * 3 + 1);
        if (beside)
            grid->addWidget(beside, r, column * 3 + 2);
    };
    row(0, 0, QStringLiteral("Estoque Mínimo"), txtEstoqueMinimo);
    row(1, 0, QStringLiteral("Estoque Máximo"), txtEstoqueMaximo);
    row(2, 0, QStringLiteral("Ponto de Ressuprimento"), txtPontoRessup);
    row(3, 0, QStringLiteral("Residual Estoque (%)"), txtResEstoque);
    row(4, 0, QStringLiteral("Lote Econômico"), txtLoteMinimo);
    row(5, 0, QStringLiteral("Lote Máximo"), txtLoteMaximo);
    row(6, 0, QStringLiteral("Pedidos Múltiplos"), txtPedMultiplo);
    row(0, 1, QStringLiteral("Prazo de Entrega"), txtPrazoEntrega, new QLabel(QStringLiteral("dias"), this));
    row(1, 1, QStringLiteral("Ciclo de Fabricação"), txtCicloFab, new QLabel(QStringLiteral("dias"), this));
    row(2, 1, QStringLiteral("Antecipação"), txtAntecipa, new QLabel(QStringLiteral("dias"), this));
    row(3, 1, QStringLiteral("Periodicidade"), txtPeriodicidade);
    row(4, 1, QStringLiteral("Planejador"), txtPlanejador, lblNomePlanejador);
    grid->addWidget(txtLeadTime, 5, 3, 1, 3);
    grid->addWidget(txtTipoAplc, 6, 3, 1, 3);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdLog);
    buttons->addStretch();
    buttons->addWidget(cmdFim);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(item);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    layout->addWidget(lblComentario);
    resize(820, 380);

    SetTabChain({txtProduto, cmdLog, cmdFim});
    // Each time the item code gets the focus (first when the view shows) the record is
    // read again.
    OnGotFocus(txtProduto, [this] { loadItemParameters(); });
    OnPlainHint(cmdFim, kEndHint);
    connect(cmdLog, &QPushButton::clicked, this, &frmTabConPi::showLog);
    connect(cmdFim, &QPushButton::clicked, this, &QWidget::close);
    // F2 does nothing here, and no other key is handled.
    PreviewKeys(this, [](QWidget*, QKeyEvent* k) { return k->key() == Qt::Key_F2; });

    setSessionCaption(QStringLiteral("Parâmetros de Estoque"), CaptionCompany::First15OfName);
    unit_ = GetSystemUnit();
    txtProduto->setFocus();
}

void frmTabConPi::loadItemParameters()
{
    {
        BusyPointer busy;
        std::optional<StockParameterRecord> record;
        try {
            record = ReadFirstStockRecord(StockRecordSelect(unit_, ItemKey(txtProduto->text())) +
                                          QStringLiteral(" ORDER BY ENGAITCD.AITCD_COD_ITEM "));
        } catch (const AppError& e) {
            EndAfterError(e);
            return;
        }
        if (record) {
            lblDescProcedencia->setText(record->procedencia);
            lblDescUnidMedida->setText(record->unitOfMeasure);
            txtEstoqueMinimo->setText(FormatNumber(record->minimum, kQuantityPattern));
            txtEstoqueMaximo->setText(FormatNumber(record->maximum, kQuantityPattern));
            txtPontoRessup->setText(FormatNumber(record->reorderPoint, kQuantityPattern));
            txtResEstoque->setText(FormatNumber(record->residual, kResidualPattern));
            txtLoteMinimo->setText(FormatNumber(record->economicLot, kQuantityPattern));
            txtLoteMaximo->setText(FormatNumber(record->maximumLot, kQuantityPattern));
            txtPedMultiplo->setText(FormatNumber(record->orderMultiple, kQuantityPattern));
            txtPrazoEntrega->setText(FormatNumber(Decimal(record->deliveryDays), kDaysPattern));
            txtCicloFab->setText(FormatNumber(Decimal(record->cycleDays), kDaysPattern));
            txtAntecipa->setText(FormatNumber(Decimal(record->anticipationDays), kDaysPattern));
            const int periodicity = PeriodicityIndex(record->periodicity);
            txtPeriodicidade->setText(periodicity > 0 ? PeriodicityEntries().at(periodicity) : QString());
            txtPlanejador->setText(record->planner);
            txtTipoAplc->setText(record->orderKind == u"E" ? QStringLiteral("Gera Ordens para Aplicação")
                                                           : QStringLiteral("Gera Ordens para Estoque"));
            txtLeadTime->setText(record->leadTime == u"S"
                                     ? QStringLiteral("Lead-Time proporcional ao Lote Econômico")
                                     : QStringLiteral("Lead-Time não é proporcional ao Lote Econômico"));
            lblNomePlanejador->setText(GetPlannerInfo(record->planner, QStringLiteral("N")));
        } else {
            for (QLineEdit* q : {txtEstoqueMinimo, txtEstoqueMaximo, txtPontoRessup, txtLoteMinimo, txtLoteMaximo,
                                 txtPedMultiplo})
                q->setText(QStringLiteral("0.000"));
            txtResEstoque->setText(QStringLiteral("0.00"));
            for (QLineEdit* d : {txtPrazoEntrega, txtCicloFab, txtAntecipa})
                d->setText(QStringLiteral("0"));
            for (QLineEdit* t : {txtPeriodicidade, txtPlanejador, txtLeadTime, txtTipoAplc})
                t->clear();
            lblNomePlanejador->clear();
        }
    }
    cmdFim->setFocus();
}

void frmTabConPi::showEvent(QShowEvent* event)
{
    Screen::showEvent(event);
    if (!placed_)
        PlaceOnScreen(ScreenFrame(this), 4, 4);
    placed_ = true;
}

void frmTabConPi::showLog() { ShowItemLog(unit_, txtProduto->text()); }

frmTabConPi* OpenStockParameterView(Screen* caller, const QString& item, const QString& description)
{
    frmTabConPi* view = MakeView(item, description, caller->objectName());
    ShowChildForCaller(caller, view);
    return view;
}

void RegisterStockParameterView()
{
    RegisterDrillDownChild(QStringLiteral("frmTabConPi"), [](const DrillDownHandOff& h) {
        return MakeView(h.txtProduto, h.lblDescricaoProduto, h.ChaveTela);
    });
}
