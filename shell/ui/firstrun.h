#pragma once

#include <QString>

#include <functional>
#include <optional>

class QProgressDialog;

// What the run script does before the program starts, done by the program itself so that an
// installed copy started from the desktop's menu reaches the sign-in window: on a workstation
// with no info.txt it starts a private MariaDB server under the user's data folder, writes
// info.txt and sets up the central database, a demo company and the first operator; on later
// starts it starts that server again (or reuses it). An info.txt that names another server is
// left alone: that workstation works against its organisation's server.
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
    enum class Need { Nothing, StartServer, SetUp };
    using OperatorAsker = std::function<std::optional<Operator>()>;

    explicit FirstRun(Paths paths);

    Need need() const;
    // Whether the set-up still has to create the first operator.
    bool needsOperator() const;
    // False when the program must end: `error` holds the reason, empty when the operator
    // cancelled. The operator is asked for only when one is needed.
    bool run(const OperatorAsker &askOperator, QString &error);

private:
    QString infoPath() const;
    QString serverFolder() const;
    // sijallan-cli init against the private server, then the markers of a finished set-up.
    // `newSecrets`: info.txt was written afresh, so the private server's accounts take its password.
    bool initialise(QProgressDialog *progress, const std::optional<Operator> &firstOperator, bool newSecrets,
                    QString &error) const;
    bool step(QProgressDialog *progress, const QString &label, const QString &program, const QStringList &args,
              const QString &operatorPassword, QString &output, QString &error) const;
    Paths m_paths;
};
