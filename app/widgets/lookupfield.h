#pragma once

#include <QLineEdit>
#include <QPointer>

#include <functional>

class Connection;

// A read-only name field beside a key field (account number -> account name). The name is
// looked up when the key field is left or on refresh(); as soon as the key changes the old
// name goes, so a name never stands beside a number it does not belong to.
class LookupField : public QLineEdit
{
    Q_OBJECT

public:
    // Key text to name; empty text when the key is unknown. May throw DbError or InputError.
    using Lookup = std::function<QString(const QString &)>;

    explicit LookupField(QWidget *parent = nullptr);
    LookupField(Lookup lookup, QWidget *parent = nullptr);

    // Account number -> name from the chart of the given company database.
    static Lookup accountNames(Connection &conn);

    void setLookup(Lookup lookup) { m_lookup = std::move(lookup); }
    void setKeyEdit(QLineEdit *key);
    QLineEdit *keyEdit() const { return m_key; }

    // Looks the key field's text up now. A failed look-up is reported in a message box and
    // leaves the name empty; false then.
    bool refresh();
    // Key and name known together (from the account picker): no look-up needed.
    void setResult(const QString &key, const QString &name);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void keyChanged();

    Lookup m_lookup;
    QPointer<QLineEdit> m_key;
    bool m_stale = false;
    bool m_settingResult = false;
};
