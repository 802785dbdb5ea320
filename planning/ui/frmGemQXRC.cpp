/*
 * Keeps the purchase requisition instalments of one item: lists the open ones, adds new ones and
 * changes the need date and quantity of existing ones. Focus on the number box reloads the item's
 * parameters and the grid. Four checks then follow in a fixed order, each leaving state for a
 * later one: the number check sets the closing date that limits the need date, and the instalment
 * check sets the attended quantity that limits the requested one and chooses which save button is
 * on. A save replays all four, and only then does a blank number become a drawn one. The lock
 * taken for drawing outlives the checks, so the save, clear and close paths release it.
 */
#include "planning/ui/frmGemQXRC.h"

#include "common/DbNumbers.h"
#include "common/Format.h"
#include "common/SessionValues.h"
#include "common/SqlLiterals.h"
#include "common/ui/CodeLookups.h"
#include "common/ui/ErrorBox.h"
#include "common/ui/GridRoutines.h"
#include "common/ui/ListGrid.h"
#include "common/ui/QuerySteps.h"
#include "common/ui/ScreenParts.h"
#include "common/ui/ScreenRoutines.h"
#include "common/ui/SessionLiterals.h"
#include "dialogs/ui/DialogFrame.h"
#include "dialogs/ui/DrillDown.h"
#include "dialogs/ui/frmCalendar.h"
#include "dialogs/ui/frmGridAll.h"
#include "planning/AppLocks.h"
#include "planning/WorkingDays.h"
#include "planning/ui/LockWaitBox.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MaskEdBox.h"
#include "platform/ui/MsgBox.h"
#include "virtualstock/ItemDetails.h"

#include <QCloseEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>

namespace {

const QString kQuantityField = QStringLiteral("#####0.000");
const QString kLotLabel = QStringLiteral("#,##0.000");
const QString kGridQuantity = QStringLiteral("###,###,##0.000");
// Has no grouping mark, unlike the grid's format: 1234.5 is kept as 1234.500, which can be sorted
// and read back as a number.
const QString kQuantityKey = QStringLiteral("########0.000");
// The lock around the drawing of a number names this table and the key below; the same key selects
// the sequence the number comes from.
const QString kSequenceTable = QStringLiteral("GRLASEQS");
const QString kRequisitionSequence = QStringLiteral("RCS");

// "YYYYMMDD" as "DD/MM/YYYY"; anything else unchanged.
QString ShownDate(const QString& stored)
{
    // For example "20240315" is shown as "15/03/2024", while a blank or "00000000" is no valid
    // date and comes back as it was.
    const QDate date = ParseDate(stored, QStringLiteral("YYYYMMDD"));
    return date.isValid() ? FormatDate(date, QStringLiteral("DD/MM/YYYY")) : stored;
}

// Blank and eight zeros both stand for no approval. Other text counts as approved without being
// tested as a date.
bool Approved(QStringView stored)
{
    const QStringView trimmed = stored.trimmed();
    return !trimmed.isEmpty() && trimmed != u"00000000";
}

}  // namespace

frmGemQXRC::frmGemQXRC() : Screen(QStringLiteral("frmGemQXRC"))
{
    setEscapeCloses(false);
    setUpLayout();

    OnFocusHint(txtRC, QStringLiteral("Informe o número da RC ou <Enter> para incluir uma nova RC. F2 - Consulta RCs."));
    OnFocusHint(txtParcela, QStringLiteral("Informe o número da parcela da RC."));
    OnFocusHint(txtDataInicio, QStringLiteral("Informe a nova data de necessidade da RC. F2 - Consulta Calendário."));
    OnFocusHint(txtQuantidade, QStringLiteral("Informe a quantidade requisitada na RC."));
    OnPlainHint(grdconsulta,
                QStringLiteral("Selecione a RC para alteração. Selecione o campo para ordenação. F2-Copia seleção"));
    // The item and its instalments are read each time the number gets the focus from
    // elsewhere, not when it only comes back after a message box.
    OnGotFocus(txtRC, [this] {
        // Both save buttons stay off until checkInstalment has decided whether the entry is new or
        // existing.
        cmdIncluir->setEnabled(false);
        cmdAlterar->setEnabled(false);
        LoadItemParameters();
        LoadGridRC();
    });
    OnGotFocus(txtParcela, [this] {
        // The instalment may be about to change, which makes the earlier choice between the two
        // buttons out of date.
        cmdIncluir->setEnabled(false);
        cmdAlterar->setEnabled(false);
    });
    // These two boxes are also watched for losing the focus, so that their text is put in form
    // even when the user leaves by mouse and no check runs.
    txtDataInicio->installEventFilter(this);
    txtQuantidade->installEventFilter(this);
    OnEnter(txtRC, [this] { checkRequisitionNumber(); });
    OnEnter(txtParcela, [this] { checkInstalment(); });
    OnEnter(txtDataInicio, [this] { checkNeedDate(); });
    OnEnter(txtQuantidade, [this] { checkQuantity(); });
    connect(grdconsulta, &FlexGrid::clicked, this, &frmGemQXRC::gridClicked);
    connect(grdconsulta, &FlexGrid::doubleClicked, this, &frmGemQXRC::gridDoubleClicked);
    connect(cmdIncluir, &QPushButton::clicked, this, &frmGemQXRC::incluir);
    connect(cmdAlterar, &QPushButton::clicked, this, &frmGemQXRC::alterar);
    connect(cmdLimpar, &QPushButton::clicked, this, &frmGemQXRC::limpar);
    connect(cmdFim, &QPushButton::clicked, this, &QWidget::close);
    PreviewKeys(this, [this](QWidget* control, QKeyEvent* key) { return keyPreview(control, key); });

    setSessionCaption(QStringLiteral("Cadastro de Requisição de Compras"), CaptionCompany::First15OfName);
    cmdIncluir->setEnabled(false);
    cmdAlterar->setEnabled(false);
    effective_ = false;
    unit_ = GetSystemUnit();
    // The window is not visible yet, so the focus event comes only when it is shown. By then
    // MakeRegister has filled in the item, which the focus handler needs.
    txtRC->setFocus();
}

// Worked out from the box at each use, so that reads, checks and saves share one form of the item
// key.
QString frmGemQXRC::item() const { return RequisitionItemKey(txtProduto->text()); }

// The server's date, so that the date limits and the saved entry do not depend on the
// workstation's clock.
QString frmGemQXRC::today() const { return FormatDate(GetServerNow(), QStringLiteral("YYYYMMDD")); }

// The flags are changed only while the sub-window is hidden, because Qt hides a visible widget
// when its window flags change. The customize flag drops the default title-bar buttons and the
// title flag brings back the title alone.
bool frmGemQXRC::event(QEvent* e)
{
    // The window has no close box: it closes through "&Voltar" only (and with the
    // program), so that its locks are always released by its own unloading.
    if (e->type() == QEvent::ParentChange)
        if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()); sub && !sub->isVisible())
            sub->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    return Screen::event(e);
}

bool frmGemQXRC::eventFilter(QObject* watched, QEvent* e)
{
    // Leaving a field for another control (not for a message box or another window).
    if (e->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(e)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            if (watched == txtDataInicio) {
                const QString digits = txtDataInicio->clipText();
                // Six digits are a date with a two-digit year. Other lengths are left as typed for
                // checkNeedDate to judge.
                if (digits.size() == 6)
                    txtDataInicio->setText(ExpandYearDdmmyy(digits));
            } else if (watched == txtQuantidade) {
                // Shows the quantity with three decimals, the precision it is saved with: 12.5
                // becomes 12.500.
                txtQuantidade->setText(FormatNumber(ToDecimalDb(txtQuantidade->text()), kQuantityField));
            }
        }
    }
    // The event is passed on, so the box still handles its own loss of focus.
    return Screen::eventFilter(watched, e);
}

void frmGemQXRC::showEvent(QShowEvent* e)
{
    Screen::showEvent(e);
    // Later showings keep the position the user gave the window.
    if (!placed_)
        PlaceOnScreen(ScreenFrame(this), 4, 4);
    placed_ = true;
}

void frmGemQXRC::closeEvent(QCloseEvent* e)
{
    // The result is not used: a failed release is reported to the user but does not hold the
    // window open.
    releaseLocks();
    Screen::closeEvent(e);
}

// The call names the user and this program rather than one lock, so it can be made whether or not
// a number was drawn. A false result tells limpar to stop.
bool frmGemQXRC::releaseLocks()
{
    try {
        ReleaseLocksOfProgram(SessionDatabase(), UserId, kLockProgramRequisitions);
        return true;
    } catch (const AppError& err) {
        // A lock conflict gets its message and the program goes on; other errors take the ending
        // route.
        if (err.isLock())
            ShowLockMessage();
        else
            EndAfterError(err);
        return false;
    }
}

// Sets the calling check's own failure flag and hands back the result of RefuseField, so a check
// can refuse in a single return statement.
bool frmGemQXRC::refuse(bool& failed, QWidget* field, const QString& message)
{
    failed = true;
    return RefuseField(this, field, message);
}

// Unlike a refusal, a warning sets no failure flag, so the check that raised it still passes.
void frmGemQXRC::warn(const BoxMessage& warning)
{
    MsgBox(warning);
    setFocus();
}

void frmGemQXRC::showLotLabels()
{
    lblLoteEconomico->setText(FormatNumber(parameters_.economicLot, kLotLabel));
    lblLoteMaximo->setText(FormatNumber(parameters_.maximumLot, kLotLabel));
    lblPedidoMultiplo->setText(FormatNumber(parameters_.orderMultiple, kLotLabel));
    lblPrazoEntrega->setText(FormatNumber(Decimal(parameters_.leadTime), QStringLiteral("#,##0")));
    lblUMItem->setText(parameters_.unitOfMeasure);
}

void frmGemQXRC::LoadItemParameters()
{
    itemFailed_ = false;
    // Emptied before the read, so that a blank item, an unknown one or a failed read cannot leave
    // the previous item's lots and unit behind.
    parameters_ = ItemRequisitionParameters();
    for (QLabel* value : {lblLoteEconomico, lblLoteMaximo, lblPedidoMultiplo, lblPrazoEntrega, lblUMItem})
        value->clear();
    if (txtProduto->text().trimmed().isEmpty()) {
        MsgBox(kBlankItemMessage, Mb::Exclamation);
        // ValidateInput looks at this flag first, so nothing can be saved without an item.
        itemFailed_ = true;
        setFocus();
        return;
    }
    txtProduto->setText(item());
    std::optional<ItemRequisitionParameters> read;
    try {
        read = ReadItemRequisitionParameters(SessionDatabase(), DbDecimalSeparator, CompanyCode, unit_, item());
    } catch (const AppError& e) {
        EndAfterError(e);
        return;
    }
    // An item without parameters is not a failure: the labels stay blank, the defaults stay in
    // parameters_ and entry goes on.
    if (!read)
        return;
    parameters_ = *read;
    showLotLabels();
    // Only a zero quantity is replaced. With an economic lot of 100, the "0.000" left by limpar
    // becomes 100.000, while a typed 25 survives each return to the number box.
    if (ToDecimalDb(txtQuantidade->text()).isZero())
        txtQuantidade->setText(FormatNumber(parameters_.economicLot, kQuantityField));
}

void frmGemQXRC::LoadGridRC()
{
    BusyPointer busy;
    FlexGrid* grid = grdconsulta;
    // The grid stays disabled and hidden while it is rebuilt, and is brought back at the end only
    // if it has rows.
    grid->setEnabled(false);
    grid->setVisible(false);
    // Fixed rows and columns are lifted first, so that the grid can shrink to its title row alone;
    // they are set again once there is data below it.
    grid->setFixedCols(0);
    grid->setFixedRows(0);
    grid->setRows(1);
    grid->setCols(ColCount);
    ClearFormGridColWidths(1, this, ColCount);
    const struct {
        const char16_t* text;
        int alignment;
    } titles[] = {{u"RC", GridData::AlignLeftCenter},
                  {u"Parc.", GridData::AlignLeftCenter},
                  {u"Necessidade", GridData::AlignCenterCenter},
                  {u"Qtd. Requerida", GridData::AlignRightTop},
                  {u"Qtd. Atendida", GridData::AlignRightTop},
                  {u"U.M.", GridData::AlignCenterCenter},
                  {u"Efetivação", GridData::AlignCenterCenter},
                  {u"Aplicação", GridData::AlignLeftCenter}};
    // Only the eight shown columns get a title and a fitted width. The key columns after them are
    // filled for sorting and for reading values back.
    for (int c = 0; c < 8; ++c) {
        const QString title = QString::fromUtf16(titles[c].text);
        FitFormGridCell(1, this, 0, c, titles[c].alignment, title);
        grid->setTextMatrix(0, c, title);
    }
    const QString dateWidth = QStringLiteral("99/99/9999");
    const auto fill = [&] {
        std::unique_ptr<GridFitter> fitter;
        FillGridRows(this, fitter, [&](const std::function<int()>& nextRow) {
            return ReadOpenInstalments(
                SessionDatabase(), CompanyCode, unit_, item(), DbDecimalSeparator, [&](const OpenInstalmentRow& o) {
                    // This has to come first: it supplies the row that the texts below are written
                    // to.
                    const int n = nextRow();
                    GridData& data = fitter->grid()->editData();
                    const auto put = [&](int col, int alignment, const QString& text) {
                        fitter->fit(n, col, alignment, text);
                        data.setTextMatrix(n, col, text);
                    };
                    put(RC, GridData::AlignLeftCenter, o.requisition);
                    put(Parcela, GridData::AlignLeftCenter, o.instalment);
                    // Fitted to a full date pattern instead of the text itself, so the width does
                    // not depend on blank or odd stored dates.
                    fitter->fit(n, Necessidade, GridData::AlignCenterCenter, dateWidth);
                    data.setTextMatrix(n, Necessidade, ShownDate(o.need));
                    put(QtdRequerida, GridData::AlignRightCenter, FormatNumber(o.requested, kGridQuantity));
                    put(QtdAtendida, GridData::AlignRightCenter, FormatNumber(o.attended, kGridQuantity));
                    put(UM, GridData::AlignCenterCenter, o.unitOfMeasure);
                    fitter->fit(n, Efetivacao, GridData::AlignCenterCenter, dateWidth);
                    data.setTextMatrix(n, Efetivacao,
                                       Approved(o.approved) ? ShownDate(o.approved) : QString(10, u' '));
                    put(Aplicacao, GridData::AlignLeftCenter, o.application);
                    // The keys keep the stored or ungrouped form. "20240405" sorts after
                    // "20240320", whereas the shown "05/04/2024" would come before "20/03/2024".
                    data.setTextMatrix(n, NecessidadeKey, o.need);
                    data.setTextMatrix(n, QtdRequeridaKey, FormatNumber(o.requested, kQuantityKey));
                    data.setTextMatrix(n, QtdAtendidaKey, FormatNumber(o.attended, kQuantityKey));
                    // Blank and zero approvals share one key, so unapproved rows sort together,
                    // below the real dates.
                    data.setTextMatrix(n, EfetivacaoKey,
                                       Approved(o.approved) ? o.approved : QStringLiteral("00000000"));
                });
        });
    };
    // The grid is left hidden and disabled when the query ended this way.
    if (FillQueryRows(fill, {}, kGridFullPartial) == QueryFill::Ended)
        return;
    // With only the title row left there is nothing to choose, and the grid stays hidden.
    // Otherwise the titles and the first two columns, requisition and instalment, are fixed as row
    // and column headings.
    if (grid->rows() > 1) {
        grid->setFixedRows(1);
        grid->setFixedCols(2);
        grid->setRow(1);
        grid->setCol(0);
        grid->setEnabled(true);
        grid->setVisible(true);
    }
}

// A typed number must belong to an open requisition of this item. A blank one starts a new
// requisition, which is checked now but gets its number only in the replay before a save.
bool frmGemQXRC::checkRequisitionNumber()
{
    numberFailed_ = false;
    // Cleared for both cases and set again only for a new requisition, so no limit from an earlier
    // entry reaches checkNeedDate.
    closingDate_.clear();
    DbConnection& db = SessionDatabase();
    try {
        const QString typed = txtRC->text().trimmed();
        if (!typed.isEmpty()) {
            txtRC->setText(RequisitionNumber(typed));
            if (!IsRequisitionOpen(db, CompanyCode, unit_, item(), txtRC->text()))
                return refuse(numberFailed_, txtRC, kRequisitionNotRegistered);
            if (!validating())
                txtParcela->setFocus();
            return true;
        }
        const NewRequisitionCheck check = CheckNewRequisition(db, CompanyCode, unit_, item(), UserId);
        if (!check.notice.isEmpty())
            return refuse(numberFailed_, txtRC, check.notice.message());
        // Kept beyond this check because incluir passes it on with the new instalment.
        newRequisition_ = check.data;
        closingDate_ = check.data.closingDate;
        txtParcela->setText(QStringLiteral("01"));
        // Outside a replay the box stays blank, so moving through the fields uses up no number. In
        // the replay the drawn number goes into the box, where the next checks and the save read
        // it.
        if (validating()) {
            // The number is drawn only for the save, under the sequence's lock, which
            // the save releases when it ends.
            LockWaitBox wait(this);
            if (!TakeWaitingLock(db, DbDialect, UserId, kSequenceTable, kRequisitionSequence, kLockProgramRequisitions, wait)) {
                numberFailed_ = true;
                return false;
            }
            txtRC->setText(NextDocumentNumber(db, DbDecimalSeparator, kRequisitionSequence, CompanyCode, unit_));
            return true;
        }
        // Proposes a need date from the item's lead time, counted from today. A result of
        // "20240315" goes into the box as "15032024".
        const QString proposed =
            ForwardScheduleByLeadTime(db, QStringLiteral("A"), CompanyCode, unit_, item(), today());
        txtDataInicio->setText(FormatDate(ParseDate(proposed, QStringLiteral("YYYYMMDD")), QStringLiteral("DDMMYYYY")));
        // The instalment is already filled in, so its check runs at once. When it finds no such
        // instalment it enables "&Incluir" and moves the focus to the need date. Its result does
        // not alter that of the number check.
        checkInstalment();
        return true;
    } catch (const AppError& e) {
        numberFailed_ = true;
        if (e.isLock())
            ShowLockMessage();
        else
            EndAfterError(e);
        return false;
    }
}

bool frmGemQXRC::checkInstalment()
{
    instalmentFailed_ = false;
    const QString number = txtRC->text();
    if (txtParcela->text().trimmed().isEmpty() || number == u"0000000000") {
        if (number == u"0000000000")
            return true;
        return refuse(instalmentFailed_, txtParcela, kInvalidInstalment);
    }
    // An empty result means the text gives no instalment number. Otherwise the converted form goes
    // back into the box and is the one looked up.
    const std::optional<QString> instalment = InstalmentNumber(txtParcela->text());
    if (!instalment)
        return refuse(instalmentFailed_, txtParcela, kInvalidInstalment);
    txtParcela->setText(*instalment);
    DbConnection& db = SessionDatabase();
    std::optional<OpenInstalment> open;
    try {
        open = ReadOpenInstalment(db, DbDecimalSeparator, CompanyCode, unit_, item(), number, *instalment);
        // An instalment that is there but no longer open can neither be changed nor
        // stored again.
        if (!open && InstalmentExists(db, CompanyCode, unit_, number, *instalment))
            return refuse(instalmentFailed_, txtParcela, kInvalidInstalment);
    } catch (const AppError& e) {
        instalmentFailed_ = true;
        EndAfterError(e);
        return false;
    }
    // Not found means a new instalment, whether of a new requisition or a further one of an
    // existing requisition. Nothing has been attended yet, and checkQuantity relies on that zero.
    if (!open) {
        cmdIncluir->setEnabled(true);
        cmdAlterar->setEnabled(false);
        attended_ = Decimal(0);
        if (!validating())
            txtDataInicio->setFocus();
        return true;
    }
    // In a replay the boxes hold the values about to be saved; loading the stored ones here would
    // undo the user's edit.
    if (!validating()) {
        txtDataInicio->setText(
            FormatDate(ParseDate(open->needDate, QStringLiteral("YYYYMMDD")), QStringLiteral("DDMMYYYY")));
        txtQuantidade->setText(FormatNumber(open->requested, kQuantityField));
    }
    // Taken in a replay too, so that the quantity is checked against what has been attended by the
    // time of the save.
    attended_ = open->attended;
    effective_ = open->effective;
    cmdIncluir->setEnabled(false);
    cmdAlterar->setEnabled(true);
    if (!validating())
        txtQuantidade->setFocus();
    return true;
}

bool frmGemQXRC::checkNeedDate()
{
    dateFailed_ = false;
    const QString digits = ExpandYearDdmmyy(txtDataInicio->clipText().trimmed());
    // Written back only when it is a real date, so that wrong input stays visible for correction.
    if (ParseDate(digits, QStringLiteral("DDMMYYYY")).isValid())
        txtDataInicio->setText(digits);
    // The working-day lookup uses the same "A" as the proposed date, so both follow one calendar.
    // closingDate_ is empty for an existing requisition.
    const Notice refusal = NeedDateRefusal(
        digits, today(), [](const QString& day) { return NextWorkingDate(QStringLiteral("A"), day); }, closingDate_);
    if (!refusal.isEmpty())
        return refuse(dateFailed_, txtDataInicio, refusal.message());
    if (!validating())
        txtQuantidade->setFocus();
    return true;
}

bool frmGemQXRC::checkQuantity()
{
    quantityFailed_ = false;
    // Needs attended_ from checkInstalment, so the instalment has to be checked before the
    // quantity.
    const Outcome<Decimal> check = CheckRequestedQuantity(txtQuantidade->text(), attended_, DbDecimalSeparator);
    if (!check.notice.isEmpty()) {
        quantityFailed_ = true;
        ShowNotice(check.notice);
        setFocus();
        txtQuantidade->setFocus();
        return false;
    }
    // Departing from the economic lot or the order multiple only warns. The boxes appear in a
    // replay as well, so a save shows them again.
    for (const BoxMessage& warning :
         RequestedQuantityWarnings(check.value, parameters_.economicLot, parameters_.orderMultiple).boxes)
        warn(warning);
    // The instalment check normally leaves one of the two save buttons on, and the focus lands
    // there; with neither on it goes to "&Voltar".
    if (!validating())
        FocusFirstEnabled({cmdIncluir, cmdAlterar, cmdFim});
    return true;
}

bool frmGemQXRC::ValidateInput()
{
    if (itemFailed_)
        return false;
    // The order is part of the rule: the number must be known before its instalment is looked up,
    // the closing date before the need date, and the attended quantity before the requested one.
    // The first failure stops the run, so later checks do not add messages of their own.
    for (bool (frmGemQXRC::*check)() : {&frmGemQXRC::checkRequisitionNumber, &frmGemQXRC::checkInstalment,
                                        &frmGemQXRC::checkNeedDate, &frmGemQXRC::checkQuantity}) {
        const bool passed = replay([&] { return (this->*check)(); });
        if (!passed)
            return false;
    }
    return true;
}

void frmGemQXRC::incluir()
{
    DisableNavButtons(this, QStringLiteral("N"));
    // Noted before the validation, because the replay fills a blank box with the drawn number and
    // the difference can no longer be seen afterwards.
    const bool drawing = txtRC->text().trimmed().isEmpty();
    bool saved = false;
    if (ValidateInput()) {
        cmdIncluir->setEnabled(false);
        cmdAlterar->setEnabled(false);
        {
            BusyPointer busy;
            NewInstalment entry;
            entry.company = CompanyCode;
            entry.unit = unit_;
            entry.user = UserId;
            entry.item = item();
            entry.number = txtRC->text();
            entry.instalment = txtParcela->text();
            // checkNeedDate has left eight digits in the box, so "15032024" is stored as
            // "20240315".
            entry.needDate = FormatDate(ParseDate(txtDataInicio->clipText(), QStringLiteral("DDMMYYYY")),
                                        QStringLiteral("YYYYMMDD"));
            entry.quantity = ToDecimalDb(txtQuantidade->text()).rounded(3);
            entry.today = today();
            entry.unitOfMeasure = parameters_.unitOfMeasure;
            entry.data = newRequisition_;
            try {
                const Notice refused = SaveNewInstalment(SessionDatabase(), DbDecimalSeparator, entry);
                ShowNotice(refused);
                // Stays false after a refusal, which clears a drawn number below.
                saved = refused.isEmpty();
            } catch (const RequisitionCountersError& e) {
                // The counters are bookkeeping: the box, and the program goes on.
                ShowError(e);
            } catch (const AppError& e) {
                // Only an error that ShowWriteRefusal does not take care of leads to the ending
                // route.
                if (!ShowWriteRefusal(e))
                    EndAfterError(e);
            }
        }
        // A number drawn for a requisition that was not stored goes back, so the next
        // "&Incluir" draws again.
        if (drawing && !saved)
            txtRC->clear();
        // Read again even after a refused save, so that the grid shows what the database now
        // holds.
        LoadGridRC();
        txtRC->setFocus();
    } else if (drawing) {
        // A later check can fail after the number was drawn. Left in the box, the number would
        // count as typed on the next try and be refused as not registered.
        txtRC->clear();
    }
    // Reached after a failed validation too, since the sequence lock may already have been taken
    // by then.
    releaseLocks();
    EnableNavButtons(this, QStringLiteral("N"));
}

void frmGemQXRC::alterar()
{
    DisableNavButtons(this, QStringLiteral("N"));
    // As in incluir, this must be read before the replay can fill the box.
    const bool drawing = txtRC->text().trimmed().isEmpty();
    if (ValidateInput()) {
        cmdIncluir->setEnabled(false);
        cmdAlterar->setEnabled(false);
        {
            BusyPointer busy;
            // Company, unit, item, number and instalment identify the row; only the need date and
            // the quantity carry new values.
            InstalmentChange change;
            change.company = CompanyCode;
            change.unit = unit_;
            change.item = item();
            change.number = txtRC->text();
            change.instalment = txtParcela->text();
            change.needDate = FormatDate(ParseDate(txtDataInicio->clipText(), QStringLiteral("DDMMYYYY")),
                                         QStringLiteral("YYYYMMDD"));
            change.quantity = ToDecimalDb(txtQuantidade->text()).rounded(3);
            try {
                ShowNotice(SaveInstalmentChange(SessionDatabase(), DbDecimalSeparator, change));
            } catch (const RequisitionCountersError& e) {
                ShowError(e);
            } catch (const AppError& e) {
                if (!ShowWriteRefusal(e))
                    EndAfterError(e);
            }
        }
        // Runs whether or not the change was accepted, so the list does not keep values that are
        // out of date.
        LoadGridRC();
        txtRC->setFocus();
    }
    // A change never draws a number; one drawn for a blank number is given back.
    if (drawing) {
        txtRC->clear();
        releaseLocks();
    }
    EnableNavButtons(this, QStringLiteral("N"));
}

void frmGemQXRC::limpar()
{
    // If the locks cannot be released, the entry is left untouched and the user can try again.
    if (!releaseLocks())
        return;
    cmdIncluir->setEnabled(false);
    cmdAlterar->setEnabled(false);
    txtRC->clear();
    txtParcela->clear();
    txtDataInicio->clear();
    // The zero lets LoadItemParameters below put in the economic lot.
    txtQuantidade->setText(QStringLiteral("0.000"));
    // Called directly, because setting the focus on a box that already has it raises no focus
    // event, and the handler would then not reload.
    LoadItemParameters();
    LoadGridRC();
    txtRC->setFocus();
}

void frmGemQXRC::gridClicked(int row, int col)
{
    // Only a click on the title row sorts.
    if (row != 0)
        return;
    switch (col) {
    case RC:
    case Parcela:
    case UM:
    case Aplicacao:
        SortListGrid(grdconsulta, col, TitleSort::Text, sortFlag_);
        break;
    case Necessidade:
    case QtdRequerida:
    case QtdAtendida:
    case Efetivacao: {
        // Dates and quantities are sorted by their key column, since the shown text has slashes or
        // grouping marks that would break a numeric order.
        const int key = col == Necessidade    ? NecessidadeKey
                        : col == QtdRequerida ? QtdRequeridaKey
                        : col == QtdAtendida  ? QtdAtendidaKey
                                              : EfetivacaoKey;
        SortListGrid(grdconsulta, key, TitleSort::Number, sortFlag_);
        break;
    }
    default:
        return;
    }
}

void frmGemQXRC::gridDoubleClicked(int row, int)
{
    if (row < 1)
        return;
    const GridData& data = grdconsulta->data();
    // A row without a requisition cannot be changed, so the user is sent back to the number box.
    if (data.textMatrix(row, RC).trimmed().isEmpty()) {
        cmdAlterar->setEnabled(false);
        txtRC->setFocus();
        return;
    }
    txtRC->setText(data.textMatrix(row, RC));
    txtParcela->setText(data.textMatrix(row, Parcela));
    // The date and the quantities come from the key columns, which need no undoing of the display
    // format.
    txtDataInicio->setText(
        FormatDate(ParseDate(data.textMatrix(row, NecessidadeKey), QStringLiteral("YYYYMMDD")), QStringLiteral("DDMMYYYY")));
    txtQuantidade->setText(FormatNumber(ToDecimalDb(data.textMatrix(row, QtdRequeridaKey)), kQuantityField));
    attended_ = ToDecimalDb(data.textMatrix(row, QtdAtendidaKey));
    // An existing requisition is not held to its application's closing date.
    closingDate_.clear();
    // Reads the instalment again, so values that changed since the grid was filled replace those
    // just copied, and "&Alterar" comes on only if it is still open.
    checkInstalment();
    // Overrides the focus that checkInstalment gave to the quantity, so the change starts at the
    // need date.
    txtDataInicio->setFocus();
}

bool frmGemQXRC::keyPreview(QWidget* control, QKeyEvent* key)
{
    // Built at each key press, so the chooser lists requisitions for the item in the box at that
    // moment.
    const QList<ChooserKey> choices{
        {Qt::Key_F2, {txtRC},
         [this](QWidget*) {
             OpenCodeChooser(QStringLiteral("Selecione uma Requisição de Compras"),
                             OpenRequisitionsChooserSelect(CompanyCode, unit_, item()));
         }},
        {Qt::Key_F2, {txtDataInicio}, [this](QWidget*) { OpenCalendar(txtDataInicio); }},
    };
    return HandleChooserKeys(control, key, {.grids = {grdconsulta}, .choices = choices, .takeF1 = false});
}

namespace {
// Fills in the item before the window is shown, because the first focus on the number box already
// reads it. The caller is kept by name, not as a pointer.
frmGemQXRC* MakeRegister(const QString& item, const QString& description, const QString& caller)
{
    auto* screen = new frmGemQXRC;
    screen->setAttribute(Qt::WA_DeleteOnClose);
    screen->txtProduto->setText(item);
    screen->lblDescricaoProduto->setText(description);
    screen->ChaveTela->setText(caller);
    return screen;
}
}  // namespace

// The caller must not be null, as its object name is read here.
frmGemQXRC* OpenRequisitionRegister(Screen* caller, const QString& item, const QString& description)
{
    frmGemQXRC* screen = MakeRegister(item, description, caller->objectName());
    ShowChildForCaller(caller, screen);
    return screen;
}

void RegisterRequisitionRegister()
{
    // The drill-down passes plain texts, including the caller's name, so the screen can be opened
    // by its registered name without either side knowing the other's class.
    RegisterDrillDownChild(QStringLiteral("frmGemQXRC"), [](const DrillDownHandOff& h) -> Screen* {
        return MakeRegister(h.txtProduto, h.lblDescricaoProduto, h.ChaveTela);
    });
}
