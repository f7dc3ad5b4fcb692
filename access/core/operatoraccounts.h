#pragma once

#include <QList>
#include <QString>

#include <optional>

class Connection;

// The operators of the central register and the group's root password: adding, passwords,
// removal. Every check reads the row afresh inside the transaction that writes it, so a list
// read earlier (or a second workstation) cannot decide for the server.
class OperatorAccounts
{
public:
    struct Operator
    {
        QString name;
        QString hash;
        int level = 0;
    };

    // What a password change found wrong; neither: it was changed.
    struct ChangeOutcome
    {
        bool changed = false;
        bool oldPasswordWrong = false;
        bool confirmationDiffers = false;
    };

    enum class Removal { Removed, NoSuchOperator, WrongPassword, PasswordNeeded };

    static constexpr int kMaxLength = 30;

    // `passwordField` is the configured column holding the hash ("password1").
    OperatorAccounts(Connection &central, const QString &passwordField = QStringLiteral("password1"));

    // Active operators in register order; the password screen leaves out userid "0000".
    QList<Operator> activeOperators(bool forPasswordScreen = false);
    std::optional<int> activeLevel(const QString &name);

    // Level 1. Throws InputError: empty or too long text, a blank, differing confirmation,
    // a name held by any operator, removed ones included.
    void add(const QString &name, const QString &password, const QString &confirmation);

    // Below level 2 an operator changes only his own password, with the right old one; level 2
    // needs the operator's old password; level 3 and up set the password of anyone at their
    // level or below. Always with a matching confirmation. Throws InputError for a change the
    // level forbids outright.
    ChangeOutcome changePassword(const QString &ownName, int ownLevel, const QString &target,
                                 const QString &oldPassword, const QString &newPassword,
                                 const QString &confirmation);

    // Someone above one's own level goes only with his password.
    Removal remove(int ownLevel, const QString &target, const QString &password);

    // Creates the group's row when it has none.
    void storeRootPassword(int groupId, const QString &password, quint16 scrambleKey);

    static void checkPassword(const QString &password);

private:
    void insertOperator(const QString &trimmed, const QString &hash);

    struct Stored
    {
        int level = 0;
        QString hash;
    };
    std::optional<Stored> lockActive(const QString &name);
    static bool matches(const QString &password, const QString &hash);

    Connection &m_central;
    QString m_passwordField;
};
