/*
 * Fills a two-column grid with the codes and names that a caller's SQL statement returns and
 * passes the chosen code to the widget that had the focus beforehand. OpenCodeChooser builds the
 * dialog and blocks in exec until it closes. The grid, the close button and the filling come from
 * ListDialog, which reaches this class through the overrides for preparing, reading, widening and
 * sorting. A double click leads to choose, the one path here that accepts the dialog.
 */
#include "dialogs/ui/frmGridAll.h"

#include "common/Format.h"
#include "common/ui/GridRoutines.h"
#include "common/ui/ScreenRoutines.h"
#include "dialogs/ListRows.h"
#include "dialogs/ui/DialogFrame.h"

#include <QApplication>
#include <QLabel>
#include <QMetaProperty>
#include <QPushButton>
#include <QVBoxLayout>

// The focused widget is taken during construction, before exec shows the dialog and moves the
// focus. It may be null, and the QPointer also turns null if the widget is destroyed meanwhile.
frmGridAll::frmGridAll(const QString& title, const QString& sql)
    : ListDialog(QStringLiteral("frmGridAll"), QStringLiteral("&Cancelar")), sql_(sql),
      field_(QApplication::focusWidget())
{
    BusyPointer busy;
    setWindowTitle(title);
    setCapacityMessage(false);
    lblMensagem = new QLabel(
        QStringLiteral("Para escolher clique duas vezes, para ordenar selecione a coluna desejada."), this);
    lblMensagem->setObjectName(QStringLiteral("lblMensagem"));
    lblComentario = new QLabel(this);
    lblComentario->setObjectName(QStringLiteral("lblComentário"));
    cmdFim->setDefault(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grdconsulta, 1);
    layout->addWidget(lblMensagem);
    layout->addWidget(cmdFim, 0, Qt::AlignHCenter);
    layout->addWidget(lblComentario);
    resize(480, 420);
    PlaceOnScreen(this, 2, 2);
    // Only a double click chooses; Enter cancels.
    connect(grdconsulta, &FlexGrid::doubleClicked, this, [this](int row, int) { choose(row); });
}

void frmGridAll::prepareGrid()
{
    grdconsulta->setCols(2);
    // The headings are set only while the grid has none, so a format string already there is kept.
    if (grdconsulta->formatString().isEmpty())
        grdconsulta->setFormatString(QStringLiteral("<Código|<Descricão"));
}

bool frmGridAll::readRows(DbConnection& source, const std::function<int()>& nextRow)
{
    return ReadCodeChoices(source, sql_, [&](const CodeChoiceRow& choice) {
        const int n = nextRow();
        fitCell(n, 0, FlexGrid::AlignLeftCenter, choice.code);
        // A row flagged noName takes no part in fitting column 1, yet its name text is still
        // written below.
        if (!choice.noName)
            fitCell(n, 1, FlexGrid::AlignLeftCenter, choice.name);
        grdconsulta->setTextMatrix(n, 0, choice.code);
        grdconsulta->setTextMatrix(n, 1, choice.name);
    });
}

void frmGridAll::widenColumns()
{
    FlexGrid* grid = grdconsulta;
    // Works in twips and keeps 400 of them free. With a grid of 7000 the room is 6600; columns of
    // 1500 and 3000 leave a gap, so the name column grows to 5100. Columns that already fill the
    // room stay as they are.
    const int room = FlexGrid::pixelsToTwips(grid->width()) - 400;
    if (grid->colWidth(0) + grid->colWidth(1) < room)
        grid->setColWidth(1, room - grid->colWidth(0));
}

frmGridAll::SortChoice frmGridAll::sortFor(int col, bool toggle) const
{
    return {col, toggle ? FlexGrid::SortGenericDescending : FlexGrid::SortGenericAscending};
}

void frmGridAll::choose(int row)
{
    FlexGrid* grid = grdconsulta;
    // Double clicks are ignored while a fill is pending and on the heading rows.
    if (fillPending() || row < grid->fixedRows())
        return;
    const QString code = grid->textMatrix(grid->row(), 0);
    if (code.isEmpty())
        return;
    if (field_) {
        // The field's own value property: the text of a text or masked box. The code goes
        // in as if typed, without the blanks its column pads it with: they
        // would fill the box to its length and take no more typing; the field's check
        // pads it again for its statements.
        const QMetaProperty value = field_->metaObject()->userProperty();
        // A widget without a user property gets no text but still receives the Enter.
        if (value.isValid())
            value.write(field_, WithoutTrailingBlanks(code));
        SendKeyEvent(13, true, field_);
    }
    accept();
}

bool OpenCodeChooser(const QString& title, const QString& sql)
{
    frmGridAll chooser(title, sql);
    return chooser.exec() == QDialog::Accepted;
}
