#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <vector>

class QFile;

// A mariadb-dump file cut into statements and tokens as one server version reads it. A
// versioned comment (/*!NNNNN or /*M!NNNNNN) whose text that server runs is read as SQL; one it
// would skip is refused, since the server ends a skipped comment at the first "*/" whatever
// quotes stand before it. Strings, quoted names and comments end where the server ends them.
// Outside quotes and comments only what reads alike in every character set a dump may use is
// accepted: ASCII letters, digits, punctuation and white space. The file is read in pieces,
// so a large copy needs no more memory than its longest statement.
class DumpLexer
{
public:
    enum class Kind { Word, Number, Name, String, Variable, Symbol };

    // Offsets into the file. String and Name: the text between the quotes, as written.
    struct Token
    {
        Kind kind;
        qsizetype begin;
        qsizetype end;
    };

    struct Statement
    {
        qsizetype begin = 0;
        qsizetype end = 0;
        int line = 0;
        std::vector<Token> tokens;
    };

    // `serverVersion`: the number the server compares a versioned comment's with (101119 for
    // 10.11.19).
    DumpLexer(QFile &file, qsizetype start, int line, int serverVersion);

    // The next statement, its tokens and its place; false at the end of the file. Throws
    // InputError for what the server could read otherwise and for a file cut short.
    bool next(Statement &statement);

    // Bytes of the statement last returned (valid until the next call).
    QByteArrayView view(qsizetype begin, qsizetype end) const;
    QByteArrayView text(const Token &t) const { return view(t.begin, t.end); }

    // The refusal every check of a dump throws: the line, why, and the statement's beginning.
    [[noreturn]] static void refuse(int line, const QString &why, QByteArrayView statement);

    static const QString kNotDump;
    static const QString kClientCommand;

private:
    char at(qsizetype pos);
    bool has(qsizetype pos);
    bool fill();
    void release(qsizetype pos);

    bool skipBetween();
    bool lineComment(qsizetype pos);
    void skipLine();
    bool skipComment();
    bool atDelimiter();
    void openVersioned(const Statement &s);
    Token quoted(char quote, bool escapes, int statementLine);
    Token number();
    Token word();
    [[noreturn]] void refuseHere(const Statement &s, const QString &why);

    QFile &m_file;
    QByteArray m_buffer;
    qsizetype m_base = 0;     // file offset of m_buffer's first byte
    qsizetype m_i = 0;
    int m_line = 1;
    int m_version = 0;
    QByteArray m_delimiter = ";";
};
