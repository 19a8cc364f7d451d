#pragma once

#include <QString>
#include <optional>
#include <utility>
#include <variant>

namespace qv {

// Why an action stopped before writing anything: the exact message to show and the field to
// focus (a name the window maps to its control; empty when there is none).
// A silent refusal is the answer of an action whose right the user holds as "否": nothing is
// shown, as if the menu item had not been used.
struct Refusal {
    QString message;
    QString field;
    bool silent = false;

    static Refusal notAllowed() { return Refusal{QString(), QString(), true}; }
};

// What every core function that can refuse returns: its value, or the refusal. Engine
// failures are not refusals; they are thrown as DbError.
template <typename T>
class [[nodiscard]] Result {
public:
    Result(T value) : v_(std::move(value)) {}
    Result(Refusal refusal) : v_(std::move(refusal)) {}

    bool ok() const { return v_.index() == 0; }
    explicit operator bool() const { return ok(); }
    // A refusal with a message to show / one that shows nothing.
    bool refused() const { return !ok() && !refusal().silent; }
    bool notAllowed() const { return !ok() && refusal().silent; }

    const T &value() const { return std::get<0>(v_); }
    T &value() { return std::get<0>(v_); }
    const T &operator*() const { return value(); }
    T &operator*() { return value(); }
    const T *operator->() const { return &value(); }
    T *operator->() { return &value(); }
    T valueOr(T fallback) const { return ok() ? value() : std::move(fallback); }
    const Refusal &refusal() const { return std::get<1>(v_); }

private:
    std::variant<T, Refusal> v_;
};

// An action with nothing to hand back: done, or refused.
template <>
class [[nodiscard]] Result<void> {
public:
    Result() = default;
    Result(Refusal refusal) : r_(std::move(refusal)) {}

    bool ok() const { return !r_; }
    explicit operator bool() const { return ok(); }
    bool refused() const { return r_ && !r_->silent; }
    bool notAllowed() const { return r_ && r_->silent; }
    const Refusal &refusal() const { return *r_; }

private:
    std::optional<Refusal> r_;
};

using Done = Result<void>;

// The fixed forms of refusal messages.
inline QString mustNotBeEmpty(const QString &fieldName)
{
    return fieldName + QStringLiteral(" 不能为空，请重新录入！");
}
inline QString alreadyExists(const QString &fieldName)
{
    return fieldName + QStringLiteral(" 已存在，请重新录入！");
}
inline QString notANumber(const QString &fieldName)
{
    return fieldName + QStringLiteral(" 必须是数字，请重新录入！");
}
inline QString outOfRange(const QString &fieldName)
{
    return fieldName + QStringLiteral(" 超出范围，请重新录入！");
}
// "恭喜！恭喜！ {object} 保存成功！", the message of a save that is not part of continuous entry.
inline QString savedMessage(const QString &object)
{
    return QStringLiteral("恭喜！恭喜！ ") + object + QStringLiteral(" 保存成功！");
}

} // namespace qv
