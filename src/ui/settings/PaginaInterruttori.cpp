/*
 * Builds a settings page of check boxes, a combo box and radio buttons, each bound to one key of
 * the Impostazioni held by Programma or to a field of Programma itself. Every control is set from
 * the stored value before it is connected, so loading never writes anything back. After that each
 * toggle writes its key at once, while the parking kind waits for its own button. The two tables
 * pair a caption and object name with a key, or a stored colour value with its caption, and the
 * constructor assembles the groups the creation methods return into one grid.
 */
#include "settings/PaginaInterruttori.h"

#include "archivio/errore_archivio.h"
#include "common/etichette.h"
#include "config/impostazioni.h"
#include "parking/parcheggio_sql.h"
#include "shell/programma.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// One check box of the generic list: the visible caption, the object name used to find it, and the
// yes/no key it reads and writes.
struct Interruttore {
    const char* testo;
    const char* nome;
    const ChiaveSiNo* chiave;
};

// The prices page has the tariff switches; these are the rest.
const Interruttore kInterruttori[] = {
    {"Notifica su Veicoli NON usciti", "notificaNonUsciti", &chiavi::Ballone},
    {"Gestione Cassa ", "gestioneCassa", &chiavi::Mostra_Cassa},
    {"Conteggio alla cieca", "conteggioAllaCieca", &chiavi::Conteggio_alla_cieca},
    {"Inserisci Veic. con solo la Targa", "soloTarga", &chiavi::Scelta_inserimento_veicoli},
    {"Numero progressivo come TARGA ", "progressivoComeTarga", &chiavi::Dettaglio},
    {"Ignora tipo veic. in entrata", "ignoraTipoVeicolo", &chiavi::Nessuna_scelta},
    {"Usa Webcam", "usaWebcam", &chiavi::Cam_si_no},
    {"Abilita Notifiche ", "abilitaNotifiche", &chiavi::Notifica_Attivo},
    {"Visualizza Veicoli NON usciti prima di oggi", "vediVecchiVeicoli", &chiavi::Mostra_Vecchi_Veicoli},
    {"Mostra parcheggio a colori ", "parcheggioAColori", &chiavi::colori_si_no},
    {"Logo sulla ricevuta finale", "logoRicevuta", &chiavi::Logo_ricevuta_si_no},
    {"Dettaglio prezzo sulla ricevuta", "dettaglioPrezzoRicevuta", &chiavi::Dettaglio_prezzo_ricevuta},
    {"Pagamento del parcheggio anticipato", "pagamentoAnticipato", &chiavi::anticipato},
    {"Applicazione in Rete", "applicazioneInRete", &chiavi::Rete_si_no},
    {"Inserisci Marca/Modello", "marcaModello", &chiavi::marca_modello},
    {"Anagraf. clienti Parcheggi", "anagraficaClienti", &chiavi::Anagrafica_si_no},
    {"Veic. su Ricevuta", "veicoloSuRicevuta", &chiavi::Tipo_Veicolo_si_no},
    {"Mostra Barra scelta rapida", "barraSceltaRapida", &chiavi::Barra_Si_no},
    {"Extra (Gestione Spese extra)", "gestioneExtra", &chiavi::Extra_Si_no},
};

// A selectable colour: the value written to Colore_fondos as it stands, and the caption of its
// radio button.
struct Colore {
    const char* valore;
    const char* nome;
};
const Colore kColori[] = {
    {"&H404000", "Verde acqua scuro"},
    {"&H4000", "Verde scuro"},
    {"&H400040", "Viola scuro"},
    {"&H4040", "Oliva scuro"},
    {"&H0", "Nero"},
    {"&HC0", "Rosso scuro"},
    {"0", "Neutro (Colori originari sbarrati)"},
};

}  // namespace

PaginaInterruttori::PaginaInterruttori(Programma& programma, QWidget* genitore)
    : QWidget(genitore), m_programma(programma) {
    // The switch column spans all three rows on the left; the three smaller groups stack on the
    // right, and the stretch on row 2 lets the colour group take the spare height.
    auto* layout = new QGridLayout(this);
    layout->addWidget(creaInterruttori(), 0, 0, 3, 1);
    layout->addWidget(creaInMemoria(), 0, 1);
    layout->addWidget(creaTipologia(), 1, 1);
    layout->addWidget(creaColori(), 2, 1);
    layout->setRowStretch(2, 1);
}

QWidget* PaginaInterruttori::creaInterruttori() {
    const Impostazioni& imp = m_programma.impostazioni;
    auto* gruppo = new QGroupBox(QStringLiteral("Impostazioni"));
    auto* g = new QGridLayout(gruppo);
    int riga = 0;
    // Places widgets two per grid row, left then right: cell 0 goes to (0,0), cell 1 to (0,1),
    // cell 2 to (1,0).
    const auto aggiungi = [&](QWidget* w) {
        g->addWidget(w, riga / 2, riga % 2);
        ++riga;
    };
    for (const Interruttore& i : kInterruttori) {
        auto* c = new QCheckBox(QString::fromUtf8(i.testo));
        c->setObjectName(QString::fromLatin1(i.nome));
        // Set before the connect below, so loading the stored value does not write it back.
        c->setChecked(imp.leggi(*i.chiave));
        // Copied out of the loop entry so the lambda holds the key pointer itself rather than a
        // reference to the loop variable, which ends with the iteration.
        const ChiaveSiNo* chiave = i.chiave;
        connect(c, &QCheckBox::toggled, this,
                [this, chiave](bool v) { m_programma.impostazioni.scrivi(*chiave, v); });
        aggiungi(c);
    }

    // the caption says which paper the receipts go to
    auto* a6 = new QCheckBox;
    a6->setObjectName(QStringLiteral("stampaSuA6"));
    // Captures the box pointer by value; it is called once by hand below, because the stored state
    // is applied before the connect and so never reaches the toggled handler.
    const auto didascaliaA6 = [a6](bool si) {
        a6->setText(si ? QStringLiteral("Stampa su A6") : QStringLiteral("Stampa su Termica"));
    };
    a6->setChecked(imp.leggi(chiavi::A6));
    didascaliaA6(a6->isChecked());
    connect(a6, &QCheckBox::toggled, this, [this, didascaliaA6](bool v) {
        didascaliaA6(v);
        m_programma.impostazioni.scrivi(chiavi::A6, v);
    });
    // With the 19 entries above, this is cell 19, the right half of grid row 9.
    aggiungi(a6);

    auto* birilli = new QCheckBox(QStringLiteral("Usa Birilli Marcatori"));
    birilli->setObjectName(QStringLiteral("usaBirilli"));
    auto* assegna = new QPushButton(QStringLiteral("Assegna Birilli"));
    assegna->setObjectName(QStringLiteral("pulsanteAssegnaBirilli"));
    assegna->setAutoDefault(false);
    birilli->setChecked(imp.leggi(chiavi::SI_Birillo));
    // The assign button follows the marker switch from the start; afterwards the toggled handler
    // keeps the two in step.
    assegna->setVisible(birilli->isChecked());
    connect(birilli, &QCheckBox::toggled, this, [this, assegna](bool v) {
        assegna->setVisible(v);
        m_programma.impostazioni.scrivi(chiavi::SI_Birillo, v);
    });
    // The click is only re-emitted as the page's own signal; the page does nothing else with it.
    connect(assegna, &QPushButton::clicked, this, &PaginaInterruttori::assegnaBirilliRichiesto);
    aggiungi(birilli);
    aggiungi(assegna);

    auto* cassa = new QCheckBox(QStringLiteral("Cassa Automatica"));
    cassa->setObjectName(QStringLiteral("cassaAutomatica"));
    cassa->setToolTip(QStringLiteral("Setta il programma affinchè comunichi con la cassa automatica"));
    cassa->setChecked(imp.leggi(chiavi::Cassa_Si_No));
    connect(cassa, &QCheckBox::toggled, this,
            [this](bool v) { m_programma.impostazioni.scrivi(chiavi::Cassa_Si_No, v); });
    aggiungi(cassa);
    auto* nota = new QLabel(QStringLiteral("Setta il programma affinchè comunichi con la cassa automatica"));
    nota->setWordWrap(true);
    nota->setStyleSheet(QStringLiteral("color: #555;"));
    // The cassa box and its note fill cells 22 and 23, one whole grid row.
    aggiungi(nota);

    // ticking locks and saves the text; clearing empties, unlocks and saves it empty
    if (riga % 2) ++riga;
    auto* voce = new QCheckBox(QStringLiteral("Aggiungi voce allo scontrino"));
    voce->setObjectName(QStringLiteral("aggiungiVoce"));
    auto* testo = new QLineEdit(imp.leggi(chiavi::Chiusura));
    testo->setObjectName(QStringLiteral("testoVoce"));
    testo->setAccessibleName(QStringLiteral("Testo della voce aggiunta"));
    voce->setChecked(imp.leggi(chiavi::Chiusura_Mostra));
    testo->setReadOnly(voce->isChecked());
    connect(voce, &QCheckBox::toggled, this, [this, testo](bool si) {
        if (!si) testo->clear();
        testo->setReadOnly(si);
        m_programma.impostazioni.scrivi(chiavi::Chiusura_Mostra, si);
        // Both keys are written on every toggle; text typed while the box is clear is saved only
        // when the box is next ticked.
        m_programma.impostazioni.scrivi(chiavi::Chiusura, testo->text());
    });
    g->addWidget(voce, riga / 2, 0);
    g->addWidget(testo, riga / 2, 1);
    // Two cells make one grid row, so this moves past the row holding the box and the text.
    riga += 2;
    g->addWidget(
        new QLabel(QStringLiteral("Aggiungi voce allo scontrino - Inserisci una \",\" per la 2° riga")),
        riga / 2, 0, 1, 2);
    // The stretch sits below the last label, so extra height does not spread the switches apart.
    g->setRowStretch(riga / 2 + 1, 1);
    return gruppo;
}

// Writes fields of Programma rather than settings keys, so these two choices last only while the
// program runs.
QWidget* PaginaInterruttori::creaInMemoria() {
    auto* gruppo = new QGroupBox(QStringLiteral("Solo fino alla chiusura del programma"));
    auto* v = new QVBoxLayout(gruppo);
    auto* pannello = new QCheckBox(QStringLiteral("Pannello Ausiliare"));
    pannello->setObjectName(QStringLiteral("pannelloAusiliare"));
    pannello->setChecked(m_programma.pannelloAusiliare);
    connect(pannello, &QCheckBox::toggled, this, [this](bool v) { m_programma.pannelloAusiliare = v; });
    auto* auguri = new QCheckBox(QStringLiteral("Auguri di Buone Feste"));
    auguri->setObjectName(QStringLiteral("auguri"));
    auguri->setChecked(m_programma.auguri);
    connect(auguri, &QCheckBox::toggled, this, [this](bool v) { m_programma.auguri = v; });
    v->addWidget(pannello);
    v->addWidget(auguri);
    return gruppo;
}

QWidget* PaginaInterruttori::creaTipologia() {
    auto* gruppo = new QGroupBox(QStringLiteral("[Tipologia di Parcheggio]"));
    auto* h = new QHBoxLayout(gruppo);
    auto* lista = new QComboBox;
    lista->setObjectName(QStringLiteral("partiCon"));
    // On an archive error the error is shown and the list stays without entries.
    try {
        lista->addItems(parcheggio_sql::tipiDiSosta(m_programma.archivio,
                                                    m_programma.impostazioni.leggi(chiavi::Speciale_attivo)));
    } catch (const ErroreArchivio& e) {
        m_programma.mostraErrore(e);
    }
    // The stored index is held inside the list: with four kinds and a stored 7, the last kind,
    // index 3, is shown.
    lista->setCurrentIndex(
        std::clamp(m_programma.impostazioni.leggi(chiavi::start_con), 0, lista->count() - 1));
    auto* salva = new QPushButton(QStringLiteral("Salva scelta"));
    salva->setObjectName(QStringLiteral("pulsanteSalvaTipologia"));
    salva->setAutoDefault(false);
    // Unlike the switches, the choice is written only by this button; a list with no entries has
    // index -1 and writes nothing.
    connect(salva, &QPushButton::clicked, this, [this, lista] {
        if (lista->currentIndex() >= 0)
            m_programma.impostazioni.scrivi(chiavi::start_con, lista->currentIndex());
    });
    h->addWidget(etichettaPer(QStringLiteral("Parti con ........"), lista));
    h->addWidget(lista, 1);
    h->addWidget(salva);
    return gruppo;
}

QWidget* PaginaInterruttori::creaColori() {
    auto* gruppo = new QGroupBox(QStringLiteral("[Scegli il colore per i veicoli usciti]"));
    auto* v = new QVBoxLayout(gruppo);
    // The group makes the radio buttons exclusive, so checking one clears the one checked before.
    auto* gruppoPulsanti = new QButtonGroup(this);
    const QString attuale = m_programma.impostazioni.leggi(chiavi::Colore_fondos).trimmed();
    int n = 0;
    for (const Colore& c : kColori) {
        auto* r = new QRadioButton(QString::fromUtf8(c.nome));
        r->setObjectName(QStringLiteral("colore_%1").arg(n++));
        const QString valore = QString::fromLatin1(c.valore);
        // a swatch beside the name: the button's own mark stays readable
        if (const auto rgb = coloreRgb(valore)) {
            QPixmap campione(36, 16);
            campione.fill(QColor::fromRgb(*rgb));
            r->setIcon(QIcon(campione));
            r->setIconSize(campione.size());
        }
        // The stored value is trimmed and compared without regard to case, so stray spaces or
        // another letter case still select its entry; a value matching no entry leaves every
        // button clear.
        r->setChecked(attuale.compare(valore, Qt::CaseInsensitive) == 0);
        // toggled also fires, with false, for the button being cleared; writing only on true
        // stores the new choice once.
        connect(r, &QRadioButton::toggled, this, [this, valore](bool si) {
            if (si) m_programma.impostazioni.scrivi(chiavi::Colore_fondos, valore);
        });
        gruppoPulsanti->addButton(r);
        v->addWidget(r);
    }
    v->addStretch();
    return gruppo;
}
