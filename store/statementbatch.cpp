#include "store/statementbatch.h"

#include "store/connection.h"
#include "store/dberror.h"
#include "store/retryingtransaction.h"
#include "store/textcodec.h"

#include <mysql.h>

#include <stdexcept>

namespace {

// "Unknown trigger has an error in its body": a cluster node under load has been seen to fail
// for a moment to read a table's triggers that it reads well before and after.
constexpr unsigned int kTriggersUnreadable = 1711;

DbError conflict()
{
    return DbError(RetryingTransaction::kBusy, RetryingTransaction::kConflict, QStringLiteral("40001"));
}

} // namespace

std::vector<StatementBatch::Outcome> StatementBatch::run(Connection &connection, const QStringList &opening,
                                                         const QStringList &statements)
{
    if (connection.transactionDepth() == 0)
        throw std::logic_error("a statement batch runs inside a Transaction");
    QStringList all = opening;
    const int first = static_cast<int>(all.size());
    all << statements;

    const QByteArray text = TextCodec::encode(all.join(QStringLiteral(";\n")));
    connection.allowMultiStatements();
    MYSQL *h = connection.handle();

    // Statement `at` failed; the server ran none of the rest.
    const auto failed = [&](int at) {
        const DbError error = connection.lastError();
        if (at >= first && error.code() == kTriggersUnreadable)
            throw conflict();
        throw error;
    };

    if (mysql_real_query(h, text.constData(), static_cast<unsigned long>(text.size())) != 0)
        failed(0);
    std::vector<Outcome> outcomes;
    outcomes.reserve(static_cast<size_t>(statements.size()));
    for (int at = 0;; ++at) {
        Outcome outcome;
        if (MYSQL_RES *res = mysql_store_result(h)) {
            outcome.rows.readAll(res);
            mysql_free_result(res);
        } else if (mysql_field_count(h) != 0) {
            failed(at);
        } else {
            outcome.affected = mysql_affected_rows(h);
            outcome.insertId = mysql_insert_id(h);
        }
        if (at >= first)
            outcomes.push_back(std::move(outcome));
        const int next = mysql_next_result(h);
        if (next < 0)
            break;
        if (next > 0)
            failed(at + 1);
    }
    if (static_cast<int>(outcomes.size()) != statements.size())
        throw conflict();
    return outcomes;
}
