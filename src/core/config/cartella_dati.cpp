/*
 * Reads and writes the small text files that locate the data folder (percorso.txt in the program
 * folder) and name the program and company (nome.txt in the data folder). It also builds paths
 * inside the data folder. Folders are kept with forward slashes and a trailing slash, so file
 * names can be appended directly. Both reads pass kMassimoRighe as the size limit to
 * leggiFileDiTesto.
 */
#include "config/cartella_dati.h"

#include "config/ini_file.h"

#include <QDir>
#include <QFileInfo>

namespace cartella_dati {
namespace {

// percorso.txt and nome.txt hold a line or two: anything bigger is not theirs.
constexpr qint64 kMassimoRighe = 4096;

// Takes only the first line and drops a trailing '\r', so files written with "\r\n" read the same
// as those with '\n'.
QString primaRiga(const QString& testo) {
    const qsizetype fine = testo.indexOf(QLatin1Char('\n'));
    QString riga = fine < 0 ? testo : testo.left(fine);
    if (riga.endsWith(QLatin1Char('\r'))) riga.chop(1);
    return riga;
}

}  // namespace

QString conSeparatore(const QString& cartella) {
    // An empty folder stays empty instead of becoming "/".
    if (cartella.isEmpty() || cartella.endsWith(QLatin1Char('/'))) return cartella;
    return cartella + QLatin1Char('/');
}

QString daSceltaCartella(const QString& scelta) {
    return conSeparatore(QDir::fromNativeSeparators(scelta));
}

Percorso leggiPercorso(const QString& cartellaProgramma, QString* errore) {
    const QString file = percorsoInCartella(cartellaProgramma, QStringLiteral("percorso.txt"));
    // A missing file gives a default Percorso, which differs from the Illeggibile result for a
    // file that exists but cannot be read.
    if (!QFileInfo::exists(file)) return {};
    QString contenuto;
    if (!leggiFileDiTesto(file, &contenuto, errore, kMassimoRighe)) return {Percorso::Stato::Illeggibile, {}};
    const QString riga = primaRiga(contenuto).trimmed();
    // The kAppPath word, in any case, means the program's own folder.
    if (riga.compare(QLatin1String(kAppPath), Qt::CaseInsensitive) == 0)
        return {Percorso::Stato::Letto, conSeparatore(cartellaProgramma)};
    return {Percorso::Stato::Letto, conSeparatore(QDir::fromNativeSeparators(riga))};
}

bool salvaPercorso(const QString& cartellaProgramma, const QString& cartella, QString* errore) {
    // Written with "\r\n", which primaRiga strips again on reading.
    return scriviFileDiTesto(percorsoInCartella(cartellaProgramma, QStringLiteral("percorso.txt")),
                             cartella + QStringLiteral("\r\n"), errore);
}

std::optional<NomeProgramma> leggiNome(const QString& cartellaDati, QString* errore) {
    QString contenuto;
    if (!leggiFileDiTesto(percorsoInCartella(cartellaDati, QStringLiteral("nome.txt")), &contenuto, errore,
                          kMassimoRighe))
        return std::nullopt;
    QStringList righe = contenuto.split(QLatin1Char('\n'));
    for (QString& r : righe)
        if (r.endsWith(QLatin1Char('\r'))) r.chop(1);
    NomeProgramma nome;
    // value() gives an empty string for a missing line, so a one-line file yields an empty ditta.
    nome.titolo = righe.value(0);
    nome.ditta = righe.value(1);
    return nome;
}

bool salvaNome(const QString& cartellaDati, const NomeProgramma& nome, QString* errore) {
    return scriviFileDiTesto(percorsoInCartella(cartellaDati, QStringLiteral("nome.txt")),
                             nome.titolo + QStringLiteral("\r\n") + nome.ditta + QStringLiteral("\r\n"),
                             errore);
}

QString dittaAbbreviata(const QString& ditta) {
    // A longer name becomes its first 30 characters plus five dots, 35 characters in all.
    if (ditta.size() <= 30) return ditta;
    return ditta.left(30) + QStringLiteral(".....");
}

QString fileDatabase(const QString& cartellaDati) {
    // Plain concatenation, which relies on cartellaDati already ending with '/' as conSeparatore
    // makes it.
    return cartellaDati + QLatin1String(kFileDatabase);
}

QString percorsoOpzioni(const QString& cartellaDati) {
    return percorsoInCartella(cartellaDati, QStringLiteral("opzioni.ini"));
}

}  // namespace cartella_dati
