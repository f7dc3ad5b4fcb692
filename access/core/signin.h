#pragma once

#include <chrono>
#include <functional>
#include <optional>

#include <QString>
#include <QStringList>

#include <vector>

struct AppContext;
class DbError;

// The rules of the sign-in window: the company and operator lists of the central database,
// the login steps and the audit row. Works on the application context it is given.
class SignIn
{
public:
    enum class Outcome {
        Nothing,        // the action did not apply; show nothing
        Ready,          // lists loaded
        FirstRun,       // lists loaded, but no active operator exists yet
        OldRelease,     // the central database belongs to another release: offer the maker's page
        Refused,        // a rule refused the action; the message says why
        ServerError,    // the server failed; the message carries its own text
        OperatorAdded,
        SignedIn,
    };
    enum class Notice { None, Error, Warning, Confirmation };
    enum class Focus { Unchanged, Company, Operator, Password, FirstName, FirstPassword };

    struct Result
    {
        Outcome outcome = Outcome::Nothing;
        Notice notice = Notice::None;
        QString message;
        Focus focus = Focus::Unchanged;
        bool clearPassword = false;
        bool listsChanged = false;
    };

    explicit SignIn(AppContext &context);

    // Companies of the group, the schema test, then the active operators.
    Result load();
    // True once a load got through without a server failure.
    bool isLoaded() const { return m_loaded; }

    QStringList companyNames() const;
    QStringList operatorNames() const;
    QStringList operatorLevels() const;
    int selectedCompany() const { return m_company; }
    int selectedOperator() const { return m_operator; }
    QString selectedCompData() const;

    void selectCompany(int index);
    void selectOperator(int index);
    // The operator name field is left with this text; the current position wins among equal names.
    Result leaveOperatorName(const QString &text);
    // The level field is left with this text: empty drops the operator.
    Result leaveOperatorLevel(const QString &text);

    // Reloads first when an earlier load failed, so the operator can simply try again. After
    // five failures of the operator in a row it waits first (see SignInAttempts); a sign-in
    // past failures tells how many there were.
    Result login(const QString &password);
    // How the wait is spent; by default the thread sleeps.
    void setWaiter(std::function<void(std::chrono::milliseconds)> waiter) { m_waiter = std::move(waiter); }

    // The command line's sign-in, without the window's lists: the operator named, active, with
    // this password, on the context's two connections (already pointed at the company). Failures
    // count and are waited for as at the window. Throws InputError when they do not match.
    void signInByName(const QString &name, const QString &password);

    // Only while the register has never held an operator: the first one gets every command.
    Result createFirstOperator(const QString &name, const QString &password, const QString &confirmation);

    void Register_in_Trace_File(const QString &action, const QString &detail, const QString &more1);

    QString version() const;
    QString webPage() const;

    static QString oldReleaseText();

private:
    struct Company
    {
        QString name;
        QString data;
    };
    struct Operator
    {
        QString level;
        QString name;
        QString hash;
        QString id;
        QString rightsId;
    };

    Result loadLists();
    void loadOperators();
    bool neverHeldAnOperator(bool locking = false);
    // The operator's level and rights kind as stored now, when he is still active with the
    // same password; nothing when he was removed (or given another password) meanwhile.
    struct Current
    {
        int level = 0;
        bool olderOperator = false;
    };
    std::optional<Current> stillActive(const Operator &op);
    // The check and the insert of the first operator; a refusal, or nothing when it was added.
    std::optional<Result> insertFirstOperator(const QString &name, const QString &password);
    bool companyDatabaseExists(const QString &compdata);
    void pointCompanyConnectionAt(const QString &database);
    void fillCompanyFields(const QString &compdata);
    Result serverFailure(const DbError &error);
    const QString &passwordField() const;

    AppContext &m_context;
    std::vector<Company> m_companies;
    std::vector<Operator> m_operators;
    int m_company = -1;
    int m_operator = -1;
    bool m_loaded = false;
    bool m_firstRun = false;
    std::function<void(std::chrono::milliseconds)> m_waiter;
};
