#pragma once

#include "app/core/privateserver.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <variant>

class QProgressDialog;

// What the run script does before the program starts, done by the program itself so that an
// installed copy started from the desktop's menu reaches the sign-in window. On a workstation
// with no info.txt it asks where the books are kept: on this computer only (it starts a private
// MariaDB server under the user's data folder, writes info.txt and sets up the central database,
// a demo company and the first operator), or on the organisation's server (it writes info.txt
// naming that server and starts nothing). On later starts it starts the private server again
// (or reuses it) and holds it until the program quits; an info.txt that names another server is
// left alone.
class FirstRun
{
public:
    struct Paths
    {
        QString configDirectory;   // holds info.txt
        QString dataDirectory;     // mariadb/ and the set-up markers
        QString serverScript;      // mariadb-instance.sh
        QString commandLine;       // sijallan-cli
    };
    struct Operator
    {
        QString name;
        QString password;
    };
    // The organisation's server as its administrator gives it to a workstation.
    struct Organisation
    {
        QString server;
        QString port;       // empty: the default port
        QString group;
        QString user;       // the workstation's database account
        QString password;   // its password
    };
    using Choice = std::variant<Operator, Organisation>;
    enum class Need { Nothing, StartServer, SetUp };
    using ChoiceAsker = std::function<std::optional<Choice>()>;

    explicit FirstRun(Paths paths);
    // Lets go of the private server, which stops when nobody else uses it.
    ~FirstRun();

    Need need() const;
    // Whether the set-up still has to ask where the books are kept (and for the first operator).
    bool needsOperator() const;
    // False when the program must end: `error` holds the reason, empty when the user cancelled.
    // The choice is asked for only when one is needed.
    bool run(const ChoiceAsker &askChoice, QString &error);

    // info.txt for the organisation's server.
    static QStringList organisationInfo(const Organisation &organisation);
    // Empty when the workstation's accounts reach the organisation's server with these values,
    // else why not, in Arabic.
    static QString checkOrganisation(const Organisation &organisation);

private:
    QString infoPath() const;
    bool writeOrganisation(const Organisation &organisation, QString &error) const;
    // sijallan-cli init against the private server, then the markers of a finished set-up.
    // `newSecrets`: info.txt was written afresh, so the private server's accounts take its password.
    bool initialise(QProgressDialog *progress, const std::optional<Operator> &firstOperator, bool newSecrets,
                    QString &error) const;
    bool step(QProgressDialog *progress, const QString &label, const QString &program, const QStringList &args,
              const QString &operatorPassword, QString &output, QString &error) const;
    Paths m_paths;
    PrivateServer m_server;
    std::unique_ptr<PrivateServer::Hold> m_hold;
};
