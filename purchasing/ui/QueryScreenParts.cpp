#include "purchasing/ui/QueryScreenParts.h"

#include <QLineEdit>

QLineEdit* HiddenBox(QWidget* parent, const char* name, const QString& text)
{
    auto* box = new QLineEdit(text, parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setVisible(false);
    box->setFocusPolicy(Qt::NoFocus);
    return box;
}
