/*
 * Runs the life of a forecast screen, from wiring its boxes to filling its grid. The constructor
 * creates the widgets before it wires them, and finishSetUp later ties Enter to the checks. Each
 * check normalises its box and moves the focus on; consultar repeats the same checks through
 * validateInput, copies the boxes into shown_ and then calls the derived screen's fillGrid and
 * settleGrid. The button states are shared signals: a disabled cmdConsultar makes guarded fields
 * give up the focus, and an enabled cmdImprimir lets the detail box run the query again.
 */
#include "inventory/ui/DisbursementScreen.h"

#include "common/Currency.h"
#include "common/Format.h"
#include "common/SessionValues.h"
#include "common/SqlLiterals.h"
#include "common/ui/CodeLookups.h"
#include "common/ui/Currency.h"
#include "common/ui/FocusReturn.h"
#include "common/ui/GridRoutines.h"
#include "common/ui/ScreenParts.h"
#include "common/ui/ScreenRoutines.h"
#include "common/ui/SettledBoxes.h"
#include "dialogs/ui/DialogFrame.h"
#include "dialogs/ui/frmCalendar.h"
#include "dialogs/ui/frmGridAll.h"
#include "dialogs/ui/frmTabExpGrid.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MaskEdBox.h"
#include "platform/ui/MsgBox.h"
#include "stockparams/ui/StockQueryParts.h"
#include "stockparams/ui/StockScreenParts.h"

#include <QCheckBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
const QString kCurrencyHint = QStringLiteral("Informe o código da moeda para consulta, F2- Consulta Moedas");

// Shows `message`, brings the screen forward and puts the focus back in `field`.
bool Refuse(QWidget* screen, QWidget* field, const QString& message, bool* failed)
{
    MsgBox(message, Mb::Exclamation);
    screen->activateWindow();
    field->setFocus();
    *failed = true;
    // The result is false in every case, so a check can show its message, move the focus and
    // report failure in one return statement.
    return false;
}

// Leaving a field: its focus colours off, and a date field's two-digit year expanded.
class LeaveFilter : public QObject {
public:
    using QObject::QObject;
    // The type of the watched box picks the branch, so one filter object can serve date boxes and
    // plain boxes alike. A date box is left as typed when FocusFollowsWindow holds for the event.
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() == QEvent::FocusOut) {
            if (auto* box = qobject_cast<MaskEdBox*>(watched)) {
                if (!FocusFollowsWindow(e))
                    box->setText(ExpandYearDdmmyy(box->clipText()));
            } else {
                FieldLostFocus(static_cast<QWidget*>(watched));
            }
        }
        // False lets the event go on to the box, which still has to process its own loss of focus.
        return false;
    }
};
}  // namespace

QString ReportTitleLine(std::initializer_list<ReportField> titles)
{
    // Columns count from 1, so "Item" at column 11 fills indexes 10 to 13. Equal lengths are
    // swapped, which keeps the line at 155 as long as each title ends by column 155; of two
    // overlapping titles the later one wins.
    QString line(155, u' ');
    for (const ReportField& f : titles)
        line.replace(f.column - 1, f.text.size(), f.text);
    return line;
}

DisbursementScreen::DisbursementScreen(const QString& name, const QString& menuItem, const QString& emissionCaption,
                                       const QString& detailCaption, bool datesRequired)
    : RangeQueryScreen(name, menuItem), datesRequired_(datesRequired)
{
    // Must stay first: the widget pointers have no value until this call, and each line below uses
    // them.
    setUpFrameLayout(emissionCaption, detailCaption);

    OnFocusHint(txtInicial, QStringLiteral("Informe a data de inicial. F2 - Consulta Calendário."));
    OnFocusHint(txtFinal, QStringLiteral("Informe a data final. F2 - Consulta Calendário."));
    auto* leave = new LeaveFilter(this);
    txtInicial->installEventFilter(leave);
    txtFinal->installEventFilter(leave);

    // Works like guardWhileBusy with one step more: a box left blank takes the company's currency
    // again before the hint shows.
    OnGotFocus(txtMoeda, [this] {
        if (!cmdConsultar->isEnabled()) {
            setFocus();
            return;
        }
        if (txtMoeda->text().trimmed().isEmpty())
            SetSettledText(txtMoeda, CompanyCurrency);
        FieldGotFocus(txtMoeda, kCurrencyHint);
    });
    txtMoeda->installEventFilter(leave);

    // Qt sends clicked for the user's action and not for setChecked, so limpar can untick the box
    // without starting a query here.
    connect(chkDetalhe, &QCheckBox::clicked, this, [this] { detailClicked(); });
    OnEnter(chkDetalhe, [this] { detailClicked(); });
    OnPlainHint(chkDetalhe, QString());

    grdconsulta->installEventFilter(this);
}

void DisbursementScreen::finishSetUp(const QString& title)
{
    BusyPointer busy;
    // The results of the checks are dropped here because on Enter a check moves the focus itself;
    // validateInput and checkFinalDate are the callers that need them.
    OnEnter(txtInicial, [this] { checkInitialDate(); });
    OnEnter(txtFinal, [this] { checkFinalDate(); });
    OnEnter(txtMoeda, [this] { checkCurrency(); });
    wireQueryScreen(title);
    SetSettledText(txtMoeda, CompanyCurrency);
}

void DisbursementScreen::guardWhileBusy(QLineEdit* field, const QString& hint)
{
    OnGotFocus(field, [this, field, hint] {
        if (!cmdConsultar->isEnabled())
            setFocus();
        else
            FieldGotFocus(field, hint);
    });
    // The filter is a child of the field and goes with it, unlike the constructor's filter, which
    // three boxes share and the screen owns.
    field->installEventFilter(new LeaveFilter(field));
}

QString DisbursementScreen::gridHint() const
{
    return QStringLiteral("Consultando informações conforme parâmetros informados. F2-Copia seleção");
}

bool DisbursementScreen::eventFilter(QObject* watched, QEvent* e)
{
    // gridHint is virtual and asked again at each FocusIn, so an override may word the hint by the
    // current state. Leaving the grid blanks the line.
    if (watched == grdconsulta && (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut))
        lblComentario->setText(e->type() == QEvent::FocusIn ? gridHint() : QString());
    return Screen::eventFilter(watched, e);
}

// Accepts by default, so a screen without fields of its own passes this step of validateInput.
bool DisbursementScreen::checkOwnFields() { return true; }

void DisbursementScreen::chooseRange(QWidget* control)
{
    if (control == txtInicial || control == txtFinal)
        OpenCalendar(static_cast<MaskEdBox*>(control));
    else if (control == txtMoeda)
        OpenCodeChooser(QStringLiteral("Selecione uma Moeda"), CurrencyChooserSql());
}

// ---- Checks ---------------------------------------------------------------------------

bool DisbursementScreen::readDate(MaskEdBox* box, bool* failed)
{
    // The year is expanded before the zeros are added: 050326 padded first would become 00050326
    // and lose its day.
    const QString typed = ExpandYearDdmmyy(box->clipText().trimmed());
    // Laid out as "00/00/0000": fewer digits are zeros on the left.
    const QDate date = ParseDate(PadLeftZeros(typed, 8), QStringLiteral("DDMMYYYY"));
    if (!date.isValid())
        return Refuse(this, box, QStringLiteral("Data inválida, formato incorreto."), failed);
    box->setText(FormatDate(date, QStringLiteral("DDMMYYYY")));
    *failed = false;
    return true;
}

bool DisbursementScreen::checkInitialDate()
{
    // A blank date passes as an open bound unless datesRequired_ is set; anything typed must
    // parse, and readDate then leaves it in the box as eight digits.
    if (txtInicial->clipText().trimmed().isEmpty()) {
        if (datesRequired_)
            return Refuse(this, txtInicial, QStringLiteral("Data inválida, deverá ser informada."), &initialFailed_);
        initialFailed_ = false;
    } else if (!readDate(txtInicial, &initialFailed_)) {
        return false;
    }
    if (!validating())
        txtFinal->setFocus();
    return true;
}

bool DisbursementScreen::checkFinalDate()
{
    // Shared by both successful ends of the check. While validateInput replays the checks the
    // focus must stay where it is, so nothing moves then.
    const auto moveOn = [this] {
        if (validating())
            return;
        // The first of the screen's own fields after the dates, else the currency.
        (afterDates_ ? afterDates_ : txtMoeda)->setFocus();
    };
    // A blank final date that is allowed ends the check here, without a look at the initial date.
    if (txtFinal->clipText().trimmed().isEmpty()) {
        if (datesRequired_)
            return Refuse(this, txtFinal, QStringLiteral("Data inválida, deverá ser informada."), &finalFailed_);
        finalFailed_ = false;
        moveOn();
        return true;
    }
    if (!readDate(txtFinal, &finalFailed_))
        return false;
    // With optional dates and a blank initial one there is nothing to compare, and the final date
    // stands alone. Otherwise the initial date is checked again, as it may have been typed and
    // left without Enter; replay keeps that check from moving the focus.
    if (datesRequired_ || !txtInicial->clipText().trimmed().isEmpty()) {
        if (!replay([this] { return checkInitialDate(); }))
            return false;
        // Both boxes have passed readDate by now, so both texts parse. Equal dates are accepted as
        // a range of one day; 05032026 to 04032026 is refused.
        const QDate first = ParseDate(txtInicial->clipText(), QStringLiteral("DDMMYYYY"));
        const QDate last = ParseDate(txtFinal->clipText(), QStringLiteral("DDMMYYYY"));
        if (last < first)
            return Refuse(this, txtFinal, QStringLiteral("Data Final deve ser maior ou igual a data inicial"),
                          &finalFailed_);
    }
    moveOn();
    return true;
}

bool DisbursementScreen::checkCurrency()
{
    if (txtMoeda->text().trimmed().isEmpty())
        return Refuse(this, txtMoeda, QStringLiteral("Moeda inválida, não pode estar em branco"), &currencyFailed_);
    // The apostrophes are blanked in the box itself, so the code looked up here is the one the
    // user sees and the one consultar later stores in shown_.
    BlankQuotesIn(txtMoeda);
    if (!CurrencyExists(SettledText(txtMoeda, kCurrencyWidth)))
        return Refuse(this, txtMoeda, QStringLiteral("Moeda não cadastrada. Verifique e corrija"), &currencyFailed_);
    currencyFailed_ = false;
    if (!validating())
        FocusFirstEnabled({cmdConsultar, cmdFim});
    return true;
}

bool DisbursementScreen::validateInput()
{
    // The order is that of the fields on the screen, and the first failure stops the chain, so one
    // message appears and the focus stays in the field at fault.
    return replay([this] { return checkInitialDate(); }) && replay([this] { return checkFinalDate(); }) &&
           replay([this] { return checkOwnFields(); }) && replay([this] { return checkCurrency(); });
}

// ---- Query ----------------------------------------------------------------------------

QString DisbursementScreen::StoredDate(const QString& ddmmyyyy)
{
    // Cuts by position and so needs all eight digits: 05032026 gives 2026, 03 and 05, joined as
    // 20260305, a form whose text order is date order.
    const QString d = ddmmyyyy.trimmed();
    return d.isEmpty() ? QString() : d.mid(4, 4) + d.mid(2, 2) + d.left(2);
}

void DisbursementScreen::prepareGrid(int cols)
{
    FlexGrid* grid = grdconsulta;
    grid->setEnabled(false);
    grid->setVisible(false);
    grid->setRows(1);
    // No row is fixed while the title row is the only one left; settleGrid sets the fixed rows
    // once the data is in.
    grid->setFixedRows(0);
    grid->setFixedCols(0);
    grid->setCols(cols);
    grid->setRow(0);
    grid->setCol(0);
    ClearFormGridColWidths(1, this, cols);
}

void DisbursementScreen::stretchColumn(int stretchColumn, int lastShownColumn)
{
    FlexGrid* grid = grdconsulta;
    // Works in twips, with 400 held back from the grid's width. With room 9600, shown columns
    // totalling 8000 and a stretched column of 2000, that column becomes 3600. Columns that
    // already fill the room keep their widths.
    const int room = FlexGrid::pixelsToTwips(grid->width()) - 400;
    int used = 0;
    for (int c = 0; c <= lastShownColumn; ++c)
        used += grid->colWidth(c);
    if (used < room)
        grid->setColWidth(stretchColumn, grid->colWidth(stretchColumn) + room - used);
}

void DisbursementScreen::consultar()
{
    RunStockQuery(
        this, [this] { return validateInput(); },
        [this] {
            // The checks have rewritten the dates as eight digits by now, which is the form
            // StoredDate cuts up.
            shown_ = {txtInicial->clipText().trimmed(), txtFinal->clipText().trimmed(), SettledText(txtMoeda, kCurrencyWidth),
                      chkDetalhe->isChecked()};
            return fillGrid();
        },
        [this] { settleGrid(); });
}

void DisbursementScreen::detailClicked()
{
    if (validating())
        return;
    // Printing is enabled when there is a result, so the change is shown at once by a new query;
    // without one the user is sent to the first date.
    if (cmdImprimir->isEnabled())
        consultar();
    else
        txtInicial->setFocus();
}

void DisbursementScreen::geraArq() { OpenGridExport(this, exportMinimumRows()); }

void DisbursementScreen::limpar()
{
    DisableQueryButtons(this, QStringLiteral("N"));
    grdconsulta->setEnabled(false);
    grdconsulta->setVisible(false);
    txtInicial->clear();
    txtFinal->clear();
    resetOwn();
    SetSettledText(txtMoeda, CompanyCurrency);
    // Has to be on again before the user goes on, because the currency box and the guarded fields
    // refuse the focus while it is disabled.
    cmdConsultar->setEnabled(true);
    replay([&] { chkDetalhe->setChecked(false); });
    txtInicial->setFocus();
}
