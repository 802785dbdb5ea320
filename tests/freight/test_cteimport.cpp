// Storing imported CT-e: how the freight, the amount to receive and the components are
// shared among the receiving notes (in whole cents, always adding up), what one stored
// document row and its lines hold, a CT-e imported again in whole or in part, a failure
// that must leave nothing of the CT-e behind, and one file's run with its lines.
#include "CteFixture.h"

#include "freight/CteImport.h"
#include "schema/SchemaBuilder.h"
#include "tests/support/FileLocks.h"
#include "tests/support/ServerNeutral.h"
#include "tests/support/TestPaths.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <optional>
#include <random>

#include <unistd.h>

// The tests' own scope: the import's names are read unqualified here and nowhere else.
namespace cteimport_tests {
using namespace cte;

namespace {
// The parsed value is dereferenced without a test, so the text must be a number that fromCText
// accepts, with a point as its decimal mark. The callers pass literals from the test tables.
Decimal Money2(const char* text) { return *Decimal::fromCText(QString::fromLatin1(text)); }

// A CT-e with the given notes (empty for a key without one) and weights.
ImportedCte Cte(const QList<std::pair<QString, const char*>>& notes, const char* freight, const char* toReceive,
                const QList<std::pair<QString, const char*>>& components)
{
    ImportedCte cte;
    cte.freightValue = Money2(freight);
    cte.amountToReceive = Money2(toReceive);
    // The key text is left empty because the apportionment goes by note and weight. An empty note
    // stands for a key that found none. The order of the entries is kept, and it decides which
    // note is the last one and takes the remainder.
    for (const auto& [note, weight] : notes)
        cte.keys << CteKeyEntry{QString(), note, Money2(weight)};
    for (const auto& [name, value] : components)
        cte.components << CteComponent{name, Money2(value)};
    return cte;
}

// The shares of one note as texts with two decimals, so the expected tables can be written as
// amounts. The default comparison includes the components in their order, so two component lines
// that changed places count as a difference.
struct NoteShares {
    QString freight;
    QString toReceive;
    QStringList components;
    bool operator==(const NoteShares&) const = default;
};

// Lets GoogleTest print the shares when a comparison fails. It has to stand in the namespace of
// NoteShares, because the printer finds it by the type of its argument.
std::ostream& operator<<(std::ostream& os, const NoteShares& s)
{
    return os << s.freight.toStdString() << "/" << s.toReceive.toStdString() << " ["
              << s.components.join(u' ').toStdString() << "]";
}

// Runs the apportionment and turns its cents into text. Notes and components keep the order in
// which ApportionCte gives them, so the expected tables also pin that order.
QList<NoteShares> Shares(const ImportedCte& cte)
{
    QList<NoteShares> out;
    for (const CteNoteShare& s : ApportionCte(cte)) {
        NoteShares n{CentsText(s.freightCents), CentsText(s.toReceiveCents), {}};
        for (long long c : s.componentCents)
            n.components << CentsText(c);
        out << n;
    }
    return out;
}

TEST(CteApportionment, SharesFollowTheWeightsAndAlwaysAddUp)
{
    const QString a = QStringLiteral("0000001001");
    const QString b = QStringLiteral("0000001002");
    const QString c = QStringLiteral("0000001003");
    struct Case {
        const char* name;
        ImportedCte cte;
        QList<NoteShares> expected;
    };
    // Amounts are shared as amount × weight ÷ total weight, in cents. For 300/100 the first note
    // gets 100.00 × 300 ÷ 400 = 75.00 and 90.00 × 300 ÷ 400 = 67.50. In equal thirds 10000 cents
    // give 3333, 3333 and 3334. For two components in thirds both directions must hold: the first
    // component's lines are 1.67 + 1.66 + 1.67 = 5.00, while the first note's lines are 1.67 +
    // 1.66 = 3.33, its freight. If the weights are all zero, the last note takes the whole.
    const QList<Case> cases = {
        {"weights 300/100",
         Cte({{a, "300.00"}, {b, "100.00"}}, "100.00", "90.00", {{"FRETE PESO", "80.00"}, {"PEDAGIO", "20.00"}}),
         {{"75.00", "67.50", {"60.00", "15.00"}}, {"25.00", "22.50", {"20.00", "5.00"}}}},
        {"equal thirds", Cte({{a, "10.00"}, {b, "10.00"}, {c, "10.00"}}, "100.00", "100.00", {{"FRETE", "100.00"}}),
         {{"33.33", "33.33", {"33.33"}}, {"33.33", "33.33", {"33.33"}}, {"33.34", "33.34", {"33.34"}}}},
        {"two zero weights", Cte({{a, "0"}, {b, "0"}}, "100.00", "100.00", {{"FRETE", "100.00"}}),
         {{"0.00", "0.00", {"0.00"}}, {"100.00", "100.00", {"100.00"}}}},
        {"one note keeps the whole values",
         Cte({{a, "300.00"}}, "100.00", "90.00", {{"FRETE PESO", "60.00"}, {"PEDAGIO", "30.00"}}),
         {{"100.00", "90.00", {"60.00", "30.00"}}}},
        // The components need not add up to the freight: the last one is not made to.
        {"components below the freight",
         Cte({{a, "1"}, {b, "1"}}, "100.00", "100.00", {{"FRETE PESO", "60.00"}, {"PEDAGIO", "30.00"}}),
         {{"50.00", "50.00", {"30.00", "15.00"}}, {"50.00", "50.00", {"30.00", "15.00"}}}},
        // Thirds of two components: each component and each note add up, the extra
        // cents going to the later notes and components first.
        {"components in thirds",
         Cte({{a, "1"}, {b, "1"}, {c, "1"}}, "10.00", "10.00", {{"FRETE", "5.00"}, {"GRIS", "5.00"}}),
         {{"3.33", "3.33", {"1.67", "1.66"}}, {"3.33", "3.33", {"1.66", "1.67"}}, {"3.34", "3.34", {"1.67", "1.67"}}}},
        // A key without a note takes no share and is not counted.
        {"a key without a note",
         Cte({{a, "300.00"}, {QString(), "0"}, {b, "100.00"}}, "100.00", "90.00", {{"FRETE", "100.00"}}),
         {{"75.00", "67.50", {"75.00"}}, {"25.00", "22.50", {"25.00"}}}},
        // Blank names and zero values get no line.
        {"invalid components",
         Cte({{a, "1"}, {b, "1"}}, "20.00", "20.00", {{"  ", "5.00"}, {"FRETE", "20.00"}, {"TAXA", "0"}}),
         {{"10.00", "10.00", {"10.00"}}, {"10.00", "10.00", {"10.00"}}}},
        // Two halves of a cent: the later note takes the cent.
        {"halves", Cte({{a, "1"}, {b, "1"}}, "0.05", "0.05", {{"FRETE", "0.05"}}),
         {{"0.02", "0.02", {"0.02"}}, {"0.03", "0.03", {"0.03"}}}},
        // A last note of weight 0 gets nothing, and the two halves still add up.
        {"weights 1/1/0", Cte({{a, "1"}, {b, "1"}, {c, "0"}}, "100.01", "0.05", {{"FRETE", "100.01"}}),
         {{"50.00", "0.02", {"50.00"}}, {"50.01", "0.03", {"50.01"}}, {"0.00", "0.00", {"0.00"}}}},
        // Seven equal notes and components of 3 and 7 cents: 3 cents go to three notes.
        {"seven equal notes",
         Cte({{"0000000001", "1"}, {"0000000002", "1"}, {"0000000003", "1"}, {"0000000004", "1"},
              {"0000000005", "1"}, {"0000000006", "1"}, {"0000000007", "1"}},
             "0.10", "0.10", {{"GRIS", "0.03"}, {"PEDAGIO", "0.07"}}),
         {{"0.01", "0.01", {"0.00", "0.01"}}, {"0.01", "0.01", {"0.00", "0.01"}}, {"0.01", "0.01", {"0.00", "0.01"}},
          {"0.01", "0.01", {"0.00", "0.01"}}, {"0.02", "0.02", {"0.01", "0.01"}}, {"0.02", "0.02", {"0.01", "0.01"}},
          {"0.02", "0.02", {"0.01", "0.01"}}}},
        // A note named by two keys is one note with both weights.
        {"one note under two keys", Cte({{a, "100.00"}, {b, "100.00"}, {a, "200.00"}}, "100.00", "90.00",
                                        {{"FRETE", "100.00"}}),
         {{"75.00", "67.50", {"75.00"}}, {"25.00", "22.50", {"25.00"}}}},
        // A freight of 0 with components: the components still follow the weights.
        {"no freight value", Cte({{a, "3"}, {b, "1"}}, "0", "0", {{"FRETE", "1.00"}}),
         {{"0.00", "0.00", {"0.75"}}, {"0.00", "0.00", {"0.25"}}}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        EXPECT_EQ(Shares(k.cte), k.expected);
    }
}

using Wide = __int128;

// The value in ten-thousandths, as an integer.
Wide Units(const Decimal& d) { return (d.rounded(4) * Decimal(10000)).integerPart().toText().toLongLong(); }

// Every sum the apportionment promises, checked against the exact shares: the notes'
// freight and amounts to receive add up to the CT-e's, each component's lines to the
// component, each note's lines to its share of the components' total (its freight or
// amount to receive when that equals the total); every share is the exact share
// rounded down or up, never negative. Gives the first broken promise, or nothing.
std::optional<std::string> BrokenPromise(const ImportedCte& cte)
{
    // The shares under test are worked out once. What follows rebuilds notes, weights and totals
    // from the CT-e itself and measures the shares against them, so the check does not rest on the
    // apportionment's own steps.
    const QList<CteNoteShare> shares = ApportionCte(cte);
    // The notes and their weights, as the proportions go.
    QStringList notes;
    // Weights in ten-thousandths as integers, so the proportions are exact: 0.3333 becomes 3333.
    // Kept parallel to `notes`, one weight per distinct note.
    QList<Wide> weights;
    for (const CteKeyEntry& k : cte.keys) {
        if (k.receivingNote.isEmpty())
            continue;
        // Entries with the same note are merged into the place of the first one. Keys with weights
        // 100, 100 and 200 for notes A, B and A give A 300 and B 100.
        qsizetype i = notes.indexOf(k.receivingNote);
        if (i < 0) {
            notes << k.receivingNote;
            weights << 0;
            i = notes.size() - 1;
        }
        // A weight of zero or below adds nothing, but its note stays in the list and must still
        // receive a share, if only of zero.
        if (k.weight > Decimal(0))
            weights[i] += Units(k.weight);
    }
    // Checked before the loop below, which uses one index for the shares, the notes and the
    // weights.
    if (shares.size() != notes.size())
        return "one share per note";
    // Without a note there is nothing to share, and no sum has to hold. Returning here also keeps
    // weights.last() from being called on an empty list.
    if (notes.isEmpty())
        return std::nullopt;
    // The sums and products are 128 bits wide because 64 can be too few: the largest freight of
    // nine integer digits is about 10^11 cents, a weight of 10000 is 10^8 units, and their product
    // of 10^19 is above the 64-bit limit of about 9.2 × 10^18.
    Wide total = 0;
    for (Wide w : weights)
        total += w;
    // With a single note, or with no weight at all, the last note takes everything. Giving it
    // weight 1 of a total of 1 lets the same formula serve, and keeps the total from being zero in
    // the divisions below.
    if (notes.size() == 1 || total == 0) {
        for (Wide& w : weights)
            w = 0;
        weights.last() = 1;
        total = 1;
    }
    // `part` must be amount × weight ÷ total rounded down or up.
    const auto rounding = [&](long long part, long long amount, int note) {
        // The exact share as a fraction over `total`. For 10000 cents at weight 1 of 3, the
        // quotient is 3333 with a remainder, so 3333 and 3334 both pass. When the division leaves
        // no remainder, the quotient alone is allowed, so a cent moved without need is caught.
        const Wide exact = Wide(amount) * weights[note];
        const Wide low = exact / total;
        return part >= 0 && (part == low || (part == low + 1 && exact % total != 0));
    };
    const long long freight = ToCents(cte.freightValue);
    const long long toReceive = ToCents(cte.amountToReceive);
    // Positions in cte.components of those that get lines; components with a blank name or a zero
    // value are left out. The componentCents of a share follow this list and not the full one,
    // hence the double indexing below.
    const QList<int> valid = ValidComponents(cte);
    long long sumFreight = 0, sumToReceive = 0, componentTotal = 0;
    QList<long long> componentSums(valid.size(), 0);
    // Sums the components after rounding each to cents. Adding first and rounding later could give
    // a total that no set of whole-cent lines adds up to.
    for (int c = 0; c < valid.size(); ++c)
        componentTotal += ToCents(cte.components[valid[c]].value);
    for (int i = 0; i < shares.size(); ++i) {
        const CteNoteShare& s = shares[i];
        // `entry` is a position in cte.keys, not among the notes. Following it back must give the
        // note at this place in the rebuilt order.
        if (cte.keys[s.entry].receivingNote != notes[i])
            return "notes in the order of their first entries";
        if (!rounding(s.freightCents, freight, i) || !rounding(s.toReceiveCents, toReceive, i))
            return "a note's freight or amount is not its share rounded";
        sumFreight += s.freightCents;
        sumToReceive += s.toReceiveCents;
        if (s.componentCents.size() != valid.size())
            return "one line per valid component";
        long long lines = 0;
        for (int c = 0; c < valid.size(); ++c) {
            if (!rounding(s.componentCents[c], ToCents(cte.components[valid[c]].value), i))
                return "a line is not its share rounded";
            lines += s.componentCents[c];
            componentSums[c] += s.componentCents[c];
        }
        // Each line was tested alone above; here the note's lines are tested together. Several
        // lines that are each rounded up could otherwise take a note more than a cent above its
        // share of the components.
        if (!rounding(lines, componentTotal, i))
            return "a note's lines are not its share of the components rounded";
        // Required only if the two totals agree. With a freight of 100.00 and components of 90.00,
        // two equal notes have a freight of 50.00 each but lines of 45.00, and both are right.
        if (freight == componentTotal && lines != s.freightCents)
            return "a note's lines do not add up to its freight";
        if (toReceive == componentTotal && lines != s.toReceiveCents)
            return "a note's lines do not add up to its amount to receive";
    }
    // The sums over the notes come after the loop because they are complete only then. A share can
    // be off by a fraction of a cent, but the sums must be exact.
    if (sumFreight != freight)
        return "the freight shares do not add up";
    if (sumToReceive != toReceive)
        return "the amounts to receive do not add up";
    for (int c = 0; c < valid.size(); ++c)
        if (componentSums[c] != ToCents(cte.components[valid[c]].value))
            return "a component's lines do not add up";
    return std::nullopt;
}

TEST(CteApportionment, EverySumHoldsInHardCases)
{
    // Numbers the weights as notes 0000000001, 0000000002 and so on, padded to ten digits. The
    // pairs keep the weights as pointers, which works because the callers pass string literals
    // that live as long as the program.
    const auto notes = [](std::initializer_list<const char*> weights) {
        QList<std::pair<QString, const char*>> out;
        int n = 0;
        for (const char* w : weights)
            out << std::pair{QStringLiteral("%1").arg(++n, 10, 10, QLatin1Char('0')), w};
        return out;
    };
    struct Case {
        const char* name;
        ImportedCte cte;
    };
    // Inputs where rounding leaves little room. One cent over eleven equal notes must give 0.01 to
    // one of them and 0.00 to ten. In the case of 0.004, the component is under half a cent and
    // rounds to nothing, so the freight of 0.01 has to match the other component alone.
    const QList<Case> cases = {
        {"weights 1/1/0", Cte(notes({"1", "1", "0"}), "100.01", "0.05", {{"FRETE", "60.01"}, {"GRIS", "40.00"}})},
        {"a zero weight between", Cte(notes({"1", "0", "1"}), "0.03", "0.01", {{"FRETE", "0.03"}})},
        {"only zero weights", Cte(notes({"0", "0", "0"}), "10.00", "9.99", {{"FRETE", "6.00"}, {"GRIS", "4.00"}})},
        {"7 equal notes, 0.03 and 0.07",
         Cte(notes({"1", "1", "1", "1", "1", "1", "1"}), "0.10", "0.10", {{"GRIS", "0.03"}, {"PEDAGIO", "0.07"}})},
        {"7 equal notes, 80.00 and 20.00", Cte(notes({"5", "5", "5", "5", "5", "5", "5"}), "100.00", "100.00",
                                              {{"FRETE PESO", "80.00"}, {"PEDAGIO", "20.00"}})},
        {"tiny components", Cte(notes({"1", "2", "3", "4"}), "0.05", "0.04",
                                {{"A", "0.01"}, {"B", "0.01"}, {"C", "0.01"}, {"D", "0.02"}})},
        {"one cent over many notes", Cte(notes({"1", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1"}), "0.01",
                                         "0.01", {{"A", "0.01"}})},
        {"uneven weights and many components",
         Cte(notes({"0.3333", "1234.5678", "0.0001", "99.99", "0", "7"}), "1234.57", "1000.01",
             {{"A", "0.07"}, {"B", "333.33"}, {"C", "0.01"}, {"D", "901.16"}})},
        {"components below the freight", Cte(notes({"2", "1"}), "100.00", "100.00", {{"A", "0.05"}, {"B", "0.04"}})},
        {"a component of less than a cent", Cte(notes({"1", "1"}), "0.01", "0.01", {{"A", "0.004"}, {"B", "0.01"}})},
        {"one note", Cte(notes({"0"}), "12.34", "5.67", {{"A", "10.00"}, {"B", "2.34"}})},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const std::optional<std::string> broken = BrokenPromise(k.cte);
        // The message after the macro is evaluated only when the expectation fails, that is when
        // `broken` has a value, so the dereference is not reached on an empty optional.
        EXPECT_FALSE(broken) << *broken;
    }
}

TEST(CteApportionment, EverySumHoldsForThousandsOfRandomCte)
{
    // A fixed seed makes a failure repeatable: the run number in the message leads back to the
    // same CT-e. The distribution's mapping is left to the standard library, so another library
    // may draw different CT-e from the same seed.
    std::mt19937 random(20240311);
    const auto pick = [&](int from, int to) { return std::uniform_int_distribution<int>(from, to)(random); };
    const auto amount = [&](int maxCents) {
        // Mostly whole cents, some with the reader's four decimals.
        const long long units = (long long)pick(0, maxCents) * 100 + (pick(0, 4) == 0 ? pick(0, 99) : 0);
        return *Decimal::fromCText(
            QStringLiteral("%1.%2").arg(units / 10000).arg(units % 10000, 4, 10, QLatin1Char('0')));
    };
    int checked = 0;
    for (int run = 0; run < 4000; ++run) {
        ImportedCte cte;
        // Each tenth run may have up to 40 keys, to spread a few cents over many notes; the others
        // have at most 8.
        const int keys = pick(1, run % 10 == 0 ? 40 : 8);
        for (int k = 0; k < keys; ++k) {
            CteKeyEntry entry;
            // Some keys find no note, some find a note another key found.
            const int note = pick(0, keys + 1);
            // The draw goes up to keys + 1, and that top value means a key without a note. Drawing
            // from about as many numbers as there are keys makes repeated notes common, which
            // exercises the merging of weights.
            if (note <= keys)
                entry.receivingNote = QStringLiteral("%1").arg(note, 10, 10, QLatin1Char('0'));
            // Zero weights, equal weights and weights around one are drawn on purpose beside the
            // ordinary ones up to 1000. They lead to the special case without a total and to
            // shares that do not divide evenly.
            switch (pick(0, 5)) {
            case 0: entry.weight = Decimal(0); break;
            case 1: entry.weight = Decimal(1); break;
            case 2: entry.weight = amount(100); break;
            default: entry.weight = amount(100000); break;
            }
            cte.keys << entry;
        }
        const int components = pick(0, 7);
        Decimal total;
        for (int c = 0; c < components; ++c) {
            const Decimal value = pick(0, 3) == 0 ? amount(5) : amount(200000);
            cte.components << CteComponent{pick(0, 8) == 0 ? QStringLiteral(" ") : QStringLiteral("C%1").arg(c), value};
            // Adds up only what should get lines: components with a blank name are left out, and
            // each value is rounded to cents first, as in BrokenPromise. If the total were built
            // otherwise it would often miss the components' total, and the stricter checks for
            // equal totals would seldom run.
            if (!cte.components.last().name.trimmed().isEmpty())
                total += value.rounded(2);
        }
        // In about two runs of three the freight is the components' total, and the amount to
        // receive mostly follows the freight. The remaining runs have unrelated values, where only
        // the looser rules apply.
        cte.freightValue = pick(0, 2) == 0 ? amount(300000) : total;
        cte.amountToReceive = pick(0, 2) == 0 ? amount(300000) : cte.freightValue;
        const std::optional<std::string> broken = BrokenPromise(cte);
        if (broken) {
            ADD_FAILURE() << "CT-e " << run << ": " << *broken;
            // Stops at the first broken CT-e, since one cause would otherwise report the same
            // failure many times over. The count after the loop then falls short as well.
            break;
        }
        ++checked;
    }
    EXPECT_EQ(checked, 4000);
}

class CteStorage : public Fixture {
protected:
    // Runs the base class's set-up first, then gives the session a user. The name is padded to 15
    // characters, the form in which the stored row is later compared with UserId.
    void SetUp() override
    {
        Fixture::SetUp();
        UserId = QStringLiteral("ANA").leftJustified(15, u' ');
    }

    // The fixture CT-e as the reader accepts it.
    ImportedCte fixtureCte()
    {
        // Goes through the real reader, so notes and weights come from look-ups in the fixture's
        // database. Each call gives a new record, which the tests change before storing to stage
        // other situations.
        const BlockRead read = ReadFirstBlock(FixtureCte().toUtf8());
        EXPECT_TRUE(read.accepted) << read.lines.join(u'\n').toStdString();
        return read.cte;
    }

    // Stores one CT-e and keeps the outcome in `lines` and `notice`. Both are set anew on each
    // call, so a test that stores twice sees the second call's result alone. The final dot is
    // added here and is not part of the text the import sends.
    bool store(const ImportedCte& cte, const QString& path = QStringLiteral("/cte/entrada/A.XML"))
    {
        lines.clear();
        const Outcome<bool> stored = StoreImportedCte(SessionDatabase(), {UserId, DbDialect, DbDecimalSeparator}, cte, path, kImportTime,
                                                      [this](const QString& t) { lines << t + u'.'; });
        notice = stored.notice;
        return stored.value;
    }

    QStringList documents()
    {
        QStringList rows;
        // The rows are ordered by note and then by freight, because a query without an order may
        // give them in any sequence. The freight sorts as a number, so 5.00 and 7.00 come before
        // 75.00. Amounts pass through cents, which makes the text independent of how the database
        // returns decimals.
        for (DbReader r = SessionDatabase().read(QStringLiteral(
                 "SELECT NUM_NRM, VALOR_FRETE, VALOR_FAT_FRETE FROM InfoDadosNRMCTE ORDER BY NUM_NRM, VALOR_FRETE"));
             !r.eof(); r.moveNext())
            rows << r.text(0) + u' ' + CentsText(ToCents(Decimal(r.number(1)))) + u' ' +
                        CentsText(ToCents(Decimal(r.number(2))));
        return rows;
    }
    QStringList expenseLines()
    {
        QStringList rows;
        // Expense types are trimmed because the comparison is about names and amounts and not
        // about the column's padding. Ordering by note and type fixes the sequence.
        for (DbReader r = SessionDatabase().read(
                 QStringLiteral("SELECT NUM_NRM, TIPO_DESPESA, VALOR_DESPESA FROM InfoDadosDespNRMCTE "
                                "ORDER BY NUM_NRM, TIPO_DESPESA"));
             !r.eof(); r.moveNext())
            rows << r.text(0) + u' ' + r.text(1).trimmed() + u' ' + CentsText(ToCents(Decimal(r.number(2))));
        return rows;
    }

    // A fixed import time, so the stored timestamp can be compared exactly instead of with a clock
    // that moves during the test.
    const QDateTime kImportTime{QDate(2024, 1, 16), QTime(8, 30, 5)};
    QStringList lines;
    Notice notice;
};

TEST_F(CteStorage, TwoNotesGetTheirSharesWithEveryColumnAsWritten)
{
    ASSERT_TRUE(store(fixtureCte()));
    EXPECT_TRUE(lines.isEmpty());
    EXPECT_TRUE(notice.isEmpty());
    // Weights 300 and 100: 100.00 gives 75.00 and 25.00, and 90.00 gives 67.50 and 22.50.
    EXPECT_EQ(documents(), QStringList({QStringLiteral("0000001001 75.00 67.50"),
                                        QStringLiteral("0000001002 25.00 22.50")}));
    EXPECT_EQ(expenseLines(),
              QStringList({QStringLiteral("0000001001 FRETE PESO 60.00"), QStringLiteral("0000001001 PEDAGIO 15.00"),
                           QStringLiteral("0000001002 FRETE PESO 20.00"), QStringLiteral("0000001002 PEDAGIO 5.00")}));

    // Reads the second note's row, so the columns common to the CT-e are checked on a row other
    // than the first. The two lengths at the end have no column name and are read by position, 13
    // and 14.
    DbReader r = SessionDatabase().read(QStringLiteral(
        "SELECT EMPRESA, UNIDADE, MANUAL, CHAVE_CTE, NUM_CTE, CNPJTRANSP, NOMETRANSP, NAT_OPER, DATA_RECEBTO, "
        "MATR_IMPORTACAO, DATA_IMPORTACAO, OBSERVACAO, ANEXO, LENGTH(ANEXO), LENGTH(NOMETRANSP) FROM "
        "InfoDadosNRMCTE WHERE NUM_NRM = '0000001002'"));
    ASSERT_FALSE(r.eof());
    EXPECT_EQ(r.text(u"EMPRESA"), u"01");
    EXPECT_EQ(r.text(u"UNIDADE"), u"MATRIZ  ");
    EXPECT_EQ(r.text(u"MANUAL"), u"N");
    EXPECT_EQ(r.text(u"CHAVE_CTE"), kCteKey);
    // The number is padded with blanks to ten characters.
    EXPECT_EQ(r.text(u"NUM_CTE"), u"123       ");
    // The CNPJ of 14 digits is stored with a zero in front, 15 characters in all. A query on this
    // column has to use that longer form.
    EXPECT_EQ(r.text(u"CNPJTRANSP"), u"098765432000110");
    EXPECT_EQ(r.text(u"NOMETRANSP").trimmed(), u"TRANSPORTES RAPIDO LTDA");
    // The stored length of the carrier's name, padding included. The comparison above trims the
    // text and would not notice a change of width.
    EXPECT_EQ(r.text(14), u"55");
    EXPECT_EQ(r.text(u"NAT_OPER").trimmed(), u"PRESTACAO DE SERVICO");
    EXPECT_EQ(r.dateTime(u"DATA_RECEBTO"), QDateTime(QDate(2024, 1, 15), QTime(0, 0)));
    EXPECT_EQ(r.text(u"MATR_IMPORTACAO"), UserId);
    EXPECT_EQ(r.dateTime(u"DATA_IMPORTACAO"), kImportTime);
    EXPECT_EQ(r.text(u"OBSERVACAO").trimmed(), u"ENTREGA AGENDADA");
    EXPECT_EQ(r.text(u"ANEXO").trimmed(), u"/cte/entrada/A.XML");
    // The path of 18 characters is stored at a width of 150. That width is also the limit for the
    // path of a file to import, tested further down.
    EXPECT_EQ(r.text(13), u"150");
}

TEST_F(CteStorage, ImportedAgainWritesNothingAndNamesEachNote)
{
    const ImportedCte cte = fixtureCte();
    ASSERT_TRUE(store(cte));
    // Every note of this CT-e already has its document, so the store gives false, with a line for
    // each note in place of a box: a repeated import is an ordinary outcome and not an error.
    EXPECT_FALSE(store(cte));
    EXPECT_EQ(lines, QStringList({QStringLiteral("CT-e para NRM já foi importado: 0000001001 CT-e: ") + kCteKey + u'.',
                                  QStringLiteral("CT-e para NRM já foi importado: 0000001002 CT-e: ") + kCteKey + u'.'}));
    EXPECT_TRUE(notice.isEmpty());
    EXPECT_EQ(documents().size(), 2);
    EXPECT_EQ(expenseLines().size(), 4);
}

TEST_F(CteStorage, ANoteFoundLaterWritesTheWholeCteAgain)
{
    // The first import found only the first note, which took the whole CT-e.
    ImportedCte first = fixtureCte();
    // Makes the record look as if the second key had found nothing. A key without a note takes no
    // share, so the first note is stored with the whole 100.00 and 90.00.
    first.keys[1].receivingNote.clear();
    first.keys[1].weight = Decimal();
    ASSERT_TRUE(store(first));
    EXPECT_EQ(documents(), QStringList({QStringLiteral("0000001001 100.00 90.00")}));

    // With the second note found the CT-e is shared again: the documents add up to it.
    ASSERT_TRUE(store(fixtureCte(), QStringLiteral("/cte/entrada/B.XML")));
    EXPECT_TRUE(lines.isEmpty());
    EXPECT_TRUE(notice.isEmpty());
    // The first note's document went from 100.00 to 75.00. Had just the absent document been
    // added, the two would come to 125.00, more than the CT-e's freight.
    EXPECT_EQ(documents(), QStringList({QStringLiteral("0000001001 75.00 67.50"),
                                        QStringLiteral("0000001002 25.00 22.50")}));
    EXPECT_EQ(expenseLines(),
              QStringList({QStringLiteral("0000001001 FRETE PESO 60.00"), QStringLiteral("0000001001 PEDAGIO 15.00"),
                           QStringLiteral("0000001002 FRETE PESO 20.00"), QStringLiteral("0000001002 PEDAGIO 5.00")}));
    // One attachment path over both rows shows that the first note's row was written again by the
    // second import and did not keep the path of the first.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(DISTINCT ANEXO) FROM InfoDadosNRMCTE")), u"1");

    // A document deleted by hand since comes back the same way; another CT-e's and a
    // manual document of the same key are left alone.
    db.exec(QStringLiteral("INSERT INTO InfoDadosNRMCTE (EMPRESA, UNIDADE, NUM_NRM, MANUAL, CHAVE_CTE, VALOR_FRETE, "
                           "VALOR_FAT_FRETE) VALUES ('01', 'MATRIZ  ', '0000001001', 'S', '%1', 5.00, 5.00), "
                           "('01', 'MATRIZ  ', '0000001001', 'N', '%2', 7.00, 7.00)")
                .arg(kCteKey, kCteKey.left(43) + u'9'));
    db.exec(QStringLiteral("DELETE FROM InfoDadosDespNRMCTE WHERE NUM_NRM = '0000001002'"));
    db.exec(QStringLiteral("DELETE FROM InfoDadosNRMCTE WHERE NUM_NRM = '0000001002'"));
    ASSERT_TRUE(store(fixtureCte()));
    // The manual document of 5.00 and the other CT-e's 7.00 are still there. Writing a CT-e again
    // may therefore remove only rows with its own key that are not manual.
    EXPECT_EQ(documents(), QStringList({QStringLiteral("0000001001 5.00 5.00"), QStringLiteral("0000001001 7.00 7.00"),
                                        QStringLiteral("0000001001 75.00 67.50"),
                                        QStringLiteral("0000001002 25.00 22.50")}));
    // Two notes with two components each. A larger count would mean that the lines of the earlier
    // import were left behind.
    EXPECT_EQ(expenseLines().size(), 4);
}

TEST_F(CteStorage, TwoKeysOfOneNoteMakeOneDocumentWithTheWholeCte)
{
    ImportedCte cte = fixtureCte();
    // Both keys now lead to the same note, whose weights are taken together. Two rows for it would
    // meet the unique document key, so there has to be one, holding the full values.
    cte.keys[1].receivingNote = cte.keys[0].receivingNote;
    ASSERT_TRUE(store(cte));
    EXPECT_TRUE(lines.isEmpty());
    EXPECT_EQ(documents(), QStringList({QStringLiteral("0000001001 100.00 90.00")}));
    EXPECT_EQ(expenseLines(), QStringList({QStringLiteral("0000001001 FRETE PESO 80.00"),
                                           QStringLiteral("0000001001 PEDAGIO 20.00")}));
}

TEST_F(CteStorage, AFailedLineLeavesNothingOfTheCte)
{
    // Refuses a single line, the second note's PEDAGIO, so other rows of the CT-e can already be
    // written when the failure comes. The pattern ends in % so that it also matches a value padded
    // with blanks.
    const QString refusal = db.refuseWrites(
        QStringLiteral("INSERT"), QStringLiteral("InfoDadosDespNRMCTE"), QStringLiteral("refused"),
        QStringLiteral("NEW.NUM_NRM = '0000001002' AND NEW.TIPO_DESPESA LIKE 'PEDAGIO%'"));
    EXPECT_FALSE(store(fixtureCte()));
    // The first note's document and lines were acceptable in themselves. They must be undone with
    // the rest, because a CT-e stored in part would no longer add up to its freight.
    EXPECT_TRUE(documents().isEmpty());
    EXPECT_TRUE(expenseLines().isEmpty());
    ASSERT_EQ(notice.boxes.size(), 1);
    EXPECT_TRUE(notice.boxes[0].text.startsWith(QStringLiteral("Error #  ")));
    // Once the cause is gone the same CT-e goes in whole.
    db.dropTrigger(refusal, QStringLiteral("InfoDadosDespNRMCTE"));
    // Succeeds only if the failed attempt left nothing behind: a leftover document of the first
    // note could turn up in the duplicate test, and an open transaction could spoil the counts.
    EXPECT_TRUE(store(fixtureCte()));
    EXPECT_EQ(documents().size(), 2);
    EXPECT_EQ(expenseLines().size(), 4);
}

TEST_F(CteStorage, AnotherWritersDocumentStopsTheCteWhole)
{
    // Another user's import writes the second note's document after this run's
    // duplicate test passed it: the unique document key refuses this run's row.
    // (Staged after this run's row: the other writer's copy of it meets the key.)
    db.afterEachRow(QStringLiteral("other_writer"), QStringLiteral("INSERT"), QStringLiteral("InfoDadosNRMCTE"),
                    QStringLiteral("INSERT INTO InfoDadosNRMCTE (EMPRESA, UNIDADE, NUM_NRM, MANUAL, CHAVE_CTE) "
                                   "VALUES (NEW.EMPRESA, NEW.UNIDADE, NEW.NUM_NRM, NEW.MANUAL, NEW.CHAVE_CTE)"),
                    QStringLiteral("NEW.NUM_NRM = '0000001002'"));
    EXPECT_FALSE(store(fixtureCte()));
    // The first note's row met no conflict and is still taken back with the second.
    EXPECT_TRUE(documents().isEmpty());
    EXPECT_TRUE(expenseLines().isEmpty());
    EXPECT_EQ(notice.boxes.size(), 1);
}

// Runs whole files through the import. It adds a temporary folder, the writing of files into it
// and sinks that record what the import reports, on top of the database and the row readers
// inherited from CteStorage.
class CteFileRun : public CteStorage {
protected:
    // The file object closes as the function returns, which flushes its buffer, so the import that
    // opens the path afterwards finds the complete content.
    QString write(const QString& name, const QByteArray& bytes)
    {
        const QString path = dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    // Imports one file with its name in upper case, as the lines show it. Lines and boxes start
    // empty on each call, so they belong to this run alone, while the database keeps what earlier
    // runs stored. Notices are collected instead of shown, and the clock is fixed.
    CteFileResult run(const QString& path)
    {
        lines.clear();
        boxes = Notice();
        CteImportSinks sinks;
        sinks.addLogLine = [this](const QString& t) { lines << t + u'.'; };
        sinks.showNotice = [this](const Notice& n) { boxes << n; };
        sinks.now = [this] { return kImportTime; };
        return ImportCteFile(SessionDatabase(), {UserId, DbDialect, DbDecimalSeparator}, path, QFileInfo(path).fileName().toUpper(), sinks);
    }

    QTemporaryDir dir;
    Notice boxes;
};

TEST_F(CteFileRun, EachKindOfFileGivesItsLines)
{
    const QString cte = FixtureCte();
    QString bare = cte;
    // Cuts from the start of the protocol through its closing tag; the 10 is the length of that
    // closing tag. The protocol is found by its position, so its content does not matter here.
    bare.remove(bare.indexOf(QStringLiteral("<protCTe")), bare.indexOf(QStringLiteral("</protCTe>")) + 10 -
                                                              bare.indexOf(QStringLiteral("<protCTe")));
    QString second = cte;
    // Replaces the key wherever it occurs, so the second CT-e is consistent in itself and does not
    // count as a repeat of the first.
    second.replace(kCteKey, QStringLiteral("43240198765432000110570010000001241000001249"));
    // With its first key unknown, the second CT-e has a note on its second key only. That note
    // takes the whole freight, which appears as the row of 100.00 and 90.00 at the end.
    second.replace(kNfe1, kUnknownNfeA).replace(QStringLiteral("<nCT>123<"), QStringLiteral("<nCT>124<"));
    const QString twoBlocks = cte + second;
    const QString nfe = QStringLiteral("<?xml version=\"1.0\"?><nfeProc><NFe><infNFe Id=\"NFe1\"><ide/></infNFe>"
                                       "</NFe></nfeProc>");
    // Every note written has its line.
    const QString stored = QStringLiteral("Conhecimento de frete para a NRM: 0000001001 incluído com sucesso.");
    const QString storedSecond = QStringLiteral("Conhecimento de frete para a NRM: 0000001002 incluído com sucesso.");

    struct Case {
        const char* file;
        QByteArray bytes;
        CteFileResult result;
        QStringList lines;
    };
    // The order of the cases matters, because they share one database: again.xml is a repeat only
    // since a.xml was stored before it, and so is the first block of two.xml. A file counts as
    // stored if one of its blocks was. The empty file is turned away before the line that
    // announces processing, so it has just its error line.
    const QList<Case> cases = {
        {"a.xml", cte.toUtf8(), CteFileResult::Stored,
         {QStringLiteral("Processando arquivo: A.XML."), stored, storedSecond,
          QStringLiteral("Arquivo processado com sucesso: A.XML.")}},
        {"again.xml", cte.toUtf8(), CteFileResult::NotStored,
         {QStringLiteral("Processando arquivo: AGAIN.XML."),
          QStringLiteral("CT-e para NRM já foi importado: 0000001001 CT-e: ") + kCteKey + u'.',
          QStringLiteral("CT-e para NRM já foi importado: 0000001002 CT-e: ") + kCteKey + u'.',
          QStringLiteral("Erro na gravação do Conhecimento de frete para a NRM: 0000001001 não será considerado .")}},
        // The first block was stored before; the second (only its second key has a
        // note) is stored, and the file's closing line follows the second block.
        {"two.xml", twoBlocks.toUtf8(), CteFileResult::Stored,
         {QStringLiteral("Processando arquivo: TWO.XML."),
          QStringLiteral("CT-e para NRM já foi importado: 0000001001 CT-e: ") + kCteKey + u'.',
          QStringLiteral("CT-e para NRM já foi importado: 0000001002 CT-e: ") + kCteKey + u'.',
          QStringLiteral("Erro na gravação do Conhecimento de frete para a NRM: 0000001001 não será considerado ."),
          QStringLiteral("Conhecimento de frete para a NRM: 0000001002 incluído com sucesso."),
          QStringLiteral("Arquivo processado com sucesso: TWO.XML.")}},
        {"bare.xml", bare.toUtf8(), CteFileResult::NotStored,
         {QStringLiteral("Processando arquivo: BARE.XML."),
          QStringLiteral("CT-e não possui bloco de confirmação de emissão, não possui chave confirmada ."),
          QStringLiteral("Erro: Conhecimento de frete para a NRM:  não será considerado .")}},
        {"Old.Xml", SourceFile(QStringLiteral("layout200.xml")), CteFileResult::NotStored,
         {QStringLiteral("Processando arquivo: OLD.XML."),
          QStringLiteral("Erro: Formato Inválido - Tipo de Conhecimento de frete:  ."),
          QStringLiteral("Erro: Conhecimento de frete para a NRM:  não será considerado .")}},
        {"N.XML", nfe.toUtf8(), CteFileResult::Refused,
         {QStringLiteral("Processando arquivo: N.XML."),
          QStringLiteral("Erro: Formato Inválido - Não possui informações de CT-e .")}},
        {"e.xml", QByteArray(), CteFileResult::Refused, {QStringLiteral("Erro no arquivo: E.XML Formato Inválido .")}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.file);
        EXPECT_EQ(run(write(QString::fromLatin1(k.file), k.bytes)), k.result);
        EXPECT_EQ(lines, k.lines);
        EXPECT_TRUE(boxes.isEmpty());
    }
    // Covers the whole run: two rows from a.xml and one from the second block of two.xml. The
    // repeated and refused files added nothing.
    EXPECT_EQ(documents(), QStringList({QStringLiteral("0000001001 75.00 67.50"),
                                        QStringLiteral("0000001002 25.00 22.50"),
                                        QStringLiteral("0000001002 100.00 90.00")}));
}

// A look-up the database refuses (here the receiving notes' table is gone, or the
// taker's) is never read as a note or a taker that does not exist: the block is left out
// with a line that says the database refused the look-up, and the error box once.
TEST_F(CteFileRun, ALookUpTheDatabaseRefusesIsNeverANoteOrTakerThatDoesNotExist)
{
    struct Case {
        const char* table;
        QString line;
    } cases[] = {
        {"ADMANRMC", QStringLiteral("Erro:Nota fiscal do CT-e não verificada, o Banco de Dados recusou a consulta para a "
                                    "Empresa\\Unidade\\Chave NRM: 01\\MATRIZ\\") +
                         kNfe1 + QStringLiteral("  .")},
        {"SUPAEMPR", QStringLiteral("Erro:CNPJ para Empresa\\Unidade não verificado, o Banco de Dados recusou a "
                                    "consulta: ") +
                         kTakerCnpj + QStringLiteral("  .")},
    };
    const QString path = write(QStringLiteral("a.xml"), FixtureCte().toUtf8());
    for (const Case& c : cases) {
        // Tables are not put back, so the second case runs with both of them gone. It still
        // expects the taker's line alone, because the taker is looked up before the notes and the
        // block ends there.
        db.dropTable(QString::fromLatin1(c.table));
        EXPECT_EQ(run(path), CteFileResult::NotStored) << c.table;
        EXPECT_EQ(lines, QStringList({QStringLiteral("Processando arquivo: A.XML."), c.line,
                                      QStringLiteral("Erro: Conhecimento de frete para a NRM:  não será considerado .")}))
            << c.table;
        // The fixture has two keys to look up, yet one box is expected: the first refused look-up
        // ends the block.
        ASSERT_EQ(boxes.boxes.size(), 1) << c.table;
        EXPECT_TRUE(boxes.boxes[0].text.startsWith(QLatin1String("Error #"))) << boxes.boxes[0].text.toStdString();
        EXPECT_FALSE(boxes.closeMainWindow);
        EXPECT_TRUE(documents().isEmpty());
    }
}

TEST_F(CteFileRun, AMalformedFileIsNamedWithItsReasonAndChangesNothing)
{
    const QString path = write(QStringLiteral("broken.xml"), SourceFile(QStringLiteral("malformed/truncated.xml")));
    EXPECT_EQ(run(path), CteFileResult::Refused);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0], QStringLiteral("Processando arquivo: BROKEN.XML."));
    // Only the start is compared; the rest gives the place in the XML where the reading failed.
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("Erro no arquivo: BROKEN.XML Formato Inválido - XML inválido")))
        << lines[1].toStdString();
    EXPECT_TRUE(documents().isEmpty());
}

TEST_F(CteFileRun, AFileLargerThanAnyCteIsRefusedUnread)
{
    // Made on the fly: the fixture CT-e followed by blanks past the limit.
    const QString path = dir.filePath(QStringLiteral("grande.xml"));
    {
        // The inner scope closes the file before the import runs; an open file could still hold
        // part of its content in the buffer. One byte above the limit is the smallest size that
        // has to be refused.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(FixtureCte().toUtf8());
        ASSERT_TRUE(f.resize(kCteFileSizeLimit + 1));
    }
    EXPECT_EQ(run(path), CteFileResult::Refused);
    // The line that announces processing is absent, which shows that the size was tested before
    // the file was read.
    EXPECT_EQ(lines, QStringList({QStringLiteral(
                         "Erro no arquivo: GRANDE.XML Tamanho do arquivo excede o permitido para um CT-e (10 MB) .")}));
    EXPECT_TRUE(boxes.isEmpty());
    EXPECT_TRUE(documents().isEmpty());

    // At the limit the file is read (and here refused for the blanks' zeros).
    {
        QFile f(path);
        // Exactly at the limit the size test passes. The result of this run is not checked; the
        // announcing line is enough to show that the file got past the size test.
        ASSERT_TRUE(f.resize(kCteFileSizeLimit));
    }
    run(path);
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(lines.first(), QStringLiteral("Processando arquivo: GRANDE.XML."));
}

// A folder chosen for the import that holds another name of the database in use (here a
// hard link named as a CT-e): the file is refused unread, saying why; opening it and
// closing it again would drop every lock the session holds on the database.
TEST_F(CteFileRun, TheDatabaseInUseUnderACteNameIsRefusedUnread)
{
    // This local name hides the fixture's `db` for the rest of the test. It is the path of a
    // separate database made just for this case.
    const QString db = dir.filePath(QStringLiteral("qx.db"));
    Schema::createDatabase(db);
    DbConnection embedded;
    embedded.open(Schema::connectString(db, TestPaths::extPath()));
    // A connection need not lock the file until it is used. This read makes it take the locks that
    // the test then watches, and `embedded` has to stay open to the end for them to last.
    embedded.read(QStringLiteral("SELECT COUNT(*) FROM PARAMQXIMP"));
    const QStringList locks = ProcessLocksOf(db);
    // If there were no locks to begin with, the comparison at the end would hold whatever the
    // import did.
    ASSERT_FALSE(locks.isEmpty());
    const QString link = dir.filePath(QStringLiteral("banco.xml"));
    // A hard link is a second name for the same file, so comparing paths cannot tell that this is
    // the database. Both names are in one folder because hard links cannot cross file systems.
    ASSERT_EQ(::link(QFile::encodeName(db).constData(), QFile::encodeName(link).constData()), 0);
    EXPECT_EQ(run(link), CteFileResult::Refused);
    EXPECT_EQ(lines, QStringList({QStringLiteral("Erro no arquivo: BANCO.XML É o banco de dados em uso e não foi lido .")}));
    // On POSIX systems, closing any descriptor of a file drops the record locks the process holds
    // on it. Unchanged locks are therefore the evidence that the link was not opened and closed.
    EXPECT_EQ(ProcessLocksOf(db), locks);
    EXPECT_TRUE(documents().isEmpty());
}

TEST_F(CteFileRun, AFolderRunWritesEveryOtherFileWhenOneFailsAndKeepsTheLinesInOrder)
{
    // Three files; the second CT-e's lines are refused by the database.
    QList<CteFileToImport> files;
    // Writes the fixture under another CT-e key. The three files name the same two notes, which is
    // allowed because a document belongs to a note and a CT-e key together.
    const auto add = [&](const char* name, const QString& cteKey) {
        QString xml = FixtureCte();
        xml.replace(kCteKey, cteKey);
        files.push_back({write(QString::fromLatin1(name), xml.toUtf8()), QString::fromLatin1(name).toUpper()});
    };
    const QString key2 = kCteKey.left(40) + QStringLiteral("2222");
    add("a.xml", kCteKey);
    add("b.xml", key2);
    add("c.xml", kCteKey.left(40) + QStringLiteral("3333"));
    // Hits just the expense lines of the second CT-e, so its documents can be inserted before the
    // failure and have to be undone, without touching those of the first file.
    db.refuseWrites(QStringLiteral("INSERT"), QStringLiteral("InfoDadosDespNRMCTE"), QStringLiteral("refused"),
                    QStringLiteral("NEW.CHAVE_CTE = '%1'").arg(key2));
    lines.clear();
    QStringList order;
    CteImportSinks sinks;
    // `order` records log lines and boxes in one sequence, which two separate lists could not
    // show.
    sinks.addLogLine = [&](const QString& t) { lines << t + u'.'; order << t.left(12); };
    sinks.showNotice = [&](const Notice& n) {
        boxes << n;
        order << QStringLiteral("box");
    };
    sinks.now = [this] { return kImportTime; };
    EXPECT_EQ(ImportCteFiles(SessionDatabase(), {UserId, DbDialect, DbDecimalSeparator}, files, sinks),
              QList<CteFileResult>({CteFileResult::Stored, CteFileResult::NotStored, CteFileResult::Stored}));
    EXPECT_EQ(lines, QStringList({QStringLiteral("Processando arquivo: A.XML."),
                                  QStringLiteral("Conhecimento de frete para a NRM: 0000001001 incluído com sucesso."),
                                  QStringLiteral("Conhecimento de frete para a NRM: 0000001002 incluído com sucesso."),
                                  QStringLiteral("Arquivo processado com sucesso: A.XML."),
                                  QStringLiteral("Processando arquivo: B.XML."),
                                  QStringLiteral("Erro na gravação do Conhecimento de frete para a NRM: 0000001001 "
                                                 "não será considerado ."),
                                  QStringLiteral("Processando arquivo: C.XML."),
                                  QStringLiteral("Conhecimento de frete para a NRM: 0000001001 incluído com sucesso."),
                                  QStringLiteral("Conhecimento de frete para a NRM: 0000001002 incluído com sucesso."),
                                  QStringLiteral("Arquivo processado com sucesso: C.XML.")}));
    // The box comes where the failure was met, once.
    ASSERT_EQ(boxes.boxes.size(), 1);
    // The first file logs four lines, positions 0 to 3, and the second file's announcement is at
    // 4. The box follows at 5, before that file's error line, and is not held back to the end of
    // the run.
    EXPECT_EQ(order.indexOf(QStringLiteral("box")), 5);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM InfoDadosNRMCTE WHERE CHAVE_CTE = '%1'").arg(key2)), u"0");
    // Two stored CT-e with two notes each are four rows, and 2 × (75.00 + 25.00) = 200.
    EXPECT_EQ(ServerNeutral::Joined(QStringLiteral("SELECT COUNT(*), SUM(VALOR_FRETE) FROM InfoDadosNRMCTE"), {}, QStringLiteral(" ")),
              u"4 200");
    // Two CT-e × two notes × two components.
    EXPECT_EQ(expenseLines().size(), 8);
}

TEST_F(CteFileRun, EachFileOfARunFindsWhatTheFilesBeforeItWrote)
{
    // One run (one batch): a CT-e first found with one note, again with both (written
    // again whole) and once more (nothing new); a CT-e of another unit; and one whose
    // keys are written with character references, one of them named by no other file.
    const QString filialCnpj = QStringLiteral("12345678000276");
    const QString key3 = kCteKey.left(40) + QStringLiteral("3333");
    const QString key4 = kCteKey.left(40) + QStringLiteral("4444");
    // Writes the first digit as a character reference: 52 is the code of the digit 4. The result
    // means the same key only if the key begins with a 4. A search of the raw file for the plain
    // key would miss it.
    const auto escaped = [](const QString& key) { return QStringLiteral("&#52;") + key.mid(1); };
    const QString stored = QStringLiteral("Conhecimento de frete para a NRM: %1 incluído com sucesso.");
    struct File {
        const char* name;
        QString xml;
        CteFileResult result;
        QStringList lines;
    };
    const QString name = QStringLiteral("Processando arquivo: %1.");
    const QString done = QStringLiteral("Arquivo processado com sucesso: %1.");
    // The files depend on their order within the run: b.xml replaces what a.xml stored once its
    // second key has a note, and c.xml then repeats b.xml. The list hides the fixture's member
    // function of the same name in this test.
    const QList<File> run = {
        {"a.xml", FixtureCte().replace(kNfe2, kUnknownNfeA), CteFileResult::Stored,
         {name.arg(u"A.XML"), stored.arg(u"0000001001"), done.arg(u"A.XML")}},
        {"b.xml", FixtureCte(), CteFileResult::Stored,
         {name.arg(u"B.XML"), stored.arg(u"0000001001"), stored.arg(u"0000001002"), done.arg(u"B.XML")}},
        {"c.xml", FixtureCte(), CteFileResult::NotStored,
         {name.arg(u"C.XML"), QStringLiteral("CT-e para NRM já foi importado: 0000001001 CT-e: ") + kCteKey + u'.',
          QStringLiteral("CT-e para NRM já foi importado: 0000001002 CT-e: ") + kCteKey + u'.',
          QStringLiteral("Erro na gravação do Conhecimento de frete para a NRM: 0000001001 não será considerado .")}},
        {"d.xml", FixtureCte().replace(kCteKey, key3).replace(kTakerCnpj, filialCnpj), CteFileResult::Stored,
         {name.arg(u"D.XML"), stored.arg(u"0000005001"), done.arg(u"D.XML")}},
        {"e.xml",
         FixtureCte().replace(kCteKey, escaped(key4)).replace(kNfe1, escaped(kNfe1)).replace(kNfe2, escaped(kUnknownNfeB)),
         CteFileResult::Stored, {name.arg(u"E.XML"), stored.arg(u"0000001001"), done.arg(u"E.XML")}},
    };
    QList<CteFileToImport> files;
    QList<CteFileResult> results;
    QStringList expected;
    for (const File& f : run) {
        // One table row feeds three lists that must stay in step: the file to import, its expected
        // result and its lines.
        files.push_back({write(QString::fromLatin1(f.name), f.xml.toUtf8()), QString::fromLatin1(f.name).toUpper()});
        results << f.result;
        expected << f.lines;
    }
    lines.clear();
    CteImportSinks sinks;
    sinks.addLogLine = [this](const QString& t) { lines << t + u'.'; };
    sinks.showNotice = [this](const Notice& n) { boxes << n; };
    sinks.now = [this] { return kImportTime; };
    // A single call for the whole list, unlike the tests that run file by file. Anything looked up
    // in advance for the batch has to be kept current with what its own files write.
    EXPECT_EQ(ImportCteFiles(SessionDatabase(), {UserId, DbDialect, DbDecimalSeparator}, files, sinks), results);
    EXPECT_EQ(lines, expected);
    EXPECT_TRUE(boxes.isEmpty());
    // For note 0000001001 the 75.00 is from b.xml and the 100.00 from e.xml. The whole share that
    // a.xml had stored under the same CT-e key is gone.
    EXPECT_EQ(documents(), QStringList({QStringLiteral("0000001001 75.00 67.50"),
                                        QStringLiteral("0000001001 100.00 90.00"),
                                        QStringLiteral("0000001002 25.00 22.50"),
                                        QStringLiteral("0000005001 100.00 90.00")}));
    // The key was written with a reference in the file and is found by its plain form, so it was
    // decoded before it was stored.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM InfoDadosNRMCTE WHERE CHAVE_CTE = '%1'").arg(key4)), u"1");
    // Four lines from b.xml and two each from d.xml and e.xml, which have one note apiece. The
    // lines of a.xml were replaced.
    EXPECT_EQ(expenseLines().size(), 8);
}

TEST_F(CteFileRun, APathLongerThanTheAttachmentIsSkippedUnread)
{
    QString folder = dir.path();
    // Lengthens the folder path to at least 150 characters; the file name then takes it over the
    // limit, whatever the length of the system's temporary path. The depth comes from several
    // short folders because a single name has a limit of its own.
    while (folder.size() < 150)
        folder += QStringLiteral("/pasta-de-conhecimentos");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/a.xml");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(FixtureCte().toUtf8());
    // Closed by hand because `f` is still in scope when the import runs, and unwritten data could
    // remain in its buffer.
    f.close();
    ASSERT_GT(path.size(), 150);
    // A path longer than the stored attachment would have to be cut, and the row would then name a
    // file that does not exist. The file is refused before the announcing line.
    EXPECT_EQ(run(path), CteFileResult::Refused);
    EXPECT_EQ(lines, QStringList({QStringLiteral(
                         "Erro no arquivo: A.XML Tamanho do caminho do anexo excede o permitido .")}));
    EXPECT_TRUE(documents().isEmpty());
}

TEST_F(CteFileRun, HandWrittenFilesOfBothLayoutsAreStoredWithTheirTextsDecoded)
{
    for (const char* file : {"layout300-latin1.xml", "layout400.xml"}) {
        SCOPED_TRACE(file);
        // The name goes through the same upper-casing as any other file, and the bytes are copied
        // unchanged so that each layout keeps its declared encoding.
        EXPECT_EQ(run(write(QString::fromLatin1(file), SourceFile(QString::fromLatin1(file)))), CteFileResult::Stored)
            << lines.join(u'\n').toStdString();
    }
    DbReader r = SessionDatabase().read(QStringLiteral(
        "SELECT NOMETRANSP, NAT_OPER, OBSERVACAO, CNPJTRANSP FROM InfoDadosNRMCTE WHERE CHAVE_CTE = "
        "'43240387654321000108570010000045131000045133' ORDER BY NUM_NRM"));
    ASSERT_FALSE(r.eof());
    EXPECT_EQ(r.text(0).trimmed(), u"José Conceição d Ávila");
    EXPECT_EQ(r.text(1).trimmed(), u"PRESTAÇÃO DE SERVIÇO");
    EXPECT_EQ(r.text(2).trimmed(), u"Frete CIF – mercadoria frágil; cliente \"Horizonte\"");
    // The zero CNPJ of an emitter with a CPF, in the stored form with one more zero in front: 15
    // characters.
    EXPECT_EQ(r.text(3), u"000000000000000");
    DbReader latin = SessionDatabase().read(QStringLiteral(
        "SELECT NOMETRANSP, OBSERVACAO FROM InfoDadosNRMCTE WHERE CHAVE_CTE = "
        "'43240387654321000108570010000045121000045128'"));
    // Checked before the columns are read, since there is nothing to read without a row. That
    // would be the case if the CT-e were stored under another key.
    ASSERT_FALSE(latin.eof());
    EXPECT_EQ(latin.text(0).trimmed(), u"TRANSPORTES SÃO JOÃO & FILHOS LTDA");
    EXPECT_EQ(latin.text(1).trimmed(), u"Coleta em São Leopoldo & entrega em Caxias; o texto <infCte> não é tag");
}

TEST(CteFolder, XmlFilesOfAnyCaseInNameOrder)
{
    QTemporaryDir dir;
    // Opening a file for writing creates it, and leaving it empty is enough, as the listing goes
    // by name. The names include one without a dot and one with a further extension, neither of
    // which is a .xml file.
    for (const char* name : {"b.XML", "A.xml", "c.Xml", "notas.txt", "xml", "d.xml.bak"}) {
        QFile f(dir.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // A folder can carry the extension too. It must be left out, because the import would
    // otherwise try to read it as a file.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("pasta.xml")));
    // The result holds bare names without the folder, so a caller has to join them to the path
    // before opening them.
    EXPECT_EQ(CteFilesOfFolder(dir.path()),
              QStringList({QStringLiteral("A.xml"), QStringLiteral("b.XML"), QStringLiteral("c.Xml")}));
}

}  // namespace

}  // namespace cteimport_tests
