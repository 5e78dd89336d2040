#pragma once

#include "common/importo.h"
#include "importazione/sorgente_access.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class Database;

// Bringing a garage over from the old program: every table of its Access file
// into an archive that holds no business data yet, in one transaction.
namespace importazione_access {

struct Totale {
    QString cosa;  // "Costo pagato", "Importo", ...
    Importo letto;
    Importo scritto;
};

struct EsitoTabella {
    QString tabella;            // as the archive names it
    bool presente = false;      // the file has it
    QStringList campiMancanti;  // the archive's fields the file lacks: left empty
    QStringList campiIgnorati;  // the file's fields the archive has no place for
    qint64 lette = 0;
    qint64 scritte = 0;
    qint64 rifiutate = 0;
    QStringList rifiuti;  // the first few refused rows, with why
    qint64 segnalate = 0;
    QStringList segnalazioni;  // the first few odd values, imported as they are
    std::vector<Totale> totali;
};

struct Resoconto {
    QString file;
    QString formato;
    bool prova = false;
    bool riuscita = false;
    QString rifiuto;  // why nothing was written
    QStringList tabelleTrovate;
    QStringList tabelleIgnorate;  // in the file, unknown to the program
    std::vector<EsitoTabella> tabelle;
    QStringList utentiDisabilitati;
    QString testo() const;
};

// Reads every table, checks it and, unless `prova`, writes it in one transaction
// that is confirmed only when every money total written equals the one read.
// `avanzamento` is told each table done (fatte of totali) and cancels by returning
// false. Nothing is written when the result is not riuscita.
Resoconto importa(Database& archivio, importazione::SorgenteAccess& sorgente, const QString& nomeFile,
                  bool prova, const std::function<bool(int fatte, int totali)>& avanzamento = {});

}  // namespace importazione_access
