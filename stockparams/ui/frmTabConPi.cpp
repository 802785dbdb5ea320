/*
 * Builds a read-only window for one item's stock parameters and fills it from the database. It is
 * reached in two ways, by a direct call from another screen or through a factory registered for
 * drill-down, and both go through MakeView, which puts the item code in place before the window is
 * shown. Loading hangs on the focus: when the item code gains it the record is read, and a
 * completed read passes the focus on to the "Fim" button. The unit fixed in the constructor serves
 * both the record query and the operation log.
 */
#include "stockparams/ui/frmTabConPi.h"

#include "common/ui/CodeLookups.h"
#include "common/Format.h"
#include "common/ui/ScreenParts.h"
#include "common/SessionValues.h"
#include "dialogs/ui/DialogFrame.h"
#include "dialogs/ui/DrillDown.h"
#include "stockparams/StockParameters.h"
#include "stockparams/ui/StockParameterFields.h"
#include "stockparams/ui/StockScreenParts.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// A read-only box as wide as its longest value.
QLineEdit* LockedBox(QWidget* parent, const char16_t* name, bool number, const QString& longest)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromUtf16(name));
    // Read-only rather than disabled: the box can still take the focus, and the item code needs
    // that because gaining the focus is what starts the load.
    box->setReadOnly(true);
    if (number)
        box->setAlignment(Qt::AlignRight);
    FitWidthTo(box, longest);
    return box;
}

// This text and the next do two jobs: they are values shown by loadItemParameters and, being
// longer than their alternatives, they set the width of their boxes. A longer alternative would
// need the width taken from it instead.
const QString kLeadTimeNotProportional = QStringLiteral("Lead-Time não é proporcional ao Lote Econômico");
const QString kOrdersForApplication = QStringLiteral("Gera Ordens para Aplicação");

// Returns the view filled but not shown. The item must be set here, since the load that runs on
// the first focus reads its key from txtProduto.
frmTabConPi* MakeView(const QString& item, const QString& description, const QString& caller)
{
    auto* view = new frmTabConPi;
    // The view deletes itself when it closes, so a pointer kept by a caller is valid only until
    // then.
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
    txtProduto = LockedBox(this, u"txtProduto", false, QString(kItemCodeWidth, u'W'));
    // The limit also applies to setText, so a longer code handed over by a caller would be cut to
    // this width.
    txtProduto->setMaxLength(kItemCodeWidth);
    lblDescricaoProduto = NamedLabel(this, u"lblDescriçãoProduto");
    lblDescProcedencia = NamedLabel(this, u"lblDescProcedencia");
    lblDescUnidMedida = NamedLabel(this, u"lblDescUnidMedida");
    txtEstoqueMinimo = LockedBox(this, u"txtEstoqueMinimo", true, LongestValue(kQuantityWidth));
    txtEstoqueMaximo = LockedBox(this, u"txtEstoqueMaximo", true, LongestValue(kQuantityWidth));
    txtPontoRessup = LockedBox(this, u"txtPontoRessup", true, LongestValue(kQuantityWidth));
    txtResEstoque = LockedBox(this, u"txtResEstoque", true, LongestValue(kResidualWidth));
    txtLoteMinimo = LockedBox(this, u"txtLoteMinimo", true, LongestValue(kQuantityWidth));
    txtLoteMaximo = LockedBox(this, u"txtLoteMaximo", true, LongestValue(kQuantityWidth));
    txtPedMultiplo = LockedBox(this, u"txtPedMultiplo", true, LongestValue(kQuantityWidth));
    txtPrazoEntrega = LockedBox(this, u"txtPrazoEntrega", true, LongestValue(kDaysWidth));
    txtCicloFab = LockedBox(this, u"txtCicloFab", true, LongestValue(kDaysWidth));
    txtAntecipa = LockedBox(this, u"txtAntecipa", true, LongestValue(kDaysWidth));
    txtPeriodicidade = LockedBox(this, u"txtPeriodicidade", false, QStringLiteral("Quadrimestral"));
    txtPlanejador = LockedBox(this, u"txtPlanejador", false, LongestValue(kPlannerWidth));
    lblNomePlanejador = NamedLabel(this, u"lblNomePlanejador");
    txtLeadTime = LockedBox(this, u"txtLeadTime", false, kLeadTimeNotProportional);
    txtTipoAplc = LockedBox(this, u"txtTipoAplc", false, kOrdersForApplication);
    ChaveTela = new QLineEdit(this);
    ChaveTela->setObjectName(QStringLiteral("ChaveTela"));
    // The box is in no layout and is hidden explicitly, so showing the window does not bring it
    // up; it only carries the caller's name.
    ChaveTela->setVisible(false);
    cmdLog = CommandButton(this, u"cmdLog", QStringLiteral("Log de &Operações"));
    cmdFim = CommandButton(this, u"cmdFim", QStringLiteral("&Fim"));
    lblComentario = PlainHintLine(this);

    auto* item = new QGridLayout;
    item->addWidget(new QLabel(QStringLiteral("Código do Item"), this), 0, 0);
    item->addWidget(txtProduto, 1, 0);
    item->addWidget(lblDescricaoProduto, 1, 1);
    item->addWidget(new QLabel(QStringLiteral("Procedência"), this), 0, 2);
    item->addWidget(lblDescProcedencia, 1, 2);
    item->addWidget(new QLabel(QStringLiteral("Unid. Medida"), this), 0, 3);
    item->addWidget(lblDescUnidMedida, 1, 3);
    auto* grid = new QGridLayout;
    // The boxes are passed by position. Two of the same type swapped here would still compile but
    // would appear in each other's place.
    LayOutParameterFields(grid, this,
                          {txtEstoqueMinimo, txtEstoqueMaximo, txtPontoRessup, txtResEstoque, txtLoteMinimo,
                           txtLoteMaximo, txtPedMultiplo, txtPrazoEntrega, txtCicloFab, txtAntecipa, txtPeriodicidade,
                           txtPlanejador, lblNomePlanejador, txtLeadTime, txtTipoAplc});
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
    GrowToFitOnActivation(this);

    // Only these three take part in the chain; the parameter boxes are for reading.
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
    // The window is not visible yet, so Qt holds this focus request until it is shown. By then
    // MakeView has set the item code and unit_ has its value, which the load started by the focus
    // needs.
    txtProduto->setFocus();
}

// Runs the query for the company, unit_ and the item key and uses only the first record. With a
// record the boxes take its formatted values; without one the quantities and days show zero and
// the text boxes are emptied.
void frmTabConPi::loadItemParameters()
{
    {
        // The inner block limits the busy pointer's life to the read and the filling; it is gone
        // before the focus moves.
        BusyPointer busy;
        std::optional<StockParameterRecord> record;
        try {
            record = ReadFirstStockRecord(SessionDatabase(),
                                          StockRecordSelect(CompanyCode, unit_, ItemKey(txtProduto->text())) +
                                              QStringLiteral(" ORDER BY ENGAITCD.AITCD_COD_ITEM "));
        } catch (const AppError& e) {
            // After a failed read the return leaves the boxes as they were and skips the focus
            // change at the end.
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
            // Only an index above 0 is looked up in the list. Index 0 or a negative one gives an
            // empty box.
            const int periodicity = PeriodicityIndex(record->periodicity);
            txtPeriodicidade->setText(periodicity > 0 ? PeriodicityEntries().at(periodicity) : QString());
            txtPlanejador->setText(record->planner);
            // Only "E" selects the text for application; any other value, an empty one included,
            // reads as orders for stock. The lead time below works the same way with "S".
            txtTipoAplc->setText(record->orderKind == u"E" ? kOrdersForApplication
                                                           : QStringLiteral("Gera Ordens para Estoque"));
            txtLeadTime->setText(record->leadTime == u"S"
                                     ? QStringLiteral("Lead-Time proporcional ao Lote Econômico")
                                     : kLeadTimeNotProportional);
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
    // Moving the focus away lets the item code gain it again later, and each such gain reads the
    // record anew.
    cmdFim->setFocus();
}

// Places the window on its first showing only. Show events also come when a minimised window is
// restored, and without the flag it would jump back from where the user had moved it.
void frmTabConPi::showEvent(QShowEvent* event)
{
    Screen::showEvent(event);
    if (!placed_)
        PlaceOnScreen(ScreenFrame(this), 4, 4);
    placed_ = true;
}

void frmTabConPi::showLog() { ShowItemLog(unit_, txtProduto->text()); }

// The caller's object name travels in ChaveTela, and ShowChildForCaller gets the view only after
// it is completely filled.
frmTabConPi* OpenStockParameterView(Screen* caller, const QString& item, const QString& description)
{
    frmTabConPi* view = MakeView(item, description, caller->objectName());
    ShowChildForCaller(caller, view);
    return view;
}

void RegisterStockParameterView()
{
    // The factory runs once for each hand-off and makes a new view each time. It takes the same
    // three values as the direct call, here from the hand-off's fields.
    RegisterDrillDownChild(QStringLiteral("frmTabConPi"), [](const DrillDownHandOff& h) {
        return MakeView(h.txtProduto, h.lblDescricaoProduto, h.ChaveTela);
    });
}
