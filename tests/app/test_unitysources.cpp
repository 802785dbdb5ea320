// The build compiles a library's sources several to a unit (QX_UNITY_BUILD). In one unit
// the file-local names of its sources meet: two helpers of one name become overloads of
// each other and a call may go to the other source's, and so does a helper named as a
// function of a header any source of the unit includes; a macro or a using-directive one
// source leaves behind changes how the next one reads. A scan of every folder built that
// way keeps each source's file-local names its own, so the unit calls what each source
// says and the program is the one a build of each source alone makes.
#include "tests/support/SourceCode.h"
#include "tests/support/TestPaths.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

namespace {
struct LocalName {
    QString name;
    int line = 0;
};

// What a source leaves to the unit: its file-local names, and the macros and using-directives
// that outlive it; and, for a header, the functions it declares for every source that
// includes it.
struct SourceLegacy {
    QList<LocalName> names;
    QStringList leftBehind;
    QList<LocalName> publicFunctions;
};

qsizetype SkipBalanced(const QString& code, qsizetype i, QChar open, QChar close)
{
    int depth = 0;
    for (; i < code.size(); ++i) {
        if (code[i] == open) {
            ++depth;
        } else if (code[i] == close && --depth == 0) {
            return i + 1;
        }
    }
    return code.size();
}

// The code with its preprocessor lines blanked (continuations included).
QString WithoutDirectives(const QString& code)
{
    QString out = code;
    static const QRegularExpression directive(QStringLiteral(R"(^[ \t]*#(?:[^\n]*\\\n)*[^\n]*)"),
                                              QRegularExpression::MultilineOption);
    auto it = directive.globalMatch(code);
    while (it.hasNext()) {
        const auto m = it.next();
        for (qsizetype k = m.capturedStart(); k < m.capturedEnd(); ++k)
            if (out[k] != u'\n')
                out[k] = u' ';
    }
    return out;
}

const QSet<QString>& NotNames()
{
    static const QSet<QString> words = {
        QStringLiteral("const"),    QStringLiteral("constexpr"), QStringLiteral("static"),   QStringLiteral("inline"),
        QStringLiteral("unsigned"), QStringLiteral("signed"),    QStringLiteral("long"),     QStringLiteral("short"),
        QStringLiteral("int"),      QStringLiteral("char"),      QStringLiteral("bool"),     QStringLiteral("double"),
        QStringLiteral("float"),    QStringLiteral("void"),      QStringLiteral("auto"),     QStringLiteral("noexcept"),
        QStringLiteral("override"), QStringLiteral("final"),     QStringLiteral("template"), QStringLiteral("decltype"),
        QStringLiteral("static_assert"),
    };
    return words;
}

// The names one declaration at namespace scope declares: a type, an alias, a variable,
// a function, an unscoped enumeration's enumerators. `fileLocal` says whether the scope
// is an anonymous namespace; outside one a static name and a const variable are the
// file's own too. A function seen by every source that includes it goes to
// `publicFunctions` instead.
QStringList DeclaredNames(QString st, bool fileLocal, QStringList* publicFunctions = nullptr)
{
    st = st.trimmed();
    // A macro's use without a semicolon of its own (Q_DECLARE_METATYPE(T), TEST(A, B)) and
    // an attribute go before what the statement declares.
    static const QRegularExpression macro(QStringLiteral(R"(^[A-Z][A-Z0-9_]*\s*(\((?:[^()]|\([^()]*\))*\))?\s*)"));
    static const QRegularExpression attribute(QStringLiteral(R"(^\[\[[^\]]*\]\]\s*)"));
    st.remove(macro);
    st.remove(attribute);
    if (st.startsWith(QStringLiteral("template"))) {
        const qsizetype open = st.indexOf(u'<');
        if (open < 0)
            return {};
        st = st.mid(SkipBalanced(st, open, u'<', u'>')).trimmed();
    }
    if (st.startsWith(QStringLiteral("static_assert")) || st.startsWith(QStringLiteral("extern ")) ||
        st.startsWith(QStringLiteral("friend ")))
        return {};
    static const QRegularExpression isStatic(QStringLiteral(R"(^(?:(?:inline|constexpr|const)\s+)*static\b)"));
    const bool statik = isStatic.match(st).hasMatch();
    static const QRegularExpression usingAll(QStringLiteral(R"(^using\s+(namespace|enum)\b)"));
    if (usingAll.match(st).hasMatch())
        return {};  // told apart by the caller
    static const QRegularExpression alias(QStringLiteral(R"(^using\s+(\w+)\s*=)"));
    if (const auto m = alias.match(st); m.hasMatch())
        return fileLocal ? QStringList{m.captured(1)} : QStringList{};
    static const QRegularExpression usingDeclaration(QStringLiteral(R"(^using\s+[\w:]*::(\w+)\s*;)"));
    if (const auto m = usingDeclaration.match(st); m.hasMatch())
        return fileLocal ? QStringList{m.captured(1)} : QStringList{};
    if (st.startsWith(QStringLiteral("typedef"))) {
        static const QRegularExpression last(QStringLiteral(R"((\w+)\W*;?\s*$)"));
        const auto m = last.match(st);
        return fileLocal && m.hasMatch() ? QStringList{m.captured(1)} : QStringList{};
    }
    static const QRegularExpression enumeration(QStringLiteral(R"(^enum\s+(class\s+|struct\s+)?(\w+)?)"));
    if (const auto m = enumeration.match(st); m.hasMatch()) {
        if (!fileLocal)
            return {};
        QStringList names;
        if (!m.captured(2).isEmpty())
            names << m.captured(2);
        if (m.captured(1).isEmpty()) {
            const qsizetype open = st.indexOf(u'{');
            const qsizetype close = st.lastIndexOf(u'}');
            if (open >= 0 && close > open) {
                for (const QString& item : st.mid(open + 1, close - open - 1).split(u',')) {
                    static const QRegularExpression first(QStringLiteral(R"(^\s*(\w+))"));
                    if (const auto e = first.match(item); e.hasMatch())
                        names << e.captured(1);
                }
            }
        }
        return names;
    }
    static const QRegularExpression type(QStringLiteral(R"(^(?:struct|class|union)\s+(\w+)\s*(?:final\s*)?([:{;]))"));
    if (const auto m = type.match(st); m.hasMatch())
        return fileLocal ? QStringList{m.captured(1)} : QStringList{};

    // A function or a variable: the name before the first '(' (a function) or before the
    // first '=', '{', '[' or ';' (a variable), template arguments skipped.
    static const QRegularExpression anonymousType(QStringLiteral(R"(\b(?:struct|class|union|enum)\s*$)"));
    int angle = 0;
    for (qsizetype k = 0; k < st.size(); ++k) {
        const QChar c = st[k];
        if (c == u'<') {
            ++angle;
        } else if (c == u'>') {
            angle = std::max(0, angle - 1);
        } else if (angle == 0 && c == u'{' && anonymousType.match(st.first(k)).hasMatch()) {
            k = SkipBalanced(st, k, u'{', u'}') - 1;  // `const struct { ... } kCases[]`
        } else if (angle == 0 && (c == u'(' || c == u'=' || c == u'{' || c == u'[' || c == u';')) {
            const QString head = st.first(k).trimmed();
            static const QRegularExpression op(QStringLiteral(R"((operator\s*\S+)$)"));
            static const QRegularExpression word(QStringLiteral(R"((?:^|[^\w:])(\w+)$)"));
            QString name;
            if (const auto o = op.match(head); c == u'(' && o.hasMatch())
                name = o.captured(1).remove(u' ');
            else if (const auto w = word.match(head); w.hasMatch())
                name = w.captured(1);
            if (name.isEmpty() || NotNames().contains(name) || name.front().isDigit())
                return {};
            const bool function = c == u'(';
            static const QRegularExpression constant(QStringLiteral(R"(^(?:(?:static|constexpr|const)\s+)*(?:constexpr|const)\b|\bconst\s+\w[\w:<>, ]*\s*\w+$)"));
            const bool internal = fileLocal || statik || (!function && constant.match(head).hasMatch() &&
                                                          !head.startsWith(QStringLiteral("inline")));
            if (function && !internal && publicFunctions)
                *publicFunctions << name;
            return internal ? QStringList{name} : QStringList{};
        }
    }
    return {};
}

void ScanScope(const QString& code, qsizetype from, qsizetype to, const QString& scope, bool fileLocal,
               SourceLegacy& out)
{
    qsizetype start = from;
    const auto record = [&](qsizetype end) {
        const QString st = code.mid(start, end - start);
        static const QRegularExpression usingAll(QStringLiteral(R"(^\s*using\s+(namespace|enum)\s+([\w:]+))"));
        if (const auto m = usingAll.match(st); m.hasMatch()) {
            // In a namespace of the source's own name it stays there.
            if (!scope.isEmpty())
                return;
            out.leftBehind << QStringLiteral("%1: using %2 %3 (the next sources of its unit see its names too)")
                                  .arg(LineAt(code, start + m.capturedStart(2)))
                                  .arg(m.captured(1), m.captured(2));
            return;
        }
        const auto lineOf = [&](const QString& name) {
            const qsizetype at = st.indexOf(QRegularExpression(QStringLiteral("\\b%1\\b").arg(QRegularExpression::escape(name))));
            return LineAt(code, start + std::max<qsizetype>(at, 0));
        };
        QStringList functions;
        for (const QString& name : DeclaredNames(st, fileLocal, &functions))
            out.names.append({scope + name, lineOf(name)});
        for (const QString& name : std::as_const(functions))
            out.publicFunctions.append({scope + name, lineOf(name)});
    };
    qsizetype i = from;
    while (i < to) {
        const QChar c = code[i];
        if (c == u'{') {
            const QString head = code.mid(start, i - start);
            static const QRegularExpression ns(QStringLiteral(R"((?:^|[\s;)])(?:inline\s+)?namespace\s*([\w:]*)\s*$)"));
            static const QRegularExpression externC(QStringLiteral(R"(^\s*extern\s*"\s*"\s*$)"));
            const qsizetype end = SkipBalanced(code, i, u'{', u'}');
            if (const auto m = ns.match(head); m.hasMatch()) {
                const QString name = m.captured(1);
                ScanScope(code, i + 1, end - 1, name.isEmpty() ? scope : scope + name + QStringLiteral("::"),
                          fileLocal || name.isEmpty(), out);
                i = start = end;
                continue;
            }
            if (externC.match(head).hasMatch()) {
                ScanScope(code, i + 1, end - 1, scope, fileLocal, out);
                i = start = end;
                continue;
            }
            // A function's body ends its definition; a class's or an initialiser's does not.
            static const QRegularExpression functionHead(
                QStringLiteral(R"(\)\s*(?:const\s*|noexcept\s*|override\s*|final\s*|mutable\s*|->\s*[\w:<>,\s*&]+)*$)"));
            const qsizetype firstParen = head.indexOf(u'(');
            const bool function = functionHead.match(head).hasMatch() &&
                                  (firstParen < 0 || !head.first(firstParen).contains(u'='));
            if (function) {
                record(end);
                i = start = end;
                continue;
            }
            i = end;
            continue;
        }
        if (c == u';') {
            record(i + 1);
            i = start = i + 1;
            continue;
        }
        if (c == u'(') {
            i = SkipBalanced(code, i, u'(', u')');
            continue;
        }
        ++i;
    }
}

SourceLegacy ScanSource(const QString& text)
{
    const QString code = CodeOnly(text);
    SourceLegacy out;
    ScanScope(WithoutDirectives(code), 0, code.size(), QString(), false, out);
    // A macro the source defines and does not undefine again.
    static const QRegularExpression define(QStringLiteral(R"(^[ \t]*#[ \t]*define[ \t]+(\w+))"),
                                           QRegularExpression::MultilineOption);
    auto it = define.globalMatch(code);
    while (it.hasNext()) {
        const auto m = it.next();
        static const QString undefine = QStringLiteral(R"(^[ \t]*#[ \t]*undef[ \t]+%1\b)");
        const QRegularExpression undone(undefine.arg(m.captured(1)), QRegularExpression::MultilineOption);
        if (!undone.match(code, m.capturedEnd()).hasMatch())
            out.leftBehind << QStringLiteral("%1: #define %2 (not undefined at its end)")
                                  .arg(LineAt(code, m.capturedStart(1)))
                                  .arg(m.captured(1));
    }
    return out;
}

// Names a source may share with another of its unit: a printer or an operator for a type of
// the source's own is chosen by that type, which no other source has.
bool ChosenByItsOwnType(const QString& name)
{
    const QString last = name.section(QStringLiteral("::"), -1);
    return last == u"PrintTo" || last.startsWith(QStringLiteral("operator"));
}

// The folders whose sources CMakeLists.txt compiles one at a time: the demo generator,
// the benchmark and the tests' support and fixture programs.
bool BuiltOneSourceAtATime(const QString& folder)
{
    static const QSet<QString> folders = {
        QStringLiteral("bench"),         QStringLiteral("schema/demo"),    QStringLiteral("schema/ext"),
        QStringLiteral("tests/support"), QStringLiteral("tests/rundemo"), QStringLiteral("tests/widgetguard"),
    };
    return folders.contains(folder) || folder.startsWith(QStringLiteral("tests/widgetguard/"));
}

// The headers by their path from the top of the tree, with their texts.
using HeaderTexts = QHash<QString, QString>;

// The headers the sources of one library see in their units: those they include and
// those these include in turn. A quoted include is found from the top of the tree or
// beside the file that names it.
QStringList HeadersSeen(const QList<std::pair<QString, QString>>& sources, const HeaderTexts& headers)
{
    static const QRegularExpression include(QStringLiteral(R"re(^[ \t]*#[ \t]*include[ \t]*"([^"]+)")re"),
                                            QRegularExpression::MultilineOption);
    QStringList seen;
    QSet<QString> known;
    const auto follow = [&](const QString& from, const QString& text) {
        auto it = include.globalMatch(text);
        while (it.hasNext()) {
            const QString named = it.next().captured(1);
            const QString beside = QDir::cleanPath(from.section(u'/', 0, -2) + u'/' + named);
            const QString path = headers.contains(named) ? named : beside;
            if (headers.contains(path) && !known.contains(path)) {
                known.insert(path);
                seen << path;
            }
        }
    };
    for (const auto& [path, text] : sources)
        follow(path, text);
    for (qsizetype k = 0; k < seen.size(); ++k) {
        const QString header = seen[k];  // following it may grow the list
        follow(header, headers.value(header));
    }
    return seen;
}

// The functions a header declares for its includers, each header scanned once.
const QList<LocalName>& PublicFunctionsOf(const QString& text)
{
    static QHash<QString, QList<LocalName>> scanned;
    const auto it = scanned.constFind(text);
    if (it != scanned.cend())
        return *it;
    return *scanned.insert(text, ScanSource(text).publicFunctions);
}

// The findings over the sources of one folder (one library), given as path and text,
// with the headers of the tree they may include. A file-local name that is also a
// function a header of the unit declares becomes that function's overload in the unit:
// a call meant for one may go to the other.
QStringList UnitFindings(const QList<std::pair<QString, QString>>& sources, const HeaderTexts& headers = {})
{
    QStringList findings;
    QHash<QString, QString> declared;  // a function of the headers seen, and where
    for (const QString& header : HeadersSeen(sources, headers))
        for (const LocalName& f : PublicFunctionsOf(headers.value(header)))
            if (!declared.contains(f.name))
                declared.insert(f.name, QStringLiteral("%1:%2").arg(header).arg(f.line));
    QHash<QString, QStringList> where;
    for (const auto& [path, text] : sources) {
        const SourceLegacy legacy = ScanSource(text);
        for (const QString& left : legacy.leftBehind)
            findings << path + u':' + left;
        QSet<QString> seen;
        for (const LocalName& n : legacy.names) {
            if (ChosenByItsOwnType(n.name) || seen.contains(n.name))
                continue;
            seen.insert(n.name);
            where[n.name] << QStringLiteral("%1:%2").arg(path).arg(n.line);
            if (declared.contains(n.name))
                findings << QStringLiteral("%1 is file-local in %2:%3 and a function of %4")
                                .arg(n.name, path)
                                .arg(n.line)
                                .arg(declared.value(n.name));
        }
    }
    QStringList names = where.keys();
    names.sort();
    for (const QString& name : names)
        if (where[name].size() > 1)
            findings << QStringLiteral("%1 is file-local in %2").arg(name, where[name].join(QStringLiteral(" and ")));
    return findings;
}
}  // namespace

TEST(UnitySources, NoTwoSourcesOfALibraryShareAFileLocalName)
{
    const QDir root(TestPaths::sourceDir());
    QMap<QString, QList<std::pair<QString, QString>>> byFolder;
    HeaderTexts headers;
    QDirIterator it(root.path(), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = root.relativeFilePath(it.next());
        const QString folder = path.section(u'/', 0, -2);
        if (folder.isEmpty() || folder.startsWith(u'.') || folder.startsWith(QStringLiteral("build")))
            continue;
        const bool header = path.endsWith(QStringLiteral(".h"));
        if (!header && (BuiltOneSourceAtATime(folder) || path.endsWith(QStringLiteral("/main.cpp"))))
            continue;
        QFile file(it.filePath());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        const QString text = QString::fromUtf8(file.readAll());
        if (header)
            headers.insert(path, text);
        else
            byFolder[folder].append({path, text});
    }
    EXPECT_GT(byFolder.size(), 30);  // the engines, the screens and the tests were found
    QStringList findings;
    for (const auto& sources : std::as_const(byFolder))
        findings << UnitFindings(sources, headers);
    EXPECT_TRUE(findings.isEmpty()) << findings.size() << " found:\n" << findings.join(u'\n').toStdString();
}

// The scan itself, on small sources of one unit: what meets in the unit and what stays apart.
TEST(UnitySources, ScanTellsWhatTwoSourcesOfAUnitShare)
{
    const struct {
        const char* name;
        const char* first;
        const char* second;
        const char* found;  // the start of the one finding, or "" for none
        const char* header = "";  // x.h, which a source may include
    } cases[] = {
        {"helpers of one name in anonymous namespaces",
         "namespace {\nvoid AssignDate(QString& to, const QString& s) { to = s; }\n}\n",
         "namespace {\nvoid AssignDate(QString& to, QStringView s)\n{\n    to = s.toString();\n}\n}  // namespace\n",
         "AssignDate is file-local in a.cpp:2 and b.cpp:2"},
        {"static functions", "static int Width(int c) { return c; }\n", "static QString Width() { return {}; }\n",
         "Width is file-local"},
        {"constants at namespace scope", "const QString kTitle = QStringLiteral(\"A\");\n",
         "namespace {\nconstexpr int kTitle = 3;\n}\n", "kTitle is file-local"},
        {"types and aliases", "namespace {\nstruct Row {\n    int a;\n};\n}\n",
         "namespace {\nusing Row = std::vector<int>;\n}\n", "Row is file-local"},
        {"enumerators", "namespace {\nenum Col { Code, Name };\n}\n", "namespace {\nconstexpr int Name = 1;\n}\n",
         "Name is file-local"},
        {"a template", "namespace {\ntemplate <class T>\nT Larger(T a, T b) { return a < b ? b : a; }\n}\n",
         "static int Larger(int a) { return a; }\n", "Larger is file-local"},
        {"the same name in named namespaces of their own", "namespace {\nnamespace one {\nint Pick(int a);\n}\n}\n",
         "namespace {\nnamespace two {\nint Pick(long a);\n}\n}\n", ""},
        {"a using-directive outlives its source", "using namespace cte;\nvoid F() {}\n", "void G() {}\n",
         "a.cpp:1: using namespace cte"},
        {"a using-enum outlives its source", "namespace {\nusing enum GridData::Alignment;\n}\n", "void G() {}\n",
         "a.cpp:2: using enum GridData::Alignment"},
        {"a using-directive in a named namespace of the source's own",
         "namespace cteblock_tests {\nusing namespace cte;\nvoid F() {}\n}\n", "void G() {}\n", ""},
        {"a macro outlives its source", "#define QX_MAPPED 1\nvoid F() {}\n", "void G() {}\n",
         "a.cpp:1: #define QX_MAPPED"},
        {"a macro undefined again", "#define QX_MAPPED 1\nvoid F() {}\n#undef QX_MAPPED\n", "void G() {}\n", ""},
        {"names in comments, texts and function bodies",
         "// static int Width(int c);\nvoid F()\n{\n    static int Width = 1;\n    Use(\"namespace { int Width; }\");\n}\n",
         "static int Width(int c) { return c; }\n", ""},
        {"member definitions and externally visible functions",
         "QString frmA::Title() const { return {}; }\nint Shared(int a) { return a; }\n",
         "QString frmB::Title() const\n{\n    return {};\n}\nint frmB::Shared(int a) { return a; }\n", ""},
        {"printers chosen by a type of the source's own",
         "namespace {\nstruct A {};\nvoid PrintTo(const A&, std::ostream*) {}\n}\n",
         "namespace {\nstruct B {};\nvoid PrintTo(const B&, std::ostream*) {}\n}\n", ""},
        {"a lambda held by a constant and an initialised array",
         "namespace {\nconst auto kQuote = [](const QString& s) { return s; };\nconst int kWidths[] = {1, 2};\n}\n",
         "namespace {\nconst int kWidths[2] = {3, 4};\n}\n", "kWidths is file-local"},
        {"a file-local overload beside a function of a header the source includes",
         "#include \"x.h\"\nnamespace {\nQStringView Trimmed(const QString& s) { return s; }\n}\n", "void G() {}\n",
         "Trimmed is file-local in a.cpp:3 and a function of x.h:2", "#pragma once\nQStringView Trimmed(QStringView s);\n"},
        {"a file-local overload beside a function of a header another source includes",
         "static QStringView Trimmed(const QString& s) { return s; }\n", "#include \"x.h\"\nvoid G() {}\n",
         "Trimmed is file-local in a.cpp:1 and a function of x.h:1",
         "inline QStringView Trimmed(QStringView s)\n{\n    return s;\n}\n"},
        {"a header's template function", "#include \"x.h\"\nnamespace {\nbool WalkRows(int a) { return a; }\n}\n",
         "void G() {}\n", "WalkRows is file-local in a.cpp:3 and a function of x.h:2",
         "template <class Row, class Read>\nbool WalkRows(DbConnection& db, Read&& read);\n"},
        {"a header's function in a namespace of its own",
         "#include \"x.h\"\nnamespace {\nQStringView Trimmed(const QString& s) { return s; }\n}\n", "void G() {}\n", "",
         "namespace fmt {\nQStringView Trimmed(QStringView s);\n}\n"},
        {"a header's member function",
         "#include \"x.h\"\nnamespace {\nQStringView Trimmed(const QString& s) { return s; }\n}\n", "void G() {}\n", "",
         "struct Box {\n    QString Trimmed() const;\n};\n"},
        {"a header no source of the unit includes",
         "namespace {\nQStringView Trimmed(const QString& s) { return s; }\n}\n", "void G() {}\n", "",
         "QStringView Trimmed(QStringView s);\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QStringList found = UnitFindings({{QStringLiteral("a.cpp"), QString::fromUtf8(c.first)},
                                                {QStringLiteral("b.cpp"), QString::fromUtf8(c.second)}},
                                               {{QStringLiteral("x.h"), QString::fromUtf8(c.header)}});
        if (*c.found == 0) {
            EXPECT_TRUE(found.isEmpty()) << found.join(u'\n').toStdString();
        } else {
            ASSERT_EQ(found.size(), 1) << found.join(u'\n').toStdString();
            EXPECT_TRUE(found[0].startsWith(QString::fromUtf8(c.found))) << found[0].toStdString();
        }
    }
}
