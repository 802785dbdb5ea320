// The layout of "Resumo em Ordens de Compra": the summary key, the emission dates and
// the order type, partner, application and buyer ranges beside the ordering, above the
// frame's grid, buttons and hint line.
#include "purchasestats/ui/frmCeiQXEtt.h"

#include "platform/ui/MaskEdBox.h"
#include "stockparams/ui/StockScreenParts.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// The text boxes' names and widths, in the order of their starts.
struct TextBox {
    // Held as UTF-16 because some object names carry accented letters, such as
    // txtCódigoEmpresaInicial; QString::fromUtf16 reads them unchanged.
    const char16_t* name;
    // Counts characters and serves twice: as the box's maximum length and as the number of letters
    // its width on screen is measured by.
    int width;
};
// The position in this table is the link to kTextStarts and to the numbered assignments in
// setUpLayout(). A row moved or inserted here must move in both of those as well, or a box gets
// another box's start or member.
const TextBox kTextBoxes[frmCeiQXEtt::kTextFieldCount] = {
    {u"txtTipoOCInicial", 1},        {u"txtTipoOCFinal", 1},         {u"txtTipoEmpresaInicial", 1},
    {u"txtCódigoEmpresaInicial", 5}, {u"txtTipoEmpresaFinal", 1},    {u"txtCódigoEmpresaFinal", 5},
    {u"txtAplicaçãoInicial", 15},    {u"txtAplicaçãoFinal", 15},     {u"txtCompradorInicial", 2},
    {u"txtCompradorFinal", 2},
};

// Entry i captions OptResumo[i], so a new order here changes what each option index says on
// screen.
const char* const kKeyCaptions[] = {"Tipo de OC", "Fornecedor", "Aplicação", "Comprador"};

}  // namespace

// Builds the controls first and arranges them afterwards, handing the finished grid to
// placeFrame() together with the controls listed from the summary options to the ordering options.
// No option is checked here and no signal connected.
void frmCeiQXEtt::setUpLayout()
{
    fraResumo = new QGroupBox(QStringLiteral("Resumo por"), this);
    auto* keys = new QVBoxLayout(fraResumo);
    for (int i = 0; i < 4; ++i) {
        OptResumo[i] = new QRadioButton(QString::fromUtf8(kKeyCaptions[i]), fraResumo);
        OptResumo[i]->setObjectName(QStringLiteral("OptResumo_%1").arg(i));
        keys->addWidget(OptResumo[i]);
    }

    lblEmissao = new QLabel(QStringLiteral("Emissão"), this);
    txtInicial = DateBox(this, QStringLiteral("txtInicial"));
    txtFinal = DateBox(this, QStringLiteral("txtFinal"));

    QLineEdit* boxes[kTextFieldCount];
    // One pass makes all ten boxes from the two parallel tables. The start text is set before the
    // maximum length, and setMaxLength() cuts a text that is too long, so a start has to fit its
    // width: "00000" just fits the 5 of the partner code.
    for (int i = 0; i < kTextFieldCount; ++i) {
        const TextBox& f = kTextBoxes[i];
        auto* box = new QLineEdit(QString::fromUtf8(kTextStarts[i]), this);
        box->setObjectName(QString::fromUtf16(f.name));
        box->setMaxLength(f.width);
        // The letter W stands for the widest text: a width of 5 is measured as "WWWWW", so any
        // five ordinary letters fit.
        FitWidthTo(box, QString(f.width, u'W'));
        boxes[i] = box;
    }
    // From here the positions become members; first and last of a range are neighbours except for
    // the partner, where type and code of the first come before type and code of the last.
    txtTipoOCInicial = boxes[0];
    txtTipoOCFinal = boxes[1];
    txtTipoEmpresaInicial = boxes[2];
    txtCodigoEmpresaInicial = boxes[3];
    txtTipoEmpresaFinal = boxes[4];
    txtCodigoEmpresaFinal = boxes[5];
    txtAplicacaoInicial = boxes[6];
    txtAplicacaoFinal = boxes[7];
    txtCompradorInicial = boxes[8];
    txtCompradorFinal = boxes[9];
    lblTipoOC = new QLabel(QStringLiteral("Tipo OC"), this);
    lblTipo = new QLabel(QStringLiteral("Tipo"), this);
    lblEmpresa = new QLabel(QStringLiteral("Empresa"), this);
    lblAplicacao = new QLabel(QStringLiteral("Aplicação"), this);
    lblComprador = new QLabel(QStringLiteral("Comprador"), this);

    fraOrdenacao = new QGroupBox(QStringLiteral("Ordenação"), this);
    auto* order = new QVBoxLayout(fraOrdenacao);
    const QString orderCaptions[] = {QStringLiteral("Maior número de OCs"), QStringLiteral("Menor número de OCs")};
    for (int i = 0; i < 2; ++i) {
        OptOrdenacao[i] = new QRadioButton(orderCaptions[i], fraOrdenacao);
        OptOrdenacao[i]->setObjectName(QStringLiteral("OptOrdenação_%1").arg(i));
        order->addWidget(OptOrdenacao[i]);
    }

    // Row 0 holds the labels, row 1 the first values and row 2 the last ones, so each range reads
    // downwards. The two option frames span all three rows.
    auto* filters = new QGridLayout;
    filters->addWidget(fraResumo, 0, 0, 3, 1);
    filters->addWidget(lblEmissao, 0, 1, Qt::AlignBottom);
    filters->addWidget(txtInicial, 1, 1);
    filters->addWidget(txtFinal, 2, 1);
    filters->addWidget(lblTipoOC, 0, 2, Qt::AlignBottom);
    filters->addWidget(txtTipoOCInicial, 1, 2);
    filters->addWidget(txtTipoOCFinal, 2, 2);
    filters->addWidget(lblTipo, 0, 3, Qt::AlignBottom);
    filters->addWidget(txtTipoEmpresaInicial, 1, 3);
    filters->addWidget(txtTipoEmpresaFinal, 2, 3);
    filters->addWidget(lblEmpresa, 0, 4, Qt::AlignBottom);
    filters->addWidget(txtCodigoEmpresaInicial, 1, 4);
    filters->addWidget(txtCodigoEmpresaFinal, 2, 4);
    filters->addWidget(lblAplicacao, 0, 5, Qt::AlignBottom);
    filters->addWidget(txtAplicacaoInicial, 1, 5);
    filters->addWidget(txtAplicacaoFinal, 2, 5);
    filters->addWidget(lblComprador, 0, 6, Qt::AlignBottom);
    filters->addWidget(txtCompradorInicial, 1, 6);
    filters->addWidget(txtCompradorFinal, 2, 6);
    filters->addWidget(fraOrdenacao, 0, 7, 3, 1);
    // Column 8 holds nothing and takes the spare width, which keeps the filters together at the
    // left.
    filters->setColumnStretch(8, 1);
    // The whole width of the screen: a cross table of many keys shows as many of its
    // columns, its "Total Geral" included, as the screen can hold.
    placeFrame(filters,
               {OptResumo[0], OptResumo[1], OptResumo[2], OptResumo[3], txtInicial, txtFinal, txtTipoOCInicial,
                txtTipoOCFinal, txtTipoEmpresaInicial, txtCodigoEmpresaInicial, txtTipoEmpresaFinal,
                txtCodigoEmpresaFinal, txtAplicacaoInicial, txtAplicacaoFinal, txtCompradorInicial, txtCompradorFinal,
                OptOrdenacao[0], OptOrdenacao[1]},
               QSize(1024, 600));
}
