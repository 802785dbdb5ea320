/*
 * Queries, shows, prints and exports projected stock for the ranges, limit date and balance
 * choices on the screen. Querying and printing both start with validateInput, which settles the
 * code boxes and replays the checks that also run when Enter is pressed in a field; currentFilters
 * then reads the boxes. While checks are replayed, validating() keeps them from moving the focus
 * or starting a query. Once a result can be printed, changing a sign box or a balance option runs
 * the query again.
 */
#include "virtualstock/ui/frmGemQXAnv.h"

#include "common/CodeRanges.h"
#include "common/Format.h"
#include "common/SessionValues.h"
#include "common/SqlLiterals.h"
#include "common/ui/CodeLookups.h"
#include "common/ui/FocusReturn.h"
#include "common/ui/GridRoutines.h"
#include "common/ui/RangeBoxes.h"
#include "common/ui/ScreenParts.h"
#include "common/ui/ScreenRoutines.h"
#include "common/ui/SettledBoxes.h"
#include "dialogs/ui/DialogFrame.h"
#include "dialogs/ui/frmBuscaItem.h"
#include "dialogs/ui/frmCalendar.h"
#include "dialogs/ui/frmGridAll.h"
#include "dialogs/ui/frmTabExpGrid.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MaskEdBox.h"
#include "platform/ui/MsgBox.h"
#include "stockparams/StockAnalysis.h"
#include "stockparams/ui/StockQueryParts.h"
#include "stockparams/ui/StockScreenParts.h"

#include <QCheckBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

frmGemQXAnv::frmGemQXAnv() : Screen(QStringLiteral("frmGemQXAnv"))
{
    BusyPointer busy;
    setEscapeCloses(false);
    // Has to come first: it creates the widgets that the rest of the constructor wires.
    setUpLayout();

    OnFocusHint(txtEntregaFinal, QStringLiteral("Informe a data limite para consulta. F2 - Consulta Calendário."));
    txtEntregaFinal->installEventFilter(this);
    WireBalanceSignBoxes(this, chkOpcao, [this] { signRule(); });
    // Slot 1 of the array is null, so the loops name the four used indexes instead of counting
    // from 0 to 4.
    for (int i : {0, 2, 3, 4}) {
        QRadioButton* option = optOpcao[i];
        OnPlainHint(option, QString());
        // Only the option the user chose acts, not the one it unticks.
        connect(option, &QRadioButton::clicked, this, [this, i] { optionClicked(i); });
        // Enter goes through click(), which emits clicked, so keyboard and mouse reach
        // optionClicked by the same path.
        OnEnter(option, [option] { option->click(); });
    }
    // setChecked does not emit clicked, so setting the default option here starts no query.
    optOpcao[0]->setChecked(true);

    // The order is the order Enter follows. The loop below covers indexes 0 to 7, so the last code
    // box, at 7, passes the focus to txtLeadTimeInicial at 8; from there on the checks decide
    // where the focus goes.
    const QList<QWidget*> fields = {txtFamiliaInicial,    txtFamiliaFinal,     txtProdutoInicial,
                                    txtProdutoFinal,      txtPlanejadorInicial, txtPlanejadorFinal,
                                    txtProcedenciaInicial, txtProcedenciaFinal, txtLeadTimeInicial,
                                    txtLeadTimeFinal,     txtEntregaFinal};
    // The code boxes take their text as typed; Enter moves on.
    for (int i = 0; i < 8; ++i)
        OnEnter(fields[i], [next = fields[i + 1]] { next->setFocus(); });
    OnEnter(txtLeadTimeInicial, [this] { checkLeadTimeInicial(); });
    OnEnter(txtLeadTimeFinal, [this] { checkLeadTimeFinal(); });
    OnEnter(txtEntregaFinal, [this] { checkEntregaFinal(); });

    connect(cmdConsultar, &QPushButton::clicked, this, [this] { consultar(); });
    connect(cmdImprimir, &QPushButton::clicked, this, [this] { imprimir(); });
    connect(cmdGeraArq, &QPushButton::clicked, this, [this] { geraArq(); });
    connect(cmdLimpar, &QPushButton::clicked, this, [this] { limpar(); });
    connect(cmdFim, &QPushButton::clicked, this, &QWidget::close);
    connect(grdconsulta, &FlexGrid::doubleClicked, this,
            [this](int row, int) { HandOffProjectedStockRow(this, row, QStringLiteral("frmGemQXAvv")); });
    PreviewKeys(this, [this](QWidget* control, QKeyEvent* k) { return previewKey(control, k); });

    cmdConsultar->setEnabled(true);
    setSessionCaption(QStringLiteral("Analise de Estoque Virtual"), CaptionCompany::First15OfName);
    // Read once: the family chooser and the query use this same unit for as long as the screen
    // lives.
    unit_ = GetSystemUnit();
}

bool frmGemQXAnv::eventFilter(QObject* watched, QEvent* e)
{
    // A two-digit year gets its century as the date box is left.
    if (watched == txtEntregaFinal && e->type() == QEvent::FocusOut && !FocusFollowsWindow(e))
        txtEntregaFinal->setText(ExpandYearDdmmyy(txtEntregaFinal->clipText()));
    // A sign box shows its hint like a field; while a query or a print runs
    // ("&Consultar" off) the screen takes the focus instead.
    for (QCheckBox* box : chkOpcao) {
        // Events of other widgets fall through every pass of the loop and reach the base class
        // untouched.
        if (watched != box)
            continue;
        if (e->type() == QEvent::FocusIn) {
            if (cmdConsultar->isEnabled())
                FieldGotFocus(box, QStringLiteral("Selecione a opção a consultar"));
            else
                setFocus();
        } else if (e->type() == QEvent::FocusOut) {
            FieldLostFocus(box);
        }
    }
    // The handling above only reacts to the events; whether one is consumed is left to the base
    // class.
    return Screen::eventFilter(watched, e);
}

bool frmGemQXAnv::previewKey(QWidget* control, QKeyEvent* k)
{
    // Each entry ties a key to the boxes it works in and the chooser it opens, so a new lookup
    // needs only a new entry. The family list is narrowed by company and unit, as the query is.
    return HandleChooserKeys(control, k, {.menuItem = kMenuItem, .grids = {grdconsulta}, .choices =
        {{Qt::Key_F2, {txtFamiliaInicial, txtFamiliaFinal},
          [this](QWidget*) {
              OpenCodeChooser(QStringLiteral("Selecione uma Família de Materiais"),
                              VirtualStockFamilyChooserSql(CompanyCode, unit_));
          }},
         {Qt::Key_F2, {txtProdutoInicial, txtProdutoFinal},
          [](QWidget* box) {
              OpenItemLookup({.emEstqV = true});
              // The focus is put back on the box that asked, which may be either end of the item
              // range.
              box->setFocus();
          }},
         {Qt::Key_F2, {txtPlanejadorInicial, txtPlanejadorFinal},
          [](QWidget*) { OpenCodeChooser(QStringLiteral("Selecione um Planejador"), PlannerChooserSql()); }},
         {Qt::Key_F2, {txtProcedenciaInicial, txtProcedenciaFinal},
          [](QWidget*) { OpenCodeChooser(QStringLiteral("Selecione uma Procedência"), StockProcedenciaChooserSql()); }},
         {Qt::Key_F2, {txtEntregaFinal}, [this](QWidget*) { OpenCalendar(txtEntregaFinal); }}}});
}

// An empty box becomes 0, the open lower end. Other text goes through CheckLeadTime, which gives
// either a notice, shown as a refusal, or the value to write back.
bool frmGemQXAnv::checkLeadTimeInicial()
{
    if (txtLeadTimeInicial->text().trimmed().isEmpty()) {
        txtLeadTimeInicial->setText(QStringLiteral("0"));
        return true;
    }
    const FilterCheck check = CheckLeadTime(txtLeadTimeInicial->text());
    if (!check.notice.isEmpty())
        return RefuseField(this, txtLeadTimeInicial, check.notice.message());
    txtLeadTimeInicial->setText(check.value);
    // The focus moves on only when the user pressed Enter here, not when the check is replayed by
    // validateInput or checkLeadTimeFinal.
    if (!validating())
        txtLeadTimeFinal->setFocus();
    return true;
}

bool frmGemQXAnv::checkLeadTimeFinal()
{
    // Empty means no upper end: 9999 is the largest number the four-character box can hold, so the
    // order test below is not needed for it.
    if (txtLeadTimeFinal->text().trimmed().isEmpty()) {
        txtLeadTimeFinal->setText(QStringLiteral("9999"));
        return true;
    }
    const FilterCheck check = CheckLeadTime(txtLeadTimeFinal->text());
    if (!check.notice.isEmpty())
        return RefuseField(this, txtLeadTimeFinal, check.notice.message());
    txtLeadTimeFinal->setText(check.value);
    // The lower box may still hold unchecked text if the user skipped it, so its check runs first
    // and the order test compares two checked values.
    if (!replay([this] { return checkLeadTimeInicial(); }))
        return false;
    if (!RangeBoxesInOrder(this, {{txtLeadTimeInicial->text(), txtLeadTimeFinal->text(), kLeadTimeOrder,
                                   txtLeadTimeFinal}}))
        return false;
    if (!validating())
        txtEntregaFinal->setFocus();
    return true;
}

bool frmGemQXAnv::checkEntregaFinal()
{
    const FilterCheck check = CheckLimitDate(txtEntregaFinal->clipText());
    if (!check.notice.isEmpty())
        return RefuseField(this, txtEntregaFinal, check.notice.message());
    // Written back before the comparison with today, so a refused date stays in the box in its
    // checked form for the user to correct.
    txtEntregaFinal->setText(check.value);
    // The value is day, month and four-digit year without separators: 05032025 is read as 5 March
    // 2025. The balance option is part of the rule that follows, so a date accepted earlier is
    // tested again by validateInput after the option changes.
    const QDate limit = ParseDate(check.value, QStringLiteral("DDMMYYYY"));
    // Today is allowed: the dates are compared, not the server's time of day.
    if (!LimitDateAllowed(limit, option(), GetServerNow().date()))
        return RefuseField(this, txtEntregaFinal, kLimitDateBeforeToday);
    if (!validating())
        cmdConsultar->setFocus();
    return true;
}

bool frmGemQXAnv::signRule()
{
    // With both signs off no final balance could qualify, so the rule refuses and returns the
    // focus to the first box.
    if (!chkOpcao[0]->isChecked() && !chkOpcao[1]->isChecked()) {
        MsgBox(QStringLiteral("Pelo menos uma opção deverá ser escolhida"), Mb::Exclamation);
        chkOpcao[0]->setFocus();
        return false;
    }
    // An enabled print button stands for a result on screen that must follow the new choice. The
    // validating() test also stops a loop: consultar validates, validation replays this rule, and
    // the rule would call consultar again.
    if (!validating() && cmdImprimir->isEnabled())
        consultar();
    return true;
}

void frmGemQXAnv::optionClicked(int index)
{
    // Replayed changes and clicks that leave the option unticked are ignored. After that, a
    // printable result is queried again; with none yet, the focus goes to the query button, unless
    // that is off.
    if (validating() || !optOpcao[index]->isChecked())
        return;
    if (cmdImprimir->isEnabled())
        consultar();
    else if (cmdConsultar->isEnabled())
        cmdConsultar->setFocus();
}

BalanceOption frmGemQXAnv::option() const
{
    // The index is cast straight to the enum, so slots 2, 3 and 4 must keep the values of their
    // options. Option 0 and no option at all both give NoRestriction, which is why validateInput
    // tests separately that something is ticked.
    for (int i : {2, 3, 4})
        if (optOpcao[i]->isChecked())
            return BalanceOption(i);
    return BalanceOption::NoRestriction;
}

bool frmGemQXAnv::validateInput()
{
    // Each box as the query takes it: apostrophes made blanks, blank-padded to its width.
    for (QLineEdit* box : {txtFamiliaInicial, txtFamiliaFinal, txtProdutoInicial, txtProdutoFinal,
                           txtPlanejadorInicial, txtPlanejadorFinal, txtProcedenciaInicial, txtProcedenciaFinal})
        BlankQuotesIn(box);
    // Taken after the boxes are settled, and only its code ranges are used here: the lead times
    // and the date have not been checked yet at this point.
    const MaterialFamilyFilters f = currentFilters();
    // The item's refusal leaves the focus where it is.
    if (!RangeBoxesInOrder(this, {{f.familyFrom, f.familyTo, kFamilyRangeRefused, txtFamiliaFinal},
                                  {f.itemFrom, f.itemTo, kItemRangeRefusedShort, nullptr},
                                  {f.plannerFrom, f.plannerTo, kPlannerRangeRefused, txtPlanejadorInicial},
                                  {f.originFrom, f.originTo, kOriginRangeRefused, txtProcedenciaInicial}}))
        return false;
    // The chain stops at the first refusal, so the user gets one message at a time and the focus
    // stays with the field it concerns.
    if (!replay([this] { return checkLeadTimeInicial(); }) || !replay([this] { return checkLeadTimeFinal(); }) ||
        !replay([this] { return checkEntregaFinal(); }) || !replay([this] { return signRule(); }))
        return false;
    for (int i : {0, 2, 3, 4})
        if (optOpcao[i]->isChecked())
            return true;
    return RefuseField(this, optOpcao[0], QStringLiteral("Uma opção deverá ser selecionada. Verifique e corrija"));
}

MaterialFamilyFilters frmGemQXAnv::currentFilters() const
{
    MaterialFamilyFilters f;
    // The codes padded to their widths, as the statements take them.
    f.familyFrom = SettledText(txtFamiliaInicial, 10);
    f.familyTo = SettledText(txtFamiliaFinal, 10);
    f.itemFrom = SettledText(txtProdutoInicial, 16);
    f.itemTo = SettledText(txtProdutoFinal, 16);
    f.plannerFrom = SettledText(txtPlanejadorInicial, 2);
    f.plannerTo = SettledText(txtPlanejadorFinal, 2);
    f.originFrom = SettledText(txtProcedenciaInicial, 1);
    f.originTo = SettledText(txtProcedenciaFinal, 1);
    f.leadTimeFrom = txtLeadTimeInicial->text();
    f.leadTimeTo = txtLeadTimeFinal->text();
    // Expects the eight-digit form that checkEntregaFinal writes back, so the check has to run
    // before the date is read.
    f.limit = ParseDate(txtEntregaFinal->clipText(), QStringLiteral("DDMMYYYY"));
    f.negative = chkOpcao[0]->isChecked();
    f.positive = chkOpcao[1]->isChecked();
    f.option = option();
    return f;
}

void frmGemQXAnv::consultar()
{
    // Three steps are handed over: validate, fill, complete. The filters are read inside the fill
    // step, so they hold the values validation wrote back, and each line goes to the grid through
    // the sink.
    RunStockQuery(
        this, [this] { return validateInput(); },
        [this] {
            PrepareProjectedStockGrid(this);
            return FillProjectedStockGrid(this, [this](const ProjectedLineSink& line) {
                return ReadMaterialFamilyProjectedStock(SessionDatabase(), CompanyCode, unit_, currentFilters(),
                                                        DbDialect, line);
            });
        },
        [this] { CompleteProjectedStockGrid(this); });
}

void frmGemQXAnv::imprimir()
{
    // The buttons go off before validation, so a refusal has to switch them on again before
    // leaving.
    DisableNavButtons(this, QStringLiteral("N"));
    if (!validateInput()) {
        EnableNavButtons(this, QStringLiteral("N"));
        cmdFim->setFocus();
        return;
    }
    // The codes print as the query takes them, padded to their widths.
    const auto range = [](const QString& from, const QString& to) { return from + QStringLiteral(" ATÉ ") + to; };
    const MaterialFamilyFilters f = currentFilters();
    QString signs = QStringLiteral(" TODOS");
    if (!chkOpcao[1]->isChecked())
        signs = QStringLiteral(" NEGATIVO");
    else if (!chkOpcao[0]->isChecked())
        signs = QStringLiteral(" POSITIVO");
    QString selection = QStringLiteral(" SEM RESTRIÇÕES");
    switch (option()) {
    case BalanceOption::NoRestriction: break;
    case BalanceOption::AboveMaximum: selection = QStringLiteral(" ACIMA DO ESTOQUE MÁXIMO"); break;
    case BalanceOption::BelowMinimum: selection = QStringLiteral(" MENOR QUE O ESTOQUE MÍNIMO"); break;
    case BalanceOption::ReorderPoint: selection = QStringLiteral(" MENOR QUE O PONTO DE RESSUPRIMENTO"); break;
    }
    ReportLayout layout;
    layout.menuItem = kMenuItem;
    layout.title = QStringLiteral("ANALISE DE ESTOQUE VIRTUAL");
    layout.headerLines = 13;
    // Each entry is a start column and a text. The family text starts at 35 and takes 25
    // characters of label plus 26 of range (10, 5, 10 and a blank), ending at 85, clear of the
    // next text at 92. The planner label is padded to the same 25 so the values line up.
    layout.filterLines = {
        {{1, QStringLiteral("DATA LIMITE: ") + txtEntregaFinal->maskedText()},
         {35, QStringLiteral("FAMÍLIA DE MATERIAIS DE: ") + range(f.familyFrom, f.familyTo) + u' '},
         {92, QStringLiteral("PRODUTO     DE: ") + range(f.itemFrom, f.itemTo)}},
        {{35, QStringLiteral("PLANEJADOR           DE: ") + range(f.plannerFrom, f.plannerTo) + u' '},
         {92, QStringLiteral("PROCEDÊNCIA DE: ") + range(f.originFrom, f.originTo) + u' '}},
        {{1, QStringLiteral("SELEÇÃO DE SALDO: ") + signs + selection}},
    };
    PrintProjectedStock(this, layout);
}

void frmGemQXAnv::limpar()
{
    DisableQueryButtons(this, QStringLiteral("N"));
    // The old rows are only hidden and disabled here, not removed.
    grdconsulta->setEnabled(false);
    grdconsulta->setVisible(false);
    txtEntregaFinal->clear();
    txtFamiliaInicial->clear();
    // The upper ends get the same fill of Z that setUpLayout starts them with, one for each
    // character of the box, so a cleared screen selects as widely as a new one.
    txtFamiliaFinal->setText(QStringLiteral("ZZZZZZZZZZ"));
    txtProdutoInicial->clear();
    txtProdutoFinal->setText(QStringLiteral("ZZZZZZZZZZZZZZZZ"));
    txtPlanejadorInicial->clear();
    txtPlanejadorFinal->setText(QStringLiteral("ZZ"));
    txtProcedenciaInicial->clear();
    txtProcedenciaFinal->setText(QStringLiteral("Z"));
    // The start values are set without running a query; the lead times stay.
    replay([this] {
        chkOpcao[0]->setChecked(true);
        chkOpcao[1]->setChecked(true);
        optOpcao[0]->setChecked(true);
    });
    // The query must be possible again after the buttons were switched off above.
    cmdConsultar->setEnabled(true);
    txtFamiliaInicial->setFocus();
}

void frmGemQXAnv::geraArq() { OpenGridExport(this); }
