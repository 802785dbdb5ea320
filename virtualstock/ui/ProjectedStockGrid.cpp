/*
 * Runs the projected-stock grid from a cleared frame to the printed page, and holds the helpers
 * its analyses share for code boxes, sign boxes and the drill-down. A query empties and hides the
 * grid, writes each line the engine hands over as one grid row, then settles widths and frozen
 * cells. The hand-off and the report read the finished grid's cells back, so they depend on the
 * column order the fill wrote. No state is kept here between calls: widgets are found on the
 * screen by object name, so the screen must have created them under those names first. The sign
 * boxes must be made before they are wired, checked or read.
 */
#include "virtualstock/ui/ProjectedStockGrid.h"

#include "common/Format.h"
#include "common/ui/ActiveWindow.h"
#include "common/ui/GridRoutines.h"
#include "common/ui/MainWindowLink.h"
#include "common/ui/Screen.h"
#include "dialogs/ui/DrillDown.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MsgBox.h"
#include "stockparams/ui/StockScreenParts.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>

// The header's extern declaration gives this const external linkage; without that include it would
// be local to this file and other users would not link.
const QString kProjectedStockGridHint =
    QStringLiteral("Consultando conforme parâmetros solicitados. Selecione o item para opções de "
                   "consulta/atualização. F2-Copia seleção");

namespace {
// Labels of heading and TOTAL lines are fitted with room to spare, totals with room for
// three more digits, so that bold text is not cut.
const QString kLabelRoom = QStringLiteral("      ");
const QString kTotalRoom = QStringLiteral("999");
const QString kTotal = QStringLiteral("TOTAL");

struct Title {
    const char16_t* text;
    int alignment;
};
// Indexed by ProjectedCol, so the order must follow that enumeration. A column added there without
// an entry here would leave a null text.
const Title kTitles[ProjectedCol::Count] = {
    {u"Família/Produto", FlexGrid::AlignLeftCenter}, {u"Data", FlexGrid::AlignCenterCenter},
    {u"Descrição", FlexGrid::AlignLeftCenter},       {u"P", FlexGrid::AlignLeftCenter},
    {u"Saldo Anterior", FlexGrid::AlignRightTop},    {u"Disponível", FlexGrid::AlignRightTop},
    {u"Recebimento", FlexGrid::AlignRightTop},       {u"Compras", FlexGrid::AlignRightTop},
    {u"Prod. Prevista", FlexGrid::AlignRightTop},    {u"Reserva em Prod.", FlexGrid::AlignRightTop},
    {u"Vendas", FlexGrid::AlignRightTop},            {u"Saldo Final", FlexGrid::AlignRightTop},
};

FlexGrid* gridOf(Screen* screen) { return RequireChild<FlexGrid>(screen, QStringLiteral("grdconsulta")); }

// The text a label or total is fitted to: itself and the room after it.
QString WithRoom(QStringView text, const QString& room)
{
    // Both parts are copied into a new string, so the result does not depend on the views passed
    // in.
    QString fitted;
    fitted.reserve(text.size() + room.size());
    return fitted.append(text).append(room);
}

// The lines written as they come: date lines plain, headings and TOTAL lines bold.
class Fill {
public:
    explicit Fill(Screen* screen) : fitter_(1, screen), data_(fitter_.grid()->editData()) {}

    // A row is added for every line, a Spacer included, which stays blank. Cells a case does not
    // write stay as addRow left them.
    void write(const ProjectedStockLine& line)
    {
        const int n = data_.addRow();
        const auto& c = line.cells;
        switch (line.kind) {
        case ProjectedLineKind::Spacer:
            break;
        case ProjectedLineKind::FamilyHeading:
            label(n, ProjectedCol::Code, c[ProjectedCol::Code], FlexGrid::AlignLeftCenter);
            label(n, ProjectedCol::Description, c[ProjectedCol::Description], FlexGrid::AlignLeftCenter);
            break;
        case ProjectedLineKind::Date:
            cell(n, ProjectedCol::Code, FlexGrid::AlignLeftCenter, c[ProjectedCol::Code]);
            cell(n, ProjectedCol::Date, FlexGrid::AlignCenterCenter, c[ProjectedCol::Date]);
            cell(n, ProjectedCol::Description, FlexGrid::AlignLeftCenter, c[ProjectedCol::Description]);
            cell(n, ProjectedCol::Origin, FlexGrid::AlignLeftCenter, c[ProjectedCol::Origin]);
            // From Previous on, the cells are quantities: right-aligned, and red where the line
            // flags that column as negative. The flag comes with the line; the text is not parsed
            // here.
            for (int col = ProjectedCol::Previous; col < ProjectedCol::Count; ++col)
                WriteProjectedCell(fitter_, data_, n, col, FlexGrid::AlignRightCenter, c[size_t(col)], false,
                                   line.negative[size_t(col)]);
            break;
        case ProjectedLineKind::ItemTotal:
            label(n, ProjectedCol::Code, c[ProjectedCol::Code], FlexGrid::AlignLeftCenter);
            label(n, ProjectedCol::Date, c[ProjectedCol::Date], FlexGrid::AlignCenterCenter);
            totals(n, line);
            break;
        case ProjectedLineKind::FamilyTotal:
            label(n, ProjectedCol::Code, c[ProjectedCol::Code], FlexGrid::AlignLeftCenter);
            label(n, ProjectedCol::Date, c[ProjectedCol::Date], FlexGrid::AlignLeftCenter);
            label(n, ProjectedCol::Description, c[ProjectedCol::Description], FlexGrid::AlignLeftCenter);
            totals(n, line);
            break;
        }
    }

private:
    void cell(int n, int col, int alignment, QStringView text)
    {
        WriteProjectedCell(fitter_, data_, n, col, alignment, text);
    }
    // The widened string is a temporary that lives until the call returns, which is long enough
    // because the view on it is used only inside that call. Text and alignment come in the
    // opposite order to cell().
    void label(int n, int col, QStringView text, int alignment)
    {
        WriteProjectedCell(fitter_, data_, n, col, alignment, text, true, false, WithRoom(text, kLabelRoom));
    }
    // The room affects the width only: a total "1.234,000" is measured as "1.234,000999" but
    // written without the extra digits.
    void totals(int n, const ProjectedStockLine& line)
    {
        for (int col = ProjectedCol::Previous; col < ProjectedCol::Count; ++col) {
            const QStringView text = line.cells[size_t(col)];
            WriteProjectedCell(fitter_, data_, n, col, FlexGrid::AlignRightCenter, text, true,
                               line.negative[size_t(col)], WithRoom(text, kTotalRoom));
        }
    }

    // Must stay declared before data_: members are initialised in declaration order, and data_ is
    // taken from this fitter's grid.
    GridFitter fitter_;
    GridData& data_;
};

QLineEdit* HiddenBox(Screen* screen, const char* name)
{
    auto* box = new QLineEdit(screen);
    box->setObjectName(QString::fromLatin1(name));
    box->setVisible(false);
    return box;
}

// A screen is disabled while a child it opened is in use, so a disabled twin whose menu item is
// checked counts as holding the menu. The menu check comes first and spares the walk over all the
// application's widgets.
bool TwinHasTheMenu(const QString& twinName)
{
    if (!IsMenuItemChecked(MenuItemOfScreen(twinName)))
        return false;
    for (QWidget* w : QApplication::allWidgets())
        if (qobject_cast<Screen*>(w) && w->objectName() == twinName && !w->isEnabled())
            return true;
    return false;
}
}  // namespace

void WriteProjectedCell(GridFitter& fitter, GridData& data, int row, int col, int alignment, QStringView text,
                        bool bold, bool red, QStringView fittedText)
{
    // Only a null view means "fit the text itself". An empty but non-null one would be fitted as
    // given.
    fitter.fit(row, col, alignment, fittedText.isNull() ? text : fittedText);
    data.setTextMatrix(row, col, text);
    if (bold)
        data.setCellFontBoldAt(row, col, true);
    // The constant keeps red in its low byte (0x0000FF), the reverse of the usual RGB order, hence
    // the conversion.
    if (red)
        data.setCellForeColorAt(row, col, GridData::rgbFromBgr(kNegativeBalanceColor));
}

void PrepareProjectedStockGrid(Screen* screen)
{
    FlexGrid* grid = gridOf(screen);
    grid->setEnabled(false);
    grid->setVisible(false);
    // Undoes the two frozen columns CompleteProjectedStockGrid left after the previous query,
    // before the grid is cut back to its title row.
    grid->setFixedCols(0);
    grid->setRows(1);
    grid->setCols(ProjectedCol::Count);
    grid->clear();
    grid->setCol(0);
    grid->setRow(0);
    ClearFormGridColWidths(1, screen, ProjectedCol::Count);
    for (int c = 0; c < ProjectedCol::Count; ++c) {
        const QString title = QString::fromUtf16(kTitles[c].text);
        FitFormGridCell(1, screen, 0, c, kTitles[c].alignment, title);
        grid->setTextMatrix(0, c, title);
    }
}

bool FillProjectedStockGrid(Screen* screen, const std::function<bool(const ProjectedLineSink&)>& walk)
{
    // Created at the first line, so a query that brings nothing never opens the grid's data for
    // editing. It lives until the walk has ended, so all lines share one fitter.
    std::optional<Fill> fill;
    return walk([&](const ProjectedStockLine& line) {
        if (!fill)
            fill.emplace(screen);
        fill->write(line);
    });
}

void CompleteProjectedStockGrid(Screen* screen)
{
    FlexGrid* grid = gridOf(screen);
    if (grid->rows() >= 2) {
        // "Descrição" takes up the width the other columns leave. Where they leave less
        // than its texts need (a small screen), it keeps the width of its widest text
        // and the grid scrolls: narrowed to what is left, it showed a few pixels of
        // each description.
        const int room = FlexGrid::pixelsToTwips(grid->width()) - 400;
        // Widths are in twips. With room 14600, others 11000 and a description of 3000, the
        // description grows to 3600; with a description of 4000 the sum is 15000 and nothing
        // changes.
        int others = 0;
        for (int c = 0; c < grid->cols(); ++c)
            if (c != ProjectedCol::Description)
                others += grid->colWidth(c);
        if (others + grid->colWidth(ProjectedCol::Description) < room)
            grid->setColWidth(ProjectedCol::Description, room - others);
    }
    grid->setFixedRows(1);
    grid->setRow(1);
    grid->setFixedCols(2);
    grid->setCol(1);
}

HandOffBoxes MakeHandOffBoxes(Screen* screen)
{
    // The struct is filled by position, so this order must match its fields. The names are those
    // HandOffProjectedStockRow looks up.
    return {HiddenBox(screen, "PChaveRel"), HiddenBox(screen, "SChaveRel"), HiddenBox(screen, "TChaveRel"),
            HiddenBox(screen, "CChaveRel"), HiddenBox(screen, "QChaveRel")};
}

QLineEdit* RangeCodeBox(QWidget* screen, const char16_t* name, int width, const QString& start, const QString& hint)
{
    auto* box = new QLineEdit(start, screen);
    // Capital W is a wide letter, so typical codes fit. A width of 2 is measured as "WWWW", while
    // typing still stops at 2 characters.
    box->setObjectName(QString::fromUtf16(name));
    box->setMaxLength(width);
    FitWidthTo(box, QString(std::max(width, 4), u'W'));
    OnFocusHint(box, hint);
    return box;
}

QWidget* HandOffProjectedStockRow(Screen* analysis, int row, const QString& twinName)
{
    FlexGrid* grid = gridOf(analysis);
    if (row < 1 || row >= grid->rows())
        return nullptr;
    const QString code = grid->textMatrix(row, ProjectedCol::Code).trimmed();
    const QString date = grid->textMatrix(row, ProjectedCol::Date).trimmed();
    // Family headings fall out by their empty date, TOTAL lines by the date column's label, and
    // blank lines by their empty code.
    if (code.isEmpty() || code == kNoMovement || date.isEmpty() || date == kTotal)
        return nullptr;
    // One drill-down menu serves both analyses: not while the twin has it.
    if (TwinHasTheMenu(twinName))
        return nullptr;
    const auto box = [analysis](const char* name) {
        return RequireChild<QLineEdit>(analysis, QString::fromLatin1(name));
    };
    // The code is padded to 16 characters: "ABC" gets 13 spaces. A longer code goes whole, since
    // leftJustified does not cut by default.
    box("PChaveRel")->setText(grid->textMatrix(row, ProjectedCol::Code).leftJustified(16, u' '));
    box("SChaveRel")->setText(grid->textMatrix(row, ProjectedCol::Description));
    box("TChaveRel")->setText(grid->textMatrix(row, ProjectedCol::Date));
    box("CChaveRel")->clear();
    box("QChaveRel")->clear();
    return OpenGridSel3(analysis, {box("PChaveRel")->text(), box("SChaveRel")->text(), box("TChaveRel")->text()});
}

QStringList ProjectedStockReportTitles(const QString& familyTitle)
{
    return {
        PadRight(familyTitle, 155),
        PadRight(PadRight(QStringLiteral("CÓDIGO DE ITEM   DESCRIÇÃO"), 73) + QStringLiteral("PROCEDÊNCIA"), 155),
        PadRight(QStringLiteral("           DATA          SALDO ANTERIOR        DISPONÍVEL     RECEBIMENTO         "
                                "COMPRAS  PROD. PREVISTA   RESERVA EM OP          VENDAS       SALDO FINAL"),
                 155),
    };
}

// A 17-character value in a field of 15 from column 59 starts at 57 and still ends at 73, running
// into the space on its left.
void PrintRightAligned(ReportPage& page, int column, int width, const QString& text)
{
    if (text.size() <= width)
        page.printAt(column, RightAlign(text, width));
    else
        page.printAt(column + width - int(text.size()), text);
}

void PrintProjectedStock(Screen* screen, ReportLayout layout, const QString& familyTitle)
{
    layout.columnTitles = ProjectedStockReportTitles(familyTitle);
    layout.recordLines = 3;
    // Outlives the row callback, which captures it by reference, so one row can be compared with
    // the one before.
    QString lastKey;
    PrintReport(screen, layout, gridOf(screen)->data(), [&lastKey](ReportPage& page, const GridData& data, int row) {
        const auto cell = [&data, row](int col) { return data.textMatrix(row, col); };
        int lines = 0;
        // Consecutive rows with codes A, A, B use 2, 1 and 2 lines: the key line appears only when
        // the code differs from the last one printed.
        if (cell(ProjectedCol::Code).trimmed() != lastKey.trimmed()) {
            page.printAt(1, cell(ProjectedCol::Code));
            page.printAt(18, cell(ProjectedCol::Description));
            page.printAt(74, cell(ProjectedCol::Origin));
            page.endLine();
            ++lines;
            lastKey = cell(ProjectedCol::Code);
        }
        page.printAt(12, cell(ProjectedCol::Date));
        // Start column and width of each quantity, in grid order from Previous. One blank column
        // separates the fields (23 to 39, then 41), and the last ends at 155, the width of the
        // title lines.
        const int fields[8][2] = {{23, 17}, {41, 17}, {59, 15}, {75, 15}, {91, 15}, {107, 15}, {123, 15}, {139, 17}};
        for (int i = 0; i < 8; ++i)
            PrintRightAligned(page, fields[i][0], fields[i][1], cell(ProjectedCol::Previous + i));
        page.endLine();
        return ++lines;
    });
}

QGroupBox* MakeBalanceSignBoxes(Screen* screen, const QString& title, QCheckBox* (&boxes)[2])
{
    auto* frame = new QGroupBox(title, screen);
    auto* signs = new QVBoxLayout(frame);
    const QString signCaptions[] = {QStringLiteral("Negativo"), QStringLiteral("Positivo")};
    // Index 0 is "Negativo" and 1 "Positivo"; the check, the report filter and the object names
    // rely on that order.
    for (int i = 0; i < 2; ++i) {
        boxes[i] = new QCheckBox(signCaptions[i], frame);
        boxes[i]->setObjectName(QStringLiteral("chkOpção_%1").arg(i));
        boxes[i]->setChecked(true);
        signs->addWidget(boxes[i]);
    }
    return frame;
}

bool CheckBalanceSignBoxes(Screen* screen, QCheckBox* (&boxes)[2], const QString& message,
                           const std::function<void()>& requery)
{
    if (!boxes[0]->isChecked() && !boxes[1]->isChecked()) {
        MsgBox(message, Mb::Exclamation);
        boxes[0]->setFocus();
        return false;
    }
    if (!screen->validating()) {
        // An enabled "&Imprimir" stands for a result on show. The return value tells only that a
        // box is ticked, not how the new query went.
        if (RequireChild<QPushButton>(screen, QStringLiteral("cmdImprimir"))->isEnabled())
            requery();
        else if (auto* query = RequireChild<QPushButton>(screen, QStringLiteral("cmdConsultar")); query->isEnabled())
            query->setFocus();
    }
    return true;
}

void TickBalanceSignBoxes(Screen* screen, QCheckBox* (&boxes)[2])
{
    // setChecked does not emit clicked, the signal WireBalanceSignBoxes listens to, so the rule
    // stays quiet.
    screen->replay([&boxes] {
        boxes[0]->setChecked(true);
        boxes[1]->setChecked(true);
    });
}

void SignBoxFocusClearsHint(QCheckBox* const (&boxes)[2], QObject* watched, const QEvent* e, QLabel* hintLine)
{
    for (QCheckBox* box : boxes)
        if (watched == box && (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut))
            hintLine->clear();
}

QString BalanceSelectionFilter(QCheckBox* const (&boxes)[2])
{
    // The prefix ends in a space and each sign starts with one, which gives the double space in
    // the one-box texts.
    QString balance = QStringLiteral("SELEÇÃO DE SALDO: ");
    if (boxes[0]->isChecked() && boxes[1]->isChecked())
        balance = QStringLiteral("SELEÇÃO DE SALDO: TODOS");
    else if (boxes[0]->isChecked())
        balance += QStringLiteral(" NEGATIVO");
    else if (boxes[1]->isChecked())
        balance += QStringLiteral(" POSITIVO");
    return balance;
}

void WireBalanceSignBoxes(Screen* screen, QCheckBox* (&boxes)[2], const std::function<void()>& rule)
{
    for (QCheckBox* box : boxes) {
        box->installEventFilter(screen);
        // The lambda keeps its own copy of the rule, so the caller's function object may go away;
        // whatever that rule refers to must last as long as the screen. With the screen as
        // context, the connection ends when it is destroyed.
        QObject::connect(box, &QCheckBox::clicked, screen, [rule] { rule(); });
        OnEnter(box, rule);
    }
}
