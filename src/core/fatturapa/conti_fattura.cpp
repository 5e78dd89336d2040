#include "fatturapa/conti_fattura.h"

#include <QRegularExpression>

#include <algorithm>
#include <cstdlib>

namespace fatturapa {

std::optional<Importo> numeroDaFile(const QString& testo) {
    const QString t = testo.trimmed();
    qsizetype i = 0;
    bool negativo = false;
    if (i < t.size() && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+'))) negativo = t[i++] == QLatin1Char('-');
    qint64 intero = 0;
    int cifreIntere = 0;
    for (; i < t.size() && t[i].isDigit(); ++i, ++cifreIntere) {
        if (cifreIntere >= 13) return std::nullopt;
        intero = intero * 10 + t[i].digitValue();
    }
    qint64 decimi = 0;
    int cifreDecimali = 0;
    if (i < t.size() && t[i] == QLatin1Char('.')) {
        for (++i; i < t.size() && t[i].isDigit(); ++i, ++cifreDecimali) {
            if (cifreDecimali < 4) decimi = decimi * 10 + t[i].digitValue();
            else if (t[i] != QLatin1Char('0')) return std::nullopt;
        }
        if (cifreDecimali == 0) return std::nullopt;
    }
    if (i != t.size() || cifreIntere == 0) return std::nullopt;
    for (int k = std::min(cifreDecimali, 4); k < 4; ++k) decimi *= 10;
    const qint64 v = intero * Importo::Scala + decimi;
    return Importo::daDecimi(negativo ? -v : v);
}

QString numeroPerFile(Importo valore, int minimiDecimali) {
    const qint64 v = valore.decimillesimi();
    const quint64 a = v < 0 ? quint64(-v) : quint64(v);
    QString decimali = QStringLiteral("%1").arg(a % Importo::Scala, 4, 10, QLatin1Char('0'));
    while (decimali.size() > minimiDecimali && decimali.endsWith(QLatin1Char('0'))) decimali.chop(1);
    QString t = QString::number(a / Importo::Scala);
    if (!decimali.isEmpty()) t += QLatin1Char('.') + decimali;
    return v < 0 ? QLatin1Char('-') + t : t;
}

Importo totaleLinea(const std::optional<Importo>& quantita, Importo prezzoUnitario) {
    if (!quantita) return prezzoUnitario.arrotondatoAlCentesimo();
    return prezzoUnitario.proporzione(quantita->decimillesimi(), Importo::Scala)->arrotondatoAlCentesimo();
}

Importo totaleLineaEsatto(const Linea& l) {
    Importo prezzo = l.prezzoUnitario;
    for (const ScontoMaggiorazione& x : l.sconti) {
        const Importo variazione = x.importo ? *x.importo : x.percentuale ? quotaAliquota(prezzo, *x.percentuale) : Importo();
        prezzo = x.tipo == QStringLiteral("SC") ? prezzo - variazione : prezzo + variazione;
    }
    return l.quantita ? *prezzo.proporzione(l.quantita->decimillesimi(), Importo::Scala) : prezzo;
}

Importo quotaAliquota(Importo imponibile, Importo aliquota) {
    return *imponibile.proporzione(aliquota.decimillesimi(), 100 * Importo::Scala);
}

Linea lineaDaImportoIvato(const QString& descrizione, Importo lordo, Importo aliquota) {
    Linea l;
    l.descrizione = descrizione;
    l.quantita = Importo::daEuro(1);
    l.prezzoUnitario = *lordo.proporzione(100 * Importo::Scala, 100 * Importo::Scala + aliquota.decimillesimi());
    l.prezzoTotale = l.prezzoUnitario;
    l.aliquota = aliquota;
    l.lordo = lordo;
    return l;
}

namespace {

constexpr qint64 kCentoPerCento = 100 * Importo::Scala;  // 100 %, in the unit of a rate

qint64 centesimi(Importo v) {
    return v.arrotondatoAlCentesimo().decimillesimi() / 100;
}

// The taxable, in cents, of what was paid `lordo` cents VAT included at
// `aliquota`: the one whose tax rounded to the cent makes up `lordo` again;
// where no taxable does (at 22 % about one amount in five, 0,03 among them),
// the one whose tax, taken as the rest, is nearest to taxable x rate, so
// within the cent the exchange system allows. Either lies within half a cent
// of the exact share, so one of three neighbours is it.
qint64 imponibileDaLordo(qint64 lordo, qint64 aliquota) {
    const qint64 base = kCentoPerCento + aliquota;
    const qint64 stima = (2 * lordo * kCentoPerCento + base) / (2 * base);
    qint64 scelto = stima;
    qint64 scartoScelto = -1;
    for (qint64 t = std::max<qint64>(0, stima - 1); t <= stima + 1; ++t) {
        const qint64 impostaEsatta = t * aliquota;  // cents, in ten-thousandths of a per cent
        const qint64 resto = (lordo - t) * kCentoPerCento;
        if ((impostaEsatta + kCentoPerCento / 2) / kCentoPerCento == lordo - t) return t;
        const qint64 scarto = std::abs(resto - impostaEsatta);
        if (scartoScelto < 0 || scarto < scartoScelto) {
            scelto = t;
            scartoScelto = scarto;
        }
    }
    return scelto;
}

// `imponibile` cents shared among the amounts paid `lordi` (cents) in
// proportion, each share within a cent of its exact value: every share cut to
// the cent, then the cents left to the largest remainders, the first of equal ones.
QList<qint64> ripartisci(qint64 imponibile, const QList<qint64>& lordi, qint64 aliquota) {
    const qint64 base = kCentoPerCento + aliquota;
    QList<qint64> quote;
    QList<qint64> resti;
    qint64 avanzo = imponibile;
    for (qint64 l : lordi) {
        quote << l * kCentoPerCento / base;
        resti << l * kCentoPerCento % base;
        avanzo -= quote.last();
    }
    QList<qsizetype> ordine;
    for (qsizetype i = 0; i < lordi.size(); ++i) ordine << i;
    std::stable_sort(ordine.begin(), ordine.end(), [&](qsizetype a, qsizetype b) { return resti[a] > resti[b]; });
    for (qsizetype k = 0; avanzo != 0 && !ordine.isEmpty(); k = (k + 1) % ordine.size()) {
        const qint64 passo = avanzo > 0 ? 1 : -1;
        quote[ordine[k]] += passo;
        avanzo -= passo;
    }
    return quote;
}

bool pagataIvaInclusa(const Linea& l) {
    return l.lordo && *l.lordo >= Importo() && l.sconti.isEmpty() && (!l.quantita || *l.quantita > Importo());
}

// Lines paid VAT included: their totals share the taxable the amounts paid
// give; a line whose total moves off quantity x price gets the price that
// makes it exact, so the file keeps what was paid and passes the checks.
// Returns the tax.
Importo ripartisciLordi(QList<Linea*>& linee, Importo aliquota) {
    QList<qint64> lordi;
    qint64 lordo = 0;
    for (const Linea* l : linee) {
        lordi << centesimi(*l->lordo);
        lordo += lordi.last();
    }
    const qint64 imponibile = imponibileDaLordo(lordo, aliquota.decimillesimi());
    const QList<qint64> quote = ripartisci(imponibile, lordi, aliquota.decimillesimi());
    for (qsizetype i = 0; i < linee.size(); ++i) {
        Linea& l = *linee[i];
        const Importo totale = Importo::daCentesimi(quote[i]);
        if (totale != totaleLinea(l.quantita, l.prezzoUnitario))
            l.prezzoUnitario = l.quantita ? *totale.proporzione(Importo::Scala, l.quantita->decimillesimi()) : totale;
        l.prezzoTotale = totale;
    }
    return Importo::daCentesimi(lordo - imponibile);
}

}  // namespace

Importo importoEsente(const Corpo& corpo) {
    static const QRegularExpression esente(QStringLiteral("^N[1-5]"));
    Importo somma;
    for (const Linea& l : corpo.linee)
        if (l.aliquota.zero() && esente.match(l.natura).hasMatch()) somma += l.prezzoTotale;
    return somma;
}

bool bolloDovuto(const Corpo& corpo) {
    return importoEsente(corpo) > kSogliaBollo;
}

void ricalcola(Corpo& corpo, const QString& esigibilita) {
    std::stable_sort(corpo.linee.begin(), corpo.linee.end(),
                     [](const Linea& a, const Linea& b) { return a.aliquota > b.aliquota; });
    struct Gruppo {
        Importo aliquota;
        QString natura;
        QList<Linea*> linee;
        bool tuttiLordi = true;
    };
    QList<Gruppo> gruppi;
    for (int i = 0; i < corpo.linee.size(); ++i) {
        Linea& l = corpo.linee[i];
        l.numero = i + 1;
        l.prezzoTotale = l.prezzoTotale.arrotondatoAlCentesimo();
        auto g = std::find_if(gruppi.begin(), gruppi.end(), [&](const Gruppo& x) {
            return x.aliquota == l.aliquota && x.natura == l.natura;
        });
        if (g == gruppi.end()) {
            gruppi.append(Gruppo{l.aliquota, l.natura, {}, true});
            g = gruppi.end() - 1;
        }
        g->linee << &l;
        g->tuttiLordi = g->tuttiLordi && pagataIvaInclusa(l);
    }
    corpo.riepiloghi.clear();
    Importo totale;
    for (Gruppo& g : gruppi) {
        Riepilogo r;
        r.aliquota = g.aliquota;
        r.natura = g.natura;
        // the lines' totals first: sharing what was paid may move them
        const Importo impostaDaLordi = g.tuttiLordi ? ripartisciLordi(g.linee, g.aliquota) : Importo();
        for (const Linea* l : g.linee) r.imponibile += l->prezzoTotale;
        r.imposta = g.tuttiLordi ? impostaDaLordi : quotaAliquota(r.imponibile, r.aliquota).arrotondatoAlCentesimo();
        r.esigibilita = esigibilita;
        totale += r.imponibile + r.imposta;
        corpo.riepiloghi.append(r);
    }
    if (!corpo.pagamento) corpo.pagamento = Pagamento{};
    corpo.pagamento->importo = totale;
}

}  // namespace fatturapa
