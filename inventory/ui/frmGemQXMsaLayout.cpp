// The layout of "Material sem Aplicação": the procedência and destination ranges beside
// the family and item ranges, above the frame's grid, buttons and hint line.
#include "inventory/ui/frmGemQXMsa.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

// Creates this screen's two ranges, both open at the start, and hands them to the frame for
// placing.
void frmGemQXMsa::setUpLayout()
{
    lblProcedencia = new QLabel(QStringLiteral("Procedência"), this);
    // The lengths here, 1 for the origin and 2 for the destination, must stay equal to
    // kOriginWidth and kDestinationWidth, with which the texts are later settled and read.
    txtProcedenciaInicial = codeBox(u"txtProcedenciaInicial", 1, QString(),
                                    QStringLiteral("Informe o código de Procedência Inicial, F2- Consulta códigos de "
                                                   "Procedência."));
    txtProcedenciaFinal = codeBox(u"txtProcedenciaFinal", 1, kOriginLast,
                                  QStringLiteral("Informe o código de Procedência Final, F2- Consulta códigos de "
                                                 "Procedência."));
    lblDestino = new QLabel(QStringLiteral("Destino"), this);
    txtDestinoInicial = codeBox(u"txtDestinoInicial", 2, QString(),
                                QStringLiteral("Informe o código de Destino Inicial, F2- Consulta códigos de "
                                               "Destinos."));
    txtDestinoFinal = codeBox(u"txtDestinoFinal", 2, kDestinationLast,
                              QStringLiteral("Informe o código de Destino Final, F2- Consulta códigos de Destinos."));

    // Columns 0 and 1 are left free for the family and item ranges that placeFrame adds. These
    // filters go in first, because placeFrame puts its stretch after the last column it finds.
    auto* own = new QGridLayout;
    own->addWidget(lblProcedencia, 0, 2);
    own->addWidget(txtProcedenciaInicial, 1, 2);
    own->addWidget(txtProcedenciaFinal, 2, 2);
    own->addWidget(lblDestino, 0, 3);
    own->addWidget(txtDestinoInicial, 1, 3);
    own->addWidget(txtDestinoFinal, 2, 3);
    // The list gives the tab order of the own boxes, which placeFrame inserts between the item
    // range and the grid.
    placeFrame(own, {txtProcedenciaInicial, txtProcedenciaFinal, txtDestinoInicial, txtDestinoFinal},
               QSize(1000, 600));
}
