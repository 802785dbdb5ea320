/*
 * Drives a search dialog opened over another window and writes the chosen record back into that
 * window. The constructor notes the window and its focused field, so the dialog has to be built
 * while that window is still the active one. completeSetup() must follow once the controls exist,
 * since the key filter goes on the children present at that moment. runQuery() may then run
 * repeatedly; querying_ holds off sorting, choosing and a nested query while it lets events
 * through. handBack() or handBackToField() ends the dialog with a result.
 */
#include "dialogs/ui/LookupDialog.h"

#include "common/ui/ActiveWindow.h"
#include "common/ui/GridRoutines.h"
#include "common/ui/QuerySteps.h"
#include "common/ui/Screen.h"
#include "common/ui/ScreenRoutines.h"
#include "common/SessionValues.h"
#include "dialogs/ui/DialogFrame.h"
#include "platform/ui/EnterOnButtons.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMetaProperty>
#include <QPushButton>
#include <QScopedValueRollback>

// Makes one box for each caption and numbers them from `firstIndex`: with 1 and two captions the
// object names end in "(1)" and "(2)". The parent widget owns the boxes.
CheckBoxArray::CheckBoxArray(QWidget* parent, const QString& name, int firstIndex, std::initializer_list<QString> captions)
    : first_(firstIndex)
{
    int member = firstIndex;
    for (const QString& caption : captions) {
        auto* box = new QCheckBox(caption, parent);
        box->setObjectName(QStringLiteral("%1(%2)").arg(name).arg(member++));
        boxes_.push_back(box);
    }
}

LookupDialog::LookupDialog(const QString& name, const QString& caption, bool tracksActiveProgram)
    : caller_(ActiveWindow()), tracksActiveProgram_(tracksActiveProgram)
{
    InstallEnterOnButtons();
    QWidget* focused = QApplication::focusWidget();
    // The application's focus counts only when it lies inside the caller; otherwise the field is
    // the one the caller itself last had focused, which can be none.
    if (caller_ && focused && caller_->isAncestorOf(focused))
        callerField_ = focused;
    else if (caller_)
        callerField_ = caller_->focusWidget();

    setObjectName(name);
    setWindowTitle(caption);
    // A fixed border without a control box: the dialog closes by its own buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    grdconsulta = new FlexGrid(this);
    grdconsulta->setObjectName(QStringLiteral("grdconsulta"));
    grdconsulta->setAccessibleName(caption);
    // Hidden while it fills, without the rest of the dialog moving into its place.
    QSizePolicy policy = grdconsulta->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    grdconsulta->setSizePolicy(policy);
    grdconsulta->setEnabled(false);
    cmdConsultar = new QPushButton(QStringLiteral("&Processar"), this);
    cmdConsultar->setObjectName(QStringLiteral("cmdConsultar"));
    cmdFim = new QPushButton(QStringLiteral("&Cancelar"), this);
    cmdFim->setObjectName(QStringLiteral("cmdFim"));
    lblComentario = new QLabel(this);
    lblComentario->setObjectName(QStringLiteral("lblComentário"));
    connect(cmdFim, &QPushButton::clicked, this, &QDialog::reject);
    connect(grdconsulta, &FlexGrid::clicked, this, &LookupDialog::titleClicked);
    connect(grdconsulta, &FlexGrid::doubleClicked, this, [this](int row, int) {
        // Row 0 holds the titles, and during a query the rows are still being written, so neither
        // can be chosen.
        if (row >= 1 && !querying_)
            choose();
    });
}

LookupDialog::~LookupDialog() { ForgetActiveProgram(this); }

void LookupDialog::completeSetup(std::initializer_list<QWidget*> tabOrder)
{
    // Until the first query the grid shows its titles only.
    grdconsulta->setRows(1);
    prepareGrid();
    QWidget* previous = nullptr;
    for (QWidget* control : tabOrder) {
        // The order is set in pairs: for A, B, C it links A to B, then B to C.
        if (previous)
            setTabOrder(previous, control);
        previous = control;
    }
    // A focused control sees a key before the dialog does, so the filter sits on the children as
    // well as on the dialog itself.
    installEventFilter(this);
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);
}

bool LookupDialog::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, e);
    const int key = static_cast<QKeyEvent*>(e)->key();
    if (key == Qt::Key_Escape) {
        reject();
        return true;
    }
    if (key == Qt::Key_F2) {
        if (grdconsulta->hasFocus())
            CopyGridToClipboard(grdconsulta);
        // F2 is consumed wherever the focus is, though it copies only from the grid.
        return true;
    }
    return false;
}

bool LookupDialog::event(QEvent* e)
{
    // Closed, the dialog hands the name back to the screen behind it.
    if (e->type() == QEvent::Hide)
        ForgetActiveProgram(this);
    if (e->type() == QEvent::WindowActivate) {
        if (tracksActiveProgram_)
            NoteActiveProgram(this);
        // A rescale that did not happen is tried again at the next activation.
        if (!rescaled_) {
            rescaled_ = RescaleForm(this);
            // The size is fixed only once the rescale has succeeded; fixing it earlier would
            // freeze the unscaled size.
            if (rescaled_)
                setFixedSize(size());
        }
    }
    return QDialog::event(e);
}

void LookupDialog::runQuery(const QString& capacityMessage)
{
    // Pending events run below: a second "&Processar" must not start a query inside this one.
    if (querying_)
        return;
    // The flag returns to its old value however the function is left, so an error cannot leave the
    // dialog locked.
    const QScopedValueRollback<bool> running(querying_, true);
    BusyPointer busy;
    QCoreApplication::processEvents();
    FlexGrid* grid = grdconsulta;
    // An error is shown and the dialog stays for another search.
    const QueryFill fill = FillQueryRows(
        [&] {
            takeSearch();
            DbConnection& source = KeptOwnConnection(source_);
            // The grid is cleared in this callback and not up front, so a search that fails in
            // takeSearch() or while connecting leaves the earlier rows in place.
            const auto opened = [&] {
                grid->setVisible(false);
                grid->setRows(1);
                prepareGrid();
            };
            if (FillGridRows(this, fitter_, [&](const std::function<int()>& nextRow) {
                    return readRows(source, opened, nextRow);
                }))
                allRowsRead();
            finishGrid();
        },
        {.fullMessage = capacityMessage, .otherErrors = QueryFillError::Show});
    // The rows loaded so far stay and can be chosen.
    if (fill == QueryFill::GridFull && grid->rows() > 1)
        finishGrid();
    QCoreApplication::processEvents();
}

void LookupDialog::fitCell(int row, int col, int alignment, QStringView text)
{
    if (fitter_)
        fitter_->fit(row, col, alignment, text);
    else
        FitFormGridCell(1, this, row, col, alignment, text.toString());
}

void LookupDialog::titleClicked(int row, int col)
{
    FlexGrid* grid = grdconsulta;
    if (row != 0 || querying_ || grid->rows() < 2)
        return;
    const SortChoice choice = sortFor(col);
    // A negative column marks a title that does not sort.
    if (choice.column < 0)
        return;
    grid->setCol(col);
    sort_.sort(grid, choice.column, choice.numeric ? TitleSort::Number : TitleSort::Generic);
}

namespace {
// A text box's own value: the text of a text or masked box.
void WriteValue(QWidget* box, const QString& text)
{
    // Qt's user property is the one a widget class names as its main value, `text` for a
    // QLineEdit, so the box's exact type need not be known. A widget without one is left
    // unchanged.
    const QMetaProperty value = box->metaObject()->userProperty();
    if (value.isValid())
        value.write(box, text);
}
}  // namespace

// Writes each text into the caller's box of that object name and skips names the caller does not
// have. The key goes out after all the boxes are written, so whatever reacts to it finds the new
// values, and accept() comes last.
void LookupDialog::handBack(const std::vector<std::pair<QString, QString>>& boxes)
{
    if (caller_) {
        for (const auto& [name, text] : boxes) {
            if (QWidget* box = caller_->findChild<QWidget*>(name))
                WriteValue(box, text);
        }
    }
    SendKeyEvent(13, true, callerField_);
    accept();
}

void LookupDialog::handBackToField(const QString& text)
{
    // Only the field noted in the constructor is written here, so no box names are needed.
    if (callerField_)
        WriteValue(callerField_, text);
    SendKeyEvent(13, true, callerField_);
    accept();
}

void EnterMovesTo(QWidget* from, QWidget* to)
{
    // `to` is captured as a plain pointer, so it must live as long as `from` can receive Enter.
    OnEnter(from, [to] { to->setFocus(); });
}

// The parent owns the box. The length limit also cuts text that is pasted or set by code.
QLineEdit* LookupBox(QWidget* parent, const QString& name, int maxLength, const QString& hint)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setMaxLength(maxLength);
    OnFocusHint(box, hint);
    return box;
}
