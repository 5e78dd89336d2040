// Which actions leave which entries in the journal, on both engines: the
// administrator's logins and failed ones, a wrong password typed for the
// administrator's consent, and price changes with old and new values; what
// changes no price, other users' logins and a consent given leave none.
#include "parking/convenzioni_sql.h"
#include "parking/parcheggio_sql.h"
#include "registro/registro_sql.h"
#include "settings/impostazioni_archivio.h"
#include "shell/accesso.h"
#include "shell/gestione_utenti.h"
#include "shell/utenti_scritture.h"
#include "shell/verifica_consenso.h"
#include "support/archivio_di_prova.h"

#include <gtest/gtest.h>
#include <functional>

namespace {

// Runs on each engine through the SU_ENTRAMBI_I_MOTORI line at the end.
class AzioniNelRegistro : public SuEntrambiIMotori {};

TEST_P(AzioniNelRegistro, TabellaDelleVoci) {
    // The administrator's password is set and a second user "mario" added before any case, so both
    // logins can succeed.
    utenti_sql::impostaPassword(db(), QStringLiteral("administrator"), QStringLiteral("Capo2026"));
    gestione_utenti::aggiungi(db(), QStringLiteral("mario"), QStringLiteral("Mario2026"));
    // A convention is stored with an amount of 2,00, which the last case changes to 4,00.
    const qint64 convenzione = impostazioni_archivio::aggiungiConvenzione(
        db(), Convenzione{0, QStringLiteral("BAR ROMA"), QString(), Importo::daEuro(2), Importo::daEuro(1),
                          QStringLiteral("01.00"), true, Importo()});
    struct Caso {
        const char* nome;
        std::function<void(Database&)> azione;
        QString azioneAttesa;  // empty: no entry
        // An empty prima, dopo or oggetto is not checked, so "prezzo del listino" checks only the
        // new values.
        QString prima;
        QString dopo;
        QString oggetto = {};  // checked when given
    };
    // Reads the current listing, lets the case change it and saves it under its own code; the
    // ASSERT returns only from this lambda.
    const auto listinoCon = [](Database& d, const std::function<void(Listino&)>& cambia) {
        Listino l = *parcheggio_sql::listino(d);
        cambia(l);
        ASSERT_TRUE(impostazioni_archivio::salvaListino(d, l.codice, l));
    };
    // All cases run in order on one archive, so "listino salvato uguale" saves the listing as the
    // case before left it, with no price changed.
    const Caso casi[] = {
        {"accesso dell'amministratore",
         [](Database& d) {
             EXPECT_TRUE(accesso::accedi(d, QStringLiteral("administrator"), QStringLiteral("Capo2026")));
         },
         QStringLiteral("Accesso dell'amministratore"), QString(), QString()},
        {"accesso dell'amministratore fallito",
         [](Database& d) {
             // The name is typed as "Administrator" with a wrong password, and the failure is
             // still journalled as the administrator's.
             EXPECT_FALSE(accesso::accedi(d, QStringLiteral("Administrator"), QStringLiteral("capo")));
         },
         QStringLiteral("Accesso dell'amministratore fallito"), QString(), QString()},
        {"accesso di un utente",
         [](Database& d) {
             EXPECT_TRUE(accesso::accedi(d, QStringLiteral("mario"), QStringLiteral("Mario2026")));
         },
         QString(), QString(), QString()},
        {"accesso di un utente fallito",
         [](Database& d) { EXPECT_FALSE(accesso::accedi(d, QStringLiteral("mario"), QStringLiteral("no"))); },
         QString(), QString(), QString()},
        {"consenso negato",
         [](Database& d) {
             // "capo2026" differs from the set password only in the first letter's case, and it is
             // refused.
             EXPECT_FALSE(verifica_consenso::passwordGiusta(d, QStringLiteral("capo2026"),
                                                            QStringLiteral("Eliminazione della tessera 7")));
         },
         QStringLiteral("Consenso dell'amministratore negato"), QString(), QString(),
         QStringLiteral("Eliminazione della tessera 7")},
        {"consenso dato",
         [](Database& d) {
             EXPECT_TRUE(verifica_consenso::passwordGiusta(d, QStringLiteral("Capo2026"),
                                                           QStringLiteral("Eliminazione della tessera 7")));
         },
         QString(), QString(), QString()},
        {"prezzo del listino",
         [&](Database& d) {
             listinoCon(d, [](Listino& l) {
                 l.categorie[QStringLiteral("P")].primaOra = Importo::daCentesimi(250);
                 l.festivo = Importo::daEuro(15);
             });
         },
         QStringLiteral("Prezzi cambiati"), QString(), QStringLiteral("P prima ora 2,50; festivo 15,00")},
        {"listino salvato uguale", [&](Database& d) { listinoCon(d, [](Listino&) {}); }, QString(), QString(),
         QString()},
        {"tariffa ausiliaria",
         [](Database& d) {
             // The first auxiliary tariff of the archive is changed; at throws if there is none.
             TariffaAusiliaria t = parcheggio_sql::tariffeAusiliarie(d).at(0);
             t.primaOra = Importo::daEuro(3);
             impostazioni_archivio::salvaTariffaAusiliaria(d, t);
         },
         QStringLiteral("Prezzi cambiati"), QString(), QStringLiteral("prima ora 3,00")},
        {"prezzo della convenzione",
         [&](Database& d) {
             Convenzione c = *convenzioni_sql::una(d, convenzione);
             c.importo = Importo::daEuro(4);
             impostazioni_archivio::salvaConvenzione(d, c);
         },
         QStringLiteral("Prezzi cambiati"), QStringLiteral("importo 2,00"), QStringLiteral("importo 4,00")},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // The last entry's id before the action; entries with a greater id are taken as written by
        // it.
        const qint64 prima = registro_sql::testa(db()).ultima;
        c.azione(db());
        std::vector<registro_sql::Voce> nuove;
        for (const auto& v : registro_sql::voci(db(), {}))
            if (v.id > prima) nuove.push_back(v);
        if (c.azioneAttesa.isEmpty()) {
            // Google Test builds the streamed message only when the check fails, so front is read
            // only when nuove is not empty.
            EXPECT_TRUE(nuove.empty()) << nuove.front().azione.toStdString();
            continue;
        }
        // An action that journals must leave exactly one entry.
        ASSERT_EQ(nuove.size(), 1u);
        EXPECT_EQ(nuove[0].azione, c.azioneAttesa);
        if (!c.prima.isEmpty()) {
            EXPECT_EQ(nuove[0].prima, c.prima);
        }
        if (!c.dopo.isEmpty()) {
            EXPECT_EQ(nuove[0].dopo, c.dopo);
        }
        if (!c.oggetto.isEmpty()) {
            EXPECT_EQ(nuove[0].oggetto, c.oggetto);
        }
    }
}

SU_ENTRAMBI_I_MOTORI(AzioniNelRegistro);

}  // namespace
