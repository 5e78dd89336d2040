/*
 * Decides at start-up which state the installation is in and opens the archive, and carries out
 * the first installation. avvia checks, in this order, percorso.txt, the readability of the INI
 * files, a known engine in ConfigNew, that the data path is a folder and, for SQLite, the folder
 * and the database file; only then does it open the database. Each early exit returns an Esito
 * whose state tells the caller which recovery to run. installa writes the settings, creates or
 * joins the database, writes nome.txt and the options file, and writes percorso.txt last, so until
 * then the program does not count as installed. verificaInstallazione checks the form data before
 * installa.
 */
#include "archivio/avvio_archivio.h"

#include "config/impostazioni.h"
#include "config/ini_file.h"
#include "fatture/contatori_fatture_scritture.h"
#include "fatture/contatori_fatture_sql.h"
#include "manutenzione/copie_archivio.h"
#include "shell/credenziali.h"
#include "shell/utenti_scritture.h"
#include "shell/utenti_sql.h"

#include <QDir>
#include <QFileInfo>

namespace avvio_archivio {
namespace {

Esito errore(const QString& messaggio) {
    Esito e;
    e.stato = Esito::Stato::Errore;
    e.messaggio = messaggio;
    return e;
}

// QFileInfo sees no file behind "name/": look at the path without its separator.
QFileInfo infoSenzaSeparatore(const QString& cartella) {
    return QFileInfo(cartella.size() > 1 && cartella.endsWith(QLatin1Char('/')) ? cartella.chopped(1)
                                                                                : cartella);
}

// The folders the installation makes are the operator's alone; one that
// already exists keeps its mode.
bool creaCartellaPrivata(const QString& cartella) {
    const QFileInfo info(QDir::cleanPath(QFileInfo(cartella).absoluteFilePath()));
    if (info.isDir()) return true;
    const QString madre = info.absolutePath();
    if (madre != info.absoluteFilePath() && !creaCartellaPrivata(madre)) return false;
    return QDir().mkdir(info.absoluteFilePath(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// A textual comparison of cleaned absolute paths: links are not resolved and case counts.
bool stessaCartella(const QString& a, const QString& b) {
    return QDir::cleanPath(QFileInfo(a).absoluteFilePath()) ==
           QDir::cleanPath(QFileInfo(b).absoluteFilePath());
}

}  // namespace

// Any engine other than "postgresql" (trimmed, any case), the empty value included, means SQLite;
// avvia refuses unknown values before calling this. An empty sslmode leaves the default in p.
ParametriConnessione parametriConnessione(const Impostazioni& impostazioni, const QString& cartellaDati) {
    ParametriConnessione p;
    const QString motore = impostazioni.leggi(chiavi::Motore).trimmed();
    if (motore.compare(QStringLiteral("postgresql"), Qt::CaseInsensitive) == 0) {
        p.motore = Motore::PostgreSQL;
        p.server = impostazioni.leggi(chiavi::Server).trimmed();
        p.porta = impostazioni.leggi(chiavi::Porta);
        p.nomeArchivio = impostazioni.leggi(chiavi::Nome_archivio).trimmed();
        p.utente = impostazioni.leggi(chiavi::Utente_archivio).trimmed();
        const QString sslmode = impostazioni.leggi(chiavi::Sslmode_archivio).trimmed().toLower();
        if (!sslmode.isEmpty()) p.sslmode = sslmode;
    } else {
        p.motore = Motore::SQLite;
        p.fileSqlite = cartella_dati::fileDatabase(cartellaDati);
    }
    return p;
}

Esito avvia(const Impostazioni& impostazioni) {
    const QString cartellaProgramma = cartella_dati::conSeparatore(impostazioni.cartellaProgramma());
    QString motivo;
    const cartella_dati::Percorso percorso = cartella_dati::leggiPercorso(cartellaProgramma, &motivo);
    // No percorso.txt means nothing was installed, so nothing else is read.
    if (percorso.stato == cartella_dati::Percorso::Stato::Assente) {
        Esito e;
        e.stato = Esito::Stato::PrimaInstallazione;
        return e;
    }
    if (percorso.stato == cartella_dati::Percorso::Stato::Illeggibile) return errore(motivo);

    // The unreadable INI files are reported one per line.
    const QStringList illeggibili = impostazioni.fileIllegibili();
    if (!illeggibili.isEmpty()) return errore(illeggibili.join(QLatin1Char('\n')));

    // Every installation writes the engine: without a known one the desk could be
    // one of a shared archive, and opening a local file in its place would split the data.
    const QString configNew = impostazioni.percorsoFile(FileConfig::ConfigNew);
    // The engine is read only when ConfigNew exists; otherwise it stays empty and fails the check
    // below.
    const QString motore =
        QFileInfo::exists(configNew) ? impostazioni.leggi(chiavi::Motore).trimmed() : QString();
    if (motore.compare(QStringLiteral("sqlite"), Qt::CaseInsensitive) != 0 &&
        motore.compare(QStringLiteral("postgresql"), Qt::CaseInsensitive) != 0)
        return errore(QStringLiteral("IL FILE %1 MANCA O E' DANNEGGIATO: NON INDICA QUALE ARCHIVIO USARE "
                                     "(chiave Motore della sezione [Archivio_condiviso]).\n"
                                     "Ripristinare il file: nulla è stato modificato.")
                          .arg(QDir::toNativeSeparators(configNew)));

    const QString cartella = percorso.cartella;
    const QFileInfo infoCartella = infoSenzaSeparatore(cartella);
    // Only an existing path that is not a folder is refused here; a missing folder is handled per
    // engine.
    if (infoCartella.exists() && !infoCartella.isDir())
        return errore(
            QStringLiteral("IL PERCORSO DEI DATI INDICATO IN percorso.txt (%1) NON E' UNA CARTELLA.\n"
                           "Correggere il file o scegliere un'altra cartella dati: nulla è stato modificato.")
                .arg(QDir::toNativeSeparators(cartella)));

    Esito esito;
    esito.cartellaDati = cartella;
    const ParametriConnessione parametri = parametriConnessione(impostazioni, cartella);

    // For PostgreSQL a missing data folder is not checked and the database is opened anyway.
    if (parametri.motore == Motore::SQLite) {
        if (!infoCartella.exists()) {
            esito.stato = Esito::Stato::CartellaMancante;
            return esito;
        }
        if (!QFileInfo::exists(parametri.fileSqlite)) {
            // Pointed back at the program folder by an earlier recovery and still empty: install here.
            if (stessaCartella(cartella, cartellaProgramma)) {
                esito.stato = Esito::Stato::PrimaInstallazione;
                return esito;
            }
            if (auto nome = cartella_dati::leggiNome(cartella)) esito.nome = *nome;
            QString errScrittura;
            // Pointing percorso.txt at the program folder makes the next start find no database
            // there, match stessaCartella and return PrimaInstallazione.
            if (!cartella_dati::salvaPercorso(cartellaProgramma, cartellaProgramma, &errScrittura))
                return errore(errScrittura);
            esito.stato = Esito::Stato::ArchivioMancante;
            esito.messaggio = QString::fromUtf8(kMsgPercorsoDatiNonTrovato);
            return esito;
        }
    }

    // Any ErroreArchivio from opening, schema update or the counter import becomes an Errore with
    // its full text.
    try {
        esito.archivio = Database::apri(parametri);
        // counters this desk kept in its own settings before they moved to the database
        contatori_fatture_sql::importaValoriIni(*esito.archivio,
                                                impostazioni.leggi(chiavi::Numero_Fattura_elettronica),
                                                impostazioni.leggi(chiavi::progressivo));
    } catch (const ErroreArchivio& e) {
        return errore(e.testoCompleto());
    }
    if (auto nome = cartella_dati::leggiNome(cartella)) esito.nome = *nome;
    // what a backup or restore killed halfway left behind (tens of megabytes each)
    copie_archivio::eliminaResidui(cartella);
    esito.stato = Esito::Stato::Pronto;
    return esito;
}

// Checks run in order and the first problem is returned; the length rule (size counts UTF-16 code
// units) comes before credenziali's rules, and the confirmation is compared last.
QString verificaInstallazione(const Installazione& dati, const QString& confermaPassword) {
    if (dati.cartellaDati.trimmed().isEmpty()) return QStringLiteral("INDICARE LA CARTELLA DEI DATI.");
    if (dati.nome.titolo.trimmed().isEmpty()) return QStringLiteral("INDICARE IL NOME DEL PROGRAMMA.");
    if (dati.connessione.motore == Motore::PostgreSQL && dati.connessione.nomeArchivio.trimmed().isEmpty())
        return QStringLiteral("INDICARE IL NOME DELL'ARCHIVIO CONDIVISO.");
    if (dati.passwordAmministratore.size() < 6)
        return QStringLiteral("LA PASSWORD DELL'AMMINISTRATORE DEVE AVERE ALMENO 6 CARATTERI.");
    if (const QString problema = credenziali::problemaNuovaPassword(dati.passwordAmministratore);
        !problema.isEmpty())
        return problema;
    if (dati.passwordAmministratore != confermaPassword)
        return QStringLiteral("LE DUE PASSWORD NON COINCIDONO.");
    return QString();
}

std::unique_ptr<Database> installa(const Impostazioni& impostazioni, const Installazione& dati,
                                   bool* archivioCondivisoEsistente) {
    const QString cartella = cartella_dati::conSeparatore(dati.cartellaDati);
    const QFileInfo info = infoSenzaSeparatore(cartella);
    if (info.exists() && !info.isDir())
        throw ErroreArchivio(QStringLiteral("IL PERCORSO %1 NON E' UNA CARTELLA.").arg(cartella));
    if (!creaCartellaPrivata(cartella))
        throw ErroreArchivio(QStringLiteral("IMPOSSIBILE CREARE LA CARTELLA DATI %1").arg(cartella));

    // A copy, so that fileSqlite can be filled without touching dati.
    ParametriConnessione parametri = dati.connessione;
    if (parametri.motore == Motore::SQLite) parametri.fileSqlite = cartella_dati::fileDatabase(cartella);

    // The INI files first: they name the engine the next starts will use.
    QString errore;
    if (!impostazioni.completaConValoriConsegnati())
        throw ErroreArchivio(QStringLiteral("IMPOSSIBILE SCRIVERE LE IMPOSTAZIONI."));
    const bool postgres = parametri.motore == Motore::PostgreSQL;
    // The engine is written in the lowercase form avvia accepts.
    impostazioni.scrivi(chiavi::Motore, postgres ? QStringLiteral("postgresql") : QStringLiteral("sqlite"));
    if (postgres) {
        impostazioni.scrivi(chiavi::Server, parametri.server);
        impostazioni.scrivi(chiavi::Porta, parametri.porta);
        impostazioni.scrivi(chiavi::Nome_archivio, parametri.nomeArchivio);
        impostazioni.scrivi(chiavi::Utente_archivio, parametri.utente);
        impostazioni.scrivi(chiavi::Sslmode_archivio, parametri.sslmode);
    }
    impostazioni.scrivi(chiavi::ZTL_Path, cartella);

    std::unique_ptr<Database> archivio;
    bool esistente = false;
    // An existing administrator hash marks a database already installed by another desk.
    if (postgres) {
        // A shared database: filled when empty, joined when another desk did it.
        archivio = Database::crea(parametri);
        esistente = !utenti_sql::hashDi(*archivio, QStringLiteral("administrator")).isEmpty();
    } else if (QFileInfo::exists(parametri.fileSqlite)) {
        // A data folder that already holds an archive: join it.
        archivio = Database::apri(parametri);
        esistente = !utenti_sql::hashDi(*archivio, QStringLiteral("administrator")).isEmpty();
    } else {
        archivio = Database::crea(parametri);
    }
    // Only a new archive gets the administrator password, so joining keeps the users and passwords
    // already there.
    if (!esistente)
        utenti_sql::impostaPassword(*archivio, QStringLiteral("administrator"), dati.passwordAmministratore);
    if (archivioCondivisoEsistente) *archivioCondivisoEsistente = esistente;

    // nome.txt and the options file are written only when missing, so joining a folder keeps its
    // own.
    if (!QFileInfo::exists(percorsoInCartella(cartella, QStringLiteral("nome.txt"))) &&
        !cartella_dati::salvaNome(cartella, dati.nome, &errore))
        throw ErroreArchivio(errore);
    const QString opzioni = cartella_dati::percorsoOpzioni(cartella);
    if (!QFileInfo::exists(opzioni) &&
        !scriviFileDiTesto(opzioni, QStringLiteral("0\r\n24\r\n08:00\r\n\r\n"), &errore))
        throw ErroreArchivio(errore);
    // Last: from now on the program is installed.
    if (!cartella_dati::salvaPercorso(impostazioni.cartellaProgramma(), cartella, &errore))
        throw ErroreArchivio(errore);
    return archivio;
}

}  // namespace avvio_archivio
