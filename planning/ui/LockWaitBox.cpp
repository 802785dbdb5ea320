/*
 * Keeps a modal box open while a lock is held elsewhere, handing control back to the caller after
 * each pause so that it can try the lock again. The cancelled_ flag carries a cancel from the
 * button or Esc to the waiting call, which then hides the box and returns false.
 */
#include "planning/ui/LockWaitBox.h"

#include <QEventLoop>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

LockWaitBox::LockWaitBox(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral(QX_TITLE));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    lblMensagem = new QLabel(this);
    lblMensagem->setWordWrap(true);
    lblMensagem->setMinimumWidth(420);
    layout->addWidget(lblMensagem);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    cmdCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    buttons->addWidget(cmdCancelar);
    layout->addLayout(buttons);
    connect(cmdCancelar, &QPushButton::clicked, this, [this] { cancelled_ = true; });
    // Esc gives the wait up as "&Cancelar" does.
    connect(this, &QDialog::rejected, this, [this] { cancelled_ = true; });
}

LockWaitBox::~LockWaitBox() = default;

bool LockWaitBox::waitAgain(const QString& table, const QString& key, const LockHolder& holder)
{
    lblMensagem->setText(LockWaitText(table, key, holder));
    // A hidden box means a new wait, so an earlier cancel is forgotten here; while the box stays
    // visible the flag survives from one poll to the next.
    if (!isVisible()) {
        cancelled_ = false;
        show();
    }
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    // The local loop is the receiver of these connections, so they end with this call and do not
    // pile up over repeated polls.
    connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    connect(cmdCancelar, &QPushButton::clicked, &loop, &QEventLoop::quit);
    connect(this, &QDialog::rejected, &loop, &QEventLoop::quit);
    timer.start(kPollMilliseconds);
    // A cancel already recorded must not cost another half second.
    if (!cancelled_)
        loop.exec();
    if (cancelled_) {
        finish();
        return false;
    }
    return true;
}

void LockWaitBox::finish()
{
    hide();
}
