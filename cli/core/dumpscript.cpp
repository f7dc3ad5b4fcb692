/*
 * Checks a mariadb-dump file statement by statement and hands on only the statements that may run.
 * DumpScript::read first checks the heading (after an optional sandbox line) and the closing line,
 * then drives DumpLexer and passes each statement to a Checker. The Checker either ends the read
 * through DumpLexer::refuse, returns Skip for what the schema step makes anyway, or returns Run,
 * sometimes with rewritten text. It keeps state across statements: the tables created so far,
 * which become names allowed before a dot, and the user variables that saved a session setting.
 * The constructor reads once without a callback to collect and check the tables, and run reads
 * again with the callback.
 */
#include "cli/core/dumpscript.h"

#include "cli/core/commandfailure.h"
#include "cli/core/dumplexer.h"
#include "store/companyschema.h"
#include "store/inputerror.h"
#include "store/ledger/kepttotals.h"
#include "store/tablekeys.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>

namespace {

using Kind = DumpLexer::Kind;
using Token = DumpLexer::Token;

// mariadb-dump's first line since the client learnt a sandbox: a note to the client alone.
const QByteArray kSandboxLine = QByteArrayLiteral("/*M!999999\\- enable the sandbox mode */");

// Refusal messages, each raised by the checks below: kOtherDatabase for USE, database statements
// and names before a dot; kAccounts for grants, users and roles; kDirectory for DIRECTORY table
// options; kNotLiteral for row values that are not literals.
const QString kOtherDatabase =
    QStringLiteral("ينتقل الى قاعدة بيانات اخرى او ينشئها او يشير اليها، والاستعادة لا تكتب الا في قاعدة البيانات الجديدة");
const QString kAccounts = QStringLiteral("ينشئ حسابات او يغيرها او يمنح صلاحيات، ولا تحوي النسخة الاحتياطية ذلك");
const QString kDirectory = QStringLiteral("يضع جدولاً في مجلد على قرص الخادم خارج مجلد بياناته (DATA DIRECTORY او INDEX DIRECTORY)، "
                                          "ولا تكتب mariadb-dump ذلك");
const QString kNotLiteral = QStringLiteral("يكتب في جدول قيمة ليست ثابتة (دالة او تعبير او اسم)، ولا تكتب mariadb-dump الا قيماً ثابتة");

// The statement's tokens with their text.
class Tokens
{
public:
    // Holds references to the lexer and the statement's token vector, so a Tokens must not outlive
    // either of them.
    Tokens(const DumpLexer &lexer, const DumpLexer::Statement &s) : m_lexer(lexer), m_t(s.tokens) {}

    size_t size() const { return m_t.size(); }
    const Token &operator[](size_t i) const { return m_t[i]; }
    QByteArrayView text(size_t i) const { return m_lexer.text(m_t[i]); }
    // Returns an empty array past the end, so comparing the result with a keyword gives false
    // instead of reading out of range.
    QByteArray upper(size_t i) const { return i < size() ? text(i).toByteArray().toUpper() : QByteArray(); }
    // Unlike upper, this has no bounds check; each caller in this file tests name(i) first.
    QString lower(size_t i) const { return QString::fromUtf8(text(i).toByteArray()).toLower(); }

    bool word(size_t i, const char *w) const
    {
        if (i >= size() || m_t[i].kind != Kind::Word)
            return false;
        const QByteArrayView t = text(i);
        // Only Word tokens match, compared without case and at equal length, so "IF" does not
        // match "IFNULL" and a quoted identifier never counts as a keyword.
        return t.size() == qsizetype(qstrlen(w)) && qstrnicmp(t.data(), w, t.size()) == 0;
    }
    // Compares only the first character of a Symbol token.
    bool symbol(size_t i, char c) const { return i < size() && m_t[i].kind == Kind::Symbol && text(i).front() == c; }
    // Both Name and Word tokens count as names, so a bare keyword standing where a name belongs
    // also passes.
    bool name(size_t i) const { return i < size() && (m_t[i].kind == Kind::Name || m_t[i].kind == Kind::Word); }
    bool is(size_t i, Kind k) const { return i < size() && m_t[i].kind == k; }

    // The index of the ")" that closes the "(" at `open`, or size().
    size_t closing(size_t open) const
    {
        // Counts nesting from `open`: for "( a ( b ) )" the depth goes 1, 2, 1, 0, and the index
        // of the last ")" is returned.
        int depth = 0;
        for (size_t i = open; i < size(); ++i) {
            if (symbol(i, '('))
                ++depth;
            else if (symbol(i, ')') && --depth == 0)
                return i;
        }
        return size();
    }

private:
    const DumpLexer &m_lexer;
    const std::vector<Token> &m_t;
};

// The first name.name outside strings, other than the names `allowed` before the dot.
bool qualifiedName(const Tokens &t, const QSet<QString> &allowed = {})
{
    // Starts at 1 and stops before the last token, so every dot checked has a token on each side.
    // `allowed` must hold lower-case names, because the token before the dot is lowered before the
    // lookup. For example, `t1`.`id` passes when t1 is allowed, while `other`.`t1` returns true.
    for (size_t i = 1; i + 1 < t.size(); ++i)
        if (t.symbol(i, '.') && t.name(i - 1) && !allowed.contains(t.lower(i - 1)))
            return true;
    return false;
}

// Character sets in which every byte below 0x80 is that ASCII character, so a quote or a
// backslash inside a multi-byte character cannot end a string early.
bool safeCharset(const QByteArray &name)
{
    // The name is upper-cased first, so "utf8mb4" matches; the empty name left by a bare "_"
    // introducer is not in the set.
    static const QSet<QByteArray> safe = {"UTF8", "UTF8MB3", "UTF8MB4", "LATIN1", "BINARY", "ASCII", "CP1256"};
    return safe.contains(name.toUpper());
}

// The server's modes by name, less those that change how it reads quotes and backslashes
// (ANSI_QUOTES, NO_BACKSLASH_ESCAPES and the modes that include them). A number names modes
// by their bits, so it is refused with every name not in the list.
bool safeSqlMode(const QByteArray &modes)
{
    // safeSqlMode("strict_trans_tables, no_zero_date") upper-cases and splits on commas, trims
    // each part, and finds both in this set, so it returns true. "ANSI_QUOTES" or "0" returns
    // false.
    static const QSet<QByteArray> known = {
        "REAL_AS_FLOAT",       "PIPES_AS_CONCAT",        "IGNORE_SPACE",         "IGNORE_BAD_TABLE_OPTIONS",
        "ONLY_FULL_GROUP_BY",  "NO_UNSIGNED_SUBTRACTION", "NO_DIR_IN_CREATE",    "NO_KEY_OPTIONS",
        "NO_TABLE_OPTIONS",    "NO_FIELD_OPTIONS",       "NO_AUTO_VALUE_ON_ZERO", "STRICT_TRANS_TABLES",
        "STRICT_ALL_TABLES",   "NO_ZERO_IN_DATE",        "NO_ZERO_DATE",         "ALLOW_INVALID_DATES",
        "ERROR_FOR_DIVISION_BY_ZERO", "TRADITIONAL",     "NO_AUTO_CREATE_USER",  "HIGH_NOT_PRECEDENCE",
        "NO_ENGINE_SUBSTITUTION", "PAD_CHAR_TO_FULL_LENGTH", "EMPTY_STRING_IS_NULL", "SIMULTANEOUS_ASSIGNMENT",
        "TIME_ROUND_FRACTIONAL"};
    // An empty or all-blank mode list is accepted.
    if (modes.trimmed().isEmpty())
        return true;
    for (const QByteArray &m : modes.toUpper().split(','))
        if (!known.contains(m.trimmed()))
            return false;
    return true;
}

// The session settings mariadb-dump saves, changes and puts back, by the values they take.
enum class Setting { Charset, Collation, Mode, Zone, Flag, Count };

// Maps each setting the dump may change to the kind of value literalFor accepts for it. The same
// map limits which @@settings a user variable may save. Keys are upper case because lookups use
// upper().
const QHash<QByteArray, Setting> &settings()
{
    static const QHash<QByteArray, Setting> s = {
        {"CHARACTER_SET_CLIENT", Setting::Charset},   {"CHARACTER_SET_RESULTS", Setting::Charset},
        {"CHARACTER_SET_CONNECTION", Setting::Charset}, {"COLLATION_CONNECTION", Setting::Collation},
        {"SQL_MODE", Setting::Mode},                   {"TIME_ZONE", Setting::Zone},
        {"UNIQUE_CHECKS", Setting::Flag},              {"FOREIGN_KEY_CHECKS", Setting::Flag},
        {"SQL_NOTES", Setting::Flag},                  {"AUTOCOMMIT", Setting::Flag},
        {"CHECK_CONSTRAINT_CHECKS", Setting::Flag},    {"SQL_QUOTE_SHOW_CREATE", Setting::Flag},
        {"NOTE_VERBOSITY", Setting::Count}};
    return s;
}

// Judges a collation by the part before its first underscore: "utf8mb4_general_ci" is checked as
// "utf8mb4".
bool safeCollation(const QByteArray &name) { return safeCharset(name.left(name.indexOf('_'))); }

// Decides whether one token is an acceptable value for a setting, by its token kind and its text.
bool literalFor(Setting setting, Kind kind, const QByteArray &value)
{
    // Time zones are SYSTEM or a signed offset such as "+00:00" or "-5:30".
    static const QRegularExpression offset(QStringLiteral("^(SYSTEM|[+-][0-9]{1,2}:[0-9]{2})$"));
    const bool text = kind == Kind::Word || kind == Kind::String;
    switch (setting) {
    case Setting::Charset:
        return text && safeCharset(value);
    case Setting::Collation:
        return text && safeCollation(value);
    case Setting::Mode:
        return text && safeSqlMode(value);
    case Setting::Zone:
        return text && offset.match(QString::fromLatin1(value.toUpper())).hasMatch();
    case Setting::Flag:
        // Flags take only the numbers 0 and 1 or the words ON, OFF, TRUE and FALSE.
        return (kind == Kind::Number && (value == "0" || value == "1"))
               || (kind == Kind::Word && QSet<QByteArray>{"ON", "OFF", "TRUE", "FALSE"}.contains(value.toUpper()));
    case Setting::Count:
        // A count is one to three decimal digits, so "3" passes and "1000" does not.
        return kind == Kind::Number && value.size() < 4 && std::all_of(value.begin(), value.end(), [](char c) {
                   return c >= '0' && c <= '9';
               });
    }
    return false;
}

// The character set an introducer such as _binary names.
bool introducer(const Tokens &t, size_t i)
{
    // "_binary" passes because "BINARY" is in safeCharset's list; "_utf16" is refused because its
    // set is not in that list.
    return t.is(i, Kind::Word) && t.text(i).front() == '_' && safeCharset(t.upper(i).mid(1));
}

// One value of a row: a number (signed), a string (after a character set's introducer), a hex
// or bit literal, NULL, TRUE or FALSE. Returns the index after it, or 0.
size_t literal(const Tokens &t, size_t i)
{
    // A sign must be followed by a decimal number. Hex and bit forms are excluded, so "-12"
    // returns i + 2 while "-0x1" returns 0.
    if (t.symbol(i, '-') || t.symbol(i, '+'))
        return t.is(i + 1, Kind::Number) && t.text(i + 1).front() >= '0' && t.text(i + 1).front() <= '9'
                       && !t.text(i + 1).startsWith("0x") && !t.text(i + 1).startsWith("0b")
                   ? i + 2
                   : 0;
    if (t.is(i, Kind::Number) || t.is(i, Kind::String))
        return i + 1;
    // An introducer counts only together with the string or number that follows it.
    if (introducer(t, i))
        return t.is(i + 1, Kind::String) || t.is(i + 1, Kind::Number) ? i + 2 : 0;
    if (t.word(i, "NULL") || t.word(i, "TRUE") || t.word(i, "FALSE"))
        return i + 1;
    // 0 can serve as the failure value because a literal always ends after at least one token, so
    // a success is never 0.
    return 0;
}

// Run hands the statement to the caller; Skip drops it and reading goes on.
enum class Verdict { Run, Skip };

// Judges one read's statements in order. m_tables is the caller's list, filled as tables are
// created, and m_saved tracks which user variable saved which setting.
class Checker
{
public:
    // m_made holds the view and trigger names the schema step makes; those CREATE statements are
    // skipped instead of refused.
    Checker(const DumpLexer &lexer, QStringList &tables)
        : m_lexer(lexer), m_tables(tables), m_made(CompanySchema::madeViewsAndTriggers())
    {
    }

    // `rewritten` gets the text to run where it is not the file's own.
    Verdict check(const DumpLexer::Statement &s, QByteArray &rewritten)
    {
        const Tokens t(m_lexer, s);
        // Stored so that refuse and asInnoDbWithKey can reach this statement's line and text.
        m_statement = &s;
        rewritten.clear();
        // An empty statement, or one not starting with a keyword, is refused.
        if (t.size() == 0 || !t.is(0, Kind::Word))
            refuse(DumpLexer::kNotDump);
        const QByteArray first = t.upper(0);
        // Rows are read literal by literal, which leaves no room for a name with a dot.
        if (first == "INSERT" || first == "REPLACE")
            return insert(t);
        // A view's or a trigger's columns are named after their table or row; any other
        // name before a dot is a database.
        QSet<QString> ownNames = {QStringLiteral("new"), QStringLiteral("old")};
        // Tables created earlier in this read become allowed names, so a view that reads `t`.`col`
        // passes only after CREATE TABLE t has been seen.
        for (const QString &table : m_tables)
            ownNames.insert(table);
        if (qualifiedName(t, ownNames))
            refuse(kOtherDatabase);
        // classify either refuses or returns a verdict; refusals end the read through the noreturn
        // refuse.
        const Verdict v = classify(t, first, rewritten);
        // Statements that run are checked a second time with no allowed names at all, so even the
        // file's own `t`.`col` is refused in a SET or a CREATE TABLE.
        if (v == Verdict::Run) {
            // What runs names nothing with a dot at all, and is one statement.
            if (qualifiedName(t))
                refuse(kOtherDatabase);
            // A ";" token left inside a statement would let two statements run as one, so it is
            // refused.
            for (size_t i = 0; i < t.size(); ++i)
                if (t.symbol(i, ';'))
                    refuse(DumpLexer::kNotDump);
        }
        return v;
    }

private:
    // The message shows the statement's line and at most its first 120 bytes.
    [[noreturn]] void refuse(const QString &why) const
    {
        DumpLexer::refuse(m_statement->line, why,
                          m_lexer.view(m_statement->begin, std::min(m_statement->end, m_statement->begin + 120)));
    }

    // Refusals come first, so SET PASSWORD and SET ROLE are refused before the general SET
    // handling. The accepted forms follow, and anything left over is refused at the end.
    Verdict classify(const Tokens &t, const QByteArray &first, QByteArray &rewritten)
    {
        // Words the mariadb client acts on itself instead of sending them to the server.
        static const QSet<QByteArray> clientCommands = {"SYSTEM", "SOURCE", "CONNECT", "TEE",    "NOTEE", "PAGER",
                                                        "NOPAGER", "EDIT", "CHARSET", "PROMPT", "REHASH", "WARNINGS",
                                                        "NOWARNING", "EGO", "GO", "PRINT", "QUIT", "EXIT",
                                                        "STATUS", "HELP", "DELIMITER"};
        static const QSet<QByteArray> accountWords = {"USER", "ROLE"};
        static const QSet<QByteArray> databaseWords = {"DATABASE", "SCHEMA"};
        if (clientCommands.contains(first))
            refuse(DumpLexer::kClientCommand);
        if (first == "USE")
            refuse(kOtherDatabase);
        if (first == "GRANT" || first == "REVOKE"
            || (first == "SET" && (t.word(1, "PASSWORD") || t.word(1, "ROLE") || (t.word(1, "DEFAULT") && t.word(2, "ROLE")))))
            refuse(kAccounts);
        // DROP, ALTER or RENAME of a DATABASE or SCHEMA is refused as another database; of a USER
        // or ROLE, as an account change.
        if ((first == "DROP" || first == "ALTER" || first == "RENAME") && t.size() > 1) {
            if (databaseWords.contains(t.upper(1)))
                refuse(kOtherDatabase);
            if (accountWords.contains(t.upper(1)))
                refuse(kAccounts);
        }
        if (first == "SET") {
            set(t);
            return Verdict::Run;
        }
        // Only a bare COMMIT runs.
        if (first == "COMMIT" && t.size() == 1)
            return Verdict::Run;
        // DROP TABLE IF EXISTS with a plain list of names runs, and DROP VIEW IF EXISTS is
        // skipped. Any other DROP falls through to the refusal at the end.
        if (first == "DROP" && t.word(2, "IF") && t.word(3, "EXISTS") && names(t, 4)) {
            if (t.word(1, "TABLE"))
                return Verdict::Run;
            if (t.word(1, "VIEW"))
                return Verdict::Skip;
        }
        // The dump's locks and key switches only speed up a load into MyISAM tables.
        if (first == "LOCK" && t.word(1, "TABLES"))
            return Verdict::Skip;
        if (first == "UNLOCK" && t.word(1, "TABLES") && t.size() == 2)
            return Verdict::Skip;
        // Exactly five tokens, for example ALTER, TABLE, `t`, DISABLE, KEYS.
        if (first == "ALTER" && t.word(1, "TABLE") && t.name(2) && t.size() == 5
            && (t.word(3, "DISABLE") || t.word(3, "ENABLE")) && t.word(4, "KEYS"))
            return Verdict::Skip;
        if (first == "CREATE")
            return create(t, rewritten);
        refuse(DumpLexer::kNotDump);
    }

    // name, name, ... to the end
    static bool names(const Tokens &t, size_t from)
    {
        // Expects name, comma, name and so on. For "`a`, `b`" starting at 4, it checks 4 as a
        // name, 5 as a comma and 6 as a name. It returns false when `from` is already at the end.
        for (size_t i = from; i < t.size(); i += 2)
            if (!t.name(i) || (i + 1 < t.size() && !t.symbol(i + 1, ',')))
                return false;
        return from < t.size();
    }

    // Saved settings are put back only into the setting they came from.
    void set(const Tokens &t)
    {
        // Splits the statement at each comma token and checks each assignment alone. A quoted mode
        // list such as 'A,B' is a single token, so it is not split.
        size_t i = 1;
        for (;;) {
            const size_t end = [&] {
                size_t k = i;
                while (k < t.size() && !t.symbol(k, ','))
                    ++k;
                return k;
            }();
            setting(t, i, end);
            if (end >= t.size())
                return;
            i = end + 1;
        }
    }

    void setting(const Tokens &t, size_t i, size_t end)
    {
        // := and = alike
        size_t value = t.symbol(i + 1, ':') && t.symbol(i + 2, '=') ? i + 3 : i + 2;
        const bool assigns = t.symbol(i + 1, '=') || (t.symbol(i + 1, ':') && t.symbol(i + 2, '='));
        // Accepts SET NAMES cs, where end is i + 2, and SET NAMES cs COLLATE coll, where end is i
        // + 4, with both names on the safe lists.
        if (t.word(i, "NAMES")) {
            if ((end == i + 2 || (end == i + 4 && t.word(i + 2, "COLLATE") && safeCollation(t.upper(i + 3))))
                && (t.is(i + 1, Kind::Word) || t.is(i + 1, Kind::String)) && safeCharset(t.upper(i + 1)))
                return;
            refuse(DumpLexer::kNotDump);
        }
        // The value must be exactly one token: in "SET @OLD_X=@@X" i is 1, value is 3 and end is
        // 4.
        if (!assigns || end != value + 1)
            refuse(DumpLexer::kNotDump);
        const QByteArray target = t.upper(i);
        const QByteArray source = t.upper(value);
        // A user variable may only receive the current value of a known @@setting, and the pair is
        // remembered under the variable's upper-case name.
        if (t.is(i, Kind::Variable) && !target.startsWith("@@")) {
            // @saved = @@setting
            if (t.is(value, Kind::Variable) && source.startsWith("@@") && settings().contains(source.mid(2))) {
                m_saved[target] = source.mid(2);
                return;
            }
            refuse(DumpLexer::kNotDump);
        }
        // The target must now be a plain keyword naming a known setting; a target written as
        // @@name is a Variable and is refused here.
        if (!t.is(i, Kind::Word) || !settings().contains(target))
            refuse(DumpLexer::kNotDump);
        // A setting may be restored only from the variable that saved that very setting. SET
        // TIME_ZONE=@OLD_SQL_MODE is refused, and so is an unknown variable, whose empty lookup
        // never equals the target.
        if (t.is(value, Kind::Variable)) {
            if (m_saved.value(source) == target)
                return;   // back to what was saved from it
            refuse(DumpLexer::kNotDump);
        }
        if (literalFor(settings().value(target), t[value].kind, t.text(value).toByteArray()))
            return;
        // An unaccepted SQL_MODE gets its own message, which quotes up to 60 characters of the
        // value.
        if (target == "SQL_MODE")
            refuse(QStringLiteral("يجعل SQL_MODE «%1»، ولا تكتب mariadb-dump ذلك: رقم او اسم وضع غير معروف او وضع يغير قراءة "
                                  "علامات الاقتباس والشرطة المائلة")
                       .arg(One_Line(QString::fromUtf8(t.text(value).toByteArray()), 60)));
        refuse(DumpLexer::kNotDump);
    }

    // INSERT [IGNORE] INTO t [(columns)] VALUES (literals), (literals), ...
    Verdict insert(const Tokens &t)
    {
        size_t i = 1;
        // IGNORE is accepted only after INSERT, not after REPLACE.
        if (t.word(0, "INSERT") && t.word(i, "IGNORE"))
            ++i;
        if (!t.word(i, "INTO") || !t.name(i + 1))
            refuse(DumpLexer::kNotDump);
        // Rows of the kept-totals table are still checked in full, and are skipped only at the
        // end.
        const bool keptTotals = t.lower(i + 1) == KeptTotals::table();
        i += 2;
        if (t.symbol(i, '.'))
            refuse(kOtherDatabase);
        // The optional column list must be names separated by commas; an empty "()" is refused.
        if (t.symbol(i, '(')) {
            ++i;
            while (t.name(i) && t.symbol(i + 1, ','))
                i += 2;
            if (!t.name(i) || !t.symbol(i + 1, ')'))
                refuse(DumpLexer::kNotDump);
            i += 2;
        }
        // Only the VALUES form is read, so INSERT ... SELECT and INSERT ... SET are refused here.
        if (!t.word(i, "VALUES"))
            refuse(DumpLexer::kNotDump);
        ++i;
        // Each pass reads one parenthesised row. An empty row "()" is refused because literal()
        // returns 0 at its ")".
        for (;;) {
            if (!t.symbol(i, '('))
                refuse(kNotLiteral);
            ++i;
            for (;;) {
                const size_t after = literal(t, i);
                if (after == 0)
                    refuse(kNotLiteral);
                i = after;
                if (t.symbol(i, ')'))
                    break;
                if (!t.symbol(i, ','))
                    refuse(kNotLiteral);
                ++i;
            }
            ++i;
            // The schema step recomputes the kept totals from the ledger whatever they were.
            if (i == t.size())
                return keptTotals ? Verdict::Skip : Verdict::Run;
            // Rows are separated by commas; anything else after a row is refused.
            if (!t.symbol(i, ','))
                refuse(kNotLiteral);
            ++i;
        }
    }

    // A table kept in the data folder, of an engine a company's tables may have.
    void checkTable(const Tokens &t)
    {
        // Scans every token of the statement, column definitions included, so each bare keyword
        // listed below is refused wherever it appears. An ENGINE must name one of these engines;
        // asInnoDbWithKey then replaces it with InnoDB.
        static const QSet<QByteArray> engines = {"INNODB", "MYISAM", "ARIA", "MEMORY", "HEAP"};
        for (size_t i = 0; i < t.size(); ++i) {
            if (t.word(i, "DIRECTORY"))
                refuse(kDirectory);
            if (t.word(i, "CONNECTION") || t.word(i, "SELECT") || t.word(i, "LIKE") || t.word(i, "UNION"))
                refuse(DumpLexer::kNotDump);
            if (t.word(i, "ENGINE")) {
                const size_t v = t.symbol(i + 1, '=') ? i + 2 : i + 1;
                if (v >= t.size() || !engines.contains(t.upper(v)))
                    refuse(DumpLexer::kNotDump);
            }
        }
    }

    // Only CREATE TABLE [IF NOT EXISTS] name ( ... ) runs. The lower-case name is added to
    // m_tables before the body is rewritten.
    Verdict create(const Tokens &t, QByteArray &rewritten)
    {
        if (t.word(1, "TABLE")) {
            size_t n = 2;
            if (t.word(2, "IF") && t.word(3, "NOT") && t.word(4, "EXISTS"))
                n = 5;
            if (!t.name(n) || t.symbol(n + 1, '.'))
                refuse(t.symbol(n + 1, '.') ? kOtherDatabase : DumpLexer::kNotDump);
            if (!t.symbol(n + 1, '('))
                refuse(DumpLexer::kNotDump);
            checkTable(t);
            m_tables.append(t.lower(n));
            rewritten = asInnoDbWithKey(t, n + 1);
            return Verdict::Run;
        }
        // For other CREATE forms, skips options such as OR REPLACE or ALGORITHM=... up to the
        // first object keyword. CREATE TEMPORARY TABLE stops at TABLE and is refused at the end,
        // because TABLE is not handled below.
        static const QSet<QByteArray> objects = {"TABLE", "VIEW", "TRIGGER", "DATABASE", "SCHEMA", "USER", "ROLE",
                                                 "PROCEDURE", "FUNCTION", "EVENT", "SERVER", "SEQUENCE", "INDEX", "PACKAGE"};
        size_t k = 1;
        while (k < t.size() && !(t.is(k, Kind::Word) && objects.contains(t.upper(k))))
            ++k;
        if (k == t.size())
            refuse(DumpLexer::kNotDump);
        const QByteArray object = t.upper(k);
        if (object == "DATABASE" || object == "SCHEMA")
            refuse(kOtherDatabase);
        if (object == "USER" || object == "ROLE")
            refuse(kAccounts);
        // A view or trigger the schema step makes is skipped; any other is refused with a message
        // naming it.
        if ((object == "VIEW" || object == "TRIGGER") && t.name(k + 1)) {
            if (t.symbol(k + 2, '.'))
                refuse(kOtherDatabase);
            if (m_made.contains(t.lower(k + 1)))
                return Verdict::Skip;
            refuse(QStringLiteral("%1 «%2» لا ينشئه البرنامج، ويعمل بصلاحيات من انشأه فلا يستعاد")
                       .arg(object == "VIEW" ? QStringLiteral("عرض") : QStringLiteral("قادح"), t.lower(k + 1)));
        }
        refuse(DumpLexer::kNotDump);
    }

    // The table's own text with its engine InnoDB and, where it has no primary key, the
    // surrogate key the schema step would add (unless another column numbers itself, which
    // the schema step reports).
    QByteArray asInnoDbWithKey(const Tokens &t, size_t open) const
    {
        const size_t close = t.closing(open);
        if (close == t.size())
            refuse(DumpLexer::kNotDump);
        bool keyed = false;
        bool numbered = false;
        bool surrogate = false;
        int depth = 0;
        bool itemStart = true;
        for (size_t i = open + 1; i < close; ++i) {
            if (itemStart && depth == 0) {
                // A primary key is either "PRIMARY KEY ..." or "CONSTRAINT [name] PRIMARY KEY
                // ...".
                keyed = keyed || t.word(i, "PRIMARY") || (t.word(i, "CONSTRAINT") && (t.word(i + 1, "PRIMARY") || t.word(i + 2, "PRIMARY")));
                surrogate = surrogate || (t.name(i) && t.lower(i) == QLatin1String(TableKeys::kSurrogate));
            }
            itemStart = false;
            if (t.symbol(i, '('))
                ++depth;
            else if (t.symbol(i, ')'))
                --depth;
            else if (depth == 0 && t.symbol(i, ','))
                itemStart = true;
            else if (t.word(i, "AUTO_INCREMENT"))
                numbered = true;
        }
        const qsizetype begin = m_statement->begin;
        // Copies the text up to the closing ")", adds the key if needed, then copies the rest with
        // each ENGINE value changed to InnoDB.
        QByteArray out = m_lexer.view(begin, t[close].begin).toByteArray();
        if (!keyed && !numbered && !surrogate)
            out += QByteArray(",\n  `") + TableKeys::kSurrogate + "` int(11) NOT NULL AUTO_INCREMENT INVISIBLE,\n  PRIMARY KEY (`"
                   + TableKeys::kSurrogate + "`)\n";
        qsizetype from = t[close].begin;
        bool engine = false;
        // checkTable has already made sure every ENGINE has a value token, so t[v] is in range.
        for (size_t i = close + 1; i < t.size(); ++i) {
            if (!t.word(i, "ENGINE"))
                continue;
            const size_t v = t.symbol(i + 1, '=') ? i + 2 : i + 1;
            out += m_lexer.view(from, t[v].begin).toByteArray() + "InnoDB";
            from = t[v].end;
            engine = true;
        }
        out += m_lexer.view(from, m_statement->end).toByteArray();
        // A table written without an ENGINE gets one at the end of its text.
        if (!engine)
            out += " ENGINE=InnoDB";
        return out;
    }

    const DumpLexer &m_lexer;
    // The list belongs to the caller of read, so the tables created are visible after the read
    // ends.
    QStringList &m_tables;
    QStringList m_made;
    QHash<QByteArray, QByteArray> m_saved;   // user variable -> the setting saved in it
    // Set by check for each statement; null until the first call.
    const DumpLexer::Statement *m_statement = nullptr;
};

} // namespace

// Reads the first three numbers at the start of the text: "10.6.5-MariaDB" gives 10 × 10000 + 6 ×
// 100 + 5 = 100605. Text that does not start with such numbers gives 0.
int DumpScript::versionNumber(const QString &serverVersion)
{
    static const QRegularExpression pattern(QStringLiteral("^(\\d+)\\.(\\d+)\\.(\\d+)"));
    const QRegularExpressionMatch m = pattern.match(serverVersion);
    if (!m.hasMatch())
        return 0;
    return m.captured(1).toInt() * 10000 + m.captured(2).toInt() * 100 + m.captured(3).toInt();
}

DumpScript::DumpScript(const QString &path, int serverVersion) : m_path(path), m_version(serverVersion)
{
    // The first read passes an empty callback, so every statement is checked but none runs.
    read({}, m_tables);
    QStringList missing;
    // Every table from CompanySchema::creationTables() must be created by the file; all missing
    // tables are named together.
    for (const QString &table : CompanySchema::creationTables())
        if (!m_tables.contains(table))
            missing << table;
    if (!missing.isEmpty())
        throw InputError(QStringLiteral("النسخة الاحتياطية لا تحوي الجداول %1، فليست نسخة كاملة لجهة. لم يُكتب شيء")
                             .arg(missing.join(QStringLiteral("، "))));
}

void DumpScript::run(const std::function<void(const QByteArray &statement, int line)> &run) const
{
    // A fresh list per run leaves m_tables as the constructor found it.
    QStringList tables;
    read(run, tables);
}

void DumpScript::read(const std::function<void(const QByteArray &statement, int line)> &run, QStringList &tables) const
{
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        throw InputError(QStringLiteral("تعذر فتح الملف %1").arg(One_Line(m_path, 200)));
    // Enough bytes for the sandbox line, its line end and the start of the heading.
    const QByteArray head = file.read(kSandboxLine.size() + 40);
    qsizetype start = 0;
    int line = 1;
    if (head.startsWith(kSandboxLine) && head.indexOf('\n') > 0
        && head.mid(kSandboxLine.size(), head.indexOf('\n') - kSandboxLine.size()).trimmed().isEmpty()) {
        start = head.indexOf('\n') + 1;
        line = 2;
    }
    if (!head.mid(start).startsWith("-- MariaDB dump") && !head.mid(start).startsWith("-- MySQL dump"))
        throw InputError(QStringLiteral("الملف %1 ليس نسخة احتياطية كتبتها mariadb-dump (لا يبدأ بعنوانها). لم يُكتب شيء")
                             .arg(One_Line(m_path, 200)));
    // Only the last 200 bytes are read; once trimmed, the last line must begin with "-- Dump
    // completed".
    file.seek(std::max<qint64>(0, file.size() - 200));
    const QByteArray tail = file.readAll().trimmed();
    if (!tail.mid(tail.lastIndexOf('\n') + 1).startsWith("-- Dump completed"))
        throw InputError(QStringLiteral("النسخة الاحتياطية ناقصة: لا تنتهي بالسطر «Dump completed» الذي تكتبه mariadb-dump "
                                        "في آخرها، فقد قُطعت اثناء الكتابة او النسخ. لم يُكتب شيء"));

    DumpLexer lexer(file, start, line, m_version);
    Checker checker(lexer, tables);
    DumpLexer::Statement s;
    QByteArray rewritten;
    // A statement with no tokens yields nothing to check and is passed over.
    while (lexer.next(s)) {
        if (s.tokens.empty())
            continue;
        // The rewritten text is used when check set it. With no callback, as in the constructor,
        // statements are only checked.
        if (checker.check(s, rewritten) == Verdict::Run && run)
            run(rewritten.isEmpty() ? lexer.view(s.begin, s.end).toByteArray() : rewritten, s.line);
    }
}
