/*
 * Creates production orders for one item and lists what was created. Focus on the application box
 * runs the item check, which fills the lot labels and `item_`, loads the lot settings and enables
 * the generate button. Enter in a box runs that box's check, which sets a failure flag and moves
 * the focus on when it passes. The generate button replays those checks in screen order, asks
 * whether the product is in use, runs the generation and reloads the grid with the run's origin.
 * The unit must be set before the first focus, since the checks read it.
 */
#include "planning/ui/frmGemQXOpExp.h"

#include "common/DbNumbers.h"
#include "common/Format.h"
#include "common/SessionValues.h"
#include "common/SqlLiterals.h"
#include "common/ui/CodeLookups.h"
#include "common/ui/ErrorBox.h"
#include "common/ui/FocusReturn.h"
#include "common/ui/GridRoutines.h"
#include "common/ui/ListGrid.h"
#include "common/ui/MainWindowLink.h"
#include "common/ui/ScreenParts.h"
#include "common/ui/ScreenRoutines.h"
#include "common/ui/SessionLiterals.h"
#include "common/ui/SettledBoxes.h"
#include "dialogs/ui/DialogFrame.h"
#include "dialogs/ui/frmCalendar.h"
#include "dialogs/ui/frmGridAplicacao.h"
#include "planning/OrderGeneration.h"
#include "planning/ProductionOrders.h"
#include "planning/ui/LockWaitBox.h"
#include "planning/ui/OrderListGrid.h"
#include "platform/AppError.h"
#include "platform/GridData.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MaskEdBox.h"
#include "platform/ui/MsgBox.h"
#include "stockparams/ui/StockScreenParts.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Eight titled columns, 0 to 7, then four untitled ones, 8 to 11, whose values the numeric sorts
// read in place of the shown cells.
constexpr int kColumns = 12;
// The index is the grid column. The alignments in LoadGridGeneratedOrders follow the same order,
// so a title moved here needs its alignment and its cell moved too.
const char* const kTitles[8] = {"OP",          "Código do Item",  "Data Início", "Hora Início",
                                "Necessidade", "Qtd. a Produzir", "Rev. Item",   "Aplicação"};
const QString kLotPattern = QStringLiteral("#,##0.000");

}  // namespace

frmGemQXOpExp::frmGemQXOpExp() : Screen(QStringLiteral("frmGemQXOpExp"))
{
    setEscapeCloses(false);
    // Has to come before the rest: the widget pointers have no value until the layout creates the
    // widgets.
    setUpLayout();
    grdconsulta->setCols(kColumns);
    grdconsulta->setRows(2);
    grdconsulta->setFixedRows(1);

    OnGotFocus(txtAplicacao, [this] { applicationFocused(); });
    OnFocusHint(txtAplicacao, QStringLiteral("Informe o código da Aplicação. F2 - Consulta Aplicações."));
    OnFocusHint(txtDataInicio, QStringLiteral("Informe a data de necessidade do produto. F2 - Consulta Calendário."));
    OnFocusHint(txtQuantidade, QStringLiteral("Informe a quantidade a produzir para a OP."));
    OnPlainHint(grdconsulta, QStringLiteral("Selecione o campo para ordenação. F2-Copia seleção"));
    OnEnter(txtAplicacao, [this] { checkApplication(); });
    OnEnter(txtDataInicio, [this] { checkNeedDate(); });
    OnEnter(txtQuantidade, [this] { checkQuantity(); });
    // Six digits are a day, month and two-digit year. They get their full year as the box is left,
    // so a later check sees eight digits. When the focus leaves together with the window the
    // typing is not finished, and the text stays as it is.
    connect(txtDataInicio, &QLineEdit::editingFinished, this, [this] {
        const QString typed = txtDataInicio->clipText();
        if (typed.size() == 6 && !FocusAwayWithWindow(txtDataInicio))
            txtDataInicio->setText(ExpandYearDdmmyy(typed));
    });
    connect(txtQuantidade, &QLineEdit::editingFinished, this, [this] {
        if (!FocusAwayWithWindow(txtQuantidade))
            txtQuantidade->setText(QuantityFieldText(txtQuantidade->text(), DbDecimalSeparator));
    });
    PreviewKeys(this, [this](QWidget* control, QKeyEvent* k) { return handleKey(control, k); });

    connect(cmdGeraOP, &QPushButton::clicked, this, &frmGemQXOpExp::cmdGeraOP_Click);
    connect(cmdLimpar, &QPushButton::clicked, this, &frmGemQXOpExp::limpar);
    connect(cmdFim, &QPushButton::clicked, this, &QWidget::close);
    // Row 0 is the title row, so a click there sorts; clicks on order rows do nothing.
    connect(grdconsulta, &FlexGrid::clicked, this, [this](int row, int col) {
        if (row == 0)
            sortOn(col);
    });

    setSessionCaption(QStringLiteral("Gera Ordem de Produção"), CaptionCompany::First15OfName);
    DisableGenerateButton();
    unit_ = GetSystemUnit();
    // Comes last because the focus handler starts the item check, which needs `unit_` and the
    // wired widgets.
    txtAplicacao->setFocus();
}

void frmGemQXOpExp::showEvent(QShowEvent* event)
{
    Screen::showEvent(event);
    // Only the first show places the window; shown again, it stays where the user moved it.
    if (!placed_)
        PlaceOnScreen(ScreenFrame(this), 4, 4);
    placed_ = true;
}

void frmGemQXOpExp::DisableGenerateButton() { cmdGeraOP->setEnabled(false); }

// Runs each time the application box gets the focus. The button goes off before the item is read,
// so a check that fails or returns early leaves it off, and a check that passes turns it on.
void frmGemQXOpExp::applicationFocused()
{
    DisableGenerateButton();
    LoadGridGeneratedOrders(QString());
    CheckItemForGeneration();
}

QString frmGemQXOpExp::typedApplication() const
{
    // leftJustified only pads and does not cut, hence the left(15) after it. For example, "AB'1"
    // becomes "AB 1" followed by 11 blanks.
    return QuotesToSpaces(txtAplicacao->text()).leftJustified(15, u' ').left(15);
}

// Reads the lot settings first and then the item, showing its values only when both succeed. A
// failure sets `itemFailed_`, which makes checkApplication return at once and
// ValidateBeforeGeneration refuse.
void frmGemQXOpExp::CheckItemForGeneration()
{
    itemFailed_ = false;
    // Emptied first so that a failed check leaves no lot values of an earlier read for
    // checkQuantity to compare with.
    item_ = GenerationItem();
    for (QLabel* l : {lblLoteEconomico, lblLoteMaximo, lblPedidoMultiplo, lblUnidMedida, lblProcedencia, lblLeadTime})
        l->clear();
    txtProduto->setText(QuotesToSpaces(txtProduto->text()).leftJustified(16, u' ').left(16));

    const LotMaskCheck lots = LoadLotMask(SessionDatabase(), CompanyCode, unit_);
    ShowNotice(lots.notice);
    if (lots.notice.closeMainWindow)
        return;
    // The result is either one of the two known states or a text to show the user; any other
    // result fails the item, with a message when the text is not empty.
    if (lots.result == kLotsOff || lots.result == kLotsOn) {
        qualityLots_ = lots.result == kLotsOn;
        lotSettings_ = lots.settings;
    } else {
        if (!lots.result.isEmpty())
            MsgBox(lots.result, Mb::OkOnly);
        itemFailed_ = true;
        DisableGenerateButton();
        return;
    }

    std::optional<GenerationItem> found;
    try {
        found = ::CheckItemForGeneration(SessionDatabase(), DbDecimalSeparator, CompanyCode, unit_, txtProduto->text());
    } catch (const AppError& e) {
        // "No current record" is not an error here: `found` stays empty and the item is refused
        // below like any other that cannot be generated.
        if (e.number() != ErrNo::NoCurrentRecord) {
            itemFailed_ = true;
            ShowError(e, QStringLiteral("Erro verificando código de item: ") + txtProduto->text());
            return;
        }
    }
    if (!found) {
        MsgBox(kItemNotGeneratableMessage, Mb::Exclamation);
        itemFailed_ = true;
        DisableGenerateButton();
        return;
    }
    cmdGeraOP->setEnabled(true);
    item_ = *found;
    lblLoteEconomico->setText(FormatNumber(item_.economicLot, kLotPattern));
    lblLoteMaximo->setText(FormatNumber(item_.maximumLot, kLotPattern));
    lblPedidoMultiplo->setText(FormatNumber(item_.orderMultiple, kLotPattern));
    lblUnidMedida->setText(item_.unitOfMeasure);
    lblProcedencia->setText(item_.procedence);
    lblLeadTime->setText(QString::number(item_.cycle));
    Decimal typed;
    try {
        typed = DecimalOfDbText(DbNumber12Dec3(txtQuantidade->text()));
    } catch (const AppError&) {
        // Text that cannot be read counts as 1, which only means "not zero": it stays in the box
        // for checkQuantity to refuse instead of being replaced unnoticed.
        typed = Decimal(1);
    }
    // A zero quantity counts as not entered and gets the economic lot as a proposal. With the
    // initial "0" and an economic lot of 250 the box proposes 250; a typed 40 stays.
    if (typed.isZero())
        txtQuantidade->setText(PlainQuantityText(item_.economicLot));
}

void frmGemQXOpExp::checkApplication()
{
    applicationFailed_ = false;
    lblNomeAplicacao->clear();
    // The item's own failure has been told already, so no second message is shown. The application
    // flag stays false here, which is why ValidateBeforeGeneration tests `itemFailed_` by itself.
    if (itemFailed_)
        return;
    if (txtAplicacao->text().trimmed().isEmpty()) {
        applicationFailed_ = true;
        RefuseField(this, txtAplicacao, QStringLiteral("Aplicação inválida. Não pode estar em branco"));
        return;
    }
    const QString application = typedApplication();
    SetSettledText(txtAplicacao, application);
    std::optional<QString> name;
    try {
        name = ApplicationForOrders(SessionDatabase(), CompanyCode, unit_, application);
    } catch (const AppError& e) {
        if (e.number() != ErrNo::NoCurrentRecord) {
            applicationFailed_ = true;
            EndAfterError(e);
            return;
        }
    }
    // Reached both when the read gives no name and when it ends in "no current record"; the user
    // gets one message for either.
    if (!name) {
        applicationFailed_ = true;
        RefuseField(this, txtAplicacao,
                    QStringLiteral("Aplicação não cadastrada, sem permissão ou encerrada. Verifique e corrija"));
        return;
    }
    lblNomeAplicacao->setText(*name);
    // During a replay the focus must stay where it is; it moves to the next box only when the user
    // pressed Enter.
    if (!validating())
        txtDataInicio->setFocus();
}

// Compares the typed date with the server's day, not the workstation's, so a wrong local clock has
// no effect on the check.
void frmGemQXOpExp::checkNeedDate()
{
    dateFailed_ = false;
    NeedDateCheck c;
    try {
        c = CheckNeedDate(SessionDatabase(), CompanyCode, unit_, txtProduto->text(), txtDataInicio->clipText(),
                          GetServerNow().date().toString(QStringLiteral("yyyyMMdd")));
    } catch (const AppError& e) {
        if (e.number() != ErrNo::NoCurrentRecord) {
            dateFailed_ = true;
            EndAfterError(e);
            return;
        }
    }
    // Written back before the verdict, so a refused date is also shown in its full form.
    if (!c.ddmmyyyy.isEmpty())
        txtDataInicio->setText(c.ddmmyyyy);
    if (!c.passed()) {
        dateFailed_ = true;
        RefuseField(this, txtDataInicio, c.notice.message());
        return;
    }
    needDate_ = c.yyyymmdd;
    if (!validating())
        txtQuantidade->setFocus();
}

// Tests the typed text against the lot values in `item_`, so the item check must have run before.
// The flag is set for each refusal, whether or not the focus goes back to a box.
void frmGemQXOpExp::checkQuantity()
{
    quantityFailed_ = false;
    const Notice refusal = CheckGenerationQuantity(txtQuantidade->text(), item_, DbDecimalSeparator).notice;
    if (!refusal.isEmpty()) {
        quantityFailed_ = true;
        // Only an unreadable quantity sends the focus back; the lot rules leave it.
        const auto boxOf = [this](GenerationField field) -> QWidget* {
            switch (field) {
            case GenerationField::Item: return txtProduto;
            case GenerationField::Application: return txtAplicacao;
            case GenerationField::NeedDate: return txtDataInicio;
            case GenerationField::Quantity: return txtQuantidade;
            }
            return nullptr;
        };
        if (QWidget* box = NoticeBox(refusal, boxOf))
            RefuseField(this, box, refusal.message());
        else
            ShowNotice(refusal);
        return;
    }
    // The generate button may be disabled at this point; the focus then goes to the return button.
    if (!validating())
        FocusFirstEnabled({cmdGeraOP, cmdFim});
}

// Repeats each check on what the boxes hold now, since a user can change a box and click without
// pressing Enter. The product lock is asked last, after the entries have passed.
bool frmGemQXOpExp::ValidateBeforeGeneration()
{
    if (itemFailed_)
        return false;
    // `failed` is a reference to the screen's flag because it is read after the check has run; a
    // copy would hold the value from before the check.
    const auto passes = [this](void (frmGemQXOpExp::*check)(), const bool& failed) {
        replay([this, check] { (this->*check)(); });
        return !failed;
    };
    // The first failure stops the chain, so the user gets one message at a time. The application
    // goes first, as on the screen.
    if (!passes(&frmGemQXOpExp::checkApplication, applicationFailed_) ||
        !passes(&frmGemQXOpExp::checkNeedDate, dateFailed_) || !passes(&frmGemQXOpExp::checkQuantity, quantityFailed_))
        return false;
    // Starts as held by another user, so a read that fails with an unexpected error blocks the
    // generation. Only "no current record" is taken as free.
    ProductHold hold = ProductHold::OtherUser;
    try {
        hold = ProductHeldBy(SessionDatabase(), CompanyCode, unit_, txtProduto->text(), UserId);
    } catch (const AppError& e) {
        if (e.number() == ErrNo::NoCurrentRecord)
            hold = ProductHold::Free;
        else
            ShowError(e, QStringLiteral("Erro verificando produto em uso na geração de OP"));
    }
    const Notice inUse = ProductInUseNotice(hold);
    ShowNotice(inUse);
    return inUse.isEmpty();
}

void frmGemQXOpExp::cmdGeraOP_Click()
{
    DisableNavButtons(this, QStringLiteral("N"));
    if (ValidateBeforeGeneration()) {
        // Stays off after the run: the same order is not created twice by a second click, and the
        // application box must get the focus again before another run.
        DisableGenerateButton();
        QString origin;
        Notice notice;
        {
            // The block ends the hourglass, the wait box and the run before any message is shown.
            // `origin` and `notice` are declared outside it because they are copied out of the
            // run, which ends with the block.
            BusyPointer busy;
            // Lets the disabled buttons and the pointer be drawn before the long call holds the
            // event loop.
            QCoreApplication::processEvents();
            GenerationRequest request;
            request.company = CompanyCode;
            request.user = UserId;
            request.dialect = DbDialect;
            request.decimalSeparator = DbDecimalSeparator;
            request.unit = unit_;
            request.product = txtProduto->text();
            request.releasedRevision = item_.releasedRevision;
            // Padded exactly as checkApplication looked it up, so the orders are charged to the
            // code that was checked.
            request.application = typedApplication();
            request.quantity = txtQuantidade->text();
            request.needDate = needDate_;
            request.explode = chkOPExplodida->isChecked();
            request.qualityLots = qualityLots_;
            request.lotSettings = lotSettings_;
            LockWaitBox wait(this);
            GenerationRun run(SessionDatabase(), request, wait);
            GenerateProductionOrders(run);
            origin = run.runOrigin;
            notice = run.notice;
        }
        ShowNotice(notice);
        // The main window is to close, so neither the list nor the buttons are restored.
        if (notice.closeMainWindow)
            return;
        // Listed after the notice, whatever it said: orders are looked up by the origin the run
        // left.
        LoadGridGeneratedOrders(origin);
    }
    EnableNavButtons(this, QStringLiteral("N"));
    cmdFim->setFocus();
}

// Rebuilds the whole grid from the orders of this user and `origin`. The shared fill routine
// handles rows, errors and the title row; this method supplies the titles, the read and the cells.
void frmGemQXOpExp::LoadGridGeneratedOrders(const QString& origin)
{
    QList<std::pair<QString, int>> titles;
    const int align[8] = {FlexGrid::AlignLeftCenter,   FlexGrid::AlignLeftCenter,   FlexGrid::AlignCenterCenter,
                          FlexGrid::AlignCenterCenter, FlexGrid::AlignCenterCenter, FlexGrid::AlignRightTop,
                          FlexGrid::AlignCenterCenter, FlexGrid::AlignLeftCenter};
    for (int c = 0; c < 8; ++c)
        titles.append({QString::fromUtf8(kTitles[c]), align[c]});
    FillOrderListGrid(
        this, grdconsulta, kColumns, titles, kGridFullNarrowSearch,
        [&](const std::function<void(const ProductionOrderListRow&)>& row) {
            return ReadGeneratedOrderList(SessionDatabase(), CompanyCode, unit_, UserId, origin, DbDecimalSeparator,
                                          row);
        },
        [](GridData& data, GridFitter& fit, int row, const ProductionOrderListRow& o) {
            // Order and item go to columns 0 and 1; PutOrderListCells starts at column 2 and its
            // six cells end at column 7.
            data.setTextMatrix(row, 0, o.order);
            fit.fit(row, 0, FlexGrid::AlignLeftCenter, WithoutTrailingBlanksView(o.order));
            data.setTextMatrix(row, 1, o.item);
            fit.fit(row, 1, FlexGrid::AlignLeftCenter, WithoutTrailingBlanksView(o.item));
            PutOrderListCells(data, fit, row, 2, o);
            // Columns 8 to 11 get no fitting and no title; they exist for sorting. The quantity is
            // written without thousands grouping, so 1234.5 keeps its digits unbroken.
            data.setTextMatrix(row, 8, o.start);
            data.setTextMatrix(row, 9, o.time);
            data.setTextMatrix(row, 10, FormatNumber(o.quantity, QStringLiteral("########0.000")));
            data.setTextMatrix(row, 11, o.need);
        });
}

// Clears the entries but keeps the item code, because the screen serves one item. The quantity
// goes to "0" before the item check runs, so the economic lot is proposed again.
void frmGemQXOpExp::limpar()
{
    DisableGenerateButton();
    txtAplicacao->clear();
    lblNomeAplicacao->clear();
    txtDataInicio->clear();
    txtQuantidade->setText(QStringLiteral("0"));
    chkOPExplodida->setChecked(false);
    for (QLabel* l : {lblLoteEconomico, lblLoteMaximo, lblPedidoMultiplo, lblUnidMedida, lblProcedencia, lblLeadTime})
        l->clear();
    LoadGridGeneratedOrders(QString());
    // Focusing a box that already has the focus raises no event, so the handler is called
    // directly; otherwise the lot labels would stay empty and the button disabled.
    if (txtAplicacao->hasFocus())
        applicationFocused();
    else
        txtAplicacao->setFocus();
}

// Columns past the titled ones are ignored. A numeric column sorts on the one six places to its
// right: a click on the start date, column 2, reads column 8. Text columns sort on themselves.
void frmGemQXOpExp::sortOn(int col)
{
    if (col < 0 || col > 7)
        return;
    const bool number = col >= 2 && col <= 5;
    SortListGrid(grdconsulta, number ? col + 6 : col, number ? TitleSort::Number : TitleSort::Text, sortFlag_);
}

bool frmGemQXOpExp::handleKey(QWidget* control, QKeyEvent* k)
{
    if (k->key() != Qt::Key_F2)
        return false;
    if (control == txtAplicacao)
        OpenApplicationLookup(2);
    else if (control == txtDataInicio)
        OpenCalendar(txtDataInicio);
    else if (control == grdconsulta)
        CopyGridToClipboard(grdconsulta);
    // F2 is consumed on all controls, including those with no lookup; other keys pass on.
    return true;
}
