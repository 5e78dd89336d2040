#include "fatturapa/conti_fattura.h"

#include <algorithm>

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

void ricalcola(Corpo& corpo, const QString& esigibilita) {
    std::stable_sort(corpo.linee.begin(), corpo.linee.end(),
                     [](const Linea& a, const Linea& b) { return a.aliquota > b.aliquota; });
    struct Gruppo {
        Importo aliquota;
        QString natura;
        Importo imponibile;
        Importo lordo;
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
            gruppi.append(Gruppo{l.aliquota, l.natura, {}, {}, true});
            g = gruppi.end() - 1;
        }
        g->imponibile += l.prezzoTotale;
        if (l.lordo) g->lordo += *l.lordo;
        else g->tuttiLordi = false;
    }
    corpo.riepiloghi.clear();
    Importo totale;
    for (const Gruppo& g : gruppi) {
        Riepilogo r;
        r.aliquota = g.aliquota;
        r.natura = g.natura;
        r.imponibile = g.imponibile;
        r.imposta = g.tuttiLordi ? (g.lordo - g.imponibile).arrotondatoAlCentesimo()
                                 : quotaAliquota(g.imponibile, g.aliquota).arrotondatoAlCentesimo();
        r.esigibilita = esigibilita;
        totale += r.imponibile + r.imposta;
        corpo.riepiloghi.append(r);
    }
    if (!corpo.pagamento) corpo.pagamento = Pagamento{};
    corpo.pagamento->importo = totale;
}

}  // namespace fatturapa
