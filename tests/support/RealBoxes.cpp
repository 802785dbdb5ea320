#include "tests/support/RealBoxes.h"

#include "platform/ui/MsgBox.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

RealBoxes::RealBoxes(std::function<void(QMessageBox*)> behind) : behind_(std::move(behind))
{
    MsgBoxSeam::install({});
    watch_.setInterval(20);
    QObject::connect(&watch_, &QTimer::timeout, [this] { look(); });
    watch_.start();
}

RealBoxes::~RealBoxes() { watch_.stop(); }

void RealBoxes::look()
{
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || seen_.contains(box))
        return;
    seen_ << box;
    texts_ << box->text();
    if (behind_)
        behind_(box);
    // The box's loop runs on a while before the answer, as it does while a user reads.
    QTimer::singleShot(300, box, [box] {
        if (QAbstractButton* answer = box->defaultButton() ? box->defaultButton() : box->buttons().value(0))
            answer->click();
    });
}

void PressAccessibly(QAbstractButton* button)
{
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(button);
    if (face && face->actionInterface())
        face->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
}
