#pragma once
// The operation log of an item (LOGALOGI), newest first: the caller's statement selects
// ALOGI_DATA, ALOGI_HORA, ALOGI_Operacao and ALOGI_Matricula of one company, unit and
// item without an ORDER BY; the list orders it by date and time, latest first.
#include "dialogs/ui/ListDialog.h"

class QLabel;

class frmGridLogItem : public ListDialog {
    Q_OBJECT
public:
    frmGridLogItem(const QString& title, const QString& sql);

    QLabel* lblMensagem;

protected:
    QString recordSource() const override;
    void prepareGrid() override;
    void writeRecord(const DbReader& record, int n) override;
    void widenColumns() override;
    SortChoice sortFor(int col, bool toggle) const override;

private:
    QString sql_;
    // The columns of date, time, operation and user, found at the first record.
    int columns_[4] = {};
};

// Shows the log list `sql` selects, captioned `title`.
void OpenItemLog(const QString& title, const QString& sql);
