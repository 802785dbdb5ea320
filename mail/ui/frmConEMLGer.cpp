/*
 * Queries the user's sent and received mails by date, hour, status and text, lists them in a grid
 * and prints that list. Each field has a check that runs on its Enter key and again, through
 * replay, when ValidateInput runs them all before a query or a print. The query fills the grid row
 * by row, with hidden columns carrying what sorting and the message viewer need later. Printing
 * works from the grid's rows, without a new query, and keeps its own line count in step with the
 * report frame. Buttons are switched off while a query runs, because events are still processed
 * then.
 */
#include "mail/ui/frmConEMLGer.h"

#include "common/Format.h"
#include "common/SessionValues.h"
#include "common/SqlLiterals.h"
#include "common/ui/GridRoutines.h"
#include "common/ui/ListGrid.h"
#include "common/ui/MainWindowLink.h"
#include "common/ui/QuerySteps.h"
#include "common/ui/ReportFrame.h"
#include "common/ui/ScreenParts.h"
#include "common/ui/ScreenRoutines.h"
#include "dialogs/ui/DialogFrame.h"
#include "dialogs/ui/frmCalendar.h"
#include "dialogs/ui/frmConsTextoVar.h"
#include "mail/ui/MailBoxes.h"
#include "platform/AppError.h"
#include "platform/DbSession.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MaskEdBox.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/PrintPage.h"
#include "stockparams/ui/StockScreenParts.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
const QString kMenuItem = QStringLiteral("mnuConEMLGer");
const QString kBodyTitle = QStringLiteral("Consulte o corpo da mensagem");
const QString kHourWithoutDate =
    QStringLiteral("Para informar a hora deverá ser informada a data. Corrija e tente novamente.");

// The sort direction of the next title click, for every opening of the screen: the
// dates by their hidden key, the other columns as text, case counted.
TitleSortToggle gSort;

// Writes only when there is something to replace: setText would otherwise move the caret and drop
// the undo history for nothing.
void blankQuotes(QLineEdit* box)
{
    if (box->text().contains(u'\''))
        box->setText(QuotesToSpaces(box->text()));
}

// A text printed in n characters: cut or padded to n.
QString inWidth(const QString& text, int n) { return text.left(n).leftJustified(n, u' '); }

// "DDMMYYYY" and "HHMM" laid out as "00/00/0000 00:00".
QString boundShown(const QString& date, const QString& hour)
{
    // "05032024" with "0930" gives "05/03/2024 09:30"; without an hour the start bound reads
    // "00:00", the beginning of that day.
    const QString h = hour.isEmpty() ? QStringLiteral("0000") : hour;
    return date.left(2) + u'/' + date.mid(2, 2) + u'/' + date.mid(4, 4) + u' ' + h.left(2) + u':' + h.mid(2, 2);
}

// The end bound: without an hour the query lists the whole end day, so the header names
// the day alone ("00/00/0000"); "00:00" would say the day was left out.
QString endBoundShown(const QString& date, const QString& hour)
{
    return hour.isEmpty() ? date.left(2) + u'/' + date.mid(2, 2) + u'/' + date.mid(4, 4) : boundShown(date, hour);
}
}  // namespace

// The opposite of the next direction, so true when the next title click will sort descending. The
// toggle is shared by all openings of the screen, which is why no instance is needed.
bool frmConEMLGer::sortFlag() { return !gSort.nextAscending(); }

// setUpLayout comes first, since everything after it works on the widgets it creates. The screen
// opens with both statuses ticked, the grid hidden and printing off until a query has brought
// rows.
frmConEMLGer::frmConEMLGer() : Screen(QStringLiteral("frmConEMLGer"))
{
    BusyPointer busy;
    setUpLayout();
    setEscapeCloses(false);

    for (QCheckBox* box : chkConcluido)
        box->setChecked(true);
    grdconsulta->setEnabled(false);
    grdconsulta->setVisible(false);
    cmdImprimir->setEnabled(false);

    for (QWidget* w : {static_cast<QWidget*>(txtInicial), static_cast<QWidget*>(txtFinal),
                       static_cast<QWidget*>(txtHoraInicio), static_cast<QWidget*>(txtHoraFinal),
                       static_cast<QWidget*>(chkConcluido[0]), static_cast<QWidget*>(chkConcluido[1]),
                       static_cast<QWidget*>(txtAssunto), static_cast<QWidget*>(txtMensagem),
                       static_cast<QWidget*>(txtDe), static_cast<QWidget*>(txtPara)})
        w->installEventFilter(this);

    OnEnter(txtInicial, [this] { checkStartDate(); });
    OnEnter(txtFinal, [this] { checkEndDate(); });
    OnEnter(txtHoraInicio, [this] { checkStartHour(); });
    OnEnter(txtHoraFinal, [this] { checkEndHour(); });
    for (QCheckBox* box : chkConcluido) {
        // `clicked` is emitted for the user's clicks but not for setChecked, so ticks set by the
        // program start no query.
        connect(box, &QCheckBox::clicked, this, &frmConEMLGer::boxClicked);
        // Enter runs the check as a click does, without changing the tick.
        OnEnter(box, [this] { boxClicked(); });
    }
    OnEnter(txtAssunto, [this] { txtMensagem->setFocus(); });
    OnEnter(txtMensagem, [this] { txtDe->setFocus(); });
    OnEnter(txtDe, [this] { txtPara->setFocus(); });
    // Falls through to cmdFim when the query button is off.
    OnEnter(txtPara, [this] { FocusFirstEnabled({cmdConsultar, cmdFim}); });
    PreviewKeys(this, [this](QWidget* control, QKeyEvent* key) { return previewKey(control, key); });

    connect(cmdConsultar, &QPushButton::clicked, this, &frmConEMLGer::consultar);
    connect(cmdImprimir, &QPushButton::clicked, this, &frmConEMLGer::imprimir);
    connect(cmdLimpar, &QPushButton::clicked, this, &frmConEMLGer::limpar);
    connect(cmdFim, &QPushButton::clicked, this, &QWidget::close);
    connect(grdconsulta, &FlexGrid::clicked, this, &frmConEMLGer::gridClicked);
    connect(grdconsulta, &FlexGrid::doubleClicked, this, &frmConEMLGer::gridDoubleClicked);

    // The time in the title is the server's at the moment of opening; it isn't refreshed later.
    setWindowTitle(QStringLiteral("Consulta e-mails Enviados/Recebidos - ") + UserId.trimmed() +
                   QStringLiteral(" (") + WithoutTrailingBlanks(CompanyName) + QStringLiteral(") - ") +
                   GetServerNow().toString(QStringLiteral("dd/MM/yyyy HH:mm")));
}

// Shows the field's hint as the focus comes and tidies its text as the focus goes. Nothing is
// refused here: validity is judged by the checks, on Enter or before a query.
bool frmConEMLGer::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut) {
        auto* w = static_cast<QWidget*>(watched);
        if (e->type() == QEvent::FocusIn) {
            QString hint;
            bool always = false;
            if (w == txtInicial)
                hint = QStringLiteral("Informe a data inicial. F2 - Consulta Calendário.");
            else if (w == txtFinal)
                hint = QStringLiteral("Informe a data final. F2 - Consulta Calendário.");
            else if (w == txtHoraInicio)
                hint = QStringLiteral("Informe a hora inicial se desejado."), always = true;
            else if (w == txtHoraFinal)
                hint = QStringLiteral("Informe a hora final se desejado."), always = true;
            else if (w == chkConcluido[0] || w == chkConcluido[1])
                hint = QStringLiteral("Selecione o status de email");
            else if (w == txtAssunto)
                hint = QStringLiteral(
                    "Informe o texto do assunto a consultar, informar % para determinar a seleção.");
            else if (w == txtMensagem)
                hint = QStringLiteral(
                    "Informe o texto da mensagem a consultar, informar % para determinar a seleção.");
            else if (w == txtDe)
                hint = QStringLiteral("Informe o e-mail de envio, informar % para determinar a seleção.");
            else if (w == txtPara)
                hint = QStringLiteral(
                    "Informe o e-mail para envio (Para/Cc/Cco), informar % para determinar a seleção.");
            // The condition reads as (always || enabled) ? hint : empty. The hour fields show
            // their hint at any time, the other fields only while the query button is on.
            FieldGotFocus(w, always || cmdConsultar->isEnabled() ? hint : QString());
        } else {
            FieldLostFocus(w);
            const auto reason = static_cast<QFocusEvent*>(e)->reason();
            // Switching to another window or opening a popup takes the focus too, but the user is
            // still in the field, so its text isn't rewritten then.
            const bool leaving = reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
            if (leaving && (w == txtInicial || w == txtFinal)) {
                auto* box = static_cast<MaskEdBox*>(w);
                const QString digits = box->clipText();
                const QString expanded = ExpandYearDdmmyy(digits);
                // Written back only when the expansion changed something, so an already complete
                // date is left untouched.
                if (expanded != digits)
                    box->setText(expanded);
            } else if (leaving && (w == txtAssunto || w == txtMensagem || w == txtDe || w == txtPara)) {
                blankQuotes(static_cast<QLineEdit*>(w));
            }
        }
    }
    return Screen::eventFilter(watched, e);
}

bool frmConEMLGer::previewKey(QWidget* control, QKeyEvent* key)
{
    // The cast in the handler holds because the choice lists only the two date boxes. A box added
    // here has to be a MaskEdBox too.
    const ChooserKey calendar{Qt::Key_F2, {txtInicial, txtFinal},
                              [](QWidget* box) { OpenCalendar(static_cast<MaskEdBox*>(box)); }};
    return HandleChooserKeys(control, key, {.grids = {grdconsulta}, .choices = {calendar}, .takeF1 = false});
}

// An empty date passes, as both bounds are optional. A valid one is written back as eight digits,
// and the later steps depend on that form: checkEndDate parses it, checkEndHour compares the two
// dates as text, and the report header cuts it by position.
bool frmConEMLGer::dateCheck(MaskEdBox* box)
{
    const QString typed = box->clipText().trimmed();
    if (typed.isEmpty())
        return true;
    // The padding restores a leading zero: seven digits such as "5032024" become "05032024", 5
    // March 2024.
    const QDate date = ParseDate(PadLeftZeros(ExpandYearDdmmyy(typed), 8), QStringLiteral("DDMMYYYY"));
    if (!date.isValid()) {
        MsgBox(QStringLiteral("Data inválida, formato incorreto"), Mb::Exclamation);
        box->setFocus();
        return false;
    }
    box->setText(FormatDate(date, QStringLiteral("DDMMYYYY")));
    return true;
}

// The focus moves on only when the check runs by itself, as on Enter. While validating() holds it
// stays put, so a run through all the checks doesn't wander across the fields.
bool frmConEMLGer::checkStartDate()
{
    startDateFailed_ = false;
    if (!dateCheck(txtInicial)) {
        startDateFailed_ = true;
        return false;
    }
    if (!validating())
        txtFinal->setFocus();
    return true;
}

// An empty end date passes without looking at the start date. With both given, the same day is
// accepted and only an earlier end is refused.
bool frmConEMLGer::checkEndDate()
{
    endDateFailed_ = false;
    if (!txtFinal->clipText().trimmed().isEmpty()) {
        if (!dateCheck(txtFinal)) {
            endDateFailed_ = true;
            return false;
        }
        if (!txtInicial->clipText().trimmed().isEmpty()) {
            // The start date may have been changed without Enter, so it is checked again before
            // the two are compared. The replay keeps that check from moving the focus, and it
            // brings the text into the form parsed below.
            if (!replay([this] { return checkStartDate(); }))
                return false;
            const QDate first = ParseDate(txtInicial->clipText(), QStringLiteral("DDMMYYYY"));
            const QDate last = ParseDate(txtFinal->clipText(), QStringLiteral("DDMMYYYY"));
            if (last < first) {
                MsgBox(QStringLiteral("Data final deve ser maior ou igual a data inicial"), Mb::Exclamation);
                txtFinal->setFocus();
                endDateFailed_ = true;
                return false;
            }
        }
    }
    if (!validating())
        txtHoraInicio->setFocus();
    return true;
}

// An empty hour passes. A given hour needs the date of its own bound, start with start and end
// with end, and is written back with four digits.
bool frmConEMLGer::hourCheck(MaskEdBox* hour)
{
    QString value = hour->clipText().trimmed();
    if (value.isEmpty())
        return true;
    MaskEdBox* date = hour == txtHoraInicio ? txtInicial : txtFinal;
    if (date->clipText().trimmed().isEmpty()) {
        MsgBox(kHourWithoutDate, Mb::Exclamation);
        hour->setFocus();
        return false;
    }
    if (value.size() < 4) {
        // Short input is filled from the left: "930" becomes "0930", and "9" becomes "0009", nine
        // minutes past midnight rather than nine o'clock.
        value = (QStringLiteral("0000") + value).right(4);
        hour->setText(value);
    }
    bool number = false;
    const int n = value.toInt(&number);
    // The whole number alone isn't enough: "1260" is below 2400 but fails on its minutes, while
    // "2400" fails at once and "2359" is the last hour accepted.
    if (!number || value.size() != 4 || n < 0 || n >= 2400 || value.left(2).toInt() > 23 ||
        value.mid(2, 2).toInt() > 59) {
        MsgBox(QStringLiteral("Hora inválida. Corrija e tente novamente."), Mb::Exclamation);
        hour->setFocus();
        return false;
    }
    return true;
}

bool frmConEMLGer::checkStartHour()
{
    startHourFailed_ = false;
    if (!hourCheck(txtHoraInicio)) {
        startHourFailed_ = true;
        return false;
    }
    if (!validating())
        txtHoraFinal->setFocus();
    return true;
}

// Beyond the hour itself, this compares the two hours, but only when both dates are given and name
// the same day. From the 5th at "1800" to the 6th at "0800" is a proper range, so different days
// skip the comparison.
bool frmConEMLGer::checkEndHour()
{
    endHourFailed_ = false;
    if (!hourCheck(txtHoraFinal)) {
        endHourFailed_ = true;
        return false;
    }
    const QString start = txtHoraInicio->clipText().trimmed();
    const QString end = txtHoraFinal->clipText().trimmed();
    // Four-digit hours sort as text in the order of time: "0800" comes before "1800".
    // ValidateInput runs the start hour's check first, so both are padded by then. Equal hours
    // pass.
    if (!txtInicial->clipText().trimmed().isEmpty() && txtInicial->clipText() == txtFinal->clipText() &&
        !start.isEmpty() && !end.isEmpty() && end < start) {
        MsgBox(QStringLiteral("Hora inicial maior que hora final. Corrija e tente novamente."), Mb::Exclamation);
        txtHoraFinal->setFocus();
        endHourFailed_ = true;
        return false;
    }
    if (!validating())
        chkConcluido[0]->setFocus();
    return true;
}

// At least one status has to be ticked. Run by a click or Enter, a passed check goes straight on
// to the query.
bool frmConEMLGer::checkBoxes()
{
    boxesFailed_ = false;
    if (!chkConcluido[0]->isChecked() && !chkConcluido[1]->isChecked()) {
        MsgBox(QStringLiteral("Pelo menos um status de email deverá ser escolhido"), Mb::Exclamation);
        boxesFailed_ = true;
        chkConcluido[0]->setFocus();
        return false;
    }
    // consultar calls ValidateInput, which replays this check; the test of the validation mode
    // stops that from starting the query again. With both buttons off a query is already being
    // read, and a click on a status must not start a second one.
    if (validationMode().isEmpty() && (cmdConsultar->isEnabled() || cmdImprimir->isEnabled()))
        consultar();
    return true;
}

void frmConEMLGer::boxClicked()
{
    checkBoxes();
}

// Stops at the first check that fails, leaving the grid as it was. On success the grid is hidden
// and disabled, so the caller has to bring it back: finishGrid after a query, imprimir before
// printing.
bool frmConEMLGer::ValidateInput()
{
    // A box that still has the focus, as when a button is triggered by its shortcut, may not have
    // been through its focus-out, so the apostrophes are replaced here as well.
    for (QLineEdit* box : {txtAssunto, txtMensagem, txtDe, txtPara})
        blankQuotes(box);
    // The order matters: the end checks compare with the start values, which must have been
    // checked and written back by then, and the status check closes the run.
    for (auto check : {&frmConEMLGer::checkStartDate, &frmConEMLGer::checkEndDate, &frmConEMLGer::checkStartHour,
                       &frmConEMLGer::checkEndHour, &frmConEMLGer::checkBoxes})
        if (!replay([this, check] { return (this->*check)(); }))
            return false;
    // Date bounds need the dialect's date-time literal.
    if ((!txtInicial->clipText().trimmed().isEmpty() || !txtFinal->clipText().trimmed().isEmpty()) &&
        !MailQueryDatesSupported(DbDialect)) {
        MsgBox(kMailQueryDateNotSupported, Mb::Exclamation);
        txtInicial->setFocus();
        return false;
    }
    grdconsulta->setEnabled(false);
    grdconsulta->setVisible(false);
    return true;
}

// Read it after ValidateInput, when dates and hours stand in their full digits. Those are trimmed;
// the four texts go as typed, including blanks around them.
MailQueryFilters frmConEMLGer::filters() const
{
    MailQueryFilters f;
    f.sent = chkConcluido[0]->isChecked();
    f.received = chkConcluido[1]->isChecked();
    f.startDate = txtInicial->clipText().trimmed();
    f.endDate = txtFinal->clipText().trimmed();
    f.startHour = txtHoraInicio->clipText().trimmed();
    f.endHour = txtHoraFinal->clipText().trimmed();
    f.subject = txtAssunto->text();
    f.body = txtMensagem->text();
    f.from = txtDe->text();
    f.to = txtPara->text();
    return f;
}

// Rebuilds the grid from nothing and reads the rows into it; the result is what FillGridRows
// reports. The fixed header row is given up for the filling, and finishGrid sets it again.
bool frmConEMLGer::fillGrid(const QString& ownAddress)
{
    const MailQueryFilters f = filters();
    FlexGrid& g = *grdconsulta;
    g.setRow(0);
    g.setFixedRows(0);
    g.setFixedCols(0);
    g.setRows(1);
    g.setCols(MailCol::Count);
    ClearFormGridColWidths(1, this, MailCol::Count);
    // The columns keep their places in all three cases and only the captions change, so the code
    // that reads a cell needn't know which statuses were asked for. "<" aligns a column left, "^"
    // centres it.
    if (f.sent && f.received)
        g.setFormatString(QStringLiteral("<|<De/Para|<Assunto|^Enviado/Recebido em|<Documento|<Número|<Copia "
                                         "Oculta/Para|<Copia|<Anexo|<Anexo"));
    else if (f.received)
        g.setFormatString(
            QStringLiteral("<|<De|<Assunto|^Recebido em|<Documento|<Número|<Para|<Copia|<Anexo|<Anexo"));
    else
        g.setFormatString(
            QStringLiteral("<|<Para|<Assunto|^Enviado em|<Documento|<Número|<Copia Oculta|<Copia|<Anexo|<Anexo"));
    // Columns from Shown on get no width: they hold what the handlers read, such as the date's
    // sort key.
    for (int c = MailCol::Shown; c < MailCol::Count; ++c)
        g.setColWidth(c, 0);
    g.setRows(1);

    // Passed by reference and still empty here: the row callback below uses it, so FillGridRows
    // has to set it before the first row arrives.
    std::unique_ptr<GridFitter> fitter;
    return FillGridRows(this, fitter, [&](const std::function<int()>& nextRow) {
        return ReadMailQuery(SessionDatabase(), f, ownAddress, DbDialect, [&](const MailRowCells& cells) {
            const int row = nextRow();
            for (int c = 0; c < MailCol::Shown; ++c) {
                const int align = c == MailCol::Date ? FlexGrid::AlignCenterCenter : FlexGrid::AlignLeftCenter;
                fitter->fit(row, c, align, cells[size_t(c)]);
                g.setTextMatrix(row, c, cells[size_t(c)]);
            }
            // Stored without the fitter, which would otherwise give these hidden columns a width.
            for (int c = MailCol::Shown; c < MailCol::Count; ++c)
                g.setTextMatrix(row, c, cells[size_t(c)]);
        });
    });
}

// Call it only with a row below the header, since it makes row 1 current. The focus comes last
// because Qt gives none to a disabled or hidden widget.
void frmConEMLGer::finishGrid()
{
    FlexGrid& g = *grdconsulta;
    g.setFixedRows(1);
    g.setFixedCols(0);
    g.setRow(1);
    g.setCol(0);
    g.setEnabled(true);
    g.setVisible(true);
    g.setFocus();
}

// Checks the filters, finds the user's own mail address, fills the grid and switches the buttons
// back on. Each early return that leaves the screen in use gives the navigation back first.
void frmConEMLGer::consultar()
{
    DisableNavButtons(this, QStringLiteral("N"));
    if (!ValidateInput()) {
        EnableNavButtons(this, QStringLiteral("N"));
        return;
    }
    QString own;
    try {
        own = ReadOwnMailAddress(SessionDatabase(), UserId);
    } catch (const AppError& e) {
        EndAfterError(e);
        return;
    }
    // The query is made for the user's own address, so without one there is nothing to look for.
    if (own.isEmpty()) {
        MsgBox(kMailQueryNoAddress, Mb::Exclamation);
        EnableNavButtons(this, QStringLiteral("N"));
        return;
    }
    // Both go off together: this is also how checkBoxes knows that a query is running.
    cmdConsultar->setEnabled(false);
    cmdImprimir->setEnabled(false);
    {
        BusyPointer busy;
        // Lets the hourglass and the disabled buttons be painted before the read holds up the
        // window. Clicks waiting in the queue are handled here too, which is why the buttons had
        // to go off before.
        QCoreApplication::processEvents();
        const QueryFill fill = FillQueryRows([&] {
            if (fillGrid(own))
                cmdImprimir->setEnabled(true);
        });
        // Leaves without touching the window any more.
        if (fill == QueryFill::Ended)
            return;
        if (fill == QueryFill::GridFull) {
            // The rows read so far stay, and can be printed.
            cmdImprimir->setEnabled(true);
            // With the header alone there is no row 1 to select, so the grid stays hidden.
            if (grdconsulta->rows() > 1)
                finishGrid();
            cmdConsultar->setEnabled(true);
            EnableNavButtons(this, QStringLiteral("N"));
            return;
        }
        finishGrid();
    }
    cmdConsultar->setEnabled(true);
    EnableNavButtons(this, QStringLiteral("N"));
}

// Sorts on a click in the title row, when the column is a visible one and at least one row stands
// below it. The direction comes from the shared toggle.
void frmConEMLGer::gridClicked(int row, int col)
{
    if (row != 0 || col < 0 || col >= MailCol::Shown || grdconsulta->rows() < 2)
        return;
    grdconsulta->setCol(col);
    // The date column is sorted by its hidden key as a number, not by the text it shows. Compared
    // as text, a day-first date would put "02/01/2024" before "15/12/2023".
    if (col == MailCol::Date)
        gSort.sort(grdconsulta, MailCol::SortKey, TitleSort::Number);
    else
        gSort.sort(grdconsulta, col, TitleSort::Text);
}

// In an attachment column it opens that file; in any other it shows the message's body. The title
// row and a row with an empty Kind, which stands for no message, do nothing.
void frmConEMLGer::gridDoubleClicked(int row, int col)
{
    const GridData& data = grdconsulta->data();
    if (row < 1 || row >= data.rows() || data.textMatrix(row, MailCol::Kind).isEmpty())
        return;
    if (col == MailCol::Attachment1 || col == MailCol::Attachment2) {
        if (data.textMatrix(row, MailCol::Attachment1).isEmpty() && data.textMatrix(row, MailCol::Attachment2).isEmpty())
            return;
        const QString path = data.textMatrix(row, col);
        // A blank attachment cell ends here instead of falling through to the body.
        if (path.trimmed().isEmpty())
            return;
        ShowMailAttachment(path);
        return;
    }
    // The row carries its own body: the viewer shows that very message's text.
    ShowMessageText(kBodyTitle, data.textMatrix(row, MailCol::Body));
}

// The grid is hidden but not emptied: its rows stay until the next query rebuilds it, so printing
// has to go off with it. The query button goes on before the focus moves to the start date, whose
// hint shows only while that button is enabled.
void frmConEMLGer::limpar()
{
    BusyPointer busy;
    cmdImprimir->setEnabled(false);
    cmdConsultar->setEnabled(true);
    grdconsulta->setEnabled(false);
    grdconsulta->setVisible(false);
    for (MaskEdBox* box : {txtInicial, txtFinal, txtHoraInicio, txtHoraFinal})
        box->setText(QString());
    replay([&] {
        chkConcluido[0]->setChecked(true);
        chkConcluido[1]->setChecked(true);
    });
    for (QLineEdit* box : {txtDe, txtPara, txtAssunto, txtMensagem})
        box->clear();
    txtInicial->setFocus();
}

// Prints one record and returns by how much the page's line count changed, not how many lines it
// wrote: after a page break within the record the two differ. A row that is blank up to its Cc
// column prints nothing and returns 0.
int frmConEMLGer::printRow(ReportPage& page, const GridData& data, int row)
{
    const int linesPerPage = page.linesPerPage();
    // The frame starts a page with its header when a record would not fit; the same
    // rule here keeps this count in step with the frame's.
    if (printLines_ + layout_.recordLines >= linesPerPage)
        printLines_ = layout_.headerLines;
    // Taken after the possible reset above, so the header of a page begun for this record isn't
    // counted as part of it.
    const int before = printLines_;
    const auto cell = [&data, row](int col) { return data.textMatrix(row, col); };
    bool blank = true;
    for (int c = 0; c <= MailCol::Cc && blank; ++c)
        blank = cell(c).trimmed().isEmpty();
    if (blank)
        return 0;
    const auto line = [&] {
        page.endLine();
        ++printLines_;
    };
    // A continuation line that would not fit starts a new page with its header.
    const auto pageCheck = [&] {
        // Keeps the last line of the page free: with 60 lines a continuation still goes out at a
        // count of 58, while at 59 it moves to a new page. The count then restarts from what the
        // header took.
        if (printLines_ + 1 >= linesPerPage) {
            Printer().newPage();
            printLines_ = page.printHeader(layout_);
        }
    };
    const QString partner = cell(MailCol::Partner);
    // Columns count from 1, and each width leaves a blank before the next field: 1 to 2, 4 to 73,
    // then 75 to 154. The titles in imprimir use the same starts, so change them together.
    page.printAt(1, inWidth(cell(MailCol::Kind), 2));
    page.printAt(4, inWidth(partner, 70));
    page.printAt(75, inWidth(cell(MailCol::Subject), 80));
    line();
    // The first 70 characters are already out. A list of 150 takes two more lines, from 70 and
    // from 140, each with its own page check.
    for (int from = 70; from < partner.size(); from += 70) {
        pageCheck();
        page.printAt(4, inWidth(partner.mid(from), 70));
        line();
    }
    const QString other = cell(MailCol::OtherList);
    // Fills columns 12 to 136, leaving one blank before the date at 138. Characters 126 to 250 go
    // on a second line below.
    page.printAt(12, inWidth(other, 125));
    page.printAt(138, cell(MailCol::Date));
    line();
    if (other.size() > 125) {
        pageCheck();
        page.printAt(12, inWidth(other.mid(125), 125));
        line();
    }
    const QString cc = cell(MailCol::Cc);
    if (!cc.trimmed().isEmpty()) {
        page.printAt(1, QStringLiteral("    COPIA  "));
        page.printAt(12, inWidth(cc, 125));
        line();
        if (cc.size() > 125) {
            pageCheck();
            page.printAt(12, inWidth(cc.mid(125), 125));
            line();
        }
    }
    if (!cell(MailCol::Document).trimmed().isEmpty() || !cell(MailCol::Number).trimmed().isEmpty()) {
        page.printAt(12, QStringLiteral("DOCUMENTO: ") + cell(MailCol::Document) + QStringLiteral(" NÚMERO: ") +
                             cell(MailCol::Number));
        line();
    }
    for (int c : {MailCol::Attachment1, MailCol::Attachment2}) {
        if (c == MailCol::Attachment2 && cell(MailCol::Attachment1).trimmed().isEmpty())
            break;
        if (cell(c).trimmed().isEmpty())
            continue;
        page.printAt(1, QStringLiteral("    ANEXO  "));
        // 144 characters from column 12 end at 155, the full width of the title lines.
        page.printAt(12, inWidth(cell(c), 144));
        line();
    }
    // The blank line between records; it counts among the record's lines.
    line();
    return printLines_ - before;
}

// Validates as a query does, then prints the rows the grid holds. The header is worded from the
// filters as they stand now.
void frmConEMLGer::imprimir()
{
    DisableNavButtons(this, QStringLiteral("N"));
    if (!ValidateInput()) {
        EnableNavButtons(this, QStringLiteral("N"));
        cmdFim->setFocus();
        return;
    }
    // ValidateInput has just hidden the grid. It is shown again but kept disabled, so a click
    // can't sort the rows while they are being printed.
    grdconsulta->setEnabled(false);
    grdconsulta->setVisible(true);

    const MailQueryFilters f = filters();
    ReportLayout layout;
    layout.menuItem = kMenuItem;
    layout.title = f.sent && f.received ? QStringLiteral("E-MAILS ENVIADOS E RECEBIDOS")
                   : f.received         ? QStringLiteral("E-MAILS RECEBIDOS")
                                        : QStringLiteral("E-MAILS ENVIADOS");
    // From "05032024" at "0930" to "06032024" without an hour reads "REGISTRO DE: 05/03/2024 09:30
    // ATÉ 06/03/2024".
    QString range;
    if (!f.startDate.isEmpty() && !f.endDate.isEmpty())
        range = QStringLiteral("REGISTRO DE: ") + boundShown(f.startDate, f.startHour) + QStringLiteral(" ATÉ ") +
                endBoundShown(f.endDate, f.endHour);
    else if (!f.startDate.isEmpty())
        range = QStringLiteral("REGISTRO A PARTIR DE: ") + boundShown(f.startDate, f.startHour);
    else if (!f.endDate.isEmpty())
        range = QStringLiteral("REGISTRO ATÉ: ") + endBoundShown(f.endDate, f.endHour);
    else
        range = QStringLiteral("TODOS OS REGISTRO");
    // Names the text filters in use, not their contents; a filter of blanks alone counts as
    // unused.
    QString selected;
    if (!f.from.trimmed().isEmpty())
        selected += QStringLiteral(" DE ");
    if (!f.to.trimmed().isEmpty())
        selected += QStringLiteral(" PARA ");
    if (!f.subject.trimmed().isEmpty())
        selected += QStringLiteral(" ASSUNTO ");
    if (!f.body.trimmed().isEmpty())
        selected += QStringLiteral(" MENSAGEM ");
    layout.filterLines = {{{1, range},
                           {78, selected.isEmpty() ? QStringLiteral(" ")
                                                   : QStringLiteral("SELECIONADO POR") + selected}}};
    // Lays captions over a line of 155 blanks. As many blanks are replaced as the caption is long,
    // so nothing after it shifts. Columns count from 1: a caption for column 4 starts at index 3.
    // A caption has to end within the line, or it would grow longer.
    const auto titleLine = [](std::initializer_list<ReportField> fields) {
        QString text(155, u' ');
        for (const ReportField& field : fields)
            text.replace(field.column - 1, field.text.size(), field.text);
        return text;
    };
    if (f.sent && f.received)
        layout.columnTitles = {titleLine({{4, QStringLiteral("DE/PARA")}, {75, QStringLiteral("ASSUNTO")}}),
                               titleLine({{12, QStringLiteral("COPIA OCULTA/PARA")},
                                          {138, QStringLiteral("RECEBIDO/ENVIADO")}})};
    else if (f.received)
        layout.columnTitles = {titleLine({{4, QStringLiteral("DE")}, {75, QStringLiteral("ASSUNTO")}}),
                               titleLine({{12, QStringLiteral("PARA")}, {138, QStringLiteral("RECEBIDO")}})};
    else
        layout.columnTitles = {titleLine({{4, QStringLiteral("PARA")}, {75, QStringLiteral("ASSUNTO")}}),
                               titleLine({{12, QStringLiteral("COPIA OCULTA")}, {138, QStringLiteral("ENVIADO")}})};
    // printRow sets its count to this on each page the frame begins, so it has to match the lines
    // the header really takes.
    layout.headerLines = 10;
    // A record with nothing to continue: partner and subject, the other list with the date, Cc,
    // document, two attachments and the closing blank make seven. Only continuation lines of long
    // lists go beyond that, and printRow checks the page for them itself.
    layout.recordLines = 7;
    layout.orientation = 2;
    layout.yieldBetweenRecords = true;
    layout.markInterruption = true;
    // printRow gets only the page and the row, so it reads the line counts and the header from
    // this copy.
    layout_ = layout;
    // Larger than any page, so the first record takes the new-page branch in printRow and the
    // count begins at the header's lines.
    printLines_ = 9999;

    // Events are handled between records, so the window may be gone when PrintReport returns. The
    // test below has to come before any member is touched.
    QPointer<frmConEMLGer> open(this);
    printing_ = true;
    PrintReport(this, layout, grdconsulta->data(),
                [this](ReportPage& page, const GridData& data, int row) { return printRow(page, data, row); });
    if (!open)
        return;
    printing_ = false;
    // Every way out of the print, a cancelled dialog or a declined orientation too,
    // leaves the grid usable.
    grdconsulta->setEnabled(true);
}
