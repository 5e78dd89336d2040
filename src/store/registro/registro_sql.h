#pragma once

#include "common/importo.h"

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

class Database;

// The journal of the actions that change money or its history. Append only:
// each entry is written in the transaction of the action it records and
// carries a hash of its content chained to the previous entry, so that an
// entry changed or removed afterwards is found by `verifica`.
namespace registro_sql {

enum class Azione {
    UscitaAnnullata,
    ImportoModificato,
    TipoPagamentoCambiato,
    SoggiornoEliminato,
    GiornoEliminato,
    StoricoEliminato,
    CassaAperta,
    CassaChiusa,
    CassaRiaperta,
    PagamentoAbbonamentoRegistrato,
    PagamentoAbbonamentoAnnullato,
    PagamentoAbbonamentoEliminato,
    ExtraPagato,
    ExtraNonPagato,
    ExtraEliminato,
    TesseraAddebitata,
    TesseraRicaricata,
    TesseraDisattivata,
    TesseraRiattivata,
    TesseraEliminata,
    NumeroFatturaRiservato,
    ExtraInserito,
    AbbonamentoModificato,
    CassaContata,
    MovimentoContanti,
    ChiaveRegistroEsportata,
    ChiaveRegistroImportata,
    AccessoAmministratore,
    AccessoAmministratoreFallito,
    PrezziCambiati,
    ArchivioRipristinato,
    RegistroNonIntegro,
    ConsensoAmministratoreNegato,
};
// The action as stored and shown: "Uscita annullata", ...
QString nome(Azione azione);
const std::vector<Azione>& tutteLeAzioni();
// Voids and overrides: what the closing of a period counts apart.
bool eStorno(Azione azione);

struct Annotazione {
    Azione azione = Azione::UscitaAnnullata;
    QString oggetto = {};  // the record: "Sosta 123", "Cassa 7", ...
    QString prima = {};    // the values before and after, as the operator reads them
    QString dopo = {};
    Importo importo = {};  // the money the action moved or took away
    QString motivo = {};   // the operator's reason, where one is asked
    // the cash period the action belongs to; the one open now when not given
    std::optional<qint64> idCassa = {};
};

struct Voce {
    qint64 id = 0;
    QString quando;  // ISO 8601 with the zone offset, as written
    QString postazione;
    QString operatore;
    QString azione;
    QString oggetto;
    QString prima;
    QString dopo;
    QString motivo;
    qint64 idCassa = 0;
    Importo importo;
    QString hashPrecedente;
    QString hash;
    QString firma;  // keyed link (firma_registro), empty when written unkeyed
};

struct Filtro {
    QDate dal;  // both days included; invalid: no bound
    QDate al;
    QString operatore;  // empty: all
    std::optional<Azione> azione;
};
// The entries that match, oldest first.
std::vector<Voce> voci(Database& archivio, const Filtro& filtro);
QStringList operatori(Database& archivio);
// Whether an entry of `azione` on `oggetto` with `dopo` is in the journal.
bool esisteVoce(Database& archivio, Azione azione, const QString& oggetto, const QString& dopo);

// Walks the whole chain: nothing when every entry matches its hash and the
// one before it, its keyed link and the journal's place at every closing;
// otherwise the first entry that does not.
struct Rottura {
    qint64 id = 0;
    QString perche;
    bool operator==(const Rottura&) const = default;
};
std::optional<Rottura> verifica(Database& archivio);

// The journal's head: how many entries, the last one, its hash and keyed link.
struct Testa {
    qint64 voci = 0;
    qint64 ultima = 0;
    QString impronta;
    QString firma;
};
Testa testa(Database& archivio);

// The archive's side of the keyed chain (one row of Catena_Registro).
struct Catena {
    QString archivio;           // names the secret in the keyrings
    QString controlloSegreto;   // firma_registro::controllo of the secret; empty: never keyed
    qint64 firmataDal = 0;      // the first entry signed
    qint64 verificataFino = 0;  // the last entry found sound, the entries up to it, its hash and seal
    qint64 verificataVoci = 0;
    QString verificataImpronta;
    QString verificataSigillo;
};
Catena catena(Database& archivio);
// Written by a desk that lacks the archive's secret: the plain chain holds it,
// and the next signed entry, whose keyed link covers its hash.
bool nonFirmata(const Voce& voce, const Catena& catena);
// The secret of this connection is the archive's (and the archive is keyed).
bool firmaVerificabile(Database& archivio, const Catena& catena);

// What a check went through, and the first break found.
struct Verifica {
    std::optional<Rottura> rottura;
    qint64 controllate = 0;  // entries walked
    Testa testa;             // the head when sound
    bool firmata = false;    // the keyed links were checked too
    // entries walked that a desk without the secret wrote: no break, shown apart
    qint64 nonFirmate = 0;
};
// `incrementale`: from the last point found sound (when its seal holds), else the
// whole chain. Incremental, it reads the entries added since, the entry each
// closing since ended on and the latest closing's one, and counts the entries
// (a deletion before the point shows as fewer than expected); it does not
// recompute the hashes of entries already verified: the whole check does.
Verifica verificaCatena(Database& archivio, bool incrementale);

// The entries written unsigned on a keyed archive, and the first of them.
struct NonFirmate {
    qint64 numero = 0;
    qint64 prima = 0;
};
NonFirmate vociNonFirmate(Database& archivio);

// How many entries of this journal a journal ending on entry `ultima` with hash
// `impronta` lacks: those after it when the two share it, else all of them.
qint64 vociNonIn(Database& archivio, qint64 ultima, const QString& impronta);

// The voids and overrides booked to a cash period.
struct Storni {
    int numero = 0;
    Importo totale;
    bool operator==(const Storni&) const = default;
};
Storni storniDelPeriodo(Database& archivio, qint64 idCassa);
// The same entries one by one, oldest first, with their reasons.
std::vector<Voce> vociDiStorno(Database& archivio, qint64 idCassa);

}  // namespace registro_sql
