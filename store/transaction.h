#pragma once

class Connection;

// Begins on construction; rolls back on destruction unless commit() ran, so an exception
// anywhere in between leaves nothing half-written. Inside another transaction on the same
// connection it joins the outer one, which alone commits or rolls back.
class Transaction
{
public:
    // `Start::WithCallersStatement`: the caller sends START TRANSACTION itself, at the head of
    // a batch of statements, saving the exchange; only when this is the outermost transaction.
    enum class Start { Now, WithCallersStatement };
    explicit Transaction(Connection &connection, Start start = Start::Now);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    void commit();

private:
    Connection &m_connection;
    bool m_done = false;
    bool m_outermost = false;
};
