/*
 * Builds the vehicle entry box and runs an entry from typed plate to saved stay. ricarica fills
 * the kind list, the brand and model suggestions and the price lists from the archive, and sets up
 * the plate box for progressive numbering. The event filter on the boxes sends Enter and focus
 * changes to the plate lookup and the length checks, and types lower-case letters as capitals.
 * registra is reached from the Conferma button, which asks for the category or agreement in a
 * dialog, or from a function key, which supplies the category. It checks the plate, saves through
 * IngressoVeicolo, may then ask for owner details and a cone, shows prices, prints the receipt,
 * emits ingressoRegistrato and clears the boxes. Archive errors are caught and shown as messages.
 */
#include "parking/PannelloIngresso.h"

#include "common/etichette.h"
#include "parking/IngressoVeicolo.h"
#include "parking/convenzioni_sql.h"

#include "archivio/database.h"
#include "common/CasellaImporto.h"
#include "common/date_italiane.h"
#include "common/messaggi.h"
#include "common/orologio.h"
#include "config/impostazioni.h"
#include "parking/Aggiungi_Modello_al_volo.h"
#include "parking/Anagrafica_proprietario.h"
#include "parking/CasellaTarga.h"
#include "parking/Lista_birilli.h"
#include "parking/PannelloTariffe.h"
#include "parking/Scegli_Convenzione.h"
#include "parking/Scelta_tipo_Auto.h"
#include "parking/ingresso.h"
#include "printing/ServizioRicevute.h"
#include "shell/FinestraOrologio.h"
#include "shell/contesto_del_programma.h"
#include "shell/programma.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

using Icona = ServizioMessaggi::Icona;

// These are real text, not hints: riempi puts them first in the brand and model lists, and they
// are written back into empty or cleared boxes.
const QString kSegnapostoMarca = QStringLiteral("Marca");
const QString kSegnapostoModello = QStringLiteral("Modello");

// The default argument makes a plain combo box when none is passed; the plate passes a
// CasellaTarga. Typed text is never added to the list, and completion is inline and ignores case.
QComboBox* casellaConElenco(const char* nome, QComboBox* c = new QComboBox) {
    c->setObjectName(QString::fromLatin1(nome));
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->completer()->setCompletionMode(QCompleter::InlineCompletion);
    c->completer()->setCaseSensitivity(Qt::CaseInsensitive);
    QFont f = c->font();
    f.setPointSize(f.pointSize() + 3);
    f.setBold(true);
    c->setFont(f);
    return c;
}

// The text shown is kept and put back after the refill, so reloading the suggestions does not wipe
// what the operator has typed.
void riempi(QComboBox* casella, const QStringList& voci, const QString& primaVoce = QString()) {
    const QString testo = casella->currentText();
    casella->clear();
    if (!primaVoce.isEmpty()) casella->addItem(primaVoce);
    casella->addItems(voci);
    casella->setCurrentText(testo);
}

}  // namespace

PannelloIngresso::PannelloIngresso(Programma& programma, ServizioRicevute& ricevute, PannelloTariffe& tariffe,
                                   QWidget* genitore)
    : QGroupBox(QStringLiteral("Entrata Veicolo"), genitore),
      m_programma(programma),
      m_ricevute(ricevute),
      m_tariffe(tariffe) {
    auto* griglia = new QGridLayout(this);
    m_tipo = new QComboBox;
    m_tipo->setObjectName(QStringLiteral("elencoTipi"));
    m_targa = casellaConElenco("casellaTarga", new CasellaTarga(programma.archivio));
    m_etichettaTarga = etichettaPer(QStringLiteral("Targa"), m_targa);
    m_marca = casellaConElenco("casellaMarca");
    m_modello = casellaConElenco("casellaModello");
    m_etichettaCategoria = new QLabel(m_categoria);
    m_etichettaCategoria->setObjectName(QStringLiteral("categoria"));
    m_etichettaCategoria->setAlignment(Qt::AlignCenter);
    m_etichettaCategoria->setStyleSheet(QStringLiteral(
        "QLabel { font-size: 22pt; font-weight: bold; border: 1px solid gray; min-width: 40px; }"));
    m_ora = new QLineEdit;
    m_ora->setObjectName(QStringLiteral("casellaOra"));
    m_ora->setReadOnly(true);
    // The time box cannot take focus; a mouse press on it opens the clock window through
    // eventFilter.
    m_ora->setFocusPolicy(Qt::NoFocus);
    m_ora->setMaximumWidth(70);
    m_data = new QLineEdit;
    m_data->setObjectName(QStringLiteral("casellaData"));
    m_data->setReadOnly(true);
    m_data->setFocusPolicy(Qt::NoFocus);
    m_data->setMaximumWidth(110);
    m_numero = new QLabel;
    m_numero->setObjectName(QStringLiteral("numeroSoggiorno"));
    m_numero->setStyleSheet(QStringLiteral("QLabel { font-size: 14pt; font-weight: bold; }"));
    m_conferma = new QPushButton(QStringLiteral("Conferma"));
    m_conferma->setObjectName(QStringLiteral("pulsanteConferma"));
    m_conferma->setMinimumHeight(40);
    m_soloTarga = new QCheckBox(QStringLiteral("Inserisci usando solo targa"));
    m_soloTarga->setObjectName(QStringLiteral("soloTarga"));
    m_chiediMarca = new QCheckBox(QStringLiteral("Ins. Marca Veicolo"));
    m_chiediMarca->setObjectName(QStringLiteral("chiediMarca"));
    m_legenda = new QLabel;
    m_legenda->setObjectName(QStringLiteral("legendaTasti"));
    m_legenda->setTextFormat(Qt::RichText);

    griglia->addWidget(etichettaPer(QStringLiteral("Tipologia"), m_tipo), 0, 0);
    griglia->addWidget(m_tipo, 0, 1);
    griglia->addWidget(etichettaPer(QStringLiteral("Ora"), m_ora), 0, 2);
    m_data->setAccessibleName(QStringLiteral("Data"));
    griglia->addWidget(m_ora, 0, 3);
    griglia->addWidget(m_data, 0, 4);
    griglia->addWidget(m_etichettaTarga, 1, 0);
    griglia->addWidget(m_targa, 1, 1);
    // The category letter spans rows 1 and 2 beside the plate and brand boxes.
    griglia->addWidget(m_etichettaCategoria, 1, 2, 2, 1);
    griglia->addWidget(m_numero, 1, 3, 1, 2);
    griglia->addWidget(etichettaPer(QStringLiteral("Marca"), m_marca), 2, 0);
    griglia->addWidget(m_marca, 2, 1);
    griglia->addWidget(etichettaPer(QStringLiteral("Modello"), m_modello), 3, 0);
    griglia->addWidget(m_modello, 3, 1);
    griglia->addWidget(m_conferma, 3, 2, 1, 3);
    griglia->addWidget(m_soloTarga, 4, 0, 1, 2);
    griglia->addWidget(m_chiediMarca, 4, 2, 1, 3);
    griglia->addWidget(m_legenda, 5, 0, 1, 5);
    griglia->setColumnStretch(1, 1);

    // on the boxes themselves: the keyboard focus is on the combo box, which hands
    // keys to its line edit directly, past any filter on the line edit
    for (QComboBox* c : {m_targa, m_marca, m_modello}) c->installEventFilter(this);
    // The kind box is filtered so that Enter moves to the plate, and the time box so that a click
    // opens the clock.
    m_tipo->installEventFilter(this);
    m_ora->installEventFilter(this);
    connect(m_conferma, &QPushButton::clicked, this, &PannelloIngresso::registraConConferma);
    // In progressive mode the plate box holds the next number, so it is refreshed when the kind
    // changes.
    connect(m_tipo, &QComboBox::currentTextChanged, this, [this](const QString& tipo) {
        m_tariffe.selezionaTipo(tipo);
        if (modalitaProgressiva()) mettiProssimoNumero();
    });
    ricarica();
    aggiornaOrologio();
}

// The setting is read on every call, so a change to Dettaglio applies at the next use without
// rebuilding the panel.
bool PannelloIngresso::modalitaProgressiva() const {
    return m_programma.impostazioni.leggi(chiavi::Dettaglio);
}

QLineEdit* PannelloIngresso::casellaTarga() const {
    return m_targa->lineEdit();
}

QString PannelloIngresso::tipoSelezionato() const {
    return m_tipo->currentText();
}

// Selects the first item that starts with the given text; when none does, the selection is left as
// it was.
void PannelloIngresso::selezionaTipo(const QString& tipo) {
    for (int i = 0; i < m_tipo->count(); ++i)
        if (m_tipo->itemText(i).startsWith(tipo)) {
            m_tipo->setCurrentIndex(i);
            return;
        }
}

void PannelloIngresso::avvisa(const QString& titolo, const QString& testo, int icona) {
    m_programma.messaggi.avvisa(titolo, testo, static_cast<Icona>(icona));
}

void PannelloIngresso::ricarica() {
    const Impostazioni& imp = m_programma.impostazioni;
    try {
        const QStringList tipi =
            parcheggio_sql::tipiDiSosta(m_programma.archivio, imp.leggi(chiavi::Speciale_attivo));
        // On the first load the box is empty and start_con is used, clamped into the list; for
        // example, 7 with four kinds gives index 3. On later loads the previous kind is selected
        // again, or index 0 when it has gone (indexOf gives -1).
        const QString corrente = m_tipo->currentText();
        m_tipo->clear();
        m_tipo->addItems(tipi);
        const int partenza = imp.leggi(chiavi::start_con);
        m_tipo->setCurrentIndex(corrente.isEmpty() ? std::clamp(partenza, 0, int(tipi.size()) - 1)
                                                   : std::max(0, int(tipi.indexOf(corrente))));
        m_listino = parcheggio_sql::listino(m_programma.archivio);
        m_ausiliarie = parcheggio_sql::tariffeAusiliarie(m_programma.archivio);
        riempi(m_marca,
               parcheggio_sql::valoriArchivio(m_programma.archivio, parcheggio_sql::CampoArchivio::Marca),
               kSegnapostoMarca);
        riempi(m_modello,
               parcheggio_sql::valoriArchivio(m_programma.archivio, parcheggio_sql::CampoArchivio::Modello),
               kSegnapostoModello);
    } catch (const ErroreArchivio& e) {
        avvisa(m_programma.titolo(), e.testoCompleto(), int(Icona::Errore));
    }
    // This also fires after a failed read when no price list had been loaded before.
    if (!m_listino)
        avvisa(m_programma.titolo(),
               QStringLiteral(
                   "ATTENZIONE!! NESSUNA TARIFFA IMPOSTATA: INSERIRE I PREZZI IN OPZIONI PRIMA DI FAR USCIRE "
                   "I VEICOLI."),
               int(Icona::Avviso));
    m_soloTarga->setChecked(imp.leggi(chiavi::Scelta_inserimento_veicoli));
    m_chiediMarca->setChecked(imp.leggi(chiavi::marca_modello));
    const bool progressiva = modalitaProgressiva();
    m_etichettaTarga->setText(progressiva ? QStringLiteral("N. Progressivo") : QStringLiteral("Targa"));
    // In progressive mode mettiProssimoNumero writes the number into the plate box, so the
    // operator cannot type there.
    m_targa->lineEdit()->setReadOnly(progressiva);
    if (m_marca->currentText().isEmpty()) m_marca->setCurrentText(kSegnapostoMarca);
    if (m_modello->currentText().isEmpty()) m_modello->setCurrentText(kSegnapostoModello);
    mettiProssimoNumero();
    aggiornaLegenda();
}

// Re-reads only the price list and the auxiliary tariffs; the kinds and suggestions are left
// alone.
void PannelloIngresso::ricaricaTariffe() {
    try {
        m_listino = parcheggio_sql::listino(m_programma.archivio);
        m_ausiliarie = parcheggio_sql::tariffeAusiliarie(m_programma.archivio);
    } catch (const ErroreArchivio& e) {
        avvisa(m_programma.titolo(), e.testoCompleto(), int(Icona::Errore));
    }
    aggiornaLegenda();
}

void PannelloIngresso::aggiornaOrologio() {
    const QDateTime adesso = m_programma.orologio.adesso();
    m_ora->setText(date_italiane::formatoOra(adesso.time()));
    m_data->setText(date_italiane::formatoData(adesso.date()));
}

// The key number comes from the offset from Qt::Key_F1, since Qt's F-key codes are consecutive:
// Key_F3 gives "F3". Inactive auxiliary tariffs show only their key, in red.
void PannelloIngresso::aggiornaLegenda() {
    QStringList voci;
    for (const CategoriaFissa& c : categorieFisse())
        voci << QStringLiteral("<b>F%1</b> %2")
                    .arg(c.tasto - Qt::Key_F1 + 1)
                    .arg(QString::fromLatin1(c.nome).trimmed());
    for (const TariffaAusiliaria& a : m_ausiliarie) {
        const QString tasto = QStringLiteral("F%1").arg(tastoAusiliario(a.lettera) - Qt::Key_F1 + 1);
        voci << (a.attiva ? QStringLiteral("<b>%1</b> = %2").arg(tasto, a.descrizione.toHtmlEscaped())
                          : QStringLiteral("<span style='color:red'><b>%1</b></span>").arg(tasto));
    }
    m_legenda->setText(voci.join(QStringLiteral(" &nbsp; ")));
}

// The label always shows the next number; only progressive mode also writes it into the plate box.
void PannelloIngresso::mettiProssimoNumero() {
    try {
        const qint64 prossimo = parcheggio_sql::prossimoNumero(m_programma.archivio);
        m_numero->setText(QStringLiteral("N. %1").arg(prossimo));
        if (modalitaProgressiva()) m_targa->setCurrentText(ingresso::numeroProgressivo(prossimo));
    } catch (const ErroreArchivio& e) {
        avvisa(m_programma.titolo(), e.testoCompleto(), int(Icona::Errore));
    }
}

void PannelloIngresso::impostaCategoria(const QString& lettera) {
    m_categoria = lettera;
    m_etichettaCategoria->setText(lettera);
}

void PannelloIngresso::focusSullaTarga() {
    m_targa->setFocus();
    m_targa->lineEdit()->selectAll();
}

void PannelloIngresso::focusSulTipo() {
    m_tipo->setFocus();
}

void PannelloIngresso::registraConConferma() {
    registra(std::nullopt);
}

// Later matches overwrite earlier ones, so an active auxiliary tariff on a fixed category's key
// wins. The result is false when the key maps to nothing or the kind does not allow function keys,
// and true once registra has started, even if the entry then fails.
bool PannelloIngresso::registraConTasto(int tasto) {
    QString lettera;
    for (const CategoriaFissa& c : categorieFisse())
        if (c.tasto == tasto) lettera = QString::fromLatin1(c.lettera);
    for (const TariffaAusiliaria& a : m_ausiliarie)
        if (a.attiva && tastoAusiliario(a.lettera) == tasto) lettera = a.lettera;
    if (lettera.isEmpty() || !ingresso::tastiFunzioneAmmessi(tipoSelezionato())) return false;
    registra(lettera);
    return true;
}

// A kind that is not an agreement asks for its category, using an empty Listino when none is
// loaded. An agreement kind asks for one active agreement and stores category "-". The result is
// nullopt on cancel, on an archive error or when no agreement is active.
std::optional<PannelloIngresso::Scelta> PannelloIngresso::scegliCategoriaOConvenzione(const QString& tipo) {
    if (!ingresso::eInConvenzione(tipo)) {
        Scelta_tipo_Auto dialogo(tipo, m_listino.value_or(Listino{}), m_ausiliarie, m_categoria,
                                 m_programma.impostazioni.leggi(chiavi::Nessuna_scelta), this);
        if (dialogo.exec() != QDialog::Accepted) return std::nullopt;
        impostaCategoria(dialogo.lettera());
        return Scelta{TipoSosta::daTesto(tipo), dialogo.lettera()};
    }
    std::vector<Convenzione> convenzioni;
    try {
        convenzioni = convenzioni_sql::attive(m_programma.archivio);
    } catch (const ErroreArchivio& e) {
        avvisa(m_programma.titolo(), e.testoCompleto(), int(Icona::Errore));
        return std::nullopt;
    }
    if (convenzioni.empty()) {
        avvisa(QStringLiteral("Controllo Convenzioni"),
               QStringLiteral("ATTENZIONE!! NESSUNA CONVENZIONE ATTIVA!"), int(Icona::Errore));
        return std::nullopt;
    }
    Scegli_Convenzione dialogo(std::move(convenzioni), this);
    if (dialogo.exec() != QDialog::Accepted || !dialogo.scelta()) return std::nullopt;
    impostaCategoria(QStringLiteral("-"));
    return Scelta{TipoSosta::convenzione(dialogo.scelta()->id), QStringLiteral("-")};
}

bool PannelloIngresso::registra(std::optional<QString> letteraTasto) {
    const Impostazioni& imp = m_programma.impostazioni;
    const bool conTasto = letteraTasto.has_value();
    // When the Rete_si_no setting is on, the number is read again before a key entry.
    if (conTasto && imp.leggi(chiavi::Rete_si_no)) mettiProssimoNumero();
    if (conTasto && m_chiediMarca->isChecked()) {
        QStringList marche;
        try {
            // When the list cannot be read, the dialog opens with no suggestions.
            marche = parcheggio_sql::marcheUsate(m_programma.archivio);
        } catch (const ErroreArchivio&) {
            // the list is only a help for typing
        }
        Aggiungi_Modello_al_volo dialogo(marche, this);
        dialogo.exec();
        m_marca->setCurrentText(dialogo.marca());
    }

    const QString targa = m_targa->currentText();
    // the plate is checked before the kind's questions
    if (const QString problema = ingresso::controllaTargaPerIngresso(targa); !problema.isEmpty()) {
        avvisa(QStringLiteral("Entrata Veicolo"), problema, int(Icona::Avviso));
        return false;
    }
    const QString tipo = tipoSelezionato();
    Scelta scelta;
    // With a key the category comes from the key, except that agreement kinds store "-" as the
    // dialog branch does.
    if (conTasto) {
        impostaCategoria(*letteraTasto);
        scelta = {TipoSosta::daTesto(tipo),
                  ingresso::eInConvenzione(tipo) ? QStringLiteral("-") : *letteraTasto};
    } else {
        const auto scelta_ = scegliCategoriaOConvenzione(tipo);
        if (!scelta_) return false;
        scelta = *scelta_;
    }

    IngressoVeicolo operazione(contestoDi(m_programma));
    Soggiorno s;
    try {
        auto esito = operazione.registra(
            {targa, m_marca->currentText(), m_modello->currentText(), scelta.tipoSosta, scelta.categoria});
        // The operation returns either a problem text, which stops the entry with nothing saved,
        // or the saved stay.
        if (const auto* problema = std::get_if<QString>(&esito)) {
            avvisa(QStringLiteral("Entrata Veicolo"), *problema, int(Icona::Avviso));
            return false;
        }
        s = std::get<Soggiorno>(esito);
    } catch (const ErroreArchivio& e) {
        // a commit cut off may have reached the server: then the error itself says to check
        avvisa(QStringLiteral("Entrata Veicolo"),
               (e.forseSalvata() ? QString()
                                 : QStringLiteral("ATTENZIONE!! IL VEICOLO NON E' STATO REGISTRATO.\n")) +
                   e.testoCompleto(),
               int(Icona::Errore));
        return false;
    }
    const bool birilli = imp.leggi(chiavi::SI_Birillo);
    m_numero->setText(QStringLiteral("N. %1").arg(s.conta));
    // in progressive mode another desk may have taken the number shown
    if (modalitaProgressiva()) m_targa->setCurrentText(s.targa);
    // the boxes show the moment the stay was given
    m_ora->setText(s.oraEntrata);
    m_data->setText(date_italiane::formatoData(s.data));

    // Owner details are asked only for night, daily and custom kinds with the setting on. The last
    // details are cleared first so that an earlier entry's owner never reaches this receipt.
    const bool conAnagrafica =
        tipo == ingresso::kNotturno || tipo == ingresso::kGiornaliero || tipo == ingresso::kPersonalizzato;
    m_ultimaAnagrafica = {};
    if (conAnagrafica && imp.leggi(chiavi::Anagrafica_si_no)) {
        Anagrafica_proprietario scheda(m_programma.archivio, m_programma.messaggi, s.conta, this);
        if (scheda.exec() == QDialog::Accepted) m_ultimaAnagrafica = scheda.dati();
    }

    // with cones, one is given to the stay before its receipt
    if (birilli) {
        try {
            // Only free cones are offered. If an archive error occurs, the stay stays saved
            // without a cone and the generic message is shown.
            Lista_birilli lista(birilli_sql::liberi(m_programma.archivio), this);
            if (lista.exec() == QDialog::Accepted && lista.numeroScelto())
                s.birillo = operazione.assegnaBirillo(s.conta, *lista.numeroScelto());
        } catch (const ErroreArchivio&) {
            avvisa(QStringLiteral("SCADENZE"), QStringLiteral("NESSUNA OPERAZIONE EFFETTUATA!"),
                   int(Icona::Informazione));
        }
    }

    // The price panel is shown only for key entries, since only they carry a category letter, and
    // only when a price list is loaded.
    if (conTasto && m_listino)
        m_tariffe.mostra(pannelloPer(*m_listino, m_ausiliarie, *letteraTasto, TipoSosta::daTesto(tipo).genere,
                                     imp.leggi(chiavi::Uguale)),
                         *letteraTasto);
    const bool a6 = imp.leggi(chiavi::A6);
    // The standard receipt of a custom stay is printed at its exit; with cones it goes for a key entry
    // anyway.
    if (a6 || tipo != ingresso::kPersonalizzato || (birilli && conTasto)) {
        RichiestaRicevutaIngresso r;
        r.soggiorno = s;
        r.a6 = a6;
        r.birillo = birilli ? s.birillo : QString();
        r.proprietario = m_ultimaAnagrafica.nome;
        r.telefono = m_ultimaAnagrafica.telefono;
        r.nota = m_ultimaAnagrafica.altro;
        if (const auto pannello = m_tariffe.leggi(nullptr)) r.pannello = *pannello;
        m_ricevute.ricevutaIngresso(r);
        m_ultimaAnagrafica = {};
    }

    // Only Conferma entries remember the vehicle and reload the lists, so a new brand or model
    // appears in the suggestions; key entries skip both.
    if (!conTasto) {
        try {
            // looked up again: the operator may have confirmed without pressing Enter on the plate
            operazione.ricordaVeicolo(s);
        } catch (const ErroreArchivio& e) {
            avvisa(m_programma.titolo(), e.testoCompleto(), int(Icona::Errore));
        }
        ricarica();
    }

    // The signal goes out before the boxes are cleared, and then the plate box gets the focus
    // ready for the next vehicle.
    emit ingressoRegistrato(s.conta);
    m_targa->setCurrentText(QString());
    m_marca->setCurrentText(kSegnapostoMarca);
    m_modello->setCurrentText(kSegnapostoModello);
    mettiProssimoNumero();
    focusSullaTarga();
    return true;
}

void PannelloIngresso::invioSullaTarga() {
    const QString targa = m_targa->currentText();
    // An empty plate refreshes the number, which puts it back into the box in progressive mode.
    if (targa.trimmed().isEmpty()) {
        avvisa(m_programma.titolo(), QStringLiteral("ATTENZIONE INSERIRE TARGA O N. PROGRESSIVO"),
               int(Icona::Errore));
        m_targa->setCurrentText(QString());
        mettiProssimoNumero();
        return;
    }
    try {
        // Only a stay still open for today with this plate counts; the default answer is No, and
        // Yes hands the plate to the exit flow and moves the focus to the kind box.
        if (parcheggio_sql::soggiornoApertoConTarga(m_programma.archivio, targa.trimmed(),
                                                    m_programma.orologio.oggi())) {
            const auto risposta = m_programma.messaggi.chiedi(
                QString::fromLatin1(cartella_dati::kDidascaliaProdotto),
                QStringLiteral("Attenzione!!! Veicolo già in garage! Volevi Farlo Uscire ??\n"),
                Icona::Avviso, ServizioMessaggi::Risposta::No);
            if (risposta == ServizioMessaggi::Risposta::Si) {
                emit uscitaRichiesta(targa.trimmed());
                mettiProssimoNumero();
                m_tipo->setFocus();
            } else {
                mettiProssimoNumero();
            }
            return;
        }
        const auto noto = parcheggio_sql::veicoloInArchivio(m_programma.archivio, targa.trimmed());
        m_marca->setCurrentText(noto ? noto->marca : kSegnapostoMarca);
        m_modello->setCurrentText(noto ? noto->modello : kSegnapostoModello);
        // An unknown vehicle, or one with no stored category, gets category "P" and the
        // placeholders.
        impostaCategoria(noto && !noto->categoria.isEmpty() ? noto->categoria : QStringLiteral("P"));
    } catch (const ErroreArchivio& e) {
        avvisa(m_programma.titolo(), e.testoCompleto(), int(Icona::Errore));
        return;
    }
    // With plate-only entry the next Enter confirms; otherwise the operator goes on to the brand.
    if (m_soloTarga->isChecked())
        m_conferma->setFocus();
    else
        m_marca->setFocus();
}

// Empty text passes unchecked. A cleaned plate replaces the text only when it differs, so an
// unchanged box is not rewritten. A rejected plate keeps the focus and returns false.
bool PannelloIngresso::uscitaDallaTarga() {
    QString errore;
    const QString testo = m_targa->currentText();
    if (testo.trimmed().isEmpty()) return true;
    const auto pulita = ingresso::targaAllUscitaDallaCasella(testo, &errore);
    if (!pulita) {
        avvisa(QStringLiteral("CONTROLLO TARGA"), errore, int(Icona::Errore));
        m_targa->setFocus();
        return false;
    }
    if (*pulita != testo) m_targa->setCurrentText(*pulita);
    return true;
}

// An empty message means the length is acceptable; otherwise the warning is shown and the box
// takes the focus back.
bool PannelloIngresso::controllaLunghezza(QComboBox* casella, const QString& messaggio) {
    if (messaggio.isEmpty()) return true;
    avvisa(m_programma.titolo(), messaggio, int(Icona::Errore));
    casella->setFocus();
    return false;
}

bool PannelloIngresso::eventFilter(QObject* oggetto, QEvent* evento) {
    // The click is consumed so the read-only box does nothing else with it.
    if (oggetto == m_ora && evento->type() == QEvent::MouseButtonPress) {
        FinestraOrologio orologio(m_programma.orologio, this);
        orologio.exec();
        return true;
    }
    const bool casella = oggetto == m_targa || oggetto == m_marca || oggetto == m_modello;
    if (evento->type() == QEvent::KeyPress) {
        auto* tasto = static_cast<QKeyEvent*>(evento);
        const bool invio = tasto->key() == Qt::Key_Return || tasto->key() == Qt::Key_Enter;
        // Enter on the plate runs the lookup only when the plate check passes; the key is consumed
        // either way.
        if (invio && oggetto == m_targa) {
            if (uscitaDallaTarga()) invioSullaTarga();
            return true;
        }
        if (invio && oggetto == m_marca) {
            m_modello->setFocus();
            return true;
        }
        if (invio && oggetto == m_modello) {
            m_conferma->setFocus();
            return true;
        }
        if (invio && oggetto == m_tipo) {
            focusSullaTarga();
            return true;
        }
        // plates, brands and models are typed in capitals
        if (casella && tasto->text().size() == 1 && tasto->text().at(0).isLower()) {
            static_cast<QComboBox*>(oggetto)->lineEdit()->insert(tasto->text().toUpper());
            return true;
        }
    }
    if (evento->type() == QEvent::FocusOut && casella) {
        // a popup of the box itself is not leaving it, nor is a window taking the
        // activation: a check's own message box would otherwise fire the check again
        const Qt::FocusReason motivo = static_cast<QFocusEvent*>(evento)->reason();
        if (motivo == Qt::PopupFocusReason || motivo == Qt::ActiveWindowFocusReason)
            return QGroupBox::eventFilter(oggetto, evento);
        // The results are not used here; the checks only warn and move the focus back to the box.
        if (oggetto == m_targa) uscitaDallaTarga();
        if (oggetto == m_marca) controllaLunghezza(m_marca, ingresso::controllaMarca(m_marca->currentText()));
        if (oggetto == m_modello)
            controllaLunghezza(m_modello, ingresso::controllaModello(m_modello->currentText()));
    }
    return QGroupBox::eventFilter(oggetto, evento);
}
