/*
 * Builds the journal's keyed values with libsodium's HMAC-SHA-256, each a hex digest under the
 * archive's secret of a message whose form marks its use: link, secret check or verified-point
 * seal. nuovoSegreto makes the 32-byte secret; the last two functions only format a hash for
 * paper.
 */
#include "cash/firma_registro.h"

#include <sodium.h>

#include <QLocale>

namespace firma_registro {

namespace {

// Streams key and text through an incremental HMAC state; the 32-byte digest comes back as 64
// lowercase hex characters.
QString hmac(const QByteArray& segreto, const QByteArray& testo) {
    unsigned char risultato[crypto_auth_hmacsha256_BYTES];
    crypto_auth_hmacsha256_state stato;
    crypto_auth_hmacsha256_init(&stato, reinterpret_cast<const unsigned char*>(segreto.constData()),
                                size_t(segreto.size()));
    crypto_auth_hmacsha256_update(&stato, reinterpret_cast<const unsigned char*>(testo.constData()),
                                  quint64(testo.size()));
    crypto_auth_hmacsha256_final(&stato, risultato);
    return QString::fromLatin1(
        QByteArray(reinterpret_cast<const char*>(risultato), sizeof risultato).toHex());
}

}  // namespace

QByteArray nuovoSegreto() {
    // Empty when libsodium cannot initialise, since randombytes_buf needs it; callers must treat
    // an empty secret as failure.
    if (sodium_init() < 0) return QByteArray();
    QByteArray s(32, '\0');
    randombytes_buf(s.data(), size_t(s.size()));
    return s;
}

QString firma(const QByteArray& segreto, const QString& impronta, const QString& firmaPrecedente) {
    // both are hex of fixed length (or empty before the first link): no separator is ambiguous
    return hmac(segreto, impronta.toLatin1() + '|' + firmaPrecedente.toLatin1());
}

QString controllo(const QByteArray& segreto) {
    // A fixed message, so the result depends only on the secret and can be compared to recognise
    // it.
    return hmac(segreto, QByteArrayLiteral("autorimessa: segreto del registro"));
}

QString sigillo(const QByteArray& segreto, qint64 voce, qint64 voci, const QString& impronta) {
    // The "verificata|" prefix keeps a seal's message apart from a link's, which starts with a hex
    // hash.
    return hmac(segreto, QByteArrayLiteral("verificata|") + QByteArray::number(voce) + '|' +
                             QByteArray::number(voci) + '|' + impronta.toLatin1());
}

QString improntaBreve(const QString& impronta) {
    const QString h = impronta.toUpper();
    // Sixteen characters or fewer are shown whole; a 64-character hash becomes its first 8, an
    // ellipsis, and its last 8.
    if (h.size() <= 16) return h;
    return h.left(8) + QChar(0x2026) + h.right(8);
}

QString rigaAncora(qint64 voci, const QString& impronta) {
    // The Italian locale groups thousands with a dot: 1234 prints as "1.234".
    return QStringLiteral("Registro: %1 voci, impronta %2")
        .arg(QLocale(QLocale::Italian, QLocale::Italy).toString(voci), improntaBreve(impronta));
}

}  // namespace firma_registro
