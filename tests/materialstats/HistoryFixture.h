/*
 * Puts item histories straight into the fixture database as SQL rows and offers two ways to read
 * them back. One goes through a screen: openHistory() stores it in `h`, then typeMonth() and
 * consult() act on that pointer, so they need the screen opened first. The other needs no screen:
 * query() builds a HistoryQuery over full ranges and fold() runs it and collects the items. Rows
 * have to be written before either reading starts. The row helpers write for company 01 and unit
 * MATRIZ; item() alone takes another unit.
 */
#pragma once
// The item histories as the planner ANA of company 01 meets them on 15/05/2024 (the
// server's clock): items of the default unit MATRIZ with their family and procedência,
// and helpers to write dated consumption, return and entry rows, stock, and to drive
// the three screens.
#include "RankingFixture.h"

#include "common/Format.h"
#include "materialstats/MaterialHistory.h"
#include "materialstats/ui/MaterialHistoryScreen.h"
#include "platform/ui/MaskEdBox.h"

// Has no SetUp of its own: the pinned clock, document types, family names and procedências come
// from RankingFixture::SetUp.
class HistoryFixture : public RankingFixture {
protected:
    // An item of company 01, unit MATRIZ (or `unit`).
    void item(const QString& code, const QString& family = QStringLiteral("ACO"),
              const QString& origin = QStringLiteral("C"), const QString& description = QString(),
              const QString& unit = QStringLiteral("MATRIZ"))
    {
        // The first table has no unit, so a code entered again for a second unit keeps its first
        // description and family; the conflict clause lets that pass. The second table gets one
        // row per call.
        db.exec(QStringLiteral("INSERT INTO ENGAITCD (AITCD_COD_ITEM, AITCD_DESCRICAO, AITCD_UNID_MEDIDA,"
                               " AITCD_COMMC_CODE) VALUES ('%1', '%2', 'PC ', '%3') ON CONFLICT DO NOTHING;"
                               "INSERT INTO ENGAITDT (AITDT_EMPRESA, AITDT_UNIDADE, AITDT_COD_ITEM, AITDT_PROCEDENCIA)"
                               " VALUES ('01', '%4', '%1', '%5')")
                    .arg(code, description.isEmpty() ? QStringLiteral("Item ") + code : description, family, unit,
                         origin));
    }
    void stock(const QString& code, const QString& available)
    {
        // The amount goes in without quotes, so it must be a number with a decimal point, such as
        // 7.5, or NULL.
        db.exec(QStringLiteral("INSERT INTO VIEWQXESTQ (EMPRESA, UNIDADE, COD_ITEM, DISPONIVEL) VALUES"
                               " ('01', 'MATRIZ', '%1', %2)")
                    .arg(code, available));
    }
    // Consumption rows "YYYYMMDD|consumption[|firm|planned|receipts]".
    void consumed(const QString& code, std::initializer_list<const char*> rows)
    {
        for (const char* row : rows) {
            QStringList v = QString::fromUtf8(row).split(u'|');
            // Missing trailing parts count as 0: "20230110|10" becomes 10 consumed with nothing
            // reserved or expected.
            while (v.size() < 5)
                v << QStringLiteral("0");
            db.exec(QStringLiteral("INSERT INTO VIEWQXCONS (EMPRESA, UNIDADE, COD_ITEM, DATA, CONSUMO, CONSUMOFUTF,"
                                   " CONSUMOFUTP, RECEBIMENTOPREV) VALUES ('01', 'MATRIZ', '%1', '%2', %3, %4, %5, %6)")
                        .arg(code, v[0], v[1], v[2], v[3], v[4]));
        }
    }
    // Return (or entry) rows "YYYYMMDD|amount|expected"; either may be NULL.
    void returned(const QString& code, std::initializer_list<const char*> rows, const char* view = "VIEWQXDEVL",
                  const char* amount = "DEVOLUCAO")
    {
        for (const char* row : rows) {
            const QStringList v = QString::fromUtf8(row).split(u'|');
            // %2 serves twice, as the amount column and, with PREV after it, as the expected one:
            // DEVOLUCAO and DEVOLUCAOPREV, or ENTRADAS and ENTRADASPREV.
            db.exec(QStringLiteral("INSERT INTO %1 (EMPRESA, UNIDADE, COD_ITEM, DATA, %2, %2PREV) VALUES"
                                   " ('01', 'MATRIZ', '%3', '%4', %5, %6)")
                        .arg(QString::fromUtf8(view), QString::fromUtf8(amount), code, v[0], v[1],
                             v.size() > 2 ? v[2] : QStringLiteral("0")));
        }
    }
    void entered(const QString& code, std::initializer_list<const char*> rows)
    {
        returned(code, rows, "VIEWQXENTR", "ENTRADAS");
    }

    // Two items of ACO, AC-1 with consumption in 2023 and 2024, reservations after May
    // and stock, AC-2 with stock only; TI-1 of TINTAS with nothing.
    void twoItems()
    {
        item(QStringLiteral("AC-1"), QStringLiteral("ACO"), QStringLiteral("C"), QStringLiteral("Chapa de aço"));
        item(QStringLiteral("AC-2"), QStringLiteral("ACO"), QStringLiteral("F"), QStringLiteral("Barra redonda"));
        item(QStringLiteral("TI-1"), QStringLiteral("TINTAS"), QStringLiteral("C"), QStringLiteral("Tinta azul"));
        // Seen from May 2024, 10 + 13 + 20 + 6 = 49 is past consumption. The April row also
        // carries 9 expected receipts, and the June row holds reservations only, 50 firm and 5
        // planned.
        consumed(QStringLiteral("AC-1"), {"20230110|10", "20230512|13", "20240110|20", "20240403|6|0|0|9",
                                          "20240620|0|50|5|0"});
        stock(QStringLiteral("AC-1"), QStringLiteral("42"));
        stock(QStringLiteral("AC-2"), QStringLiteral("7.5"));
    }

    // The folded items of a query on the session, by code.
    std::vector<HistoryItem> fold(const HistoryQuery& q, bool* anyRow = nullptr)
    {
        std::vector<HistoryItem> items;
        const bool any = ReadHistory(SessionDatabase(), q, HistoryStatements(q, QStringLiteral("ORACLE")),
                                     [&items](const HistoryItem& i) { items.push_back(i); });
        // The flag is kept apart from the list because a statement can have rows that fold into no
        // item.
        if (anyRow)
            *anyRow = any;
        return items;
    }
    static HistoryQuery query(HistoryKind kind, const QString& month, HistoryMode mode = HistoryMode::Average)
    {
        HistoryQuery q;
        q.kind = kind;
        q.company = QStringLiteral("01");
        q.unit = QStringLiteral("MATRIZ");
        // Ten blanks to ten Z span the ten-character family codes, and blank to Z the
        // one-character procedências, so neither range leaves out the fixture's items.
        q.familyFrom = QString(10, u' ');
        q.familyTo = QStringLiteral("ZZZZZZZZZZ");
        q.originFrom = QStringLiteral(" ");
        q.originTo = QStringLiteral("Z");
        q.month = month;
        q.mode = mode;
        return q;
    }

    // S must derive from MaterialHistoryScreen, as `h` takes it; the caller gets the concrete type
    // back.
    template <typename S>
    S* openHistory()
    {
        auto* screen = open<S>();
        h = screen;
        return screen;
    }
    void typeMonth(const QString& text)
    {
        // Emptying the field first makes the keys start at its beginning, and an empty text leaves
        // it empty. Return then sets off the field's own check, so a wrong month can raise a
        // message here.
        h->txtEntregaInicial->setFocus();
        h->txtEntregaInicial->selectAll();
        QTest::keyClick(h->txtEntregaInicial, Qt::Key_Delete);
        QTest::keyClicks(h->txtEntregaInicial, text);
        QTest::keyClick(h->txtEntregaInicial, Qt::Key_Return);
        QCoreApplication::processEvents();
    }
    void consult() { click(h->cmdConsultar); }

    // Null until openHistory() runs; a later call points it at the newer screen.
    MaterialHistoryScreen* h = nullptr;
};
