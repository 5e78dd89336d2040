/*
 * Hashes and checks passwords with libsodium's string-format password functions, and checks the
 * first and last characters of a new password. libsodium is initialised once, on first use, under
 * std::call_once. If that fails, hashing returns empty and verification returns false. The work
 * cost of new hashes is a process-wide atomic that impostaCosto sets and each hash reads.
 */
#include "shell/credenziali.h"

#include <QList>

#include <sodium.h>

#include <QByteArray>
#include <atomic>
#include <mutex>

namespace credenziali {
namespace {

bool inizializza() {
    static std::once_flag fatto;
    static bool pronto = false;
    // call_once makes concurrent first calls wait for a single sodium_init. A negative result
    // leaves the library unusable for the rest of the process.
    std::call_once(fatto, [] { pronto = sodium_init() >= 0; });
    return pronto;
}

std::atomic<Costo> g_costo = Costo::Interattivo;

}  // namespace

void impostaCosto(Costo costo) {
    g_costo = costo;
}

QString hashPassword(const QString& password) {
    if (!inizializza()) return QString();
    QByteArray chiaro = password.toUtf8();
    char risultato[crypto_pwhash_STRBYTES];
    const bool minimo = g_costo == Costo::Minimo;
    const int esito =
        crypto_pwhash_str(risultato, chiaro.constData(), static_cast<unsigned long long>(chiaro.size()),
                          minimo ? crypto_pwhash_OPSLIMIT_MIN : crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          minimo ? crypto_pwhash_MEMLIMIT_MIN : crypto_pwhash_MEMLIMIT_INTERACTIVE);
    // The plaintext copy is wiped whether hashing succeeded or not.
    sodium_memzero(chiaro.data(), static_cast<size_t>(chiaro.size()));
    if (esito != 0) return QString();
    // crypto_pwhash_str writes a NUL-terminated ASCII string that carries the algorithm,
    // parameters and salt, so Latin-1 reads it unchanged.
    return QString::fromLatin1(risultato);
}

QString problemaNuovaPassword(const QString& password) {
    // Code points, not UTF-16 units, so a character outside the Basic Multilingual Plane at either
    // end is judged whole.
    const QList<uint> punti = password.toUcs4();
    // An empty password raises no problem here.
    if (punti.isEmpty()) return QString();
    for (const uint bordo : {punti.front(), punti.back()}) {
        if (QChar::isSpace(bordo))
            return QStringLiteral("LA PASSWORD NON PUO' INIZIARE O FINIRE CON UNO SPAZIO.");
        // a zero-width space, a joiner, a byte-order mark, a control: typed or pasted, never seen
        const QChar::Category tipo = QChar::category(bordo);
        if (tipo == QChar::Other_Format || tipo == QChar::Other_Control)
            return QStringLiteral("LA PASSWORD NON PUO' INIZIARE O FINIRE CON UN CARATTERE INVISIBILE.");
    }
    return QString();
}

bool verificaPassword(const QString& hash, const QString& password) {
    if (hash.isEmpty() || !inizializza()) return false;
    const QByteArray h = hash.toLatin1();
    QByteArray chiaro = password.toUtf8();
    const bool giusta = crypto_pwhash_str_verify(h.constData(), chiaro.constData(),
                                                 static_cast<unsigned long long>(chiaro.size())) == 0;
    // The plaintext copy is wiped before the answer is returned, whatever the answer is.
    sodium_memzero(chiaro.data(), static_cast<size_t>(chiaro.size()));
    return giusta;
}

}  // namespace credenziali
