/*
 * Typed settings over the program's INI files. Each key from chiavi.def carries its file, section,
 * name, delivered value and an optional value for missing. The leggi overloads all pass through
 * leggiTesto, which runs INIread on the file matched without regard to case, then turn the text
 * into a number or a yes/no through valoreNumerico. The scrivi overloads turn the value into text
 * and pass through scriviTesto to INIwrite. Any failure message goes to the callback given at
 * construction, when there is one.
 */
#include "config/impostazioni.h"

#include "config/ini_file.h"

#include <QDir>
#include <QFileInfo>

namespace {

// The same chiavi.def entries that build the typed handles in chiavi, expanded here to their plain
// Chiave in file order, so a key added there is in the catalogue too.
constexpr Chiave kCatalogo[] = {
#define CHIAVE_SE_MANCA(Tipo, Nome, File, Sezione, NomeChiave, Valore, SeManca) chiavi::Nome.chiave,
#define CHIAVE(Tipo, Nome, File, Sezione, NomeChiave, Valore) chiavi::Nome.chiave,
#include "config/chiavi.def"
#undef CHIAVE
#undef CHIAVE_SE_MANCA
};

// The files fileIllegibili checks; a FileConfig value left out of this list is never checked.
constexpr FileConfig kTuttiIFile[] = {FileConfig::Config,      FileConfig::ConfigNew,
                                      FileConfig::ConfigPosta, FileConfig::PrintS,
                                      FileConfig::ProgFat,     FileConfig::TestoDaAggiungere};

}  // namespace

QString nomeFileConfig(FileConfig file) {
    switch (file) {
        case FileConfig::Config:
            return QStringLiteral("Config.ini");
        case FileConfig::ConfigNew:
            return QStringLiteral("Config_new.ini");
        case FileConfig::ConfigPosta:
            return QStringLiteral("Config_posta.ini");
        case FileConfig::PrintS:
            return QStringLiteral("PRINT_S.INI");
        case FileConfig::ProgFat:
            return QStringLiteral("Prog_Fat.ini");
        case FileConfig::TestoDaAggiungere:
            return QStringLiteral("Testo_da_aggiungere.ini");
    }
    // Reached only for a value outside the enum.
    return QString();
}

std::span<const Chiave> catalogoChiavi() {
    return kCatalogo;
}

// The digits are blue, green, red from the high byte down. "&H404000" gives bgr 0x404000: red 0x00
// moves to the top, green 0x40 stays, blue 0x40 moves to the bottom, so the result is 0x004040.
// "&H" alone, non-hex digits and anything above 0xFFFFFF give nothing.
std::optional<quint32> coloreRgb(const QString& testo) {
    const QString t = testo.trimmed();
    if (!t.startsWith(QStringLiteral("&H"), Qt::CaseInsensitive)) return std::nullopt;
    bool ok = false;
    const quint32 bgr = t.mid(2).toUInt(&ok, 16);
    if (!ok || bgr > 0xFFFFFF) return std::nullopt;
    return ((bgr & 0xFF) << 16) | (bgr & 0xFF00) | ((bgr >> 16) & 0xFF);
}

// An optional sign, then digits up to the first non-digit: " -12abc" gives -12, while "abc", "-"
// and "" give 0. A run that passes the int maximum gives 0, so "-2147483648" reads as 0 too.
int valoreNumerico(const QString& testo) {
    const QString t = testo.trimmed();
    qsizetype i = 0;
    bool negativo = false;
    if (i < t.size() && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+'))) {
        negativo = t[i] == QLatin1Char('-');
        ++i;
    }
    qint64 valore = 0;
    for (; i < t.size() && t[i] >= QLatin1Char('0') && t[i] <= QLatin1Char('9'); ++i) {
        valore = valore * 10 + (t[i].unicode() - '0');
        if (valore > std::numeric_limits<int>::max()) return 0;
    }
    return static_cast<int>(negativo ? -valore : valore);
}

Impostazioni::Impostazioni(QString cartellaProgramma, SegnalaErrore segnala)
    : m_cartella(std::move(cartellaProgramma)), m_segnala(std::move(segnala)) {}

QString Impostazioni::percorsoFile(FileConfig file) const {
    return percorsoInCartella(m_cartella, nomeFileConfig(file));
}

// On a read failure INIread returns the empty text, so the caller sees the same value as for a
// missing key; only the callback tells the two apart.
QString Impostazioni::leggiTesto(const Chiave& k) const {
    QString errore;
    const QString valore =
        INIread(percorsoFile(k.file), QString::fromUtf8(k.sezione), QString::fromUtf8(k.nome), &errore);
    if (!errore.isEmpty() && m_segnala) m_segnala(errore);
    return valore;
}

bool Impostazioni::scriviTesto(const Chiave& k, const QString& valore) const {
    QString errore;
    const bool fatto = INIwrite(percorsoFile(k.file), QString::fromUtf8(k.sezione), QString::fromUtf8(k.nome),
                                valore, &errore);
    if (!fatto && m_segnala) m_segnala(errore);
    return fatto;
}

namespace {

// A value that is empty or only blanks is replaced by the key's own value for missing, when it has
// one; otherwise it stays as read.
QString oSeManca(const Chiave& k, const QString& letto) {
    return k.seManca && letto.trimmed().isEmpty() ? QString::fromUtf8(k.seManca) : letto;
}

}  // namespace

// Any non-zero leading number is yes: "2" is true, while "si" reads as 0 and so as false. A blank
// value reads through seManca first.
bool Impostazioni::leggi(const ChiaveSiNo& k) const {
    return valoreNumerico(oSeManca(k.chiave, leggiTesto(k.chiave))) != 0;
}

int Impostazioni::leggi(const ChiaveNumero& k) const {
    return valoreNumerico(oSeManca(k.chiave, leggiTesto(k.chiave)));
}

// Text keys never use seManca: a missing value reads as the empty text.
QString Impostazioni::leggi(const ChiaveTesto& k) const {
    return leggiTesto(k.chiave);
}

// Written as "1"/"0", which valoreNumerico reads back as true/false.
bool Impostazioni::scrivi(const ChiaveSiNo& k, bool valore) const {
    return scriviTesto(k.chiave, valore ? QStringLiteral("1") : QStringLiteral("0"));
}

bool Impostazioni::scrivi(const ChiaveNumero& k, int valore) const {
    return scriviTesto(k.chiave, QString::number(valore));
}

bool Impostazioni::scrivi(const ChiaveTesto& k, const QString& valore) const {
    return scriviTesto(k.chiave, valore);
}

// A value read as empty, whether missing or set to "", gets its delivered value. The first write
// that fails stops the loop, leaving the keys after it untouched. Reading a key whose file is
// missing creates that file empty.
bool Impostazioni::completaConValoriConsegnati() const {
    for (const Chiave& k : kCatalogo) {
        if (!leggiTesto(k).isEmpty()) continue;
        if (!scriviTesto(k, QString::fromUtf8(k.consegnato))) return false;
    }
    return true;
}

// A file that does not exist is skipped, not reported. The others are read with the same size
// limit the settings reader uses.
QStringList Impostazioni::fileIllegibili() const {
    QStringList messaggi;
    for (FileConfig file : kTuttiIFile) {
        const QString percorso = percorsoFile(file);
        if (!QFileInfo::exists(percorso)) continue;
        QString contenuto, errore;
        if (!leggiFileDiTesto(percorso, &contenuto, &errore)) messaggi << errore;
    }
    return messaggi;
}
