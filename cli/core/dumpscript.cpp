#include "cli/core/dumpscript.h"

#include "cli/core/commandfailure.h"
#include "store/companyschema.h"
#include "store/inputerror.h"

#include <QFile>
#include <QSet>

#include <optional>

namespace {

// mariadb-dump's first line since the client learnt a sandbox: a note to the client alone.
const QByteArray kSandboxLine = QByteArrayLiteral("/*M!999999\\- enable the sandbox mode */");

enum class Kind { Word, Name, String, Variable, Symbol };

// Word: upper case; Name: a quoted identifier, lower case; String: as written between its
// quotes; Variable: with its @ signs, upper case; Symbol: one character.
struct Token
{
    Kind kind;
    QByteArray text;
};

struct Parsed
{
    DumpScript::Statement at;
    std::vector<Token> tokens;
};

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }
bool isControl(char c) { return static_cast<uchar>(c) < 0x20; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isWordByte(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || isDigit(c) || c == '_' || c == '$'
           || static_cast<uchar>(c) >= 0x80;
}

QString excerpt(const QByteArray &statement) { return One_Line(QString::fromUtf8(statement), 60); }

[[noreturn]] void refuse(int line, const QString &why, const QByteArray &statement)
{
    throw InputError(QStringLiteral("السطر %1 من النسخة الاحتياطية: %2 («%3»). لم يُكتب شيء")
                         .arg(line)
                         .arg(why, excerpt(statement)));
}

[[noreturn]] void cut(int line)
{
    throw InputError(QStringLiteral("النسخة الاحتياطية ناقصة: تنتهي في وسط عبارة بدأت في السطر %1. لم يُكتب شيء").arg(line));
}

const QString kClientCommand = QStringLiteral("امر لبرنامج mariadb وليس عبارة SQL، ولا تحوي النسخة الاحتياطية اوامر كهذه");
const QString kOtherDatabase =
    QStringLiteral("ينتقل الى قاعدة بيانات اخرى او ينشئها او يشير اليها، والاستعادة لا تكتب الا في قاعدة البيانات الجديدة");
const QString kAccounts = QStringLiteral("ينشئ حسابات او يغيرها او يمنح صلاحيات، ولا تحوي النسخة الاحتياطية ذلك");
const QString kNotDump = QStringLiteral("عبارة لا تكتبها mariadb-dump في نسخة احتياطية لجهة");

// Splits the file into statements as the server would read them, keeping what each holds
// outside comments (the dump's /*!...*/ comments are statements' text to the server, and here).
class Lexer
{
public:
    Lexer(const QByteArray &bytes, qsizetype start, int line) : m_b(bytes), m_i(start), m_line(line) {}

    std::optional<Parsed> next()
    {
        while (skipBetween()) {
        }
        if (m_i >= m_b.size())
            return std::nullopt;
        Parsed p;
        p.at.begin = m_i;
        p.at.line = m_line;
        bool inComment = false;   // inside /*! ... */
        for (;;) {
            if (m_i >= m_b.size())
                cut(p.at.line);
            if (!inComment && atDelimiter()) {
                p.at.end = m_i;
                m_i += m_delimiter.size();
                return p;
            }
            const char c = m_b.at(m_i);
            if (c == '\n') {
                ++m_line;
                ++m_i;
            } else if (isSpace(c)) {
                ++m_i;
            } else if (lineComment()) {
                skipLine();
            } else if (c == '/' && at(1) == '*') {
                if (inComment)
                    refuse(p.at.line, kNotDump, statementSoFar(p));
                if (at(2) == '!' || (at(2) == 'M' && at(3) == '!')) {
                    // The server runs a versioned comment's text: so is it read here.
                    const int digits = at(2) == 'M' ? 6 : 5;
                    m_i += at(2) == 'M' ? 4 : 3;
                    bool versioned = true;
                    for (int d = 0; d < digits; ++d)
                        versioned = versioned && isDigit(at(d));
                    if (versioned)
                        m_i += digits;
                    inComment = true;
                } else if (!skipComment()) {
                    cut(p.at.line);
                }
            } else if (inComment && c == '*' && at(1) == '/') {
                inComment = false;
                m_i += 2;
            } else if (c == '\'' || c == '"') {
                p.tokens.push_back({Kind::String, quoted(c, true, p.at.line)});
            } else if (c == '`') {
                p.tokens.push_back({Kind::Name, quoted(c, false, p.at.line).replace("``", "`").toLower()});
            } else if (c == '@' && (at(1) == '@' || isWordByte(at(1)))) {
                const qsizetype from = m_i;
                m_i += at(1) == '@' ? 2 : 1;
                while (m_i < m_b.size() && isWordByte(m_b.at(m_i)))
                    ++m_i;
                p.tokens.push_back({Kind::Variable, m_b.mid(from, m_i - from).toUpper()});
            } else if (isWordByte(c)) {
                const qsizetype from = m_i;
                while (m_i < m_b.size() && isWordByte(m_b.at(m_i)))
                    ++m_i;
                p.tokens.push_back({Kind::Word, m_b.mid(from, m_i - from).toUpper()});
            } else if (c == '\\') {
                // \! runs a shell, \. reads another file: the client's commands, never SQL.
                refuse(m_line, kClientCommand, m_b.mid(m_i, 40));
            } else {
                p.tokens.push_back({Kind::Symbol, QByteArray(1, c)});
                ++m_i;
            }
        }
    }

    qsizetype position() const { return m_i; }

private:
    char at(qsizetype offset) const { return m_i + offset < m_b.size() ? m_b.at(m_i + offset) : '\0'; }

    bool atDelimiter() const
    {
        for (qsizetype k = 0; k < m_delimiter.size(); ++k)
            if (at(k) != m_delimiter.at(k))
                return false;
        return true;
    }

    QByteArray statementSoFar(const Parsed &p) const { return m_b.mid(p.at.begin, m_i - p.at.begin + 1); }

    bool lineComment() const
    {
        if (at(0) == '#')
            return true;
        return at(0) == '-' && at(1) == '-' && (m_i + 2 >= m_b.size() || isControl(at(2)) || at(2) == ' ');
    }

    void skipLine()
    {
        while (m_i < m_b.size() && m_b.at(m_i) != '\n')
            ++m_i;
    }

    // A plain /* */ comment; false when it is never closed.
    bool skipComment()
    {
        const qsizetype end = m_b.indexOf("*/", m_i + 2);
        if (end < 0)
            return false;
        m_line += int(m_b.mid(m_i, end - m_i).count('\n'));
        m_i = end + 2;
        return true;
    }

    // Whitespace, comments and the client's DELIMITER lines between statements; false once
    // none is left.
    bool skipBetween()
    {
        if (m_i >= m_b.size())
            return false;
        const char c = m_b.at(m_i);
        if (c == '\n') {
            ++m_line;
            ++m_i;
            return true;
        }
        if (isSpace(c)) {
            ++m_i;
            return true;
        }
        if (lineComment()) {
            skipLine();
            return true;
        }
        if (c == '/' && at(1) == '*' && at(2) != '!' && !(at(2) == 'M' && at(3) == '!')) {
            if (!skipComment())
                cut(m_line);
            return true;
        }
        if (m_b.mid(m_i, 10).toUpper() == "DELIMITER ") {
            const qsizetype from = m_i;
            skipLine();
            const QByteArray delimiter = m_b.mid(from + 10, m_i - from - 10).trimmed();
            // mariadb-dump writes ;; around trigger bodies and ; again after them.
            if (delimiter != ";" && delimiter != ";;")
                refuse(m_line, kNotDump, m_b.mid(from, m_i - from));
            m_delimiter = delimiter;
            return true;
        }
        return false;
    }

    // A quoted string or identifier starting at the quote; the server's escapes in strings.
    QByteArray quoted(char quote, bool backslashEscapes, int statementLine)
    {
        qsizetype j = m_i + 1;
        for (;;) {
            if (j >= m_b.size())
                cut(statementLine);
            const char c = m_b.at(j);
            if (backslashEscapes && c == '\\' && j + 1 < m_b.size()) {
                if (m_b.at(j + 1) == '\n')
                    ++m_line;
                j += 2;
            } else if (c == quote && j + 1 < m_b.size() && m_b.at(j + 1) == quote) {
                j += 2;
            } else if (c == quote) {
                break;
            } else {
                if (c == '\n')
                    ++m_line;
                ++j;
            }
        }
        const QByteArray text = m_b.mid(m_i + 1, j - m_i - 1);
        m_i = j + 1;
        return text;
    }

    const QByteArray &m_b;
    qsizetype m_i;
    int m_line;
    QByteArray m_delimiter = ";";
};

bool isWord(const std::vector<Token> &t, size_t i, const char *word)
{
    return i < t.size() && t[i].kind == Kind::Word && t[i].text == word;
}

bool isSymbol(const std::vector<Token> &t, size_t i, char c)
{
    return i < t.size() && t[i].kind == Kind::Symbol && t[i].text.size() == 1 && t[i].text.at(0) == c;
}

bool isName(const std::vector<Token> &t, size_t i)
{
    return i < t.size() && (t[i].kind == Kind::Name || t[i].kind == Kind::Word);
}

bool isNumber(const Token &t) { return t.kind == Kind::Word && isDigit(t.text.at(0)); }

QString nameAt(const std::vector<Token> &t, size_t i) { return QString::fromUtf8(t[i].text).toLower(); }

// The first name.name outside strings, other than a number's decimals and the names `allowed`
// before the dot.
QString qualifiedName(const std::vector<Token> &t, const QSet<QString> &allowed = {})
{
    for (size_t i = 1; i + 1 < t.size(); ++i) {
        if (!isSymbol(t, i, '.') || !isName(t, i - 1) || isNumber(t[i - 1]) || allowed.contains(nameAt(t, i - 1)))
            continue;
        return nameAt(t, i - 1) + QLatin1Char('.') + (isName(t, i + 1) ? nameAt(t, i + 1) : QString());
    }
    return {};
}

// Character sets in which every byte below 0x80 is that ASCII character, so a quote or a
// backslash inside a multi-byte character cannot end a string early.
bool safeCharset(const QByteArray &name)
{
    static const QSet<QByteArray> safe = {"UTF8", "UTF8MB3", "UTF8MB4", "LATIN1", "BINARY", "ASCII", "CP1256"};
    return safe.contains(name.toUpper());
}

// Modes that change how the server reads quotes and backslashes.
bool safeSqlMode(const QByteArray &modes)
{
    static const QSet<QByteArray> unsafe = {"ANSI",  "ANSI_QUOTES", "NO_BACKSLASH_ESCAPES", "ORACLE", "MSSQL",
                                            "DB2",   "POSTGRESQL",  "MAXDB"};
    for (const QByteArray &m : modes.toUpper().split(','))
        if (unsafe.contains(m.trimmed()))
            return false;
    return true;
}

// The session settings mariadb-dump saves, changes and restores.
bool acceptedSet(const std::vector<Token> &t)
{
    static const QSet<QByteArray> settings = {
        "CHARACTER_SET_CLIENT", "CHARACTER_SET_RESULTS", "CHARACTER_SET_CONNECTION", "COLLATION_CONNECTION",
        "TIME_ZONE",            "UNIQUE_CHECKS",         "FOREIGN_KEY_CHECKS",       "SQL_MODE",
        "SQL_NOTES",            "NOTE_VERBOSITY",        "AUTOCOMMIT",               "CHECK_CONSTRAINT_CHECKS",
        "SQL_QUOTE_SHOW_CREATE"};
    std::vector<std::vector<Token>> parts(1);
    for (size_t i = 1; i < t.size(); ++i) {
        if (isSymbol(t, i, ','))
            parts.emplace_back();
        else
            parts.back().push_back(t[i]);
    }
    for (std::vector<Token> p : parts) {
        // := and = alike
        if (p.size() > 2 && isSymbol(p, 1, ':') && isSymbol(p, 2, '='))
            p.erase(p.begin() + 1);
        if (p.size() == 3 && p[0].kind == Kind::Variable && !p[0].text.startsWith("@@") && isSymbol(p, 1, '=')
            && p[2].kind == Kind::Variable && p[2].text.startsWith("@@"))
            continue;   // @saved = @@setting
        if (isWord(p, 0, "NAMES") && (p.size() == 2 || (p.size() == 4 && isWord(p, 2, "COLLATE")))
            && (p[1].kind == Kind::Word || p[1].kind == Kind::String) && safeCharset(p[1].text))
            continue;
        if (p.size() != 3 || p[0].kind != Kind::Word || !settings.contains(p[0].text) || !isSymbol(p, 1, '='))
            return false;
        const Token &value = p[2];
        if (value.kind == Kind::Variable && !value.text.startsWith("@@"))
            continue;   // back to what was saved
        if (value.kind != Kind::Word && value.kind != Kind::String)
            return false;
        const QByteArray &name = p[0].text;
        if (name.startsWith("CHARACTER_SET_") && !safeCharset(value.text))
            return false;
        if (name == "COLLATION_CONNECTION" && !safeCharset(value.text.left(value.text.indexOf('_'))))
            return false;
        if (name == "SQL_MODE" && !safeSqlMode(value.text))
            return false;
    }
    return true;
}

// Literal rows only: numbers, strings, NULL, hex and bit literals, character set introducers.
bool literalRows(const std::vector<Token> &t, size_t from)
{
    for (size_t i = from; i < t.size(); ++i) {
        const Token &k = t[i];
        switch (k.kind) {
        case Kind::String:
            continue;
        case Kind::Word:
            if (isNumber(k) || k.text == "NULL" || k.text == "TRUE" || k.text == "FALSE" || k.text.startsWith('_')
                || ((k.text == "X" || k.text == "B") && i + 1 < t.size() && t[i + 1].kind == Kind::String))
                continue;
            return false;
        case Kind::Symbol:
            if (QByteArray("(),-+.").contains(k.text))
                continue;
            return false;
        default:
            return false;
        }
    }
    return true;
}

// A table of the engines a company's tables may have, stored in the data folder only.
bool plainTable(const std::vector<Token> &t)
{
    static const QSet<QByteArray> engines = {"INNODB", "MYISAM", "ARIA", "MEMORY", "HEAP"};
    for (size_t i = 0; i < t.size(); ++i) {
        if (isWord(t, i, "DIRECTORY") || isWord(t, i, "CONNECTION") || isWord(t, i, "SELECT") || isWord(t, i, "LIKE")
            || isWord(t, i, "UNION"))
            return false;
        if (isWord(t, i, "ENGINE")) {
            const size_t v = isSymbol(t, i + 1, '=') ? i + 2 : i + 1;
            if (v >= t.size() || !engines.contains(t[v].text.toUpper()))
                return false;
        }
    }
    return true;
}

enum class Verdict { Run, Skip };

class Checker
{
public:
    explicit Checker(QStringList &tables) : m_tables(tables), m_made(CompanySchema::madeViewsAndTriggers()) {}

    Verdict check(const Parsed &p, const QByteArray &text)
    {
        const std::vector<Token> &t = p.tokens;
        // A view's or a trigger's columns are named after their table or row; any other
        // name before a dot is a database.
        QSet<QString> ownNames = {QStringLiteral("new"), QStringLiteral("old")};
        for (const QString &table : m_tables)
            ownNames.insert(table);
        if (!qualifiedName(t, ownNames).isEmpty())
            refuse(p.at.line, kOtherDatabase, text);
        const Verdict v = classify(t, p.at.line, text);
        // What runs names nothing with a dot at all.
        if (v == Verdict::Run && !qualifiedName(t).isEmpty())
            refuse(p.at.line, kOtherDatabase, text);
        return v;
    }

private:
    Verdict classify(const std::vector<Token> &t, int line, const QByteArray &text)
    {
        static const QSet<QByteArray> clientCommands = {"SYSTEM", "SOURCE", "CONNECT", "TEE",    "NOTEE", "PAGER",
                                                        "NOPAGER", "EDIT", "CHARSET", "PROMPT", "REHASH", "WARNINGS",
                                                        "NOWARNING", "EGO", "GO", "PRINT", "QUIT", "EXIT",
                                                        "STATUS", "HELP", "DELIMITER"};
        static const QSet<QByteArray> accountWords = {"USER", "ROLE"};
        static const QSet<QByteArray> databaseWords = {"DATABASE", "SCHEMA"};
        if (t.empty() || t[0].kind != Kind::Word)
            refuse(line, kNotDump, text);
        const QByteArray &first = t[0].text;
        if (clientCommands.contains(first))
            refuse(line, kClientCommand, text);
        if (first == "USE")
            refuse(line, kOtherDatabase, text);
        if (first == "GRANT" || first == "REVOKE" || (first == "SET" && (isWord(t, 1, "PASSWORD") || isWord(t, 1, "ROLE")
                                                                         || (isWord(t, 1, "DEFAULT") && isWord(t, 2, "ROLE")))))
            refuse(line, kAccounts, text);
        if ((first == "DROP" || first == "ALTER" || first == "RENAME") && t.size() > 1) {
            if (databaseWords.contains(t[1].text))
                refuse(line, kOtherDatabase, text);
            if (accountWords.contains(t[1].text))
                refuse(line, kAccounts, text);
        }
        if (first == "SET") {
            if (!acceptedSet(t))
                refuse(line, kNotDump, text);
            return Verdict::Run;
        }
        if (first == "COMMIT" && t.size() == 1)
            return Verdict::Run;
        if (first == "DROP" && isWord(t, 2, "IF") && isWord(t, 3, "EXISTS") && names(t, 4)) {
            if (isWord(t, 1, "TABLE"))
                return Verdict::Run;
            if (isWord(t, 1, "VIEW"))
                return Verdict::Skip;
        }
        // The dump's locks and key switches only speed up a load into MyISAM tables.
        if (first == "LOCK" && isWord(t, 1, "TABLES"))
            return Verdict::Skip;
        if (first == "UNLOCK" && isWord(t, 1, "TABLES") && t.size() == 2)
            return Verdict::Skip;
        if (first == "ALTER" && isWord(t, 1, "TABLE") && isName(t, 2) && t.size() == 5
            && (isWord(t, 3, "DISABLE") || isWord(t, 3, "ENABLE")) && isWord(t, 4, "KEYS"))
            return Verdict::Skip;
        if (first == "INSERT" || first == "REPLACE")
            return insert(t, line, text);
        if (first == "CREATE")
            return create(t, line, text);
        refuse(line, kNotDump, text);
    }

    // name, name, ... to the end
    static bool names(const std::vector<Token> &t, size_t from)
    {
        for (size_t i = from; i < t.size(); i += 2)
            if (!isName(t, i) || (i + 1 < t.size() && !isSymbol(t, i + 1, ',')))
                return false;
        return from < t.size();
    }

    Verdict insert(const std::vector<Token> &t, int line, const QByteArray &text)
    {
        size_t i = 1;
        if (t[0].text == "INSERT" && isWord(t, i, "IGNORE"))
            ++i;
        if (!isWord(t, i, "INTO") || !isName(t, i + 1))
            refuse(line, kNotDump, text);
        i += 2;
        if (isSymbol(t, i, '.'))
            refuse(line, kOtherDatabase, text);
        if (isSymbol(t, i, '(')) {
            while (i < t.size() && !isSymbol(t, i, ')'))
                ++i;
            ++i;
        }
        if (!isWord(t, i, "VALUES") || !literalRows(t, i + 1))
            refuse(line, kNotDump, text);
        return Verdict::Run;
    }

    Verdict create(const std::vector<Token> &t, int line, const QByteArray &text)
    {
        if (isWord(t, 1, "TABLE")) {
            size_t n = 2;
            if (isWord(t, 2, "IF") && isWord(t, 3, "NOT") && isWord(t, 4, "EXISTS"))
                n = 5;
            if (!isName(t, n) || isSymbol(t, n + 1, '.'))
                refuse(line, isSymbol(t, n + 1, '.') ? kOtherDatabase : kNotDump, text);
            if (!isSymbol(t, n + 1, '(') || !plainTable(t))
                refuse(line, kNotDump, text);
            m_tables.append(nameAt(t, n));
            return Verdict::Run;
        }
        static const QSet<QByteArray> objects = {"TABLE", "VIEW", "TRIGGER", "DATABASE", "SCHEMA", "USER", "ROLE",
                                                 "PROCEDURE", "FUNCTION", "EVENT", "SERVER", "SEQUENCE", "INDEX", "PACKAGE"};
        size_t k = 1;
        while (k < t.size() && !(t[k].kind == Kind::Word && objects.contains(t[k].text)))
            ++k;
        if (k == t.size())
            refuse(line, kNotDump, text);
        const QByteArray &object = t[k].text;
        if (object == "DATABASE" || object == "SCHEMA")
            refuse(line, kOtherDatabase, text);
        if (object == "USER" || object == "ROLE")
            refuse(line, kAccounts, text);
        if ((object == "VIEW" || object == "TRIGGER") && isName(t, k + 1)) {
            if (isSymbol(t, k + 2, '.'))
                refuse(line, kOtherDatabase, text);
            if (m_made.contains(nameAt(t, k + 1)))
                return Verdict::Skip;
            refuse(line, QStringLiteral("%1 «%2» لا ينشئه البرنامج، ويعمل بصلاحيات من انشأه فلا يستعاد")
                             .arg(object == "VIEW" ? QStringLiteral("عرض") : QStringLiteral("قادح"), nameAt(t, k + 1)),
                   text);
        }
        refuse(line, kNotDump, text);
    }

    QStringList &m_tables;
    QStringList m_made;
};

} // namespace

DumpScript::DumpScript(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw InputError(QStringLiteral("تعذر فتح الملف %1").arg(One_Line(path, 200)));
    m_bytes = file.readAll();

    qsizetype start = 0;
    int line = 1;
    if (m_bytes.startsWith(kSandboxLine)) {
        start = m_bytes.indexOf('\n') + 1;
        line = 2;
        if (start == 0)
            start = m_bytes.size();
    }
    if (!m_bytes.mid(start, 16).startsWith("-- MariaDB dump") && !m_bytes.mid(start, 16).startsWith("-- MySQL dump"))
        throw InputError(QStringLiteral("الملف %1 ليس نسخة احتياطية كتبتها mariadb-dump (لا يبدأ بعنوانها). لم يُكتب شيء")
                             .arg(One_Line(path, 200)));
    const QByteArray body = m_bytes.trimmed();
    const QByteArray last = body.mid(body.lastIndexOf('\n') + 1);
    if (!last.startsWith("-- Dump completed"))
        throw InputError(QStringLiteral("النسخة الاحتياطية ناقصة: لا تنتهي بالسطر «Dump completed» الذي تكتبه mariadb-dump "
                                        "في آخرها، فقد قُطعت اثناء الكتابة او النسخ. لم يُكتب شيء"));

    Lexer lexer(m_bytes, start, line);
    Checker checker(m_tables);
    while (const std::optional<Parsed> p = lexer.next()) {
        if (p->tokens.empty())
            continue;
        if (checker.check(*p, m_bytes.mid(p->at.begin, p->at.end - p->at.begin)) == Verdict::Run)
            m_run.push_back(p->at);
    }

    QStringList missing;
    for (const QString &table : CompanySchema::creationTables())
        if (!m_tables.contains(table))
            missing << table;
    if (!missing.isEmpty())
        throw InputError(QStringLiteral("النسخة الاحتياطية لا تحوي الجداول %1، فليست نسخة كاملة لجهة. لم يُكتب شيء")
                             .arg(missing.join(QStringLiteral("، "))));
}
