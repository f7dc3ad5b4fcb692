/*
 * Keeps a read-only grey name field in step with a key line edit. textChanged marks the name stale
 * and clears it, and leaving the key field (focus-out filter or editingFinished) runs refresh()
 * while stale. setResult() fills both at once without a look-up.
 */
#include "app/widgets/lookupfield.h"

#include "app/widgets/screenkit.h"
#include "store/ledger/lookups.h"

#include <QEvent>

namespace {

const QColor kLookupBackground(224, 224, 224);

} // namespace

LookupField::LookupField(QWidget *parent)
    : QLineEdit(parent)
{
    setReadOnly(true);
    QPalette p = palette();
    p.setColor(QPalette::Base, kLookupBackground);
    setPalette(p);
}

LookupField::LookupField(Lookup lookup, QWidget *parent)
    : LookupField(parent)
{
    m_lookup = std::move(lookup);
}

LookupField::Lookup LookupField::accountNames(Connection &conn)
{
    return [&conn](const QString &accNo) { return Get_Account_Name(conn, accNo); };
}

void LookupField::setKeyEdit(QLineEdit *key)
{
    if (m_key) {
        m_key->removeEventFilter(this);
        disconnect(m_key, nullptr, this, nullptr);
    }
    m_key = key;
    if (!key)
        return;
    key->installEventFilter(this);
    connect(key, &QLineEdit::textChanged, this, &LookupField::keyChanged);
    // Enter in a key field that no navigator takes over.
    connect(key, &QLineEdit::editingFinished, this, [this] {
        if (m_stale)
            refresh();
    });
    // A new key edit is stale until its first look-up.
    m_stale = true;
}

void LookupField::keyChanged()
{
    // The key text set by setResult() must not wipe the name that follows it.
    if (m_settingResult)
        return;
    m_stale = true;
    clear();
}

bool LookupField::refresh()
{
    m_stale = false;
    clear();
    if (!m_key || !m_lookup)
        return true;
    const QString key = m_key->text();
    // A blank key is no error: the name stays empty and true is returned.
    if (key.trimmed().isEmpty())
        return true;
    return ScreenKit::runAction(window(), [&] {
        setText(m_lookup(key));
        setCursorPosition(0);
    });
}

void LookupField::setResult(const QString &key, const QString &name)
{
    m_settingResult = true;
    if (m_key)
        m_key->setText(key);
    m_settingResult = false;
    setText(name);
    setCursorPosition(0);
    m_stale = false;
}

bool LookupField::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_key && event->type() == QEvent::FocusOut && m_stale)
        refresh();
    // Never consumes the event, so the key field still loses focus normally.
    return false;
}
