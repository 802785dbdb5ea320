// The layout of the about window: its widgets, where they stand, their captions and the
// tab order. What the screen does with them is in frmSobre.cpp.
#include "app/ui/frmSobre.h"

#include "common/ui/ScreenParts.h"
#include "platform/ui/FlexGrid.h"

#include <QApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Makes an empty label in large blue type; the constructor sets its text after the layout is
// built.
QLabel* heading(const QString& name, QWidget* parent)
{
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    QFont f(QStringLiteral("Arial"), 12);
    l->setFont(f);
    // palette() returns a copy, so the change takes effect when it is set back. WindowText is the
    // role a label draws its text in.
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, Qt::blue);
    l->setPalette(p);
    return l;
}

// Looks like plain text without its frame, yet the user can still select and copy the value, which
// a label does not allow by default.
QLineEdit* borderless(const QString& name, QWidget* parent)
{
    auto* t = new QLineEdit(parent);
    t->setObjectName(name);
    t->setFrame(false);
    t->setReadOnly(true);
    return t;
}
}  // namespace

void frmSobre::setUpLayout()
{
    // The bytes run blue, green, red: DF, BD, 8A. As red, green, blue that is 8A, BD, DF, the
    // colour of the splash's band.
    constexpr unsigned long kBackground = 0xDFBD8A;
    setAutoFillBackground(true);
    QPalette bg = palette();
    bg.setColor(QPalette::Window, ColorFromBgr(kBackground));
    setPalette(bg);

    lblProduto = heading(QStringLiteral("lblProduto"), this);
    lblVersao = heading(QStringLiteral("lblVersao"), this);
    lblModulo = heading(QStringLiteral("lblModulo"), this);
    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("picLogo"));
    // 48 by 48 is an upper limit: a smaller icon is not enlarged, and with no window icon the
    // label stays empty.
    picture->setPixmap(QApplication::windowIcon().pixmap(48, 48));
    txtDescricao = borderless(QStringLiteral("txtDescrição"), this);
    txtPrograma = borderless(QStringLiteral("txtPrograma"), this);
    // The active screen's caption is shown whole, however long its title.
    KeepRoomForValue(txtDescricao);
    KeepRoomForValue(txtPrograma);
    cmdCarga = new QPushButton(QStringLiteral("Incluir/Atualizar &Funções"), this);
    cmdCarga->setObjectName(QStringLiteral("cmdCarga"));
    // Makes this the button that Enter presses when the focus is not on another button.
    cmdCarga->setDefault(true);
    cmdok = new QPushButton(QStringLiteral("&OK"), this);
    cmdok->setObjectName(QStringLiteral("cmdok"));

    auto* names = new QVBoxLayout;
    names->addWidget(lblProduto);
    names->addWidget(lblVersao);
    names->addWidget(lblModulo);
    auto* top = new QHBoxLayout;
    top->addWidget(picture);
    // The stretch of 1 gives spare width to the names, so the picture keeps to its own.
    top->addLayout(names, 1);
    auto* active = new QFormLayout;
    active->addRow(QStringLiteral("Descrição :"), txtDescricao);
    active->addRow(QStringLiteral("Programa :"), txtPrograma);
    auto* buttons = new QHBoxLayout;
    // Takes up the spare width on the left and so pushes both buttons to the right edge.
    buttons->addStretch();
    buttons->addWidget(cmdCarga);
    buttons->addWidget(cmdok);
    // The inner layouts were made without a parent; adding them to this one, which belongs to the
    // window, hands over their ownership.
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(active);
    layout->addLayout(buttons);
}
