#pragma once
// A screen that opens others for its rows, as the analyses do, in miniature: the key
// box the screens it opens fill on their way back ("QChaveRel") and the "&Consultar"
// that then runs the query again, under the analysis's own name.
#include "common/ui/Screen.h"

#include <QLineEdit>
#include <QPushButton>

class CallerScreen : public Screen {
public:
    explicit CallerScreen(const QString& name) : Screen(name)
    {
        QChaveRel = new QLineEdit(this);
        QChaveRel->setObjectName(QStringLiteral("QChaveRel"));
        cmdConsultar = new QPushButton(QStringLiteral("&Consultar"), this);
        cmdConsultar->setObjectName(QStringLiteral("cmdConsultar"));
        cmdConsultar->move(0, 40);
        resize(300, 120);
    }
    QLineEdit* QChaveRel;
    QPushButton* cmdConsultar;
};
