/*
 * Drives the sign-in window: loads the group's companies and active operators from the central
 * register, checks a chosen operator's password against the hash read with the list, and on
 * success points the company connection at the chosen database and fills the application context.
 * The lists are cached in m_companies and m_operators with the indexes m_company and m_operator,
 * and login falls back to load until a load has succeeded. Each password check from the list is
 * paced and counted by SignInAttempts in the company database, and a match is confirmed against
 * the register before the session acts for the operator. An empty register lets a first level-3
 * operator be created in a retried, locking transaction.
 */
#include "access/core/signin.h"

#include "access/core/companyregister.h"
#include "access/core/operatorrights.h"
#include "access/core/passwordhash.h"
#include "access/core/signinattempts.h"
#include "app/core/appcontext.h"
#include "app/core/appversion.h"
#include "store/connection.h"
#include "store/dberror.h"
#include "store/identifier.h"
#include "store/inputerror.h"
#include "store/transaction.h"
#include "store/query.h"
#include "store/retryingtransaction.h"

#include <QDate>
#include <QThread>
#include <QTime>

namespace {

// Builds a Refused result; by default the cursor stays where it is and the notice is an error.
SignIn::Result refusal(const QString &message, SignIn::Focus focus = SignIn::Focus::Unchanged,
                       SignIn::Notice notice = SignIn::Notice::Error)
{
    SignIn::Result r;
    r.outcome = SignIn::Outcome::Refused;
    r.notice = notice;
    r.message = message;
    r.focus = focus;
    return r;
}

// A character outside the code page cannot be part of any stored password.
bool passwordMatches(const QString &password, const QString &hash)
{
    try {
        return Password_Hash(password) == hash;
    } catch (const InputError &) {
        return false;
    }
}

// Client-library codes: the server could not be reached or the session was lost.
bool isConnectionFailure(const DbError &e)
{
    // For example, code 2013 counts as a connection failure, 1062 does not.
    return e.code() >= 2000 && e.code() < 3000;
}

} // namespace

SignIn::SignIn(AppContext &context)
    : m_context(context), m_waiter([](std::chrono::milliseconds ms) { QThread::msleep(static_cast<unsigned long>(ms.count())); })
{
}

QString SignIn::oldReleaseText()
{
    return QStringLiteral("يوجد اصدار جديد لبرنامج كرمالة ، هل ترغب في الانتقال لموقع سجلان لتحميل البرنامج");
}

const QString &SignIn::passwordField() const
{
    // The column name is pasted into two statements, so it has to be a plain name.
    return Checked_Identifier(m_context.GenPasswordField);
}

SignIn::Result SignIn::serverFailure(const DbError &error)
{
    SignIn::Result r;
    r.outcome = Outcome::ServerError;
    r.notice = Notice::Error;
    if (isConnectionFailure(error)) {
        // A lost session stays lost; closing lets the next attempt connect afresh.
        m_context.centralConnection.close();
        m_context.companyConnection.close();
        r.message = QStringLiteral("تعذر الاتصال بقاعدة البيانات");
    } else {
        r.message = QStringLiteral("تعذر تنفيذ العملية على قاعدة البيانات");
    }
    // The server's own text follows the general message on a new line.
    r.message += QLatin1Char('\n') + error.message();
    return r;
}

SignIn::Result SignIn::load()
{
    // A failed load leaves m_loaded false, so the next login tries load again instead of working
    // from stale lists.
    try {
        return loadLists();
    } catch (const DbError &e) {
        m_loaded = false;
        return serverFailure(e);
    } catch (const InputError &e) {
        m_loaded = false;
        return refusal(e.message());
    }
}

SignIn::Result SignIn::loadLists()
{
    // Reset before any query, so a throw part-way leaves both flags false.
    m_loaded = false;
    m_firstRun = false;
    Connection &central = m_context.centralConnection;

    std::vector<Company> companies;
    Query q(central);
    q.add(QStringLiteral("Select compname, compdata from portfolio where groupid= :x1 "));
    q.bindInt(QStringLiteral("x1"), m_context.GenGroupID);
    q.open();
    for (; !q.eof(); q.next())
        companies.push_back({q.field(QStringLiteral("compname")).toString(), q.field(QStringLiteral("compdata")).toString()});
    m_companies = std::move(companies);
    // The old index would point into the replaced list, so the company choice is dropped.
    m_company = -1;

    q.clear();
    // SHOW COLUMNS takes no bound value, hence the checked column name pasted into the text; when
    // users has no such column the window gets an OldRelease warning and an empty operator list.
    q.add(QStringLiteral("SHOW columns from users where field ='%1'").arg(passwordField()));
    q.open();
    if (q.isEmpty()) {
        m_operators.clear();
        m_operator = -1;
        m_loaded = true;
        Result r;
        r.outcome = Outcome::OldRelease;
        r.notice = Notice::Warning;
        r.message = oldReleaseText();
        r.listsChanged = true;
        return r;
    }

    loadOperators();
    m_loaded = true;
    Result r;
    r.listsChanged = true;
    // First run only when no operator is active and the users table has no row at all; removed
    // operators alone give an ordinary Ready.
    if (m_operators.empty() && neverHeldAnOperator()) {
        m_firstRun = true;
        r.outcome = Outcome::FirstRun;
        r.focus = Focus::FirstName;
    } else {
        r.outcome = Outcome::Ready;
        r.focus = Focus::Company;
    }
    return r;
}

void SignIn::loadOperators()
{
    const QString &column = passwordField();
    Query q(m_context.centralConnection);
    // Each Operator keeps the hash read here: login compares the password against it, and
    // stillActive checks that it is still the stored one.
    q.add(QStringLiteral("Select id, userid, rightsID, username, OperatorLevel,  ") + column + QStringLiteral(" From users where status=1"));
    q.open();
    std::vector<Operator> operators;
    for (; !q.eof(); q.next())
        operators.push_back({q.field(QStringLiteral("OperatorLevel")).toString(), q.field(QStringLiteral("Username")).toString(),
                             q.field(column).toString(), q.field(QStringLiteral("ID")).toString(),
                             q.field(QStringLiteral("RightsID")).toString()});
    m_operators = std::move(operators);
    m_operator = -1;
}

QStringList SignIn::companyNames() const
{
    QStringList out;
    for (const Company &c : m_companies)
        out.append(c.name);
    return out;
}

QStringList SignIn::operatorNames() const
{
    QStringList out;
    for (const Operator &o : m_operators)
        out.append(o.name);
    return out;
}

QStringList SignIn::operatorLevels() const
{
    QStringList out;
    for (const Operator &o : m_operators)
        out.append(o.level);
    return out;
}

QString SignIn::selectedCompData() const
{
    return m_company >= 0 ? m_companies[m_company].data : QString();
}

void SignIn::selectCompany(int index)
{
    // Any index out of range, such as 5 with three companies, clears the choice to -1 rather than
    // failing.
    m_company = index >= 0 && index < static_cast<int>(m_companies.size()) ? index : -1;
}

void SignIn::selectOperator(int index)
{
    m_operator = index >= 0 && index < static_cast<int>(m_operators.size()) ? index : -1;
}

SignIn::Result SignIn::leaveOperatorName(const QString &text)
{
    // Run when the name field is left: empty text or the name already chosen changes nothing,
    // another listed name is selected, and an unlisted name clears the choice and is refused.
    if (text.isEmpty())
        return {};
    if (m_operator >= 0 && m_operators[m_operator].name == text)
        return {};
    for (int i = 0; i < static_cast<int>(m_operators.size()); ++i) {
        if (m_operators[i].name == text) {
            m_operator = i;
            return {};
        }
    }
    m_operator = -1;
    return refusal(QStringLiteral("لا يوجد مشغل بهذا الاسم"));
}

SignIn::Result SignIn::leaveOperatorLevel(const QString &text)
{
    // Clearing the level field clears the operator choice; other text is ignored.
    if (text.isEmpty())
        m_operator = -1;
    return {};
}

bool SignIn::companyDatabaseExists(const QString &compdata)
{
    // A separate connection to information_schema with the main server's credentials, so the check
    // does not depend on the database the company connection names; a missing port becomes 0.
    ConnectionSettings s;
    s.host = m_context.MainServer;
    s.port = m_context.config.port.value_or(0);
    s.user = m_context.MainDBuser;
    s.password = m_context.Mainpassword;
    s.database = QStringLiteral("information_schema");
    Connection check(s);
    Query q(check);
    q.add(QStringLiteral("select schema_name FROM information_schema.SCHEMATA where schema_name = :x1"));
    q.bindText(QStringLiteral("x1"), compdata);
    q.open();
    return !q.isEmpty();
}

void SignIn::pointCompanyConnectionAt(const QString &database)
{
    Connection &company = m_context.companyConnection;
    // Already aimed at this database: the open session is kept.
    if (company.settings().database == database)
        return;
    // Named at connect time rather than by a USE statement, so any existing name works.
    ConnectionSettings s = company.settings();
    s.database = database;
    // The open session belongs to the old database; closing it lets the new settings take effect
    // on the next connect.
    company.close();
    company.setSettings(s);
}

void SignIn::fillCompanyFields(const QString &compdata)
{
    const std::optional<CompanyRegister::Company> row =
        CompanyRegister(m_context.centralConnection).find(compdata);
    if (!row) {
        // The row went away since the list was read; keep the name the operator chose.
        m_context.GenCompName = m_context.PrnCompName = m_companies[m_company].name;
        m_context.GenCompFooter.clear();
        m_context.PrnCompName_En.clear();
        return;
    }
    m_context.GenCompName = row->compname;
    m_context.GenCompFooter = row->cfooter;
    m_context.PrnCompName = m_context.GenCompName;
    m_context.PrnCompName_En = row->compename;
}

SignIn::Result SignIn::login(const QString &password)
{
    // Lists not loaded: the button retries the load instead of signing in.
    if (!m_loaded)
        return load();
    if (m_company < 0)
        return refusal(QStringLiteral("يجب تحديد قاعدة البيانات"), Focus::Company);

    const QString compdata = selectedCompData();
    try {
        if (!companyDatabaseExists(compdata))
            return refusal(QStringLiteral("لاتوجد قاعدة بيانات بهذا الاسم ") + QStringLiteral("\n\r") + compdata);
        pointCompanyConnectionAt(compdata);

        // Failures are counted, and waited for, only for an operator chosen from the list.
        const QString name = m_operator >= 0 ? m_operators[m_operator].name : QString();
        SignInAttempts attempts(m_context.companyConnection, std::chrono::milliseconds(m_context.config.signInDelayMs));
        // Waits out any delay owed for earlier failures before the password is compared; the
        // returned count feeds the warning shown after a successful sign-in.
        const int failures = name.isEmpty() ? 0 : attempts.waitForTurn(name, m_waiter);

        // With no operator chosen this is false, and since name is empty no failure is recorded.
        const bool matches = m_operator >= 0 && passwordMatches(password, m_operators[m_operator].hash);
        if (!matches) {
            if (!name.isEmpty())
                attempts.recordFailure(name);
            Result r = refusal(QStringLiteral("كلمة المرور غير صحيحة"), Focus::Password);
            r.clearPassword = true;
            return r;
        }

        const Operator op = m_operators[m_operator];
        // Looks the operator up again by id and by the hash just matched, and returns the level
        // and rightsID as stored now.
        const std::optional<Current> current = stillActive(op);
        if (!current) {
            // Removed (or given another password) on another workstation since the list was read.
            loadOperators();
            Result r = refusal(QStringLiteral("لا يوجد مشغل بهذا الاسم"), Focus::Operator);
            r.clearPassword = true;
            r.listsChanged = true;
            return r;
        }
        fillCompanyFields(compdata);
        m_context.GenDataBase = compdata;
        m_context.GenOpName = op.name;
        m_context.GenOpID = op.id;
        // The level as stored now: it may have been lowered since the list was read.
        m_context.OperatorLevel = current->level;
        m_context.actFor(ActingOperator::signedIn(op.name, current->level, current->olderOperator, compdata));
        Register_in_Trace_File(QStringLiteral("تشغيل المنظومة"), QStringLiteral("كرمالة"), op.name);
        attempts.recordSignIn(op.name, failures);
        Result r;
        r.outcome = Outcome::SignedIn;
        // Earlier failed attempts are reported as a warning even though the sign-in succeeded.
        if (failures > 0) {
            r.notice = Notice::Warning;
            r.message = SignInAttempts::failuresNotice(failures);
        }
        return r;
    } catch (const DbError &e) {
        return serverFailure(e);
    } catch (const InputError &e) {
        // Text the code page cannot carry must not escape the button's slot.
        return refusal(e.message());
    }
}

// Signs in by name alone, without the cached lists: failures throw InputError instead of returning
// a Result, and DbError passes through. An unknown name and a wrong password give the same
// message; only a name found in the register has its failure recorded, though every name waits its
// turn first.
void SignIn::signInByName(const QString &name, const QString &password)
{
    Connection &company = m_context.companyConnection;
    SignInAttempts attempts(company, std::chrono::milliseconds(m_context.config.signInDelayMs));
    const int failures = attempts.waitForTurn(name, m_waiter);
    Query q(m_context.centralConnection);
    q.add(QStringLiteral("Select OperatorLevel, rightsID, %1 From users where status=1 and username= :X1").arg(passwordField()));
    q.bindText(QStringLiteral("X1"), name);
    q.open();
    if (q.isEmpty() || !passwordMatches(password, q.field(passwordField()).toString())) {
        if (!q.isEmpty())
            attempts.recordFailure(name);
        throw InputError(QStringLiteral("اسم المشغل او كلمة المرور غير صحيحة"));
    }
    attempts.recordSignIn(name, failures);
    m_context.actFor(ActingOperator::signedIn(name, q.field(QStringLiteral("OperatorLevel")).toInt(),
                                              OperatorRights::olderOperator(q.field(QStringLiteral("rightsID")).toString()),
                                              company.settings().database));
}

std::optional<SignIn::Current> SignIn::stillActive(const Operator &op)
{
    Query q(m_context.centralConnection);
    // Matching the hash as well makes an operator whose password was changed elsewhere count as
    // gone.
    q.add(QStringLiteral("Select OperatorLevel, rightsID From users where id= :x1 and status=1 and %1 = :x2").arg(passwordField()));
    q.bindText(QStringLiteral("x1"), op.id).bindText(QStringLiteral("x2"), op.hash);
    q.open();
    if (q.isEmpty())
        return std::nullopt;
    return Current{q.field(QStringLiteral("OperatorLevel")).toInt(),
                   OperatorRights::olderOperator(q.field(QStringLiteral("rightsID")).toString())};
}

bool SignIn::neverHeldAnOperator(bool locking)
{
    // Removed operators keep their rows: once anyone was made, nobody is made here again.
    Query q(m_context.centralConnection);
    q.add(QStringLiteral("Select id From users limit 1"));
    // The locking read only holds inside the caller's transaction; without it this is a plain
    // emptiness check.
    if (locking)
        q.add(QStringLiteral("For Update"));
    q.open();
    return q.isEmpty();
}

std::optional<SignIn::Result> SignIn::insertFirstOperator(const QString &name, const QString &password)
{
    Transaction transaction(m_context.centralConnection);
    if (!neverHeldAnOperator(true)) {
        // Someone was created meanwhile: the lists are reloaded so the window shows him, and a
        // failure of that reload is reported instead of the refusal.
        Result r = load();
        if (r.outcome == Outcome::ServerError)
            return std::optional<Result>(r);
        Result refused = refusal(QStringLiteral("تم تسجيل مشغل من قبل، اختر اسمه من القائمة"), Focus::Company);
        refused.listsChanged = true;
        return std::optional<Result>(refused);
    }
    Query q(m_context.centralConnection);
    // No status filter, so a removed operator's name is refused as well.
    q.add(QStringLiteral("Select username From users Where username= :X2"));
    q.bindText(QStringLiteral("X2"), name);
    q.open();
    if (!q.isEmpty())
        return std::optional<Result>(refusal(QStringLiteral("يوجد مشغل بنفس الاسم"), Focus::FirstName));

    QString hash;
    try {
        // A character outside the code page refuses with the password fields cleared, before
        // anything is inserted and without a commit.
        hash = Password_Hash(password);
    } catch (const InputError &e) {
        Result r = refusal(e.message(), Focus::FirstPassword);
        r.clearPassword = true;
        return std::optional<Result>(r);
    }
    q.clear();
    q.add(QStringLiteral("Insert into users (OperatorLevel, rightsid, username, password1, userid) values (:X1, :x2, :x3, :x4, :x5)"));
    // The first operator gets level 3, the unrestricted level, and kRowsOnly, marking him as an
    // operator of this release.
    q.bindInt(QStringLiteral("X1"), 3)
        .bindText(QStringLiteral("x2"), OperatorRights::kRowsOnly)
        .bindText(QStringLiteral("x3"), name)
        .bindText(QStringLiteral("x4"), hash)
        .bindText(QStringLiteral("x5"), QStringLiteral("1"));
    q.exec();

    transaction.commit();
    // Reloaded after the commit so the new operator is in m_operators for createFirstOperator to
    // select.
    loadOperators();
    return std::nullopt;
}

SignIn::Result SignIn::createFirstOperator(const QString &name, const QString &password, const QString &confirmation)
{
    // Outside a first run, or with any field empty, nothing happens and an empty Result comes
    // back.
    if (!m_firstRun || name.isEmpty() || password.isEmpty() || confirmation.isEmpty())
        return {};
    if (password != confirmation) {
        Result r = refusal(QStringLiteral("كلمة المرور والتأكيد غير متطابقتين"), Focus::FirstPassword, Notice::Warning);
        r.clearPassword = true;
        return r;
    }
    // Without this, the panel would let anyone at the sign-in window make a top-level operator.
    // The check and the insert are one transaction: a locking read of the register waits for a
    // second workstation's uncommitted operator; two empty-register reads that collide end in a
    // deadlock for one of them, which tries again and then finds the other's operator.
    try {
        std::optional<Result> refused;
        // The lambda may run again after a deadlock; refused is overwritten on each run, so only
        // the last attempt's outcome counts.
        RetryingTransaction::run(m_context.centralConnection, [&] { refused = insertFirstOperator(name, password); });
        if (refused)
            return *refused;
    } catch (const DbError &e) {
        return serverFailure(e);
    } catch (const InputError &e) {
        return refusal(e.message(), Focus::FirstName);
    }
    m_firstRun = false;
    // Searched from the end, so with a repeated name the last listed operator is chosen.
    for (int i = static_cast<int>(m_operators.size()) - 1; i >= 0; --i) {
        if (m_operators[i].name == name) {
            m_operator = i;
            break;
        }
    }
    Result r;
    r.outcome = Outcome::OperatorAdded;
    r.notice = Notice::Confirmation;
    r.message = QStringLiteral("تمت عملية الاضافة بنجاح");
    // Focus goes to the company box when none is chosen, otherwise straight to the password.
    r.focus = m_company < 0 ? Focus::Company : Focus::Password;
    r.listsChanged = true;
    return r;
}

void SignIn::Register_in_Trace_File(const QString &action, const QString &detail, const QString &more1)
{
    // The session is strict, so text longer than Traceop's columns would fail the sign-in
    // where older servers cut it short; cut it here instead.
    Query q(m_context.companyConnection);
    q.add(QStringLiteral("Insert into Traceop  (PC,OpID,XDate,XTime,Operation,Details,more1)values (:X1, :X2, :X3, :X4, :X5, :X6, :X7)"));
    // PC is written empty; each other text is cut to its column's length, e.g. a 30-character
    // operator id keeps its first 25.
    q.bindText(QStringLiteral("X1"), QString())
        .bindText(QStringLiteral("X2"), m_context.GenOpID.left(25))
        .bindDate(QStringLiteral("X3"), QDate::currentDate())
        .bindTime(QStringLiteral("X4"), QTime::currentTime())
        .bindText(QStringLiteral("X5"), action.left(45))
        .bindText(QStringLiteral("X6"), detail.left(45))
        .bindText(QStringLiteral("X7"), more1.left(25));
    q.exec();
}

QString SignIn::version() const
{
    return GetAppVersion();
}

QString SignIn::webPage() const
{
    return m_context.config.webPage;
}
