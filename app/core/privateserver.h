#pragma once

#include <QString>
#include <QStringList>

// The user's private MariaDB server: its folder (data, socket, log, the port it got), run by the
// installation's mariadb-instance.sh. A program that works with it holds it from before it starts
// it until it quits; when the last holder lets go and no other client is connected (the command
// line, another workstation, a SQL client), the server is stopped.
class PrivateServer
{
public:
    PrivateServer(QString folder, QString script);
    // $XDG_DATA_HOME/sijallan/mariadb (default ~/.local/share/sijallan/mariadb) and this
    // installation's script.
    static PrivateServer ofThisUser();

    const QString &folder() const { return m_folder; }
    // An earlier start made its databases.
    bool exists() const;
    // The port it listened on last; empty before its first start.
    QString lastPort() const;
    // Whether info.txt's lines name it: 127.0.0.1 and the port it listened on last.
    bool namedBy(const QStringList &info) const;

    struct Status
    {
        bool running = false;
        QString port;
        int connections = 0;   // clients connected besides the one that asked
        bool held = false;     // a running program holds it
    };
    // Refusals (the script missing or failing) are InputErrors.
    Status status() const;
    // Starts it, or finds it running, and returns the port it listens on: the last one while that
    // is free, else `preferredPort` the first time, else a free one. An info.txt in
    // `configDirectory` that named the server follows it to a new port.
    QString start(const QString &preferredPort = {}, const QString &configDirectory = {}) const;
    enum class Stop { Stopped, InUse, NotRunning };
    Stop stopIfIdle() const;

    // Held by a program for as long as it works with the server.
    class Hold
    {
    public:
        // Waits while a stop is under way, so that the start that follows starts it again.
        explicit Hold(const PrivateServer &server);
        // Lets go and stops the server when nobody else uses it.
        ~Hold();
        Hold(const Hold &) = delete;
        Hold &operator=(const Hold &) = delete;

    private:
        QString m_folder;
        QString m_script;
        int m_lock = -1;
    };

private:
    QString run(const QStringList &args) const;

    QString m_folder;
    QString m_script;
};
