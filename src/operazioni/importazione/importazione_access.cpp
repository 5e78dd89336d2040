/*
 * Imports an old garage archive table by table into the program's archive, or in trial mode only
 * reads it and reports what would be written. importa first refuses a file with none of the
 * distinctive tables and an archive that already holds data. It then walks the schema's tables in
 * precedence order, each through an ImportaTabella, which matches columns by name, converts every
 * value, refuses rows with unreadable values or repeated keys, lists odd ones and sums the money
 * columns. Outside trial mode the whole import is one transaction, committed only after every
 * table is done, no cancellation came and the money totals read equal those written. Resoconto
 * gathers it all for the text report.
 */
#include "importazione/importazione_access.h"

#include "archivio/schema.h"
#include "archivio/transazione.h"
#include "importazione/scrittura_importazione.h"
#include "shell/credenziali.h"
#include "shell/utenti_sql.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <unordered_set>

namespace importazione_access {

namespace {

using namespace importazione;
using schema::Tipo;
namespace scrittura = scrittura_importazione;

// With 12 refused rows, 5 are listed and the report adds "... e altre 7".
constexpr int kPrimi = 5;  // refused rows and odd values listed per table
// A date value equal to this day at 00:00 reads as empty, and the same day with another time is a
// time typed alone.
const QDate kDataVuota(1899, 12, 30);

// Tables the program added after the old one: nothing in the file feeds them.
// The keys of one table seen so far. AutoNumber keys are dense from 1, so a
// bit per number keeps a million-row table in a few hundred kilobytes; the
// rare key far out of that range goes to a set.
class ChiaviViste {
  public:
    // false when the key was already there
    bool aggiungi(qint64 chiave) {
        // Keys in [0, 2^26) go to the bit vector; negative and larger keys go to the set.
        if (chiave >= 0 && chiave < kLimiteBit) {
            const auto i = static_cast<size_t>(chiave);
            // Grows at least by doubling, so keys read in rising order resize rarely: key 1000
            // with 600 bits resizes to max(1001, 1200) = 1200.
            if (i >= m_bit.size()) m_bit.resize(std::max(i + 1, m_bit.size() * 2));
            if (m_bit[i]) return false;
            m_bit[i] = true;
            return true;
        }
        return m_altre.insert(chiave).second;
    }

  private:
    static constexpr qint64 kLimiteBit = qint64(1) << 26;  // 8 MB at most
    std::vector<bool> m_bit;
    std::unordered_set<qint64> m_altre;
};

// Looked up with lower-cased names, so the entries are written in lower case, as kConsegnate's
// are.
const QSet<QString> kSoloDelProgramma = {"pagamenti_sosta",       "registro_operazioni", "contatori_fatture",
                                         "numeri_fatture_emessi", "word_processor",      "movimenti_contanti",
                                         "catena_registro"};
// Filled when the archive was made (settings, the first administrator): the file's rows replace them.
const QSet<QString> kConsegnate = {
    "festivita", "lista_azioni",   "num_fatture",           "parametri",
    "password",  "settaggi_fissi", "ragione_sociale_ditta", "tariffe_parcheggio"};
// Without any of these the file is not a garage's archive.
const QStringList kTabelleDistintive = {"Auto", "Cliente", "Mezzo", "cassa", "Password"};

// Read before what refers to them, so the references can be checked.
int precedenza(const QString& tabella) {
    // Lower comes first, and unlisted tables get 5. Auto, at 9, comes after the cash periods and
    // conventions its references are checked against. The stable sort keeps the schema's order
    // among equal ranks.
    static const QHash<QString, int> ordine = {
        {"password", 0}, {"cassa", 1}, {"le_convenzioni", 2}, {"auto", 9}};
    return ordine.value(tabella.toLower(), 5);
}

// sql is the value to write; rifiuto refuses the whole row; segnalazione keeps the row but lists
// it in the report.
struct Valore {
    QVariant sql;
    QString rifiuto;
    QString segnalazione;
};

// Text for the report. A double is shown with 17 significant digits so its exact value is visible,
// and text is shown inside «».
QString mostra(const ValoreAccess& v) {
    return std::visit(
        [](const auto& x) -> QString {
            using T = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<T, std::monostate>)
                return QStringLiteral("vuoto");
            else if constexpr (std::is_same_v<T, bool>)
                return x ? QStringLiteral("Sì") : QStringLiteral("No");
            else if constexpr (std::is_same_v<T, qint64>)
                return QString::number(x);
            else if constexpr (std::is_same_v<T, Importo>)
                return x.formatoMigliaia();
            else if constexpr (std::is_same_v<T, double>)
                return QString::number(x, 'g', 17);
            else if constexpr (std::is_same_v<T, DataOraAccess>)
                return x.giorno.isValid() ? x.giorno.toString(QStringLiteral("dd/MM/yyyy")) +
                                                QLatin1Char(' ') + x.ora.toString(QStringLiteral("HH:mm:ss"))
                                          : QStringLiteral("data fuori dal calendario");
            else
                return QStringLiteral("«%1»").arg(x);
        },
        v);
}

Valore intero(const ValoreAccess& v) {
    // An empty value becomes a typed null, written as NULL. A refusal instead leaves sql as an
    // invalid QVariant.
    if (std::holds_alternative<std::monostate>(v)) return {QVariant(QMetaType(QMetaType::LongLong)), {}, {}};
    if (const auto* n = std::get_if<qint64>(&v)) return {*n, {}, {}};
    // Yes becomes -1 and No 0, the same as testo writes them.
    if (const auto* b = std::get_if<bool>(&v)) return {qint64(*b ? -1 : 0), {}, {}};
    // A double is taken only when whole and below 9e15, within the range where a double holds
    // every integer exactly: 12.0 gives 12, while 12.5 is refused.
    if (const auto* d = std::get_if<double>(&v); d && *d == std::trunc(*d) && std::fabs(*d) < 9e15)
        return {qint64(*d), {}, {}};
    // Text is read after trimming, so " 42 " gives 42, and blank text counts as empty.
    if (const auto* t = std::get_if<QString>(&v)) {
        if (t->trimmed().isEmpty()) return {QVariant(QMetaType(QMetaType::LongLong)), {}, {}};
        bool ok = false;
        const qint64 n = t->trimmed().toLongLong(&ok);
        if (ok) return {n, {}, {}};
    }
    return {{}, QStringLiteral("non è un numero intero: %1").arg(mostra(v)), {}};
}

// letto receives the amount for the money totals, and it is set on every path except a refusal.
// The archive gets ten-thousandths of a euro. An integer is taken as whole euros: 12 is 12,0000. A
// double goes through text with four decimals and a comma: 3.14159 becomes "3,1416". A bool or
// date value leaves letto empty and is refused.
Valore importo(const ValoreAccess& v, std::optional<Importo>& letto) {
    if (std::holds_alternative<std::monostate>(v)) {
        letto = Importo();
        // An empty amount is written and counted as 0, with a note.
        return {qint64(0), {}, QStringLiteral("importo vuoto, scritto 0")};
    }
    if (const auto* i = std::get_if<Importo>(&v))
        letto = *i;
    else if (const auto* n = std::get_if<qint64>(&v))
        letto = Importo::daEuro(*n);
    else if (const auto* d = std::get_if<double>(&v))
        letto = Importo::daTesto(QString::number(*d, 'f', 4).replace(QLatin1Char('.'), QLatin1Char(',')));
    else if (const auto* t = std::get_if<QString>(&v))
        letto = t->trimmed().isEmpty() ? std::optional(Importo()) : Importo::daTesto(t->trimmed());
    if (!letto) return {{}, QStringLiteral("importo illeggibile: %1").arg(mostra(v)), {}};
    QString nota;
    // A negative amount is kept as it is and only noted.
    if (*letto < Importo()) nota = QStringLiteral("importo negativo %1").arg(letto->formatoMigliaia());
    return {letto->decimillesimi(), {}, nota};
}

// Empty is No, and any nonzero integer is Yes. Text is trimmed and lower-cased before it is
// matched against the listed words. A double, a date or other text refuses the row.
Valore siNo(const ValoreAccess& v) {
    if (std::holds_alternative<std::monostate>(v)) return {false, {}, {}};
    if (const auto* b = std::get_if<bool>(&v)) return {*b, {}, {}};
    if (const auto* n = std::get_if<qint64>(&v)) return {*n != 0, {}, {}};
    if (const auto* t = std::get_if<QString>(&v)) {
        const QString s = t->trimmed().toLower();
        for (const char* vero : {"-1", "1", "true", "vero", "sì", "si", "yes"})
            if (s == QString::fromUtf8(vero)) return {true, {}, {}};
        for (const char* falso : {"0", "", "false", "falso", "no"})
            if (s == QString::fromUtf8(falso)) return {false, {}, {}};
    }
    return {{}, QStringLiteral("non è un Sì/No: %1").arg(mostra(v)), {}};
}

// Returns nothing for an unreadable value. vuota is set for an empty value and for the day-zero
// date at midnight. Text formats are tried in order and the first valid one wins. A date without a
// time is taken at 00:00.
std::optional<DataOraAccess> dataOra(const ValoreAccess& v, bool& vuota) {
    vuota = false;
    if (std::holds_alternative<std::monostate>(v)) {
        vuota = true;
        return DataOraAccess{};
    }
    if (const auto* d = std::get_if<DataOraAccess>(&v)) {
        if (!d->giorno.isValid()) return std::nullopt;
        vuota = d->giorno == kDataVuota && d->ora == QTime(0, 0);
        return *d;
    }
    if (const auto* t = std::get_if<QString>(&v)) {
        const QString s = t->trimmed();
        if (s.isEmpty()) {
            vuota = true;
            return DataOraAccess{};
        }
        for (const char* formato :
             {"d/M/yyyy H:mm:ss", "d/M/yyyy H:mm", "yyyy-MM-dd HH:mm:ss", "yyyy-MM-ddTHH:mm:ss"}) {
            const QDateTime m = QDateTime::fromString(s, QString::fromLatin1(formato));
            if (m.isValid()) return DataOraAccess{m.date(), m.time()};
        }
        for (const char* formato : {"d/M/yyyy", "yyyy-MM-dd"}) {
            const QDate g = QDate::fromString(s, QString::fromLatin1(formato));
            if (g.isValid()) return DataOraAccess{g, QTime(0, 0)};
        }
    }
    return std::nullopt;
}

// Only the day is written. A time other than midnight is dropped and noted, so 05/03/2010 14:30 is
// written as the day alone.
Valore data(Database& archivio, const ValoreAccess& v) {
    bool vuota = false;
    const auto d = dataOra(v, vuota);
    if (!d) return {{}, QStringLiteral("data illeggibile: %1").arg(mostra(v)), {}};
    // An empty date is handed to the writer as an invalid QDate.
    if (vuota) return {scrittura::data(archivio, QDate()), {}, {}};
    QString nota;
    if (d->ora != QTime(0, 0))
        nota = QStringLiteral("data con l'ora %1: scritto solo il giorno")
                   .arg(d->ora.toString(QStringLiteral("HH:mm")));
    return {scrittura::data(archivio, d->giorno), {}, nota};
}

Valore momento(const ValoreAccess& v) {
    bool vuota = false;
    const auto d = dataOra(v, vuota);
    if (!d) return {{}, QStringLiteral("data e ora illeggibili: %1").arg(mostra(v)), {}};
    // An empty moment is written as a typed null text.
    if (vuota) return {QVariant(QMetaType(QMetaType::QString)), {}, {}};
    // as wall-clock text: a moment of a clock-change night stays as written
    return {d->giorno.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char(' ') +
                d->ora.toString(QStringLiteral("HH:mm:ss")),
            {},
            {}};
}

// dueCifre pads integers to two digits (5 becomes "05"). The caller asks for it only for
// Festivita.
Valore testo(const ValoreAccess& v, bool dueCifre) {
    if (std::holds_alternative<std::monostate>(v)) return {QVariant(QMetaType(QMetaType::QString)), {}, {}};
    if (const auto* t = std::get_if<QString>(&v)) return {*t, {}, {}};
    if (const auto* n = std::get_if<qint64>(&v))
        return {
            dueCifre ? QStringLiteral("%1").arg(*n, 2, 10, QLatin1Char('0')) : QString::number(*n), {}, {}};
    if (const auto* b = std::get_if<bool>(&v))
        return {*b ? QStringLiteral("-1") : QStringLiteral("0"), {}, {}};
    // 15 significant digits, so 0.1 reads "0.1" rather than showing its binary tail.
    if (const auto* d = std::get_if<double>(&v)) return {QString::number(*d, 'g', 15), {}, {}};
    if (const auto* i = std::get_if<Importo>(&v)) return {i->formatoSemplice(), {}, {}};
    const auto& m = std::get<DataOraAccess>(v);
    if (!m.giorno.isValid()) return {{}, QStringLiteral("data fuori dal calendario"), {}};
    // a time typed alone is stored on the day zero: "hh:mm", as the program keeps times
    if (m.giorno == kDataVuota) return {m.ora.toString(QStringLiteral("HH:mm")), {}, {}};
    // The day alone at midnight, otherwise with seconds: "05/03/2010" or "05/03/2010 14:30:00".
    QString s = m.giorno.toString(QStringLiteral("dd/MM/yyyy"));
    if (m.ora != QTime(0, 0)) s += QLatin1Char(' ') + m.ora.toString(QStringLiteral("HH:mm:ss"));
    return {s, {}, {}};
}

// Only the first kPrimi entries are kept; the counts in EsitoTabella go on counting every row.
void aggiungiPrimi(QStringList& elenco, const QString& voce) {
    if (elenco.size() < kPrimi) elenco << voce;
}

// The whole import of one table.
class ImportaTabella {
  public:
    // Fills the esito and resoconto it is given by reference, so both must outlive it.
    ImportaTabella(Database& archivio, const schema::Tabella& tabella, EsitoTabella& esito,
                   Resoconto& resoconto, bool prova)
        : m_archivio(archivio), m_tabella(tabella), m_esito(esito), m_resoconto(resoconto), m_prova(prova) {}

    // The cash periods and conventions read, for the references of later tables.
    QSet<qint64>* periodi = nullptr;
    QSet<qint64>* convenzioni = nullptr;
    // The administrator's hash as the archive held it before the import, handed to an imported
    // administrator whose password cannot be kept.
    QString hashAmministratoreAttuale;

    // Returns false only when continua asks to stop, which is checked every 10000 rows read.
    bool esegui(TabellaAccess& origine, const std::function<bool()>& continua) {
        const QString nome = QString::fromUtf8(m_tabella.nome);
        // the file's columns matched to the archive's without regard to case
        std::vector<int> posizione;
        QStringList colonne;
        for (const schema::Colonna& c : m_tabella.colonne) {
            const QString n = QString::fromUtf8(c.nome);
            int trovata = -1;
            // Names are compared case-insensitively. If two file columns match, the later one
            // wins.
            for (size_t i = 0; i < origine.colonne().size(); ++i)
                if (origine.colonne()[i].nome.compare(n, Qt::CaseInsensitive) == 0)
                    trovata = static_cast<int>(i);
            if (trovata < 0) {
                // A column missing from the file is left out of the insert and listed.
                m_esito.campiMancanti << n;
                continue;
            }
            posizione.push_back(trovata);
            m_colonne.push_back(&c);
            colonne << n;
        }
        for (const ColonnaAccess& c : origine.colonne())
            if (!colonne.contains(c.nome, Qt::CaseInsensitive)) m_esito.campiIgnorati << c.nome;
        // With no column in common nothing is read, and the table counts as done.
        if (colonne.isEmpty()) return true;
        std::optional<scrittura::Inserimento> inserimento;
        // In trial mode there is no insert, but every row is still converted, checked and counted.
        if (!m_prova) inserimento.emplace(m_archivio, nome, colonne);

        std::vector<ValoreAccess> riga;
        QVariantList valori;
        while (origine.prossima(riga)) {
            ++m_esito.lette;
            valori.clear();
            QString rifiuto;
            QStringList note;
            std::vector<std::pair<const schema::Colonna*, Importo>> soldi;
            std::optional<bool> pagato;
            // Every column is converted even after a refusal, so all notes and amounts are
            // gathered. Only the first refusal is kept.
            for (size_t k = 0; k < m_colonne.size(); ++k) {
                const ValoreAccess& v = riga[static_cast<size_t>(posizione[k])];
                Valore x = converti(*m_colonne[k], v, soldi);
                // Pagato is read so conta can split the Auto table's Costo into paid and unpaid.
                if (m_colonne[k]->tipo == Tipo::SiNo &&
                    QString::fromUtf8(m_colonne[k]->nome) == QStringLiteral("Pagato"))
                    pagato = x.sql.toBool();
                if (!x.rifiuto.isEmpty() && rifiuto.isEmpty())
                    rifiuto = QStringLiteral("%1 %2").arg(QString::fromUtf8(m_colonne[k]->nome), x.rifiuto);
                if (!x.segnalazione.isEmpty())
                    note << QStringLiteral("%1 %2").arg(QString::fromUtf8(m_colonne[k]->nome),
                                                        x.segnalazione);
                valori << x.sql;
            }
            // a refused row's number stays unused too: something may still refer to it
            for (size_t k = 0; k < m_colonne.size(); ++k)
                if (m_colonne[k]->tipo == Tipo::Contatore && valori[static_cast<qsizetype>(k)].isValid())
                    m_massimaChiave =
                        std::max(m_massimaChiave, valori[static_cast<qsizetype>(k)].toLongLong());
            // Keys are recorded only for rows not already refused, and the table rules run only
            // for accepted rows. So the period and convention sets hold only rows that are
            // written.
            if (rifiuto.isEmpty()) rifiuto = controllaChiavi(valori);
            if (rifiuto.isEmpty()) regoleDellaTabella(valori, note);
            // Amounts are summed for every row, but as written only for accepted ones. With rows
            // of 10, 20 and 30 where the 20 is refused, 60 is read and 40 written, and importa
            // then refuses the whole import.
            for (const auto& [colonna, importo] : soldi) conta(colonna, importo, pagato, rifiuto.isEmpty());
            // For example "riga 17 (ID_Cassa 42)".
            const QString quale = QStringLiteral("riga %1%2").arg(m_esito.lette).arg(chiave(valori));
            if (!rifiuto.isEmpty()) {
                ++m_esito.rifiutate;
                aggiungiPrimi(m_esito.rifiuti, QStringLiteral("%1: %2").arg(quale, rifiuto));
                continue;
            }
            if (!note.isEmpty()) {
                ++m_esito.segnalate;
                aggiungiPrimi(m_esito.segnalazioni,
                              QStringLiteral("%1: %2").arg(quale, note.join(QStringLiteral("; "))));
            }
            if (inserimento) inserimento->scrivi(valori);
            // In trial mode this counts the rows that would be written.
            ++m_esito.scritte;
            if (m_esito.lette % 10000 == 0 && !continua()) return false;
        }
        return true;
    }

    qint64 massimaChiave() const { return m_massimaChiave; }

    // The money totals: read from the file, written as the archive sums them.
    void chiudiTotali() {
        const QString nome = QString::fromUtf8(m_tabella.nome);
        for (auto& [chiave, totale] : m_totali) {
            if (!m_prova)
                totale.scritto =
                    chiave.second.isEmpty()
                        ? scrittura::somma(m_archivio, nome, chiave.first)
                        : scrittura::somma(m_archivio, nome, chiave.first, QStringLiteral("Pagato"),
                                           chiave.second == QStringLiteral("pagato"));
            m_esito.totali.push_back(totale);
        }
    }

  private:
    Valore converti(const schema::Colonna& colonna, const ValoreAccess& v,
                    std::vector<std::pair<const schema::Colonna*, Importo>>& soldi) {
        const QString nome = QString::fromUtf8(colonna.nome);
        // The Password table's password column goes through password() whatever its declared type.
        if (QString::fromUtf8(m_tabella.nome) == QStringLiteral("Password") &&
            nome == QStringLiteral("password"))
            return password(v);
        switch (colonna.tipo) {
            case Tipo::Contatore:
            case Tipo::ChiaveIntera: {
                Valore x = intero(v);
                // A key column needs a number: an empty key refuses the row.
                if (x.rifiuto.isEmpty() && x.sql.isNull()) x.rifiuto = QStringLiteral("senza numero");
                return x;
            }
            case Tipo::Intero:
                return intero(v);
            case Tipo::Importo: {
                std::optional<Importo> letto;
                Valore x = importo(v, letto);
                if (letto) soldi.emplace_back(&colonna, *letto);
                return x;
            }
            case Tipo::SiNo:
                return siNo(v);
            case Tipo::Data:
                return data(m_archivio, v);
            case Tipo::DataOra:
                return momento(v);
            case Tipo::Testo:
                return testo(v, QString::fromUtf8(m_tabella.nome) == QStringLiteral("Festivita"));
        }
        // Reached only for a type the switch does not list.
        return {};
    }

    // The old file keeps passwords in clear: each becomes a hash here, and the clear
    // text goes nowhere else. One the login could never match is not kept.
    Valore password(const ValoreAccess& v) {
        // A value that is not text, is empty, or has spaces at either end is written empty and
        // flagged. regoleDellaTabella reads the flag for the same row, so converti must run before
        // it for each row.
        const QString* chiaro = std::get_if<QString>(&v);
        if (!chiaro || chiaro->isEmpty() || chiaro->trimmed() != *chiaro) {
            m_passwordInutile = true;
            return {QString(), {}, {}};
        }
        m_passwordInutile = false;
        const QString hash = credenziali::hashPassword(*chiaro);
        // An empty hash refuses the row rather than writing a user with no usable password.
        if (hash.isEmpty()) return {{}, QStringLiteral("impossibile cifrare la password"), {}};
        return {hash, {}, {}};
    }

    // The position among the matched columns, found by an exact name match with the schema; -1
    // when the file lacks the column.
    int indice(const char* colonna) const {
        for (size_t k = 0; k < m_colonne.size(); ++k)
            if (QString::fromUtf8(m_colonne[k]->nome) == QString::fromUtf8(colonna))
                return static_cast<int>(k);
        return -1;
    }

    // The first key column, shown in the report; nothing when it is null.
    QString chiave(const QVariantList& valori) const {
        for (size_t k = 0; k < m_colonne.size(); ++k)
            if (m_colonne[k]->tipo == Tipo::Contatore || m_colonne[k]->tipo == Tipo::ChiaveIntera)
                return valori.value(static_cast<qsizetype>(k)).isNull()
                           ? QString()
                           : QStringLiteral(" (%1 %2)")
                                 .arg(QString::fromUtf8(m_colonne[k]->nome),
                                      valori.value(static_cast<qsizetype>(k)).toString());
        return QString();
    }

    // What the archive would refuse, found before writing: a key or a user name used twice.
    QString controllaChiavi(const QVariantList& valori) {
        // All key columns of the table go through the same ChiaviViste.
        for (size_t k = 0; k < m_colonne.size(); ++k) {
            if (m_colonne[k]->tipo != Tipo::Contatore && m_colonne[k]->tipo != Tipo::ChiaveIntera) continue;
            const qint64 numero = valori[static_cast<qsizetype>(k)].toLongLong();
            if (!m_chiavi.aggiungi(numero))
                return QStringLiteral("%1 già usato da un'altra riga")
                    .arg(QString::fromUtf8(m_colonne[k]->nome));
        }
        // User names are compared trimmed and lower-cased, so "Mario " and "mario" clash and the
        // second row is refused.
        if (const int n = indice("nome_utente"); n >= 0) {
            const QString nome = valori[n].toString().trimmed().toLower();
            if (m_nomi.contains(nome)) return QStringLiteral("nome utente già presente");
            m_nomi.insert(nome);
        }
        return QString();
    }

    // Values the program would not have written: kept as they are, listed.
    void regoleDellaTabella(QVariantList& valori, QStringList& note) {
        const QString tabella = QString::fromUtf8(m_tabella.nome);
        // A user whose password was dropped is listed as disabled. The administrator instead gets
        // the hash it had before the import, when there was one. The name match ignores case and
        // surrounding spaces.
        if (tabella == QStringLiteral("Password") && m_passwordInutile && indice("nome_utente") >= 0) {
            const QString nome = valori[indice("nome_utente")].toString();
            if (nome.trimmed().compare(QStringLiteral("administrator"), Qt::CaseInsensitive) == 0 &&
                !hashAmministratoreAttuale.isEmpty()) {
                valori[indice("password")] = hashAmministratoreAttuale;
                m_resoconto.utentiDisabilitati
                    << QStringLiteral("%1 (tiene la password data all'installazione)").arg(nome);
            } else {
                m_resoconto.utentiDisabilitati << nome;
            }
        }
        if (tabella == QStringLiteral("cassa")) {
            const int id = indice("ID_Cassa");
            if (id >= 0 && periodi) periodi->insert(valori[id].toLongLong());
            const int chiusa = indice("Chiusa");
            // The first open period is taken as is; each further open one is noted.
            if (chiusa >= 0 && !valori[chiusa].toBool() && ++m_cassaAperte > 1)
                note << QStringLiteral("un altro periodo di cassa aperto");
        }
        if (tabella == QStringLiteral("Le_Convenzioni") && convenzioni && indice("Id_convenzione") >= 0)
            convenzioni->insert(valori[indice("Id_convenzione")].toLongLong());
        if (tabella == QStringLiteral("Auto")) {
            // Plates longer than 10 characters are kept and noted.
            if (const int t = indice("Targa"); t >= 0 && valori[t].toString().size() > 10)
                note << QStringLiteral("targa di %1 caratteri").arg(valori[t].toString().size());
            if (const int t = indice("Tipo_Assistenza"); t >= 0 && convenzioni) {
                const QString tipo = valori[t].toString();
                // The convention number is read from the last four characters, trimmed, and looked
                // up among the conventions accepted so far.
                if (tipo.startsWith(QStringLiteral("In Convenzione")) &&
                    !convenzioni->contains(tipo.right(4).trimmed().toLongLong()))
                    note << QStringLiteral("convenzione %1 inesistente").arg(tipo.right(4).trimmed());
            }
        }
        if ((tabella == QStringLiteral("Auto") || tabella == QStringLiteral("Lista_Pagamenti")) && periodi) {
            const int id = indice("ID_Utente");
            // The value in ID_Utente is checked against the cash periods accepted so far; null and
            // 0 are not checked.
            if (id >= 0 && !valori[id].isNull() && valori[id].toLongLong() != 0 &&
                !periodi->contains(valori[id].toLongLong()))
                note << QStringLiteral("periodo di cassa %1 inesistente").arg(valori[id].toLongLong());
        }
        if (tabella == QStringLiteral("Mezzo")) {
            const int p = indice("tipo_abbonamento");
            static const QStringList codici = {"0", "1", "2", "3", "4", "5"};
            // The code is compared as trimmed text against "0" to "5". A null value is shown as
            // "vuoto".
            if (p >= 0 && !codici.contains(valori[p].toString().trimmed()))
                note << QStringLiteral("periodo %1 sconosciuto")
                            .arg(valori[p].isNull() ? QStringLiteral("vuoto") : valori[p].toString());
        }
    }

    // The Auto table's Costo goes into a paid or an unpaid total when the row has Pagato. Every
    // other amount goes into one total per column.
    void conta(const schema::Colonna* colonna, Importo importo, std::optional<bool> pagato, bool scritta) {
        const QString nome = QString::fromUtf8(colonna->nome);
        auto aggiungi = [&](const QString& suddivisione, const QString& cosa) {
            // The key is the column plus the split, and std::map keeps the report's totals in key
            // order.
            Totale& t = m_totali[{nome, suddivisione}];
            t.cosa = cosa;
            t.letto += importo;
            if (m_prova && scritta) t.scritto += importo;
        };
        if (QString::fromUtf8(m_tabella.nome) == QStringLiteral("Auto") && nome == QStringLiteral("Costo") &&
            pagato)
            aggiungi(*pagato ? QStringLiteral("pagato") : QStringLiteral("non pagato"),
                     *pagato ? QStringLiteral("Costo pagato") : QStringLiteral("Costo non pagato"));
        else
            aggiungi(QString(), nome);
    }

    Database& m_archivio;
    const schema::Tabella& m_tabella;
    EsitoTabella& m_esito;
    Resoconto& m_resoconto;
    bool m_prova;
    // In the same order as the positions in esegui and the values of each row.
    std::vector<const schema::Colonna*> m_colonne;
    ChiaviViste m_chiavi;
    QSet<QString> m_nomi;
    bool m_passwordInutile = false;
    int m_cassaAperte = 0;
    // Stays 0 when no AutoNumber value was read.
    qint64 m_massimaChiave = 0;
    std::map<std::pair<QString, QString>, Totale> m_totali;
};

}  // namespace

// Builds the report: one heading, the outcome or the refusal, the tables found and ignored, then
// one block per table and the users left without a password.
QString Resoconto::testo() const {
    QStringList righe;
    righe << QStringLiteral("IMPORTAZIONE DA %1 (%2)%3")
                 .arg(file, formato,
                      prova ? QStringLiteral(" - PROVA: NON E' STATO SCRITTO NULLA") : QString());
    righe << (riuscita ? (prova ? QStringLiteral("Esito: il file si può importare.")
                                : QStringLiteral("Esito: importazione completata."))
                       : QStringLiteral("Esito: %1").arg(rifiuto));
    righe << QStringLiteral("Tabelle trovate nel file: %1").arg(tabelleTrovate.join(QStringLiteral(", ")));
    if (!tabelleIgnorate.isEmpty())
        righe << QStringLiteral("Tabelle sconosciute, non importate: %1")
                     .arg(tabelleIgnorate.join(QStringLiteral(", ")));
    righe << QStringLiteral("Non si importano la cartella delle foto e gli archivi di lavoro delle stampe.");
    for (const EsitoTabella& e : tabelle) {
        righe << QString();
        if (!e.presente) {
            righe << QStringLiteral("%1: manca nel file, non importata").arg(e.tabella);
            continue;
        }
        righe << QStringLiteral("%1: lette %2, %3 %4, rifiutate %5")
                     .arg(e.tabella)
                     .arg(e.lette)
                     .arg(prova ? QStringLiteral("da scrivere") : QStringLiteral("scritte"))
                     .arg(e.scritte)
                     .arg(e.rifiutate);
        if (!e.campiMancanti.isEmpty())
            righe << QStringLiteral("  campi mancanti nel file, lasciati vuoti: %1")
                         .arg(e.campiMancanti.join(QStringLiteral(", ")));
        if (!e.campiIgnorati.isEmpty())
            righe << QStringLiteral("  campi sconosciuti, non importati: %1")
                         .arg(e.campiIgnorati.join(QStringLiteral(", ")));
        for (const QString& x : e.rifiuti) righe << QStringLiteral("  rifiutata %1").arg(x);
        // With 12 refused rows and 5 listed, this prints "... e altre 7 rifiutate".
        if (e.rifiutate > e.rifiuti.size())
            righe << QStringLiteral("  ... e altre %1 rifiutate").arg(e.rifiutate - e.rifiuti.size());
        if (e.segnalate > 0)
            righe << QStringLiteral("  %1 righe con valori insoliti, importati così come sono:")
                         .arg(e.segnalate);
        for (const QString& x : e.segnalazioni) righe << QStringLiteral("    %1").arg(x);
        // A total whose read and written sums differ is marked DIVERSI.
        for (const Totale& t : e.totali)
            righe << QStringLiteral("  %1: letti %2, %3 %4%5")
                         .arg(t.cosa, t.letto.formatoMigliaia(),
                              prova ? QStringLiteral("da scrivere") : QStringLiteral("scritti"),
                              t.scritto.formatoMigliaia(),
                              t.letto == t.scritto ? QString() : QStringLiteral("  DIVERSI!"));
    }
    if (!utentiDisabilitati.isEmpty()) {
        righe << QString();
        righe << QStringLiteral(
                     "Utenti con la password vuota o con spazi all'inizio o alla fine, importati senza "
                     "password (non possono entrare finché l'amministratore non ne imposta una nuova): %1")
                     .arg(utentiDisabilitati.join(QStringLiteral(", ")));
    }
    return righe.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

Resoconto importa(Database& archivio, SorgenteAccess& sorgente, const QString& nomeFile, bool prova,
                  const std::function<bool(int, int)>& avanzamento) {
    Resoconto r;
    r.file = nomeFile;
    r.prova = prova;
    r.formato = sorgente.formato();
    r.tabelleTrovate = sorgente.tabelle();

    std::vector<const schema::Tabella*> tabelle;
    for (const schema::Tabella& t : schema::tabelleArchivio())
        if (!kSoloDelProgramma.contains(QString::fromUtf8(t.nome).toLower())) tabelle.push_back(&t);
    std::stable_sort(tabelle.begin(), tabelle.end(), [](const auto* a, const auto* b) {
        return precedenza(QString::fromUtf8(a->nome)) < precedenza(QString::fromUtf8(b->nome));
    });
    // Returns the file's own spelling of the name, or an empty string when the file lacks the
    // table.
    auto nelFile = [&](const QString& nome) {
        for (const QString& t : r.tabelleTrovate)
            if (t.compare(nome, Qt::CaseInsensitive) == 0) return t;
        return QString();
    };
    for (const QString& t : r.tabelleTrovate) {
        // A table in the file that is neither in the archive nor program-only is reported as
        // ignored.
        const bool nota = kSoloDelProgramma.contains(t.toLower()) ||
                          std::any_of(tabelle.begin(), tabelle.end(), [&](const auto* s) {
                              return t.compare(QString::fromUtf8(s->nome), Qt::CaseInsensitive) == 0;
                          });
        if (!nota) r.tabelleIgnorate << t;
    }
    // The file must hold at least one of the distinctive tables, in any case.
    if (std::none_of(kTabelleDistintive.begin(), kTabelleDistintive.end(),
                     [&](const QString& t) { return !nelFile(t).isEmpty(); })) {
        r.rifiuto = QStringLiteral(
                        "IL FILE %1 NON E' L'ARCHIVIO DI UN'AUTORIMESSA: NON HA NESSUNA DELLE TABELLE %2. "
                        "NON E' STATO IMPORTATO NULLA.")
                        .arg(nomeFile, kTabelleDistintive.join(QStringLiteral(", ")));
        return r;
    }
    if (scrittura::archivioConDati(archivio)) {
        r.rifiuto = QStringLiteral(
            "L'ARCHIVIO CONTIENE GIA' SOSTE, ABBONATI O PAGAMENTI: SI IMPORTA SOLO IN UN "
            "ARCHIVIO NUOVO. NON E' STATO IMPORTATO NULLA.");
        return r;
    }
    for (const auto* t : tabelle) {
        const QString nome = QString::fromUtf8(t->nome);
        // The tables filled at the archive's creation may hold rows, since they are emptied later.
        // Any other table that the file also has must be empty. This is checked before anything is
        // written.
        if (!kConsegnate.contains(nome.toLower()) && !nelFile(nome).isEmpty() &&
            !scrittura::vuota(archivio, nome)) {
            r.rifiuto = QStringLiteral(
                            "L'ARCHIVIO CONTIENE GIA' DATI NELLA TABELLA %1: SI IMPORTA SOLO IN UN "
                            "ARCHIVIO NUOVO. NON E' STATO IMPORTATO NULLA.")
                            .arg(nome);
            return r;
        }
    }

    QSet<qint64> periodi;
    QSet<qint64> convenzioni;
    QHash<QString, qint64> chiaviMassime;
    bool annullata = false;
    try {
        std::optional<Transazione> transazione;
        // Only outside trial mode. The transaction is confirmed only at the end, so each return or
        // exception before that leaves nothing written.
        if (!prova) transazione.emplace(archivio);
        // Read before the Password table is emptied and refilled, so it is the hash given at
        // installation.
        const QString hashAmministratore = utenti_sql::hashDi(archivio, QStringLiteral("administrator"));
        int fatte = 0;
        const int totali = static_cast<int>(tabelle.size());
        r.tabelle.reserve(tabelle.size());
        for (const auto* t : tabelle) {
            EsitoTabella& esito = r.tabelle.emplace_back();
            esito.tabella = QString::fromUtf8(t->nome);
            const QString origine = nelFile(esito.tabella);
            esito.presente = !origine.isEmpty();
            if (esito.presente) {
                // Tables filled at creation are emptied just before their rows come in, inside the
                // same transaction.
                if (!prova && kConsegnate.contains(esito.tabella.toLower()))
                    scrittura::svuota(archivio, esito.tabella);
                auto tabella = sorgente.apri(origine);
                ImportaTabella lettura(archivio, *t, esito, r, prova);
                lettura.periodi = &periodi;
                lettura.convenzioni = &convenzioni;
                lettura.hashAmministratoreAttuale = hashAmministratore;
                const bool continua =
                    lettura.esegui(*tabella, [&] { return !avanzamento || avanzamento(fatte, totali); });
                if (!continua) {
                    annullata = true;
                    break;
                }
                lettura.chiudiTotali();
                // Feeds the alignment of the AutoNumber counters after the loop.
                chiaviMassime[esito.tabella] = lettura.massimaChiave();
            }
            ++fatte;
            if (avanzamento && !avanzamento(fatte, totali)) {
                annullata = true;
                break;
            }
        }
        if (annullata) {
            r.rifiuto = QStringLiteral("IMPORTAZIONE ANNULLATA: NON E' STATO IMPORTATO NULLA.");
            return r;
        }
        QStringList diversi;
        for (const EsitoTabella& e : r.tabelle)
            for (const Totale& t : e.totali)
                if (t.letto != t.scritto) diversi << QStringLiteral("%1 %2").arg(e.tabella, t.cosa);
        // A single mismatch anywhere refuses the whole import.
        if (!diversi.isEmpty()) {
            r.rifiuto =
                QStringLiteral(
                    "I TOTALI DEGLI IMPORTI SCRITTI NON CORRISPONDONO A QUELLI LETTI (%1): "
                    "CORREGGERE LE RIGHE RIFIUTATE NEL VECCHIO ARCHIVIO. NON E' STATO IMPORTATO NULLA.")
                    .arg(diversi.join(QStringLiteral(", ")));
            return r;
        }
        if (transazione) {
            // Each AutoNumber column's counter is aligned to the highest key read, or to 0 for a
            // table absent from the file.
            for (const auto* t : tabelle)
                for (const schema::Colonna& c : t->colonne)
                    if (c.tipo == Tipo::Contatore)
                        scrittura::allineaContatore(archivio, QString::fromUtf8(t->nome),
                                                    QString::fromUtf8(c.nome),
                                                    chiaviMassime.value(QString::fromUtf8(t->nome)));
            scrittura::allineaContatoreFatture(archivio);
            // the users came from the file: without an administrator nobody could manage them
            if (!utenti_sql::esiste(archivio, QStringLiteral("administrator"))) {
                scrittura::aggiungiUtente(archivio, QStringLiteral("administrator"), hashAmministratore);
                r.utentiDisabilitati << QStringLiteral(
                    "administrator (mancava nel file: aggiunto con la password data all'installazione)");
            }
            transazione->conferma();
        }
        r.riuscita = true;
    } catch (const ErroreLetturaAccess& e) {
        r.rifiuto = e.messaggio() + QStringLiteral(" NON E' STATO IMPORTATO NULLA.");
    } catch (const ErroreArchivio& e) {
        r.rifiuto = e.testoCompleto() + QStringLiteral(" NON E' STATO IMPORTATO NULLA.");
    }
    return r;
}

}  // namespace importazione_access
