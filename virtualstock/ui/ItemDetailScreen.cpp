/*
 * Runs the shared part of the item detail screens: one item's rows in a grid, with totals,
 * sorting, printing and child screens opened from a row or a button. An ItemDetailDesign sets the
 * columns, texts and children, while readRows, the totals and the print routines supply what
 * differs between screens. A derived constructor builds its totals row and then calls finishSetUp;
 * the caller gives the item through setHandOff before the screen shows, and the first query
 * follows from the message loop. While a query runs, "&Limpar" and "&Voltar" are disabled, and
 * that state serves as the busy flag tested by the other actions.
 */
#include "virtualstock/ui/ItemDetailScreen.h"

#include "common/DbNumbers.h"
#include "common/Format.h"
#include "common/SessionValues.h"
#include "common/SqlLiterals.h"
#include "common/ui/CallerHold.h"
#include "common/ui/CodeLookups.h"
#include "common/ui/GridRoutines.h"
#include "common/ui/ListGrid.h"
#include "common/ui/MainWindowLink.h"
#include "common/ui/QuerySteps.h"
#include "common/ui/ReportFrame.h"
#include "common/ui/ScreenParts.h"
#include "common/ui/ScreenRoutines.h"
#include "dialogs/ui/DialogFrame.h"
#include "platform/DbSession.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MsgBox.h"
#include "virtualstock/ItemDetails.h"
#include "virtualstock/ui/ProjectedStockGrid.h"

#include <QApplication>
#include <QFocusEvent>
#include <QHash>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const QString kBackHint = QStringLiteral("Termina o programa");

// "&Limpar" runs the query when the user moves the focus onto it (Tab, Backtab, a
// click), never when it only gets the focus back with its window, nor when the program
// moves the focus there: a child screen that wants the query again calls requery().
class QueryOnUserFocus : public QObject {
public:
    // The button is the filter's parent, so Qt deletes the filter together with it.
    QueryOnUserFocus(QWidget* button, std::function<void()> query) : QObject(button), query_(std::move(query)) {}
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::FocusIn) {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(e)->reason();
            if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::MouseFocusReason)
                query_();
        }
        // The event is only watched: false lets the button go on and take the focus as usual.
        return false;
    }

private:
    std::function<void()> query_;
};

QHash<QString, ItemDetailChildFactory>& detailChildren()
{
    // Created on the first call, so a child may register from any static initialiser, whatever
    // order those run in.
    static QHash<QString, ItemDetailChildFactory> registered;
    return registered;
}

}  // namespace

void RegisterItemDetailChild(const QString& name, ItemDetailChildFactory make)
{
    // Registering a name again replaces its earlier factory.
    detailChildren().insert(name, std::move(make));
}

bool IsItemDetailChildRegistered(const QString& name) { return detailChildren().contains(name); }

QLabel* TotalLabel(QWidget* screen, const char16_t* name)
{
    QLabel* label = NamedLabel(screen, QStringView(name));
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setText(QStringLiteral("0"));
    // Leaves room for a long negative figure plus 12 pixels, so the label keeps its width for
    // shorter totals.
    label->setMinimumWidth(label->fontMetrics().horizontalAdvance(QStringLiteral("-9.999.999.999,999")) + 12);
    return label;
}

OpenBalanceDetailScreen::OpenBalanceDetailScreen(const ItemDetailDesign& design) : ItemDetailScreen(design)
{
    lblTotalSaldo = TotalLabel(this, u"lblTotalSaldo");
    auto* total = new QLabel(QStringLiteral("Total"), this);
    total->setObjectName(QStringLiteral("Label1"));
    auto* balance = new QLabel(QStringLiteral("Saldo"), this);
    balance->setObjectName(QStringLiteral("Label5"));
    auto* totals = new QHBoxLayout;
    totals->addStretch();
    totals->addWidget(total);
    totals->addWidget(balance);
    totals->addWidget(lblTotalSaldo);
    // Comes last because it puts the totals row built above into the window's layout.
    finishSetUp(totals);
}

// The label and the sum are reset together; a sum left from the previous query would otherwise
// reach showTotals() again.
void OpenBalanceDetailScreen::clearTotals()
{
    lblTotalSaldo->setText(QStringLiteral("0"));
    total_ = OpenBalanceTotal();
}

void OpenBalanceDetailScreen::showTotals()
{
    lblTotalSaldo->setText(DetailTotalText(total_.balance));
}

ItemDetailScreen::ItemDetailScreen(const ItemDetailDesign& design) : Screen(design.name), design_(design)
{
    // No close box, no minimise or maximise: "&Voltar" or Esc close the screen.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // Escape is left to previewKey(), which can refuse it while a query runs or when the design
    // does not let it close.
    setEscapeCloses(false);

    lblRecurso = new QLabel(QStringLiteral("Código de Item"), this);
    lblRecurso->setObjectName(QStringLiteral("lblRecurso"));
    txtProduto = new QLineEdit(this);
    txtProduto->setObjectName(QStringLiteral("txtProduto"));
    txtProduto->setMaxLength(16);
    txtProduto->setReadOnly(true);
    // Sized for sixteen "W", the widest case for the sixteen characters the box accepts.
    KeepRoomForValue(txtProduto, QString(16, u'W'));
    lblDescricaoProduto = NamedLabel(this, u"lblDescriçãoProduto");
    lblDescricaoProduto->setFrameShape(QFrame::Panel);
    lblDescricaoProduto->setFrameShadow(QFrame::Sunken);
    grdconsulta = ResultGrid(this);
    grdconsulta->setEnabled(false);
    lblComentario = HintLine(this);
    cmdImprimir = CommandButton(this, u"cmdImprimir", QStringLiteral("&Imprimir"));
    cmdImprimir->setEnabled(false);
    cmdLimpar = CommandButton(this, u"cmdLimpar", QStringLiteral("&Limpar"));
    cmdFim = CommandButton(this, u"cmdFim", QStringLiteral("&Voltar"));
    const auto hiddenBox = [this](const char16_t* name) {
        auto* box = new QLineEdit(this);
        box->setObjectName(QString::fromUtf16(name));
        box->setVisible(false);
        return box;
    };
    ChaveTela = hiddenBox(u"ChaveTela");
    // Only a design with a row child gets the button and the key boxes. The other methods take a
    // null cmdAntecipa to mean that there are no children, so the key boxes must be made whenever
    // the button is.
    if (!design_.rowChild.isEmpty()) {
        cmdAntecipa = CommandButton(this, u"cmdAntecipa", QStringLiteral("&Alterar Datas por Faixa"));
        cmdAntecipa->setEnabled(false);
        PChaveRel = hiddenBox(u"PChaveRel");
        SChaveRel = hiddenBox(u"SChaveRel");
        TChaveRel = hiddenBox(u"TChaveRel");
        if (design_.handsLineKeys) {
            xLinha = hiddenBox(u"xLinha");
            xParcela = hiddenBox(u"xParcela");
        }
    }

    setSessionCaption(design_.title, CaptionCompany::First15OfName);
    unit_ = GetSystemUnit();
}

// To be called once, at the end of the derived constructor. The window's layout takes over
// `totals`, and ownButtons come after cmdAntecipa in both the button row and the tab order.
void ItemDetailScreen::finishSetUp(QHBoxLayout* totals, const QList<QWidget*>& ownButtons)
{
    QList<QWidget*> extraButtons = ownButtons;
    if (cmdAntecipa) {
        extraButtons.prepend(cmdAntecipa);
        OnPlainHint(cmdAntecipa, design_.rangeHint);
        connect(cmdAntecipa, &QPushButton::clicked, this, &ItemDetailScreen::antecipa);
        connect(grdconsulta, &FlexGrid::doubleClicked, this, [this](int row, int) { rowDoubleClicked(row); });
    }
    auto* item = new QHBoxLayout;
    item->addWidget(lblRecurso);
    item->addWidget(txtProduto);
    item->addWidget(lblDescricaoProduto, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdImprimir);
    for (QWidget* b : extraButtons)
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(cmdLimpar);
    buttons->addWidget(cmdFim);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(item);
    layout->addWidget(grdconsulta, 1);
    layout->addLayout(totals);
    layout->addLayout(buttons);
    layout->addWidget(lblComentario);
    resize(900, 560);

    SetTabChain(QList<QWidget*>{cmdLimpar, cmdFim, grdconsulta, cmdImprimir} + extraButtons +
                QList<QWidget*>{txtProduto});
    OnFocusHint(grdconsulta, design_.gridHint);
    OnPlainHint(cmdFim, kBackHint);
    OnPlainHint(cmdLimpar, QString());
    // Queued: the query takes the buttons away, which must not happen inside the very
    // focus change that brought the user there.
    cmdLimpar->installEventFilter(
        new QueryOnUserFocus(cmdLimpar, [this] { QTimer::singleShot(0, this, &ItemDetailScreen::requery); }));
    connect(cmdImprimir, &QPushButton::clicked, this, &ItemDetailScreen::imprimir);
    // A click that arrives during a query is ignored, so the screen is not closed under the
    // running fill.
    connect(cmdFim, &QPushButton::clicked, this, [this] {
        if (navigationOn())
            close();
    });
    // Row 0 holds the titles; clicks on data rows do not sort.
    connect(grdconsulta, &FlexGrid::clicked, this, [this](int row, int col) {
        if (row == 0)
            sortByTitle(col);
    });
    PreviewKeys(this, [this](QWidget* control, QKeyEvent* k) { return previewKey(control, k); });
}

// Must be called before the screen is shown, because the first query reads the item from
// txtProduto. The caller's name later decides the report's menu item.
void ItemDetailScreen::setHandOff(const QString& item, const QString& description, const QString& callerName)
{
    txtProduto->setText(item);
    lblDescricaoProduto->setText(description);
    ChaveTela->setText(callerName);
}

QString ItemDetailScreen::reportMenuItem() const
{
    // frmGemQXAnv decides by itself, whatever the design; frmCeiQXRCs counts only together with
    // the design frmGemQXOC. Every other pair falls through to the last return.
    const QString caller = ChaveTela->text();
    if (caller == u"frmGemQXAnv")
        return QStringLiteral("mnuGemQXAnv");
    if (caller == u"frmCeiQXRCs" && design_.name == u"frmGemQXOC")
        return QStringLiteral("mnuCeiQXRCs");
    return QStringLiteral("mnuGemQXAvv");
}

// Stands for "no query is running". Qt also reports a button as disabled while its window is, so a
// disabled screen counts as busy too.
bool ItemDetailScreen::navigationOn() const { return cmdLimpar->isEnabled() && cmdFim->isEnabled(); }

void ItemDetailScreen::setNavigation(bool on)
{
    cmdLimpar->setEnabled(on);
    cmdFim->setEnabled(on);
}

bool ItemDetailScreen::previewKey(QWidget* control, QKeyEvent* k)
{
    // F2 is consumed whichever control has the focus, but copies only from the grid.
    if (k->key() == Qt::Key_F2) {
        if (control == grdconsulta)
            CopyGridToClipboard(grdconsulta);
        return true;
    }
    if (k->key() == Qt::Key_Escape) {
        // A query or a report that lets the message loop run keeps the screen open.
        if (design_.escapeCloses && navigationOn())
            close();
        // Consumed even when the screen stays open, so Escape has no other effect here.
        return true;
    }
    return false;
}

void ItemDetailScreen::keyPressEvent(QKeyEvent* e)
{
    // Keys that reach the window itself (no control has the focus while a query runs).
    if (e->key() == Qt::Key_Escape || e->key() == Qt::Key_F2) {
        // The window itself is passed as the control, so F2 arriving this way copies nothing,
        // while Escape follows the same rules as from a control.
        previewKey(this, e);
        return;
    }
    Screen::keyPressEvent(e);
}

void ItemDetailScreen::showEvent(QShowEvent* event)
{
    Screen::showEvent(event);
    // Qt sends a show event each time the window reappears; only the first one places the screen
    // and starts the query.
    if (shown_)
        return;
    shown_ = true;
    PlaceOnScreen(ScreenFrame(this), 4, 4);
    // The three members are in place once the screen shows; the first query runs then,
    // from the message loop, after the frame has settled.
    QTimer::singleShot(0, this, [this] {
        fixFrame();
        // A focus set by the program carries none of the reasons QueryOnUserFocus reacts to, so
        // the query has to be started explicitly on the next line.
        cmdLimpar->setFocus();
        requery();
    });
}

void ItemDetailScreen::fixFrame()
{
    auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
    if (!sub)
        return;
    // Changing the window flags hides a Qt widget and may move it, so the position is kept
    // beforehand and the frame moved back and shown again. Outside an MDI area there is no such
    // frame and nothing to do.
    const QPoint at = sub->pos();
    sub->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    sub->setSystemMenu(nullptr);
    sub->move(at);
    sub->show();
}

// Leaves just the title row, hidden and disabled until settleGrid(), so a half-filled grid is
// neither seen nor clicked.
void ItemDetailScreen::prepareGrid()
{
    FlexGrid* grid = grdconsulta;
    grid->setEnabled(false);
    grid->setVisible(false);
    grid->setRow(0);
    grid->setRows(1);
    grid->setFixedCols(0);
    grid->setCols(int(design_.columns.size()));
    grid->clear();
    ClearFormGridColWidths(1, this, int(design_.columns.size()));
}

void ItemDetailScreen::settleGrid()
{
    FlexGrid* grid = grdconsulta;
    // With only the title row there is no row 1 to select, and the grid stays hidden and disabled.
    if (grid->rows() <= 1)
        return;
    grid->setFixedRows(1);
    grid->setRow(1);
    grid->setFixedCols(0);
    grid->setCol(0);
    grid->setEnabled(true);
    grid->setVisible(true);
    grid->setFocus();
}

void ItemDetailScreen::requery()
{
    // Keeps a second query from starting inside the first: events are processed below, and they
    // may include another request for it.
    if (!navigationOn())
        return;
    // The message box and processEvents() can let the screen be closed and deleted. After each of
    // them `alive` is tested before a member is touched.
    QPointer<ItemDetailScreen> alive(this);
    // Done before the buttons go off, because Qt passes the focus on to another control when the
    // one holding it is disabled.
    LetGoOfFocus(this);
    setNavigation(false);
    if (design_.refusesBlankItem && txtProduto->text().trimmed().isEmpty()) {
        MsgBox(kBlankItemMessage, Mb::Exclamation);
        if (!alive)
            return;
        lblDescricaoProduto->clear();
        setFocus();
        // This early way out must switch navigation back on itself, or the screen could no longer
        // be closed or queried.
        setNavigation(true);
        return;
    }
    // The code stays as the caller gave it, apostrophes included; the statements
    // double them inside their literals.
    txtProduto->setText(DetailItemKey(txtProduto->text()));
    // Totals and buttons are cleared before the rows are read, so that nothing of the previous
    // result can be printed or opened meanwhile.
    clearTotals();
    cmdImprimir->setEnabled(false);
    enableRowButtons(false);
    // Qt stacks override cursors, so each way out has to restore this one exactly once.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QCoreApplication::processEvents();
    if (!alive) {
        QApplication::restoreOverrideCursor();
        return;
    }

    prepareGrid();
    GridData& data = grdconsulta->editData();
    bool any = false;
    const auto fill = [&] {
        GridFitter fitter(1, this);
        for (int c = 0; c < design_.columns.size(); ++c) {
            const ItemDetailDesign::Column& column = design_.columns[c];
            // A column without a title is neither fitted nor labelled here.
            if (column.title.isEmpty())
                continue;
            fitter.fit(0, c, column.alignment, column.title);
            data.setTextMatrix(0, c, column.title);
        }
        // The callback adds a row and returns its index, so readRows() can append without knowing
        // the grid.
        any = readRows(txtProduto->text(), data, fitter, [&data] { return data.addRow(); });
        // This row raises the count to 2, so settleGrid() still shows the grid, while `any` stays
        // false and printing stays off.
        if (!any) {
            const int row = data.addRow();
            fitter.fit(row, 0, FlexGrid::AlignLeftCenter, kNoMovement);
            data.setTextMatrix(row, 0, kNoMovement);
        }
    };
    // The grid holds what it could take: those rows show, print and add up.
    const auto whenFull = [this] {
        // The GridFull branch below does not restore the cursor, since it has been done here.
        QApplication::restoreOverrideCursor();
        cmdImprimir->setEnabled(true);
        enableRowButtons(true);
    };
    const QueryFill result =
        FillQueryRows(fill, {.whenFull = whenFull,
                             .fullMessage = kGridFullPartial,
                             .beforeError = [] { QApplication::restoreOverrideCursor(); }});
    if (result == QueryFill::Ended)
        return;
    if (result == QueryFill::GridFull) {
        if (!alive)
            return;
        settleGrid();
        showTotals();
        setNavigation(true);
        return;
    }
    if (any) {
        cmdImprimir->setEnabled(true);
        enableRowButtons(true);
    }
    settleGrid();
    showTotals();
    QApplication::restoreOverrideCursor();
    // Clicks and keys that piled up during the query are delivered while navigation is still off,
    // so an impatient Escape or click on "&Voltar" does not close the screen. Navigation comes
    // back only afterwards.
    QCoreApplication::processEvents();
    if (alive)
        setNavigation(true);
}

void ItemDetailScreen::enableRowButtons(bool on)
{
    // The button never lights up for a child that is not registered, even when there are rows.
    if (cmdAntecipa)
        cmdAntecipa->setEnabled(on && IsItemDetailChildRegistered(design_.rangeChild));
}

void ItemDetailScreen::rowDoubleClicked(int row)
{
    const FlexGrid* grid = grdconsulta;
    // Row 0 is the title row, and a screen disabled while a child is open takes no double click.
    if (!cmdAntecipa || row < 1 || row >= grid->rows() || !isEnabled())
        return;
    if (!DetailRowSelectable(grid->data().text(row, 0), grid->data().text(row, 1)))
        return;
    // openChild() calls the factory without testing it, so each caller has to make sure the name
    // is registered.
    if (!IsItemDetailChildRegistered(design_.rowChild))
        return;
    // The item goes as the screen holds it, apostrophes included.
    PChaveRel->setText(DetailItemKey(txtProduto->text()));
    SChaveRel->setText(lblDescricaoProduto->text());
    TChaveRel->setText(grid->textMatrix(row, 0));
    if (design_.handsLineKeys) {
        // A design that sets handsLineKeys must keep these two values in columns 6 and 7, as the
        // positions are fixed here.
        xLinha->setText(grid->textMatrix(row, 6));
        xParcela->setText(grid->textMatrix(row, 7));
    }
    openChild(design_.rowChild);
}

void ItemDetailScreen::antecipa()
{
    // Tested again at the click, because openChild() needs a registered name.
    if (cmdAntecipa && cmdAntecipa->isEnabled() && IsItemDetailChildRegistered(design_.rangeChild))
        openChild(design_.rangeChild);
}

void ItemDetailScreen::openChild(const QString& name)
{
    // The child is made with this screen as its argument, so the key boxes must be filled before
    // this point.
    Screen* child = detailChildren().value(name)(this);
    // Back from the child the screen is enabled and queries again, in the query's order.
    HoldCallerFor(this, child, QString(), {.focus = FocusOn(cmdLimpar), .reload = [this] { requery(); }});
    ShowChildWindow(child);
}

void ItemDetailScreen::sortByTitle(int col)
{
    for (const ItemDetailDesign::Sort& s : design_.sortTable) {
        // The first entry for the clicked column decides, and a column without an entry does not
        // sort. An entry with column 2 and key 2 sorts column 2 as text; one with column 2 and key
        // 9 sorts by the numbers in column 9 instead.
        if (s.column != col)
            continue;
        if (s.key == s.column)
            SortListGrid(grdconsulta, col, TitleSort::Text, sortFlag_);
        else
            SortListGrid(grdconsulta, s.key, TitleSort::Number, sortFlag_);
        return;
    }
}

void ItemDetailScreen::imprimir()
{
    ReportLayout layout;
    layout.menuItem = reportMenuItem();
    layout.title = design_.reportTitle;
    // The code is padded or cut to exactly 16 characters, so the description starts at the same
    // place for every item: "AB12" gets 12 blanks after it.
    layout.filterLines = {{{1, QStringLiteral("ITEM : ") + txtProduto->text().leftJustified(16, u' ', true) +
                                   u' ' + lblDescricaoProduto->text()}}};
    layout.columnTitles = {design_.reportColumnTitles};
    layout.headerLines = 9;
    layout.recordLines = design_.recordLines;
    const GridData& data = grdconsulta->data();
    const int rows = data.rows();
    const bool closing = design_.closingLinesNeeded > 0;
    // The closing lines go as one more record, which must find its lines free on the
    // page like any other.
    if (closing)
        layout.recordLinesOf = [rows, this](int row) {
            return row == rows ? design_.closingLinesNeeded : design_.recordLines;
        };
    // With the row buttons off, the range screen can't be opened from its button during the print;
    // its return would query again and replace the rows being printed.
    enableRowButtons(false);
    // With 11 grid rows the indexes run up to 10, and a report with closing lines is told 12, so
    // that index 11, equal to `rows`, prints them. Without closing lines that index is never
    // reached.
    PrintReport(this, layout, closing ? rows + 1 : rows, [this, &data, rows](ReportPage& page, int row) {
        return row == rows ? printClosing(page) : printRecord(page, data, row);
    });
    // The print button's state tells whether there is still a result to act on, and the row
    // buttons follow it.
    if (cmdImprimir->isEnabled())
        enableRowButtons(true);
}
