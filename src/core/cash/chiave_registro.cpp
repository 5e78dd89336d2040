/*
 * Seals a secret, together with an archive name, under a passphrase into a five-line text file,
 * and opens that file again. sigilla derives a key with Argon2id from the passphrase and a random
 * salt, then encrypts the name and the hex secret with secretbox. It writes the header, the cost
 * limits, and the salt, nonce and ciphertext in Base64. apri reads those lines back, checks the
 * limits and sizes, derives the same key and decrypts.
 */
#include "cash/chiave_registro.h"

#include <sodium.h>

#include <QList>

namespace chiave_registro {
namespace {

const QByteArray kIntestazione = QByteArrayLiteral("AUTORIMESSA-CHIAVE-REGISTRO 1");
constexpr int kLunghezzaMinima = 10;
// what a file may ask of the stretching: a file forged to exhaust the desk is refused
constexpr unsigned long long kPassaggiMassimi = 10;
// A 1 GiB cap on the memory a file may ask for.
constexpr size_t kMemoriaMassima = size_t(1) << 30;

struct Parametri {
    // The cost used when sealing; apri replaces both values with the ones written in the file.
    unsigned long long passaggi = crypto_pwhash_OPSLIMIT_MODERATE;
    size_t memoria = crypto_pwhash_MEMLIMIT_MODERATE;
};

bool derivaChiave(unsigned char (&chiave)[crypto_secretbox_KEYBYTES], const QString& passphrase,
                  const QByteArray& sale, const Parametri& p) {
    const QByteArray testo = passphrase.toUtf8();
    // crypto_pwhash returns 0 on success and can fail when the memory asked for cannot be
    // obtained.
    const bool ok = crypto_pwhash(chiave, sizeof chiave, testo.constData(), quint64(testo.size()),
                                  reinterpret_cast<const unsigned char*>(sale.constData()), p.passaggi,
                                  p.memoria, crypto_pwhash_ALG_ARGON2ID13) == 0;
    return ok;
}

}  // namespace

QString problemaPassphrase(const QString& passphrase) {
    if (passphrase.size() < kLunghezzaMinima)
        return QStringLiteral("La frase segreta deve avere almeno %1 caratteri.").arg(kLunghezzaMinima);
    return QString();
}

QByteArray sigilla(const QByteArray& segreto, const QString& archivio, const QString& passphrase) {
    // A failed init or an empty secret gives an empty QByteArray, the same result as a failed
    // derivation.
    if (sodium_init() < 0 || segreto.isEmpty()) return QByteArray();
    const Parametri p;
    // A fresh random salt and nonce on each call, so sealing the same secret twice gives different
    // files.
    QByteArray sale(crypto_pwhash_SALTBYTES, '\0');
    randombytes_buf(sale.data(), size_t(sale.size()));
    QByteArray nonce(crypto_secretbox_NONCEBYTES, '\0');
    randombytes_buf(nonce.data(), size_t(nonce.size()));
    unsigned char chiave[crypto_secretbox_KEYBYTES];
    if (!derivaChiave(chiave, passphrase, sale, p)) return QByteArray();
    // Hex digits never include a newline, which is why apri can split name from secret at the last
    // one.
    const QByteArray chiaro = archivio.toUtf8() + '\n' + segreto.toHex();
    // secretbox_easy puts the MAC in front, so the output is MACBYTES longer than the plaintext.
    QByteArray cifrato(int(crypto_secretbox_MACBYTES) + chiaro.size(), '\0');
    crypto_secretbox_easy(reinterpret_cast<unsigned char*>(cifrato.data()),
                          reinterpret_cast<const unsigned char*>(chiaro.constData()), quint64(chiaro.size()),
                          reinterpret_cast<const unsigned char*>(nonce.constData()), chiave);
    sodium_memzero(chiave, sizeof chiave);
    // Five lines: header, "passes memory", salt, nonce, ciphertext.
    return kIntestazione + '\n' + QByteArray::number(p.passaggi) + ' ' +
           QByteArray::number(quint64(p.memoria)) + '\n' + sale.toBase64() + '\n' + nonce.toBase64() + '\n' +
           cifrato.toBase64() + '\n';
}

Apertura apri(const QByteArray& contenuto, const QString& passphrase) {
    Apertura esito;
    if (sodium_init() < 0) return esito;
    // trimmed() lets surrounding whitespace pass, while the content must still split into exactly
    // five lines.
    const QList<QByteArray> righe = contenuto.trimmed().split('\n');
    if (righe.size() != 5 || righe[0].trimmed() != kIntestazione) return esito;
    const QList<QByteArray> limiti = righe[1].trimmed().split(' ');
    if (limiti.size() != 2) return esito;
    bool ok1 = false, ok2 = false;
    Parametri p;
    p.passaggi = limiti[0].toULongLong(&ok1);
    p.memoria = size_t(limiti[1].toULongLong(&ok2));
    const QByteArray sale = QByteArray::fromBase64(righe[2].trimmed());
    const QByteArray nonce = QByteArray::fromBase64(righe[3].trimmed());
    const QByteArray cifrato = QByteArray::fromBase64(righe[4].trimmed());
    // Costs outside these bounds are refused before any key stretching. The ciphertext must also
    // be longer than the MAC alone.
    if (!ok1 || !ok2 || p.passaggi < crypto_pwhash_OPSLIMIT_MIN || p.passaggi > kPassaggiMassimi ||
        p.memoria < crypto_pwhash_MEMLIMIT_MIN || p.memoria > kMemoriaMassima ||
        sale.size() != int(crypto_pwhash_SALTBYTES) || nonce.size() != int(crypto_secretbox_NONCEBYTES) ||
        cifrato.size() <= int(crypto_secretbox_MACBYTES))
        return esito;
    unsigned char chiave[crypto_secretbox_KEYBYTES];
    if (!derivaChiave(chiave, passphrase, sale, p)) return esito;
    QByteArray chiaro(cifrato.size() - int(crypto_secretbox_MACBYTES), '\0');
    const bool aperto =
        crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(chiaro.data()),
                                   reinterpret_cast<const unsigned char*>(cifrato.constData()),
                                   quint64(cifrato.size()),
                                   reinterpret_cast<const unsigned char*>(nonce.constData()), chiave) == 0;
    sodium_memzero(chiave, sizeof chiave);
    // Only a failed decryption is reported as PassphraseErrata, whether the passphrase is wrong or
    // the file was changed. Every other early return leaves esito as it was first built.
    if (!aperto) {
        esito.errore = Errore::PassphraseErrata;
        return esito;
    }
    // The last newline is used because the archive name may contain newlines itself.
    const int a_capo = chiaro.lastIndexOf('\n');
    if (a_capo < 0) return esito;
    Aperta a{QByteArray::fromHex(chiaro.mid(a_capo + 1)), QString::fromUtf8(chiaro.left(a_capo))};
    // The decrypted buffer is wiped once the secret and the name have been decoded out of it.
    sodium_memzero(chiaro.data(), size_t(chiaro.size()));
    // Only a 32-byte secret is accepted, and any other length fails like a malformed file.
    if (a.segreto.size() != 32) return esito;
    esito.chiave = a;
    return esito;
}

}  // namespace chiave_registro
