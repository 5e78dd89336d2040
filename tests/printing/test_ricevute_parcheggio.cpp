// The parking receipts compared as text, line by line.
#include "parking/ingresso.h"
#include "printing/ricevute_parcheggio.h"

#include "support/righe_di_testo.h"

#include <gtest/gtest.h>
#include <QRectF>
#include <functional>

namespace rp = ricevute_parcheggio;

namespace {

// Dash lines used as anchors to find the rate block: 60 dashes on the thermal entry ticket and 39
// on the reprint and exit receipts. The A6 entry ticket uses 44, which is built inline where it is
// needed.
const QString kTrattini60(60, u'-');
const QString kTrattini39(39, u'-');

// The shared style has a four-line header, a 10-character code field and one entry copy. Each test
// changes fields on its own copy before building a receipt.
rp::Stile stileDiProva() {
    rp::Stile s;
    s.intestazione = {QStringLiteral("AUTORIMESSA ROSSI"), QStringLiteral("Via Roma 1"),
                      QStringLiteral("Milano"), QStringLiteral("Tel. 02 123456")};
    s.carattere = QStringLiteral("DejaVu Sans Mono");
    s.larghezzaCodice = 10;
    // In the rate table, the entry ticket's "Speciale" amounts (1,50 and 1,00) equal the panel's
    // 2,00 and 1,50 less these 50 cents.
    s.cifraSpeciale = Importo::daCentesimi(50);
    s.testoFinale = QStringLiteral("Grazie e arrivederci");
    s.copieIngresso = 1;
    return s;
}

// Every panel amount is distinct, so each expected line shows which field the receipt used. The
// type is parsed from text, so both the ingresso constants and plain names such as "Orario" work.
rp::Tariffe tariffeDi(const QString& tipo) {
    rp::Tariffe t;
    t.tipo = TipoSosta::daTesto(tipo);
    t.pannello.primaOra = Importo::daEuro(2);
    t.pannello.oreSuccessive = Importo::daCentesimi(150);
    t.pannello.notturno = Importo::daEuro(10);
    t.pannello.giornaliero = Importo::daEuro(15);
    t.pannello.festivo = Importo::daEuro(3);
    t.pannello.convenzioneOFrazione = Importo::daEuro(5);
    // With the tolerance active, the thermal entry ticket and the reprint print "Tolleranza Min.
    // 15" for Orario rates.
    t.pannello.tolleranzaMinuti = 15;
    t.pannello.tolleranzaAttiva = true;
    t.nomeConvenzione = QStringLiteral("HOTEL ROMA");
    t.importoConvenzione = Importo::daEuro(5);
    return t;
}

// The 7-character plate is checked for centring in the 10-wide code field, and make, model and
// plate meet on the "Veicolo" line.
rp::Ingresso ingressoDiProva() {
    rp::Ingresso i;
    i.oggi = QDate(2026, 12, 13);
    i.marca = QStringLiteral("FIAT");
    i.modello = QStringLiteral("PANDA");
    i.targa = QStringLiteral("AB123CD");
    i.oraEntrata = QStringLiteral("10:15");
    i.categoria = QStringLiteral("Piccola");
    return i;
}

// The exit time "9:05" is deliberately unpadded, to check that the receipt prints "09:05". The
// 4-character cost 6,50 is short enough to stay on the "Costo" line.
rp::Uscita uscitaDiProva() {
    rp::Uscita u;
    u.oggi = QDate(2026, 12, 13);
    u.veicolo = QStringLiteral("FIAT PANDA (AB123CD)");
    u.oraEntrata = QStringLiteral("10:15");
    u.oraUscita = QStringLiteral("9:05");
    u.tempo = QStringLiteral("2:50");
    u.costo = *Importo::daTesto(QStringLiteral("6,50"));
    u.copie = 1;
    // This "2" is the number printed after "X giorni/Ore" on the Notturno and Giornaliero exit
    // lines.
    u.giorniOTempo = QStringLiteral("2");
    u.categoria = QStringLiteral("Piccola");
    u.categoriaSoggiorno = QStringLiteral("Piccola");
    return u;
}

// The lines after the first dash line, up to `quante`.
QStringList righeTariffa(const DocumentoStampa& d, const QString& trattini, int quante) {
    // Only the first job is searched. indexOf needs an exact match, so a dash line of a different
    // length is not found.
    const QStringList righe = testoDelDocumento(d).at(0);
    const int i = int(righe.indexOf(trattini));
    // A missing dash line yields a placeholder, so the comparison fails with readable text instead
    // of an empty list. mid stops early if fewer than quante lines follow.
    return i < 0 ? QStringList{QStringLiteral("<nessun tratteggio>")} : righe.mid(i + 1, quante);
}

QString spazi(int n) {
    return QString(n, u' ');
}

}  // namespace

// Two entry copies become two separate print jobs, and only the customer's copy carries the
// closing text.
TEST(RicevuteParcheggio, IngressoTermicoCompletoUnLavoroPerCopia) {
    rp::Stile s = stileDiProva();
    s.copieIngresso = 2;
    rp::Ingresso i = ingressoDiProva();
    i.cliente = QStringLiteral("MARIO ROSSI");
    i.cellulare = QStringLiteral("333 1234567");
    i.altro = QStringLiteral("chiavi lasciate");
    const auto lavori = testoDelDocumento(rp::ingressoTermico(s, tariffeDi(ingresso::kOrario), i));
    // ASSERT rather than EXPECT, so that lavori[1] below is never read out of range.
    ASSERT_EQ(lavori.size(), 2u);
    // Columns are 1-based: the centred column 6 for the header gives five leading spaces.
    const QStringList attesa{
        spazi(5) + "AUTORIMESSA ROSSI",  // (30 - 17) / 2 = 6.5, to the even 6
        spazi(14) + "Via Roma 1",
        spazi(16) + "Milano",
        spazi(12) + "Tel. 02 123456",
        "",
        "Data   :13/12/2026",
        "Veicolo:FIAT PANDA (AB123CD)",
        "Entrata:10:15",
        "Tipo V.:Piccola",
        "",
        "  *AB123CD*",  // (10 - 7) / 2 = 1.5, to the even 2
        kTrattini60,
        "1° ora € 2,00",
        "2° ora € 1,50 e successive.",
        "Tolleranza Min. 15",
        "Cliente: MARIO ROSSI",
        "Cellulare: 333 1234567",
        "Altro: chiavi lasciate",
        "",
        spazi(24) + "Copia Cliente",
        "",
        "Grazie e arrivederci",
    };
    // Comparing joined text makes a failure print the whole receipt, not just the first differing
    // line.
    EXPECT_EQ(righeComeTesto(lavori[0]), righeComeTesto(attesa));
    QStringList seconda = attesa;
    // The garage label carries a trailing space, so it has the same 13 characters as "Copia
    // Cliente".
    seconda[19] = spazi(24) + "Copia Garage ";
    seconda.last() = "";  // the closing text only on the customer's copy
    EXPECT_EQ(righeComeTesto(lavori[1]), righeComeTesto(seconda));
}

// On A6 the ticket is printed twice on one sheet, in a single job, with a cut line between the
// halves.
TEST(RicevuteParcheggio, IngressoA6DueMetaSulFoglio) {
    rp::Stile s = stileDiProva();
    // With cones on, the cone number "07" is centred on the line that is blank on the thermal
    // ticket.
    s.birilli = true;
    // The opening-hours text fills the line after the rates. There is no tolerance line on A6, as
    // the rate table also expects.
    s.mostraChiusura = true;
    s.testoChiusura = QStringLiteral("Chiuso la domenica, aperto 7-22");
    rp::Ingresso i = ingressoDiProva();
    i.birillo = QStringLiteral("07");
    const auto lavori = testoDelDocumento(rp::ingressoA6(s, tariffeDi(ingresso::kOrario), i));
    ASSERT_EQ(lavori.size(), 1u);  // one sheet
    const QStringList meta{
        spazi(2) + "AUTORIMESSA ROSSI",  // (24 - 17) - 17/4 = 2.75 -> 3
        spazi(14) + "Via Roma 1",
        spazi(16) + "Milano",
        spazi(12) + "Tel. 02 123456",
        spazi(9) + "07",  // (22 - 2) / 2
        "Data   :13/12/2026",
        "Veicolo:FIAT PANDA (AB123CD)",
        "Entrata:10:15",
        "Tipo V.:Piccola",
        "",
        " *AB123CD*",  // integer division: 3 / 2 = 1
        QString(44, u'-'),
        "1° ora € 2,00",
        "2° ora € 1,50 e successive.",
        "Chiuso la domenica, aperto 7-22",
    };
    // Each half is the same list. Between them come a blank line and "+-" repeated 22 times, 44
    // characters, matching the A6 dash width.
    const QStringList attesa = meta + QStringList{"", QStringLiteral("+-").repeated(22)} + meta;
    EXPECT_EQ(righeComeTesto(lavori[0]), righeComeTesto(attesa));
}

// Without cutting, both exit copies go one after the other into a single job.
TEST(RicevuteParcheggio, UscitaTermicaDueCopieSenzaTaglioUnSoloLavoro) {
    rp::Uscita u = uscitaDiProva();
    u.copie = 2;
    u.veicolo = QStringLiteral("ALFA ROMEO GIULIETTA (AB123CD)");  // 30 characters
    u.costo = *Importo::daTesto(QStringLiteral("1.234,50"));  // 8 characters: "Costo" goes to the next line
    // Although an hourly text is given, the expected receipt has a blank line there for the 0,00
    // figure.
    u.testoOrario = QStringLiteral("Cifra Oraria pari a :0,00");
    const auto lavori = testoDelDocumento(rp::uscitaTermica(stileDiProva(), tariffeDi(ingresso::kOrario), u));
    ASSERT_EQ(lavori.size(), 1u);
    const QStringList copia{
        spazi(2) + "AUTORIMESSA ROSSI",
        spazi(14) + "Via Roma 1",
        spazi(16) + "Milano",
        spazi(12) + "Tel. 02 123456",
        "",
        "Data   :13/12/2026",
        "Veicolo:ALFA ROMEO G.. (AB123CD)",  // 12 + ".." + the last 10
        "Entrata:10:15",
        "Uscita :09:05",
        "Tempo  :2:50",  // a full time is not padded
        "Tipo V.:Piccola",
        "Costo : € ",
        spazi(8) + "1.234,50",  // column 17 - 8 = 9
        kTrattini39,
        "1° ora € 2,00",
        "2° ora € 1,50 e successive.",
        "",  // no hourly amount
        "",  // no greetings
        "",
        "",
    };
    // The second copy differs only in its date line, which gains two spaces and a check-box
    // character.
    QStringList seconda = copia;
    seconda[5] = "Data   :13/12/2026  \u2611";
    // Both copies appear in the single job, the customer's first.
    EXPECT_EQ(righeComeTesto(lavori[0]), righeComeTesto(copia + seconda));
}

// With cutting on, each copy is its own job, yet the logo image is drawn only once.
TEST(RicevuteParcheggio, UscitaTermicaTagliataUnLavoroPerCopiaConLogoECostoInRiga) {
    rp::Uscita u = uscitaDiProva();
    u.copie = 2;
    u.tagliaRicevuta = true;
    u.logo = true;
    u.percorsoLogo = QStringLiteral("/dati/Logo.bmp");
    const DocumentoStampa d = rp::uscitaTermica(stileDiProva(), tariffeDi(ingresso::kOrario), u);
    const auto lavori = testoDelDocumento(d);
    ASSERT_EQ(lavori.size(), 2u);
    // The first job opens with three blank lines, leaving room for the logo image.
    EXPECT_EQ(righeComeTesto(lavori[0].mid(0, 3)),
              righeComeTesto({"", "", ""}));  // room for the logo on the first job only
    // Here the 4-character 6,50 fits on the "Costo" line. In the previous test the 8-character
    // 1.234,50 went to its own line.
    EXPECT_TRUE(lavori[0].contains("Costo : € " + spazi(2) + "6,50"));  // column 17 - 4 = 13
    // The second job starts straight with the header, with no space reserved for a logo.
    EXPECT_EQ(lavori[1].at(0), spazi(2) + "AUTORIMESSA ROSSI");
    int figure = 0;
    // Image operations are counted over the whole document, not per job, to prove the logo appears
    // once.
    for (const auto& op : d.operazioni())
        if (const auto* f = std::get_if<DocumentoStampa::Immagine>(&op)) {
            ++figure;
            EXPECT_EQ(f->percorso, "/dati/Logo.bmp");
            // Position and size are in millimetres: 18 from the left, at the top, 32 wide and 12
            // high.
            EXPECT_EQ(QRectF(f->sinistraMm, f->altoMm, f->larghezzaMm, f->altezzaMm), QRectF(18, 0, 32, 12));
        }
    EXPECT_EQ(figure, 1);
}

// A paid vehicle that has not left prints one copy more than copie, with the plate code on each.
TEST(RicevuteParcheggio, PersonalizzatoPagatoNonUscitoUnaCopiaInPiuConCodiceEDatiCliente) {
    rp::Uscita u = uscitaDiProva();
    u.uscito = false;
    u.pagato = true;
    // "0:00" is padded on the receipt to "00:00", like the other exit times.
    u.oraUscita = QStringLiteral("0:00");
    u.costo = *Importo::daTesto(QStringLiteral("20,00"));
    u.cliente = QStringLiteral("MARIO ROSSI");
    const auto lavori =
        testoDelDocumento(rp::uscitaTermica(stileDiProva(), tariffeDi(ingresso::kPersonalizzato), u));
    ASSERT_EQ(lavori.size(), 1u);
    const QStringList& r = lavori[0];
    // With copie set to 1, each line that belongs to every copy appears twice.
    EXPECT_EQ(r.count("  *AB123CD*"), 2);  // copies + 1
    EXPECT_EQ(r.count("Tariffa Libera  (>>PAGATO<<)"), 2);
    // With no days set, the line reads 0 days and the unit cost is the whole 20,00. Compare the
    // rate-table case, where 2 days and 10,00 give 5,00.
    EXPECT_EQ(r.count("N. Giorni: 0  Costo Unit.:20,00"), 2);
    EXPECT_EQ(r.count("Cliente: MARIO ROSSI"), 2);
    EXPECT_EQ(r.count("Grazie e arrivederci"), 2);
    EXPECT_TRUE(r.contains("Uscita :00:00"));
    u.tempo = QStringLiteral("1.3");  // minutes that lost their zero get it back
    // The Orario type is used here because time formatting does not depend on the Personalizzato
    // layout.
    EXPECT_TRUE(testoDelDocumento(rp::uscitaTermica(stileDiProva(), tariffeDi(ingresso::kOrario), u))
                    .at(0)
                    .contains("Tempo  :1.30"));
}

// The working under the amount, each amount at the 39th column, a long step
// wrapped on its words, on the roll and on A6 alike.
TEST(RicevuteParcheggio, DettaglioPrezzoNellaLarghezzaDellaRicevuta) {
    rp::Uscita u = uscitaDiProva();
    // The three-decimal total makes room for the rounding step in the detail block.
    u.costo = *Importo::daTesto(QStringLiteral("15,005"));
    u.dettaglio = {
        {QStringLiteral("1 notte × 12,00"), Importo::daEuro(12)},
        {QStringLiteral("Dopo la fine della notte (08:00): 2 ore × 1,50"), Importo::daEuro(3)},
        {QStringLiteral("Arrotondamento al centesimo"), *Importo::daTesto(QStringLiteral("0,005"))},
    };
    // Every amount ends at column 39. Worked: 15 + 14 + 5 + 5 = 39. The long step wraps after
    // "notte" (24 characters), and its remainder takes 21 + 8 + 6 + 4 = 39.
    const QStringList attese{
        "Dettaglio prezzo",
        "1 notte × 12,00" + spazi(14) + spazi(5) + "12,00",
        "Dopo la fine della notte",
        "(08:00): 2 ore × 1,50" + spazi(8) + spazi(6) + "3,00",
        "Arrotondamento al centesimo" + spazi(2) + spazi(5) + "0,005",
    };
    // Both layouts are built from the same exit, and the same block is expected in both.
    const std::pair<const char*, DocumentoStampa> ricevute[] = {
        {"rotolo", rp::uscitaTermica(stileDiProva(), tariffeDi(ingresso::kNotturno), u)},
        {"A6", rp::uscitaA6(stileDiProva(), tariffeDi(ingresso::kNotturno), u)},
    };
    for (const auto& [nome, documento] : ricevute) {
        SCOPED_TRACE(nome);
        const QStringList righe = testoDelDocumento(documento).at(0);
        const int inizio = int(righe.indexOf(QStringLiteral("Dettaglio prezzo")));
        // On failure, the whole receipt is printed, to show where the block went.
        ASSERT_GE(inizio, 0) << righeComeTesto(righe);
        EXPECT_EQ(righeComeTesto(righe.mid(inizio, attese.size())), righeComeTesto(attese));
        EXPECT_EQ(righe.at(inizio + attese.size()), kTrattini39);  // then the receipt goes on as before
        // No line of the block may exceed the 39-column width.
        for (const QString& riga : righe.mid(inizio, attese.size())) EXPECT_LE(riga.size(), 39) << riga.toStdString();
    }
    u.dettaglio.clear();  // the option off: nothing of it
    EXPECT_FALSE(testoDelDocumento(rp::uscitaTermica(stileDiProva(), tariffeDi(ingresso::kNotturno), u))
                     .at(0)
                     .contains(QStringLiteral("Dettaglio prezzo")));
}

// The reprint carries no euro signs and prints the 39-dash line. It splits the opening-hours text
// at its comma into two lines, and ends with the greeting.
TEST(RicevuteParcheggio, RistampaIngresso) {
    rp::Stile s = stileDiProva();
    s.mostraChiusura = true;
    s.testoChiusura = QStringLiteral("Chiuso la domenica, aperto 7-22");
    rp::Ingresso i = ingressoDiProva();
    // The whole vehicle name is in the make and the model is empty. The expected line still has
    // two spaces before the plate.
    i.marca = QStringLiteral("FIAT PANDA");
    i.modello.clear();
    const auto lavori = testoDelDocumento(rp::ristampaIngresso(s, tariffeDi(ingresso::kOrario), i));
    ASSERT_EQ(lavori.size(), 1u);
    const QStringList attesa{
        spazi(2) + "AUTORIMESSA ROSSI",
        spazi(14) + "Via Roma 1",
        spazi(16) + "Milano",
        spazi(12) + "Tel. 02 123456",
        "",
        "Data   :13/12/2026",
        "Veicolo:FIAT PANDA  (AB123CD)",
        "Entrata:10:15",
        "Tipo V.:Piccola",
        "",
        " *AB123CD*",
        kTrattini39,
        "1° ora 2,00",
        "2° ora 1,50 e successive.",
        "Tolleranza Min. 15",
        "Chiuso la domenica",
        "aperto 7-22",
        "Grazie e arrivederci",
    };
    EXPECT_EQ(righeComeTesto(lavori[0]), righeComeTesto(attesa));
}

// The rate lines of every kind, per layout.
TEST(RicevuteParcheggio, RigheTariffaPerTipoELayout) {
    // Each case names the layout that builds the receipt, the rate type, a hook that changes the
    // inputs, and the lines expected right after the dash line.
    enum class L { IngressoTermico, IngressoA6, Ristampa, UscitaTermica, UscitaA6 };
    struct Caso {
        L layout;
        QString tipo;
        std::function<void(rp::Stile&, rp::Tariffe&, rp::Uscita&)> prepara;
        QStringList righe;
    };
    const auto niente = [](rp::Stile&, rp::Tariffe&, rp::Uscita&) {};
    // With the festive rate, 3,00 replaces both hourly amounts. The tolerance line is then blank
    // on the thermal entry ticket, but still shown on the reprint.
    const auto festivo = [](rp::Stile&, rp::Tariffe& t, rp::Uscita&) { t.pannello.tariffaFestiva = true; };
    const auto ausiliaria = [](rp::Stile&, rp::Tariffe& t, rp::Uscita&) {
        // The auxiliary pair, 2,50 and 2,00, replaces the hourly amounts on the entry tickets. The
        // reprint case still expects the panel's 2,00 and 1,50.
        t.ausiliaria = std::make_pair(Importo::daCentesimi(250), Importo::daEuro(2));
    };
    // Elapsed 01:30 within a free 02:00: the convention line reports the time of stay.
    const auto entro = [](rp::Stile&, rp::Tariffe&, rp::Uscita& u) {
        u.tempoTrascorso = QStringLiteral("01:30");
        u.tempoLibero = QStringLiteral("02:00");
    };
    // Elapsed 03:20 against a free 02:00: the convention line reports an excess instead, printed
    // as 02:20.
    const auto oltre = [](rp::Stile&, rp::Tariffe&, rp::Uscita& u) {
        u.tempoTrascorso = QStringLiteral("03:20");
        u.tempoLibero = QStringLiteral("02:00");
    };
    const QString conv = ingresso::tipoConvenzione(3);
    // Only as many lines as each case lists are compared. A trailing "" asserts that the line
    // after the rates is blank.
    const std::vector<Caso> casi{
        {L::IngressoTermico,
         "Orario",
         niente,
         {"1° ora € 2,00", "2° ora € 1,50 e successive.", "Tolleranza Min. 15"}},
        {L::IngressoTermico,
         "Orario",
         festivo,
         {"1° ora € 3,00 - (Festivo)", "2° ora € 3,00 e successive.", ""}},
        {L::IngressoTermico, "Orario", ausiliaria, {"1° ora € 2,50", "2° ora € 2,00 e successive.", ""}},
        {L::IngressoTermico,
         "Speciale",
         niente,
         {"1° ora € 1,50 - (Riduzione)", "2° ora € 1,00 e successive."}},
        {L::IngressoTermico,
         "Speciale",
         festivo,
         {"1° ora € 3,00 - (Festivo)", "2° ora € 3,00 e successive."}},
        {L::IngressoTermico, "Notturno", niente, {"Intera Notte € 10,00", ""}},
        {L::IngressoTermico, "Giornaliero", niente, {"Intero Giorno € 15,00", ""}},
        {L::IngressoTermico, conv, niente, {"Conv. HOTEL ROMA - 5,00", ""}},
        {L::IngressoTermico, "Personalizzato", niente, {"Tariffa Libera ", ""}},
        {L::IngressoA6, "Orario", niente, {"1° ora € 2,00", "2° ora € 1,50 e successive.", ""}},
        {L::IngressoA6, "Orario", ausiliaria, {"1° ora € 2,50", "2° ora € 2,00"}},
        {L::IngressoA6, "Speciale", niente, {"1° ora 1,50 - (Riduzione)", "2° ora 1,00 e successive."}},
        {L::IngressoA6, conv, niente, {"Convenzione 5,00", ""}},
        {L::Ristampa,
         "Orario",
         festivo,
         {"1° ora 3,00 - (Festivo)", "2° ora 3,00 e successive.", "Tolleranza Min. 15"}},
        {L::Ristampa,
         "Orario",
         ausiliaria,
         {"1° ora 2,00", "2° ora 1,50 e successive.", "Tolleranza Min. 15"}},
        {L::Ristampa, "Speciale", niente, {"", ""}},
        {L::UscitaTermica, "Orario", niente, {"1° ora € 2,00", "2° ora € 1,50 e successive.", ""}},
        {L::UscitaTermica, "Orario", festivo, {"1° ora € 3,00 - (Festivo)", "2° ora € 3,00 e successive."}},
        {L::UscitaTermica,
         "Speciale",
         niente,
         {"1° ora € 1,00 - (Riduzione)", "2° ora € 0,50 e successive."}},
        {L::UscitaTermica, "Notturno", niente, {"Intera Notte € 10,00 X giorni/Ore 2", ""}},
        {L::UscitaTermica,
         "Notturno",
         [](rp::Stile& s, rp::Tariffe&, rp::Uscita&) { s.notteComeGiorno = true; },
         {"Intera Notte € 15,00 X giorni/Ore 2", ""}},
        {L::UscitaTermica, "Giornaliero", niente, {"Intero Giorno € 15,00 X giorni/Ore 2", ""}},
        {L::UscitaTermica, conv, entro, {"Convenzione 5,00 T. Perman. 01:30", ""}},
        {L::UscitaTermica, conv, oltre, {"Convenzione 5,00 T. Eccede. 02:20", ""}},
        {L::UscitaTermica,
         "Personalizzato",
         [](rp::Stile&, rp::Tariffe&, rp::Uscita& u) {
             u.giorniPersonalizzato = 2;
             u.importoPersonalizzato = Importo::daEuro(10);
         },
         {"Tariffa Libera  ()", "N. Giorni: 2  Costo Unit.:5,00"}},
        {L::UscitaA6, "Orario", niente, {"1° ora 2,00", "2° ora 1,50 e successive."}},
        {L::UscitaA6, "Notturno", niente, {"Intera Notte 10,00 X giorni/Ore 2", ""}},
        {L::UscitaA6, "Giornaliero", niente, {"Intero Giorno 15,00 X giorni 2", ""}},
        {L::UscitaA6, conv, entro, {"Convenzione 5,00 Tempo di Permanenza 01:30", ""}},
        {L::UscitaA6, conv, oltre, {"Convenzione 5,00 Tempo di Eccedenza 02:20", ""}},
    };
    // Fresh fixtures for each case keep one hook's changes from leaking into the next case.
    for (const Caso& c : casi) {
        rp::Stile s = stileDiProva();
        rp::Tariffe t = tariffeDi(c.tipo);
        rp::Uscita u = uscitaDiProva();
        c.prepara(s, t, u);
        DocumentoStampa d;
        // 39 dashes is the default for the reprint and exit layouts. The two entry layouts
        // override it below.
        QString trattini = kTrattini39;
        switch (c.layout) {
            case L::IngressoTermico:
                d = rp::ingressoTermico(s, t, ingressoDiProva());
                trattini = kTrattini60;
                break;
            case L::IngressoA6:
                d = rp::ingressoA6(s, t, ingressoDiProva());
                trattini = QString(44, u'-');
                break;
            case L::Ristampa:
                d = rp::ristampaIngresso(s, t, ingressoDiProva());
                break;
            case L::UscitaTermica:
                d = rp::uscitaTermica(s, t, u);
                break;
            case L::UscitaA6:
                d = rp::uscitaA6(s, t, u);
                break;
        }
        // The message names the layout number and the rate type, because the same lines recur
        // across cases.
        EXPECT_EQ(righeComeTesto(righeTariffa(d, trattini, int(c.righe.size()))), righeComeTesto(c.righe))
            << "layout " << int(c.layout) << ", tipo " << c.tipo.toStdString();
    }
}

// The line holds the amount, two spaces, and then the euros in Italian words over the two-digit
// cents.
TEST(RicevuteParcheggio, LineaCassaAutomatica) {
    EXPECT_EQ(rp::lineaCassaAutomatica(*Importo::daTesto(QStringLiteral("12,50"))),
              QStringLiteral("12,50  (dodici/50)"));
    EXPECT_EQ(rp::lineaCassaAutomatica(*Importo::daTesto(QStringLiteral("1.234,05"))),
              QStringLiteral("1.234,05  (milleduecentotrentaquattro/05)"));
    EXPECT_EQ(rp::lineaCassaAutomatica(*Importo::daTesto(QStringLiteral("0,00"))),
              QString());  // no file for nothing to pay
}

// colonna rounds halves to the even integer and never returns less than 1.
TEST(RicevuteParcheggio, ColonneArrotondateAlPariENonSottoUno) {
    EXPECT_EQ(DocumentoStampa::colonna(6.5), 6);
    // 6.5 gives 6 but 7.5 gives 8: ties go to the even neighbour, not always up.
    EXPECT_EQ(DocumentoStampa::colonna(7.5), 8);
    EXPECT_EQ(DocumentoStampa::colonna(2.75), 3);
    // Negative positions, as from text wider than its field, are clamped to column 1.
    EXPECT_EQ(DocumentoStampa::colonna(-4), 1);
    // a header line longer than its width starts at column 1
    rp::Stile s = stileDiProva();
    // 45 characters is wider than the header field, so the line must carry no leading spaces.
    s.intestazione[1] = QString(45, u'X');
    const auto righe =
        testoDelDocumento(rp::ingressoTermico(s, tariffeDi(ingresso::kOrario), ingressoDiProva())).at(0);
    EXPECT_EQ(righe.at(1), QString(45, u'X'));
}
