// Production-order generation runs on a small plant: the explosion's work rows, the
// orders with their quantities and dates, allocations, routing copies and limits, and
// what a failing run leaves behind.
#include "planning/OrderGeneration.h"

#include "GenerationFixture.h"

namespace {

// Orders are numbered in the sequence of the work rows, level by level: A at level 1, B and D at
// level 2, C at level 3. A parent's allocations therefore exist before a component's order is
// sized from them.
TEST_F(Generation, AnExplodedRunOrdersEveryMadeComponentFromItsParentsAllocation)
{
    // As the expected allocations show, one A takes 2.5 B, 4 E and, through the pass-through item
    // P, 3 D. One B takes 2 C and one C takes 1 E. For 10 A that gives 25 B, 30 D and 2 x 25 = 50
    // C.
    plant();
    const auto run = generate(request(true));
    EXPECT_TRUE(run->notice.isEmpty()) << run->notice.boxes.value(0).text.toStdString();

    // A row reads item, level, order, origin, date. The origin is the number of the run's first
    // order, so 0000000051 repeated in all four rows is what ties them into one run.
    EXPECT_EQ(workRows(), QStringLiteral("A 1 0000000051 0000000051 20260310; B 2 0000000052 0000000051 20260310; "
                                         "D 2 0000000053 0000000051 20260310; C 3 0000000054 0000000051 20260310"));
    // A from its need date back over its cycle of 3; B needed the day before A starts;
    // D sized by A's allocation of P's contents; C by B's allocation.
    EXPECT_EQ(orders(), QStringLiteral("0000000051 A 20260326 20260330 10.000; 0000000052 B 20260324 20260325 25.000; "
                                       "0000000053 D 20260325 20260325 30.000; 0000000054 C 20260323 20260323 50.000"));
    // P has no allocation of its own: its content D takes the third place, with 10 x 3.0 = 30. The
    // last two figures are the rounded requirement and the quantity per piece.
    EXPECT_EQ(allocations(QStringLiteral("0000000051")),
              QStringLiteral("001 B F 25.000 2.5000000000; 002 E C 40.000 4.0000000000; "
                             "003 D F 30.000 3.0000000000"));
    EXPECT_EQ(allocations(QStringLiteral("0000000054")), QStringLiteral("001 E C 50.000 1.0000000000"));
    // A pass-through item is opened into its parent's allocation and must never be made, so no
    // order may carry it.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM CPRAOPSF WHERE AOPSF_COD_ITEM = 'P'")),
              QStringLiteral("0"));
    ASSERT_EQ(run->workGrid.size(), size_t(1));
    EXPECT_EQ(run->workGrid[0].item.trimmed(), QStringLiteral("P"));
    EXPECT_EQ(run->workGrid[0].state, QStringLiteral("ALO"));
    EXPECT_EQ(run->ordersCreated, QStringList({"0000000051", "0000000052", "0000000053", "0000000054"}));
    // The counter is left at the last number given out, so the next run has to go on from 55.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT ASEQS_SEQUENCIAL FROM GRLASEQS")), QStringLiteral("54"));
    // No lock row may outlast the run, or other users would find the numbering or the item still
    // taken.
    EXPECT_EQ(count(QStringLiteral("GRLALOCK")), QStringLiteral("0"));

    // The list is read back by the run's origin alone, which proves that the stored run rows, and
    // not just the run object in memory, link the four orders.
    const std::vector<GeneratedOrder> listed =
        LoadGeneratedOrders(SessionDatabase(), CompanyCode, QStringLiteral("MATRIZ  "), UserId, run->runOrigin);
    ASSERT_EQ(listed.size(), size_t(4));
    EXPECT_EQ(listed[0].order, QStringLiteral("0000000051"));
    EXPECT_EQ(listed[3].item.trimmed(), QStringLiteral("C"));
    EXPECT_EQ(listed[0].application, QStringLiteral("PROD-SERIE     "));
}

TEST_F(Generation, TheOrderHeaderCarriesTheRoutingAndTheOperationLimits)
{
    // With a cycle of 1 the order starts on its need date, which is why the start and need dates
    // in the header below are both 20260330.
    item("G", "F", 1);
    item("E", "C");
    item("H", "C");
    // The small quantities test rounding for an order of 3: 3 x 0.3333333 = 0.9999999 is stored as
    // 1.000, and 3 x 0.00001 = 0.00003 as 0.000. The quantity per piece keeps ten decimals, and
    // the component that rounds to zero still keeps its allocation row.
    line("G", "E", "0.3333333", "010");
    line("G", "H", "0.00001", "020");
    // Item revision 01 points to routing revision 02. Operation 040 is there with another priority
    // and 050 with an older routing revision, so that a copy that forgets either condition shows
    // up. Operation 020 is inserted before 010, so the operation without a limit cannot be right
    // merely by insertion order.
    db.exec(QStringLiteral(
        "INSERT INTO ENGAIREF VALUES ('G', '01', '02');"
        "INSERT INTO ENGAFORV VALUES ('G', '01', '02', 'CARLOS', 'DIANA');"
        "INSERT INTO ENGAITRQ (AITRQ_COD_ITEM, AITRQ_REQUISITOS) VALUES ('G', 'RQ-LIMPO'), ('G', 'RQ-EMBAL');"
        "INSERT INTO ENGAFOSC (AFOSC_COD_ITEM, AFOSC_REV_ITEM, AFOSC_REV_FO, AFOSC_PRIO_SCT, AFOSC_OPERACAO, "
        " AFOSC_SUBCENTRO, AFOSC_EXECUCAO, AFOSC_LT_PRODUCAO) VALUES "
        " ('G', '01', '02', '00', '020', 'TORNO', 1.5, 10), ('G', '01', '02', '00', '010', 'CORTE', 0.5, 10),"
        " ('G', '01', '02', '00', '030', 'PINTURA', 2, 10), ('G', '01', '02', '01', '040', 'ALTERN', 1, 1),"
        " ('G', '01', '01', '00', '050', 'VELHA', 1, 1);"
        "INSERT INTO ENGAFOMA (AFOMA_COD_ITEM, AFOMA_REV_ITEM, AFOMA_REV_FO, AFOMA_OPERACAO, AFOMA_COD_MATERIAL, "
        " AFOMA_QTD_USADA) VALUES ('G', '01', '02', '010', 'E', 0.3333333);"
        "INSERT INTO ENGAFOOP (AFOOP_COD_ITEM, AFOOP_REV_ITEM, AFOOP_REV_FO, AFOOP_OPERACAO, AFOOP_OPER_PRE) VALUES "
        " ('G', '01', '02', '020', '010'), ('G', '01', '02', '030', '020');"
        "INSERT INTO ENGAFODT (AFODT_COD_ITEM, AFODT_REV_ITEM, AFODT_REV_FO, AFODT_OPERACAO, AFODT_DOCUMENTO) "
        " VALUES ('G', '01', '02', '020', 'DES-123');"
        "INSERT INTO ENGAMAOB (AMAOB_COD_ITEM, AMAOB_REV_ITEM, AMAOB_REV_FO, AMAOB_OPERACAO, AMAOB_COD_MATERIAL, "
        " AMAOB_DESCRICAO) VALUES ('G', '01', '02', '010', 'E', 'Cortar a frio')"));
    const auto run = generate(request(false, QStringLiteral("3"), QStringLiteral("G")));
    EXPECT_TRUE(run->notice.isEmpty()) << run->notice.boxes.value(0).text.toStdString();

    // Level 0 marks the root of a run that was not exploded; an exploded run starts its root at
    // level 1.
    EXPECT_EQ(workRows(), QStringLiteral("G 0 0000000051 0000000051 20260310"));
    // Fields are compared with their padding, since the columns are of fixed width: a blank lot is
    // 15 spaces and the project 50. Dates and times that are not known yet are stored as zeros,
    // not left null. The two registrations come from the routing revision, CARLOS and DIANA, while
    // the issuing user is ANA.
    EXPECT_EQ(ServerNeutral::Joined(QStringLiteral(
                  "SELECT AOPSF_EMPRESA, AOPSF_UNIDADE, AOPSF_NUM_OP, AOPSF_COD_ITEM, AOPSF_REVISAO, AOPSF_APLICACAO, "
                  "LENGTH(AOPSF_COD_PROJETO), AOPSF_LOTE, AOPSF_MATR_EMISSAO, AOPSF_DATA_EMISSAO, AOPSF_DATA_EFET, "
                  "AOPSF_DATA_INI, AOPSF_DATA_NEC, AOPSF_DATA_ENC, AOPSF_DATA_TER, AOPSF_HORA_EFET, AOPSF_HORA_INI, "
                  "AOPSF_NUM_ULT_PARC, AOPSF_QTD_FABRICAR, AOPSF_QTD_FABRICAD, AOPSF_REV_FO, AOPSF_MATR_CAD, "
                  "AOPSF_MATR_EFE, AOPSF_TIPO_OP, AOPSF_NRO_IMPRESSAO FROM CPRAOPSF WHERE AOPSF_NUM_OP = '0000000051'")),
              QStringLiteral("01|MATRIZ  |0000000051|G               |01|PROD-SERIE     |50|               |"
                             "ANA            |20260310|00000000|20260330|20260330|00000000|00000000|0000000000|"
                             "0001000000|00|3|0|02|CARLOS         |DIANA          |P|00"));
    EXPECT_EQ(allocations(QStringLiteral("0000000051")),
              QStringLiteral("001 E C 1.000 0.3333333000; 002 H C 0.000 0.0000100000"));
    EXPECT_EQ(listed(QStringLiteral("SELECT TRIM(AOPRQ_REQUISITOS) FROM CPRAOPRQ ORDER BY 1 DESC")),
              QStringLiteral("RQ-LIMPO; RQ-EMBAL"));
    // Only the operations of routing revision 02 under priority 00, each with its limit,
    // the first one without.
    EXPECT_EQ(listed(QStringLiteral("SELECT AOPFO_OPERACAO, TRIM(AOPFO_SUBCENTRO), AOPFO_DATA_INI, AOPFO_HORA_INI, "
                                    "AOPFO_LOT_PRODUCAO FROM CPRAOPFO ORDER BY AOPFO_OPERACAO"),
                     {{4, 1}}),
              QStringLiteral("010 CORTE 20260330 0001000000 10.0; 020 TORNO 20260330 0001000000 10.0; "
                             "030 PINTURA 20260330 0001000000 10.0"));
    EXPECT_EQ(listed(QStringLiteral("SELECT OP, OPERACAO, PRIORIDADE, DATALIMITE, HORALIMITE FROM INFOOPFO ORDER BY "
                                    "OPERACAO")),
              QStringLiteral("0000000051 010 00 00000000 0000000000; 0000000051 020 00 20260330 0001000000; "
                             "0000000051 030 00 20260330 0001000000"));
    EXPECT_EQ(count(QStringLiteral("CPRAOPMA")), QStringLiteral("1"));
    // Operations 020 and 030 each name a predecessor and 010 has none, hence two rows.
    EXPECT_EQ(count(QStringLiteral("CPRAOPOP")), QStringLiteral("2"));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT AOPDT_OPERACAO || ' ' || AOPDT_DOCUMENTO FROM CPRAOPDT")),
              QStringLiteral("020 DES-123"));
    // The copied rows must carry the new order's number, as that is their only link to the order.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT AOPMO_NUM_OP || ' ' || AOPMO_DESCRICAO FROM CPRAOPMO")),
              QStringLiteral("0000000051 Cortar a frio"));
}

TEST_F(Generation, AnItemWithoutRoutingTakesTheUserAsBothRegistrations)
{
    item("G", "F", 1);
    item("E", "C");
    line("G", "E", "1", "010");
    const auto run = generate(request(true, QStringLiteral("7"), QStringLiteral("G")));
    EXPECT_TRUE(run->notice.isEmpty());
    // The brackets make the blank routing revision visible: it is two spaces, not a null or a
    // leftover revision. With no routing to name anyone, ANA fills both registrations.
    EXPECT_EQ(ServerNeutral::Joined(QStringLiteral("SELECT '[' || AOPSF_REV_FO || ']' || AOPSF_MATR_CAD, "
                                                   "AOPSF_MATR_EFE, AOPSF_QTD_FABRICAR FROM CPRAOPSF WHERE "
                                                   "AOPSF_NUM_OP = '0000000051'")),
              QStringLiteral("[  ]ANA            |ANA            |7"));
    // With no routing there are no operations to copy and so no limits to compute; the order is
    // still made and raises no notice.
    EXPECT_EQ(count(QStringLiteral("CPRAOPFO")), QStringLiteral("0"));
    EXPECT_EQ(count(QStringLiteral("INFOOPFO")), QStringLiteral("0"));
    // Bought components only: the root is the run's only work row, at level 1.
    EXPECT_EQ(workRows(), QStringLiteral("G 1 0000000051 0000000051 20260310"));
}

// Dates are the same as in the exploded run, because A's start depends only on its own cycle. The
// allocations scale with the order: 12 x 2.5 = 30 B and 12 x 4 = 48 E.
TEST_F(Generation, WithoutExplosionOnlyTheItemGetsAnOrder)
{
    plant();
    const auto run = generate(request(false, QStringLiteral("12")));
    EXPECT_EQ(orders(), QStringLiteral("0000000051 A 20260326 20260330 12.000"));
    EXPECT_EQ(workRows(), QStringLiteral("A 0 0000000051 0000000051 20260310"));
    // Its allocations still carry the pass-through item's contents only when exploded.
    EXPECT_EQ(allocations(QStringLiteral("0000000051")),
              QStringLiteral("001 B F 30.000 2.5000000000; 002 E C 48.000 4.0000000000"));
    // The work grid holds the pass-through items met by the explosion, so it stays empty here even
    // though P is in A's structure.
    EXPECT_TRUE(run->workGrid.empty());
}

// The shared component must wait until both parents have their allocations; ordering it after the
// first one alone would give too small a quantity.
TEST_F(Generation, AComponentOfTwoParentsGetsOneOrderOfTheSummedQuantity)
{
    item("A", "F", 1);
    item("B", "F", 3);
    item("F", "F", 1);
    item("C", "F", 1);
    item("E", "C");
    line("A", "B", "1", "010");
    line("A", "F", "1", "020");
    line("B", "C", "2", "010");
    // C is needed for both parents: 2 x 10 for B plus 3 x 10 for F makes 50. The parent that
    // starts first sets the date, so C follows B's start on 26/03 and not F's on 30/03.
    line("F", "C", "3", "010");
    line("C", "E", "1", "010");
    const auto run = generate(request(true));
    EXPECT_TRUE(run->notice.isEmpty());
    // B and F are needed on Monday 30/03 (the day before A starts is a Sunday); B starts
    // two working days earlier, and C is needed the day before B starts.
    EXPECT_EQ(orders(), QStringLiteral("0000000051 A 20260330 20260330 10.000; 0000000052 B 20260326 20260330 10.000; "
                                       "0000000053 F 20260330 20260330 10.000; 0000000054 C 20260325 20260325 "
                                       "50.000"));
    // Summing must also leave a single run row: a second one for C would stand for an order that
    // does not exist.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM GERAOPMPS WHERE CODIGOITEM = 'C'")), QStringLiteral("1"));
}

TEST_F(Generation, APassThroughItemUnderTwoParentsIsAllocatedToBoth)
{
    item("A", "F", 1);
    item("B", "F", 1);
    item("F", "F", 1);
    item("P", "X");
    item("E", "C");
    item("H", "C");
    line("A", "B", "1", "010");
    // F is taken twice per A, so its order is for 20 against B's 10. The different sizes show that
    // P's contents are computed for each parent: E is 3 x 10 = 30 under B and 3 x 20 = 60 under F.
    line("A", "F", "2", "020");
    line("B", "P", "1", "010");
    line("F", "P", "1", "010");
    line("P", "E", "3", "010");
    line("P", "H", "1", "020");
    const auto run = generate(request(true));
    EXPECT_TRUE(run->notice.isEmpty());
    EXPECT_EQ(allocations(QStringLiteral("0000000052")),
              QStringLiteral("001 E C 30.000 3.0000000000; 002 H C 10.000 1.0000000000"));
    EXPECT_EQ(allocations(QStringLiteral("0000000053")),
              QStringLiteral("001 E C 60.000 3.0000000000; 002 H C 20.000 1.0000000000"));
    // The grid has one row for each place where P occurs, each with its own state. If P were
    // marked as done for the whole run at its first parent, F would lose E and H from its
    // allocations.
    ASSERT_EQ(run->workGrid.size(), size_t(2));
    EXPECT_EQ(run->workGrid[0].state, QStringLiteral("ALO"));
    EXPECT_EQ(run->workGrid[1].state, QStringLiteral("ALO"));
}

TEST_F(Generation, InactiveComponentsAndOnesWithoutAllocationGetNoOrder)
{
    item("A", "F", 1);
    // B is inactive and drops out silently: no order, no allocation and no mention in the notice,
    // which names K alone.
    item("B", "F", 1, QStringLiteral("IN"));
    item("K", "N", 1);
    item("E", "C");
    line("A", "B", "1", "010");
    line("A", "K", "1", "020");
    line("A", "E", "1", "030");
    line("B", "E", "1", "010");
    line("K", "E", "1", "010");
    const auto run = generate(request(true));
    // K is made, so it gets a work row, but its procedência allows no allocation.
    EXPECT_EQ(orders(), QStringLiteral("0000000051 A 20260330 20260330 10.000"));
    // E is the third line of A's structure but gets sequence 001, since allocations are numbered
    // after the skipped components are dropped. Its 10 is A's own need; nothing is added for B or
    // K, which are not made.
    EXPECT_EQ(allocations(QStringLiteral("0000000051")), QStringLiteral("001 E C 10.000 1.0000000000"));
    ASSERT_EQ(run->notice.boxes.size(), 1);
    EXPECT_EQ(run->notice.boxes[0].text, ItemsWithoutAllocationMessage({QStringLiteral("K")}));
    EXPECT_EQ(workRows(), QStringLiteral("A 1 0000000051 0000000051 20260310"));
}

TEST_F(Generation, AStructureThatContainsItselfStopsTheRunBeforeAnyOrder)
{
    item("A", "F", 1);
    item("B", "F", 1);
    item("C", "F", 1);
    line("A", "B", "1", "010");
    line("B", "C", "1", "010");
    line("C", "B", "1", "010");
    const auto run = generate(request(true));
    ASSERT_EQ(run->notice.boxes.size(), 1);
    // The message names B, the item met again below itself (B, C, B), and not the root A from
    // which the search started.
    EXPECT_EQ(run->notice.boxes[0].text, StructureLoopMessage(QStringLiteral("B")));
    // The one order is the fixture's own, 0000000050. The work rows are gone as well, so the
    // stopped run leaves nothing pending.
    EXPECT_EQ(count(QStringLiteral("CPRAOPSF")), QStringLiteral("1"));
    EXPECT_EQ(count(QStringLiteral("GERAOPMPS")), QStringLiteral("0"));
}

TEST_F(Generation, AValueTooLargeForItsColumnNamesItAndKeepsTheOrdersMadeBefore)
{
    item("A", "F", 1);
    item("B", "F", 1);
    item("E", "C");
    line("A", "B", "1", "010");
    // An order of 10 B needs 10 x 10,000,000 = 100,000,000 of E, just above the column's limit of
    // 99,999,999.999. A comes first and fits, so the failure falls on the second order.
    line("B", "E", "10000000", "010");
    const auto run = generate(request(true));
    ASSERT_EQ(run->notice.boxes.size(), 1);
    EXPECT_EQ(run->notice.boxes[0].text,
              QStringLiteral("OP do item B não gerada: a quantidade requerida do componente E de 100.000.000,000 "
                             "excede o limite de 99.999.999,999. As OPs geradas antes dela foram mantidas."));
    EXPECT_EQ(run->notice.boxes[0].style, int(Mb::Exclamation));
    // A value that does not fit concerns one order, so the program stays open; a lost connection,
    // in contrast, asks for the main window to be closed.
    EXPECT_FALSE(run->notice.closeMainWindow);
    // A's order stays whole, in its run and listed; B got nothing.
    EXPECT_EQ(orders(), QStringLiteral("0000000051 A 20260330 20260330 10.000"));
    // A's allocation of B stays although B has no order: each order is kept or dropped as a whole,
    // and A's was already complete.
    EXPECT_EQ(allocations(QStringLiteral("0000000051")), QStringLiteral("001 B F 10.000 1.0000000000"));
    EXPECT_EQ(workRows(), QStringLiteral("A 1 0000000051 0000000051 20260310"));
    const std::vector<GeneratedOrder> listed =
        LoadGeneratedOrders(SessionDatabase(), CompanyCode, QStringLiteral("MATRIZ  "), UserId, run->runOrigin);
    ASSERT_EQ(listed.size(), size_t(1));
    EXPECT_EQ(listed[0].order, QStringLiteral("0000000051"));
    EXPECT_EQ(count(QStringLiteral("GRLALOCK")), QStringLiteral("0"));

    // The root's own requirement: nothing is made.
    const auto single = generate(request(false, QStringLiteral("10"), QStringLiteral("B")));
    ASSERT_EQ(single->notice.boxes.size(), 1);
    EXPECT_TRUE(single->notice.boxes[0].text.startsWith(u"OP do item B não gerada: a quantidade requerida do "
                                                         u"componente E de 100.000.000,000"))
        << single->notice.boxes[0].text.toStdString();
    // Two orders are the fixture's and the A from the first run, and the one run row below is A's
    // too. The second run adds to neither count.
    EXPECT_EQ(count(QStringLiteral("CPRAOPSF")), QStringLiteral("2"));
    EXPECT_EQ(count(QStringLiteral("GERAOPMPS")), QStringLiteral("1"));
}

// Here the database itself refuses the write, where the case above is caught by a check on the
// value. The outcome must be the same: finished orders stay, and the failing one leaves no trace.
TEST_F(Generation, AWriteRefusedOnTheSecondOrderKeepsTheFirstListedAndLinked)
{
    plant();
    db.refuseWrites(QStringLiteral("INSERT"), QStringLiteral("CPRAOPSF"), QStringLiteral("refused"),
                    QStringLiteral("NEW.AOPSF_COD_ITEM = 'B'"));
    const auto run = generate(request(true));
    ASSERT_EQ(run->notice.boxes.size(), 1);
    EXPECT_TRUE(run->notice.boxes[0].text.startsWith(u"Error #")) << run->notice.boxes[0].text.toStdString();
    // D is missing too, although it depends only on A and its insert would not be refused: the run
    // stops at the first failure and does not skip to the next order.
    EXPECT_EQ(orders(), QStringLiteral("0000000051 A 20260326 20260330 10.000"));
    EXPECT_EQ(workRows(), QStringLiteral("A 1 0000000051 0000000051 20260310"));
    // Whatever was written for B before or after its header must be gone with it; an allocation
    // under another number would belong to no order.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM ADMAALOC WHERE AALOC_NUM_OP <> '0000000051'")),
              QStringLiteral("0"));
    EXPECT_EQ(count(QStringLiteral("GRLALOCK")), QStringLiteral("0"));
    const std::vector<GeneratedOrder> listed =
        LoadGeneratedOrders(SessionDatabase(), CompanyCode, QStringLiteral("MATRIZ  "), UserId, run->runOrigin);
    ASSERT_EQ(listed.size(), size_t(1));
    EXPECT_EQ(listed[0].order, QStringLiteral("0000000051"));
}

// The mask MMMAA-NNNN gives MAR26-0001 for orders issued on 10/03/2026: month, two-digit year and
// a number of four digits.
TEST_F(Generation, OrdersGetTheUnitsQualityLots)
{
    plant();
    db.exec(QStringLiteral("INSERT INTO GRLATABS_DADOS (ATABS_TABELA, ATABS_CODIGO_ALFA, ATABS_DESC_ABREV) "
                           "VALUES ('PDRA', 'PARAM-SIS', 'DOVRA   MATRIZ    S');"
                           "INSERT INTO GRLAPCGQ VALUES ('01', 'MATRIZ', 'S', 'N', 'MMMAA-NNNN     ')"));
    GenerationRequest r = request(true);
    const LotMaskCheck lots = LoadLotMask(SessionDatabase(), r.company, r.unit);
    // The settings are used only if the unit has lots switched on, so the case stops here if they
    // did not load. The request needs both the flag and the settings.
    ASSERT_EQ(lots.result, kLotsOn);
    r.qualityLots = true;
    r.lotSettings = lots.settings;
    const auto run = generate(r);
    EXPECT_TRUE(run->notice.isEmpty());
    // The condition on the number leaves out the fixture's order. The lot is not trimmed, to show
    // its padding to 15 characters. All four orders get 0001, so the number does not run on from
    // one order of the run to the next.
    EXPECT_EQ(db.rows(QStringLiteral("SELECT TRIM(AOPSF_COD_ITEM), AOPSF_LOTE FROM CPRAOPSF WHERE AOPSF_NUM_OP > "
                                     "'0000000050' ORDER BY AOPSF_NUM_OP"),
                      QStringLiteral("="))
                  .join(u';'),
              QStringLiteral("A=MAR26-0001     ;B=MAR26-0001     ;D=MAR26-0001     ;C=MAR26-0001     "));
    EXPECT_EQ(count(QStringLiteral("GRLALOCK")), QStringLiteral("0"));
}

}  // namespace
