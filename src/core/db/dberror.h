#pragma once

#include <QString>
#include <stdexcept>

namespace qv {

// An error reported by the database engine (or a file that is not ours). It stops the
// current action; the window shows the engine's message in the standard error box.
class DbError : public std::runtime_error {
public:
    // What the person can do about it, where that differs from reading the message.
    enum class Cause { Other, LoginRefused };
    explicit DbError(const QString &message, Cause cause = Cause::Other)
        : std::runtime_error(message.toStdString()), message_(message), cause_(cause) {}
    const QString &message() const { return message_; }
    Cause cause() const { return cause_; }

private:
    QString message_;
    Cause cause_ = Cause::Other;
};

} // namespace qv
