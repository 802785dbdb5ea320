#include "stockparams/ui/StockScreenParts.h"

#include "common/SessionValues.h"
#include "dialogs/ui/frmBuscaItem.h"
#include "dialogs/ui/frmGridLogItem.h"
#include "stockparams/StockParameters.h"

#include "common/ui/FontRefit.h"
#include "common/ui/Screen.h"
#include "common/ui/ScreenParts.h"
#include "platform/ui/MaskEdBox.h"

#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLayout>
#include <QStyle>
#include <QTimer>
#include <QLabel>
#include <QLineEdit>

const QString kChangeParametersHint = QStringLiteral("Alterar parâmetros de estoque de um Item no cadastro");

QLineEdit* ItemCodeBox(QWidget* screen)
{
    auto* box = new QLineEdit(screen);
    box->setObjectName(QStringLiteral("txtCódigoItem"));
    box->setMaxLength(kItemCodeWidth);
    FitWidthTo(box, QString(kItemCodeWidth, u'W'));
    return box;
}

QHBoxLayout* ItemRow(QWidget* screen, QLineEdit* code, QLabel* description, QLabel* procedencia,
                     QLabel* unitOfMeasure)
{
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("Código do Item"), screen));
    row->addWidget(code);
    row->addWidget(description, 1);
    row->addWidget(new QLabel(QStringLiteral("Procedência"), screen));
    row->addWidget(procedencia);
    row->addWidget(new QLabel(QStringLiteral("Unid. Medida"), screen));
    row->addWidget(unitOfMeasure);
    return row;
}

void ChooseItem(QWidget* field)
{
    field->setFocus();
    OpenItemLookup();
    field->setFocus();
}

void ShowItemLog(const QString& unit, const QString& item)
{
    OpenItemLog(QStringLiteral("Log de Operações do Código de Item"), ItemLogSql(CompanyCode, unit, item));
}

namespace {
class LineHeightKeeper : public QObject {
public:
    explicit LineHeightKeeper(QLabel* label) : QObject(label), label_(label) { fit(); }
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::FontChange)
            fit();
        return false;
    }

private:
    void fit()
    {
        const QMargins m = label_->contentsMargins();
        label_->setMinimumHeight(QFontMetrics(label_->font()).height() + m.top() + m.bottom() + 2 * label_->margin());
    }
    QLabel* label_;
};
}  // namespace

QLabel* PlainHintLine(QWidget* screen)
{
    QLabel* line = NamedLabel(screen, u"lblComentário");
    line->installEventFilter(new LineHeightKeeper(line));
    return line;
}

void FitWidthTo(QWidget* box, const QString& longest)
{
    // Layout checks measure a box against the widest value it names.
    box->setProperty("widestValue", longest);
    RefitOnFontChange(box, [box, longest] {
        // The frame on both sides, the box's own text margins and room for the cursor.
        const int frame = box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, box);
        // A list box has its arrow beside the text.
        const int arrow = qobject_cast<QComboBox*>(box)
                              ? box->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, box) + 12
                              : 0;
        box->setFixedWidth(QFontMetrics(box->font()).horizontalAdvance(longest) + 2 * frame + 12 + arrow);
    });
}

MaskEdBox* DateBox(QWidget* screen, const QString& name)
{
    auto* box = new MaskEdBox(QStringLiteral("##/##/####"), screen);
    box->setObjectName(name);
    FitWidthTo(box, QStringLiteral("00/00/0000"));
    return box;
}

void GrowToFitOnActivation(Screen* screen)
{
    QObject::connect(screen, &Screen::activated, screen, [screen] {
        // The size the screen was given (the rescaling enlarges it on the first
        // activation), kept for the second pass: the main window's area may lay the
        // frame out again meanwhile.
        const QSize given = screen->size();
        const auto grow = [screen, given] {
            if (QLayout* layout = screen->layout())
                layout->activate();
            QWidget* frame = ScreenFrame(screen);
            if (frame == screen) {
                screen->resize(screen->size().expandedTo(given.expandedTo(screen->minimumSizeHint())));
                return;
            }
            // A frame of the main window's area adds its title bar and borders, and
            // stays inside the area unless its layout needs more.
            const QSize decoration = (frame->minimumSizeHint() - screen->minimumSizeHint()).expandedTo(QSize(0, 0));
            QSize room = given;
            if (QWidget* area = frame->parentWidget())
                room = room.boundedTo(QSize(area->width() - frame->x(), area->height() - frame->y()) - decoration);
            const QSize wanted = room.expandedTo(screen->minimumSizeHint()) + decoration;
            frame->resize(frame->size().expandedTo(wanted));
        };
        grow();
        // Fonts changed by the rescaling reach the layout once their events are through.
        QTimer::singleShot(0, screen, grow);
    });
}
