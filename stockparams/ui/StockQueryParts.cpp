/*
 * Supplies the controls and the query cycle that stock query screens build on. Options and code
 * ranges are read by filters() at the moment of the call; nothing is cached. RunStockQuery,
 * clearQuery and the option handlers find the buttons and the grid by object name, so these must
 * exist under the expected names before a handler runs. Whether cmdImprimir is enabled serves as
 * shared state: while it is on, a changed option runs the query again, and while it is off, the
 * change just waits for "&Consultar".
 */
#include "stockparams/ui/StockQueryParts.h"
#include "common/ui/SettledBoxes.h"
#include "stockparams/ui/StockScreenParts.h"

#include "common/CodeRanges.h"
#include "common/ui/ActiveWindow.h"
#include "common/Format.h"
#include "common/ui/GridRoutines.h"
#include "common/ui/QuerySteps.h"
#include "common/ui/RangeBoxes.h"
#include "common/ui/Screen.h"
#include "common/ui/ScreenParts.h"
#include "common/ui/ScreenRoutines.h"
#include "common/SessionValues.h"
#include "common/SqlLiterals.h"
#include "dialogs/ui/DialogFrame.h"
#include "dialogs/ui/frmGridAll.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MsgBox.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>


namespace {
// Upper ends that a new or cleared screen starts with, each filling its box (10 characters and 1).
// With the initial boxes empty, the ranges run from blanks up to these values.
const QString kFamilyLast = QStringLiteral("ZZZZZZZZZZ");
const QString kOriginLast = QStringLiteral("Z");

// The width limits the typing and sizes the box for that many W, a wide letter: 10 gives room for
// "WWWWWWWWWW".
QLineEdit* CodeBox(QWidget* screen, const char16_t* name, int width, const QString& start, const QString& hint)
{
    auto* box = new QLineEdit(start, screen);
    box->setObjectName(QString::fromUtf16(name));
    box->setMaxLength(width);
    FitWidthTo(box, QString(width, u'W'));
    OnFocusHint(box, hint);
    return box;
}

// A document box shows its hint like a field, but while "&Consultar" is off (a query or
// a print runs) the box does not keep the focus: the screen takes it, without a hint.
class DocumentBoxFocus : public QObject {
public:
    // The box is also the parent, so the filter is deleted together with the box it watches.
    DocumentBoxFocus(QCheckBox* box, Screen* screen) : QObject(box), box_(box), screen_(screen) {}
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::FocusIn) {
            // The button is looked up at each focus event, not kept, so the filter can be
            // installed before the buttons are created.
            if (RequireChild<QPushButton>(screen_, QStringLiteral("cmdConsultar"))->isEnabled())
                FieldGotFocus(box_, QStringLiteral("Selecione a opção a consultar para o consumo reservado"));
            else
                screen_->setFocus();
        } else if (e->type() == QEvent::FocusOut) {
            FieldLostFocus(box_);
        }
        // False lets the event go on to the check box, which still needs it for its own focus
        // handling.
        return false;
    }

private:
    QCheckBox* box_;
    Screen* screen_;
};
}  // namespace

StockQueryButtons MakeStockQueryButtons(Screen* screen)
{
    StockQueryButtons b{
        CommandButton(screen, QStringLiteral("cmdGeraArq"), QStringLiteral("&Gera Arq."), QString()),
        CommandButton(screen, QStringLiteral("cmdImprimir"), QStringLiteral("&Imprimir"), QString()),
        CommandButton(screen, QStringLiteral("cmdConsultar"), QStringLiteral("&Consultar"),
                      QStringLiteral("Iniciar a consulta conforme parâmetros informados")),
        CommandButton(screen, QStringLiteral("cmdLimpar"), QStringLiteral("&Limpar"), kClearHint),
        CommandButton(screen, QStringLiteral("cmdFim"), QStringLiteral("&Fim"), QStringLiteral("Termina o programa")),
    };
    // Beyond the look, this keeps the options quiet before the first query: documentsRule and
    // windowClicked start one by themselves only while cmdImprimir is enabled.
    b.cmdGeraArq->setEnabled(false);
    b.cmdImprimir->setEnabled(false);
    return b;
}

QList<QWidget*> StockQueryButtons::inOrder() const
{
    return {cmdGeraArq, cmdImprimir, cmdConsultar, cmdLimpar, cmdFim};
}

FlexGrid* MakeStockQueryGrid(Screen* screen, const QString& hint)
{
    FlexGrid* grid = ResultGrid(screen);
    // The same state that clearQuery restores, so a cleared screen looks like a new one.
    grid->setEnabled(false);
    grid->setVisible(false);
    OnPlainHint(grid, hint);
    return grid;
}

void LayOutStockQuery(Screen* screen, QGridLayout* ranges, FlexGrid* grid, const StockQueryButtons& buttons,
                      QLabel* hintLine)
{
    auto* buttonRow = new QHBoxLayout;
    for (QWidget* b : buttons.inOrder())
        buttonRow->addWidget(b);
    // This becomes the screen's own layout, and Qt accepts one per widget, so the function runs
    // once for each screen. The stretch of 1 gives spare height to the grid.
    auto* layout = new QVBoxLayout(screen);
    layout->addLayout(ranges);
    layout->addWidget(grid, 1);
    layout->addLayout(buttonRow);
    layout->addWidget(hintLine);
}

void RunStockQuery(Screen* screen, const std::function<bool()>& validate, const std::function<bool()>& read,
                   const std::function<void()>& settle)
{
    // RequireChild finds the controls by the names given at their creation; renaming a button
    // there means renaming it here, in clearQuery and in the option handlers.
    const QueryButtons buttons{RequireChild<QPushButton>(screen, QStringLiteral("cmdConsultar")),
                               RequireChild<QPushButton>(screen, QStringLiteral("cmdImprimir")),
                               RequireChild<QPushButton>(screen, QStringLiteral("cmdGeraArq"))};
    RunGridQuery(screen, RequireChild<FlexGrid>(screen, QStringLiteral("grdconsulta")), buttons, QStringLiteral("N"),
                 validate, read, {.fixedCols = 1, .noRows = kNoMovement, .afterShown = settle});
}

// The handlers below capture `this`, and the class is no QObject that would disconnect itself. The
// object must therefore stay at its address, neither copied nor moved, for as long as the screen's
// controls can send signals. `requery` must hold a function, as it is called without a test.
StockQueryFilterControls::StockQueryFilterControls(Screen* screen, std::function<void()> requery)
    : screen_(screen), requery_(std::move(requery))
{
    lblFamilia = new QLabel(QStringLiteral("Família de Materiais"), screen);
    txtFamiliaInicial = CodeBox(screen, u"txtFamiliaInicial", 10, QString(),
                                QStringLiteral("Informe o Código da Família de Materiais inicial. F2 - Consulta "
                                               "Famílias de Materiais."));
    txtFamiliaFinal = CodeBox(screen, u"txtFamiliaFinal", 10, kFamilyLast,
                              QStringLiteral("Informe o Código da Família de Materiais final. F2 - Consulta Famílias "
                                             "de Materiais."));
    lblProcedencia = new QLabel(QStringLiteral("Procedência"), screen);
    txtProcedenciaInicial = CodeBox(screen, u"txtProcedenciaInicial", 1, QString(),
                                    QStringLiteral("Informe o código de Procedência Inicial, F2- Consulta códigos de "
                                                   "Procedência."));
    txtProcedenciaFinal = CodeBox(screen, u"txtProcedenciaFinal", 1, kOriginLast,
                                  QStringLiteral("Informe o código de Procedência Final, F2- Consulta códigos de "
                                                 "Procedência."));

    fraDias = new QGroupBox(QStringLiteral("Nº de dias para analise"), screen);
    auto* days = new QHBoxLayout(fraDias);
    for (int i = 0; i < 6; ++i) {
        optDias[i] = new QRadioButton(WindowOptionCaptions().at(i), fraDias);
        optDias[i]->setObjectName(QStringLiteral("optDias_%1").arg(i));
        days->addWidget(optDias[i]);
        OnPlainHint(optDias[i], QString());
        // The clicked signal comes from the user or from click(), not from setChecked(), so the
        // start value below and the reset in clearQuery run no query.
        QObject::connect(optDias[i], &QRadioButton::clicked, screen, [this] { windowClicked(); });
        // Enter goes through click(), which selects the option and then reaches windowClicked just
        // as the mouse does.
        OnEnter(optDias[i], [option = optDias[i]] { option->click(); });
    }
    optDias[0]->setChecked(true);

    fraDocumentos = new QGroupBox(QStringLiteral("Documentos"), screen);
    auto* documents = new QHBoxLayout(fraDocumentos);
    const QString captions[] = {QStringLiteral("Firmes"), QStringLiteral("Planejados")};
    for (int i = 0; i < 2; ++i) {
        chkOpcao[i] = new QCheckBox(captions[i], fraDocumentos);
        chkOpcao[i]->setObjectName(QStringLiteral("chkOpção_%1").arg(i));
        chkOpcao[i]->setChecked(true);
        documents->addWidget(chkOpcao[i]);
        chkOpcao[i]->installEventFilter(new DocumentBoxFocus(chkOpcao[i], screen));
        // Only the user's clicks run the rule; the screen's own changes ("&Limpar") do not.
        QObject::connect(chkOpcao[i], &QCheckBox::clicked, screen, [this] { documentsRule(); });
        // Unlike the window options, Enter does not change the tick here. It applies the rule to
        // the boxes as they are, which runs the query again when cmdImprimir is enabled.
        OnEnter(chkOpcao[i], [this] { documentsRule(); });
    }
}

void StockQueryFilterControls::chainEnter(QWidget* next)
{
    // Focus moves only; the ranges are not compared until checkRanges(). `next` is kept as a
    // pointer and has to outlive the last box.
    OnEnter(txtFamiliaInicial, [this] { txtFamiliaFinal->setFocus(); });
    OnEnter(txtFamiliaFinal, [this] { txtProcedenciaInicial->setFocus(); });
    OnEnter(txtProcedenciaInicial, [this] { txtProcedenciaFinal->setFocus(); });
    OnEnter(txtProcedenciaFinal, [next] { next->setFocus(); });
}

bool StockQueryFilterControls::chooseCode(QWidget* control)
{
    // Controls are compared by address, and both ends of a range open the same chooser. Null or a
    // control of the screen's own filters gives false, so the caller knows that nothing was
    // opened.
    if (control == txtFamiliaInicial || control == txtFamiliaFinal)
        OpenCodeChooser(QStringLiteral("Selecione uma Família de Materiais"), MaterialFamilyChooserSql());
    else if (control == txtProcedenciaInicial || control == txtProcedenciaFinal)
        OpenCodeChooser(QStringLiteral("Selecione uma Procedência"), StockProcedenciaChooserSql());
    else
        return false;
    return true;
}

bool StockQueryFilterControls::checkRanges()
{
    // Has to come before filters(), which reads the boxes: an apostrophe left in them would end up
    // in the codes being compared.
    for (QLineEdit* box : {txtFamiliaInicial, txtFamiliaFinal, txtProcedenciaInicial, txtProcedenciaFinal})
        BlankQuotesIn(box);
    const StockQueryFilters f = filters();
    // The family pair is listed before the procedência pair. A refused family range names its
    // final box for the focus, a refused procedência range its initial box.
    return RangeBoxesInOrder(screen_,
                             {{f.familyFrom, f.familyTo, kFamilyRangeRefused, txtFamiliaFinal},
                              {f.originFrom, f.originTo, kOriginRangeRefused, txtProcedenciaInicial}},
                             RangeFocus::BoxOnly);
}

bool StockQueryFilterControls::checkDocuments()
{
    // Validation mode makes documentsRule answer without calling requery_. Otherwise a check made
    // on the way into a query would start that query again while cmdImprimir is still enabled.
    const bool passed = screen_->replay([&] { return documentsRule(); });
    return passed;
}

bool StockQueryFilterControls::documentsRule()
{
    if (chkOpcao[0]->isChecked() || chkOpcao[1]->isChecked()) {
        // One ticked box is enough to pass. Outside validation mode a pass also refreshes a result
        // on show, so unticking "Planejados" with "Firmes" still ticked queries again at once.
        if (!screen_->validating() && RequireChild<QPushButton>(screen_, QStringLiteral("cmdImprimir"))->isEnabled())
            requery_();
        return true;
    }
    MsgBox(QStringLiteral("Pelo menos uma opção deverá ser escolhida"), Mb::Exclamation);
    // The boxes stay unticked; the user has to tick one. This focus change passes through
    // DocumentBoxFocus, so with cmdConsultar disabled it ends on the screen instead.
    chkOpcao[0]->setFocus();
    return false;
}

// Handles a click on a window option, including one on the option already chosen. With cmdImprimir
// enabled it queries again; otherwise the focus goes to cmdConsultar, and if that is disabled too,
// nothing happens.
void StockQueryFilterControls::windowClicked()
{
    if (screen_->validating())
        return;
    auto* consultar = RequireChild<QPushButton>(screen_, QStringLiteral("cmdConsultar"));
    if (RequireChild<QPushButton>(screen_, QStringLiteral("cmdImprimir"))->isEnabled())
        requery_();
    else if (consultar->isEnabled())
        consultar->setFocus();
}

void StockQueryFilterControls::clearQuery(const std::function<void()>& resetOwn)
{
    // The query buttons go off before any filter changes, so a handler set off by resetOwn does
    // not find cmdImprimir enabled and query with half-reset values. cmdConsultar comes back only
    // when all the start values are in place.
    DisableQueryButtons(screen_, QStringLiteral("N"));
    auto* grid = RequireChild<FlexGrid>(screen_, QStringLiteral("grdconsulta"));
    grid->setEnabled(false);
    grid->setVisible(false);
    // Called without a test: an empty std::function would throw here, so a screen with no filters
    // of its own passes a function that does nothing.
    resetOwn();
    txtFamiliaInicial->clear();
    txtFamiliaFinal->setText(kFamilyLast);
    txtProcedenciaInicial->clear();
    txtProcedenciaFinal->setText(kOriginLast);
    optDias[0]->setChecked(true);
    chkOpcao[0]->setChecked(true);
    chkOpcao[1]->setChecked(true);
    RequireChild<QPushButton>(screen_, QStringLiteral("cmdConsultar"))->setEnabled(true);
    txtFamiliaInicial->setFocus();
}

void StockQueryFilterControls::placeIn(QGridLayout* ranges, int optionsColumn)
{
    // Labels stand in row 0, initial codes in row 1 and final codes in row 2, and the option
    // groups span all three. With the screen's own filters in columns 2 and 3, optionsColumn is 4:
    // the groups take columns 4 and 5, and column 6 absorbs the spare width. A value below 2 would
    // overlap the ranges.
    ranges->addWidget(lblFamilia, 0, 0);
    ranges->addWidget(txtFamiliaInicial, 1, 0);
    ranges->addWidget(txtFamiliaFinal, 2, 0);
    ranges->addWidget(lblProcedencia, 0, 1);
    ranges->addWidget(txtProcedenciaInicial, 1, 1);
    ranges->addWidget(txtProcedenciaFinal, 2, 1);
    ranges->addWidget(fraDias, 0, optionsColumn, 3, 1);
    ranges->addWidget(fraDocumentos, 0, optionsColumn + 1, 3, 1);
    ranges->setColumnStretch(optionsColumn + 2, 1);
}

QList<QWidget*> StockQueryFilterControls::rangeBoxes() const
{
    return {txtFamiliaInicial, txtFamiliaFinal, txtProcedenciaInicial, txtProcedenciaFinal};
}

QList<QWidget*> StockQueryFilterControls::optionControls() const
{
    QList<QWidget*> controls(std::begin(optDias), std::end(optDias));
    controls << chkOpcao[0] << chkOpcao[1];
    return controls;
}

QString StockQueryFilterControls::familyRange() const
{
    // Taken from filters() so that the line shows the codes in the padded form the query uses. An
    // edit made after the query shows up here too, as the boxes are read again.
    const StockQueryFilters f = filters();
    return QStringLiteral("FAMÍLIA DE MATERIAIS DE: ") + f.familyFrom + QStringLiteral(" ATÉ ") + f.familyTo;
}

QString StockQueryFilterControls::originRange() const
{
    const StockQueryFilters f = filters();
    return QStringLiteral("PROCEDÊNCIA DE: ") + f.originFrom + QStringLiteral(" ATÉ ") + f.originTo;
}

StockQueryFilters StockQueryFilterControls::filters() const
{
    StockQueryFilters f;
    // The codes padded to their widths (10 and 1), as the statements take them.
    f.familyFrom = SettledText(txtFamiliaInicial, 10);
    f.familyTo = SettledText(txtFamiliaFinal, 10);
    f.originFrom = SettledText(txtProcedenciaInicial, 1);
    f.originTo = SettledText(txtProcedenciaFinal, 1);
    // The options count from 0 and the months from 1: the first option gives 1 month and the last,
    // index 5, gives 6.
    f.months = windowIndex() + 1;
    f.firm = chkOpcao[0]->isChecked();
    f.planned = chkOpcao[1]->isChecked();
    return f;
}

int StockQueryFilterControls::windowIndex() const
{
    // Falls back to 0 when no option is checked, so the result is a valid index for the captions
    // either way.
    for (int i = 0; i < 6; ++i)
        if (optDias[i]->isChecked())
            return i;
    return 0;
}

QString StockQueryFilterControls::windowCaption() const { return WindowOptionCaptions().at(windowIndex()); }
