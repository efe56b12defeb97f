/*
 * Installs a Messages handler that records each message and answers with the next queued button,
 * or with the message's default once the queue is empty.
 */
#include "support/MessageRecorder.h"

namespace {
MessageRecorder *g_instance = nullptr;
}

MessageRecorder::MessageRecorder()
{
    m_previous = Messages::setHandler([this](const Messages::Message &m) {
        m_messages.append(m);
        return m_answers.isEmpty() ? m.defaultButton : m_answers.takeFirst();
    });
    g_instance = this;
}

MessageRecorder::~MessageRecorder()
{
    Messages::setHandler(std::move(m_previous));
    // Clears the global only if it still points here.
    if (g_instance == this) { g_instance = nullptr; }
}

MessageRecorder *MessageRecorder::instance() { return g_instance; }

QStringList MessageRecorder::texts() const
{
    QStringList out;
    for (const auto &m : m_messages) { out << m.text; }
    return out;
}
