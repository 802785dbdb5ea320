/*
 * Checks a first and a last month typed into two boxes and steers the focus between them. Each
 * check reads its box's digits as a month and writes the month back in uniform digits; the final
 * check first replays the initial one, because the order and length of the range depend on both.
 * The check before a query runs the same two checks in replay, where they leave out prefilling and
 * moving on. The months aren't stored: the accessors read them from the boxes again.
 */
#include "purchasestats/ui/MonthPeriodFields.h"

#include "common/SessionValues.h"
#include "common/ui/ErrorBox.h"
#include "common/ui/Screen.h"
#include "dialogs/ui/frmGridAll.h"
#include "platform/ui/MaskEdBox.h"
#include "platform/ui/MsgBox.h"
#include "purchasestats/MonthlyPurchaseStats.h"
#include "stockparams/ui/StockScreenParts.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace {
MaskEdBox* MonthBox(Screen* screen, const char16_t* name, const QString& hint)
{
    auto* box = new MaskEdBox(QStringLiteral("##/####"), screen);
    box->setObjectName(QString::fromUtf16(name));
    FitWidthTo(box, QStringLiteral("00/0000"));
    OnFocusHint(box, hint);
    return box;
}
}  // namespace

MonthPeriodFields::MonthPeriodFields(Screen* screen, QPushButton* consultar, FinalMonth rule, const QString& order)
    : QObject(screen), screen_(screen), consultar_(consultar), rule_(rule), order_(order)
{
    lblMesInicial = new QLabel(QStringLiteral("Mês Inicial"), screen);
    lblMesInicial->setObjectName(QStringLiteral("lblMesInicial"));
    txtEntregaInicial = MonthBox(screen, u"txtEntregaInicial",
                                 QStringLiteral("Informe o período inicial (mês/ano). F2 - Consulta período"));
    lblMesFinal = new QLabel(QStringLiteral("Mês Final"), screen);
    lblMesFinal->setObjectName(QStringLiteral("lblMesFinal"));
    txtEntregaFinal =
        MonthBox(screen, u"txtEntregaFinal", QStringLiteral("Informe o período final (mês/ano). F2 - Consulta período"));
    OnEnter(txtEntregaInicial, [this] { checkInitial(); });
    OnEnter(txtEntregaFinal, [this] { checkFinal(); });
}

// `month` is set only on success. On failure the notice is shown and the focus returns to the box.
bool MonthPeriodFields::checkMonth(MaskEdBox* box, QDate* month)
{
    const Outcome<QDate> reading = ReadMonthDigits(box->clipText());
    if (!reading.notice.isEmpty()) {
        ShowNotice(reading.notice);
        box->setFocus();
        return false;
    }
    box->setText(MonthDigits(reading.value));
    *month = reading.value;
    return true;
}

bool MonthPeriodFields::checkInitial()
{
    QDate month;
    // Set anew on each run, so a check that passes clears an earlier failure.
    initialFailed_ = !checkMonth(txtEntregaInicial, &month);
    if (initialFailed_)
        return false;
    // Without this condition, the replay from checkFinal would overwrite the final month just
    // typed and move the focus.
    if (!screen_->validating()) {
        // The proposal crosses the year end: 12/2024 puts 01/2025 into the final box.
        if (!next_)
            txtEntregaFinal->setText(MonthDigits(month.addMonths(1)));
        txtEntregaFinal->setFocus();
    }
    return true;
}

bool MonthPeriodFields::checkFinal()
{
    // Taken before the replay below, so the focus moves at the end depend on how this check itself
    // was called.
    const bool wasValidating = screen_->validating();
    QDate last;
    finalFailed_ = !checkMonth(txtEntregaFinal, &last);
    if (finalFailed_)
        return false;
    // When the initial month fails here, initialFailed_ is set while finalFailed_ stays false,
    // which tells the two boxes apart.
    const bool initialPassed = screen_->replay([&] { return checkInitial(); });
    if (!initialPassed)
        return false;
    const QDate first = initialMonth();
    // With 03/2024 in both boxes, Later refuses the range and LaterOrEqual accepts it.
    const bool outOfOrder = rule_ == FinalMonth::Later ? last <= first : last < first;
    QString refusal;
    if (outOfOrder)
        refusal = order_;
    else if (MonthSpan(first, last) > kMaxStatisticsMonths)
        // The statistics hold no more months than that.
        refusal = kPeriodTooLong;
    // The month itself was readable, but a refused range still counts as a failure of the final
    // box.
    if (!refusal.isEmpty()) {
        MsgBox(refusal, Mb::Exclamation);
        txtEntregaFinal->setFocus();
        finalFailed_ = true;
        return false;
    }
    // A chained control takes precedence over the query button; if there is none and the button is
    // disabled, the focus isn't moved.
    if (!wasValidating && next_)
        next_->setFocus();
    else if (!wasValidating && consultar_->isEnabled())
        consultar_->setFocus();
    return true;
}

bool MonthPeriodFields::validate()
{
    // Stops at the first box that fails, so the user gets one message at a time.
    const bool initialPassed = screen_->replay([&] { return checkInitial(); });
    if (!initialPassed)
        return false;
    return screen_->replay([this] { return checkFinal(); });
}

bool MonthPeriodFields::choosePeriod(QWidget* control)
{
    auto* box = control == txtEntregaInicial ? txtEntregaInicial
                : control == txtEntregaFinal ? txtEntregaFinal
                                             : nullptr;
    // The return value says whether the control was a month box, not whether a period was chosen.
    if (!box)
        return false;
    // The chooser writes "YYYY/MM"; its Enter is queued, so the box's check runs on the
    // month turned around. Closed without a choice, the box keeps what it held.
    if (OpenCodeChooser(QStringLiteral("Selecione um Período a Consultar"),
                        chooserSql_ ? chooserSql_() : PeriodChooserSql(DbDialect)))
        box->setText(ChosenPeriodAsMonth(box->clipText()));
    box->setFocus();
    return true;
}

void MonthPeriodFields::chainTo(QWidget* next, std::function<QString()> chooserSql)
{
    // A non-null `next` also switches off the final month's prefilling in checkInitial; an empty
    // `chooserSql` leaves the chooser on the default statement.
    next_ = next;
    chooserSql_ = std::move(chooserSql);
}

void MonthPeriodFields::clear()
{
    // Empties the boxes alone; the failure flags keep their state until the next check.
    txtEntregaInicial->clear();
    txtEntregaFinal->clear();
}

void MonthPeriodFields::placeIn(QGridLayout* layout, int column)
{
    layout->addWidget(lblMesInicial, 0, column);
    layout->addWidget(txtEntregaInicial, 1, column);
    layout->addWidget(lblMesFinal, 0, column + 1);
    layout->addWidget(txtEntregaFinal, 1, column + 1);
}

// The reading's notice is dropped here, so the result is meant for use after the checks have
// passed.
QDate MonthPeriodFields::initialMonth() const { return ReadMonthDigits(txtEntregaInicial->clipText()).value; }
QDate MonthPeriodFields::finalMonth() const { return ReadMonthDigits(txtEntregaFinal->clipText()).value; }
int MonthPeriodFields::months() const { return MonthSpan(initialMonth(), finalMonth()); }
