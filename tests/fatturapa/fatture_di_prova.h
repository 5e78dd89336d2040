#pragma once

#include "fatturapa/conti_fattura.h"
#include "fatturapa/documento_fattura.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

// A garage invoicing an Italian company: the base the cases change one thing of.
inline fatturapa::Fattura fatturaDiProva() {
    using namespace fatturapa;
    Fattura f;
    f.trasmittente = {QStringLiteral("IT"), QStringLiteral("01234567890")};
    f.progressivoInvio = QStringLiteral("00042");
    f.codiceDestinatario = QStringLiteral("ABC1234");
    f.cedente.idIva = {QStringLiteral("IT"), QStringLiteral("01234567890")};
    f.cedente.denominazione = QStringLiteral("AUTORIMESSA CENTRALE SRL");
    f.cedente.regimeFiscale = QStringLiteral("RF01");
    f.cedente.sede = {QStringLiteral("VIA ROMA 1"), QStringLiteral("07100"), QStringLiteral("SASSARI"), QStringLiteral("SS"),
                      QStringLiteral("IT")};
    f.cessionario.idIva = {QStringLiteral("IT"), QStringLiteral("09876543210")};
    f.cessionario.denominazione = QStringLiteral("TRASPORTI BETA SPA");
    f.cessionario.sede = {QStringLiteral("VIA TORINO 38"), QStringLiteral("00145"), QStringLiteral("ROMA"),
                          QStringLiteral("RM"), QStringLiteral("IT")};
    Corpo c;
    c.data = QDate(2026, 3, 14);
    c.numero = QStringLiteral("7");
    c.causali = {QStringLiteral("CONTO VENDITA")};
    Linea l;
    l.descrizione = QStringLiteral("SOSTA AUTO");
    l.quantita = Importo::daEuro(2);
    l.prezzoUnitario = Importo::daCentesimi(1250);
    l.prezzoTotale = Importo::daCentesimi(2500);
    l.aliquota = Importo::daEuro(22);
    c.linee = {l};
    c.pagamento = Pagamento{QStringLiteral("TP02"), QStringLiteral("MP01"), QDate(2026, 3, 14), {}, {}};
    f.corpi = {c};
    ricalcola(f.corpi[0]);
    return f;
}

inline QByteArray campione(const char* nome) {
    QFile f(QStringLiteral(AUTORIMESSA_CAMPIONI_FATTURE "/") + QLatin1String(nome));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline const QStringList kCampioni = {QStringLiteral("testsdi_IT01234567890_FPR01.xml"),
                                      QStringLiteral("testsdi_IT01234567890_FPR02.xml"),
                                      QStringLiteral("testsdi_IT01234567890_FPR03.xml")};
