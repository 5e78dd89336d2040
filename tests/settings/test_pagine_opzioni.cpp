// The options pages beyond the prices: what each writes, where the receipts
// read it back, the mail password kept out of files, and the "Settaggi" page
// with its backup, restore and deletion.
#include "archivio/sql.h"
#include "archivio/transazione.h"
#include "config/cartella_dati.h"
#include "config/luoghi_copia.h"
#include "config/portachiavi.h"
#include "manutenzione/copie_archivio.h"
#include "printing/ComposizioneRicevute.h"
#include "printing/documento_stampa.h"
#include "registro/registro_scritture.h"
#include "settings/FinestraOpzioni.h"
#include "settings/PaginaSettaggi.h"
#include "settings/PaginaStampanti.h"
#include "settings/PaginaZtl.h"
#include "shell/contesto_del_programma.h"
#include "shell/orologio_del_computer.h"
#include "support/movimenti_di_prova.h"
#include "support/programma_di_prova.h"
#include "support/righe_di_testo.h"
#include "support/schermata.h"
#include "support/tastiera_di_prova.h"

#include <gtest/gtest.h>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <QUrlQuery>

namespace {

using Risposta = ServizioMessaggi::Risposta;

// Records every request, in order, and answers with rifiuto; leaving it empty lets the request
// through.
class OrologioDelComputerDiProva final : public OrologioDelComputer {
  public:
    std::optional<QString> imposta(const QDateTime& quando) override {
        richieste.push_back(quando);
        return rifiuto;
    }
    std::vector<QDateTime> richieste;
    // A set reason makes each later request fail with that text.
    std::optional<QString> rifiuto;
};

class PagineOpzioni : public testing::Test {
  protected:
    void SetUp() override {
        m_opzioni = std::make_unique<FinestraOpzioni>(m_prova.programma(), m_portachiavi, m_orologio);
        m_opzioni->show();
        m_opzioni->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_opzioni.get()));
    }

    template <typename T>
    T* figlio(const char* nome) {
        auto* f = m_opzioni->findChild<T*>(QString::fromLatin1(nome));
        EXPECT_NE(f, nullptr) << nome;
        return f;
    }
    // Selects the tab whose title matches; the assertion fails if none did.
    void pagina(const QString& titolo) {
        for (int i = 0; i < m_opzioni->pagine()->count(); ++i)
            if (m_opzioni->pagine()->tabText(i) == titolo) m_opzioni->pagine()->setCurrentIndex(i);
        ASSERT_EQ(m_opzioni->pagine()->tabText(m_opzioni->pagine()->currentIndex()), titolo);
    }
    void scrivi(const char* casella, const QString& testo) {
        auto* c = figlio<QLineEdit>(casella);
        c->setFocus();
        c->selectAll();
        // Select-all followed by Delete clears the box, since typing an empty string would leave
        // the old text in place.
        if (testo.isEmpty())
            QTest::keyClick(c, Qt::Key_Delete);
        else
            QTest::keyClicks(c, testo);
    }
    void clicca(const char* pulsante) { figlio<QPushButton>(pulsante)->click(); }
    // Only the texts of the shown messages, in the order they appeared.
    QStringList testi() {
        QStringList t;
        for (const auto& m : m_prova.messaggi().mostrati()) t << m.testo;
        return t;
    }
    // Every file under the program and data folders, for secrets that must not be there.
    QByteArray tuttiIFile() {
        QByteArray tutto;
        for (const QString& cartella :
             {m_prova.impostazioni().cartellaProgramma(), m_prova.programma().cartellaDati}) {
            // Hidden files and subfolders are included too.
            QDirIterator it(cartella, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
            while (it.hasNext()) {
                QFile f(it.next());
                // Files that cannot be opened are skipped.
                if (f.open(QIODevice::ReadOnly)) tutto += f.readAll();
            }
        }
        return tutto;
    }
    // A paid stay, already out, from 10:15 to 12:40, used for both kinds of receipt.
    static Soggiorno soggiorno() {
        Soggiorno s;
        s.conta = 1;
        s.data = QDate(2026, 12, 13);
        s.tipoSosta = TipoSosta::daTesto(QStringLiteral("Orario"));
        s.targa = QStringLiteral("AB123CD");
        s.oraEntrata = QStringLiteral("10:15");
        s.oraUscita = QStringLiteral("12:40");
        s.tempo = QStringLiteral("2:25");
        s.costo = Importo::daEuro(4);
        s.pagato = s.uscito = true;
        s.tipo = QStringLiteral("P");
        return s;
    }
    static QStringList righe(const DocumentoStampa& documento) {
        QStringList r;
        // Flattens the document's pages into one list of lines.
        for (const QStringList& pagina : testoDelDocumento(documento)) r += pagina;
        return r;
    }
    QStringList ricevutaUscita() {
        RichiestaRicevutaUscita r;
        r.soggiorno = soggiorno();
        r.copie = 1;
        // The receipt is composed from the program's current context, so it reflects whatever the
        // options page has just saved.
        return righe(ComposizioneRicevute(contestoDi(m_prova.programma()), m_prova.programma().auguri)
                         .uscita(r)
                         .documento);
    }
    QStringList ricevutaIngresso() {
        RichiestaRicevutaIngresso r;
        r.soggiorno = soggiorno();
        // An entry receipt is composed for a stay that is still inside and not paid.
        r.soggiorno.uscito = r.soggiorno.pagato = false;
        return righe(
            ComposizioneRicevute(contestoDi(m_prova.programma()), m_prova.programma().auguri).ingresso(r));
    }

    ProgrammaDiProva m_prova;
    // Built with true, unlike the other fixture's keyring.
    PortachiaviInMemoria m_portachiavi{true};
    OrologioDelComputerDiProva m_orologio;
    std::unique_ptr<FinestraOpzioni> m_opzioni;
};

// Each switch writes its own key at once, both ways.
TEST_F(PagineOpzioni, InterruttoriScrivonoLaLoroChiave) {
    pagina(QStringLiteral("Impostazioni"));
    salvaSchermata(m_opzioni.get(), QStringLiteral("opzioni_impostazioni"));
    // Each case pairs a check box with the yes/no key it writes.
    const struct {
        const char* casella;
        ChiaveSiNo chiave;
    } casi[] = {
        {"notificaNonUsciti", chiavi::Ballone},
        {"gestioneCassa", chiavi::Mostra_Cassa},
        {"progressivoComeTarga", chiavi::Dettaglio},
        {"usaBirilli", chiavi::SI_Birillo},
        {"veicoloSuRicevuta", chiavi::Tipo_Veicolo_si_no},
        {"cassaAutomatica", chiavi::Cassa_Si_No},
        {"gestioneExtra", chiavi::Extra_Si_no},
        {"stampaSuA6", chiavi::A6},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.casella);
        auto* c = figlio<QCheckBox>(caso.casella);
        // The box starts in the state stored under its key.
        ASSERT_EQ(c->isChecked(), m_prova.impostazioni().leggi(caso.chiave));
        // Two clicks check both directions and leave the key as it was, so the cases do not affect
        // one another.
        c->click();
        EXPECT_EQ(m_prova.impostazioni().leggi(caso.chiave), c->isChecked());
        c->click();
        EXPECT_EQ(m_prova.impostazioni().leggi(caso.chiave), c->isChecked());
    }
    auto* a6 = figlio<QCheckBox>("stampaSuA6");
    a6->setChecked(false);
    // The A6 box's own label follows its state.
    EXPECT_EQ(a6->text(), QStringLiteral("Stampa su Termica"));
    a6->setChecked(true);
    EXPECT_EQ(a6->text(), QStringLiteral("Stampa su A6"));
    figlio<QCheckBox>("usaBirilli")->setChecked(true);
    // The button for assigning cones shows only while cones are in use.
    EXPECT_TRUE(figlio<QPushButton>("pulsanteAssegnaBirilli")->isVisible());

    // the tariff kind and the colour of vehicles gone out
    auto* partiCon = figlio<QComboBox>("partiCon");
    // Changing the combo alone writes nothing; the value is stored by "pulsanteSalvaTipologia".
    partiCon->setCurrentIndex(1);
    clicca("pulsanteSalvaTipologia");
    EXPECT_EQ(m_prova.impostazioni().leggi(chiavi::start_con), 1);
    figlio<QRadioButton>("colore_2")->click();
    // Each colour button writes its own stored value.
    EXPECT_EQ(m_prova.impostazioni().leggi(chiavi::Colore_fondos), QStringLiteral("&H400040"));
    // "Aggiungi voce allo scontrino": ticking saves the text, clearing empties it
    scrivi("testoVoce", QStringLiteral("Chiuso la domenica,Aperto 7-22"));
    // Ticking the box stores the text typed before it, along with the show flag.
    figlio<QCheckBox>("aggiungiVoce")->setChecked(true);
    EXPECT_EQ(m_prova.impostazioni().leggi(chiavi::Chiusura),
              QStringLiteral("Chiuso la domenica,Aperto 7-22"));
    EXPECT_TRUE(m_prova.impostazioni().leggi(chiavi::Chiusura_Mostra));
    figlio<QCheckBox>("aggiungiVoce")->setChecked(false);
    // Unticking empties the stored text.
    EXPECT_EQ(m_prova.impostazioni().leggi(chiavi::Chiusura), QString());
}

// The header lines, the closing text and the greetings reach the next receipt;
// an empty header line is kept as one blank.
TEST_F(PagineOpzioni, RigheDittaTestoFinaleEAuguriSullaRicevuta) {
    pagina(QStringLiteral("Ricevute e Aliquote"));
    salvaSchermata(m_opzioni.get(), QStringLiteral("opzioni_ricevute"));
    scrivi("rigaDitta1", QStringLiteral("GARAGE CENTRALE"));
    scrivi("rigaDitta2", QStringLiteral("VIA ROMA 12"));
    // Line four is emptied, so the saved header has one blank line.
    scrivi("rigaDitta4", QString());
    m_prova.messaggi().rispondi(Risposta::No);
    // With No nothing is saved, so the receipt composed next lacks the new header.
    clicca("pulsanteSalvaDitta");
    EXPECT_FALSE(righeComeTesto(ricevutaUscita()).find("GARAGE CENTRALE") != std::string::npos);
    m_prova.messaggi().rispondi(Risposta::Si);
    clicca("pulsanteSalvaDitta");
    // Both saves asked once each, and only the second, answered Yes, wrote.
    EXPECT_EQ(testi(), (QStringList{QStringLiteral("CONFERMI IL SALVATAGGIO? "),
                                    QStringLiteral("CONFERMI IL SALVATAGGIO? ")}));
    EXPECT_EQ(
        sql::valoreSingolo(m_prova.db(), QStringLiteral("SELECT Quarta_Riga FROM Settaggi_fissi")).toString(),
        QStringLiteral(" "));

    scrivi("testoFinale", QStringLiteral("Arrivederci da Mario"));
    // The closing text is saved by its own button, with no question asked.
    clicca("pulsanteSalvaTesto");
    EXPECT_EQ(m_prova.impostazioni().leggi(chiavi::Aggiungo_il_testo),
              QStringLiteral("Arrivederci da Mario"));

    pagina(QStringLiteral("Impostazioni"));
    auto* auguri = figlio<QCheckBox>("auguri");
    // Greetings start off; ticking them is enough for the next receipt to carry them.
    EXPECT_FALSE(auguri->isChecked());
    auguri->setChecked(true);

    const std::string ricevuta = righeComeTesto(ricevutaUscita());
    EXPECT_NE(ricevuta.find("GARAGE CENTRALE"), std::string::npos) << ricevuta;
    EXPECT_NE(ricevuta.find("VIA ROMA 12"), std::string::npos) << ricevuta;
    EXPECT_NE(ricevuta.find("Auguri di Buone Feste"), std::string::npos) << ricevuta;
    // The header and the closing text appear on the entry receipt as well.
    const std::string ingresso = righeComeTesto(ricevutaIngresso());
    EXPECT_NE(ingresso.find("GARAGE CENTRALE"), std::string::npos) << ingresso;
    EXPECT_NE(ingresso.find("Arrivederci da Mario"), std::string::npos) << ingresso;
}

// At most three rates; a rate must be a number from 0 to 100 with two decimals at most.
TEST_F(PagineOpzioni, AliquoteAlMassimoTreEControllate) {
    pagina(QStringLiteral("Ricevute e Aliquote"));
    auto* griglia = figlio<QTableView>("grigliaAliquote");
    // Each rate is typed in and saved through its button.
    const auto aggiungi = [&](const QString& descrizione, const QString& aliquota) {
        scrivi("descrizioneAliquota", descrizione);
        scrivi("aliquota", aliquota);
        clicca("pulsanteSalvaAliquota");
    };
    // Over 100, then three decimals: both refused with a message, and no row added.
    aggiungi(QStringLiteral("IVA ORDINARIA"), QStringLiteral("101"));
    aggiungi(QStringLiteral("IVA ORDINARIA"), QStringLiteral("22,125"));
    ASSERT_EQ(m_prova.messaggi().mostrati().size(), 2u);
    EXPECT_TRUE(testi()[0].startsWith(QStringLiteral("ALIQUOTA NON VALIDA: \"101\"")));
    // The description stays in its box after a refusal, so the operator only has to fix the rate.
    EXPECT_EQ(figlio<QLineEdit>("descrizioneAliquota")->text(), QStringLiteral("IVA ORDINARIA"));  // kept
    EXPECT_EQ(griglia->model()->rowCount(), 0);

    aggiungi(QStringLiteral("IVA ORDINARIA"), QStringLiteral("22"));
    aggiungi(QStringLiteral("IVA RIDOTTA"), QStringLiteral("4.5"));
    aggiungi(QStringLiteral("ESENTE"), QStringLiteral("0"));
    // The fourth rate is not added: the grid keeps three rows.
    aggiungi(QStringLiteral("QUARTA"), QStringLiteral("10"));
    EXPECT_EQ(griglia->model()->rowCount(), 3);
    EXPECT_EQ(griglia->model()->index(1, 0).data().toString(), QStringLiteral("IVA ORDINARIA"));
    // 4.5 is shown as 4,50.
    EXPECT_EQ(griglia->model()->index(2, 1).data().toString(), QStringLiteral("4,50"));

    // Deleting the first row makes room for the fourth rate.
    griglia->setCurrentIndex(griglia->model()->index(0, 0));
    m_prova.messaggi().rispondi(Risposta::Si);
    clicca("pulsanteEliminaAliquota");
    aggiungi(QStringLiteral("QUARTA"), QStringLiteral("10"));
    // Three rows in the table: one deleted and one added.
    EXPECT_EQ(sql::valoreSingolo(m_prova.db(), QStringLiteral("SELECT count(*) FROM Mastrino")).toInt(), 3);
    EXPECT_EQ(
        sql::valoreSingolo(m_prova.db(), QStringLiteral("SELECT Iva FROM Mastrino WHERE Descrizione = ?"),
                           {QStringLiteral("QUARTA")})
            .toString(),
        QStringLiteral("10.00"));
}

// The mail settings go to Config_posta.ini, the password to the keyring only:
// no file holds it and the field does not show it again.
TEST_F(PagineOpzioni, PasswordDellaPostaSoloNelPortachiavi) {
    pagina(QStringLiteral("Posta"));
    salvaSchermata(m_opzioni.get(), QStringLiteral("opzioni_posta"));
    const QString segreta = QStringLiteral("S3greta&Lunga!");
    scrivi("serverPosta", QStringLiteral("smtp.garage.it"));
    scrivi("utentePosta", QStringLiteral("cassa@garage.it"));
    // The password goes in last among the text boxes.
    scrivi("passwordPosta", segreta);
    scrivi("portaPosta", QStringLiteral("465"));
    scrivi("destinatarioPosta", QStringLiteral("commercialista@studio.it"));
    clicca("pulsanteSalvaPosta");

    EXPECT_EQ(m_prova.impostazioni().leggi(chiavi::Nome_Server), QStringLiteral("smtp.garage.it"));
    EXPECT_EQ(m_prova.impostazioni().leggi(chiavi::Port), 465);
    EXPECT_EQ(m_prova.impostazioni().leggi(chiavi::destinatario_a),
              QStringLiteral("commercialista@studio.it"));
    // The keyring entry's key is built from the server and the user.
    const auto letta = m_portachiavi.leggi(
        chiavePasswordPosta(QStringLiteral("smtp.garage.it"), QStringLiteral("cassa@garage.it")));
    EXPECT_EQ(letta.esito, Portachiavi::Esito::Trovato);
    EXPECT_EQ(letta.valore, segreta);
    // The password box is emptied after the save, so the password is not shown again.
    EXPECT_TRUE(figlio<QLineEdit>("passwordPosta")->text().isEmpty());
    // No file under the program or data folders contains the password's bytes.
    EXPECT_FALSE(tuttiIFile().contains(segreta.toUtf8()));
    // The save asked nothing.
    EXPECT_TRUE(m_prova.messaggi().mostrati().empty());

    // saved again with the field empty: the password is kept
    clicca("pulsanteSalvaPosta");
    // An empty password box does not overwrite the stored password.
    EXPECT_EQ(
        m_portachiavi
            .leggi(chiavePasswordPosta(QStringLiteral("smtp.garage.it"), QStringLiteral("cassa@garage.it")))
            .valore,
        segreta);
}

// The computer's clock: a refusal of the time service is told, with its reason.
TEST_F(PagineOpzioni, OrologioDelComputerRifiutoDetto) {
    pagina(QStringLiteral("Stampanti e Orologio"));
    salvaSchermata(m_opzioni.get(), QStringLiteral("opzioni_stampanti"));
    auto* stampanti = m_opzioni->findChild<PaginaStampanti*>();
    const QDateTime quando(QDate(2026, 12, 24), QTime(9, 30));
    // The first request has no refusal set, so it goes through.
    stampanti->impostaOrologio(quando);
    m_orologio.rifiuto = QStringLiteral("L'ora è sincronizzata automaticamente.");
    stampanti->impostaOrologio(quando.addSecs(60));
    // Both requests reached the clock, whether it accepted them or not.
    EXPECT_EQ(m_orologio.richieste, (std::vector<QDateTime>{quando, quando.addSecs(60)}));
    ASSERT_EQ(m_prova.messaggi().mostrati().size(), 2u);
    // Success reports the time that was set.
    EXPECT_EQ(testi()[0], QStringLiteral("DATA E ORA DEL COMPUTER: 24/12/2026 09:30:00"));
    EXPECT_EQ(
        testi()[1],
        QStringLiteral("DATA E ORA DEL COMPUTER NON CAMBIATE.\nL'ora è sincronizzata automaticamente."));
}

// "Crea Cartella" makes one plain folder under the data folder and can adopt it;
// the file panel deletes what it lists; the mail link carries the file whole.
TEST_F(PagineOpzioni, CartellaDeiFileExcel) {
    pagina(QStringLiteral("File Excel"));
    auto* ztl = m_opzioni->findChild<PaginaZtl*>();
    std::vector<QUrl> collegamenti;
    // The mail link is captured here instead of being opened.
    ztl->apriCollegamento = [&collegamenti](const QUrl& u) {
        collegamenti.push_back(u);
        return true;
    };
    // A name that leads outside the data folder is refused with a message and nothing is created.
    scrivi("nuovaCartella", QStringLiteral("../fuori"));
    clicca("pulsanteCreaCartella");
    scrivi("nuovaCartella", QStringLiteral("ZTL"));
    // The Yes answers the question that "pulsanteCreaCartella" asks for a valid name.
    m_prova.messaggi().rispondi(Risposta::Si);
    clicca("pulsanteCreaCartella");
    // The stored folder path ends with a separator, so file names can be appended to it directly.
    const QString cartella =
        QDir(m_prova.programma().cartellaDati).filePath(QStringLiteral("ZTL")) + QLatin1Char('/');
    EXPECT_FALSE(
        QFileInfo::exists(QDir(m_prova.programma().cartellaDati).filePath(QStringLiteral("../fuori"))));
    EXPECT_TRUE(QFileInfo(cartella).isDir());
    EXPECT_EQ(m_prova.impostazioni().leggi(chiavi::ZTL_Path), cartella);
    clicca("pulsanteCreaCartella");  // exists now: said, not adopted again
    // Four messages: the refusal, the question, the success and the "already exists" notice.
    ASSERT_EQ(m_prova.messaggi().mostrati().size(), 4u);
    EXPECT_TRUE(testi()[0].startsWith(QStringLiteral("IL NOME DELLA CARTELLA")));
    EXPECT_EQ(testi()[2], QStringLiteral("OPERAZIONE CONCLUSA CON SUCCESSO!!!!"));
    // The notice shows the path in capitals.
    EXPECT_EQ(testi()[3], QStringLiteral("Cartella %1 Esiste Già!!! ").arg(cartella.toUpper()));

    for (const char* nome : {"Rossi & Figli.xlsx", "gennaio.xlsx"}) {
        QFile f(cartella + QString::fromUtf8(nome));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // The list is refreshed by hand, since the files were made outside the page.
    ztl->aggiornaFile();
    auto* file = figlio<QListWidget>("fileExcel");
    ASSERT_EQ(file->count(), 2);
    file->setCurrentRow(0);
    EXPECT_EQ(figlio<QLabel>("fileSelezionato")->text(), QStringLiteral("Rossi & Figli.xlsx"));
    clicca("pulsanteInviaEmail");
    ASSERT_EQ(collegamenti.size(), 1u);
    // Decoded, the attachment is the file's full path, with its space and ampersand intact.
    EXPECT_EQ(QUrlQuery(collegamenti[0]).queryItemValue(QStringLiteral("attach"), QUrl::FullyDecoded),
              cartella + QStringLiteral("Rossi & Figli.xlsx"));

    // Earlier messages are cleared so that only the deletion question remains for this step.
    m_prova.messaggi().svuota();
    m_prova.messaggi().rispondi(Risposta::Si);
    clicca("pulsanteCancellaExcel");
    EXPECT_FALSE(QFileInfo::exists(cartella + QStringLiteral("Rossi & Figli.xlsx")));
    // The deleted file leaves the list as well.
    EXPECT_EQ(file->count(), 1);
    salvaSchermata(m_opzioni.get(), QStringLiteral("opzioni_file_excel"));
}

class PaginaSettaggiProva : public PagineOpzioni {
  protected:
    void SetUp() override {
        PagineOpzioni::SetUp();
        m_settaggi = m_opzioni->paginaSettaggi();
        // The folder dialog is replaced: each title asked is recorded and m_cartellaScelta is
        // returned.
        m_settaggi->scegliCartella = [this](const QString& titolo) {
            m_titoliSfoglia << titolo;
            return m_cartellaScelta;
        };
        // Counts the requests to end the program instead of ending it.
        m_settaggi->terminaProgramma = [this] { ++m_terminato; };
    }
    void selezionaRete() {
        auto* destinazioni = figlio<QListWidget>("destinazioniCopia");
        // The list entry labelled "Rete"; clicking it asks for the folder.
        auto* rete = destinazioni->findItems(QStringLiteral("Rete"), Qt::MatchExactly).value(0);
        ASSERT_NE(rete, nullptr);
        const QRect r = destinazioni->visualItemRect(rete);
        QTest::mouseClick(destinazioni->viewport(), Qt::LeftButton, {}, r.center());
    }

    PaginaSettaggi* m_settaggi = nullptr;
    // Empty until a test sets it; it is the answer to every folder request.
    QString m_cartellaScelta;
    QStringList m_titoliSfoglia;
    int m_terminato = 0;
};

// Choosing "Rete" only chooses the folder; "&Copia" and "&Ripristina" each say
// from where, to where (and which backup) and ask once. Choosing the same folder
// again to restore from it brings back the backup, not the archive in use.
TEST_F(PaginaSettaggiProva, ReteSceglieSoltantoCopiaERipristinoChiedonoUnaVolta) {
    sostaUscitaPagata(m_prova.db(), QStringLiteral("AA111AA"), "3,50", QDate(2026, 12, 1));
    ASSERT_TRUE(cartella_dati::salvaNome(m_prova.programma().cartellaDati, m_prova.programma().nome));
    m_opzioni->mostraSettaggi();
    EXPECT_EQ(figlio<QLineEdit>("nomeProgramma")->text(), m_prova.programma().nome.titolo);
    QTemporaryDir rete;
    m_cartellaScelta = rete.path();
    // The backup's name inside the chosen folder.
    const QString copia = rete.filePath(QStringLiteral("DB_STALVO.MDB"));
    const QString archivio = cartella_dati::fileDatabase(m_prova.programma().cartellaDati);
    const auto soste = [](Database& db) {
        return sql::valoreSingolo(db, QStringLiteral("SELECT count(*) FROM Auto")).toInt();
    };

    selezionaRete();
    // The folder was asked for once, with this title.
    EXPECT_EQ(m_titoliSfoglia,
              QStringList{QStringLiteral("Seleziona il percorso del PC Portatile (o Laptop)")});
    // Choosing the folder shows no message and writes no file; it only fills in the destination.
    EXPECT_TRUE(testi().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(copia));
    EXPECT_EQ(figlio<QLineEdit>("destinazione")->text(), copia);

    // "&Copia": one question naming both ends; No copies nothing
    m_prova.messaggi().rispondi(Risposta::No);
    clicca("pulsanteCopia");
    ASSERT_EQ(testi().size(), 1);
    // The question names the archive in use and the copy it would make.
    EXPECT_EQ(testi()[0],
              QStringLiteral("CONFERMI LA COPIA DELL'ARCHIVIO?\nDa: %1\nA: %2").arg(archivio, copia));
    EXPECT_FALSE(QFileInfo::exists(copia));
    // a journal entry in the backup, two after it: the restore must say it loses those two
    const auto annota = [this](const char* oggetto) {
        Transazione t(m_prova.db());
        registro_sql::annota(m_prova.db(),
                             {registro_sql::Azione::MovimentoContanti, QString::fromUtf8(oggetto), QString(),
                              QString(), Importo::daEuro(1), QString(), qint64(0)});
        t.conferma();
    };
    annota("prima della copia");
    m_prova.messaggi().svuota();
    m_prova.messaggi().rispondi(Risposta::Si);
    clicca("pulsanteCopia");
    // The question, then the completion notice.
    EXPECT_EQ(testi().size(), 2);
    EXPECT_EQ(testi().value(1), QStringLiteral("COPIA COMPLETATA"));
    annota("dopo la copia 1");
    annota("dopo la copia 2");
    // The three entries: one in the backup, two written after it.
    ASSERT_TRUE(copie_archivio::verificaFile(copia).valida);
    salvaSchermata(m_opzioni.get(), QStringLiteral("opzioni_settaggi"));

    // an entry after the backup, then "Rete" and the same folder again: still no copy
    sostaUscitaPagata(m_prova.db(), QStringLiteral("BB222BB"), "5,00", QDate(2026, 12, 2));
    m_prova.messaggi().svuota();
    selezionaRete();
    // Choosing the folder again, now that it holds a backup, still shows no message.
    EXPECT_TRUE(testi().isEmpty());
    {
        ParametriConnessione p;
        p.fileSqlite = copia;
        auto backup = Database::apri(p);
        // The backup holds the one stay made before it, not the one added since.
        EXPECT_EQ(soste(*backup), 1);
    }

    // "&Ripristina": one question naming the backup with its date and size
    m_prova.messaggi().rispondi(Risposta::No);
    clicca("pulsanteRipristina");
    // With No nothing is restored and the program is not asked to end.
    EXPECT_EQ(m_terminato, 0);
    ASSERT_EQ(testi().size(), 1);
    // The question starts with the backup's path and the date it was last modified.
    EXPECT_TRUE(testi()[0].startsWith(
        QStringLiteral("CONFERMI IL RIPRISTINO DELL'ARCHIVIO?\nDa: %1 (copia del %2 alle ")
            .arg(copia, QFileInfo(copia).lastModified().toString(QStringLiteral("dd/MM/yyyy")))))
        << testi()[0].toStdString();
    // The size ends in B, followed by the archive it would replace.
    EXPECT_TRUE(testi()[0].contains(QStringLiteral("B)\nA: %1\n").arg(archivio))) << testi()[0].toStdString();
    m_prova.messaggi().svuota();
    m_prova.messaggi().rispondi(Risposta::Si);
    clicca("pulsanteRipristina");
    ASSERT_EQ(testi().size(), 2);
    EXPECT_TRUE(testi()[1].startsWith(QStringLiteral("RIPRISTINO COMPLETATO\n"))) << testi()[1].toStdString();
    // The two entries written after the copy are reported as not in the restored archive.
    EXPECT_TRUE(
        testi()[1].contains(QStringLiteral("\n2 voci del registro dell'archivio sostituito non sono "
                                           "nella copia ripristinata (restano nell'archivio salvato).\n")))
        << testi()[1].toStdString();
    // After a restore the program is asked to end, once.
    EXPECT_EQ(m_terminato, 1);
    EXPECT_EQ(figlio<QLineEdit>("sorgente")->text(), copia);
    auto riaperto = Database::apri(m_prova.parametri());
    // The restored archive has the backup's single stay.
    EXPECT_EQ(soste(*riaperto), 1);  // the backup's one stay, not the two of the archive replaced
    {
        // the restored journal: the copy's entry, then the restore saying what it lost
        const auto voci = registro_sql::voci(*riaperto, {});
        // The copy's entry and the restore's own entry.
        ASSERT_EQ(voci.size(), 2u);
        EXPECT_EQ(voci[1].azione, QStringLiteral("Archivio ripristinato"));
        EXPECT_TRUE(voci[1].prima.startsWith(QStringLiteral("2 voci"))) << voci[1].prima.toStdString();
        // The restored journal passes its check.
        EXPECT_FALSE(registro_sql::verifica(*riaperto).has_value());
    }
    EXPECT_EQ(sql::valoreSingolo(*riaperto, QStringLiteral("SELECT Targa FROM Auto")).toString(),
              QStringLiteral("AA111AA"));

    // a copy over an earlier one says which it replaces
    m_prova.messaggi().svuota();
    m_prova.messaggi().rispondi(Risposta::No);
    clicca("pulsanteCopia");
    // With an earlier backup in place, the copy question names the one it would replace.
    EXPECT_TRUE(testi().value(0).contains(QStringLiteral("\nLa copia che vi si trova (del ")))
        << testi().value(0).toStdString();
}

// A copy that fails says why and is not reported done; a folder without a backup
// has nothing to restore.
TEST_F(PaginaSettaggiProva, CopiaFallitaNonDiceCompletata) {
    m_opzioni->mostraSettaggi();
    // Copying into a folder that does not exist fails.
    m_cartellaScelta = QStringLiteral("/cartella/che/non/esiste");
    selezionaRete();
    m_prova.messaggi().rispondi(Risposta::Si);
    clicca("pulsanteCopia");
    ASSERT_EQ(m_prova.messaggi().mostrati().size(), 2u);
    // The question, answered Yes, then the failure; there is no completion notice.
    EXPECT_TRUE(testi()[1].startsWith(QStringLiteral("COPIA NON RIUSCITA"))) << testi()[1].toStdString();

    QTemporaryDir vuota;
    m_cartellaScelta = vuota.path();
    selezionaRete();
    m_prova.messaggi().svuota();
    clicca("pulsanteRipristina");
    // An empty folder gives only this notice: no question, and the program is not asked to end.
    EXPECT_EQ(testi(), QStringList{QStringLiteral("NESSUNA COPIA DA RIPRISTINARE IN %1")
                                       .arg(cartella_dati::daSceltaCartella(vuota.path()))});
    EXPECT_EQ(m_terminato, 0);
}

// A write-protected stick is offered to restore from, and only that.
TEST_F(PaginaSettaggiProva, UnitaProtettaSoloPerRipristinare) {
    QTemporaryDir chiavetta;
    // A real backup is made on the stick, so a restore from it has something to offer.
    copie_archivio::copia(m_prova.db(), m_prova.parametri(),
                          chiavetta.filePath(QStringLiteral("DB_STALVO.MDB")));
    const QString cartella = cartella_dati::daSceltaCartella(chiavetta.path());
    // The drive list is replaced with one place, marked true, which the page labels as read only.
    m_settaggi->luoghi = [&] { return std::vector<luoghi_copia::Luogo>{{cartella, true}}; };
    m_opzioni->mostraSettaggi();
    auto* unita = figlio<QListWidget>("destinazioniCopia");
    // The list holds two entries, the stick first.
    ASSERT_EQ(unita->count(), 2);
    EXPECT_EQ(unita->item(0)->text(), cartella + QStringLiteral(" (sola lettura)"));
    QTest::mouseClick(unita->viewport(), Qt::LeftButton, {}, unita->visualItemRect(unita->item(0)).center());

    clicca("pulsanteCopia");
    // Copying to the stick is refused with this notice and no question.
    EXPECT_EQ(testi(), QStringList{QStringLiteral("L'UNITA' %1 E' PROTETTA DA SCRITTURA: SI PUO' SOLO "
                                                  "RIPRISTINARE DA ESSA.")
                                       .arg(cartella)});
    m_prova.messaggi().svuota();
    m_prova.messaggi().rispondi(Risposta::No);
    clicca("pulsanteRipristina");
    ASSERT_EQ(testi().size(), 1);
    // A restore from the stick asks as usual, naming its backup file.
    EXPECT_TRUE(testi()[0].startsWith(
        QStringLiteral("CONFERMI IL RIPRISTINO DELL'ARCHIVIO?\nDa: %1DB_STALVO.MDB").arg(cartella)))
        << testi()[0].toStdString();
}

// Deleting stays: nothing without "Conferma!"; the full range asks once, a
// narrower one twice; a No to the second deletes nothing but still compacts
// and ends; the vehicle still inside survives.
TEST_F(PaginaSettaggiProva, CancellazioneConLeSueDomande) {
    const QDate primo(2026, 11, 2);
    // Three paid stays, on days 0, 5 and 10 counted from the first one.
    sostaUscitaPagata(m_prova.db(), QStringLiteral("VECCHIA"), "3,00", primo);
    sostaUscitaPagata(m_prova.db(), QStringLiteral("MEDIA"), "3,00", primo.addDays(5));
    sostaUscitaPagata(m_prova.db(), QStringLiteral("NUOVA"), "3,00", primo.addDays(10));
    m_opzioni->mostraSettaggi();
    auto* da = figlio<QComboBox>("daData");
    auto* a = figlio<QComboBox>("aData");
    // The two combos offer the first and last days that have stays.
    EXPECT_EQ(da->currentText(), QStringLiteral("02/11/2026"));
    EXPECT_EQ(a->currentText(), QStringLiteral("12/11/2026"));
    const auto soste = [this] {
        return sql::valoreSingolo(m_prova.db(), QStringLiteral("SELECT count(*) FROM Auto")).toInt();
    };

    clicca("pulsanteConfermaCancellazione");
    // Without the "confermaCancellazione" box ticked the button does nothing and asks nothing.
    EXPECT_TRUE(m_prova.messaggi().mostrati().empty());

    figlio<QCheckBox>("confermaCancellazione")->setChecked(true);
    // Index 1 is the middle stay's day, 5 days after the first.
    a->setCurrentIndex(1);  // up to the middle day
    m_prova.messaggi().rispondi(Risposta::Si);
    // Yes to the first question, No to the second, which names the range.
    m_prova.messaggi().rispondi(Risposta::No);
    clicca("pulsanteConfermaCancellazione");
    ASSERT_EQ(m_prova.messaggi().mostrati().size(), 2u);
    EXPECT_EQ(testi()[1],
              QStringLiteral("CONFERMI LA CANCELLAZIONE DELLA \n LISTA DELLE AUTO TRA I GIORNI? \n"
                             "02/11/2026 E 07/11/2026"));
    // Nothing deleted, yet the program is still asked to end.
    EXPECT_EQ(soste(), 3);
    EXPECT_EQ(m_terminato, 1);

    // No copy file was made, since nothing was deleted.
    EXPECT_TRUE(QDir(m_prova.programma().cartellaDati)
                    .entryList({QStringLiteral("*prima_della_cancellazione*")})
                    .isEmpty());  // nothing deleted, no copy

    // a verified, dated copy in the data folder first; then what went and what stayed
    m_prova.messaggi().svuota();
    m_prova.messaggi().rispondi(Risposta::Si);
    // Yes to both questions: the first two stays are deleted.
    m_prova.messaggi().rispondi(Risposta::Si);
    clicca("pulsanteConfermaCancellazione");
    ASSERT_EQ(m_prova.messaggi().mostrati().size(), 3u);
    // The copy's name carries the test clock's date and time, here 09:00:00.
    const QString copia =
        QDir(m_prova.programma().cartellaDati)
            .filePath(QStringLiteral("db_stalvo_prima_della_cancellazione_20261213_090000.mdb"));
    EXPECT_EQ(testi()[2], QStringLiteral("CANCELLAZIONE ESEGUITA.\n"
                                         "Soste cancellate: 2; conservate: 0 (veicoli ancora dentro o in una "
                                         "cassa aperta).\n"
                                         "Pagamenti delle soste cancellati: 0; conservati: 0.\n"
                                         "L'archivio com'era prima è salvato in %1")
                              .arg(copia));
    // The stay on day 10 is left.
    EXPECT_EQ(soste(), 1);
    EXPECT_EQ(m_terminato, 2);
    {
        ParametriConnessione p;
        p.fileSqlite = copia;
        auto prima = Database::apri(p);
        // The copy holds all three stays from before the deletion.
        EXPECT_EQ(sql::valoreSingolo(*prima, QStringLiteral("SELECT count(*) FROM Auto")).toInt(), 3);
    }

    // the whole range: one question, then the account
    m_settaggi->carica();
    m_prova.messaggi().svuota();
    m_prova.messaggi().rispondi(Risposta::Si);
    // The clock moves to 09:01:00, so this copy does not collide with the 09:00:00 one.
    m_prova.orologio().avanza(60);
    clicca("pulsanteConfermaCancellazione");
    // The range covers every stay, so only one question comes before the account.
    EXPECT_EQ(m_prova.messaggi().mostrati().size(), 2u);
    EXPECT_TRUE(testi().value(1).startsWith(QStringLiteral("CANCELLAZIONE ESEGUITA.\nSoste cancellate: 1;")));
    EXPECT_EQ(soste(), 0);

    // a copy that cannot be made deletes nothing
    sostaUscitaPagata(m_prova.db(), QStringLiteral("ULTIMA"), "3,00", primo);
    // At 09:02:00 the next copy would get the name created below.
    m_prova.orologio().avanza(60);
    m_settaggi->carica();
    m_prova.messaggi().svuota();
    m_prova.messaggi().rispondi(Risposta::Si);
    const QString occupato =
        QDir(m_prova.programma().cartellaDati)
            .filePath(QStringLiteral("db_stalvo_prima_della_cancellazione_20261213_090200.mdb"));
    // A folder with the copy's name makes the copy fail.
    ASSERT_TRUE(QDir().mkdir(occupato));  // a folder where the copy should go
    clicca("pulsanteConfermaCancellazione");
    EXPECT_EQ(m_prova.messaggi().mostrati().size(), 2u);
    EXPECT_TRUE(testi().value(1).contains(QStringLiteral("COPIA NON RIUSCITA")))
        << testi().value(1).toStdString();
    // The copy failed, so the stay was not deleted.
    EXPECT_EQ(soste(), 1);
}

// "Anagrafica Proprietari" asks once and deletes the subscribers; the program goes on.
TEST_F(PaginaSettaggiProva, CancellazioneAnagraficheClienti) {
    const QDate giorno(2026, 11, 2);
    sostaUscitaPagata(m_prova.db(), QStringLiteral("AA111AA"), "3,00", giorno);
    // One subscriber payment on the same day as the stay.
    pagamentoAbbonamento(m_prova.db(), 0, 80, true, giorno);
    m_opzioni->mostraSettaggi();
    // The first choice is disabled.
    EXPECT_FALSE(figlio<QRadioButton>("cancella_1")->isEnabled());  // "Veicoli" deletes nothing
    figlio<QRadioButton>("cancella_2")->click();
    figlio<QCheckBox>("confermaCancellazione")->setChecked(true);
    const auto clienti = [this] {
        return sql::valoreSingolo(m_prova.db(), QStringLiteral("SELECT count(*) FROM Cliente")).toInt();
    };
    m_prova.messaggi().rispondi(Risposta::No);
    // With No nothing is deleted.
    clicca("pulsanteConfermaCancellazione");
    EXPECT_EQ(clienti(), 1);
    m_prova.messaggi().rispondi(Risposta::Si);
    clicca("pulsanteConfermaCancellazione");
    // The first question, answered No, then the second question and the account.
    ASSERT_EQ(testi().size(), 3);
    EXPECT_EQ(testi()[1], QStringLiteral("CONFERMI LA CANCELLAZIONE DELLE ANAGRAFICHE DEI CLIENTI?"));
    EXPECT_EQ(
        testi()[2],
        QStringLiteral("CANCELLAZIONE ESEGUITA.\nAbbonati cancellati: 1, con 1 veicoli.\n"
                       "Pagamenti degli abbonamenti conservati: 1 (sono la storia della cassa).\n"
                       "L'archivio com'era prima è salvato in %1")
            .arg(QDir(m_prova.programma().cartellaDati)
                     .filePath(QStringLiteral("db_stalvo_prima_della_cancellazione_20261213_090000.mdb"))));
    EXPECT_EQ(clienti(), 0);
    // The stay is left, and the program goes on: it is not asked to end.
    EXPECT_EQ(sql::valoreSingolo(m_prova.db(), QStringLiteral("SELECT count(*) FROM Auto")).toInt(), 1);
    EXPECT_EQ(m_terminato, 0);
}

// "Sa&lva" writes the two name lines; "&Salva" the data folder for the next start.
TEST_F(PaginaSettaggiProva, NomeEPercorsoSalvati) {
    m_opzioni->mostraSettaggi();
    scrivi("nomeProgramma", QStringLiteral("GARAGE STELLA"));
    scrivi("specifiche", QStringLiteral("Parcheggio custodito h24"));
    clicca("pulsanteSalvaNome");
    // The two name lines are read back from the data folder.
    const auto nome = cartella_dati::leggiNome(m_prova.programma().cartellaDati);
    ASSERT_TRUE(nome.has_value());
    EXPECT_EQ(nome->titolo, QStringLiteral("GARAGE STELLA"));
    EXPECT_EQ(nome->ditta, QStringLiteral("Parcheggio custodito h24"));

    QTemporaryDir altra;
    m_cartellaScelta = altra.path();
    clicca("pulsanteSfogliaPercorso");
    // Browsing fills the path box with the chosen folder as normalised by daSceltaCartella.
    EXPECT_EQ(figlio<QLineEdit>("percorso")->text(), cartella_dati::daSceltaCartella(altra.path()));
    clicca("pulsanteSalvaPercorso");
    // The path is stored under the program folder and read back from there.
    const auto percorso = cartella_dati::leggiPercorso(m_prova.impostazioni().cartellaProgramma());
    EXPECT_EQ(percorso.cartella, cartella_dati::daSceltaCartella(altra.path()));
}

}  // namespace

// The old program's archive: administrator only; a file that is not a garage's is
// refused with what it holds, after the trial, and nothing is asked or written.
TEST_F(PaginaSettaggiProva, ImportazioneDaAccessSoloAmministratoreERifiutoDetto) {
    // With a non-administrator session the import button is disabled.
    m_prova.programma().sessione.amministratore = false;
    m_opzioni->mostraSettaggi();
    EXPECT_FALSE(figlio<QPushButton>("pulsanteImportaAccess")->isEnabled());

    m_prova.programma().sessione.amministratore = true;
    // The page is shown again so it reads the new administrator flag.
    m_opzioni->mostraSettaggi();
    ASSERT_TRUE(figlio<QPushButton>("pulsanteImportaAccess")->isEnabled());
    // The file dialog is replaced by a fixed sample archive that is not a parking one.
    m_settaggi->scegliArchivioAccess = [] {
        return QStringLiteral(AUTORIMESSA_CAMPIONI_ACCESS "/nwind.mdb");
    };
    clicca("pulsanteImportaAccess");
    ASSERT_EQ(m_prova.messaggi().mostrati().size(), 1u);
    EXPECT_TRUE(testi()[0].contains(QStringLiteral("NON E' L'ARCHIVIO DI UN'AUTORIMESSA")))
        << testi()[0].toStdString();
    // The refusal lists the tables found in the file.
    EXPECT_TRUE(testi()[0].contains(QStringLiteral("Order Details, Orders, Products")));
    EXPECT_EQ(m_terminato, 0);

    m_prova.messaggi().svuota();
    QTemporaryDir cartella;
    QFile testo(cartella.filePath(QStringLiteral("db_stalvo.mdb")));
    ASSERT_TRUE(testo.open(QIODevice::WriteOnly));
    // A text file with an archive's name is refused as not being Access at all.
    testo.write("Cliente;Targa\n");
    testo.close();
    m_settaggi->scegliArchivioAccess = [&] { return testo.fileName(); };
    clicca("pulsanteImportaAccess");
    ASSERT_EQ(m_prova.messaggi().mostrati().size(), 1u);
    EXPECT_TRUE(testi()[0].contains(QStringLiteral("NON E' UN ARCHIVIO ACCESS"))) << testi()[0].toStdString();
    // Nothing was imported.
    EXPECT_EQ(sql::valoreSingolo(m_prova.db(), QStringLiteral("SELECT count(*) FROM Auto")).toInt(), 0);
}
