#pragma once

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>
#include <QTimer>

// Answers the program's message boxes while a test drives a screen: records each text and
// presses the named button ("Yes", "No" or "OK"; a queue of answers, the last one repeats).
class MessageWatcher
{
public:
    explicit MessageWatcher(QStringList answers = {QStringLiteral("OK")})
        : m_answers(std::move(answers))
    {
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { poll(); });
        m_timer.start();
    }

    const QStringList &texts() const { return m_texts; }
    QString last() const { return m_texts.isEmpty() ? QString() : m_texts.last(); }
    void clear() { m_texts.clear(); }

private:
    void poll()
    {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || box->objectName() != QLatin1String("Message") || box->property("answered").toBool())
            return;
        box->setProperty("answered", true);
        m_texts.append(box->text());
        const QString answer = m_answers.size() > 1 ? m_answers.takeFirst() : m_answers.value(0, QStringLiteral("OK"));
        QPushButton *button = box->findChild<QPushButton *>(answer);
        if (!button)
            button = box->findChild<QPushButton *>(QStringLiteral("OK"));
        if (button)
            button->click();
        else
            box->reject();
    }

    QStringList m_answers;
    QStringList m_texts;
    QTimer m_timer;
};
