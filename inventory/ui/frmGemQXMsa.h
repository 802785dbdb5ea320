#pragma once
// "Material sem Aplicação": the items in the stock of the signed-in company and the
// default unit that no product structure uses, neither as a product nor as a component,
// within ranges of family, item, procedência and destination; with their stock (zero
// and negative too) and destination. A click on a title sorts the rows; the list prints
// and goes to a file.
#include "inventory/MaterialWithoutApplication.h"
#include "inventory/ui/InventoryQueryScreen.h"
#include "platform/DbSession.h"

#include <memory>

class GridData;
class ReportPage;

class frmGemQXMsa : public InventoryQueryScreen {
    Q_OBJECT
public:
    frmGemQXMsa();

    QLabel* lblProcedencia;
    QLineEdit* txtProcedenciaInicial;
    QLineEdit* txtProcedenciaFinal;
    QLabel* lblDestino;
    QLineEdit* txtDestinoInicial;
    QLineEdit* txtDestinoFinal;

    void consultar() override;
    void imprimir() override;
    void geraArq() override;
    void limpar() override;

protected:
    bool chooseOwn(QWidget* control) override;

private:
    static constexpr int kOriginWidth = 1;
    static constexpr int kDestinationWidth = 2;
    // Creates the procedência and destination ranges and places them in the frame; the
    // constructor then wires what they do.
    void setUpLayout();

    // The final ends of the ranges as the layout starts them and "&Limpar" puts them back.
    static inline const QString kOriginLast = QStringLiteral("Z");
    static inline const QString kDestinationLast = QStringLiteral("ZZ");

    bool validateInput();
    bool fill();
    void gridClicked(int row, int col);
    static int printRow(ReportPage& page, const GridData& data, int row);

    bool sortToggle_ = false;
    // The connection the screen reads its rows through on SQL Server, kept between presses.
    std::unique_ptr<DbConnection> own_;
};
