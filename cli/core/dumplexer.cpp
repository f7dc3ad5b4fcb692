#include "cli/core/dumplexer.h"

#include "cli/core/commandfailure.h"
#include "store/inputerror.h"

#include <QFile>

namespace {

constexpr qsizetype kChunk = 4 << 20;

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isHexDigit(char c) { return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
// The bytes of an unquoted name. Above 127 a byte is a letter in one character set and
// punctuation or white space in another, so it is refused outside quotes instead.
bool isNameByte(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || isDigit(c) || c == '_' || c == '$'; }
bool isPlain(char c) { return static_cast<uchar>(c) >= 0x20 && static_cast<uchar>(c) < 0x7f; }

[[noreturn]] void cut(int line)
{
    throw InputError(QStringLiteral("النسخة الاحتياطية ناقصة: تنتهي في وسط عبارة بدأت في السطر %1. لم يُكتب شيء").arg(line));
}

} // namespace

const QString DumpLexer::kNotDump = QStringLiteral("عبارة لا تكتبها mariadb-dump في نسخة احتياطية لجهة");
const QString DumpLexer::kClientCommand =
    QStringLiteral("امر لبرنامج mariadb وليس عبارة SQL، ولا تحوي النسخة الاحتياطية اوامر كهذه");

DumpLexer::DumpLexer(QFile &file, qsizetype start, int line, int serverVersion)
    : m_file(file), m_base(start), m_i(start), m_line(line), m_version(serverVersion)
{
    m_file.seek(start);
}

void DumpLexer::refuse(int line, const QString &why, QByteArrayView statement)
{
    throw InputError(QStringLiteral("السطر %1 من النسخة الاحتياطية: %2 («%3»). لم يُكتب شيء")
                         .arg(line)
                         .arg(why, One_Line(QString::fromUtf8(statement.first(std::min<qsizetype>(statement.size(), 120))), 60)));
}

void DumpLexer::refuseHere(const Statement &s, const QString &why)
{
    refuse(s.line, why, view(s.begin, std::min(m_i + 1, s.begin + 120)));
}

bool DumpLexer::fill()
{
    const qsizetype size = m_buffer.size();
    m_buffer.resize(size + kChunk);
    const qint64 got = m_file.read(m_buffer.data() + size, kChunk);
    m_buffer.resize(size + std::max<qint64>(got, 0));
    return got > 0;
}

bool DumpLexer::has(qsizetype pos)
{
    while (pos - m_base >= m_buffer.size())
        if (!fill())
            return false;
    return true;
}

char DumpLexer::at(qsizetype pos)
{
    const qsizetype k = pos - m_base;
    if (k < m_buffer.size())
        return m_buffer.constData()[k];
    return has(pos) ? m_buffer.constData()[pos - m_base] : '\0';
}

void DumpLexer::release(qsizetype pos)
{
    // Kept while it is small: moving the rest down costs as much as reading it.
    if (pos - m_base > kChunk) {
        m_buffer.remove(0, pos - m_base);
        m_base = pos;
    }
}

QByteArrayView DumpLexer::view(qsizetype begin, qsizetype end) const
{
    begin = std::max(begin, m_base);
    end = std::min(end, m_base + m_buffer.size());
    return QByteArrayView(m_buffer.constData() + (begin - m_base), std::max<qsizetype>(0, end - begin));
}

bool DumpLexer::atDelimiter()
{
    for (qsizetype k = 0; k < m_delimiter.size(); ++k)
        if (at(m_i + k) != m_delimiter.at(k))
            return false;
    return true;
}

// "--" opens a comment when white space or a control character follows, "#" always.
bool DumpLexer::lineComment(qsizetype pos)
{
    const char c = at(pos);
    if (c == '#')
        return true;
    if (c != '-' || at(pos + 1) != '-')
        return false;
    const char after = at(pos + 2);
    return !has(pos + 2) || isSpace(after) || static_cast<uchar>(after) < 0x20;
}

// To the line's end; the server ends it at a NUL byte as well, which is refused by the caller.
void DumpLexer::skipLine()
{
    while (has(m_i) && at(m_i) != '\n' && at(m_i) != '\0')
        ++m_i;
}

// A plain comment, to the first "*/"; false when it is never closed.
bool DumpLexer::skipComment()
{
    for (qsizetype j = m_i + 2; has(j + 1); ++j) {
        if (at(j) == '\n')
            ++m_line;
        else if (at(j) == '*' && at(j + 1) == '/') {
            m_i = j + 2;
            return true;
        }
    }
    return false;
}

// White space, comments and the client's DELIMITER lines between statements; false once none
// is left. Nothing here reaches the server.
bool DumpLexer::skipBetween()
{
    if (!has(m_i))
        return false;
    const char c = at(m_i);
    if (c == '\n') {
        ++m_line;
        ++m_i;
        return true;
    }
    if (isSpace(c)) {
        ++m_i;
        return true;
    }
    if (lineComment(m_i)) {
        skipLine();
        if (has(m_i) && at(m_i) == '\0')
            refuse(m_line, kNotDump, view(m_i, m_i + 40));
        return true;
    }
    if (c == '/' && at(m_i + 1) == '*' && at(m_i + 2) != '!' && !(at(m_i + 2) == 'M' && at(m_i + 3) == '!')) {
        if (!skipComment())
            cut(m_line);
        return true;
    }
    if (has(m_i + 10) && qstrnicmp(view(m_i, m_i + 10).data(), "DELIMITER ", 10) == 0) {
        const qsizetype from = m_i;
        skipLine();
        const QByteArray delimiter = view(from + 10, m_i).toByteArray().trimmed();
        // mariadb-dump writes ;; around trigger bodies and ; again after them.
        if (delimiter != ";" && delimiter != ";;")
            refuse(m_line, kNotDump, view(from, m_i));
        m_delimiter = delimiter;
        return true;
    }
    return false;
}

// Past "/*!" or "/*M!" and the version the server compares; refused when the server would
// skip the comment.
void DumpLexer::openVersioned(const Statement &s)
{
    const bool maria = at(m_i + 2) == 'M';
    m_i += maria ? 4 : 3;
    bool versioned = true;
    for (int d = 0; d < 5; ++d)
        versioned = versioned && isDigit(at(m_i + d));
    if (!versioned)
        return;   // no number: the server always runs the text
    const int length = isDigit(at(m_i + 5)) ? 6 : 5;
    const int version = view(m_i, m_i + length).toByteArray().toInt();
    if (!(version <= m_version && (version < 50700 || version > 99999 || maria)))
        refuseHere(s, QStringLiteral("تعليق بالاصدار %1 يتخطاه هذا الخادم (اصداره %2) الى اول «*/» ولو كان داخل نص، "
                                     "ولا تكتب mariadb-dump تعليقاً كهذا")
                          .arg(version)
                          .arg(m_version));
    m_i += length;
}

DumpLexer::Token DumpLexer::quoted(char quote, bool escapes, int statementLine)
{
    const qsizetype begin = m_i + 1;
    for (qsizetype j = begin;; ++j) {
        // Most of a dump is the text inside quotes: the bytes that end nothing are passed over
        // where they lie.
        for (const char *p = m_buffer.constData() + (j - m_base), *end = m_buffer.constData() + m_buffer.size();
             p < end && *p != quote && *p != '\\' && *p != '\n'; ++p)
            ++j;
        if (!has(j))
            cut(statementLine);
        const char c = at(j);
        if (c == '\n')
            ++m_line;
        if (escapes && c == '\\') {
            if (!has(j + 1))
                cut(statementLine);
            if (at(j + 1) == '\n')
                ++m_line;
            ++j;
        } else if (c == quote) {
            if (at(j + 1) == quote && has(j + 1)) {
                ++j;
                continue;
            }
            m_i = j + 1;
            return {escapes ? Kind::String : Kind::Name, begin, j};
        }
    }
}

// A number as the server reads one, or a name that begins with digits. An exponent without
// its digits after a fraction is read by the server in a way of its own: refused.
DumpLexer::Token DumpLexer::number()
{
    const qsizetype begin = m_i;
    if (at(m_i) == '0' && (at(m_i + 1) == 'x' || at(m_i + 1) == 'b')) {
        const bool hex = at(m_i + 1) == 'x';
        qsizetype j = m_i + 2;
        while (hex ? isHexDigit(at(j)) : (at(j) == '0' || at(j) == '1'))
            ++j;
        if (j - begin >= 3 && !isNameByte(at(j))) {
            m_i = j;
            return {Kind::Number, begin, j};
        }
        return word();
    }
    qsizetype j = m_i;
    while (isDigit(at(j)))
        ++j;
    const auto exponent = [&](qsizetype k) -> qsizetype {
        // k at the e: past the exponent's digits, or 0 when none follow
        qsizetype e = k + 1;
        if (at(e) == '+' || at(e) == '-')
            ++e;
        if (!isDigit(at(e)))
            return 0;
        while (isDigit(at(e)))
            ++e;
        return e;
    };
    if (isNameByte(at(j))) {
        if (at(j) == 'e' || at(j) == 'E') {
            if (const qsizetype e = exponent(j)) {
                m_i = e;
                return {Kind::Number, begin, e};
            }
        }
        return word();
    }
    if (at(j) == '.' && at(j + 1) != '.') {
        ++j;
        while (isDigit(at(j)))
            ++j;
        if (at(j) == 'e' || at(j) == 'E') {
            const qsizetype e = exponent(j);
            if (!e)
                refuse(m_line, kNotDump, view(begin, j + 2));
            j = e;
        }
    }
    m_i = j;
    return {Kind::Number, begin, j};
}

DumpLexer::Token DumpLexer::word()
{
    const qsizetype begin = m_i;
    while (isNameByte(at(m_i)))
        ++m_i;
    return {Kind::Word, begin, m_i};
}

bool DumpLexer::next(Statement &s)
{
    while (skipBetween()) {
    }
    if (!has(m_i))
        return false;
    release(m_i);
    s.begin = m_i;
    s.line = m_line;
    s.tokens.clear();
    bool inComment = false;   // inside a versioned comment whose text runs
    for (;;) {
        if (!has(m_i))
            cut(s.line);
        if (!inComment && atDelimiter()) {
            s.end = m_i;
            m_i += m_delimiter.size();
            return true;
        }
        const char c = at(m_i);
        if (c == '\n') {
            ++m_line;
            ++m_i;
        } else if (isSpace(c)) {
            ++m_i;
        } else if (lineComment(m_i)) {
            skipLine();
            if (has(m_i) && at(m_i) == '\0')
                refuseHere(s, kNotDump);
        } else if (c == '-' && at(m_i + 1) == '-') {
            // Read as a comment or as two minus signs depending on the character set.
            refuseHere(s, kNotDump);
        } else if (c == '/' && at(m_i + 1) == '*') {
            if (inComment)
                refuseHere(s, kNotDump);
            if (at(m_i + 2) == '!' || (at(m_i + 2) == 'M' && at(m_i + 3) == '!')) {
                openVersioned(s);
                inComment = true;
            } else if (!skipComment()) {
                cut(s.line);
            }
        } else if (inComment && c == '*' && at(m_i + 1) == '/') {
            inComment = false;
            m_i += 2;
        } else if (c == '\'' || c == '"') {
            s.tokens.push_back(quoted(c, true, s.line));
        } else if (c == '`') {
            s.tokens.push_back(quoted(c, false, s.line));
        } else if ((c == 'x' || c == 'X' || c == 'b' || c == 'B') && at(m_i + 1) == '\'') {
            // x'4142', b'0101': a literal the server reads as one token
            const bool hex = c == 'x' || c == 'X';
            qsizetype j = m_i + 2;
            while (hex ? isHexDigit(at(j)) : (at(j) == '0' || at(j) == '1'))
                ++j;
            if (at(j) != '\'')
                refuseHere(s, kNotDump);
            s.tokens.push_back({Kind::Number, m_i, j + 1});
            m_i = j + 1;
        } else if (c == '@' && (at(m_i + 1) == '@' || isNameByte(at(m_i + 1)))) {
            const qsizetype from = m_i;
            m_i += at(m_i + 1) == '@' ? 2 : 1;
            while (isNameByte(at(m_i)))
                ++m_i;
            s.tokens.push_back({Kind::Variable, from, m_i});
        } else if (isDigit(c)) {
            s.tokens.push_back(number());
        } else if (isNameByte(c)) {
            s.tokens.push_back(word());
        } else if (c == '\\') {
            // \! runs a shell, \. reads another file: the client's commands, never SQL.
            refuse(m_line, kClientCommand, view(m_i, m_i + 40));
        } else if (!isPlain(c)) {
            refuseHere(s, kNotDump);
        } else {
            s.tokens.push_back({Kind::Symbol, m_i, m_i + 1});
            ++m_i;
        }
    }
}
