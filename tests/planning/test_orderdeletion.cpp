// Deleting production orders from the orders screen: a run of four orders started by
// 51 (52 of the same item, 53 and 54 of others), each with rows in every table the
// deletion clears, a firm planning event on 51 and its number held by service calls of
// two companies.
#include "OrderScreensFixture.h"

#include "planning/OrderDeletion.h"
#include "tests/support/ServerNeutral.h"

#include <QMap>


namespace {

// Each table with the column that holds the order number. left() walks this list, so a table
// missing here would go unchecked after a deletion. The order's header, CPRAOPSF, is not in it and
// is counted apart.
const char* const kCascade[][2] = {
    {"CPRAOPFO", "AOPFO_NUM_OP"}, {"CPRAOPMA", "AOPMA_NUM_OP"}, {"CPRAOPMO", "AOPMO_NUM_OP"},
    {"CPRAOPDT", "AOPDT_NUM_OP"}, {"CPRAOPOP", "AOPOP_NUM_OP"}, {"CPRAOPRQ", "AOPRQ_NUM_OP"},
    {"ADMAALOC", "AALOC_NUM_OP"}, {"CPRAOPDP", "AOPDP_NUM_OP"}, {"CPRAOPOB", "AOPOB_NUM_OP"},
    {"PLNAEVOR", "AEVOR_ORDEM_N"}, {"CPRAOPAN", "NUMERO_OP"},   {"CPRAOPST", "AOPST_NUM_OP"},
    {"CPRAOPDS", "AOPDS_NUM_OP"}, {"CGQAMDLC", "AMDLC_NUM_OP"}, {"GERAOPMPS", "OP"},
    {"INFOOPFO", "OP"},           {"GATACHSO", "NUMERO_OP"},    {"ADMACARD", "ACARD_NUM_OP"},
};

// Fixture for deleting through the screen or directly. It records what names each order before a
// test acts, so that "untouched" can be checked as equality with that record and "deleted" as an
// empty text.
class Deletion : public OrderScreens {
protected:
    void SetUp() override
    {
        // The base set-up has to come first: orders 51, 64 and 65 are used below but not created
        // here.
        OrderScreens::SetUp();
        // The ORDER BY expression that returns log rows as they were inserted. The rows of one run
        // share their date, so no sort by date could show the order of the deletions.
        logOrder_ = ServerNeutral::InsertionOrder(db, QStringLiteral("LOGEXCOPMPS"));
        order("0000000052", "BOMBA", "20260320", "20260325", "1");
        order("0000000053", "EIXO", "20260317", "20260318", "2");
        order("0000000054", "ANEL", "20260317", "20260318", "2");
        // Order 66 gets an effective date here and a print count just below, so that both refusals
        // apply to one order.
        order("0000000066", "BOMBA", "20260320", "20260325", "1", "AOPSF_DATA_EFET", "'20260305'");
        // The GERAOPMPS rows make the run: all four orders, 51 itself included, name 51 as their
        // origin. They are selected from CPRAOPSF, so the order headers must exist by now.
        db.exec(QStringLiteral("UPDATE CPRAOPSF SET AOPSF_NRO_IMPRESSAO = '03' WHERE AOPSF_NUM_OP = '0000000066';"
                               "INSERT INTO GERAOPMPS (CODIGOEMP, CODIGOUNIDADE, PRODUTO, CODIGOITEM, OPORIGEM, OP, "
                               "STATUS, DATAATUAL, CODIGOMATRICULA) SELECT '01', 'MATRIZ  ', 'BOMBA           ', "
                               "AOPSF_COD_ITEM, '0000000051', AOPSF_NUM_OP, '2', '20260301', 'ANA            ' FROM "
                               "CPRAOPSF WHERE AOPSF_NUM_OP IN ('0000000051', '0000000052', '0000000053', "
                               "'0000000054')"));
        // Order 65 is in no run and serves as the bystander whose rows must survive. Orders 64 and
        // 66 get no dependent rows.
        for (const char* o : {"0000000051", "0000000052", "0000000053", "0000000054", "0000000065"})
            cascade(QString::fromLatin1(o));
        // The call in company 02 carries the same number 51, to show that freeing the number does
        // not stop at the company. Events exist for 51 and 65 alone; the links cascade() makes for
        // 52 to 54 point to no event yet.
        db.exec(QStringLiteral(
            "INSERT INTO GATACHSO (EMPRESA, UNIDADE, CHAMADO, NUMERO_OP) VALUES ('02', 'MATRIZ  ', 'C2', '0000000051');"
            "INSERT INTO PLNAEVEN (AEVEN_EMPRESA, AEVEN_UNIDADE, AEVEN_NUM_EVENTO, AEVEN_COD_ITEM, AEVEN_TIPO_EVENTO) "
            " VALUES ('01', 'MATRIZ  ', 'EV51', 'BOMBA', 'F'), ('01', 'MATRIZ  ', 'EV65', 'BOMBA', 'F')"));
        // Taken last, when all rows are in place; a row added to the set-up after this would look
        // like a change made by the deletion.
        for (const char* o : {"0000000051", "0000000052", "0000000053", "0000000054", "0000000064", "0000000065"})
            before_.insert(QString::fromLatin1(o), left(QString::fromLatin1(o)));
    }

    // A row in every table the deletion clears or frees, and the order's firm event;
    // the service call and the card are named by the order's last six digits, within
    // their ten characters.
    void cascade(const QString& o)
    {
        // %1 is the whole number and %2 its last six digits: 0000000051 gives call C000051 and
        // card K000051. The event link takes the characters from the ninth on, so it names EV51.
        db.exec(QStringLiteral(
                    "INSERT INTO CPRAOPFO (AOPFO_EMPRESA, AOPFO_UNIDADE, AOPFO_NUM_OP, AOPFO_OPERACAO, AOPFO_PRIO_SCT) "
                    " VALUES ('01', 'MATRIZ  ', '%1', '010', '00');"
                    "INSERT INTO CPRAOPMA (AOPMA_EMPRESA, AOPMA_UNIDADE, AOPMA_NUM_OP, AOPMA_OPERACAO, AOPMA_PRIO_SCT, "
                    " AOPMA_COD_MATERIAL) VALUES ('01', 'MATRIZ  ', '%1', '010', '00', 'PECA');"
                    "INSERT INTO CPRAOPMO (AOPMO_EMPRESA, AOPMO_UNIDADE, AOPMO_NUM_OP, AOPMO_OPERACAO, AOPMO_PRIO_SCT, "
                    " AOPMO_COD_MATERIAL) VALUES ('01', 'MATRIZ  ', '%1', '010', '00', 'PECA');"
                    "INSERT INTO CPRAOPDT (AOPDT_EMPRESA, AOPDT_UNIDADE, AOPDT_NUM_OP, AOPDT_OPERACAO, AOPDT_PRIO_SCT) "
                    " VALUES ('01', 'MATRIZ  ', '%1', '010', '00');"
                    "INSERT INTO CPRAOPOP (AOPOP_EMPRESA, AOPOP_UNIDADE, AOPOP_NUM_OP, AOPOP_OPERACAO, AOPOP_PRIO_SCT, "
                    " AOPOP_OPER_PRECEDE) VALUES ('01', 'MATRIZ  ', '%1', '020', '00', '010');"
                    "INSERT INTO CPRAOPRQ (AOPRQ_EMPRESA, AOPRQ_UNIDADE, AOPRQ_NUM_OP, AOPRQ_REQUISITOS) VALUES "
                    " ('01', 'MATRIZ  ', '%1', 'INSP');"
                    "INSERT INTO ADMAALOC (AALOC_EMPRESA, AALOC_UNIDADE, AALOC_NUM_OP, AALOC_LINHA, AALOC_COD_ITEM) "
                    " VALUES ('01', 'MATRIZ  ', '%1', '001', 'PECA');"
                    "INSERT INTO CPRAOPDP (AOPDP_EMPRESA, AOPDP_UNIDADE, AOPDP_NUM_OP) VALUES ('01', 'MATRIZ  ', '%1');"
                    "INSERT INTO CPRAOPOB (AOPOB_EMPRESA, AOPOB_UNIDADE, AOPOB_NUM_OP) VALUES ('01', 'MATRIZ  ', '%1');"
                    "INSERT INTO PLNAEVOR (AEVOR_EMPRESA, AEVOR_UNIDADE, AEVOR_TIPO_ORDEM, AEVOR_ORDEM_N, "
                    " AEVOR_NUM_EVENTO) VALUES ('01', 'MATRIZ  ', 'OP', '%1', 'EV' || substr('%1', 9));"
                    "INSERT INTO CPRAOPAN (EMPRESA, UNIDADE, NUMERO_OP) VALUES ('01', 'MATRIZ  ', '%1');"
                    "INSERT INTO CPRAOPST (AOPST_EMPRESA, AOPST_UNIDADE, AOPST_NUM_OP) VALUES ('01', 'MATRIZ  ', '%1');"
                    "INSERT INTO CPRAOPDS (AOPDS_EMPRESA, AOPDS_UNIDADE, AOPDS_NUM_OP) VALUES ('01', 'MATRIZ  ', '%1');"
                    "INSERT INTO CGQAMDLC (AMDLC_EMPRESA, AMDLC_UNIDADE, AMDLC_COD_ITEM, AMDLC_NS_MP, AMDLC_NUM_OP) "
                    " VALUES ('01', 'MATRIZ  ', 'BOMBA', 'L%1', '%1');"
                    "INSERT INTO INFOOPFO (CODIGOEMP, CODIGOUNIDADE, OP, OPERACAO, PRIORIDADE) VALUES "
                    " ('01', 'MATRIZ  ', '%1', '010', '00');"
                    "INSERT INTO GATACHSO (EMPRESA, UNIDADE, CHAMADO, NUMERO_OP) VALUES ('01', 'MATRIZ  ', 'C%2', "
                    " '%1');"
                    "INSERT INTO ADMACARD (ACARD_EMPRESA, ACARD_UNIDADE, ACARD_CARTAO, ACARD_NUM_OP) VALUES "
                    " ('01', 'MATRIZ  ', 'K%2', '%1')")
                    .arg(o, o.mid(4)));
    }

    // How many rows of each table still name the order, as "table:n" for the tables
    // where any does, with the order's own header first.
    QString left(const QString& o)
    {
        QStringList out;
        // The header has to be asked for on its own because kCascade lists only the dependent
        // tables.
        const QString header = db.scalar(QStringLiteral("SELECT COUNT(*) FROM CPRAOPSF WHERE AOPSF_NUM_OP = '%1'").arg(o));
        if (header != u"0")
            out << QStringLiteral("CPRAOPSF:") + header;
        for (const auto& [table, column] : kCascade) {
            // Counts by number alone, without company or unit, so order 51 starts with GATACHSO:2.
            // A call whose number was reset to zeros no longer counts, though its row is still
            // there.
            const QString n = db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = '%3'")
                                            .arg(QString::fromLatin1(table), QString::fromLatin1(column), o));
            // Tables without a row are left out, so an order that is gone everywhere gives an
            // empty text.
            if (n != u"0")
                out << QString::fromLatin1(table) + u':' + n;
        }
        return out.join(u' ');
    }
    // What names the order before the test acts.
    QString all(const QString& o) { return before_.value(o); }
    // One entry for each log row, in the order of insertion, with item and user trimmed of their
    // padding.
    QString logRows()
    {
        return db.rows(QStringLiteral("SELECT OP, TRIM(PRODUTO), DATAATUAL, TRIM(CODIGOMATRICULA) FROM LOGEXCOPMPS "
                                      "ORDER BY ") +
                       logOrder_)
            .join(u' ');
    }

    // Deletes the way a user does: type the number, Enter, then the delete button. The boxes come
    // up during the click, so their answers have to be set before the call. The typed number may
    // be short, "51" for 0000000051.
    frmGemQXOpsf* deleteOrder(const QString& typed)
    {
        // The window is opened once and kept, so a second call in one test works on the screen as
        // the first one left it.
        frmGemQXOpsf* s = screen ? screen : (screen = openOrders());
        typeAndEnter(s->txtOP, typed);
        click(s->cmdExcluir);
        return s;
    }

    // Null until the first deletion opens the window, or until a test sets it.
    frmGemQXOpsf* screen = nullptr;

private:
    QMap<QString, QString> before_;
    QString logOrder_;
};

TEST_F(Deletion, YesDeletesTheWholeRunWithItsRowsAndOneLogRowEach)
{
    boxes.answer(Mb::Yes);
    frmGemQXOpsf* s = deleteOrder(QStringLiteral("51"));
    // A run asks once for all its orders and not again for each member.
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, QStringLiteral("OP informada possui ops dependentes. \rDeseja excluir todas ? "));
    // The second button is the default, so a plain Enter means No, which deletes the first order
    // alone and not the run.
    EXPECT_EQ(boxes.last().style, Mb::YesNoCancel + Mb::Question + Mb::DefaultButton2);
    for (const char* o : {"0000000051", "0000000052", "0000000053", "0000000054"}) {
        EXPECT_EQ(left(QString::fromLatin1(o)), QString()) << o;
        // The service calls of both companies keep their rows with the number freed.
    }
    // C2 belongs to company 02 and C000051 to company 01. Calls are not deleted with the order;
    // their number goes back to ten zeros.
    EXPECT_EQ(db.rows(QStringLiteral("SELECT EMPRESA, NUMERO_OP FROM GATACHSO WHERE CHAMADO IN ('C2', "
                                     "'C000051') ORDER BY EMPRESA"),
                      QStringLiteral(":"))
                  .join(u' '),
              QStringLiteral("01:0000000000 02:0000000000"));
    // The members in number order, the order that started the run last: a deletion that
    // stops half way leaves the rest reachable through it.
    EXPECT_EQ(logRows(), QStringLiteral("0000000052|BOMBA|20260310|ANA 0000000053|EIXO|20260310|ANA "
                                        "0000000054|ANEL|20260310|ANA 0000000051|BOMBA|20260310|ANA"));
    // 51's firm event lost its last order; 65's keeps its link and stays firm.
    EXPECT_EQ(db.rows(QStringLiteral("SELECT TRIM(AEVEN_NUM_EVENTO), AEVEN_TIPO_EVENTO FROM PLNAEVEN ORDER BY "
                                     "AEVEN_NUM_EVENTO"),
                      QString())
                  .join(u' '),
              QStringLiteral("EV51P EV65F"));
    // The bystander keeps its header and every dependent row, link to its event included.
    EXPECT_EQ(left(QStringLiteral("0000000065")), all(QStringLiteral("0000000065")));
    // No lock of the four orders may outlive the run.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM GRLALOCK")), QStringLiteral("0"));
    // The grid is checked as well as the tables, because a deleted order that stayed listed could
    // be picked again.
    EXPECT_FALSE(column(*s->grdconsulta, 0).contains(QStringLiteral("0000000051")));
    EXPECT_EQ(s->focusWidget(), s->txtOP);
    EXPECT_FALSE(s->cmdExcluir->isEnabled());
}

// The two other answers to the same question, one after the other on one screen: Cancel must leave
// everything in place, or the No that follows would not start from the whole run.
TEST_F(Deletion, NoDeletesTheFirstOrderAloneAndCancelNothing)
{
    boxes.answer(Mb::Cancel);
    deleteOrder(QStringLiteral("51"));
    for (const char* o : {"0000000051", "0000000052", "0000000053", "0000000054"})
        EXPECT_EQ(left(QString::fromLatin1(o)), all(QString::fromLatin1(o))) << o;
    // No log row either: the log tells of deletions that took place, not of requests.
    EXPECT_EQ(logRows(), QString());

    boxes.answer(Mb::No);
    deleteOrder(QStringLiteral("51"));
    EXPECT_EQ(left(QStringLiteral("0000000051")), QString());
    for (const char* o : {"0000000052", "0000000053", "0000000054"})
        EXPECT_EQ(left(QString::fromLatin1(o)), all(QString::fromLatin1(o))) << o;
    // The remaining members still name 51 as their origin although 51 is gone; deleting the first
    // order does not rewrite their rows.
    EXPECT_EQ(db.rows(QStringLiteral("SELECT DISTINCT OPORIGEM FROM GERAOPMPS")),
              QStringList{QStringLiteral("0000000051")});
    EXPECT_EQ(logRows(), QStringLiteral("0000000051|BOMBA|20260310|ANA"));
}

// Three cases: a member refused by the user, the same member confirmed, and an order outside any
// run, which goes without a question.
TEST_F(Deletion, AMemberOfAnotherOrdersRunAsksFirstAndAnOrderOfNoRunDoesNot)
{
    boxes.answer(Mb::No);
    deleteOrder(QStringLiteral("52"));
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, QStringLiteral("OP informada pertence a uma estrutura de OPs. \r Deseja prosseguir com "
                                                 "a exclusão ? "));
    // No is the default here too, and in this box it means that nothing is deleted.
    EXPECT_EQ(boxes.last().style, Mb::YesNo + Mb::Question + Mb::DefaultButton2);
    EXPECT_EQ(left(QStringLiteral("0000000052")), all(QStringLiteral("0000000052")));

    // Drops the boxes and answers of the first attempt, so the new answer and the later counts
    // start fresh.
    boxes.clear();
    boxes.answer(Mb::Yes);
    deleteOrder(QStringLiteral("52"));
    EXPECT_EQ(left(QStringLiteral("0000000052")), QString());
    // Confirming a member deletes that member alone. The order that started the run keeps all its
    // rows, its own GERAOPMPS row included.
    EXPECT_EQ(left(QStringLiteral("0000000051")), all(QStringLiteral("0000000051")));

    boxes.clear();
    // Order 64 has a header and nothing else. Without a GERAOPMPS row it belongs to no run, which
    // is what this part needs.
    EXPECT_EQ(left(QStringLiteral("0000000064")), QStringLiteral("CPRAOPSF:1"));
    // The base fixture has 64 printed, and a printed order is refused; with the print count at 00
    // it can be deleted.
    db.exec(QStringLiteral("UPDATE CPRAOPSF SET AOPSF_NRO_IMPRESSAO = '00' WHERE AOPSF_NUM_OP = '0000000064'"));
    deleteOrder(QStringLiteral("64"));
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_EQ(left(QStringLiteral("0000000064")), QString());
}

// The two conditions are checked independently: order 66 meets both and shows both boxes, the
// effective one first, instead of stopping at the first.
TEST_F(Deletion, EffectiveAndPrintedOrdersAreRefusedWithTheirBoxesInOrder)
{
    const std::pair<const char*, QStringList> cases[] = {
        {"65", {kOrderEffectiveMessage}},
        {"64", {kOrderPrintedMessage}},
        {"66", {kOrderEffectiveMessage, kOrderPrintedMessage}},
    };
    for (const auto& [typed, expected] : cases) {
        boxes.clear();
        deleteOrder(QString::fromLatin1(typed));
        // The list is compared whole, so a confirmation question after a refusal would fail the
        // test as well.
        EXPECT_EQ(boxes.texts(), expected) << typed;
        // Eight zeros and the two typed digits give the ten-character number. The header is
        // counted directly because 66 has no recorded state to compare with.
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM CPRAOPSF WHERE AOPSF_NUM_OP = '00000000%1'")
                                .arg(QString::fromLatin1(typed))),
                  QStringLiteral("1"));
    }
    EXPECT_EQ(left(QStringLiteral("0000000065")), all(QStringLiteral("0000000065")));
    EXPECT_EQ(logRows(), QString());
}

// Confirming the run is no licence to delete every member: those that can no longer change are
// passed over, and the others are still deleted.
TEST_F(Deletion, TheRunLeavesMembersThatCanNoLongerChange)
{
    // Two different reasons to stay: order 53 has a row in CPRAAPON, order 54 has a date in
    // AOPSF_DATA_ENC.
    db.exec(QStringLiteral("INSERT INTO CPRAAPON (AAPON_EMPRESA, AAPON_UNIDADE, AAPON_NUM_OP) VALUES ('01', 'MATRIZ  ', "
                           "'0000000053');"
                           "UPDATE CPRAOPSF SET AOPSF_DATA_ENC = '20260309' WHERE AOPSF_NUM_OP = '0000000054'"));
    boxes.answer(Mb::Yes);
    deleteOrder(QStringLiteral("51"));
    // The one box is the question about the run. The members left behind are passed over without a
    // message.
    EXPECT_EQ(boxes.count(), 1);
    EXPECT_EQ(left(QStringLiteral("0000000051")), QString());
    EXPECT_EQ(left(QStringLiteral("0000000052")), QString());
    EXPECT_EQ(left(QStringLiteral("0000000053")), all(QStringLiteral("0000000053")));
    EXPECT_EQ(left(QStringLiteral("0000000054")), all(QStringLiteral("0000000054")));
}

// A lock row refuses the order even when it belongs to the user who asks, here ANA, whose name the
// deletions log. The lock is not taken as already held.
TEST_F(Deletion, TheUsersOwnLeftoverLockRefusesTheOrder)
{
    db.exec(QStringLiteral("INSERT INTO GRLALOCK (ALOCK_ARQUIVO, ALOCK_CHAVE_ARQ, ALOCK_MATRICULA, ALOCK_PROGRAMA) "
                           "VALUES ('CPRAOPSF', '0000000064', 'ANA', 'ERPQXGMOP')"));
    // Takes away the printed state, which would refuse the order first and hide the check of the
    // lock.
    db.exec(QStringLiteral("UPDATE CPRAOPSF SET AOPSF_NRO_IMPRESSAO = '00' WHERE AOPSF_NUM_OP = '0000000064'"));
    deleteOrder(QStringLiteral("64"));
    EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("Ordem de Produção em uso, tente mais tarde")});
    EXPECT_EQ(left(QStringLiteral("0000000064")), QStringLiteral("CPRAOPSF:1"));
    // The leftover row stays. A refused deletion must not clear a lock it did not take.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM GRLALOCK")), QStringLiteral("1"));
}

// The deletion meets a database held by another connection. It has to tell the user and end with
// the order complete and its own lock gone.
TEST_F(Deletion, AnotherConnectionHoldingTheDatabaseLeavesTheOrderWholeAndNoLockBehind)
{
    openOrders();
    ASSERT_TRUE(screen = shownWindow<frmGemQXOpsf>());
    // Holds the database from emplace() to reset(). It is optional so that the box handler can end
    // the hold in the middle of the deletion.
    std::optional<OtherUser> other;
    QStringList shown;
    // Takes over from the recorder that the other tests use, because answering a box has to
    // release the other user as well. No at the first question limits the deletion to order 51.
    MsgBoxSeam::install([&](const ShownBox& box) {
        shown << box.text;
        if (box.text.startsWith(QStringLiteral("OP informada possui")))
            return int(Mb::No);
        // The other user lets go once the locked-record box is answered.
        other.reset();
        return DefaultAnswer(box);
    });
    // The order is typed before the other user takes hold, so that the block falls on the deletion
    // and not on loading the screen.
    typeAndEnter(screen->txtOP, QStringLiteral("51"));
    other.emplace(db);
    click(screen->cmdExcluir);
    // Has no effect if the box already released the hold. It matters when no box came up, since
    // the checks below need the database free.
    other.reset();
    EXPECT_EQ(shown, QStringList({kDependantsQuestion,
                                  QStringLiteral("Impossível gravar dados, Registro está bloqueado por outro usuário")}));
    EXPECT_EQ(left(QStringLiteral("0000000051")), all(QStringLiteral("0000000051")));
    EXPECT_EQ(logRows(), QString());
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM GRLALOCK")), QStringLiteral("0"));
}

// Any deletion turns every firm event of its company and unit that no order links any
// more into a planned one, the events other orders left behind included; an event still
// linked to another order, a link of another kind of order, and the events of other
// units and companies stay as they were.
TEST_F(Deletion, FirmEventsOfTheUnitLeftWithoutAnOrderBecomePlanned)
{
    // EVSHARED is linked to 53 and 52, EVPURCH to 53 as a purchase order (OC), and EVPLAN is
    // planned from the start. EVLEFT has no link and exists in this unit, in FILIAL and in company
    // 02.
    db.exec(QStringLiteral(
        "INSERT INTO PLNAEVEN (AEVEN_EMPRESA, AEVEN_UNIDADE, AEVEN_NUM_EVENTO, AEVEN_COD_ITEM, AEVEN_TIPO_EVENTO) VALUES "
        " ('01', 'MATRIZ  ', 'EV53', 'EIXO', 'F'), ('01', 'MATRIZ  ', 'EVSHARED', 'EIXO', 'F'),"
        " ('01', 'MATRIZ  ', 'EVLEFT', 'ANEL', 'F'), ('01', 'MATRIZ  ', 'EVPURCH', 'EIXO', 'F'),"
        " ('01', 'MATRIZ  ', 'EVPLAN', 'EIXO', 'P'), ('01', 'FILIAL  ', 'EVLEFT', 'ANEL', 'F'),"
        " ('02', 'MATRIZ  ', 'EVLEFT', 'ANEL', 'F');"
        "INSERT INTO PLNAEVOR (AEVOR_EMPRESA, AEVOR_UNIDADE, AEVOR_TIPO_ORDEM, AEVOR_ORDEM_N, AEVOR_NUM_EVENTO) VALUES "
        " ('01', 'MATRIZ  ', 'OP', '0000000053', 'EVSHARED'), ('01', 'MATRIZ  ', 'OP', '0000000052', 'EVSHARED'),"
        " ('01', 'MATRIZ  ', 'OC', '0000000053', 'EVPURCH'), ('01', 'MATRIZ  ', 'OP', '0000000053', 'EVPLAN')"));
    const auto events = [&] {
        return db.rows(QStringLiteral("SELECT AEVEN_EMPRESA || TRIM(AEVEN_UNIDADE), TRIM(AEVEN_NUM_EVENTO), "
                                      "AEVEN_TIPO_EVENTO FROM PLNAEVEN ORDER BY AEVEN_EMPRESA, AEVEN_UNIDADE, "
                                      "AEVEN_NUM_EVENTO"),
                       QStringLiteral(":"))
            .join(u' ');
    };
    // Fixes the starting point, so that the P values found later are known to come from the
    // deletion. An ASSERT, because the comparison below means nothing without it.
    ASSERT_EQ(events(), QStringLiteral("01FILIAL:EVLEFT:F 01MATRIZ:EV51:F 01MATRIZ:EV53:F 01MATRIZ:EV65:F "
                                       "01MATRIZ:EVLEFT:F 01MATRIZ:EVPLAN:P 01MATRIZ:EVPURCH:F 01MATRIZ:EVSHARED:F "
                                       "02MATRIZ:EVLEFT:F"));
    QStringList shown;
    // Called without the screen, so no question about the run comes up although 53 is a member.
    // Item and unit are passed with their full padding.
    DeleteProductionOrder(SessionDatabase(), DbDialect, QStringLiteral("0000000053"), QStringLiteral("EIXO            "),
                          CompanyCode, QStringLiteral("MATRIZ  "), UserId,
                          [&](const BoxMessage& box) { shown << box.text; });
    EXPECT_EQ(shown, QStringList());
    // Two letters differ from the state before: EV53 lost its only link, and this unit's EVLEFT
    // had none. EVSHARED is kept firm by order 52, EVPURCH by the purchase order.
    EXPECT_EQ(events(), QStringLiteral("01FILIAL:EVLEFT:F 01MATRIZ:EV51:F 01MATRIZ:EV53:P 01MATRIZ:EV65:F "
                                       "01MATRIZ:EVLEFT:P 01MATRIZ:EVPLAN:P 01MATRIZ:EVPURCH:F 01MATRIZ:EVSHARED:F "
                                       "02MATRIZ:EVLEFT:F"));
    // Only the order's own links went; the purchase order of the same number keeps its.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT AEVOR_TIPO_ORDEM || ':' || TRIM(AEVOR_NUM_EVENTO) FROM PLNAEVOR WHERE "
                                       "AEVOR_ORDEM_N = '0000000053'")),
              QStringLiteral("OC:EVPURCH"));
}

// A run's first deletion sweeps the unit and the later ones look only at their own
// events: after every deletion of a sequence the events and links stand as they do when
// each deletion sweeps the unit. Orders 71 and 72 share an event; 71 has an event it
// alone holds, one a purchase order of its number holds too, a planned one, and a link
// of the same number in another unit; 73 keeps its event; with `orphans`, firm events
// that no order links were left in this unit and in another company.
TEST_F(Deletion, ARunSweepsTheUnitOnceAndEndsAsIfEachDeletionHadSwept)
{
    // One sequence of deletions, to be run with each way of sweeping and compared.
    struct Case {
        const char* name;
        QStringList orders;
        // Whether firm events without any link are present before the first deletion.
        bool orphans;
        // The sweep of every deletion after the first: with no orphans to find, even the
        // first one may look at its own events only.
        bool firstOwnEventsOnly;
    };
    const QString a = QStringLiteral("0000000071"), b = QStringLiteral("0000000072");
    const Case cases[] = {
        {"one order", {a}, true, false},
        {"the other order", {b}, true, false},
        {"both, in number order", {a, b}, true, false},
        {"both, the other way", {b, a}, true, false},
        {"both, no orphans", {a, b}, false, true},
        {"one, no orphans", {a}, false, true},
    };
    // The state as one text: all events, then the links of orders from 71 on, which leaves out the
    // fixture's own. It is called in the middle of run's transaction, so it has to see rows that
    // are not committed yet.
    const auto events = [] {
        return ServerNeutral::Rows(QStringLiteral("SELECT AEVEN_EMPRESA || TRIM(AEVEN_UNIDADE), TRIM(AEVEN_NUM_EVENTO), "
                                   "AEVEN_TIPO_EVENTO FROM PLNAEVEN ORDER BY AEVEN_EMPRESA, AEVEN_UNIDADE, "
                                   "AEVEN_NUM_EVENTO"),
                    QStringLiteral(":"))
                   .join(u' ') +
               QStringLiteral(" / ") +
               ServerNeutral::Rows(QStringLiteral("SELECT TRIM(AEVOR_UNIDADE), AEVOR_TIPO_ORDEM, AEVOR_ORDEM_N, "
                                   "TRIM(AEVOR_NUM_EVENTO) FROM PLNAEVOR WHERE AEVOR_ORDEM_N >= '0000000071' ORDER BY "
                                   "AEVOR_UNIDADE, AEVOR_TIPO_ORDEM, AEVOR_ORDEM_N, AEVOR_NUM_EVENTO"),
                    QStringLiteral(":"))
                   .join(u' ');
    };
    // The state after each deletion of the sequence, rolled back at the end.
    const auto run = [&](const QStringList& orders, FirmEventSweep first, FirmEventSweep later) {
        QStringList after;
        // Nothing commits this transaction, so every run starts from the same rows and the results
        // of two runs can be compared.
        DbTransaction t(SessionDatabase());
        for (qsizetype i = 0; i < orders.size(); ++i) {
            // Only the first deletion gets the first mode; all later ones share the other. The
            // statements are run directly, without the checks and locks of a normal deletion.
            for (const QString& statement : OrderDeletionStatements(CompanyCode, QStringLiteral("MATRIZ  "), orders[i],
                                                                    QStringLiteral("EIXO            "), UserId,
                                                                    QStringLiteral("20260310"), i == 0 ? first : later))
                t.execute(statement);
            // Kept after every deletion and not just at the end, so a difference in between shows
            // too. EVAB, for example, has to stay firm after 71 goes, since 72 still links it, and
            // turn planned when 72 goes.
            after << events();
        }
        return after;
    };
    // Orders 71 to 73 are set up as links alone, without headers. The events have an end letter
    // for the order that holds them, and the FILIAL rows repeat EVA and number 71 to catch a
    // statement that forgets the unit.
    db.exec(QStringLiteral(
        "INSERT INTO PLNAEVEN (AEVEN_EMPRESA, AEVEN_UNIDADE, AEVEN_NUM_EVENTO, AEVEN_COD_ITEM, AEVEN_TIPO_EVENTO) VALUES "
        " ('01', 'MATRIZ  ', 'EVA', 'EIXO', 'F'), ('01', 'MATRIZ  ', 'EVAB', 'EIXO', 'F'),"
        " ('01', 'MATRIZ  ', 'EVAOC', 'EIXO', 'F'), ('01', 'MATRIZ  ', 'EVAP', 'EIXO', 'P'),"
        " ('01', 'MATRIZ  ', 'EVB', 'EIXO', 'F'), ('01', 'MATRIZ  ', 'EVC', 'EIXO', 'F'),"
        " ('01', 'FILIAL  ', 'EVA', 'EIXO', 'F');"
        "INSERT INTO PLNAEVOR (AEVOR_EMPRESA, AEVOR_UNIDADE, AEVOR_TIPO_ORDEM, AEVOR_ORDEM_N, AEVOR_NUM_EVENTO) VALUES "
        " ('01', 'MATRIZ  ', 'OP', '0000000071', 'EVA'), ('01', 'MATRIZ  ', 'OP', '0000000071', 'EVAB'),"
        " ('01', 'MATRIZ  ', 'OP', '0000000072', 'EVAB'), ('01', 'MATRIZ  ', 'OP', '0000000071', 'EVAOC'),"
        " ('01', 'MATRIZ  ', 'OC', '0000000071', 'EVAOC'), ('01', 'MATRIZ  ', 'OP', '0000000071', 'EVAP'),"
        " ('01', 'MATRIZ  ', 'OP', '0000000072', 'EVB'), ('01', 'MATRIZ  ', 'OP', '0000000073', 'EVC'),"
        " ('01', 'FILIAL  ', 'OP', '0000000071', 'EVA')"));
    // The fixture's own orders' events (51 and 65) keep their links throughout.
    const QString orphans = QStringLiteral(
        "INSERT INTO PLNAEVEN (AEVEN_EMPRESA, AEVEN_UNIDADE, AEVEN_NUM_EVENTO, AEVEN_COD_ITEM, AEVEN_TIPO_EVENTO) VALUES "
        " ('01', 'MATRIZ  ', 'EVLEFT', 'ANEL', 'F'), ('02', 'MATRIZ  ', 'EVLEFT', 'ANEL', 'F')");
    // The cases share one database, so this remembers whether the orphans are in; they are
    // inserted or deleted only when a case differs from the one before.
    bool orphansIn = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.orphans != orphansIn) {
            db.exec(c.orphans ? orphans : QStringLiteral("DELETE FROM PLNAEVEN WHERE AEVEN_NUM_EVENTO = 'EVLEFT'"));
            orphansIn = c.orphans;
        }
        // The reference: every deletion sweeps the whole unit.
        const QStringList swept = run(c.orders, FirmEventSweep::Unit, FirmEventSweep::Unit);
        // After the first sweep no orphans are left, so a later deletion can create new ones only
        // among the events of its own order, and looking at those is enough.
        EXPECT_EQ(run(c.orders, FirmEventSweep::Unit, FirmEventSweep::OwnEvents), swept);
        // Not asked of the cases with orphans: EVLEFT is linked to no order, so a look at the
        // order's own events would leave it firm where the sweep makes it planned.
        if (c.firstOwnEventsOnly) {
            EXPECT_EQ(run(c.orders, FirmEventSweep::OwnEvents, FirmEventSweep::OwnEvents), swept);
        }
    }
    // What both end with when both orders go: the events only they held are planned; the
    // one a purchase order holds, another order's and another unit's stay firm; the
    // links of both orders in this unit are gone.
    db.exec(orphans);
    // last() is the state once both orders are gone. The expected text is written out because the
    // comparisons above would also pass if all the ways of sweeping were wrong alike.
    EXPECT_EQ(run({a, b}, FirmEventSweep::Unit, FirmEventSweep::OwnEvents).last(),
              QStringLiteral("01FILIAL:EVA:F 01MATRIZ:EV51:F 01MATRIZ:EV65:F 01MATRIZ:EVA:P 01MATRIZ:EVAB:P "
                             "01MATRIZ:EVAOC:F 01MATRIZ:EVAP:P 01MATRIZ:EVB:P 01MATRIZ:EVC:F 01MATRIZ:EVLEFT:P "
                             "02MATRIZ:EVLEFT:F / FILIAL:OP:0000000071:EVA MATRIZ:OC:0000000071:EVAOC "
                             "MATRIZ:OP:0000000073:EVC"));
}

TEST_F(Deletion, AStatementTheServerRefusesRollsTheWholeOrderBack)
{
    // One refused table is enough: whatever the deletion had changed before reaching it has to
    // come back.
    db.refuseWrites(QStringLiteral("DELETE"), QStringLiteral("CGQAMDLC"), QStringLiteral("lot in use"));
    QStringList shown;
    // This local hides the fixture's left(), which is why the check below calls it through this.
    const Notice left = DeleteProductionOrder(
        SessionDatabase(), DbDialect, QStringLiteral("0000000053"), QStringLiteral("EIXO            "), CompanyCode,
        QStringLiteral("MATRIZ  "), UserId, [&](const BoxMessage& box) { shown << box.text; });
    // Unlike a lot that could not be written, a refused deletion asks for the main window to be
    // closed.
    EXPECT_TRUE(left.closeMainWindow);
    ASSERT_EQ(shown.size(), 1);
    // The box carries the server's own text, so the user can see which rule stopped the deletion.
    EXPECT_TRUE(shown[0].contains(QStringLiteral("lot in use")));
    EXPECT_EQ(this->left(QStringLiteral("0000000053")), all(QStringLiteral("0000000053")));
    // The log row goes with the order's transaction: an order that is still there must not be
    // logged as deleted.
    EXPECT_EQ(logRows(), QString());
    // The order's lock has to be released on the failing path too, or the next attempt would find
    // the order in use.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM GRLALOCK")), QStringLiteral("0"));
}

}  // namespace
