/*
 * Copies the stock parameters of one item to the items in a range of item codes or commodity
 * codes, and lists each item changed. OpenStockParameterCopy() creates the window, ties it to the
 * calling screen and hands it the origin item. The user picks the kind of range and its bounds;
 * copiar() checks them and runs the copy, whose callback adds a row per changed item. The chosen
 * option governs the hints, the box lengths, the F2 chooser and the range alike. Whether items
 * were changed decides where the focus goes once the window closes.
 */
#include "stockparams/ui/frmGemQXItemCop.h"

#include "common/ui/CallerHold.h"
#include "common/ui/CodeLookups.h"
#include "common/ui/ErrorBox.h"
#include "common/Format.h"
#include "common/ui/FocusReturn.h"
#include "common/ui/GridRoutines.h"
#include "common/ui/ListGrid.h"
#include "common/ui/MainWindowLink.h"
#include "common/ui/ScreenParts.h"
#include "common/ui/ScreenRoutines.h"
#include "common/SessionValues.h"
#include "common/SqlLiterals.h"
#include "common/ui/SettledBoxes.h"
#include "dialogs/ui/DialogFrame.h"
#include "dialogs/ui/frmGridAll.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MsgBox.h"
#include "stockparams/StockParameterCopy.h"
#include "stockparams/StockParameters.h"
#include "stockparams/ui/StockScreenParts.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <memory>

namespace {

constexpr int kColumns = 5;
// Alignments, titles and the cells built in appendTarget() share one column order, so a new column
// has to be added to all three. finishList() stretches whichever column is last.
constexpr int kAlignments[kColumns] = {FlexGrid::AlignLeftCenter, FlexGrid::AlignCenterCenter,
                                       FlexGrid::AlignCenterCenter, FlexGrid::AlignLeftCenter,
                                       FlexGrid::AlignLeftCenter};
const QString kTitles[kColumns] = {QStringLiteral("Itens Alterados"), QStringLiteral("Proc."), QStringLiteral("U/M"),
                                   QStringLiteral("Commodity Code"), QStringLiteral("Descrição")};

// A bound shows the hint of the kind of range chosen, and loses its apostrophes when
// the focus leaves it.
class BoundFocus : public QObject {
public:
    // The box is the parent, so the filter is destroyed with it. The hint is a function, not a
    // text, because the option may change between two visits to the box.
    BoundFocus(QLineEdit* bound, std::function<QString()> hint) : QObject(bound), bound_(bound), hint_(std::move(hint)) {}
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::FocusIn) {
            FieldGotFocus(bound_, hint_());
        } else if (e->type() == QEvent::FocusOut) {
            FieldLostFocus(bound_);
            // A focus loss that FocusFollowsWindow() recognises leaves the text as it was typed.
            if (!FocusFollowsWindow(e))
                bound_->setText(QuotesToSpaces(bound_->text()));
        }
        // Returning false lets the box handle the event as well; the filter only adds to it.
        return false;
    }

private:
    QLineEdit* bound_;
    std::function<QString()> hint_;
};

}  // namespace

frmGemQXItemCop::frmGemQXItemCop() : Screen(QStringLiteral("frmGemQXItemCop"))
{
    setEscapeCloses(false);
    setWindowTitle(QStringLiteral("Copiar Parâmetros de Estoque"));
    setUpLayout();

    txtCodigoItem->setReadOnly(true);
    txtCodigoItem->setEnabled(false);
    for (int i = 0; i < 2; ++i) {
        // Connected to clicked() because setChecked() does not emit it: chooseOption() can check
        // the button without calling itself, and the initial setChecked() below moves no focus.
        connect(optParam[i], &QRadioButton::clicked, this, [this, i] { chooseOption(i); });
        OnEnter(optParam[i], [this, i] { chooseOption(i); });
    }
    optParam[0]->setChecked(true);

    for (QLineEdit* bound : {txtParamInicial, txtParamFinal})
        bound->installEventFilter(new BoundFocus(bound, [this, bound] { return boundHint(bound); }));
    OnFocusHint(grdconsulta, QStringLiteral("F2-Copia seleção"));
    OnPlainHint(cmdIncluir, QStringLiteral("Copiar parâmetros de estoque do Código de Item origem para outros itens."));
    OnPlainHint(cmdLimpar, kClearHint);
    OnPlainHint(cmdFim, kEndHint);
    OnEnter(txtParamInicial, [this] { txtParamFinal->setFocus(); });
    // With the copy button disabled, Enter goes on to "Fim" so that the focus still lands on a
    // usable button.
    OnEnter(txtParamFinal, [this] { (cmdIncluir->isEnabled() ? cmdIncluir : cmdFim)->setFocus(); });
    connect(cmdIncluir, &QPushButton::clicked, this, &frmGemQXItemCop::copiar);
    connect(cmdLimpar, &QPushButton::clicked, this, &frmGemQXItemCop::limpar);
    connect(cmdFim, &QPushButton::clicked, this, &QWidget::close);
    connect(grdconsulta, &FlexGrid::clicked, this, &frmGemQXItemCop::titleClicked);
    PreviewKeys(this, [this](QWidget*, QKeyEvent* k) { return previewKey(k); });

    unit_ = GetSystemUnit();
    if (RescaleForm(this))
        setRescaleOnActivation(false);

    FlexGrid* g = grdconsulta;
    g->setRows(1);
    g->setCols(kColumns);
    ClearFormGridColWidths(1, this, kColumns);
    for (int c = 0; c < kColumns; ++c) {
        FitFormGridCell(1, this, 0, c, kAlignments[c], kTitles[c]);
        g->setTextMatrix(0, c, kTitles[c]);
    }
    // The blank row gives finishList() a row 1 to select. It stays in place, so the first item
    // copied goes to row 2.
    g->addRow();
    g->setFixedRows(1);
    finishList();
}

QString frmGemQXItemCop::boundHint(QWidget* bound) const
{
    const bool first = bound == txtParamInicial;
    if (optParam[1]->isChecked())
        return first ? QStringLiteral("Informe o Commodity Code inicial. F2 - Consulta Commodity Codes")
                     : QStringLiteral("Informe o Commodity Code final. F2 - Consulta Commodity Codes");
    return first ? QStringLiteral("Informe o Código de Item inicial. F2 - Consulta Itens")
                 : QStringLiteral("Informe o Código de Item final. F2 - Consulta Itens");
}

void frmGemQXItemCop::chooseOption(int option)
{
    // Needed for Enter, which gets here without having checked the button; after a click it
    // changes nothing.
    optParam[option]->setChecked(true);
    lblParam->setText(option == 0 ? QStringLiteral("Código de Itens Destino") : QStringLiteral("Commodity Codes Destino"));
    // A box holds no more than it accepts: switching to commodity codes cuts longer
    // bounds to 10 at once, as the copy's range check would.
    const int width = option == 0 ? kItemCodeWidth : 10;
    // QLineEdit cuts the text it already holds when the maximum shrinks, and switching back to
    // item codes does not restore what was cut.
    txtParamInicial->setMaxLength(width);
    txtParamFinal->setMaxLength(width);
    txtParamInicial->setFocus();
}

bool frmGemQXItemCop::previewKey(QKeyEvent* key)
{
    // The option is looked up when F2 is pressed, so this one entry serves both kinds of range.
    const ChooserKey range{Qt::Key_F2, {txtParamInicial, txtParamFinal}, [this](QWidget* box) {
                               if (optParam[0]->isChecked())
                                   ChooseItem(box);
                               else
                                   OpenCodeChooser(QStringLiteral("Selecione um Commodity Code"),
                                                   CommodityCodeChooserSql());
                           }};
    return HandleChooserKeys(focusWidget(), key, {.grids = {grdconsulta}, .choices = {range}, .takeF1 = false});
}

void frmGemQXItemCop::copiar()
{
    DisableNavButtons(this, QStringLiteral("N"));
    CopyRange range{optParam[1]->isChecked(), txtParamInicial->text(), txtParamFinal->text()};
    // The boxes are written back before the refusal is tested, so that the message appears beside
    // the bounds that were actually judged.
    const Notice refused = CheckCopyRange(range);
    // The bounds go to the copy as checked; their boxes keep no padding.
    SetSettledText(txtParamInicial, range.first);
    SetSettledText(txtParamFinal, range.last);
    if (!refused.isEmpty()) {
        ShowNotice(refused);
        EnableNavButtons(this, QStringLiteral("N"));
        cmdFim->setFocus();
        return;
    }
    // Off before processEvents() below, which delivers waiting clicks: one on this button could
    // otherwise start a second copy inside the first.
    cmdIncluir->setEnabled(false);
    CopyEnd end = CopyEnd::Finished;
    {
        BusyPointer busy;
        QCoreApplication::processEvents();
        // Starts over with each run and turns true with the first row that appendTarget() adds.
        changed_ = false;
        grdconsulta->setEnabled(false);
        grdconsulta->setVisible(false);
        // Declared outside the try so that the handler can name the last item reported. It is
        // empty if the copy stopped before the first one.
        QString lastCopied;
        try {
            end = CopyStockParameters(SessionDatabase(), DbDialect, DbDecimalSeparator, CompanyCode, UserId, unit_, txtCodigoItem->text(), range,
                                      [this, &lastCopied](const CopyTarget& target) {
                                          appendTarget(target);
                                          lastCopied = target.item;
                                      });
        } catch (const AppError& e) {
            // The list is shown again before any error box, so the items already changed can be
            // read behind it. This way out leaves the copy button disabled.
            finishList();
            // The items listed were changed; the box of a lost connection says where
            // the copy stopped, and the program ends.
            if (e.isConnectionLost())
                ShowError(e, CopyStoppedContext(lastCopied));
            else
                EndAfterError(e);
            return;
        }
        finishList();
    }
    // Reached after the busy pointer's block has ended, so the messages appear with the normal
    // pointer. A finished copy shows none, as its rows speak for it.
    switch (end) {
    case CopyEnd::OriginMissing:
        MsgBox(QStringLiteral("Item Origem inválido, verifique e corrija."), Mb::Exclamation);
        break;
    case CopyEnd::NoTargets:
        MsgBox(QStringLiteral("Não existem Itens no intervalo informado, verifique e corrija."), Mb::Exclamation);
        break;
    case CopyEnd::Locked:
        ShowLockMessage();
        break;
    case CopyEnd::Finished:
        break;
    }
    // Clicks that piled up during the copy are delivered while the copy button is still disabled,
    // and so are dropped. Enabling it first would let them start the copy again.
    QCoreApplication::processEvents();
    cmdIncluir->setEnabled(true);
    EnableNavButtons(this, QStringLiteral("N"));
    cmdFim->setFocus();
}

void frmGemQXItemCop::appendTarget(const CopyTarget& target)
{
    FlexGrid* g = grdconsulta;
    // The count before the addition is the index of the new row: with 2 rows it is 2. Nothing
    // empties the list between runs, so later copies add their rows below the earlier ones.
    const int row = g->rows();
    g->addRow();
    // The description loses its trailing blanks before it is measured, or its padding would widen
    // the column.
    const QString cells[kColumns] = {target.item, target.procedencia, target.unitOfMeasure, target.commodityCode,
                                     WithoutTrailingBlanks(target.description)};
    for (int c = 0; c < kColumns; ++c) {
        FitFormGridCell(1, this, row, c, kAlignments[c], cells[c]);
        g->setTextMatrix(row, c, cells[c]);
    }
    changed_ = true;
}

// Needs a row below the titles, which the constructor's blank row guarantees. It also undoes the
// hiding and disabling done in copiar(), so each way out after that has to pass through here.
void frmGemQXItemCop::finishList()
{
    FlexGrid* g = grdconsulta;
    g->setRow(1);
    g->setCol(0);
    // Widths are in twips, with 400 kept free. Example: a grid of 9000 leaves room for 8600; if
    // the first four columns take 5000 and the last 2000, the last grows to 3600. With a last
    // column of 4000 the sum of 9000 exceeds the room and nothing is narrowed.
    const int room = FlexGrid::pixelsToTwips(g->width()) - 400;
    int others = 0;
    for (int c = 0; c < kColumns - 1; ++c)
        others += g->colWidth(c);
    if (others + g->colWidth(kColumns - 1) < room)
        g->setColWidth(kColumns - 1, room - others);
    g->setEnabled(true);
    g->setVisible(true);
}

void frmGemQXItemCop::titleClicked(int row, int col)
{
    if (row != 0 || col < 0 || col >= kColumns)
        return;
    SortListGrid(grdconsulta, col, TitleSort::Text, sortToggle_);
}

// Empties the first bound, fills the last with Zs and returns to item codes. chooseOption() comes
// last because it also puts the focus in the first bound. The list of changed items is kept.
void frmGemQXItemCop::limpar()
{
    cmdIncluir->setEnabled(false);
    txtParamInicial->clear();
    txtParamFinal->setText(QString(optParam[0]->isChecked() ? kItemCodeWidth : 10, u'Z'));
    cmdIncluir->setEnabled(true);
    chooseOption(0);
}

// The window deletes itself on closing, so the returned pointer must not be used after that. The
// caller has to outlive it, since the focus step searches the caller's children.
frmGemQXItemCop* OpenStockParameterCopy(Screen* caller, const QString& marker, const QString& item,
                                        const QString& description, const QString& procedencia,
                                        const QString& unitOfMeasure)
{
    auto* copy = new frmGemQXItemCop;
    copy->setAttribute(Qt::WA_DeleteOnClose);
    // Back from a copy that changed items the caller's item code (the maintenance
    // screen) or "Estoque Mínimo" (the editor) gets the focus; after one that changed
    // nothing the focus is where it was.
    auto field = std::make_shared<QString>();
    // The two steps share the field name through the shared_ptr: the first notes it while the copy
    // window can still be asked, the second uses it without touching that window. An empty name,
    // or one that matches no child's object name, yields nullptr. The names are object names,
    // accent included, so renaming a box in the caller means changing them here.
    HoldCallerFor(caller, copy, QString(),
                  {.write =
                       [copy = QPointer<frmGemQXItemCop>(copy), field] {
                           if (copy && copy->changedItems())
                               *field = copy->txtPChave->text() == u"CadItens" ? QStringLiteral("txtCódigoItem")
                                                                                : QStringLiteral("txtEstoqueMinimo");
                       },
                   .focus = [caller, field]() -> QWidget* {
                       return field->isEmpty() ? nullptr : caller->findChild<QWidget*>(*field);
                   }});
    ShowChildWindow(copy);
    // Padded to the full item width, because copiar() passes this text on unchanged as the origin
    // item.
    copy->txtCodigoItem->setText(PadRight(item, kItemCodeWidth));
    copy->lblDescricao->setText(description);
    copy->lblDescProcedencia->setText(procedencia);
    copy->lblDescUnidMedida->setText(unitOfMeasure);
    copy->txtPChave->setText(marker);
    PlaceBeside(copy, caller, 200, 300);
    return copy;
}
