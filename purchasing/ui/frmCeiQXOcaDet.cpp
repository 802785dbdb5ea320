/*
 * Runs the detail screen from a hand-off record, h_, that says which instalment is shown. load()
 * copies h_ into the key boxes, reads the details by them and ends by filling the grid; a double
 * click in the grid rewrites h_ and loads again. The dates kept by load() feed checkNewDate(),
 * which changeExpectedDate() runs once more before it writes and then opens the contact notes. The
 * grid's fill also fetches the sender's name and address, so sendLateNotices() depends on a
 * finished fill and takes its rows from the grid's cells.
 */
#include "purchasing/ui/frmCeiQXOcaDet.h"

#include "common/DbNumbers.h"
#include "common/ErrorText.h"
#include "common/Format.h"
#include "common/SessionValues.h"
#include "common/SqlLiterals.h"
#include "common/ui/CallerHold.h"
#include "common/ui/CodeLookups.h"
#include "common/ui/ErrorBox.h"
#include "common/ui/GridRoutines.h"
#include "common/ui/MainWindowLink.h"
#include "common/ui/QuerySteps.h"
#include "common/ui/ScreenParts.h"
#include "common/ui/ScreenRoutines.h"
#include "dialogs/ui/DialogFrame.h"
#include "dialogs/ui/frmCalendar.h"
#include "mail/OutgoingMail.h"
#include "platform/AppError.h"
#include "platform/DbSession.h"
#include "platform/GridData.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MaskEdBox.h"
#include "platform/ui/MsgBox.h"
#include "purchasing/LateInstalmentDetail.h"
#include "purchasing/ui/frmCeiQXOcaAco.h"
#include "stockparams/ui/StockScreenParts.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>

namespace {
// Brings a key part to exactly the given width: blanks are added on the right and anything longer
// is cut. Fit("7", 2) gives "7 " and Fit("123", 2) gives "12".
QString Fit(const QString& text, int width) { return text.leftJustified(width, u' ', true); }
}  // namespace

// Builds the widgets first, since each handler below is tied to one of them. No data is read for
// the instalment here: the first load waits for the show event, by which time unit_ is set.
frmCeiQXOcaDet::frmCeiQXOcaDet(const LateInstalmentHandOff& handOff)
    : Screen(QStringLiteral("frmCeiQXOcaDet")), h_(handOff)
{
    setUpLayout();
    setWindowTitle(QStringLiteral("Dados do Fornecedor/Parcela da OC Detalhado"));
    setEscapeCloses(false);
    // Stays off until a fill has found late instalments and the sender's record.
    cmdEmailForn->setEnabled(false);

    OnFocusHint(txtNovaData, QStringLiteral("Informe a nova data prevista. F2 - Calendário"));
    OnPlainHint(grdconsultaT, QStringLiteral("F2-Copia seleção"));
    OnGotFocus(cmdLimpar, [this] {
        lblComentario->clear();
        // Every later visit of "&Limpar" reloads; the first load runs once the window stands.
        if (loaded_) {
            // Tells the click that may follow that the load has been done. A mouse click on the
            // unfocused button first gives it the focus, which loads and sets the flag; the click
            // then finds the flag, skips its own load and clears it. Without the flag one click
            // would read everything twice.
            loadOnFocus_ = true;
            load();
        }
    });
    OnEnter(txtNovaData, [this] { checkNewDate(); });
    PreviewKeys(this, [this](QWidget* control, QKeyEvent* key) { return previewKey(control, key); });

    connect(cmdAlterar, &QPushButton::clicked, this, &frmCeiQXOcaDet::changeExpectedDate);
    connect(cmdEmailForn, &QPushButton::clicked, this, &frmCeiQXOcaDet::sendLateNotices);
    connect(cmdLimpar, &QPushButton::clicked, this, [this] {
        // A click that gave the button the focus has just loaded.
        if (!loadOnFocus_)
            load();
        loadOnFocus_ = false;
        // Moving the focus away means that the next visit to the button is a new focus event and
        // loads again.
        FocusFirstEnabled({cmdFim});
    });
    connect(cmdFim, &QPushButton::clicked, this, &QWidget::close);
    connect(grdconsultaT, &FlexGrid::doubleClicked, this, [this](int row, int) { switchInstalment(row); });

    unit_ = GetSystemUnit();
    PlaceOnScreen(this, 4, 4);
}

// The first load is queued on the event loop, so it starts after the show event has been handled.
// loaded_ is tested again when the timer fires, because a second show event may have queued
// another call before the first one ran. With the screen as context, the call is dropped if the
// screen is destroyed first.
void frmCeiQXOcaDet::showEvent(QShowEvent* e)
{
    Screen::showEvent(e);
    if (loaded_)
        return;
    QTimer::singleShot(0, this, [this] {
        if (loaded_)
            return;
        load();
    });
}

// F2 in the new-date box opens the calendar, while the grid is passed along for the helper's own
// grid keys. The result tells the key filter whether the key was dealt with.
bool frmCeiQXOcaDet::previewKey(QWidget* control, QKeyEvent* key)
{
    const ChooserKey calendar{Qt::Key_F2, {txtNovaData}, [this](QWidget*) { OpenCalendar(txtNovaData); }};
    return HandleChooserKeys(control, key, {.grids = {grdconsultaT}, .choices = {calendar}, .takeF1 = false});
}

// Reads the instalment named by h_ and refreshes the whole screen. It serves the first show,
// "&Limpar" and the switch from the grid alike, so it may run many times on one screen.
void frmCeiQXOcaDet::load()
{
    // A load asked for while another is running is dropped. Filling moves the focus and may show a
    // message, and either can set off handlers that call load() again.
    if (loading_)
        return;
    // Supplier type and code, order and instalment must all be filled. The order type, line and
    // item may be blank. A return here leaves loaded_ false, so a later show event tries again.
    if (h_.MChaveRel.trimmed().isEmpty() || h_.NChaveRel.trimmed().isEmpty() || h_.PChaveRel.trimmed().isEmpty() ||
        h_.QChaveRel.trimmed().isEmpty())
        return;
    loading_ = true;
    // Set before the read, so a read that fails is not repeated by the next show event.
    loaded_ = true;
    // Clears loading_ on every way out, the return after an error included; left set, it would
    // block all further loads.
    const auto done = qScopeGuard([this] { loading_ = false; });
    // The boxes are filled first and the key is then built from their text, so what is read is
    // what the user sees. Fixed-width parts are padded here: an order "123" becomes "123" and
    // seven blanks.
    lblTipoEmpresa->setText(Fit(h_.MChaveRel, 1));
    lblCodigoEmpresa->setText(h_.NChaveRel);
    txtTipoOc->setText(Fit(h_.OChaveRel, 1));
    txtOC->setText(Fit(h_.PChaveRel, 10));
    txtLinhaOC->setText(Fit(h_.TChaveRel, 2));
    txtParcelaOC->setText(Fit(h_.QChaveRel, 2));
    const LateInstalmentDetailKey key{CompanyCode,       unit_,         lblTipoEmpresa->text(),
                                      lblCodigoEmpresa->text(), txtTipoOc->text(), txtOC->text(),
                                      txtLinhaOC->text(), txtParcelaOC->text(), h_.SChaveRel};
    // Emptied before the read, so that if no order or instalment is found, the date check does not
    // compare with the dates of the one shown before.
    issueDate_.clear();
    expectedDate_.clear();
    try {
        BusyPointer busy;
        const LateInstalmentDetail d = ReadLateInstalmentDetail(SessionDatabase(), key);
        if (d.supplier)
            showSupplier(*d.supplier);
        ShowNotice(d.notice);
        if (const std::optional<OrderShown>& o = d.order) {
            lblEmissao->setText(o->issued);
            issueDate_ = o->issueDate;
            txtComprador->setText(o->buyer);
            lblProduto->setText(o->product);
        }
        lblDescComprador->setText(GetBuyerInfo(txtComprador->text(), QStringLiteral("N")));
        if (const std::optional<InstalmentShown>& p = d.instalment) {
            lblNecessidade->setText(p->need);
            lblContratual->setText(p->contractual);
            lblPrevista->setText(p->expected);
            expectedDate_ = p->expectedDate;
            lblQtdEnc->setText(p->ordered);
            lblQtdRecebida->setText(p->received);
            lblQtdAceita->setText(p->accepted);
        }
    } catch (const AppError& e) {
        // A missing record ends the reading of the details but not the load: the list of late
        // instalments is still filled. Any other error closes the matter here, before the list is
        // touched.
        if (e.number() != ErrNo::NoCurrentRecord) {
            EndAfterError(e);
            return;
        }
    }
    txtNovaData->setEnabled(true);
    // Comes last because it hands the focus to the grid. loading_ is still set meanwhile, so focus
    // changes during the fill start no second load.
    LoadGridOCAtraso();
}

void frmCeiQXOcaDet::showSupplier(const SupplierDetailShown& s)
{
    lblRazaoSocial->setText(s.legalName);
    lblNomeAbreviado->setText(s.shortName);
    lblEndereco->setText(s.address);
    lblCNPJ->setText(s.taxNumber);
    lblInscricaoMunicipal->setText(s.municipalRegistration);
    lblInscricaoEstadual->setText(s.stateRegistration);
    lblDataAtu->setText(s.updated);
    lblDataCadastro->setText(s.registered);
    // Three contacts have a phone and a telex each, but there are just two fax labels, hence the
    // test: index 2 would run past the end of lblFax.
    for (int i = 0; i < 3; ++i) {
        lblContato[i]->setText(s.contacts[i]);
        lblFone[i]->setText(s.phones[i]);
        lblTelex[i]->setText(s.telexes[i]);
        if (i < 2)
            lblFax[i]->setText(s.faxes[i]);
    }
    lblStatus->setText(s.status);
    lblEmailFornecedor->setText(s.addresses);
    if (!s.terms)
        return;
    lblDataAtuC->setText(s.terms->updated);
    lblTransportadora->setText(s.terms->carrier);
    lblCondTransporte->setText(s.terms->transport);
    lblCondEntrega->setText(s.terms->delivery);
}

// Rebuilds the list in stages: the grid is hidden and cut to its heading, the titles set the first
// column widths, the rows are added and widen them, and the fixed areas and current cell are put
// back at the end.
void frmCeiQXOcaDet::LoadGridOCAtraso()
{
    static const char* const kTitles[14] = {"",          "OC",         "",         "Código do Item",   "U/M",
                                            "Parc.",     "Necessidade", "Contratual", "Prevista",      "Atraso(dd)",
                                            "Qtd. Encomendada", "Qtd. Aceita", "",  "Comprador"};
    FlexGrid* grid = grdconsultaT;
    BusyPointer busy;
    grid->setEnabled(false);
    grid->setVisible(false);
    cmdEmailForn->setEnabled(false);
    // The day comes from the server, so which instalments count as late does not hang on the
    // workstation's clock.
    const QString today = FormatDate(GetServerNow(), QStringLiteral("YYYYMMDD"));
    // The fixed areas are lifted while the grid shrinks to its heading row and are set again once
    // there are rows below it.
    grid->setFixedRows(0);
    grid->setFixedCols(0);
    grid->setRows(1);
    grid->setCols(DetailCol::Count);
    ClearFormGridColWidths(2, this, DetailCol::Count);
    // Titles follow the data under them: days late and quantities (9 to 11) stand right, the
    // instalment and the three dates (5 to 8) centred, the rest left.
    const auto titleAlign = [](int c) {
        if (c >= 9 && c <= 11)
            return int(FlexGrid::AlignRightTop);
        if (c >= 5 && c <= 8)
            return int(FlexGrid::AlignCenterCenter);
        return int(FlexGrid::AlignLeftCenter);
    };
    {
        // The braces end this fitter before the rows get one of their own.
        GridFitter fit(2, this);
        for (int c = 0; c < 14; ++c) {
            const QString title = QString::fromUtf8(kTitles[c]);
            grid->setTextMatrix(0, c, title);
            fit.fit(0, c, titleAlign(c), title);
        }
    }
    bool rows = false;
    // Defined here but run by FillQueryRows below, which decides what happens when the fill cannot
    // be finished.
    const auto fill = [&] {
        // The rows come over a connection of their own, closed when the fill returns, while the
        // session's connection serves the sender look-up.
        const std::unique_ptr<DbConnection> own = OpenOwnConnection();
        std::optional<GridFitter> fit;
        // Date columns are measured with this one pattern instead of each cell, since all dates
        // have the same shape.
        const QString dateMask = QStringLiteral("99/99/9999");
        const bool any = ReadSupplierLateInstalments(
            *own, DbDialect, CompanyCode, unit_, today, h_.MChaveRel, h_.NChaveRel, h_.daysMin, h_.daysMax,
            [&](const QStringList& cells) {
                using namespace DetailCol;
                if (!fit)
                    fit.emplace(2, this);
                grid->addRow(cells);
                // The new row is the last one: with the heading alone in the grid, the first row
                // added gets index 1.
                const int row = grid->rows() - 1;
                rows = true;
                // Columns from the item to the unit of measure are measured without their trailing
                // blanks; padding would otherwise widen them for nothing. The instalment is
                // centred, the others stand left.
                for (int c = OrderType; c <= Instalment; ++c)
                    fit->fit(row, c, c == Instalment ? FlexGrid::AlignCenterCenter : FlexGrid::AlignLeftCenter,
                             c >= Item && c <= UnitOfMeasure ? WithoutTrailingBlanksView(cells[c])
                                                             : QStringView(cells[c]));
                for (int c = Need; c <= Expected; ++c)
                    fit->fit(row, c, FlexGrid::AlignCenterCenter, dateMask);
                for (int c = DaysLate; c <= Accepted; ++c)
                    fit->fit(row, c, FlexGrid::AlignRightCenter, cells[c]);
                for (int c = Buyer; c <= BuyerName; ++c)
                    fit->fit(row, c, FlexGrid::AlignLeftCenter, WithoutTrailingBlanksView(cells[c]));
            });
        // With nothing late, one blank row is added so that row 1 exists for the calls below.
        // switchInstalment() ignores it because its order is blank, and the notice button stays
        // off.
        if (!any) {
            grid->addRow();
        } else {
            if (const std::optional<NoticeSender> sender = ReadNoticeSender(SessionDatabase(), UserId)) {
                userName_ = sender->name;
                userEmail_ = sender->email;
                cmdEmailForn->setEnabled(true);
            }
        }
    };
    // When the grid cannot take every row the notice button is switched off, because
    // sendLateNotices() works from the rows in the grid and would pass over the rest.
    const QueryFillSteps steps{.whenFull = [this] { cmdEmailForn->setEnabled(false); },
                               .fullMessage = kGridFullPartial,
                               .pointerOverMessage = true};
    if (FillQueryRows(fill, steps) == QueryFill::Ended)
        return;
    Q_UNUSED(rows);
    grid->setFixedRows(1);
    grid->setRow(1);
    // Columns 0 to 5, up to the instalment, stay in place when the grid is scrolled sideways. The
    // current cell starts in column 8, the expected date.
    grid->setFixedCols(6);
    grid->setCol(8);
    // The last titled column, the buyer's, takes up the width left over, in twips. With 12000
    // twips of grid, room is 11600; columns adding up to 11000 leave 600, which column 13 gains.
    // Columns already wider than the room are left as they are.
    int shown = 0;
    for (int c = 0; c <= 13; ++c)
        shown += grid->colWidth(c);
    const int room = FlexGrid::pixelsToTwips(grid->width()) - 400;
    if (shown < room)
        grid->setColWidth(13, grid->colWidth(13) + room - shown);
    // Enabled and shown before the focus is set, as Qt gives no focus to a disabled or hidden
    // widget.
    grid->setEnabled(true);
    grid->setVisible(true);
    grid->setFocus();
}

// Checks the typed date against the expected date, the issue date, today and the working calendar.
// cmdAlterar is switched off first and comes back on just for a date that passes, so a refused
// date cannot be written with the button.
bool frmCeiQXOcaDet::checkNewDate()
{
    newDateFailed_ = false;
    cmdAlterar->setEnabled(false);
    const QDate today = GetServerNow().date();
    const Outcome<QDate> c =
        CheckNewExpectedDate(txtNovaData->clipText(), expectedDate_, issueDate_, today, [](const QDate& d) {
            // A day counts as a working day when the next working date counted from it is the day
            // itself. If 20240106 came back as 20240108, it would be refused.
            const QString day = FormatDate(d, QStringLiteral("YYYYMMDD"));
            return NextWorkingDate(QStringLiteral("A"), day) == day;
        });
    // A date that could be read is written back in full form, even when a notice then refuses it.
    if (c.value.isValid())
        txtNovaData->setText(FormatDate(c.value, QStringLiteral("DD/MM/YYYY")));
    if (!c.notice.isEmpty()) {
        ShowNotice(c.notice);
        newDateFailed_ = true;
        return false;
    }
    cmdAlterar->setEnabled(true);
    // While a validation is under way the focus stays where it is; otherwise it moves to the
    // button, ready to confirm.
    if (!validating())
        cmdAlterar->setFocus();
    return true;
}

// Checks, writes, reports and, after a change that went through, opens the contact notes. The
// navigation buttons are off meanwhile, so each way out has to switch them on again.
void frmCeiQXOcaDet::changeExpectedDate()
{
    DisableNavButtons(this, QStringLiteral("N"));
    // The date is checked once more at the click, since the text may have been edited after the
    // check that enabled the button.
    const bool passed = replay([&] { return checkNewDate(); });
    if (!passed) {
        EnableNavButtons(this, QStringLiteral("N"));
        return;
    }
    const QDate newDate = ParseDate(txtNovaData->clipText(), QStringLiteral("DDMMYYYY"));
    InstalmentKey key{CompanyCode, unit_, txtTipoOc->text(), txtOC->text(), txtLinhaOC->text(), txtParcelaOC->text()};
    ExpectedDateChange change;
    QDateTime now;
    {
        BusyPointer busy;
        cmdAlterar->setEnabled(false);
        // One server time serves both the change and the note opened for it, so the two carry the
        // same moment.
        now = GetServerNow();
        try {
            change = ChangeExpectedDate(SessionDatabase(), key, newDate, UserId, now);
        } catch (const AppError& e) {
            EnableNavButtons(this, QStringLiteral("N"));
            EndAfterError(e);
            return;
        }
    }
    switch (change.result) {
    case ExpectedDateChange::Missing:
        MsgBox(kOrderOrInstalmentMissing, Mb::Exclamation);
        break;
    case ExpectedDateChange::OrderClosed:
        MsgBox(kOrderClosed, Mb::Exclamation);
        break;
    case ExpectedDateChange::InstalmentClosed:
        MsgBox(kInstalmentClosed, Mb::Exclamation);
        break;
    case ExpectedDateChange::Locked:
        MsgBox(kLockMessage, Mb::Exclamation);
        break;
    case ExpectedDateChange::Changed:
        break;
    }
    EnableNavButtons(this, QStringLiteral("N"));
    // Nothing was changed, so the button comes back for another try and no contact note is opened.
    if (change.result != ExpectedDateChange::Changed) {
        cmdAlterar->setEnabled(true);
        return;
    }
    // The screen now holds the date just written, so the same date is refused as equal.
    expectedDate_ = FormatDate(newDate, QStringLiteral("YYYYMMDD"));
    lblPrevista->setText(StoredDateShown(expectedDate_));

    ContactNoteHandOff note;
    note.responsible = UserId;
    note.responsibleName = GetUserFullName(UserId);
    // Both are digits without separators: 5 March 2024, 14:07:09 gives "05032024" and "140709".
    note.ddmmyyyy = FormatDate(now, QStringLiteral("DDMMYYYY"));
    note.hhmmss = FormatDate(now, QStringLiteral("HHMMSS"));
    // Order, line and instalment are joined by slashes, as in "OC: 0000012345/01/02".
    note.subject = QStringLiteral("OC: ") + txtOC->text() + u'/' + txtLinhaOC->text() + u'/' + txtParcelaOC->text();
    note.supplierType = change.supplierType;
    note.supplierCode = change.supplierCode;
    auto* notes = new frmCeiQXOcaAco(note);
    // The link to this screen is made before the notes appear, so the hold is in place from the
    // moment they are shown.
    HoldCallerFor(this, notes);
    ShowChildWindow(notes);
}

// Queues one notice per grid row, all to the supplier's address list. Both addresses and the
// length of the list are checked before the first row, so none of these refusals can come after
// some notices are already queued.
void frmCeiQXOcaDet::sendLateNotices()
{
    DisableNavButtons(this, QStringLiteral("N"));
    const bool noUser = userEmail_.trimmed().isEmpty();
    const bool noSupplier = lblEmailFornecedor->text().trimmed().isEmpty();
    if (noUser || noSupplier) {
        // Both addresses missing has its own message; otherwise the one that is missing is named,
        // the user's being tested first.
        MsgBox(noUser && noSupplier ? kNoticeNoAddresses : noUser ? kNoticeNoUserAddress : kNoticeNoSupplierAddress,
               Mb::OkOnly);
        EnableNavButtons(this, QStringLiteral("N"));
        cmdFim->setFocus();
        return;
    }
    // The supplier's whole list or nothing: a list cut at the column's width would leave
    // addresses out without a word, or end in part of one that names another domain.
    const QString to = WithoutTrailingBlanks(lblEmailFornecedor->text());
    if (!MailTextFits(MailField::To, to, DbDialect)) {
        MsgBox(kMailListTooLong, Mb::Exclamation);
        EnableNavButtons(this, QStringLiteral("N"));
        cmdFim->setFocus();
        return;
    }
    {
        BusyPointer busy;
        const FlexGrid& g = *grdconsultaT;
        // Row 0 is the heading. The quantities are taken from the key columns, not from the cells
        // laid out for display.
        for (int row = 1; row < g.rows(); ++row) {
            LateNoticeRow n;
            n.orderType = g.textMatrix(row, DetailCol::OrderType);
            n.order = g.textMatrix(row, DetailCol::Order);
            n.item = g.textMatrix(row, DetailCol::Item);
            n.description = g.textMatrix(row, DetailCol::Description);
            n.instalment = g.textMatrix(row, DetailCol::Instalment);
            n.contractual = g.textMatrix(row, DetailCol::Contractual);
            n.daysLate = g.textMatrix(row, DetailCol::DaysLate);
            n.ordered = g.textMatrix(row, DetailCol::OrderedKey);
            n.accepted = g.textMatrix(row, DetailCol::AcceptedKey);
            n.line = g.textMatrix(row, DetailCol::Line);
            try {
                QueueLateNotice(SessionDatabase(), n, userEmail_, userName_, to, DbDialect);
            } catch (const AppError& e) {
                // A lock stops the run at this row; the rows before it are not undone here. The
                // wait cursor is lifted for the message and set again, so the cursor stack is as
                // deep as before when the busy pointer ends.
                if (e.isLock()) {
                    QApplication::restoreOverrideCursor();
                    MsgBox(kLockMessage, Mb::Exclamation);
                    QApplication::setOverrideCursor(Qt::WaitCursor);
                    break;
                }
                // A record that is gone concerns this row alone, so the next rows are still
                // queued.
                if (e.number() == ErrNo::NoCurrentRecord)
                    continue;
                EnableNavButtons(this, QStringLiteral("N"));
                EndAfterError(e);
                return;
            }
        }
    }
    EnableNavButtons(this, QStringLiteral("N"));
    cmdFim->setFocus();
}

// Makes the double-clicked row the instalment shown. The heading, a row out of range and the blank
// row of an empty list do nothing. Supplier and days band stay as handed over, because all rows
// belong to that supplier and band.
void frmCeiQXOcaDet::switchInstalment(int row)
{
    const FlexGrid& g = *grdconsultaT;
    if (row < 1 || row >= g.rows() || g.textMatrix(row, DetailCol::Order).trimmed().isEmpty())
        return;
    h_.OChaveRel = g.textMatrix(row, DetailCol::OrderType);
    h_.PChaveRel = g.textMatrix(row, DetailCol::Order);
    h_.QChaveRel = g.textMatrix(row, DetailCol::Instalment);
    h_.TChaveRel = g.textMatrix(row, DetailCol::Line);
    h_.SChaveRel = g.textMatrix(row, DetailCol::Item);
    // The list's hand-off boxes follow the instalment shown here.
    if (h_.caller) {
        const std::pair<const char*, QString> boxes[] = {{"OChaveRel", h_.OChaveRel}, {"PChaveRel", h_.PChaveRel},
                                                         {"QChaveRel", h_.QChaveRel}, {"TChaveRel", h_.TChaveRel},
                                                         {"SChaveRel", h_.SChaveRel}};
        // The boxes are found by object name in the calling screen; one that does not exist there
        // is passed over.
        for (const auto& [name, value] : boxes)
            if (auto* box = h_.caller->findChild<QLineEdit*>(QString::fromLatin1(name)))
                box->setText(value);
    }
    load();
}
