#pragma once
// Records every message box and answers it: with queued answers first, then the default button.
#include "platform/core/Messages.h"
#include <QList>
#include <QStringList>

class MessageRecorder {
public:
    MessageRecorder();   // installs itself as the Messages handler
    ~MessageRecorder();  // puts the previous handler back
    static MessageRecorder *instance();

    void answer(Messages::Button b) { m_answers.append(b); }
    QList<Messages::Message> messages() const { return m_messages; }
    QStringList texts() const;
    QString last() const { return m_messages.isEmpty() ? QString() : m_messages.last().text; }
    void clear() { m_messages.clear(); m_answers.clear(); }

private:
    Messages::Handler m_previous;
    QList<Messages::Message> m_messages;
    QList<Messages::Button> m_answers;
};

// The recorder TestDb::fresh() installed.
inline MessageRecorder &recorder() { return *MessageRecorder::instance(); }
