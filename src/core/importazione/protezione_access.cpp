#include "importazione/protezione_access.h"

#include <array>

namespace importazione {

namespace {

constexpr int kInizioNascosto = 0x18;
constexpr int kChiave = 0x3e;
constexpr int kPassword = 0x42;

bool jet3(const QByteArray& pagina) { return pagina.size() > 0x14 && pagina.at(0x14) == 0; }

// The obfuscation is RC4 with a key every Access file shares; it protects
// nothing, so a few lines here read it (no cryptographic library offers RC4 any more).
QByteArray rc4(const QByteArray& dati, const std::array<unsigned char, 4>& chiave) {
    std::array<unsigned char, 256> s{};
    for (int i = 0; i < 256; ++i) s[size_t(i)] = static_cast<unsigned char>(i);
    for (int i = 0, j = 0; i < 256; ++i) {
        j = (j + s[size_t(i)] + chiave[size_t(i) % chiave.size()]) & 0xff;
        std::swap(s[size_t(i)], s[size_t(j)]);
    }
    QByteArray uscita = dati;
    for (int n = 0, i = 0, j = 0; n < dati.size(); ++n) {
        i = (i + 1) & 0xff;
        j = (j + s[size_t(i)]) & 0xff;
        std::swap(s[size_t(i)], s[size_t(j)]);
        uscita[n] = static_cast<char>(static_cast<unsigned char>(dati.at(n)) ^ s[(s[size_t(i)] + s[size_t(j)]) & 0xff]);
    }
    return uscita;
}

}  // namespace

QByteArray intestazioneInChiaro(const QByteArray& primaPagina) {
    const int quanti = jet3(primaPagina) ? 126 : 128;
    if (primaPagina.size() < kInizioNascosto + quanti) return primaPagina;
    QByteArray pagina = primaPagina;
    pagina.replace(kInizioNascosto, quanti, rc4(primaPagina.mid(kInizioNascosto, quanti), {0xC7, 0xDA, 0x39, 0x6B}));
    return pagina;
}

ProtezioneAccess leggiProtezioneAccess(const QByteArray& primaPagina) {
    const QByteArray pagina = intestazioneInChiaro(primaPagina);
    ProtezioneAccess protezione;
    if (pagina.size() < kPassword + 40) return protezione;
    protezione.cifrato = pagina.mid(kChiave, 4) != QByteArray(4, '\0');
    if (jet3(pagina)) {
        // Jet 3: 20 bytes, all zero without a password
        protezione.password = pagina.mid(kPassword, 20) != QByteArray(20, '\0');
    } else {
        // Jet 4 and later: 20 UCS-2 characters under a 4-byte mask drawn from the
        // creation date; no password leaves just the mask, repeated ten times
        const QByteArray campo = pagina.mid(kPassword, 40);
        protezione.password = campo != campo.left(4).repeated(10);
    }
    return protezione;
}

}  // namespace importazione
