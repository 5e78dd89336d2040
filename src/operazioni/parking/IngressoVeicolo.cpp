#include "parking/IngressoVeicolo.h"

#include "common/date_italiane.h"
#include "common/orologio.h"
#include "config/impostazioni.h"
#include "parking/birilli_scritture.h"
#include "parking/birilli_sql.h"
#include "parking/ingresso.h"
#include "parking/parcheggio_scritture.h"
#include "parking/parcheggio_sql.h"

IngressoVeicolo::IngressoVeicolo(ContestoOperazione contesto) : m_contesto(std::move(contesto)) {}

std::variant<Soggiorno, QString> IngressoVeicolo::registra(const Dati& dati) {
    // the same checks whatever the path (the plate box, a function key, Conferma)
    QString problema;
    const auto targa = ingresso::targaAllUscitaDallaCasella(dati.targa, &problema);
    if (!targa) return problema;
    problema = ingresso::controllaTargaPerIngresso(*targa);
    if (!problema.isEmpty()) return problema;
    const Impostazioni& imp = m_contesto.impostazioni;
    Soggiorno s;
    // one reading: a day taken apart from its time would misdate an entry at midnight
    const QDateTime adesso = m_contesto.orologio.adesso();
    s.data = adesso.date();
    s.oraEntrata = date_italiane::formatoOra(adesso.time());
    s.tipoSosta = dati.tipoSosta;
    s.targa = targa->trimmed();
    s.marca = dati.marca;
    s.modello = dati.modello;
    s.pagato = imp.leggi(chiavi::anticipato);
    s.utente = m_contesto.sessione.utente;
    // with cones the stay waits for one ("0") until the operator gives it
    s.birillo = imp.leggi(chiavi::SI_Birillo) ? QStringLiteral("0") : QStringLiteral("...");
    s.tipo = dati.categoria;
    return parcheggio_sql::scriviIngresso(m_contesto.archivio, s, imp.leggi(chiavi::Dettaglio));
}

QString IngressoVeicolo::assegnaBirillo(qint64 conta, int numero) {
    birilli_sql::assegna(m_contesto.archivio, conta, numero);
    return birilli_sql::numeroBirillo(numero);
}

void IngressoVeicolo::ricordaVeicolo(const Soggiorno& s) {
    if (!parcheggio_sql::veicoloInArchivio(m_contesto.archivio, s.targa))
        parcheggio_sql::aggiungiAdArchivio(m_contesto.archivio, s.targa, {s.marca, s.modello, s.tipo});
}
