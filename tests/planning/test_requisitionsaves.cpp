// Two planners (or a planner and the ERP) saving one purchase requisition at the same
// moment, on the embedded file and on the server: the second acts in the gap between
// what the first save checked and what it writes. Each case tells what is stored and
// what each of them is told; the second then tries again, as a user would after the box.
#include "tests/planning/RequisitionFixture.h"

#include "common/ErrorText.h"
#include "planning/PurchaseRequisitions.h"
#include "tests/support/CaseNames.h"
#include "tests/support/SecondCopy.h"

#include <functional>
#include <string>
#include <vector>

namespace {

class RequisitionSaves : public RequisitionFixture {
public:
    NewInstalment instalment(const char* number, const char* parcela, const char* needDate) const
    {
        NewInstalment e;
        e.company = CompanyCode;
        e.unit = unit;
        e.user = UserId;
        e.item = item;
        e.number = QString::fromLatin1(number);
        e.instalment = QString::fromLatin1(parcela);
        e.needDate = QString::fromLatin1(needDate);
        e.quantity = Decimal(25);
        e.today = QStringLiteral("20260310");
        e.unitOfMeasure = QStringLiteral("PC ");
        return e;
    }
    // Requisitions 5 and 6 as "number: instalments | their rows (need date, requested,
    // attended)", and the counters.
    QString stored()
    {
        QStringList out;
        for (const char* number : {"0000000005", "0000000006"}) {
            const QString n = QString::fromLatin1(number);
            out << n.right(1) + QStringLiteral(": ") + header(n).section(u'|', 1, 1) + QStringLiteral(" | ") +
                       ServerNeutral::Joined(QStringLiteral("SELECT ARCPC_PARCELA, ARCPC_DATA_NEC, ARCPC_QNT_REQ, "
                                                            "ARCPC_QNT_ATENDIDA FROM SUPARCPC WHERE ARCPC_RC = '%1' "
                                                            "ORDER BY ARCPC_PARCELA")
                                                 .arg(n),
                                             QStringLiteral("/"), QStringLiteral(" "));
        }
        out << counters();
        return out.join(QStringLiteral("; "));
    }

    const QString item = QStringLiteral("BOMBA-01        ");
    const QString unit = QStringLiteral("MATRIZ  ");
};

struct TwoSaves {
    const char* name;
    // The step of this planner's save before which the other acts.
    const char* gap;
    std::function<Notice(RequisitionSaves&, DbConnection&)> save;
    std::function<QString(RequisitionSaves&, SecondCopy&)> other;
    // What this planner and the other are told (the other twice: in the gap, and trying
    // again after this save), and what is stored then; "" for a save that went through.
    // On the embedded file every write waits for the one in progress (the file has one
    // lock), so a write of the ERP's that takes no lock of the program's may come
    // second there and first on the server: `onFile` then says what the file gives.
    QString told, otherTold, otherAgain;
    const char* stored;
    struct {
        bool differs = false;
        QString told, otherTold, otherAgain;
        const char* stored = nullptr;
    } onFile;
};

const char* const kRequisitionsBefore =
    "5: 02 | 01 20260320 100 0/02 20260325 40 40; 6: 01 | 01 20260318 20 5; "
    "2026-03 01/COMPRAS/BOMBAS/ESTOQUE: 4, 2";

const std::vector<TwoSaves>& RequisitionSaveCases()
{
    const QString locked = kLockMessage;
    static const std::vector<TwoSaves> cases = {
        // Each save counts the other's instalment: the second waits for the header the
        // first holds, then reads the count the first wrote.
        {"two instalments of one requisition", "INSERT INTO SUPARCPC",
         [](RequisitionSaves& t, DbConnection& c) {
             return SaveNewInstalment(c, DbDecimalSeparator, t.instalment("0000000005", "03", "20260323"));
         },
         [](RequisitionSaves& t, SecondCopy& o) {
             return o.attempt([&](DbConnection& c) {
                 return SaveNewInstalment(c, DbDecimalSeparator, t.instalment("0000000005", "04", "20260324"));
             });
         },
         "", locked, "",
         "5: 04 | 01 20260320 100 0/02 20260325 40 40/03 20260323 25 0/04 20260324 25 0; 6: 01 | 01 20260318 20 5; "
         "2026-03 01/COMPRAS/BOMBAS/ESTOQUE: 6, 2",
         {}},
        // The same number typed by both: the key keeps one, the other is told.
        {"one instalment number typed by both", "INSERT INTO SUPARCPC",
         [](RequisitionSaves& t, DbConnection& c) {
             return SaveNewInstalment(c, DbDecimalSeparator, t.instalment("0000000005", "03", "20260323"));
         },
         [](RequisitionSaves& t, SecondCopy& o) {
             return o.attempt([&](DbConnection& c) {
                 return SaveNewInstalment(c, DbDecimalSeparator, t.instalment("0000000005", "03", "20260324"));
             });
         },
         "", locked, kIncludedMeanwhileMessage,
         "5: 03 | 01 20260320 100 0/02 20260325 40 40/03 20260323 25 0; 6: 01 | 01 20260318 20 5; "
         "2026-03 01/COMPRAS/BOMBAS/ESTOQUE: 5, 2",
         {}},
        // A purchase order made of the requisition after the number's check: it is no
        // longer open, and the instalment is refused with the check's own message.
        {"a requisition ordered since its check", "BEGIN",
         [](RequisitionSaves& t, DbConnection& c) {
             return SaveNewInstalment(c, DbDecimalSeparator, t.instalment("0000000005", "03", "20260323"));
         },
         [](RequisitionSaves&, SecondCopy& o) {
             return o.run(QStringLiteral(
                 "INSERT INTO SUPAOCIT (AOCIT_EMPRESA, AOCIT_UNIDADE, AOCIT_TIPO_OC, AOCIT_OC, AOCIT_LINHA_OC,"
                 " AOCIT_ITEM, AOCIT_RC) VALUES ('01', 'MATRIZ  ', 'N', '0000000101', '01', 'BOMBA-01        ',"
                 " '0000000005')"));
         },
         kRequisitionNotRegistered, "", "", kRequisitionsBefore, {}},
        // The first requisitions of a month of two planners at once: the month's counter
        // row is made once, and counts both.
        {"the month's counter made by two saves", "INSERT INTO SUPARCEC",
         [](RequisitionSaves& t, DbConnection& c) {
             return SaveNewInstalment(c, DbDecimalSeparator, t.instalment("0000000005", "03", "20260406"));
         },
         [](RequisitionSaves& t, SecondCopy& o) {
             return o.attempt([&](DbConnection& c) {
                 return SaveNewInstalment(c, DbDecimalSeparator, t.instalment("0000000006", "02", "20260407"));
             });
         },
         "", locked, "",
         "5: 03 | 01 20260320 100 0/02 20260325 40 40/03 20260406 25 0; "
         "6: 02 | 01 20260318 20 5/02 20260407 25 0; "
         "2026-03 01/COMPRAS/BOMBAS/ESTOQUE: 4, 2; 2026-04 01/COMPRAS/BOMBAS/ESTOQUE: 2, 0",
         {}},
        // The ERP attends the instalment between the change's reading and its write: the
        // change, no longer of an open instalment, is refused and writes nothing.
        // (The gap before the change's transaction: once begun it holds the requisition.)
        {"a change while the ERP attends the instalment", "BEGIN",
         [](RequisitionSaves& t, DbConnection& c) {
             return SaveInstalmentChange(c, DbDecimalSeparator,
                                         {CompanyCode, t.unit, t.item, QStringLiteral("0000000005"),
                                          QStringLiteral("01"), QStringLiteral("20260324"), Decimal(120)});
         },
         [](RequisitionSaves&, SecondCopy& o) {
             return o.run(QStringLiteral("UPDATE SUPARCPC SET ARCPC_QNT_ATENDIDA = 100 WHERE ARCPC_RC = '0000000005' "
                                         "AND ARCPC_PARCELA = '01'"));
         },
         kInvalidInstalment, "", "",
         "5: 02 | 01 20260320 100 100/02 20260325 40 40; 6: 01 | 01 20260318 20 5; "
         "2026-03 01/COMPRAS/BOMBAS/ESTOQUE: 4, 2",
         {}},
        // Two planners changing one instalment: the one whose write comes second finds
        // it no longer as it read it and is refused, with nothing of its change written.
        {"one instalment changed by both", "BEGIN",
         [](RequisitionSaves& t, DbConnection& c) {
             return SaveInstalmentChange(c, DbDecimalSeparator,
                                         {CompanyCode, t.unit, t.item, QStringLiteral("0000000005"),
                                          QStringLiteral("01"), QStringLiteral("20260324"), Decimal(120)});
         },
         [](RequisitionSaves& t, SecondCopy& o) {
             return o.attempt([&](DbConnection& c) {
                 return SaveInstalmentChange(c, DbDecimalSeparator,
                                             {CompanyCode, t.unit, t.item, QStringLiteral("0000000005"),
                                              QStringLiteral("01"), QStringLiteral("20260402"), Decimal(130)});
             });
         },
         kInvalidInstalment, "", "",
         "5: 02 | 01 20260402 130 0/02 20260325 40 40; 6: 01 | 01 20260318 20 5; "
         "2026-03 01/COMPRAS/BOMBAS/ESTOQUE: 4, 1; 2026-04 01/COMPRAS/BOMBAS/ESTOQUE: 0, 1",
         {}},
    };
    return cases;
}

class RequisitionSavesCase : public RequisitionSaves, public ::testing::WithParamInterface<size_t> {};

TEST_P(RequisitionSavesCase, WhatAnotherSaveChangesInTheGapIsCountedOrRefusedNeverWrittenOver)
{
    const TwoSaves& c = RequisitionSaveCases().at(GetParam());
    ASSERT_EQ(stored(), QString::fromLatin1(kRequisitionsBefore));
    const bool file = !db.onServer() && c.onFile.differs;
    SecondCopy other(db);
    QString otherTold = QStringLiteral("(never acted)");
    QString told;
    {
        InTheGap gap(QString::fromLatin1(c.gap), [&] { otherTold = c.other(*this, other); });
        told = Told([&] { return c.save(*this, SessionDatabase()); });
        EXPECT_TRUE(gap.happened());
    }
    EXPECT_EQ(told, file ? c.onFile.told : c.told);
    EXPECT_EQ(otherTold, file ? c.onFile.otherTold : c.otherTold);
    // The other goes on: a refused save is made again.
    if (!otherTold.isEmpty()) {
        EXPECT_EQ(c.other(*this, other), file ? c.onFile.otherAgain : c.otherAgain);
    }
    EXPECT_EQ(stored(), QString::fromLatin1(file ? c.onFile.stored : c.stored));
    EXPECT_FALSE(SessionDatabase().inTransaction());
    EXPECT_EQ(lockRows(), QStringLiteral("0"));
}

std::string SaveCaseName(const ::testing::TestParamInfo<size_t>& info)
{
    return CaseName(RequisitionSaveCases().at(info.param).name);
}

INSTANTIATE_TEST_SUITE_P(Saves, RequisitionSavesCase, ::testing::Range<size_t>(0, RequisitionSaveCases().size()), SaveCaseName);

}  // namespace
