/*
 * Keeps the contact notes made with a supplier about purchase orders: it looks one note up by its
 * key, shows it for inclusion, change or deletion, and lists recorded notes in a sortable grid.
 * The key is rebuilt from the boxes at every use, so whatever sets the date and time boxes decides
 * which note the next read or write touches. FindNote is the hub: the first showing, a clear, a
 * double click in the list and a finished write lead to it, and it sets which edit buttons are
 * open. Under replay it serves as a check that refreshes the buttons and leaves the typed texts
 * alone.
 */
#include "purchasing/ui/frmCeiQXOcaAco.h"

#include "common/ErrorText.h"
#include "common/Format.h"
#include "common/SessionValues.h"
#include "common/SqlLiterals.h"
#include "common/ui/CodeLookups.h"
#include "common/ui/FocusReturn.h"
#include "common/ui/GridRoutines.h"
#include "common/ui/ListGrid.h"
#include "common/ui/QuerySteps.h"
#include "common/ui/ScreenParts.h"
#include "common/ui/ScreenRoutines.h"
#include "common/ui/TypedTexts.h"
#include "dialogs/ui/DialogFrame.h"
#include "platform/AppError.h"
#include "platform/DbSession.h"
#include "platform/GridData.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MaskEdBox.h"
#include "platform/ui/MsgBox.h"
#include "purchasing/ui/QueryScreenParts.h"
#include "stockparams/ui/StockScreenParts.h"

#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QTimer>

namespace {
// The fifth title is blank because that column holds the responsible's code, while "Responsável"
// stands over the name in the sixth.
const char* const kListTitles[6] = {"Registro", "Hora", "Contato", "Assunto", "", "Responsável"};
// The insert of a note words the lock message with a final period.
QString LockWithPeriod() { return kLockMessage + u'.'; }
const QString kDeleteRefused =
    QStringLiteral("Acompanhamento não pode ser excluido, há registros associados a ela");

// Turns the stored year-first date into the day-first digits of the date box: 20240315 gives 15 +
// 03 + 2024, that is 15032024.
QString StoredToDdmmyyyy(const QString& yyyymmdd)
{
    return yyyymmdd.mid(6, 2) + yyyymmdd.mid(4, 2) + yyyymmdd.left(4);
}
}  // namespace

// Wires the boxes, buttons and grid, then takes over the handed values. No note is read here;
// showEvent starts the first look-up, which needs unit_ and the key boxes already filled.
frmCeiQXOcaAco::frmCeiQXOcaAco(const ContactNoteHandOff& h) : Screen(QStringLiteral("frmCeiQXOcaAco"))
{
    setUpLayout();
    setWindowTitle(QStringLiteral("Acompanhamento da Ordem de Compra"));
    setEscapeCloses(false);
    DisableEditButtons(this);

    OnFocusHint(txtContato, QStringLiteral("Informe o nome do contato."));
    OnFocusHint(txtAssunto, QStringLiteral("Informe o assunto tratado."));
    OnFocusHint(txtObservacoes, QStringLiteral("Informe quaisquer observações e comentários"));
    OnPlainHint(grdconsultaT,
                QStringLiteral("Selecione o acompanhamento para alteração, a coluna para ordenação. F2-Copia seleção"));
    OnGotFocus(cmdLimpar, [this] { lblComentario->clear(); });
    // Only the two one-line boxes are treated here, as a QTextEdit has no editingFinished signal.
    // The test for a quote spares a needless setText, which would move the caret to the end.
    for (QLineEdit* box : {txtContato, txtAssunto})
        connect(box, &QLineEdit::editingFinished, this, [box] {
            if (box->text().contains(u'\'') && !FocusAwayWithWindow(box))
                box->setText(QuotesToSpaces(box->text()));
        });
    OnEnter(txtContato, [this] { txtAssunto->setFocus(); });
    OnEnter(txtAssunto, [this] { txtObservacoes->setFocus(); });
    OnKey(txtObservacoes, [this](QKeyEvent* k) { return textKey(k); });
    // F2 does nothing on this screen.
    PreviewKeys(this, [](QWidget*, QKeyEvent* k) { return k->key() == Qt::Key_F2; });

    connect(cmdIncluir, &QPushButton::clicked, this, &frmCeiQXOcaAco::incluir);
    connect(cmdAlterar, &QPushButton::clicked, this, &frmCeiQXOcaAco::alterar);
    connect(cmdExcluir, &QPushButton::clicked, this, &frmCeiQXOcaAco::excluir);
    connect(cmdLimpar, &QPushButton::clicked, this, &frmCeiQXOcaAco::limpar);
    connect(cmdFim, &QPushButton::clicked, this, &QWidget::close);
    connect(grdconsultaT, &FlexGrid::doubleClicked, this, [this](int row, int) { listDoubleClicked(row); });
    connect(grdconsultaT, &FlexGrid::clicked, this, [this](int row, int col) {
        if (row == 0)
            sortOn(col);
    });

    unit_ = GetSystemUnit();
    txtResponsavel->setText(h.responsible);
    lblNomeResp->setText(h.responsibleName);
    txtDataIni->setText(h.ddmmyyyy);
    txtInicio->setText(h.hhmmss);
    txtAssunto->setText(h.subject);
    QChaveRel->setText(h.supplierType);
    SChaveRel->setText(h.supplierCode);
    PlaceOnScreen(this, 4, 4);
}

void frmCeiQXOcaAco::showEvent(QShowEvent* e)
{
    Screen::showEvent(e);
    // Later showings, such as a return from being hidden, must not look the note up again, since
    // that would overwrite what was typed.
    if (!firstFocus_)
        return;
    // The handed key is looked up once the window stands, whatever focus its showing
    // brought; the look-up itself moves the focus, so it never runs twice.
    QTimer::singleShot(0, this, [this] {
        // Two show events can each queue a call before the first one runs; this second test lets
        // just one of them through.
        if (!firstFocus_)
            return;
        firstFocus_ = false;
        FindNote();
    });
}

// Nothing of the key is cached except the unit. Changing the date or time box therefore redirects
// the next write to another note, so FindNote has to follow such a change to bring the buttons
// into line.
ContactNoteKey frmCeiQXOcaAco::key() const
{
    return NoteKey(CompanyCode, unit_, QChaveRel->text(), SChaveRel->text(), txtDataIni->clipText(),
                   txtInicio->clipText());
}

// Closes the edit buttons, then opens Incluir when the key has no note, or Alterar and Excluir
// when it has one. While validating() holds, the buttons are all it changes: boxes, list and focus
// stay as they are.
void frmCeiQXOcaAco::FindNote()
{
    DisableEditButtons(this);
    try {
        const std::optional<ContactNoteHeader> header = FindContactNote(SessionDatabase(), key());
        if (!header) {
            // The boxes are not emptied for a key without a note, so the subject handed over by
            // the opener survives the first look-up.
            cmdIncluir->setEnabled(true);
        } else {
            if (!validating())
                ShowNote(*header);
            cmdAlterar->setEnabled(true);
            cmdExcluir->setEnabled(true);
            // The note's long text is read apart from its header, with the key taken again from
            // the date and time boxes ShowNote has just set.
            if (!validating())
                txtObservacoes->setPlainText(ReadNoteText(SessionDatabase(), key()));
        }
        if (!validating()) {
            LoadGridCota();
            txtContato->setFocus();
        }
    } catch (const AppError& e) {
        EndAfterError(e);
    }
}

void frmCeiQXOcaAco::ShowNote(const ContactNoteHeader& h)
{
    txtDataIni->setText(StoredToDdmmyyyy(h.date));
    txtInicio->setText(h.time.left(6));
    txtResponsavel->setText(h.responsible);
    txtContato->setText(WithoutTrailingBlanks(h.contact));
    txtAssunto->setText(WithoutTrailingBlanks(h.subject));
    lblNomeResp->setText(GetUserFullName(h.responsible));
}

// Rebuilds the list from the title row down. The grid stays disabled and hidden meanwhile, and the
// title row becomes fixed only at the end, when at least one row stands below it.
void frmCeiQXOcaAco::LoadGridCota()
{
    FlexGrid* grid = grdconsultaT;
    grid->setEnabled(false);
    grid->setVisible(false);
    grid->setFixedRows(0);
    grid->setRows(1);
    grid->setCols(kListColumns);
    ClearFormGridColWidths(2, this, kListColumns);
    {
        // The block ends this fitter once the titles are measured, before the fill makes its own.
        GridFitter fit(2, this);
        for (int c = 0; c < 6; ++c) {
            const QString title = QString::fromUtf8(kListTitles[c]);
            grid->setTextMatrix(0, c, title);
            fit.fit(0, c, c == 1 ? FlexGrid::AlignCenterCenter : FlexGrid::AlignLeftCenter, title);
        }
    }
    const auto fill = [&] {
        std::optional<GridFitter> fit;
        GridData& data = grid->editData();
        const QString dateMask = QStringLiteral("99/99/9999");
        const QString timeMask = QStringLiteral("99:99:99");
        int row = 0;
        const bool any = ReadContactNoteList(SessionDatabase(), key(), [&](const ContactNoteListRow& n) {
            // The fitter is made at the first row read, so an empty list never creates one.
            if (!fit)
                fit.emplace(2, this);
            grid->addRow();
            ++row;
            const QString& date = n.date;
            const QString& time = n.time;
            // 20240315 is shown as 15/03/2024. The width is measured on the mask of nines instead
            // of the row's own digits, so every row asks for the same width; the time column works
            // likewise.
            data.setTextMatrix(row, 0, date.mid(6, 2) + u'/' + date.mid(4, 2) + u'/' + date.left(4));
            fit->fit(row, 0, FlexGrid::AlignLeftCenter, dateMask);
            data.setTextMatrix(row, 1, time.left(2) + u':' + time.mid(2, 2) + u':' + time.mid(4, 2));
            fit->fit(row, 1, FlexGrid::AlignCenterCenter, timeMask);
            int c = 2;
            for (const QString* v : {&n.contact, &n.subject, &n.responsible, &n.responsibleName}) {
                data.setTextMatrix(row, c, *v);
                fit->fit(row, c, FlexGrid::AlignLeftCenter, WithoutTrailingBlanksView(*v));
                ++c;
            }
            // Columns 6 to 9 carry raw values without title or fitted width: 6 and 7 give the
            // double click its key, 8 and 9 are the sort keys. For 20240315 and 143005, column 8
            // holds 20240315143005 and column 9 holds 14300520240315. kListColumns must be at
            // least 10.
            data.setTextMatrix(row, 6, date);
            data.setTextMatrix(row, 7, time);
            data.setTextMatrix(row, 8, date + time);
            data.setTextMatrix(row, 9, time + date);
        });
        // An empty list still gets one blank row below the titles; listDoubleClicked ignores it by
        // its empty date.
        if (!any)
            grid->addRow();
    };
    // After an ended fill the grid is left disabled, hidden and without its fixed row.
    if (FillQueryRows(fill, {}, kGridFullPartial) == QueryFill::Ended)
        return;
    grid->setFixedRows(1);
    int shown = 0;
    for (int c = 0; c < 6; ++c)
        shown += grid->colWidth(c);
    // Spare width goes to the name column. With a grid of 9000 twips the room is 8600; if the six
    // columns take 7000, column 5 grows by 1600. Columns already wider than the room are not
    // shrunk.
    const int room = FlexGrid::pixelsToTwips(grid->width()) - 400;
    if (shown < room)
        grid->setColWidth(5, grid->colWidth(5) + room - shown);
    grid->setEnabled(true);
    grid->setVisible(true);
}

bool frmCeiQXOcaAco::ValidateInput()
{
    // The boxes show the texts as they will be stored, but without the blanks the
    // column pads them with: a box filled to its length takes no key typed after a
    // refused check.
    txtContato->setText(WithoutTrailingBlanks(NoteBoxText(txtContato->text(), kNoteContactWidth)));
    txtAssunto->setText(WithoutTrailingBlanks(NoteBoxText(txtAssunto->text(), kNoteSubjectWidth)));
    // Refreshes the buttons from the database as it is now; incluir reads cmdIncluir straight
    // afterwards to learn whether the note already exists.
    replay([&] { FindNote(); });
    struct Check {
        bool fails;
        const char* message;
        QWidget* focus;
    };
    // The conditions are computed after the boxes were rewritten above, and their order decides
    // which message comes first, as only the first failure is told.
    const Check checks[] = {
        {txtContato->text().trimmed().isEmpty(), "O nome do contato deverá ser informado. Verifique e corrija",
         txtContato},
        {txtAssunto->text().trimmed().isEmpty(), "O assunto deverá ser informado. Verifique e corrija", txtAssunto},
        {txtObservacoes->toPlainText().trimmed().isEmpty(),
         "O descritivo do assunto deverá ser informado. Verifique e corrija", txtObservacoes},
    };
    for (const Check& c : checks) {
        if (!c.fails)
            continue;
        MsgBox(QString::fromUtf8(c.message), Mb::Exclamation);
        c.focus->setFocus();
        return false;
    }
    return true;
}

// Tells the outcome of a write and brings the screen into line with it. Only a written result goes
// through the full FindNote, which reloads the boxes; every other result keeps the typed texts so
// the user can try again.
void frmCeiQXOcaAco::afterWrite(NoteWrite result, bool withPeriod)
{
    QString told;
    if (result == NoteWrite::Locked)
        told = withPeriod ? LockWithPeriod() : kLockMessage;
    else if (result == NoteWrite::Included)
        told = kIncludedMeanwhileMessage;
    else if (result == NoteWrite::Refused)
        told = kDeleteRefused;
    else if (result == NoteWrite::StateChanged)
        told = kChangedMeanwhileMessage;
    if (!told.isEmpty()) {
        // The callers hold a BusyPointer, so the wait cursor is taken off for the message and put
        // back after it, leaving Qt's stack of override cursors as deep as before.
        QApplication::restoreOverrideCursor();
        MsgBox(told, Mb::Exclamation);
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    if (result == NoteWrite::Written)
        FindNote();
    else
        keepTyped();
}

// Does by hand the two steps FindNote skips under replay, reading the list and placing the focus,
// so the boxes are not overwritten.
void frmCeiQXOcaAco::keepTyped()
{
    replay([&] { FindNote(); });
    LoadGridCota();
    txtContato->setFocus();
}

void frmCeiQXOcaAco::incluir()
{
    // The fit check comes first because ValidateInput rewrites the contact and subject boxes to
    // their stored form; a failure here stops before that happens.
    if (!TypedTextsFit({{txtContato, QStringLiteral("Contato")},
                        {txtAssunto, QStringLiteral("Assunto")},
                        {txtObservacoes, QStringLiteral("Observações")}}) ||
        !ValidateInput())
        return;
    // The look-up of the check found the note already recorded: another user included
    // it since the screen looked its key up.
    if (!cmdIncluir->isEnabled()) {
        MsgBox(kIncludedMeanwhileMessage, Mb::Exclamation);
        keepTyped();
        return;
    }
    DisableEditButtons(this);
    {
        BusyPointer busy;
        try {
            afterWrite(InsertContactNote(SessionDatabase(), key(), txtContato->text(), txtAssunto->text(),
                                         txtResponsavel->text(), txtObservacoes->toPlainText()),
                       true);
        } catch (const AppError& e) {
            EndAfterError(e);
            return;
        }
    }
}

// Writes the contact and the text only. The subject is not passed on, so its length is not checked
// here, and after a written change FindNote shows the stored subject again.
void frmCeiQXOcaAco::alterar()
{
    if (!TypedTextsFit({{txtContato, QStringLiteral("Contato")}, {txtObservacoes, QStringLiteral("Observações")}}) ||
        !ValidateInput())
        return;
    // A note another user deleted since it was shown is found gone by the change itself,
    // which says so; the list is then read again and the boxes keep what was typed.
    DisableEditButtons(this);
    {
        BusyPointer busy;
        try {
            afterWrite(ChangeContactNote(SessionDatabase(), key(), txtContato->text(), txtObservacoes->toPlainText()),
                       false);
        } catch (const AppError& e) {
            EndAfterError(e);
            return;
        }
    }
}

// Needs nothing but the key, so the boxes are not validated. After a deletion FindNote finds no
// note and opens Incluir, with the deleted note's texts still in the boxes.
void frmCeiQXOcaAco::excluir()
{
    // A note another user deleted since it was shown is found gone by the deletion
    // itself, which says so, as a change does.
    DisableEditButtons(this);
    {
        BusyPointer busy;
        try {
            afterWrite(DeleteContactNote(SessionDatabase(), key()), false);
        } catch (const AppError& e) {
            EndAfterError(e);
            return;
        }
    }
}

// Moves the key to the present moment: 15 March 2024 at 14:30:05 puts 15032024 and 143005 in the
// boxes. FindNote then opens Incluir unless a note already has that key.
void frmCeiQXOcaAco::limpar()
{
    BusyPointer busy;
    const QDateTime now = GetServerNow();
    txtDataIni->setText(FormatDate(now, QStringLiteral("DDMMYYYY")));
    txtInicio->setText(FormatDate(now, QStringLiteral("HHMMSS")));
    FindNote();
}

// Returning true consumes the key, so QTextEdit inserts no line break of its own; other keys pass
// through.
bool frmCeiQXOcaAco::textKey(QKeyEvent* k)
{
    if (k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter)
        return false;
    // Ctrl+Enter (a line feed) is dropped; Enter moves to the start of the next line of
    // 55 by padding the end of the text, wherever the caret was.
    if (k->modifiers() & Qt::ControlModifier)
        return true;
    const NoteEnter e = PadNoteOnEnter(txtObservacoes->toPlainText());
    txtObservacoes->setPlainText(e.text);
    // setPlainText sends the caret back to the start, so it is placed afterwards. textCursor()
    // returns a copy, which takes effect only through setTextCursor.
    QTextCursor c = txtObservacoes->textCursor();
    c.setPosition(e.caret);
    txtObservacoes->setTextCursor(c);
    return true;
}

void frmCeiQXOcaAco::listDoubleClicked(int row)
{
    if (row < 1 || row >= grdconsultaT->rows())
        return;
    if (grdconsultaT->textMatrix(row, 0).trimmed().isEmpty())
        return;
    // Takes the raw date and time of columns 6 and 7, not the formatted texts. FindNote rebuilds
    // the list, so the row number means nothing after it.
    txtDataIni->setText(StoredToDdmmyyyy(grdconsultaT->textMatrix(row, 6)));
    txtInicio->setText(grdconsultaT->textMatrix(row, 7).left(6));
    FindNote();
}

void frmCeiQXOcaAco::sortOn(int col)
{
    if (col < 0 || col > 5)
        return;
    // Date and time sort on their raw keys, column 0 on 8 and column 1 on 9. As shown text,
    // 02/04/2024 would come before 15/03/2024; the keys begin 20240402 and 20240315 and order
    // correctly, with the other value settling ties.
    const bool key = col <= 1;
    SortListGrid(grdconsultaT, key ? col + 8 : col, key ? TitleSort::Number : TitleSort::Text, sortFlag_);
}
