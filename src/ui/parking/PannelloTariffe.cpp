/*
 * Builds the tariff group box: a row of kind radio buttons, six coloured amount boxes followed by
 * the tolerance box, the tolerance and holiday ticks, a cash or card choice, and a convention
 * panel that stays hidden until a stay with a convention is shown. Callers push a price set in
 * through mostra and read it back through leggi, so whatever the operator overtypes is what leggi
 * returns. The kind buttons feed tipoScelto, except the button whose kind is empty, which only
 * ticks the holiday tariff. m_pulsantiTipo pairs each button with its kind string and is shared by
 * the click handler, impostaTariffaFestiva and selezionaTipo.
 */
#include "parking/PannelloTariffe.h"

#include "common/etichette.h"

#include "common/CasellaImporto.h"
#include "parking/ingresso.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {

// Makes one amount box with a fixed object name, a minimum width and a bold style built from the
// given background and text colours; it has no parent until the caller puts it in the grid.
CasellaImporto* casella(const char* nome, const QString& sfondo, const QString& testo) {
    auto* c = new CasellaImporto;
    c->setObjectName(QString::fromLatin1(nome));
    c->setStyleSheet(
        QStringLiteral("QLineEdit { background: %1; color: %2; font-weight: bold; }").arg(sfondo, testo));
    c->setMinimumWidth(90);
    return c;
}

}  // namespace

PannelloTariffe::PannelloTariffe(QWidget* genitore) : QGroupBox(QStringLiteral("Tariffe"), genitore) {
    auto* griglia = new QGridLayout(this);
    auto* tipi = new QHBoxLayout;
    // The "Festivo" entry carries an empty kind, and the click handler, impostaTariffaFestiva and
    // selezionaTipo all tell it apart by isEmpty, so none of the real kind constants may be empty.
    const std::pair<const char*, QString> pulsanti[] = {
        {"Orario", ingresso::kOrario},           {"Notturno", ingresso::kNotturno},
        {"Giornaliero", ingresso::kGiornaliero}, {"Festivo", QString()},
        {"Convenz.", ingresso::kInConvenzione},  {"Personalizzato", ingresso::kPersonalizzato},
    };
    for (const auto& [testo, tipo] : pulsanti) {
        auto* p = new QRadioButton(QString::fromLatin1(testo));
        // The dot is dropped from the object name, so "Convenz." gives "tipoConvenz".
        p->setObjectName(QStringLiteral("tipo") + QString::fromLatin1(testo).remove(QLatin1Char('.')));
        p->setFocusPolicy(Qt::NoFocus);
        tipi->addWidget(p);
        m_pulsantiTipo.emplace_back(p, tipo);
        // Each handler captures its own kind by value: clicking a real kind first clears the
        // holiday tick through impostaTariffaFestiva(false) and then emits, while clicking Festivo
        // ticks the holiday tariff and emits nothing.
        connect(p, &QRadioButton::clicked, this, [this, tipo] {
            impostaTariffaFestiva(tipo.isEmpty());
            if (!tipo.isEmpty()) emit tipoScelto(tipo);
        });
    }
    tipi->addStretch();
    griglia->addLayout(tipi, 0, 0, 1, 7);

    m_primaOra = casella("prezzoPrimaOra", QStringLiteral("white"), QStringLiteral("black"));
    m_oreSuccessive = casella("prezzoOreSuccessive", QStringLiteral("white"), QStringLiteral("black"));
    m_notturno = casella("prezzoNotturno", QStringLiteral("#00008b"), QStringLiteral("white"));
    m_giornaliero = casella("prezzoGiornaliero", QStringLiteral("#e0ffff"), QStringLiteral("black"));
    m_festivo = casella("prezzoFestivo", QStringLiteral("#c00000"), QStringLiteral("yellow"));
    m_convenzione = casella("prezzoConvenzione", QStringLiteral("#fff0d0"), QStringLiteral("black"));
    // This array fixes the grid order: headers go in row 1 and boxes in row 2, columns 0 to 5, and
    // the tolerance box follows in column 6.
    const std::pair<const char*, CasellaImporto*> colonne[] = {
        {"Cost 1° Ore", m_primaOra},    {"Ore Succ", m_oreSuccessive}, {"Notturno", m_notturno},
        {"Giornaliero", m_giornaliero}, {"Festivo", m_festivo},        {"In Conv.", m_convenzione},
    };
    int colonna = 0;
    for (const auto& [intestazione, c] : colonne) {
        griglia->addWidget(etichettaPer(QString::fromUtf8(intestazione), c), 1, colonna);
        griglia->addWidget(c, 2, colonna);
        ++colonna;
    }
    m_tolleranza = new QLineEdit;
    m_tolleranza->setObjectName(QStringLiteral("tolleranza"));
    // Only digits and spaces are accepted; leggi strips the spaces before toInt, so "1 5" reads as
    // 15 and an empty box reads as 0.
    m_tolleranza->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9 ]*")), this));
    m_tolleranza->setMaximumWidth(60);
    griglia->addWidget(etichettaPer(QStringLiteral("Toll. Min."), m_tolleranza), 1, colonna);
    griglia->addWidget(m_tolleranza, 2, colonna);
    m_tolleranzaAttiva = new QCheckBox(QStringLiteral("Tolleranza"));
    m_tolleranzaAttiva->setObjectName(QStringLiteral("tolleranzaAttiva"));
    m_festivoAttivo = new QCheckBox(QStringLiteral("Taiffa Festivo"));
    m_festivoAttivo->setObjectName(QStringLiteral("tariffaFestiva"));
    griglia->addWidget(m_tolleranzaAttiva, 3, 0, 1, 2);
    griglia->addWidget(m_festivoAttivo, 3, 2, 1, 2);
    // a group of its own, apart from the kind buttons
    auto* pagamento = new QWidget;
    auto* rigaPagamento = new QHBoxLayout(pagamento);
    rigaPagamento->setContentsMargins(0, 0, 0, 0);
    m_contante = new QRadioButton(QStringLiteral("[Pagam. Contante]"));
    m_contante->setObjectName(QStringLiteral("pagamentoContante"));
    // Cash starts checked, so tipoPagamento gives "C" until the operator picks card.
    m_contante->setChecked(true);
    auto* carta = new QRadioButton(QStringLiteral("[Pagam. con Carta]"));
    carta->setObjectName(QStringLiteral("pagamentoCarta"));
    rigaPagamento->addWidget(m_contante);
    rigaPagamento->addWidget(carta);
    griglia->addWidget(pagamento, 3, 4, 1, 3);
    m_pannelloConvenzione = new QWidget;
    m_pannelloConvenzione->setObjectName(QStringLiteral("pannelloConvenzione"));
    m_pannelloConvenzione->setStyleSheet(
        QStringLiteral("QWidget#pannelloConvenzione { background: yellow; }"));
    auto* conv = new QVBoxLayout(m_pannelloConvenzione);
    m_nomeConvenzione = new QLabel;
    m_nomeConvenzione->setObjectName(QStringLiteral("nomeConvenzione"));
    // The minimum height leaves room for two lines, because mostraConvenzione puts the name on the
    // line after "Convenzione con".
    m_nomeConvenzione->setMinimumHeight(m_nomeConvenzione->fontMetrics().lineSpacing() * 2 + 6);
    QFont grassetto = m_nomeConvenzione->font();
    grassetto.setBold(true);
    m_nomeConvenzione->setFont(grassetto);
    m_datiConvenzione = new QLabel;
    m_datiConvenzione->setObjectName(QStringLiteral("datiConvenzione"));
    conv->addWidget(m_nomeConvenzione);
    conv->addWidget(new QLabel(QStringLiteral("Tem. Trasc    Min da sottr  Tem. Resid.")));
    conv->addWidget(m_datiConvenzione);
    m_pannelloConvenzione->setVisible(false);
    griglia->addWidget(m_pannelloConvenzione, 4, 0, 1, 7);
}

// The letter only chooses the background of the first-hour and next-hours boxes; the other four
// keep the colours set in the constructor.
void PannelloTariffe::mostra(const tariffe::Pannello& p, const QString& lettera) {
    m_primaOra->impostaImporto(p.primaOra);
    m_oreSuccessive->impostaImporto(p.oreSuccessive);
    m_notturno->impostaImporto(p.notturno);
    m_giornaliero->impostaImporto(p.giornaliero);
    m_festivo->impostaImporto(p.festivo);
    m_convenzione->impostaImporto(p.convenzioneOFrazione);
    m_tolleranza->setText(QString::number(p.tolleranzaMinuti));
    m_tolleranzaAttiva->setChecked(p.tolleranzaAttiva);
    // scooters on violet, motorcycles on light green
    const QString sfondo = lettera == QLatin1String("S")   ? QStringLiteral("#e6ccff")
                           : lettera == QLatin1String("C") ? QStringLiteral("#ccffcc")
                                                           : QStringLiteral("white");
    // Setting the style sheet replaces it whole, so these two boxes lose the text colour given at
    // construction and show the default text colour.
    for (CasellaImporto* c : {m_primaOra, m_oreSuccessive})
        c->setStyleSheet(QStringLiteral("QLineEdit { background: %1; font-weight: bold; }").arg(sfondo));
}

// Walks the six boxes in array order and stops at the first that yields no amount, so a value
// comes back only when all six parse; with a null errore the failure gives no text.
std::optional<tariffe::Pannello> PannelloTariffe::leggi(QString* errore) const {
    tariffe::Pannello p;
    const std::pair<const char*, std::pair<CasellaImporto*, Importo*>> caselle[] = {
        {"1° Ora", {m_primaOra, &p.primaOra}},   {"Ore Succ.", {m_oreSuccessive, &p.oreSuccessive}},
        {"Notturno", {m_notturno, &p.notturno}}, {"Giornaliero", {m_giornaliero, &p.giornaliero}},
        {"Festivo", {m_festivo, &p.festivo}},    {"In Conv.", {m_convenzione, &p.convenzioneOFrazione}},
    };
    for (const auto& [nome, coppia] : caselle) {
        const auto valore = coppia.first->importo();
        if (!valore) {
            if (errore)
                *errore = QStringLiteral("ATTENZIONE!! IL PREZZO \"%1\" NON E' UN IMPORTO VALIDO: \"%2\"")
                              .arg(QString::fromUtf8(nome), coppia.first->text());
            return std::nullopt;
        }
        *coppia.second = *valore;
    }
    // The tolerance itself can't fail: toInt of an empty or space-only box is 0.
    p.tolleranzaMinuti = m_tolleranza->text().remove(QLatin1Char(' ')).toInt();
    p.tolleranzaAttiva = m_tolleranzaAttiva->isChecked();
    p.tariffaFestiva = m_festivoAttivo->isChecked();
    return p;
}

QString PannelloTariffe::tipoPagamento() const {
    // Any state but cash checked gives "B".
    return m_contante->isChecked() ? QStringLiteral("C") : QStringLiteral("B");
}

void PannelloTariffe::mostraConvenzione(const std::optional<DatiConvenzione>& d) {
    // Visibility follows whether data is present; when hidden, both labels keep their last text.
    m_pannelloConvenzione->setVisible(d.has_value());
    if (!d) return;
    m_nomeConvenzione->setText(QStringLiteral("Convenzione con\n") + d->nome);
    // Seven fields in order: elapsed, free and residual time, overrun formatted as currency, kind,
    // within time as Sì or No, and the amount.
    m_datiConvenzione->setText(QStringLiteral("%1    %2    %3    %4    %5    %6    Importo: %7")
                                   .arg(d->trascorso, d->libero, d->residuo, d->sforamento.formatoValuta(),
                                        d->tipo, d->entroTempo ? QStringLiteral("Sì") : QStringLiteral("No"),
                                        d->importo.formatoMigliaia()));
}

bool PannelloTariffe::tariffaFestiva() const {
    return m_festivoAttivo->isChecked();
}

// Unticking does not clear the Festivo button; it stays checked until another kind button is
// chosen.
void PannelloTariffe::impostaTariffaFestiva(bool festiva) {
    m_festivoAttivo->setChecked(festiva);
    if (festiva)
        for (auto& [p, tipo] : m_pulsantiTipo)
            if (tipo.isEmpty()) p->setChecked(true);
}

void PannelloTariffe::selezionaTipo(const QString& tipo) {
    // Matching is by prefix of the incoming kind, so a kind that begins with a button's kind
    // checks that button; setChecked does not emit clicked, so tipoScelto stays silent, and with
    // no match the previous button stays checked.
    for (auto& [p, t] : m_pulsantiTipo)
        if (!t.isEmpty() && tipo.startsWith(t)) p->setChecked(true);
}
