#pragma once
// "Gera Arquivo da Consulta": writes the result grid of the screen that asked for it
// into a text file the user names, in fixed-width columns or delimited, with or without
// accents (the layout is in GridExport.h). The three statistics and occupancy screens
// with a totals grid get it appended. The grids are read when "&Gera Arquivo" is
// clicked, so the file holds what the screen shows at that moment.
//
// A query screen's "&Gera Arq." is one call:
//
//     OpenGridExport(this);                                   // 2 rows at least
//     OpenGridExport(this, 3, QStringLiteral("mnuWmsQXLcp"));  // a total row; menu item too
//
// The dialog is a modeless child window beside the screen, which is disabled only while
// the dialog loads. There is one dialog at a time: while it is open, "&Gera Arq." of any
// screen brings it to the front as it is, still writing the grid of the screen it was
// opened for (and refusing once that screen has closed).
#include "common/ui/Screen.h"
#include "platform/GridData.h"

#include <QPointer>
#include <QStringList>
#include <functional>
#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmTabExpGrid : public Screen {
    Q_OBJECT
public:
    explicit frmTabExpGrid(Screen* caller);

    // The screen whose grid the dialog writes; null once that screen has closed.
    Screen* callerForm() const { return CallerForm; }
    // From now on the dialog writes a copy of the caller's grid as it is now, not what
    // the caller shows when the file is written (also once the caller has closed).
    void keepCopyOfGrid();

    // Double click or Enter in the name box: the file dialog.
    void chooseFile(bool byEnter);
    // "&Gera Arquivo".
    void exportGrid();
    // "&Limpar".
    void clearDialog();

    QLabel* lblNomeArquivo;
    QLineEdit* txtArqLog;
    QCheckBox* chkSemAcento;
    QCheckBox* chkDelimitar;
    QLabel* lblDelimitador;
    QLineEdit* txtDelimitador;
    QPushButton* cmdIncluir;
    QPushButton* cmdLimpar;
    QPushButton* cmdFim;
    QLabel* lblComentario;

private:
    // Creates the widgets and places them; the constructor then wires what they do.
    void setUpLayout();

    // The name box's hint, the longest the hint line shows: the layout keeps room for
    // it and the box shows it.
    static inline const QString kFileHint =
        QStringLiteral("Clique duas vezes informar nome e local do arquivo onde deverá ser gerada a informação.");

    // Enter in the delimiter box, and before every export in validation mode.
    bool checkDelimiter();
    bool validateInput();
    // The file written through a temporary one: the old file stays as it was unless
    // the whole new one could be written.
    bool writeFile(const QString& fileName, const GridData& grid, const GridData* totals);

    QPointer<Screen> CallerForm;
    std::optional<GridData> gridCopy_;
};

// The message of a screen whose grid has too few rows to export.
extern const QString kExportTooFewRows;

// "&Gera Arq." of a screen: fewer than minimumRows rows in its grdconsulta shows
// "Dados insuficientes para gerar arquivo" and opens nothing; otherwise the screen
// (and menuItem when given) is disabled while the export dialog loads and enabled
// again at once. An export dialog already open is brought to the front unchanged.
// With copyGrid a new dialog writes the grid as it was when it loaded
// (keepCopyOfGrid). Returns the dialog, or null.
frmTabExpGrid* OpenGridExport(Screen* caller, int minimumRows = 2, const QString& menuItem = QString(),
                              bool copyGrid = false);

// The file dialog in save mode: a new name is accepted and an existing file is not
// questioned. Tests answer it instead of the user.
namespace ExportFileSeam {
struct Request {
    QStringList filters;  // descriptions with their patterns, "Arquivos Texto(*.txt)"
    int filterIndex = 1;  // 1-based, the filter preselected
};
// The chosen name, or no value when the user cancels.
using Answer = std::function<std::optional<QString>(const Request&)>;
void install(Answer answer);  // an empty function restores the real dialog
}  // namespace ExportFileSeam
