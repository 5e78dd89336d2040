/*
 * A label that shows a Conteggio as a rich-text table and keeps a plain-text copy of the same
 * lines for righe(). mostra fills both at once and svuota empties both.
 */
#include "parking/VistaConteggio.h"

VistaConteggio::VistaConteggio(QWidget* genitore) : QLabel(genitore) {
    setObjectName(QStringLiteral("conteggio"));
    setTextFormat(Qt::RichText);
    setTextInteractionFlags(Qt::TextSelectableByMouse);
}

// Step texts and the note are HTML-escaped; the amounts are inserted as Conteggio formats them.
QString VistaConteggio::html(const Conteggio& conteggio, const QString& nota) {
    QString righe;
    for (const PassoConteggio& p : conteggio.passi())
        righe += QStringLiteral("<tr><td>%1</td><td align=right>&nbsp;&nbsp;%2</td></tr>")
                     .arg(p.testo.toHtmlEscaped(), Conteggio::testoImporto(p.importo));
    righe += QStringLiteral("<tr><td><b>Totale</b></td><td align=right><b>&nbsp;&nbsp;%1</b></td></tr>")
                 .arg(conteggio.totale().formatoMigliaia());
    QString testo = QStringLiteral("<table cellspacing=0 cellpadding=1>%1</table>").arg(righe);
    if (!nota.isEmpty())
        testo += QStringLiteral("<p style='color:#b00000'><b>%1</b></p>").arg(nota.toHtmlEscaped());
    return testo;
}

void VistaConteggio::mostra(const Conteggio& conteggio, const QString& nota) {
    // The plain lines are the steps, then "Totale  " with the total, then the note if there is
    // one; two steps and a note give four lines.
    m_righe = conteggio.righe();
    m_righe << QStringLiteral("Totale  ") + conteggio.totale().formatoMigliaia();
    if (!nota.isEmpty()) m_righe << nota;
    setText(html(conteggio, nota));
}

void VistaConteggio::svuota() {
    m_righe.clear();
    clear();
}
