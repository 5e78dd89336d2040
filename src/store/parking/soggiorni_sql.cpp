#include "parking/soggiorni_sql.h"

#include "archivio/sql.h"
#include "archivio/transazione.h"
#include "parking/birilli_sql.h"

#include <QSqlQuery>
#include <algorithm>

namespace soggiorni_sql {

QString colonne() {
    return QStringLiteral(
        "conta, Data, Tipo_Assistenza, Targa, Marca, Modello, Data_Entrata, Data_Uscita, Tempo, Costo, "
        "Pagato, "
        "Utente, Birillo, Tipo, Uscita, Data_Pagamento, ID_Utente, Tipo_Pagamento");
}

Soggiorno leggi(const QSqlQuery& q) {
    Soggiorno s;
    s.conta = q.value(0).toLongLong();
    s.data = sql::leggiData(q.value(1));
    s.tipoSosta = TipoSosta::daTesto(q.value(2).toString());
    s.targa = q.value(3).toString();
    s.marca = q.value(4).toString();
    s.modello = q.value(5).toString();
    s.oraEntrata = q.value(6).toString();
    s.oraUscita = q.value(7).toString();
    s.tempo = q.value(8).toString();
    s.costo = Importo::daDecimi(q.value(9).toLongLong());
    s.pagato = q.value(10).toBool();
    s.utente = q.value(11).toString();
    s.birillo = q.value(12).toString();
    s.tipo = q.value(13).toString();
    s.uscito = q.value(14).toBool();
    s.dataPagamento = sql::leggiData(q.value(15));
    s.idCassa = q.value(16).toLongLong();
    s.tipoPagamento = q.value(17).toString();
    return s;
}

std::vector<Soggiorno> tutti(QSqlQuery q) {
    std::vector<Soggiorno> righe;
    while (q.next()) righe.push_back(leggi(q));
    return righe;
}

namespace {

const QString kColonne = colonne();

}  // namespace

qint64 inserisci(Database& archivio, const Soggiorno& s) {
    return sql::inserisci(
        archivio,
        QStringLiteral(
            "INSERT INTO Auto (Data, Tipo_Assistenza, Targa, Marca, Modello, Data_Entrata, Data_Uscita, "
            "Tempo, Costo, Pagato, Utente, Birillo, Tipo, Data_Pagamento, ID_Utente) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {sql::data(archivio, s.data), s.tipoSosta.testo(), s.targa, s.marca, s.modello, s.oraEntrata,
         s.oraUscita, s.tempo, s.costo.decimillesimi(), s.pagato, s.utente, s.birillo, s.tipo,
         sql::data(archivio, s.dataPagamento),
         s.idCassa != 0 ? QVariant(s.idCassa) : QVariant(QMetaType(QMetaType::LongLong))},
        QStringLiteral("conta"));
}

std::vector<Soggiorno> delGiorno(Database& archivio, const QDate& giorno) {
    return tutti(sql::esegui(
        archivio, QStringLiteral("SELECT %1 FROM Auto WHERE Data = ? ORDER BY conta").arg(kColonne),
        {sql::data(archivio, giorno)}));
}

std::vector<Soggiorno> inGarage(Database& archivio, const QDate& finoAl) {
    return tutti(sql::esegui(
        archivio,
        QStringLiteral("SELECT %1 FROM Auto WHERE Uscita = ? AND Data <= ? ORDER BY conta").arg(kColonne),
        {false, sql::data(archivio, finoAl)}));
}

std::vector<Soggiorno> perTabellone(Database& archivio, const QDate& giorno, bool ancheInGarage) {
    if (!ancheInGarage)
        return tutti(sql::esegui(
            archivio, QStringLiteral("SELECT %1 FROM Auto WHERE Data = ? ORDER BY conta DESC").arg(kColonne),
            {sql::data(archivio, giorno)}));
    return tutti(sql::esegui(
        archivio,
        QStringLiteral("SELECT %1 FROM Auto WHERE Data = ? OR Uscita = ? ORDER BY conta DESC").arg(kColonne),
        {sql::data(archivio, giorno), false}));
}

Importo incassoPerPagamento(Database& archivio, const QDate& giorno) {
    return Importo::daDecimi(
        sql::valoreSingolo(archivio,
                           QStringLiteral("SELECT coalesce(sum(Costo), 0) FROM Auto WHERE "
                                          "Data_Pagamento = ? AND Pagato = ?"),
                           {sql::data(archivio, giorno), true})
            .toLongLong());
}

Importo incassoPerEntrata(Database& archivio, const QDate& giorno) {
    return Importo::daDecimi(
        sql::valoreSingolo(
            archivio,

            QStringLiteral("SELECT coalesce(sum(Costo), 0) FROM Auto WHERE Data = ? AND Pagato = ?"),
            {sql::data(archivio, giorno), true})
            .toLongLong());
}

std::vector<Soggiorno> pagati(Database& archivio, const QDate& giorno, bool perPagamento) {
    return tutti(sql::esegui(
        archivio,
        QStringLiteral("SELECT %1 FROM Auto WHERE %2 = ? AND Pagato = ? ORDER BY conta")
            .arg(kColonne, perPagamento ? QStringLiteral("Data_Pagamento") : QStringLiteral("Data")),
        {sql::data(archivio, giorno), true}));
}

std::vector<Soggiorno> nonEspletatiAltriGiorni(Database& archivio, const QDate& giorno) {
    return tutti(sql::esegui(
        archivio,
        QStringLiteral(
            "SELECT %1 FROM Auto WHERE (Pagato = ? OR Uscita = ?) AND Data <> ? ORDER BY Data DESC, conta")
            .arg(kColonne),
        {false, false, sql::data(archivio, giorno)}));
}

int cancellaGiorno(Database& archivio, const QDate& giorno, bool soloEspletati) {
    Transazione t(archivio);
    // the cones of the deleted stays, to give back after the delete
    QStringList birilli;
    QSqlQuery daCancellare =
        soloEspletati
            ? sql::esegui(archivio,
                          QStringLiteral("SELECT Birillo FROM Auto WHERE Data = ? AND Uscita = ? AND "
                                         "Pagato = ?"),
                          {sql::data(archivio, giorno), true, true})
            : sql::esegui(archivio, QStringLiteral("SELECT Birillo FROM Auto WHERE Data = ?"),
                          {sql::data(archivio, giorno)});
    while (daCancellare.next()) birilli << daCancellare.value(0).toString();
    daCancellare.finish();
    QSqlQuery q =
        soloEspletati
            ? sql::esegui(archivio,
                          QStringLiteral("DELETE FROM Auto WHERE Data = ? AND Uscita = ? AND Pagato = ?"),
                          {sql::data(archivio, giorno), true, true})
            : sql::esegui(archivio, QStringLiteral("DELETE FROM Auto WHERE Data = ?"),
                          {sql::data(archivio, giorno)});
    const int cancellati = q.numRowsAffected();
    q.finish();
    birilli_sql::liberaDopoCancellazione(archivio, birilli);
    t.conferma();
    return cancellati;
}

std::vector<Soggiorno> dellaCassa(Database& archivio, qint64 idCassa) {
    return tutti(sql::esegui(
        archivio, QStringLiteral("SELECT %1 FROM Auto WHERE ID_Utente = ? ORDER BY conta DESC").arg(kColonne),
        {idCassa}));
}

std::vector<Soggiorno> dellaCassaPerPagamento(Database& archivio, qint64 idCassa) {
    return tutti(sql::esegui(
        archivio,
        QStringLiteral("SELECT %1 FROM Auto WHERE ID_Utente = ? ORDER BY Data_Pagamento DESC, conta DESC")
            .arg(kColonne),
        {idCassa}));
}

Importo incassoDellaCassa(Database& archivio, qint64 idCassa) {
    return Importo::daDecimi(
        sql::valoreSingolo(archivio,
                           QStringLiteral("SELECT coalesce(sum(Costo), 0) FROM Auto WHERE "
                                          "ID_Utente = ? AND Pagato = ?"),
                           {idCassa, true})
            .toLongLong());
}

std::vector<QDate> giorniDelTabellone(Database& archivio, const QDate& oggi, bool soloSette) {
    QSqlQuery q = sql::esegui(
        archivio, QStringLiteral("SELECT DISTINCT Data FROM Auto WHERE Data IS NOT NULL ORDER BY Data DESC%1")
                      .arg(soloSette ? QStringLiteral(" LIMIT 7") : QString()));
    std::vector<QDate> giorni{oggi};
    while (q.next()) {
        const QDate d = sql::leggiData(q.value(0));
        if (d.isValid() && d != oggi) giorni.push_back(d);
    }
    std::sort(giorni.begin(), giorni.end(), std::greater<>());
    return giorni;
}

std::map<QString, int> contatoriInGarage(Database& archivio) {
    QSqlQuery q = sql::esegui(
        archivio,
        QStringLiteral("SELECT substr(Tipo_Assistenza, 1, 14) AS tipo, count(*) FROM Auto WHERE Uscita = ? "
                       "GROUP BY substr(Tipo_Assistenza, 1, 14)"),
        {false});
    std::map<QString, int> contatori;
    while (q.next()) contatori[q.value(0).toString()] = q.value(1).toInt();
    return contatori;
}

std::map<QString, int> contatoriPerTipo(Database& archivio, const QDate& giorno) {
    QSqlQuery q = sql::esegui(
        archivio,
        QStringLiteral("SELECT substr(Tipo_Assistenza, 1, 14) AS tipo, count(*) FROM Auto WHERE Data = ? "
                       "GROUP BY substr(Tipo_Assistenza, 1, 14)"),
        {sql::data(archivio, giorno)});
    std::map<QString, int> contatori;
    while (q.next()) contatori[q.value(0).toString()] = q.value(1).toInt();
    return contatori;
}

}  // namespace soggiorni_sql
