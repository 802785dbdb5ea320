/*
 * Builds the input panel for one item's stock parameters and runs the rule of each checked field.
 * Twelve controls sit in chain_ at the index given by their Field value, and runCheck works from
 * that index, so the enum, the chain and the tests in runCheck have to change together. Enter in a
 * field runs its check, writes the accepted text back and moves the focus on; validate() replays
 * the same checks without that movement. A record comes in through showRecord(), which ends with
 * the planner check, and goes out through texts(), which reads the controls as they stand.
 */
#include "stockparams/ui/StockParameterFields.h"

#include "common/ui/ErrorBox.h"

#include "common/Format.h"
#include "common/ui/Screen.h"
#include "common/ui/ScreenParts.h"
#include "common/SessionValues.h"
#include "common/ui/SettledBoxes.h"
#include "dialogs/ui/frmGridAll.h"
#include "platform/ui/MsgBox.h"
#include "stockparams/ui/StockScreenParts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace {

// Places in the Enter chain.
enum Field {
    // The order carries meaning: runCheck takes out Periodicity (10), Planner (11) and Residual
    // (3) first, then treats anything from DeliveryDays (7) on as a day count and the rest as
    // quantities. FieldCount (12) is the length of the chain, not a field.
    Minimum, Maximum, ReorderPoint, Residual, EconomicLot, MaximumLot, OrderMultiple,
    DeliveryDays, CycleDays, AnticipationDays, Periodicity, Planner, FieldCount
};

// Maps a chain position to the quantity rule it needs. The default also swallows positions that
// are no quantity, so runCheck must sort out the residual, the day counts and the last two fields
// before calling this.
QuantityField QuantityOf(int field)
{
    switch (field) {
    case Maximum: return QuantityField::Maximum;
    case ReorderPoint: return QuantityField::ReorderPoint;
    case EconomicLot: return QuantityField::EconomicLot;
    case MaximumLot: return QuantityField::MaximumLot;
    case OrderMultiple: return QuantityField::OrderMultiple;
    default: return QuantityField::Minimum;
    }
}

const QString kQuantityHint = QStringLiteral("Informe a quantidade.");

}  // namespace

QString LongestValue(int typedWidth)
{
    // The typed width doubles as the key, which works because 6, 5 and 2 differ from each other
    // and from the quantity width of 23. A box with a new width falls into the default and is
    // sized as a quantity until it gets its own case.
    switch (typedWidth) {
    case kResidualWidth: return QStringLiteral("99,99");
    case kDaysWidth: return QStringLiteral("9.999");
    case kPlannerWidth: return QStringLiteral("WW");
    default: return QStringLiteral("99.999.999.999.999,999");
    }
}

namespace {

// One width both limits the typing and picks the sample text that sizes the box: 5 allows five
// characters and makes room for "9.999".
QLineEdit* NumberBox(QWidget* parent, const char16_t* name, int width, const QString& hint)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromUtf16(name));
    box->setMaxLength(width);
    box->setAlignment(Qt::AlignRight);
    FitWidthTo(box, LongestValue(width));
    OnFocusHint(box, hint);
    return box;
}

}  // namespace

void LayOutParameterFields(QGridLayout* grid, QWidget* parent, const ParameterFieldControls& c)
{
    // Each logical column takes three grid columns for the label, the field and what stands beside
    // it. Column 1, for example, uses grid columns 3, 4 and 5, which is why the lead time and the
    // order kind start at 3 and span 3.
    const auto row = [&](int r, int column, const QString& label, QWidget* field, QWidget* beside = nullptr) {
        grid->addWidget(new QLabel(label, parent), r, column * 3);
        grid->addWidget(field, r, column * 3 + 1);
        if (beside)
            grid->addWidget(beside, r, column * 3 + 2);
    };
    // A function rather than one shared label, because a widget can stand in just one cell of a
    // layout; each day count needs its own.
    const auto days = [parent] { return new QLabel(QStringLiteral("dias"), parent); };
    row(0, 0, QStringLiteral("Estoque Mínimo"), c.minimum);
    row(1, 0, QStringLiteral("Estoque Máximo"), c.maximum);
    row(2, 0, QStringLiteral("Ponto de Ressuprimento"), c.reorderPoint);
    row(3, 0, QStringLiteral("Residual Estoque (%)"), c.residual);
    row(4, 0, QStringLiteral("Lote Econômico"), c.economicLot);
    row(5, 0, QStringLiteral("Lote Máximo"), c.maximumLot);
    row(6, 0, QStringLiteral("Pedidos Múltiplos"), c.orderMultiple);
    row(0, 1, QStringLiteral("Prazo de Entrega"), c.deliveryDays, days());
    row(1, 1, QStringLiteral("Ciclo de Fabricação"), c.cycleDays, days());
    row(2, 1, QStringLiteral("Antecipação"), c.anticipationDays, days());
    row(3, 1, QStringLiteral("Periodicidade"), c.periodicity);
    row(4, 1, QStringLiteral("Planejador"), c.planner, c.plannerName);
    grid->addWidget(c.leadTime, 5, 3, 1, 3);
    grid->addWidget(c.orderKind, 6, 3, 1, 3);
}

// The panel is created without a parent and keeps `screen` only as a pointer, so the screen must
// stay alive while checks can run. `afterLast` must hold a function, since it is called without a
// test once the planner has passed.
StockParameterFields::StockParameterFields(Screen* screen, std::function<void()> afterLast)
    : screen_(screen), afterLast_(std::move(afterLast))
{
    txtEstoqueMinimo = NumberBox(this, u"txtEstoqueMinimo", kQuantityWidth, kQuantityHint);
    txtEstoqueMaximo = NumberBox(this, u"txtEstoqueMaximo", kQuantityWidth, kQuantityHint);
    txtPontoRessup = NumberBox(this, u"txtPontoRessup", kQuantityWidth, kQuantityHint);
    txtResEstoque = NumberBox(this, u"txtResEstoque", kResidualWidth, QStringLiteral("Informe o índice residual permitido no estoque."));
    txtLoteMinimo = NumberBox(this, u"txtLoteMinimo", kQuantityWidth, kQuantityHint);
    txtLoteMaximo = NumberBox(this, u"txtLoteMaximo", kQuantityWidth, kQuantityHint);
    txtPedMultiplo = NumberBox(this, u"txtPedMultiplo", kQuantityWidth,
                               QStringLiteral("Informe a quantidade, deverá ser múltipla do lote econômico."));
    txtPrazoEntrega = NumberBox(this, u"txtPrazoEntrega", kDaysWidth, QStringLiteral("Informe o número de dias de prazo de entrega."));
    txtCicloFab = NumberBox(this, u"txtCicloFab", kDaysWidth,
                            QStringLiteral("Informe o número de dias que demanda o ciclo de fabricação do item."));
    txtAntecipa = NumberBox(this, u"txtAntecipa", kDaysWidth, QStringLiteral("Informe o número de dias para antecipação do planejamento."));

    txtPeriodicidade = new QComboBox(this);
    txtPeriodicidade->setObjectName(QStringLiteral("txtPeriodicidade"));
    txtPeriodicidade->addItems(PeriodicityEntries());
    OnFocusHint(txtPeriodicidade, QStringLiteral("Selecione a Periodicidade do Item."));

    txtPlanejador = new QLineEdit(this);
    txtPlanejador->setObjectName(QStringLiteral("txtPlanejador"));
    txtPlanejador->setMaxLength(kPlannerWidth);
    FitWidthTo(txtPlanejador, LongestValue(kPlannerWidth));
    OnFocusHint(txtPlanejador, QStringLiteral("Informe o Planejador do Item. F2 - Consulta Planejador."));
    lblNomePlanejador = new QLabel(this);
    lblNomePlanejador->setObjectName(QStringLiteral("lblNomePlanejador"));

    chkLeadTime = new QCheckBox(QStringLiteral("Lead-Time proporcional ao Lote Econômico"), this);
    chkLeadTime->setObjectName(QStringLiteral("chkLeadTime"));
    auto* orders = new QGroupBox(QStringLiteral("Gerar Ordens para:"), this);
    optGeraOrdens[0] = new QRadioButton(QStringLiteral("Estoque"), orders);
    optGeraOrdens[1] = new QRadioButton(QStringLiteral("Aplicação"), orders);
    auto* ordersLayout = new QHBoxLayout(orders);
    for (int i = 0; i < 2; ++i) {
        // Both options carry the same object name, so a search by name cannot tell them apart; the
        // "index" property does. Having the group box as common parent makes them exclude each
        // other.
        optGeraOrdens[i]->setObjectName(QStringLiteral("optGeraOrdens"));
        optGeraOrdens[i]->setProperty("index", i);
        ordersLayout->addWidget(optGeraOrdens[i]);
    }

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    LayOutParameterFields(grid, this,
                          {txtEstoqueMinimo, txtEstoqueMaximo, txtPontoRessup, txtResEstoque, txtLoteMinimo,
                           txtLoteMaximo, txtPedMultiplo, txtPrazoEntrega, txtCicloFab, txtAntecipa, txtPeriodicidade,
                           txtPlanejador, lblNomePlanejador, chkLeadTime, orders});

    // Same order as the Field enum, position by position. runCheck casts entries 0 to 9 to
    // QLineEdit without a test, so a control of another type may only stand at a position that has
    // its own case there.
    chain_ = {txtEstoqueMinimo, txtEstoqueMaximo, txtPontoRessup, txtResEstoque, txtLoteMinimo, txtLoteMaximo,
              txtPedMultiplo,   txtPrazoEntrega,  txtCicloFab,    txtAntecipa,   txtPeriodicidade, txtPlanejador};
    // `f` is captured by value: each handler keeps its own position after the loop has moved on.
    for (int f = 0; f < FieldCount; ++f)
        OnEnter(chain_[f], [this, f] { runCheck(f); });
    // Choosing an entry checks it as Enter does; selecting a stored code does not.
    connect(txtPeriodicidade, &QComboBox::activated, this, [this] { runCheck(Periodicity); });
    // Comes last because it writes to the controls created above.
    clear();
}

QList<QWidget*> StockParameterFields::tabOrder() const
{
    // Fifteen controls against the twelve of chain_: the check box and the two options are reached
    // by Tab but are not stops of the Enter chain.
    return {txtEstoqueMinimo, txtEstoqueMaximo, txtPontoRessup, txtResEstoque, txtLoteMinimo,
            txtLoteMaximo,    txtPedMultiplo,   txtPrazoEntrega, txtCicloFab,  txtAntecipa,
            chkLeadTime,      txtPeriodicidade, txtPlanejador,  optGeraOrdens[0], optGeraOrdens[1]};
}

// Runs the check of one chain position and settles the focus. It serves Enter, the choice of a
// periodicity, the replay in validate() and the planner check of a loaded record; the screen's
// validation mode decides whether a pass moves the focus.
bool StockParameterFields::runCheck(int field)
{
    bool passed = false;
    try {
        switch (field) {
        case Periodicity:
            passed = checkPeriodicity();
            break;
        case Planner:
            passed = checkPlanner();
            break;
        default: {
            auto* box = static_cast<QLineEdit*>(chain_[field]);
            Outcome<QString> check;
            // The quantity check also gets the current texts of both stock limits and both lot
            // limits. In a replay the minimum has already been rewritten when the maximum is
            // checked, while the minimum's own check still sees the maximum as it was typed.
            if (field == Residual)
                check = CheckResidual(box->text(), DbDecimalSeparator);
            else if (field >= DeliveryDays)
                check = CheckDays(box->text());
            else
                check = CheckQuantity(QuantityOf(field), box->text(),
                                      {txtEstoqueMinimo->text(), txtEstoqueMaximo->text(), txtLoteMinimo->text(),
                                       txtLoteMaximo->text()},
                                      DbDecimalSeparator, SessionDatabase().numberDigits());
            passed = check.notice.isEmpty();
            // An accepted value replaces what was typed, so later checks and texts() read the form
            // the check returned. A refused text stays in the box for the user to correct.
            if (passed)
                box->setText(check.value);
            else
                ShowNotice(check.notice);
        }
        }
    } catch (const AppError& e) {
        // An AppError counts as a failure but leaves the focus alone, and the false result also
        // stops a running validate().
        EndAfterError(e);
        return false;
    }
    // A failure takes the focus in either mode, so a refused save lands on the field to correct. A
    // pass moves on only outside validation mode; otherwise each replayed check would drag the
    // focus through the form.
    if (!passed)
        chain_[field]->setFocus();
    else if (!screen_->validating())
        moveFocusFrom(field);
    return passed;
}

bool StockParameterFields::checkPeriodicity()
{
    // Entry 0, which clear() selects, and -1 for no selection are both refused. A cleared form
    // therefore cannot pass validate() before a periodicity is chosen.
    if (txtPeriodicidade->currentIndex() > 0)
        return true;
    MsgBox(kPeriodicityInvalid, Mb::Exclamation);
    return false;
}

bool StockParameterFields::checkPlanner()
{
    // The name goes first, so that a refused code or an error during the lookup does not leave the
    // previous planner's name beside it. The code returned by the check is written back even when
    // it is refused.
    lblNomePlanejador->clear();
    const Outcome<CheckedPlanner> check = CheckPlanner(SessionDatabase(), txtPlanejador->text());
    SetSettledText(txtPlanejador, check.value.code);
    if (!check.notice.isEmpty()) {
        ShowNotice(check.notice);
        return false;
    }
    lblNomePlanejador->setText(check.value.name);
    return true;
}

void StockParameterFields::moveFocusFrom(int field)
{
    // From AnticipationDays (9) the focus goes to position 10; from Planner (11) the next position
    // would be 12, outside the chain, so the callback takes over.
    if (field + 1 < FieldCount)
        chain_[field + 1]->setFocus();
    else
        afterLast_();
}

bool StockParameterFields::validate()
{
    for (int f = 0; f < FieldCount; ++f) {
        // Each check is replayed on its own and the loop ends at the first failure, so the user
        // gets one message at a time.
        const bool passed = screen_->replay([&] { return runCheck(f); });
        if (!passed)
            return false;
    }
    return true;
}

void StockParameterFields::clear()
{
    for (QLineEdit* q : {txtEstoqueMinimo, txtEstoqueMaximo, txtPontoRessup, txtLoteMinimo, txtLoteMaximo, txtPedMultiplo})
        q->setText(QStringLiteral("0.000"));
    txtResEstoque->setText(QStringLiteral("0.00"));
    for (QLineEdit* d : {txtPrazoEntrega, txtCicloFab, txtAntecipa})
        d->setText(QStringLiteral("0"));
    txtPeriodicidade->setCurrentIndex(0);
    txtPlanejador->clear();
    lblNomePlanejador->clear();
    chkLeadTime->setChecked(false);
    // Selecting one option releases the other. Unticking the other instead would have no effect,
    // as Qt keeps one button of an exclusive group checked.
    optGeraOrdens[0]->setChecked(true);
}

void StockParameterFields::showRecord(const StockParameterRecord& r)
{
    txtEstoqueMinimo->setText(FormatNumber(r.minimum, kQuantityPattern));
    txtEstoqueMaximo->setText(FormatNumber(r.maximum, kQuantityPattern));
    txtPontoRessup->setText(FormatNumber(r.reorderPoint, kLoadedReorderPattern));
    txtResEstoque->setText(FormatNumber(r.residual, kResidualPattern));
    txtLoteMinimo->setText(FormatNumber(r.economicLot, kQuantityPattern));
    txtLoteMaximo->setText(FormatNumber(r.maximumLot, kQuantityPattern));
    txtPedMultiplo->setText(FormatNumber(r.orderMultiple, kQuantityPattern));
    txtPrazoEntrega->setText(FormatNumber(Decimal(r.deliveryDays), kDaysPattern));
    txtCicloFab->setText(FormatNumber(Decimal(r.cycleDays), kDaysPattern));
    txtAntecipa->setText(FormatNumber(Decimal(r.anticipationDays), kDaysPattern));
    txtPeriodicidade->setCurrentIndex(PeriodicityIndex(r.periodicity));
    SetSettledText(txtPlanejador, r.planner);
    chkLeadTime->setChecked(r.leadTime == u"S");
    // Only "E" selects option 1, "Aplicação"; any other stored value, an empty one included, falls
    // back to "Estoque". In the same way the lead time is ticked for "S" alone.
    optGeraOrdens[r.orderKind == u"E" ? 1 : 0]->setChecked(true);
    // Runs after the code is in its box, because the check reads it from there and fills in the
    // name. Validation mode keeps a pass from calling afterLast_; a failure shows its notice and
    // puts the focus in the planner box.
    screen_->replay([&] { runCheck(Planner); });
}

StockParameterTexts StockParameterFields::texts() const
{
    // Nothing is checked or converted here, so a caller that needs accepted values runs validate()
    // first. The periodicity goes out as its position in the list, not as the stored code.
    StockParameterTexts t;
    t.minimum = txtEstoqueMinimo->text();
    t.maximum = txtEstoqueMaximo->text();
    t.reorderPoint = txtPontoRessup->text();
    t.residual = txtResEstoque->text();
    t.economicLot = txtLoteMinimo->text();
    t.maximumLot = txtLoteMaximo->text();
    t.orderMultiple = txtPedMultiplo->text();
    t.deliveryDays = txtPrazoEntrega->text();
    t.cycleDays = txtCicloFab->text();
    t.anticipationDays = txtAntecipa->text();
    t.periodicity = txtPeriodicidade->currentIndex();
    t.planner = txtPlanejador->text();
    t.leadTimeProportional = chkLeadTime->isChecked();
    t.forApplication = optGeraOrdens[1]->isChecked();
    return t;
}

void StockParameterFields::choosePlanner()
{
    OpenCodeChooser(QStringLiteral("Selecione um Planejador"), StockPlannerChooserSql());
}
