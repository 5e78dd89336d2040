// The journal's key between two desks as the administrator meets it: told at
// start-up on the desk that lacks it, imported from the journal window, and the
// entries written meanwhile shown apart from a break.
#include "archivio/transazione.h"
#include "config/portachiavi.h"
#include "registro/Registro_Operazioni.h"
#include "registro/controllo_all_avvio.h"
#include "registro/firma_postazione.h"
#include "registro/registro_scritture.h"
#include "support/programma_di_prova.h"

#include <gtest/gtest.h>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

using controllo_registro::Firma;

// Returns the text of the label with the given object name; the windows under test are expected to
// hold such a label.
QString testo(QWidget& w, const char* nome) {
    return w.findChild<QLabel*>(QString::fromLatin1(nome))->text();
}
// Tells whether the button with the given object name is enabled, which the window decides from
// the desk's signing state.
bool attivo(QWidget& w, const char* nome) {
    return w.findChild<QPushButton*>(QString::fromLatin1(nome))->isEnabled();
}

TEST(FinestraRegistroChiave, LaPostazioneSenzaChiaveLaImportaDallaFinestra) {
    ProgrammaDiProva prima;
    PortachiaviInMemoria suoi(true);
    FirmaPostazione firmaPrima{suoi};
    // The first desk's keyring holds the archive's secret, so the start-up check finds the chain
    // signed and shows nothing.
    controllaRegistroAllAvvio(prima.programma(), firmaPrima);
    ASSERT_EQ(firmaPrima.stato, Firma::Firmata);
    EXPECT_TRUE(prima.messaggi().mostrati().empty());

    // the second desk: same archive, its own keyring without the key
    const auto connessione = prima.db().altraConnessione();
    // A second connection to the same archive, whose writes carry another desk and user as their
    // author.
    connessione->impostaAutore(QStringLiteral("CASSA-2"), QStringLiteral("ADMINISTRATOR"));
    MessaggiDiProva messaggi;
    // It shares the first program's settings, clock, data folder, name and session but collects
    // its own messages, so only its own start-up notice is checked.
    Programma seconda{*connessione,
                      prima.impostazioni(),
                      messaggi,
                      prima.orologio(),
                      prima.programma().cartellaDati,
                      prima.programma().nome,
                      prima.programma().sessione};
    PortachiaviInMemoria vuoto(true);
    FirmaPostazione firmaSeconda{vuoto};
    controllaRegistroAllAvvio(seconda, firmaSeconda);
    EXPECT_EQ(firmaSeconda.stato, Firma::SegretoAssente);
    // With an empty keyring the check reports the secret absent and shows exactly one message, the
    // request to import the key.
    ASSERT_EQ(messaggi.testi(), QStringList{controllo_registro::testoChiaveDaImportare()});
    {
        // One entry written and committed by the keyless desk; the keyed window later counts it
        // apart as the first such entry, n. 1, without calling the chain broken.
        Transazione t(*connessione);
        registro_sql::annota(*connessione,
                             {registro_sql::Azione::MovimentoContanti, QStringLiteral("Cassa 1"), QString(),
                              QString(), Importo::daEuro(5), QString(), qint64(0)});
        t.conferma();
    }

    // the keyed desk: no break, the entry named apart; the key exported (passphrase twice)
    Registro_Operazioni registro(prima.programma(), nullptr, nullptr, &firmaPrima);
    EXPECT_EQ(testo(registro, "statoRegistro"), QStringLiteral("Registro integro"));
    EXPECT_EQ(testo(registro, "statoFirma"),
              QStringLiteral("Catena firmata con il segreto dell'archivio - 1 voci scritte da una postazione "
                             "senza la chiave (la prima: n. 1)"));
    // Only a desk that holds the key may export it, and such a desk has nothing to import.
    EXPECT_TRUE(attivo(registro, "esportaChiave"));
    EXPECT_FALSE(attivo(registro, "importaChiave"));
    QTemporaryDir cartella;
    const QString file = cartella.filePath(QStringLiteral("registro.chiave"));
    const QString frase = QStringLiteral("una frase lunga abbastanza");
    // Queued answers to the two passphrase prompts; differing answers must leave no file behind.
    prima.messaggi().scrivi(frase);
    prima.messaggi().scrivi(frase + u'!');
    registro.esportaChiave(file);
    EXPECT_EQ(prima.messaggi().testi().last(),
              QStringLiteral("Le due frasi segrete non coincidono: nessun file scritto."));
    EXPECT_FALSE(QFile::exists(file));
    prima.messaggi().scrivi(frase);
    prima.messaggi().scrivi(frase);
    registro.esportaChiave(file);
    ASSERT_TRUE(QFile::exists(file)) << prima.messaggi().testi().join(u'\n').toStdString();

    // the second desk imports it: a wrong passphrase is told, the right one signs from then on
    messaggi.svuota();
    Registro_Operazioni senzaChiave(seconda, nullptr, nullptr, &firmaSeconda);
    // Before the import, the second desk's window says it does not sign, and it offers only
    // import.
    EXPECT_TRUE(testo(senzaChiave, "statoFirma")
                    .startsWith(QStringLiteral("Catena NON firmata da questa postazione")));
    EXPECT_FALSE(attivo(senzaChiave, "esportaChiave"));
    ASSERT_TRUE(attivo(senzaChiave, "importaChiave"));
    // A wrong passphrase first, then the one used for the export; each attempt asks the question
    // once, as the expected message list shows.
    messaggi.scrivi(QStringLiteral("frase sbagliata di certo"));
    senzaChiave.importaChiave(file);
    messaggi.scrivi(frase);
    senzaChiave.importaChiave(file);
    const QString domanda = QStringLiteral("Frase segreta con cui la chiave è stata esportata:");
    EXPECT_EQ(messaggi.testi(),
              (QStringList{domanda, QStringLiteral("Frase segreta errata: la chiave non è stata importata."),
                           domanda,
                           QStringLiteral("Chiave importata: da ora questa postazione firma il registro.")}));
    // After the import, the desk's state is signed and its window reads exactly as the first
    // desk's did.
    EXPECT_EQ(firmaSeconda.stato, Firma::Firmata);
    EXPECT_EQ(testo(senzaChiave, "statoFirma"),
              QStringLiteral("Catena firmata con il segreto dell'archivio - 1 "
                             "voci scritte da una postazione senza la chiave "
                             "(la prima: n. 1)"));
    // The secret is now in the second keyring under the name derived from the archive found in the
    // journal's chain.
    EXPECT_EQ(
        vuoto.leggi(controllo_registro::chiaveSegreto(registro_sql::catena(*connessione).archivio)).esito,
        Portachiavi::Esito::Trovato);
}

// A keyring holding another archive's secret is said as such, not as a missing key.
TEST(FinestraRegistroChiave, SegretoDiversoDettoComeTale) {
    ProgrammaDiProva prova;
    PortachiaviInMemoria suoi(true);
    FirmaPostazione firma{suoi};
    controllaRegistroAllAvvio(prova.programma(), firma);
    // The name under which this archive's secret is kept; the other keyring stores a different
    // value under that same name.
    const QString chiave = controllo_registro::chiaveSegreto(registro_sql::catena(prova.db()).archivio);
    PortachiaviInMemoria altri(true);
    altri.scrivi(chiave, QString(64, u'a'), nullptr);
    FirmaPostazione diversa{altri};
    controllaRegistroAllAvvio(prova.programma(), diversa);
    // A secret found under the right name but not matching the archive's is reported as differing,
    // not as absent, and the window shows that state's description.
    EXPECT_EQ(diversa.stato, Firma::SegretoDiverso);
    Registro_Operazioni registro(prova.programma(), nullptr, nullptr, &diversa);
    EXPECT_EQ(testo(registro, "statoFirma"), controllo_registro::descrizione(Firma::SegretoDiverso));
}

}  // namespace
