#pragma once
// The frame of the screens the open requisitions' drill-down menu opens for one item
// (its open requisition instalments, its latest quotations): the handed item and
// description over a result grid, "&Imprimir", "&Limpar" and "&Voltar". The screen is
// filled each time "&Limpar" gets the focus, which it takes first as soon as the
// screen is shown; "&Imprimir", "&Limpar" and "&Voltar" stay off while the fill runs
// (turning off the focused "&Limpar" moves the focus, which never fills again while a
// fill runs) and the list has the focus once it ends. Esc and "&Voltar" close the
// screen, which gives the caller back; F2
// copies the grid's selection and does nothing elsewhere; a click on a title sorts
// with one direction toggle that no fill resets.
#include "common/ui/Screen.h"
#include "dialogs/ui/DrillDown.h"

class FlexGrid;
class QHBoxLayout;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;

class ItemDetailFrame : public Screen {
    Q_OBJECT
public:
    QLabel* lblRecurso;
    QLineEdit* txtProduto;
    QLabel* lblDescricaoProduto;  // lblDescriçãoProduto
    QLineEdit* ChaveTela;
    QLineEdit* TChaveRel;
    FlexGrid* grdconsulta;
    QPushButton* cmdImprimir;
    QPushButton* cmdLimpar;
    QPushButton* cmdFim;
    QLabel* lblComentario;

    // Runs the fill as "&Limpar" getting the focus does.
    void refill();

protected:
    ItemDetailFrame(const QString& name, const DrillDownHandOff& handOff);

    // The screen's own fill: the grid and whatever else it shows. Returns whether rows
    // came; may raise an AppError, which the frame handles.
    virtual bool fill() = 0;
    // What the grid holds after a fill, before it is shown: its fixed rows and columns.
    virtual void settleGrid() = 0;
    // How a click on a title sorts: the column sorted on and whether as a number; -1
    // for a column that does not sort.
    struct SortChoice {
        int col = -1;
        bool numeric = false;
    };
    virtual SortChoice sortFor(int col) const = 0;
    virtual void print() = 0;

    // Where the screen adds what it shows under the grid, left of the buttons.
    QHBoxLayout* footer() const { return footer_; }
    const QString& unit() const { return unit_; }
    // The handed code, cut or blank-padded to 16.
    QString itemCode() const;

    void showEvent(QShowEvent* e) override;

private:
    // Makes the widgets and places them (ItemDetailFrameLayout.cpp).
    void setUpLayout();

    bool previewKey(QWidget* control, QKeyEvent* key);
    void sortOn(int col);

    QHBoxLayout* footer_;
    QString unit_;
    bool filling_ = false;
    int fills_ = 0;
    bool shownOnce_ = false;
    bool sortFlag_ = false;
};
