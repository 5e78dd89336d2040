/*
 * Builds the receipts page from three groups: the five firm header lines stored in the archive,
 * the closing text and next invoice number stored in Impostazioni, and a table of VAT rates kept
 * in the archive. Each group saves only through its own button. carica fills the header lines and
 * the rates from the archive, and the rate table is reloaded after every add or delete, so it
 * shows what the archive returned last. Archive errors are caught and reported through Programma
 * instead of leaving the slots.
 */
#include "settings/PaginaRicevute.h"

#include "archivio/errore_archivio.h"
#include "common/ModelloTabella.h"
#include "common/PulsantiDialogo.h"
#include "common/etichette.h"
#include "common/griglia.h"
#include "common/messaggi.h"
#include "config/cartella_dati.h"
#include "config/impostazioni.h"
#include "settings/aliquota.h"
#include "settings/impostazioni_archivio.h"
#include "shell/programma.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

using Icona = ServizioMessaggi::Icona;
using Risposta = ServizioMessaggi::Risposta;

}  // namespace

PaginaRicevute::PaginaRicevute(Programma& programma, QWidget* genitore)
    : QWidget(genitore), m_programma(programma) {
    auto* layout = new QGridLayout(this);
    layout->addWidget(creaDitta(), 0, 0);
    layout->addWidget(creaTesti(), 1, 0);
    layout->addWidget(creaAliquote(), 0, 1, 2, 1);
    layout->setRowStretch(1, 1);
    // Must follow the crea calls: carica writes into m_righe and m_modelloAliquote, which only
    // they create.
    carica();
}

QWidget* PaginaRicevute::creaDitta() {
    auto* gruppo = new QGroupBox(QStringLiteral("[Ditta]"));
    auto* g = new QGridLayout(gruppo);
    const char* etichette[] = {"Prima Riga", "Seconda Riga", "Terza Riga", "Quarta Riga", "Quinda Riga"};
    for (int i = 0; i < 5; ++i) {
        auto* c = new QLineEdit;
        c->setObjectName(QStringLiteral("rigaDitta%1").arg(i + 1));
        // The array keeps the five fields in order, indexes 0 to 4, for carica and for the save
        // below.
        m_righe[size_t(i)] = c;
        g->addWidget(etichettaPer(QString::fromLatin1(etichette[i]), c), i, 0);
        g->addWidget(c, i, 1);
    }
    auto* salva = pulsante(QStringLiteral("Salva"), "pulsanteSalvaDitta");
    g->addWidget(salva, 5, 1, Qt::AlignRight);
    connect(salva, &QPushButton::clicked, this, [this] {
        // The default answer is No; any answer other than Si leaves the archive untouched.
        if (m_programma.messaggi.chiedi(m_programma.titolo(), QStringLiteral("CONFERMI IL SALVATAGGIO? "),
                                        Icona::Domanda, Risposta::No) != Risposta::Si)
            return;
        std::array<QString, 5> righe;
        // The five lines are saved together as one set, empty ones included.
        for (size_t i = 0; i < 5; ++i) righe[i] = m_righe[i]->text();
        try {
            impostazioni_archivio::salvaRigheDitta(m_programma.archivio, righe);
        } catch (const ErroreArchivio& e) {
            // On failure the fields keep what was typed, so the save can be tried again.
            m_programma.mostraErrore(e);
        }
    });
    return gruppo;
}

QWidget* PaginaRicevute::creaTesti() {
    const Impostazioni& imp = m_programma.impostazioni;
    auto* colonna = new QWidget;
    auto* v = new QVBoxLayout(colonna);
    v->setContentsMargins(0, 0, 0, 0);

    auto* finale = new QGroupBox(QStringLiteral("Testo Finale Ricevuta"));
    auto* hf = new QHBoxLayout(finale);
    auto* testo = new QLineEdit(imp.leggi(chiavi::Aggiungo_il_testo));
    testo->setObjectName(QStringLiteral("testoFinale"));
    testo->setAccessibleName(QStringLiteral("Testo Finale Ricevuta"));
    auto* salvaTesto = pulsante(QStringLiteral("Salva Testo"), "pulsanteSalvaTesto");
    hf->addWidget(testo, 1);
    hf->addWidget(salvaTesto);
    connect(salvaTesto, &QPushButton::clicked, this,
            [this, testo] { m_programma.impostazioni.scrivi(chiavi::Aggiungo_il_testo, testo->text()); });
    v->addWidget(finale);

    auto* fattura = new QGroupBox(QStringLiteral("[Numero Fattura]"));
    auto* hn = new QHBoxLayout(fattura);
    auto* numero = new QLineEdit(QString::number(imp.leggi(chiavi::Numero_Fattura_elettronica)));
    numero->setObjectName(QStringLiteral("numeroFattura"));
    // The upper bound 999999999 stays below the int limit of 2147483647, so the toInt below cannot
    // overflow.
    numero->setValidator(new QIntValidator(1, 999999999, numero));
    auto* salvaNumero = pulsante(QStringLiteral("Salva"), "pulsanteSalvaNumeroFattura");
    hn->addWidget(etichettaPer(QStringLiteral("Prossima fattura elettronica"), numero));
    hn->addWidget(numero);
    hn->addWidget(salvaNumero);
    connect(salvaNumero, &QPushButton::clicked, this, [this, numero] {
        // An empty field fails here too, since the validator's range starts at 1.
        if (!numero->hasAcceptableInput()) {
            m_programma.messaggi.avvisa(
                m_programma.titolo(),
                QStringLiteral("IL NUMERO DELLA FATTURA DEVE ESSERE UN NUMERO INTERO DA 1 IN SU."),
                Icona::Errore);
            numero->setFocus();
            return;
        }
        m_programma.impostazioni.scrivi(chiavi::Numero_Fattura_elettronica, numero->text().toInt());
    });
    v->addWidget(fattura);
    v->addStretch();
    return colonna;
}

QWidget* PaginaRicevute::creaAliquote() {
    auto* gruppo = new QGroupBox(QStringLiteral("[Aliquote]"));
    auto* g = new QGridLayout(gruppo);
    m_descrizione = new QLineEdit;
    m_descrizione->setObjectName(QStringLiteral("descrizioneAliquota"));
    m_aliquota = new QLineEdit;
    m_aliquota->setObjectName(QStringLiteral("aliquota"));
    m_aliquota->setMaximumWidth(120);
    m_aliquota->setPlaceholderText(QStringLiteral("es. 22 o 4,5"));
    auto* salva = pulsante(QStringLiteral("Salva"), "pulsanteSalvaAliquota");
    auto* elimina = pulsante(QStringLiteral("Elimina"), "pulsanteEliminaAliquota");
    using Colonna = ModelloTabella<dati_ditta_sql::Aliquota>::Colonna;
    // Three read-only columns over the rate rows; the Iva column goes through formatoAliquota and
    // is right-aligned.
    m_modelloAliquote = new ModelloTabella<dati_ditta_sql::Aliquota>(
        {Colonna{QStringLiteral("Descrizione"), [](const auto& a) { return a.descrizione; }},
         Colonna{QStringLiteral("Iva"), [](const auto& a) { return formatoAliquota(a.iva); },
                 Qt::AlignRight | Qt::AlignVCenter},
         Colonna{QStringLiteral("Altro"), [](const auto& a) { return a.altro; }}},
        this);
    m_grigliaAliquote = grigliaDiLettura(m_modelloAliquote, "grigliaAliquote", 0);
    g->addWidget(etichettaPer(QStringLiteral("Descrizione aliquota"), m_descrizione), 0, 0);
    g->addWidget(m_descrizione, 0, 1);
    g->addWidget(etichettaPer(QStringLiteral("Aliquota"), m_aliquota), 1, 0);
    g->addWidget(m_aliquota, 1, 1, Qt::AlignLeft);
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addWidget(salva);
    pulsanti->addWidget(elimina);
    pulsanti->addStretch();
    g->addLayout(pulsanti, 2, 0, 1, 2);
    g->addWidget(m_grigliaAliquote, 3, 0, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Aliquote massimo inseribili 3")), 4, 0, 1, 2);
    // three rows at most: the grid need not fill the page
    m_grigliaAliquote->setMaximumHeight(150);
    g->setRowStretch(5, 1);
    connect(salva, &QPushButton::clicked, this, &PaginaRicevute::salvaAliquota);
    connect(elimina, &QPushButton::clicked, this, &PaginaRicevute::eliminaAliquota);
    return gruppo;
}

void PaginaRicevute::carica() {
    try {
        // When the archive holds no firm lines, the five fields keep their current text.
        if (const auto ditta = dati_ditta_sql::righe(m_programma.archivio))
            for (size_t i = 0; i < 5; ++i) m_righe[i]->setText(ditta->righe[i]);
    } catch (const ErroreArchivio& e) {
        m_programma.mostraErrore(e);
    }
    // Runs even after a failure above, so the rate table still gets its own try.
    caricaAliquote();
}

void PaginaRicevute::caricaAliquote() {
    try {
        // On a failure the model keeps its previous rows and only a notice is shown.
        m_modelloAliquote->imposta(dati_ditta_sql::aliquote(m_programma.archivio));
    } catch (const ErroreArchivio&) {
        m_programma.messaggi.avvisa(QStringLiteral("SCADENZE"),
                                    QStringLiteral("NESSUNA OPERAZIONE EFFETTUATA!"), Icona::Informazione);
    }
}

void PaginaRicevute::salvaAliquota() {
    const QString descrizione = m_descrizione->text().trimmed();
    // Either field left empty ends the save with no message.
    if (descrizione.isEmpty() || m_aliquota->text().trimmed().isEmpty()) return;
    // A table already holding kMassimoAliquote rows also ends it silently; aggiungiAliquota below
    // checks again and reports a refusal by returning false.
    if (int(m_modelloAliquote->righe().size()) >= dati_ditta_sql::kMassimoAliquote) return;
    const auto iva = aliquotaDaTesto(m_aliquota->text());
    // An empty result means the text was not accepted as a rate; the focus returns to the field.
    if (!iva) {
        m_programma.messaggi.avvisa(
            m_programma.titolo(),
            QStringLiteral(
                "ALIQUOTA NON VALIDA: \"%1\"\nINSERIRE UN NUMERO DA 0 A 100 CON AL MASSIMO DUE DECIMALI.")
                .arg(m_aliquota->text()),
            Icona::Errore);
        m_aliquota->setFocus();
        return;
    }
    try {
        // A refusal only shows a notice: the list is still reloaded and the fields cleared below.
        if (!impostazioni_archivio::aggiungiAliquota(m_programma.archivio, descrizione, *iva))
            m_programma.messaggi.avvisa(m_programma.titolo(),
                                        QStringLiteral("CI SONO GIA' 3 ALIQUOTE: NESSUNA ALIQUOTA AGGIUNTA."),
                                        Icona::Informazione);
    } catch (const ErroreArchivio& e) {
        m_programma.mostraErrore(e);
        // After an archive error the fields keep the typed text and the list is not reloaded.
        return;
    }
    caricaAliquote();
    m_descrizione->clear();
    m_aliquota->clear();
    m_descrizione->setFocus();
}

void PaginaRicevute::eliminaAliquota() {
    // riga gives no row for an empty selection, and the check below then returns.
    const auto* a = m_modelloAliquote->riga(m_grigliaAliquote->currentIndex().row());
    // Rows with an empty description are never deleted from here.
    if (!a || a->descrizione.isEmpty()) return;
    if (m_programma.messaggi.chiedi(QString::fromLatin1(cartella_dati::kDidascaliaProdotto),
                                    QStringLiteral("\nCONFERMI LA CANCELLAZIONE? "), Icona::Informazione,
                                    Risposta::No) != Risposta::Si)
        return;
    try {
        impostazioni_archivio::eliminaAliquota(m_programma.archivio, a->id);
    } catch (const ErroreArchivio& e) {
        m_programma.mostraErrore(e);
    }
    // Reloads even after an error, so the grid shows the rows the archive holds.
    caricaAliquote();
}
