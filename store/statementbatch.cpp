#include "store/statementbatch.h"

#include "store/connection.h"
#include "store/textcodec.h"

#include <mysql.h>

std::vector<StatementBatch::Outcome> StatementBatch::run(Connection &connection, const QStringList &statements)
{
    const QByteArray text = TextCodec::encode(statements.join(QStringLiteral(";\n")));
    connection.allowMultiStatements();
    MYSQL *h = connection.handle();
    if (mysql_real_query(h, text.constData(), static_cast<unsigned long>(text.size())) != 0)
        connection.throwError();
    std::vector<Outcome> outcomes;
    for (;;) {
        Outcome outcome;
        if (MYSQL_RES *res = mysql_store_result(h)) {
            outcome.rows.readAll(res);
            mysql_free_result(res);
        } else if (mysql_field_count(h) != 0) {
            connection.throwError();
        } else {
            outcome.affected = mysql_affected_rows(h);
        }
        outcomes.push_back(std::move(outcome));
        const int next = mysql_next_result(h);
        if (next < 0)
            return outcomes;
        // A failed statement ends the batch: the server runs none of the rest.
        if (next > 0)
            connection.throwError();
    }
}
