/*
 * Closes a cash period in one of two modes, chosen once from the settings when the dialog is
 * built. In the plain mode, calcola rereads the period's totals on every show or "Somma" click and
 * puts the expected cash into m_rilevato, which salva passes to periodi_cassa::chiudi. In the
 * blind mode, the operator types piece counts per denomination, aggiornaConteggio keeps
 * m_conteggio and its labels current, and confermaConteggio locks the count, loads the totals,
 * reveals expected cash and difference and enables Salva; salvaContando then sends the count,
 * expected cash, note and threshold to periodi_cassa::chiudiContando. Either successful close goes
 * through stampaEChiudi, which checks the journal, offers the printout and accepts.
 */
#include "cash/Chiudi_Cassa.h"

#include "archivio/errore_archivio.h"
#include "cash/periodi_cassa.h"
#include "cash/stampe_cassa.h"
#include "common/CasellaImporto.h"
#include "common/date_italiane.h"
#include "common/etichette.h"
#include "common/messaggi.h"
#include "common/orologio.h"
#include "config/cartella_dati.h"
#include "config/impostazioni.h"
#include "printing/ServizioRicevute.h"
#include "registro/controllo_registro.h"
#include "shell/programma.h"
#include "shell/routine_archivio.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {

// Right-aligned value label carrying an objectName, which mostraEsito relies on to find
// "movimentiContanti"; the minimum width keeps the amounts lined up in a column.
QLabel* valore(const QString& testo, const char* nome) {
    auto* l = new QLabel(testo);
    l->setObjectName(QString::fromLatin1(nome));
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setMinimumWidth(110);
    return l;
}

QFont piuGrande(QFont f, int punti) {
    f.setBold(true);
    f.setPointSize(f.pointSize() + punti);
    return f;
}

// Red for a shortage, orange for a surplus; Pari breaks out to the shared dark green return, which
// also catches any value the switch does not list.
QString coloreEsito(conteggio_cassa::Esito esito) {
    switch (esito) {
        case conteggio_cassa::Esito::Ammanco:
            return QStringLiteral("#b00000");
        case conteggio_cassa::Esito::Eccedenza:
            return QStringLiteral("#b05a00");
        case conteggio_cassa::Esito::Pari:
            break;
    }
    return QStringLiteral("#006400");
}

// The cash of each source, in the order of incassi::Fonte.
struct RigaFonte {
    const char* didascalia;
    const char* nome;
};
// Row k labels m_contantiFonti[k], and calcola fills that label with the cash of
// incassi::Fonte(k), so the entries must keep the enum's order.
constexpr std::array<RigaFonte, incassi::kFonti> kRigheFonti{{
    {"Importo Parcheggi:", "importoParcheggi"},
    {"Importo Abbonam.", "importoAbbonamenti"},
    {"Importo Extra", "importoExtra"},
    {"Importo Tessere", "importoTessere"},
}};

}  // namespace

bool conteggioAllaCieca(const Impostazioni& impostazioni) {
    return impostazioni.leggi(chiavi::Conteggio_alla_cieca);
}

// `dati` is taken by value so the company line and font can be filled in without touching the
// caller's copy; any answer other than Si returns without printing.
void stampaChiusuraSeVoluta(Programma& programma, ServizioRicevute& stampa, stampe_cassa::Chiusura dati) {
    if (programma.messaggi.chiedi(QString::fromLatin1(cartella_dati::kDidascaliaProdotto),
                                  QStringLiteral("\nVUOI STAMPARE IL RESOCONTO? "),
                                  ServizioMessaggi::Icona::Informazione,
                                  ServizioMessaggi::Risposta::No) != ServizioMessaggi::Risposta::Si)
        return;
    try {
        dati.intestazione = leggi_riga_ditta(programma.archivio, 1);
    } catch (const ErroreArchivio&) {
        // the printout goes without the company line
    }
    dati.carattere = programma.impostazioni.leggi(chiavi::Font_mio);
    stampa.stampa(stampe_cassa::chiusura(dati));
}

// With a blind count the printout gets the expected cash, the denominations parsed back from
// p.tagli (an empty count when the text does not parse) and the note; otherwise only the stored
// closing amount. The journal entries and fingerprint come from p.ancora.
stampe_cassa::Chiusura datiDiChiusura(const cassa_sql::Periodo& p, const cassa_sql::Totali& totali) {
    stampe_cassa::Chiusura c;
    c.operatore = p.operatore;
    c.data = p.chiusura.date();
    c.ora = p.chiusura.time();
    c.incassi = totali.incassi;
    c.iniziale = totali.iniziale;
    c.movimenti = totali.movimenti;
    c.storni = totali.storni;
    c.importoStorni = totali.importoStorni;
    if (p.conteggioCieco)
        c.conteggio = stampe_cassa::Chiusura::Conta{
            p.contantiAttesi,
            conteggio_cassa::Conteggio::daTesto(p.tagli).value_or(conteggio_cassa::Conteggio()),
            p.notaConteggio};
    else
        c.rilevato = p.cifraChiusura;
    c.vociRegistro = p.ancora.voci;
    c.improntaRegistro = p.ancora.impronta;
    return c;
}

// m_cieco is read once here, and m_chiusura is fixed below, so the stored closing time is when the
// dialog opened, not when Salva was clicked.
Chiudi_Cassa::Chiudi_Cassa(Programma& programma, ServizioRicevute& stampa, const cassa_sql::Periodo& periodo,
                           QWidget* genitore)
    : QDialog(genitore),
      m_programma(programma),
      m_stampa(stampa),
      m_periodo(periodo),
      m_cieco(conteggioAllaCieca(programma.impostazioni)) {
    setWindowTitle(QStringLiteral("Chiusura Cassa"));
    m_chiusura = programma.orologio.adesso();
    auto* layout = new QVBoxLayout(this);
    auto* dati = new QFormLayout;
    dati->addRow(QStringLiteral("Operatore"), valore(periodo.operatore, "operatore"));
    dati->addRow(QStringLiteral("Apertura"),
                 valore(date_italiane::formatoData(periodo.apertura.date()) + QStringLiteral("  ") +
                            periodo.apertura.toString(QStringLiteral("HH:mm:ss")),
                        "apertura"));
    dati->addRow(QStringLiteral("Chiusura"),
                 valore(date_italiane::formatoData(m_chiusura.date()) + QStringLiteral("  ") +
                            m_chiusura.toString(QStringLiteral("HH:mm:ss")),
                        "chiusura"));
    layout->addLayout(dati);
    // These labels are created before either layout because aggiungiContanti, reached from
    // whichever branch runs, adds the same widgets; only one branch runs, so each label sits in
    // one layout.
    for (size_t k = 0; k < kRigheFonti.size(); ++k)
        m_contantiFonti[k] = valore(QString(), kRigheFonti[k].nome);
    m_iniziale = valore(QString(), "importoIniziale");
    // not in the drawer: shown so that the operator does not look for it there
    m_nonContanti = new QLabel;
    m_nonContanti->setObjectName(QStringLiteral("nonContanti"));

    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch();
    m_salva = new QPushButton(QStringLiteral("Salva"));
    m_salva->setObjectName(QStringLiteral("pulsanteSalva"));
    auto* chiudi = new QPushButton(QStringLiteral("Chiudi"));
    chiudi->setAutoDefault(false);
    pulsanti->addWidget(m_salva);
    pulsanti->addWidget(chiudi);
    connect(chiudi, &QPushButton::clicked, this, &QDialog::reject);

    // The blind branch returns early: Salva stays disabled until confermaConteggio, it is wired to
    // salvaContando, and m_casellaRilevato is never created, which is why calcola stops before
    // touching it in this mode.
    if (m_cieco) {
        layout->addWidget(creaConteggio());
        layout->addWidget(creaEsito());
        layout->addLayout(pulsanti);
        impostaComportamentoCaselle(this);
        m_salva->setEnabled(false);
        connect(m_salva, &QPushButton::clicked, this, &Chiudi_Cassa::salvaContando);
        return;
    }

    auto* importi = new QFormLayout;
    aggiungiContanti(importi);
    m_casellaRilevato = new QLineEdit;
    m_casellaRilevato->setObjectName(QStringLiteral("importoRilevato"));
    m_casellaRilevato->setReadOnly(true);
    m_casellaRilevato->setAlignment(Qt::AlignRight);
    m_casellaRilevato->setFont(piuGrande(m_casellaRilevato->font(), 3));
    importi->addRow(QStringLiteral("Importi Rilevati"), m_casellaRilevato);
    importi->addRow(QStringLiteral("Non in contanti"), m_nonContanti);
    layout->addLayout(importi);

    // Each click reruns calcola, rereading the totals from the archive and overwriting the
    // counted-amount field.
    auto* somma =
        new QPushButton(QStringLiteral("Somma Tutti gli Importi e trasferisci nel Campo 'Importi Rilevati'"));
    somma->setObjectName(QStringLiteral("pulsanteSomma"));
    somma->setAutoDefault(false);
    layout->addWidget(somma);
    layout->addLayout(pulsanti);
    connect(somma, &QPushButton::clicked, this, &Chiudi_Cassa::calcola);
    connect(m_salva, &QPushButton::clicked, this, &Chiudi_Cassa::salva);
}

QWidget* Chiudi_Cassa::creaConteggio() {
    auto* gruppo = new QGroupBox(QStringLiteral("Conteggio dei contanti nel cassetto"));
    auto* griglia = new QGridLayout(gruppo);
    griglia->addWidget(new QLabel(QStringLiteral("<b>Banconote</b>")), 0, 0, 1, 3);
    griglia->addWidget(new QLabel(QStringLiteral("<b>Monete</b>")), 0, 4, 1, 3);
    griglia->setColumnMinimumWidth(3, 24);
    // One validator for every piece field, parented to the group box so it lives as long as the
    // fields; it takes 0 to 5 digits, so at most 99999 pieces per denomination, and an empty field
    // reads as 0 through toInt.
    auto* cifre = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,5}")), gruppo);
    // The first kBanconote denominations fill columns 0–2 from row 1 downward; the rest fill
    // columns 4–6, again from row 1, with column 3 as a spacer. Example: index kBanconote lands at
    // row 1, column 4.
    for (int k = 0; k < int(conteggio_cassa::kTagli.size()); ++k) {
        const bool banconota = k < conteggio_cassa::kBanconote;
        const int riga = 1 + (banconota ? k : k - conteggio_cassa::kBanconote);
        const int colonna = banconota ? 0 : 4;
        auto* pezzi = new QLineEdit;
        pezzi->setObjectName(QStringLiteral("pezzi_%1").arg(conteggio_cassa::kTagli[size_t(k)]));
        pezzi->setValidator(cifre);
        pezzi->setAlignment(Qt::AlignRight);
        pezzi->setMaximumWidth(70);
        pezzi->setPlaceholderText(QStringLiteral("0"));
        auto* importo = valore(QStringLiteral("0,00"), "");
        importo->setObjectName(QStringLiteral("importo_%1").arg(conteggio_cassa::kTagli[size_t(k)]));
        griglia->addWidget(etichettaPer(conteggio_cassa::nome(k) + QStringLiteral(" \u20ac  x"), pezzi), riga,
                           colonna, Qt::AlignRight);
        griglia->addWidget(pezzi, riga, colonna + 1);
        griglia->addWidget(importo, riga, colonna + 2);
        invioPassaAvanti(pezzi);
        // Every keystroke in any piece field recomputes the whole count and the total.
        connect(pezzi, &QLineEdit::textChanged, this, &Chiudi_Cassa::aggiornaConteggio);
        m_pezzi[size_t(k)] = pezzi;
        m_importiTagli[size_t(k)] = importo;
    }
    m_totaleContato = valore(QStringLiteral("0,00"), "totaleContato");
    m_totaleContato->setFont(piuGrande(m_totaleContato->font(), 3));
    auto* etichetta = new QLabel(QStringLiteral("Totale contato:"));
    etichetta->setFont(piuGrande(etichetta->font(), 3));
    // Row 10 stays below the denomination rows as long as neither column has more than nine of
    // them.
    griglia->addWidget(etichetta, 10, 0, 1, 2, Qt::AlignRight);
    griglia->addWidget(m_totaleContato, 10, 2);
    m_confermaConteggio = new QPushButton(QStringLiteral("Conferma conteggio"));
    m_confermaConteggio->setObjectName(QStringLiteral("confermaConteggio"));
    m_confermaConteggio->setToolTip(
        QStringLiteral("Dopo la conferma il conteggio non si cambia più e si vedono i contanti attesi"));
    griglia->addWidget(m_confermaConteggio, 10, 4, 1, 3);
    connect(m_confermaConteggio, &QPushButton::clicked, this, &Chiudi_Cassa::confermaConteggio);
    return gruppo;
}

QWidget* Chiudi_Cassa::creaEsito() {
    m_esito = new QGroupBox(QStringLiteral("Esito del conteggio"));
    auto* campi = new QFormLayout(m_esito);
    aggiungiContanti(campi);
    m_attesi = valore(QString(), "contantiAttesi");
    m_contati = valore(QString(), "contati");
    m_differenza = valore(QString(), "differenza");
    m_differenza->setFont(piuGrande(m_differenza->font(), 3));
    auto* movimenti = valore(QString(), "movimentiContanti");
    campi->addRow(QStringLiteral("Versamenti/Prelievi"), movimenti);
    campi->addRow(QStringLiteral("Contanti attesi"), m_attesi);
    campi->addRow(QStringLiteral("Contati"), m_contati);
    campi->addRow(QStringLiteral("Differenza"), m_differenza);
    campi->addRow(QStringLiteral("Non in contanti (non contati)"), m_nonContanti);
    m_nota = new QLineEdit;
    m_nota->setObjectName(QStringLiteral("notaConteggio"));
    m_nota->setMaxLength(255);
    campi->addRow(etichettaPer(QStringLiteral("&Nota"), m_nota), m_nota);
    invioPassaAvanti(m_nota);
    // Hidden until confermaConteggio, so the expected cash cannot be seen while counting.
    m_esito->setVisible(false);
    return m_esito;
}

void Chiudi_Cassa::aggiungiContanti(QFormLayout* campi) {
    for (size_t k = 0; k < kRigheFonti.size(); ++k)
        campi->addRow(QString::fromUtf8(kRigheFonti[k].didascalia), m_contantiFonti[k]);
    campi->addRow(QStringLiteral("Importo Iniziale"), m_iniziale);
}

// Blind mode only moves focus to the first piece field while the result is still hidden; plain
// mode refreshes the totals each time the dialog is shown.
void Chiudi_Cassa::showEvent(QShowEvent* evento) {
    if (m_cieco) {
        if (!m_esito->isVisible()) m_pezzi[0]->setFocus();
    } else {
        calcola();
    }
    QDialog::showEvent(evento);
}

// On an archive error the totals are reset to default values rather than left stale, and the
// labels below are still rewritten from them.
void Chiudi_Cassa::calcola() {
    try {
        m_totali = cassa_sql::totali(m_programma.archivio, m_periodo.id);
    } catch (const ErroreArchivio& e) {
        m_programma.mostraErrore(e);
        m_totali = {};
    }
    for (size_t k = 0; k < m_contantiFonti.size(); ++k)
        m_contantiFonti[k]->setText(
            m_totali.incassi.di(incassi::Fonte(k), incassi::Tipo::Contanti).formatoMigliaia());
    m_iniziale->setText(m_totali.iniziale.formatoMigliaia());
    QStringList altri;
    // Non-cash payment types are listed only when non-zero, one "name: amount" line each; "0,00"
    // when there are none.
    for (int k = 0; k < incassi::kTipi; ++k) {
        const auto tipo = incassi::Tipo(k);
        if (tipo != incassi::Tipo::Contanti && !m_totali.incassi.diTipo(tipo).zero())
            altri << incassi::nome(tipo) + QStringLiteral(": ") +
                         m_totali.incassi.diTipo(tipo).formatoMigliaia();
    }
    m_nonContanti->setText(altri.isEmpty() ? QStringLiteral("0,00") : altri.join(QLatin1Char('\n')));
    // In blind mode the expected cash is shown only by mostraEsito after confirmation; in plain
    // mode setting m_rilevato is also what lets salva proceed.
    if (m_cieco) return;
    m_rilevato = m_totali.contantiAttesi();
    m_casellaRilevato->setText(m_rilevato->formatoMigliaia());
}

// Example: 3 pieces of a denomination worth 20,00 give 60,00 in that denomination's label, and
// m_conteggio holds the 3 for the total and for saving.
void Chiudi_Cassa::aggiornaConteggio() {
    for (size_t k = 0; k < m_pezzi.size(); ++k) {
        const int pezzi = m_pezzi[k]->text().toInt();
        m_conteggio.imposta(int(k), pezzi);
        m_importiTagli[k]->setText((conteggio_cassa::valore(int(k)) * pezzi).formatoMigliaia());
    }
    m_totaleContato->setText(m_conteggio.totale().formatoMigliaia());
}

void Chiudi_Cassa::confermaConteggio() {
    // counted once: the expected cash is shown only now, and the count no longer changes
    for (QLineEdit* pezzi : m_pezzi) pezzi->setReadOnly(true);
    m_confermaConteggio->setEnabled(false);
    calcola();
    mostraEsito();
    m_esito->setVisible(true);
    m_salva->setEnabled(true);
    // The threshold comes from the settings through Importo::daTestoOZero; whether the difference
    // needs a note decides if focus goes to the note or to Salva.
    const Importo soglia = Importo::daTestoOZero(m_programma.impostazioni.leggi(chiavi::Soglia_Differenza));
    if (conteggio_cassa::richiedeNota(m_conteggio.totale() - m_totali.contantiAttesi(), soglia))
        m_nota->setFocus();
    else
        m_salva->setFocus();
}

void Chiudi_Cassa::mostraEsito() {
    const Importo atteso = m_totali.contantiAttesi();
    const Importo differenza = m_conteggio.totale() - atteso;
    // This label has no member; it is found by the objectName given in creaEsito.
    findChild<QLabel*>(QStringLiteral("movimentiContanti"))->setText(m_totali.movimenti.formatoMigliaia());
    m_attesi->setText(atteso.formatoMigliaia());
    m_contati->setText(m_conteggio.totale().formatoMigliaia());
    m_differenza->setText(conteggio_cassa::testoDifferenza(differenza));
    m_differenza->setStyleSheet(
        QStringLiteral("QLabel { color: %1; }").arg(coloreEsito(conteggio_cassa::esito(differenza))));
}

void Chiudi_Cassa::salva() {
    // Nothing happens until calcola has set m_rilevato; a refusal rejects the whole dialog, while
    // an archive error keeps it open.
    if (!m_rilevato) return;
    periodi_cassa::EsitoChiusura esito;
    try {
        esito = periodi_cassa::chiudi(m_programma.archivio, m_periodo.id, m_chiusura, *m_rilevato);
    } catch (const ErroreArchivio& e) {
        m_programma.messaggi.avvisa(
            QStringLiteral("Chiusura Cassa"),
            QStringLiteral("ATTENZIONE!! LA CASSA NON E' STATA CHIUSA.\n") + e.testoCompleto(),
            ServizioMessaggi::Icona::Errore);
        return;
    }
    if (!esito.periodo) {
        m_programma.messaggi.avvisa(QStringLiteral("Chiusura Cassa"), esito.rifiuto,
                                    ServizioMessaggi::Icona::Avviso);
        reject();
        return;
    }
    stampaEChiudi(*esito.periodo, esito.totali);
}

// The expected cash sent is the one the operator was shown; the refusals kNotaRichiesta and
// kAttesoCambiato keep the dialog open for another save, and any other refusal rejects it.
void Chiudi_Cassa::salvaContando() {
    const Importo soglia = Importo::daTestoOZero(m_programma.impostazioni.leggi(chiavi::Soglia_Differenza));
    periodi_cassa::EsitoChiusura esito;
    try {
        esito = periodi_cassa::chiudiContando(m_programma.archivio, m_periodo.id, m_chiusura, m_conteggio,
                                              m_totali.contantiAttesi(), m_nota->text(), soglia);
    } catch (const ErroreArchivio& e) {
        m_programma.messaggi.avvisa(
            QStringLiteral("Chiusura Cassa"),
            QStringLiteral("ATTENZIONE!! LA CASSA NON E' STATA CHIUSA.\n") + e.testoCompleto(),
            ServizioMessaggi::Icona::Errore);
        return;
    }
    if (esito.periodo) {
        stampaEChiudi(*esito.periodo, esito.totali);
        return;
    }
    m_programma.messaggi.avvisa(QStringLiteral("Chiusura Cassa"), esito.rifiuto,
                                ServizioMessaggi::Icona::Avviso);
    if (esito.rifiuto == periodi_cassa::kNotaRichiesta) {
        m_nota->setFocus();
    } else if (esito.rifiuto == periodi_cassa::kAttesoCambiato) {
        // the count stands; the operator sees the new expected cash and saves again
        calcola();
        mostraEsito();
        m_nota->setFocus();
    } else {
        reject();
    }
}

void Chiudi_Cassa::stampaEChiudi(const cassa_sql::Periodo& chiuso, const cassa_sql::Totali& totali) {
    // every closing checks the journal up to the place it just stored
    try {
        const auto verifica = controllo_registro::controlla(m_programma.archivio, true);
        if (verifica.rottura && m_programma.sessione.amministratore)
            m_programma.messaggi.avvisa(QStringLiteral("Registro Operazioni"),
                                        controllo_registro::testoRottura(*verifica.rottura),
                                        ServizioMessaggi::Icona::Errore);
    } catch (const ErroreArchivio& e) {
        m_programma.mostraErrore(e);
    }
    stampaChiusuraSeVoluta(m_programma, m_stampa, datiDiChiusura(chiuso, totali));
    accept();
}
