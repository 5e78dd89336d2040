#include "registro/registro_sql.h"

#include "archivio/sql.h"
#include "cash/cassa_sql.h"
#include "registro/registro_scritture.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QSqlQuery>

namespace registro_sql {
namespace {

const QString kColonne = QStringLiteral(
    "ID_Registro, Momento, Postazione, Operatore, Azione, Oggetto, Prima, Dopo, Motivo, ID_Cassa, Importo, "
    "Hash_Precedente, Hash");

struct NomeAzione {
    Azione azione;
    const char* nome;
    bool storno;
};

constexpr NomeAzione kAzioni[] = {
    {Azione::UscitaAnnullata, "Uscita annullata", true},
    {Azione::ImportoModificato, "Importo modificato", true},
    {Azione::TipoPagamentoCambiato, "Tipo di pagamento cambiato", false},
    {Azione::SoggiornoEliminato, "Sosta eliminata", true},
    {Azione::GiornoEliminato, "Giornata eliminata", true},
    {Azione::StoricoEliminato, "Storico eliminato", false},
    {Azione::CassaAperta, "Cassa aperta", false},
    {Azione::CassaChiusa, "Cassa chiusa", false},
    {Azione::CassaRiaperta, "Cassa riaperta", false},
    {Azione::PagamentoAbbonamentoRegistrato, "Pagamento abbonamento registrato", false},
    {Azione::PagamentoAbbonamentoAnnullato, "Pagamento abbonamento annullato", true},
    {Azione::PagamentoAbbonamentoEliminato, "Pagamento abbonamento eliminato", true},
    {Azione::ExtraPagato, "Extra pagato", false},
    {Azione::ExtraNonPagato, "Extra non pagato", true},
    {Azione::ExtraEliminato, "Extra eliminato", true},
    {Azione::TesseraAddebitata, "Tessera addebitata", false},
    {Azione::TesseraRicaricata, "Tessera ricaricata", false},
    {Azione::TesseraDisattivata, "Tessera disattivata", false},
    {Azione::TesseraRiattivata, "Tessera riattivata", false},
    {Azione::TesseraEliminata, "Tessera eliminata", false},
    {Azione::NumeroFatturaRiservato, "Numero fattura riservato", false},
    {Azione::ExtraInserito, "Extra inserito", false},
    {Azione::AbbonamentoModificato, "Abbonamento modificato", false},
};

const NomeAzione& voceDi(Azione azione) {
    for (const NomeAzione& a : kAzioni)
        if (a.azione == azione) return a;
    return kAzioni[0];
}

// The content of an entry as hashed: every field with its length, so that no
// two different entries read the same; the previous entry's hash last.
QString impronta(const Voce& v) {
    const QStringList campi{v.quando,
                            v.postazione,
                            v.operatore,
                            v.azione,
                            v.oggetto,
                            v.prima,
                            v.dopo,
                            v.motivo,
                            QString::number(v.idCassa),
                            QString::number(v.importo.decimillesimi()),
                            v.hashPrecedente};
    QByteArray testo;
    for (const QString& c : campi) {
        const QByteArray utf8 = c.toUtf8();
        testo += QByteArray::number(utf8.size()) + ':' + utf8;
    }
    return QString::fromLatin1(QCryptographicHash::hash(testo, QCryptographicHash::Sha256).toHex());
}

Voce leggi(const QSqlQuery& q) {
    Voce v;
    v.id = q.value(0).toLongLong();
    v.quando = q.value(1).toString();
    v.postazione = q.value(2).toString();
    v.operatore = q.value(3).toString();
    v.azione = q.value(4).toString();
    v.oggetto = q.value(5).toString();
    v.prima = q.value(6).toString();
    v.dopo = q.value(7).toString();
    v.motivo = q.value(8).toString();
    v.idCassa = q.value(9).toLongLong();
    v.importo = Importo::daDecimi(q.value(10).toLongLong());
    v.hashPrecedente = q.value(11).toString();
    v.hash = q.value(12).toString();
    return v;
}

}  // namespace

QString nome(Azione azione) {
    return QString::fromUtf8(voceDi(azione).nome);
}

const std::vector<Azione>& tutteLeAzioni() {
    static const std::vector<Azione> tutte = [] {
        std::vector<Azione> a;
        for (const NomeAzione& n : kAzioni) a.push_back(n.azione);
        return a;
    }();
    return tutte;
}

bool eStorno(Azione azione) {
    return voceDi(azione).storno;
}

void annota(Database& archivio, const Annotazione& a) {
    // one writer at a time: each entry chains to the one written last
    if (archivio.motore() == Motore::PostgreSQL)
        sql::esegui(archivio, QStringLiteral("LOCK TABLE Registro_Operazioni IN SHARE ROW EXCLUSIVE MODE"));
    Voce v;
    // to the second, with the zone: the same moment reads the same on every desk
    const QDateTime adesso = archivio.adesso();
    v.quando = adesso.toOffsetFromUtc(adesso.offsetFromUtc()).toString(Qt::ISODate);
    v.postazione = archivio.postazione();
    v.operatore = archivio.operatore();
    v.azione = nome(a.azione);
    v.oggetto = a.oggetto;
    v.prima = a.prima;
    v.dopo = a.dopo;
    v.motivo = a.motivo;
    if (a.idCassa) {
        v.idCassa = *a.idCassa;
    } else if (const auto aperto = cassa_sql::aperto(archivio)) {
        v.idCassa = aperto->id;
    }
    v.importo = a.importo;
    v.hashPrecedente = sql::valoreSingolo(archivio, QStringLiteral("SELECT Hash FROM Registro_Operazioni "
                                                                   "ORDER BY ID_Registro DESC LIMIT 1"))
                           .toString();
    v.hash = impronta(v);
    sql::esegui(
        archivio,
        QStringLiteral("INSERT INTO Registro_Operazioni (Momento, Postazione, Operatore, Azione, Oggetto, "
                       "Prima, Dopo, Motivo, ID_Cassa, Importo, Hash_Precedente, Hash) VALUES "
                       "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {v.quando, v.postazione, v.operatore, v.azione, v.oggetto, v.prima, v.dopo, v.motivo, v.idCassa,
         v.importo.decimillesimi(), v.hashPrecedente, v.hash});
}

std::vector<Voce> voci(Database& archivio, const Filtro& f) {
    QStringList condizioni;
    QVariantList valori;
    if (f.dal.isValid()) {
        condizioni << QStringLiteral("Momento >= ?");
        valori << f.dal.toString(Qt::ISODate);
    }
    if (f.al.isValid()) {
        condizioni << QStringLiteral("Momento < ?");
        valori << f.al.addDays(1).toString(Qt::ISODate);
    }
    if (!f.operatore.isEmpty()) {
        condizioni << QStringLiteral("Operatore = ?");
        valori << f.operatore;
    }
    if (f.azione) {
        condizioni << QStringLiteral("Azione = ?");
        valori << nome(*f.azione);
    }
    const QString dove = condizioni.isEmpty()
                             ? QString()
                             : QStringLiteral(" WHERE ") + condizioni.join(QStringLiteral(" AND "));
    QSqlQuery q = sql::esegui(
        archivio,
        QStringLiteral("SELECT %1 FROM Registro_Operazioni%2 ORDER BY ID_Registro").arg(kColonne, dove),
        valori);
    std::vector<Voce> righe;
    while (q.next()) righe.push_back(leggi(q));
    return righe;
}

QStringList operatori(Database& archivio) {
    QSqlQuery q = sql::esegui(
        archivio, QStringLiteral("SELECT DISTINCT Operatore FROM Registro_Operazioni ORDER BY Operatore"));
    QStringList nomi;
    while (q.next()) nomi << q.value(0).toString();
    return nomi;
}

std::optional<Rottura> verifica(Database& archivio) {
    QSqlQuery q = sql::esegui(
        archivio, QStringLiteral("SELECT %1 FROM Registro_Operazioni ORDER BY ID_Registro").arg(kColonne));
    QString precedente;
    while (q.next()) {
        const Voce v = leggi(q);
        if (v.hashPrecedente != precedente)
            return Rottura{v.id, QStringLiteral("la voce precedente manca o è stata cambiata")};
        if (impronta(v) != v.hash)
            return Rottura{v.id, QStringLiteral("il contenuto della voce è stato cambiato")};
        precedente = v.hash;
    }
    return std::nullopt;
}

Storni storniDelPeriodo(Database& archivio, qint64 idCassa) {
    QStringList azioni;
    QVariantList valori{idCassa};
    for (const NomeAzione& a : kAzioni)
        if (a.storno) {
            azioni << QStringLiteral("?");
            valori << QString::fromUtf8(a.nome);
        }
    QSqlQuery q =
        sql::esegui(archivio,
                    QStringLiteral("SELECT count(*), coalesce(sum(Importo), 0) FROM Registro_Operazioni "
                                   "WHERE ID_Cassa = ? AND Azione IN (%1)")
                        .arg(azioni.join(QStringLiteral(", "))),
                    valori);
    Storni s;
    if (q.next()) {
        s.numero = q.value(0).toInt();
        s.totale = Importo::daDecimi(q.value(1).toLongLong());
    }
    return s;
}

}  // namespace registro_sql
