#include "app/passwords.h"

#include "db/dberror.h"

#include <sodium.h>

namespace qv {

namespace {

const QString Prefix = QStringLiteral("$argon2id$");

// The work each hash costs: two passes over 19 MiB, the common minimum for Argon2id (a login
// waits a few hundredths of a second; a stolen file costs as much per guess).
constexpr unsigned long long OpsLimit = 2;
constexpr size_t MemLimit = size_t(19) * 1024 * 1024;

void ready()
{
    static const bool ok = sodium_init() >= 0;
    if (!ok)
        throw DbError(QStringLiteral("无法初始化密码模块"));
}

} // namespace

bool isPasswordHash(const QString &stored) { return stored.startsWith(Prefix); }

QString hashPassword(const QString &password)
{
    ready();
    const QByteArray clear = password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, clear.constData(), size_t(clear.size()), OpsLimit, MemLimit) != 0)
        throw DbError(QStringLiteral("内存不足，无法保存密码"));
    return QString::fromLatin1(out);
}

bool passwordMatches(const QString &stored, const QString &typed)
{
    if (!isPasswordHash(stored))
        return stored == typed;
    ready();
    const QByteArray hash = stored.toLatin1();
    const QByteArray clear = typed.toUtf8();
    return crypto_pwhash_str_verify(hash.constData(), clear.constData(), size_t(clear.size())) == 0;
}

} // namespace qv
