/*
 * Builds the page that sets the printers, the receipt font, the bar code position and the grid
 * size, and that changes the computer's date and time. The constructor stacks two group boxes:
 * creaStampanti fills its widgets from m_programma.impostazioni, and each of its Conferma buttons
 * writes its own values back. Most of them ask first through confermaSalvataggio; the grid button
 * and the "Usa 2 Stampanti" box save at once. creaOrologio collects a new time or date in a dialog
 * and hands it to impostaOrologio, which asks OrologioDelComputer to apply it and reports the
 * outcome.
 */
#include "settings/PaginaStampanti.h"

#include "common/PulsantiDialogo.h"
#include "common/SceltaData.h"
#include "common/date_italiane.h"
#include "common/etichette.h"
#include "common/messaggi.h"
#include "common/orologio.h"
#include "config/impostazioni.h"
#include "shell/FinestraOra.h"
#include "shell/orologio_del_computer.h"
#include "shell/programma.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPrinterInfo>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

using Icona = ServizioMessaggi::Icona;
using Risposta = ServizioMessaggi::Risposta;

}  // namespace

PaginaStampanti::PaginaStampanti(Programma& programma, OrologioDelComputer& orologioComputer, QWidget* genitore)
    : QWidget(genitore), m_programma(programma), m_orologioComputer(orologioComputer) {
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(creaStampanti());
    layout->addWidget(creaOrologio());
    layout->addStretch();
}

// No is passed as the default answer, so the setting is saved only when the user explicitly
// answers Si.
bool PaginaStampanti::confermaSalvataggio(const QString& domanda) {
    return m_programma.messaggi.chiedi(m_programma.titolo(), domanda, Icona::Domanda, Risposta::No) == Risposta::Si;
}

QWidget* PaginaStampanti::creaStampanti() {
    const Impostazioni& imp = m_programma.impostazioni;
    auto* gruppo = new QGroupBox(QStringLiteral("Stampanti"));
    auto* g = new QGridLayout(gruppo);
    int riga = 0;

    auto* due = new QCheckBox(QStringLiteral("Usa 2 Stampanti"));
    due->setObjectName(QStringLiteral("dueStampanti"));
    due->setChecked(imp.leggi(chiavi::Stampante_doppia));
    g->addWidget(due, riga++, 0, 1, 3);
    // The printer names are read once, when the page is built, so a printer installed later is not
    // offered until the page is built again.
    const QStringList stampanti = QPrinterInfo::availablePrinterNames();
    // Each list is editable, so setCurrentText shows the stored name even when it is not among the
    // installed printers.
    const auto lista = [&](const char* nome, const QString& attuale) {
        auto* l = new QComboBox;
        l->setObjectName(QString::fromLatin1(nome));
        l->setEditable(true);  // a printer not installed on this desk can still be named
        l->addItems(stampanti);
        l->setCurrentText(attuale);
        return l;
    };
    auto* entrata = lista("stampanteEntrata", imp.leggi(chiavi::Stampante_entrata));
    auto* uscita = lista("stampanteUscita", imp.leggi(chiavi::Stampante_Uscita));
    auto* confermaStampanti = pulsante(QStringLiteral("Conferma"), QStringLiteral("pulsanteConfermaStampanti"));
    g->addWidget(etichettaPer(QStringLiteral("Stampante Entrata Veicolo:"), entrata), riga, 0);
    g->addWidget(entrata, riga++, 1);
    g->addWidget(etichettaPer(QStringLiteral("Stampante Uscita Veicolo:"), uscita), riga, 0);
    g->addWidget(uscita, riga, 1);
    g->addWidget(confermaStampanti, riga++, 2);
    // The printer names can be confirmed only while two printers are in use. Ticking or clearing
    // the box saves Stampante_doppia at once, with no question, and switches the button with it.
    confermaStampanti->setEnabled(due->isChecked());
    connect(due, &QCheckBox::toggled, this, [this, confermaStampanti](bool v) {
        confermaStampanti->setEnabled(v);
        m_programma.impostazioni.scrivi(chiavi::Stampante_doppia, v);
    });
    connect(confermaStampanti, &QPushButton::clicked, this, [this, entrata, uscita] {
        if (!confermaSalvataggio(QStringLiteral("CONFERMI IL SALVATAGGIO ?"))) return;
        // Trimming drops spaces typed around a hand-written printer name before it is stored.
        m_programma.impostazioni.scrivi(chiavi::Stampante_entrata, entrata->currentText().trimmed());
        m_programma.impostazioni.scrivi(chiavi::Stampante_Uscita, uscita->currentText().trimmed());
    });

    auto* seleziona = pulsante(QStringLiteral("Seleziona Stampante"), QStringLiteral("pulsanteSelezionaStampante"));
    g->addWidget(seleziona, riga++, 1, Qt::AlignLeft);
    connect(seleziona, &QPushButton::clicked, this, &PaginaStampanti::sceltaStampanteRichiesta);

    auto* font = new QFontComboBox;
    font->setObjectName(QStringLiteral("fontRicevuta"));
    // Only the family name is stored, so the combo is preselected from a QFont built from that
    // name alone.
    font->setCurrentFont(QFont(imp.leggi(chiavi::Font_mio)));
    auto* confermaFont = pulsante(QStringLiteral("Conferma"), QStringLiteral("pulsanteConfermaFont"));
    g->addWidget(etichettaPer(QStringLiteral("Font per Stampa Ricevuta"), font), riga, 0);
    g->addWidget(font, riga, 1);
    g->addWidget(confermaFont, riga++, 2);
    connect(confermaFont, &QPushButton::clicked, this, [this, font] {
        if (!confermaSalvataggio(QStringLiteral("CONFERMI IL SALVATAGGIO ?"))) return;
        m_programma.impostazioni.scrivi(chiavi::Font_mio, font->currentFont().family());
    });

    auto* barCode = new QSpinBox;
    barCode->setObjectName(QStringLiteral("posizioneBarCode"));
    // The range is set before the value, so a stored position outside 0–200 is clamped to the
    // nearest bound.
    barCode->setRange(0, 200);
    barCode->setValue(imp.leggi(chiavi::posizione_bar_code));
    auto* confermaBarCode = pulsante(QStringLiteral("Conferma"), QStringLiteral("pulsanteConfermaBarCode"));
    g->addWidget(etichettaPer(QStringLiteral("Posizione BarCode:"), barCode), riga, 0);
    g->addWidget(barCode, riga, 1, Qt::AlignLeft);
    g->addWidget(confermaBarCode, riga++, 2);
    connect(confermaBarCode, &QPushButton::clicked, this, [this, barCode] {
        if (!confermaSalvataggio(QStringLiteral("CONFERMI IL SALVATAGGIO? "))) return;
        m_programma.impostazioni.scrivi(chiavi::posizione_bar_code, barCode->value());
    });

    auto* altezza = new QComboBox;
    altezza->setObjectName(QStringLiteral("altezzaGriglia"));
    // This offers 21 heights: 200, 220, … 600. The list is not editable, so a stored value with no
    // matching item leaves the first item selected. For example, a stored 210 shows 200, and
    // pressing Conferma then writes 200.
    for (int h = 200; h <= 600; h += 20) altezza->addItem(QString::number(h));
    altezza->setCurrentText(QString::number(imp.leggi(chiavi::valGriglia)));
    auto* larghezza = new QComboBox;
    larghezza->setObjectName(QStringLiteral("larghezzaGriglia"));
    // This offers 51 widths: 100, 110, … 600. The same rule applies: a stored value with no
    // matching item shows 100.
    for (int l = 100; l <= 600; l += 10) larghezza->addItem(QString::number(l));
    larghezza->setCurrentText(QString::number(imp.leggi(chiavi::Risoluzione_val)));
    auto* confermaGriglia = pulsante(QStringLiteral("Conferma"), QStringLiteral("pulsanteConfermaGriglia"));
    g->addWidget(etichettaPer(QStringLiteral("Altezza Griglia"), altezza), riga, 0);
    g->addWidget(altezza, riga++, 1, Qt::AlignLeft);
    g->addWidget(etichettaPer(QStringLiteral("Larghezza Griglia"), larghezza), riga, 0);
    g->addWidget(larghezza, riga, 1, Qt::AlignLeft);
    g->addWidget(confermaGriglia, riga++, 2);
    connect(confermaGriglia, &QPushButton::clicked, this, [this, altezza, larghezza] {
        // Both grid values are written as soon as the button is pressed, with no confirmation
        // question, each parsed from the selected item's text.
        m_programma.impostazioni.scrivi(chiavi::valGriglia, altezza->currentText().toInt());
        m_programma.impostazioni.scrivi(chiavi::Risoluzione_val, larghezza->currentText().toInt());
    });
    // Only the middle column, holding the lists and fields, takes the extra width.
    g->setColumnStretch(1, 1);
    return gruppo;
}

QWidget* PaginaStampanti::creaOrologio() {
    auto* gruppo = new QGroupBox(QStringLiteral("Data e ora del computer"));
    auto* h = new QHBoxLayout(gruppo);
    auto* ora = pulsante(QStringLiteral("Cambia ora al PC"), QStringLiteral("pulsanteCambiaOra"));
    auto* data = pulsante(QStringLiteral("Cambia Data"), QStringLiteral("pulsanteCambiaData"));
    h->addWidget(ora);
    h->addWidget(data);
    h->addStretch();
    connect(ora, &QPushButton::clicked, this, [this] {
        // The dialog is modal and lives only for this click. The chosen "hh:mm" text is joined to
        // the program clock's current date, and text that does not parse as hh:mm changes nothing.
        FinestraOra finestra(m_programma.orologio, this);
        connect(&finestra, &FinestraOra::oraConfermata, this, [this](const QString& scelta) {
            const QTime t = QTime::fromString(scelta, QStringLiteral("hh:mm"));
            if (t.isValid()) impostaOrologio(QDateTime(m_programma.orologio.oggi(), t));
        });
        finestra.exec();
    });
    connect(data, &QPushButton::clicked, this, [this] {
        // Changing the date keeps the current time of day. When the date choice yields nothing,
        // the clock is left alone.
        const QDateTime adesso = m_programma.orologio.adesso();
        if (const auto giorno = SceltaData::scegli(this, adesso.date(), adesso.date(), QStringLiteral("Cambia Data")))
            impostaOrologio(QDateTime(*giorno, adesso.time()));
    });
    return gruppo;
}

void PaginaStampanti::impostaOrologio(const QDateTime& quando) {
    // A returned value is the refusal reason. It is shown as an error under the fixed first line,
    // and nothing else happens.
    if (const auto rifiuto = m_orologioComputer.imposta(quando)) {
        m_programma.messaggi.avvisa(m_programma.titolo(),
                                    QStringLiteral("DATA E ORA DEL COMPUTER NON CAMBIATE.\n%1").arg(*rifiuto),
                                    Icona::Errore);
        return;
    }
    // On success, the applied date and time are confirmed in Italian format.
    m_programma.messaggi.avvisa(m_programma.titolo(),
                                QStringLiteral("DATA E ORA DEL COMPUTER: %1").arg(date_italiane::formatoDataOra(quando)),
                                Icona::Informazione);
}
