#pragma once

#include <QByteArray>
#include <QtGlobal>

// Sets (or unsets) an environment variable for one test and puts back what was there before.
class ScopedEnv
{
public:
    ScopedEnv(const char *name, const QByteArray &value, bool unset = false)
        : m_name(name), m_had(qEnvironmentVariableIsSet(name)), m_old(qgetenv(name))
    {
        if (unset)
            qunsetenv(name);
        else
            qputenv(name, value);
    }
    static ScopedEnv unset(const char *name) { return ScopedEnv(name, {}, true); }
    ~ScopedEnv()
    {
        if (m_had)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }
    ScopedEnv(const ScopedEnv &) = delete;
    ScopedEnv &operator=(const ScopedEnv &) = delete;

private:
    const char *m_name;
    bool m_had;
    QByteArray m_old;
};
