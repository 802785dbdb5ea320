/*
 * Judges the text of an SQL statement without running it. Lex cuts the statement into tokens that
 * remember their offsets, and Checker goes over that one list in four passes, adding a line to its
 * faults for each thing it finds. The passes look at neighbouring tokens rather than parse a
 * grammar, so they recognise known traces of a badly assembled statement. A quote or # left open
 * stops the work before the passes, since the tokens after it would mean nothing. Which names hold
 * text is learnt from the schema's own files.
 */
#include "tests/support/SqlShape.h"
#include "tests/support/TestPaths.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>

#include <vector>

namespace {

// Text is a literal in single quotes, AccessDate one between # signs. A name in double quotes is a
// Word that keeps its quotes, so "DATE" in quotes is not taken for the keyword DATE.
enum class Kind { Word, Text, AccessDate, Number, Symbol };

struct Token {
    Kind kind;
    QString text;  // a word upper-cased; a literal as written, quotes included
    qsizetype at;  // where it starts in the statement
    qsizetype end; // one past its last character
};

bool IsWordStart(QChar c) { return c.isLetter() || c == u'_'; }
// The dot belongs to the word, so T.COL and DBO.DATAED are one token each; LastPart() takes off
// the qualifier where only the name matters.
bool IsWordPart(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'.' || c == u'$'; }

// Lex() stops at its first fault, so faults holds at most one line, and tokens is then only the
// part before it.
struct Lexed {
    std::vector<Token> tokens;
    QStringList faults;
};

Lexed Lex(const QString& sql)
{
    Lexed out;
    qsizetype i = 0;
    const qsizetype n = sql.size();
    while (i < n) {
        const QChar c = sql[i];
        if (c.isSpace()) {
            ++i;
        } else if (c == u'\'') {
            qsizetype j = i + 1;
            bool closed = false;
            while (j < n) {
                if (sql[j] == u'\'') {
                    // A doubled quote stands for a quote inside the text: 'D''OR' is one token.
                    // Without this step it would come out as two literals side by side.
                    if (j + 1 < n && sql[j + 1] == u'\'') {
                        j += 2;
                        continue;
                    }
                    closed = true;
                    break;
                }
                ++j;
            }
            if (!closed) {
                out.faults << QStringLiteral("unterminated quoted text from: ") + sql.mid(i, 40);
                return out;
            }
            out.tokens.push_back({Kind::Text, sql.mid(i, j + 1 - i), i, j + 1});
            i = j + 1;
        } else if (c == u'"') {
            const qsizetype j = sql.indexOf(u'"', i + 1);
            if (j < 0) {
                out.faults << QStringLiteral("unterminated quoted name from: ") + sql.mid(i, 40);
                return out;
            }
            out.tokens.push_back({Kind::Word, sql.mid(i, j + 1 - i).toUpper(), i, j + 1});
            i = j + 1;
        } else if (c == u'#') {
            const qsizetype j = sql.indexOf(u'#', i + 1);
            if (j < 0) {
                out.faults << QStringLiteral("unterminated # literal from: ") + sql.mid(i, 40);
                return out;
            }
            out.tokens.push_back({Kind::AccessDate, sql.mid(i, j + 1 - i), i, j + 1});
            i = j + 1;
        } else if (c.isDigit()) {
            // Only digits and dots are taken, so 05/31/2024 becomes five tokens (05, /, 31, /,
            // 2024), which dialectForms() puts together again. A sign is a symbol of its own.
            qsizetype j = i;
            while (j < n && (sql[j].isDigit() || sql[j] == u'.'))
                ++j;
            out.tokens.push_back({Kind::Number, sql.mid(i, j - i), i, j});
            i = j;
        } else if (IsWordStart(c)) {
            qsizetype j = i;
            while (j < n && IsWordPart(sql[j]))
                ++j;
            out.tokens.push_back({Kind::Word, sql.mid(i, j - i).toUpper(), i, j});
            i = j;
        } else {
            // The two-character operators are tried first. Were "<=" cut into "<" and "=",
            // values() would report a comparison without its value.
            static const QStringList pairs = {QStringLiteral("<="), QStringLiteral(">="), QStringLiteral("<>"),
                                              QStringLiteral("!="), QStringLiteral("||")};
            QString symbol(c);
            for (const QString& p : pairs) {
                if (sql.mid(i, 2) == p) {
                    symbol = p;
                    break;
                }
            }
            out.tokens.push_back({Kind::Symbol, symbol, i, i + symbol.size()});
            i += symbol.size();
        }
    }
    return out;
}

// Null matches nothing, so callers may pass at() of any index without a range test. Words are
// stored upper-cased, so `text` must be given in upper case.
bool Is(const Token* t, const char* text) { return t && t->kind != Kind::Text && t->text == QLatin1String(text); }
bool IsAny(const Token* t, std::initializer_list<const char*> texts)
{
    for (const char* text : texts) {
        if (Is(t, text))
            return true;
    }
    return false;
}

// The last part of a qualified name: "T.COL" gives "COL", "DBO.DATAED" gives "DATAED".
QString LastPart(const QString& word) { return word.mid(word.lastIndexOf(u'.') + 1); }

// The schema's text columns, by name: a name that is a number or a date in another
// table is left out, since its "+" may be arithmetic.
const QSet<QString>& TextColumns()
{
    // Built at the first call and kept for the process, so the schema files are read once however
    // many statements are checked.
    static const QSet<QString> columns = [] {
        QSet<QString> text, other;
        // A column is a line that begins with a name and a type: CODE CHAR(4) gives CODE, and so
        // does ALTER TABLE T ADD COLUMN CODE CHAR(4). The multiline option makes ^ match at each
        // line, and the closing \b keeps CHAR from matching the start of a longer word.
        static const QRegularExpression column(
            QStringLiteral("^\\s*(?:ALTER\\s+TABLE\\s+\\w+\\s+ADD\\s+COLUMN\\s+)?(\\w+)\\s+(VARCHAR|CHAR|TEXT|REAL|"
                           "INTEGER|NUMERIC|TIMESTAMP|DATE)\\b"),
            QRegularExpression::CaseInsensitiveOption | QRegularExpression::MultilineOption);
        QDir dir(TestPaths::schemaDir());
        for (const QString& name : dir.entryList({QStringLiteral("*.sql")}, QDir::Files)) {
            QFile f(dir.filePath(name));
            if (!f.open(QIODevice::ReadOnly))
                continue;
            const QString ddl = QString::fromUtf8(f.readAll());
            for (auto it = column.globalMatch(ddl); it.hasNext();) {
                const auto m = it.next();
                const QString type = m.captured(2).toUpper();
                const bool isText = type == u"VARCHAR" || type == u"CHAR" || type == u"TEXT";
                (isText ? text : other).insert(m.captured(1).toUpper());
            }
        }
        return text - other;
    }();
    return columns;
}

// The qualifier is dropped first, so DBO.DATAED counts as DATAED does.
bool IsTextFunction(const QString& word)
{
    static const QSet<QString> functions = {
        QStringLiteral("SUBSTR"),   QStringLiteral("SUBSTRING"), QStringLiteral("UPPER"),    QStringLiteral("UCASE"),
        QStringLiteral("LOWER"),    QStringLiteral("LCASE"),     QStringLiteral("RTRIM"),    QStringLiteral("LTRIM"),
        QStringLiteral("TRIM"),     QStringLiteral("DATAED"),    QStringLiteral("HORAEDHMS"), QStringLiteral("TO_CHAR"),
        QStringLiteral("CONVERT"),  QStringLiteral("STR"),       QStringLiteral("DATEFORMAT")};
    return functions.contains(LastPart(word));
}

// Holds references to the statement, the dialect and the tokens, so it must not outlive them;
// SqlShapeFaults keeps all three alive while the passes run. The passes change nothing but faults.
struct Checker {
    const QString& sql;
    const QString& dialect;
    const std::vector<Token>& t;
    QStringList faults;

    // Gives null on either side of the list, which lets the passes look at i - 2 or i + 4 freely.
    // Is() and IsAny() take that null as no match; a direct use of the pointer needs its own test.
    const Token* at(qsizetype i) const { return i >= 0 && i < qsizetype(t.size()) ? &t[size_t(i)] : nullptr; }

    void fault(qsizetype i, const QString& what)
    {
        // The excerpt takes 30 characters on each side of the token, cut at the statement's ends;
        // without a token it is the last 40 characters. simplified() folds line breaks, so a fault
        // stays on one line.
        const Token* token = at(i);
        const qsizetype from = token ? qMax<qsizetype>(0, token->at - 30) : qMax<qsizetype>(0, sql.size() - 40);
        const qsizetype to = token ? qMin(sql.size(), token->end + 30) : sql.size();
        faults << what + QStringLiteral(": ...") + sql.mid(from, to - from).simplified() + QStringLiteral("...");
    }

    bool plusDialect() const { return dialect == u"SQLSERVER" || dialect == u"SYBASESRV"; }

    // The index of the "(" that the ")" at i closes, or -1.
    qsizetype opening(qsizetype i) const
    {
        // The token at i must be the ")" itself, which brings the depth to 1. In UPPER(TRIM(X))
        // the last ")" is token 6: the walk back goes to 2 at token 5, to 1 at the "(" of TRIM,
        // and to 0 at token 1, the "(" of UPPER.
        int depth = 0;
        for (qsizetype j = i; j >= 0; --j) {
            if (Is(at(j), ")"))
                ++depth;
            else if (Is(at(j), "(") && --depth == 0)
                return j;
        }
        return -1;
    }
    // The index one past the ")" that closes the "(" at i.
    qsizetype closing(qsizetype i) const
    {
        // With no closing ")" the result is the number of tokens, so closing(i) - 1 is still the
        // index of a token.
        int depth = 0;
        for (qsizetype j = i; j < qsizetype(t.size()); ++j) {
            if (Is(at(j), "("))
                ++depth;
            else if (Is(at(j), ")") && --depth == 0)
                return j + 1;
        }
        return t.size();
    }

    // Whether the operand that ends at i (left of an operator) is a text.
    bool textEndsAt(qsizetype i) const
    {
        const Token* token = at(i);
        if (!token)
            return false;
        if (token->kind == Kind::Text)
            return true;
        // A ")" may end a call, and the word before its "(" then tells what the call gives. A mere
        // group such as (A) has no such word or an unlisted one, and is not counted as text. When
        // opening() gives -1, at(-2) is null and the answer is no.
        if (Is(token, ")")) {
            const qsizetype open = opening(i);
            const Token* name = at(open - 1);
            if (name && name->kind == Kind::Word) {
                // The type stands last in a CAST: in CAST(X AS CHAR) it is right before the ")",
                // while in CAST(X AS VARCHAR(10)) another ")" comes first and the type is the word
                // before its "(".
                if (name->text == u"CAST")
                    return IsAny(at(i - 1), {"CHAR", "VARCHAR"}) ||
                           (Is(at(i - 1), ")") && IsAny(at(opening(i - 1) - 1), {"CHAR", "VARCHAR"}));
                return IsTextFunction(name->text);
            }
            return false;
        }
        return token->kind == Kind::Word && TextColumns().contains(LastPart(token->text));
    }
    // Whether the operand that starts at i (right of an operator) is a text.
    bool textStartsAt(qsizetype i) const
    {
        const Token* token = at(i);
        if (!token)
            return false;
        if (token->kind == Kind::Text)
            return true;
        if (token->kind != Kind::Word)
            return false;
        // A function's name is enough to judge it, but a CAST shows its type only at its end, so
        // the question goes to textEndsAt() for its closing ")".
        if (Is(at(i + 1), "(")) {
            if (token->text == u"CAST")
                return textEndsAt(closing(i + 1) - 1);
            return IsTextFunction(token->text);
        }
        return TextColumns().contains(LastPart(token->text));
    }

    // After a stray ")" the count starts again from 0. In A) AND (B the later "(" is thus not
    // cancelled by the earlier ")", and both are reported.
    void balance()
    {
        int depth = 0;
        for (qsizetype i = 0; i < qsizetype(t.size()); ++i) {
            if (Is(at(i), "("))
                ++depth;
            else if (Is(at(i), ")") && --depth < 0) {
                fault(i, QStringLiteral("a \")\" closes nothing"));
                depth = 0;
            }
        }
        if (depth > 0)
            fault(t.size() - 1, QStringLiteral("%1 \"(\" left open").arg(depth));
    }

    void connectives()
    {
        for (qsizetype i = 0; i < qsizetype(t.size()); ++i) {
            const Token* token = at(i);
            if (token->kind != Kind::Word && !Is(token, "("))
                continue;
            // This check looks at what stands before the word, the next one at what follows it.
            // WHERE AND A = 1 gives one fault, for the AND, because AND is not among the words the
            // next check refuses after WHERE; WHERE ORDER BY A gives one for the WHERE.
            if (IsAny(token, {"AND", "OR"}) &&
                (i == 0 || IsAny(at(i - 1), {"WHERE", "HAVING", "ON", "AND", "OR", "NOT", "(", ",", "SELECT", "SET"})))
                fault(i, QStringLiteral("a dangling ") + token->text);
            if (IsAny(token, {"WHERE", "HAVING", "ON", "AND", "OR", "NOT"}) &&
                (!at(i + 1) || IsAny(at(i + 1), {")", ",", ";", "WHERE", "HAVING", "ORDER", "GROUP", "UNION"})))
                fault(i, token->text + QStringLiteral(" with nothing after it"));
        }
        // Two WHEREs of one SELECT: the second filter wrote its own.
        std::vector<bool> whereAtDepth(1, false);
        // One flag for each open parenthesis, so a subselect has its own: in WHERE A IN (SELECT B
        // FROM T WHERE C = 1) the inner WHERE is not a second one, while WHERE A = 1 WHERE B = 2
        // is reported.
        for (qsizetype i = 0; i < qsizetype(t.size()); ++i) {
            if (Is(at(i), "(")) {
                whereAtDepth.push_back(false);
            } else if (Is(at(i), ")")) {
                // The outermost flag is never taken off, so back() stays valid even when a ")"
                // closes nothing.
                if (whereAtDepth.size() > 1)
                    whereAtDepth.pop_back();
            } else if (IsAny(at(i), {"SELECT", "UNION", "DELETE", "UPDATE"})) {
                // A new SELECT or the other side of a UNION may have its own WHERE at the same
                // depth.
                whereAtDepth.back() = false;
            } else if (Is(at(i), "WHERE")) {
                if (whereAtDepth.back())
                    fault(i, QStringLiteral("a second WHERE in one statement"));
                whereAtDepth.back() = true;
            }
        }
    }

    void values()
    {
        static const std::initializer_list<const char*> comparisons = {"=", "<>", "!=", "<", ">", "<=", ">="};
        // What cannot begin a value. The comparisons are here too, so A = = 1 is reported at the
        // first "=" for its value and at the second for its left side.
        static const std::initializer_list<const char*> ends = {")", ",", ";", "AND", "OR", "WHERE", "ORDER", "GROUP",
                                                                "UNION", "FROM", "HAVING", "THEN", "ELSE", "END",
                                                                "=", "<>", "!=", "<", ">", "<=", ">="};
        // True within the SET part of an UPDATE, where "=" assigns: SET A = '' is allowed, WHERE A
        // = '' is a fault. The WHERE or a SELECT ends it.
        bool inSet = false;
        for (qsizetype i = 0; i < qsizetype(t.size()); ++i) {
            const Token* token = at(i);
            if (Is(token, "SET"))
                inSet = true;
            else if (IsAny(token, {"WHERE", "SELECT"}))
                inSet = false;
            const bool comparison = IsAny(token, comparisons);
            if (comparison || IsAny(token, {"LIKE", "IN", "BETWEEN"})) {
                if (!at(i + 1) || IsAny(at(i + 1), ends))
                    fault(i, token->text + QStringLiteral(" without its value"));
                // "NOT LIKE", "NOT IN" and "NOT BETWEEN" take their left side before the NOT.
                const qsizetype left = !comparison && Is(at(i - 1), "NOT") ? i - 2 : i - 1;
                // A missing left side shows as the token that would have come before it: in WHERE
                // = 5 that is the WHERE itself. For WHERE NOT IN (1), `left` skips the NOT and
                // finds the WHERE.
                if (left < 0 || IsAny(at(left), {"(", ",", "AND", "OR", "WHERE", "ON", "SET", "SELECT", "NOT"}) ||
                    IsAny(at(left), comparisons))
                    fault(i, token->text + QStringLiteral(" without its left side"));
                const Token* next = at(i + 1);
                // The token keeps its quotes, so an empty text is exactly two of them; ' ' with a
                // space inside is not empty.
                const bool emptyText = next && next->kind == Kind::Text && next->text == u"''";
                if (emptyText && !inSet)
                    fault(i, token->text + QStringLiteral(" an empty text"));
            }
            if (Is(token, "IN") && Is(at(i + 1), "(") && Is(at(i + 2), ")"))
                fault(i, QStringLiteral("an empty IN list"));
            if (Is(token, "VALUES") && Is(at(i + 1), "(") && Is(at(i + 2), ")"))
                fault(i, QStringLiteral("an empty VALUES list"));
            // Each gap is reported once: in A,,B the first comma has a comma after it, while the
            // second has B after it and is not tested for a comma before it. A comma right after
            // "(", SELECT or BY lacks its first item.
            if (Is(token, ",") &&
                (!at(i + 1) || IsAny(at(i + 1), {",", ")", "FROM", "WHERE", "ORDER", "GROUP", "UNION"}) ||
                 IsAny(at(i - 1), {"(", "SELECT", "BY"})))
                fault(i, QStringLiteral("an empty item in a list"));
            // Only the first argument is looked at, so TO_DATE('', 'YYYYMMDD') is caught whatever
            // its format is.
            if (IsAny(token, {"TO_DATE", "DATE", "DATETIME"}) && Is(at(i + 1), "(") && at(i + 2) &&
                at(i + 2)->kind == Kind::Text && at(i + 2)->text == u"''")
                fault(i, QStringLiteral("a date of an empty text"));
            if (token->kind == Kind::AccessDate && token->text == u"##")
                fault(i, QStringLiteral("an empty # date"));
        }
    }

    void dialectForms()
    {
        // The pattern includes the quotes because the token does. '2024/05/31' and '2024/05/31
        // 08:30:00' match, '2024-05-31' does not.
        static const QRegularExpression quotedDate(QStringLiteral("^'\\d{4}/\\d{2}/\\d{2}( \\d{2}:\\d{2}:\\d{2})?'$"));
        const bool oracle = dialect == u"ORACLE";
        const bool anywhere = dialect == u"SYBASEANY";
        const bool sqlServer = dialect == u"SQLSERVER";
        for (qsizetype i = 0; i < qsizetype(t.size()); ++i) {
            const Token* token = at(i);
            // Requiring the "(" keeps a column called DATE or NOW from being taken for the
            // function.
            const bool call = token->kind == Kind::Word && Is(at(i + 1), "(");
            const QString name = token->kind == Kind::Word ? LastPart(token->text) : QString();
            // Concatenation.
            if (Is(token, "||") && plusDialect())
                fault(i, QStringLiteral("\"||\" where the dialect joins texts with \"+\""));
            // One operand known as text is enough, on either side; a "+" between two numbers or
            // unknown names is left as arithmetic.
            if (Is(token, "+") && !plusDialect() && (textEndsAt(i - 1) || textStartsAt(i + 1)))
                fault(i, QStringLiteral("\"+\" joining texts where the dialect uses \"||\""));
            // Date and date-time literals.
            if (call && name == u"TO_DATE" && !oracle)
                fault(i, QStringLiteral("TO_DATE outside ORACLE"));
            // Only a quoted text as argument makes this a date literal; DATE(COL) passes in each
            // dialect.
            if (call && (name == u"DATE" || name == u"DATETIME") && at(i + 2) && at(i + 2)->kind == Kind::Text &&
                !anywhere)
                fault(i, name + QStringLiteral(" ('...') outside SYBASEANY"));
            if (token->kind == Kind::AccessDate && dialect != u"ACCESS")
                fault(i, QStringLiteral("a #date# outside ACCESS"));
            // Matches 05/31/2024 by its parts: two digits, "/", a number, "/", four digits. The
            // offsets must touch at the first slash and before the year, so a division written 10
            // / 25 / 2024 with spaces is not taken for a date.
            if (token->kind == Kind::Number && token->text.size() == 2 && Is(at(i + 1), "/") &&
                at(i + 2) && at(i + 2)->kind == Kind::Number && Is(at(i + 3), "/") && at(i + 4) &&
                at(i + 4)->kind == Kind::Number && at(i + 4)->text.size() == 4 && at(i + 4)->at == at(i + 3)->end &&
                token->end == at(i + 1)->at && dialect != u"SQLBASE")
                fault(i, QStringLiteral("a bare MM/DD/YYYY date outside SQLBASE"));
            if (token->kind == Kind::Text && quotedDate.match(token->text).hasMatch()) {
                // SYBASEANY writes the same text inside a call, DATE('2024/05/31'), so the two
                // tokens before it decide. Outside such a call it is a fault there too, and on
                // ORACLE it is one even within TO_DATE.
                const bool inAnywhereDate =
                    anywhere && Is(at(i - 1), "(") && IsAny(at(i - 2), {"DATE", "DATETIME"});
                if (!plusDialect() && !inAnywhereDate)
                    fault(i, QStringLiteral("a 'YYYY/MM/DD' date outside SQLSERVER and SYBASESRV"));
            }
            // Clock, substring and the other dialects' own functions.
            if (Is(token, "SYSDATE") && !oracle)
                fault(i, QStringLiteral("SYSDATE outside ORACLE"));
            if (call && name == u"GETDATE" && !plusDialect())
                fault(i, QStringLiteral("GETDATE() outside SQLSERVER and SYBASESRV"));
            if (call && name == u"NOW" && !anywhere)
                fault(i, QStringLiteral("NOW(*) outside SYBASEANY"));
            if (call && name == u"SUBSTRING" && !plusDialect())
                fault(i, QStringLiteral("SUBSTRING where the dialect has SUBSTR"));
            if (call && name == u"SUBSTR" && plusDialect())
                fault(i, QStringLiteral("SUBSTR where the dialect has SUBSTRING"));
            if (call && (name == u"TO_CHAR" || name == u"TO_NUMBER" || name == u"NVL" || name == u"DECODE") && !oracle)
                fault(i, name + QStringLiteral(" outside ORACLE"));
            if (call && name == u"UCASE" && !anywhere)
                fault(i, QStringLiteral("UCASE outside SYBASEANY"));
            // The other way round from the tests above: these are refused on ORACLE alone and pass
            // in the other dialects.
            if (call && (name == u"CONVERT" || name == u"DATEDIFF" || name == u"ISNULL" || name == u"LEN") && oracle)
                fault(i, name + QStringLiteral(" on ORACLE"));
            // The server functions' prefix.
            if (call && (name == u"DATAED" || name == u"HORAEDHMS" || name == u"CONV_NULL")) {
                const bool prefixed = token->text.startsWith(QLatin1String("DBO."));
                if (sqlServer && !prefixed)
                    fault(i, name + QStringLiteral(" without DBO. on SQLSERVER"));
                if (!sqlServer && prefixed)
                    fault(i, QStringLiteral("DBO. outside SQLSERVER"));
            }
        }
    }
};

}  // namespace

// The checks compare the dialect with these exact spellings. Another name is not refused by
// SqlShapeFaults; it simply equals none of them.
const QStringList& SqlDialects()
{
    static const QStringList dialects = {QStringLiteral("ORACLE"),    QStringLiteral("SQLSERVER"),
                                         QStringLiteral("SYBASESRV"), QStringLiteral("SYBASEANY"),
                                         QStringLiteral("SQLBASE"),   QStringLiteral("ACCESS")};
    return dialects;
}

QStringList SqlShapeFaults(const QString& sql, const QString& dialect)
{
    if (sql.trimmed().isEmpty())
        return {QStringLiteral("an empty statement")};
    const Lexed lexed = Lex(sql);
    if (!lexed.faults.isEmpty())
        return lexed.faults;
    Checker c{sql, dialect, lexed.tokens, {}};
    // No pass depends on another, so their order only sets the order of the faults. A test that
    // compares the whole list relies on it.
    c.balance();
    c.connectives();
    c.values();
    c.dialectForms();
    return c.faults;
}
