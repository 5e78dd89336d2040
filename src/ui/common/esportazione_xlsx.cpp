#include "common/esportazione_xlsx.h"

#include <xlsxwriter.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProgressDialog>
#include <algorithm>
#include <cerrno>
#include <cstring>

#include <unistd.h>

namespace {

using foglio_calcolo::Valore;

lxw_datetime comeData(const QDate& d, const QTime& t = QTime(0, 0)) {
    return lxw_datetime{d.year(), d.month(), d.day(), t.hour(), t.minute(), double(t.second())};
}

// The column letters of a 0-based index: 0 -> A, 27 -> AB.
QString lettere(int colonna) {
    QString t;
    for (int c = colonna + 1; c > 0; c = (c - 1) / 26) t.prepend(QChar(char16_t(u'A' + (c - 1) % 26)));
    return t;
}

double euro(const Importo& i) {
    return double(i.decimillesimi()) / 10000.0;
}

struct Formati {
    lxw_format* intestazione;
    lxw_format* importo;
    lxw_format* totale;
    lxw_format* data;
    lxw_format* ora;
    lxw_format* dataOra;
    lxw_format* testo = nullptr;
    lxw_format* numero = nullptr;
};

// The cell formats, plain or bold (`punti` 0: the default size), with the column's alignment.
Formati formati(lxw_workbook* libro, bool grassetto, int punti,
                foglio_calcolo::Allineamento allineamento = foglio_calcolo::Allineamento::Predefinito) {
    const auto nuovo = [&](const char* numeri) {
        lxw_format* f = workbook_add_format(libro);
        if (numeri) format_set_num_format(f, numeri);
        if (grassetto) format_set_bold(f);
        if (punti) format_set_font_size(f, punti);
        if (allineamento == foglio_calcolo::Allineamento::Centro) format_set_align(f, LXW_ALIGN_CENTER);
        if (allineamento == foglio_calcolo::Allineamento::Sinistra) format_set_align(f, LXW_ALIGN_LEFT);
        return f;
    };
    Formati f;
    f.intestazione = nuovo(nullptr);
    format_set_bold(f.intestazione);
    format_set_bottom(f.intestazione, LXW_BORDER_THIN);
    f.importo = nuovo("#,##0.00 [$€-410]");
    f.totale = nuovo("#,##0.00 [$€-410]");
    format_set_bold(f.totale);
    format_set_top(f.totale, LXW_BORDER_THIN);
    f.data = nuovo("dd/mm/yyyy");
    f.ora = nuovo("hh:mm");
    f.dataOra = nuovo("dd/mm/yyyy hh:mm:ss");
    if (grassetto || allineamento != foglio_calcolo::Allineamento::Predefinito) {
        f.testo = nuovo(nullptr);
        f.numero = nuovo(nullptr);
    }
    return f;
}

lxw_error scriviCella(lxw_worksheet* foglio, lxw_row_t riga, lxw_col_t colonna, const Valore& v,
                      const Formati& f) {
    if (const auto* testo = std::get_if<QString>(&v)) {
        if (testo->isEmpty()) return LXW_NO_ERROR;
        return worksheet_write_string(foglio, riga, colonna, testo->toUtf8().constData(), f.testo);
    }
    if (const auto* importo = std::get_if<Importo>(&v))
        return worksheet_write_number(foglio, riga, colonna, euro(*importo), f.importo);
    if (const auto* giorno = std::get_if<QDate>(&v)) {
        if (!giorno->isValid()) return LXW_NO_ERROR;
        lxw_datetime d = comeData(*giorno);
        return worksheet_write_datetime(foglio, riga, colonna, &d, f.data);
    }
    if (const auto* ora = std::get_if<QTime>(&v)) {
        if (!ora->isValid()) return LXW_NO_ERROR;
        // a time of day alone: the fraction of the day, shown as a time
        return worksheet_write_number(foglio, riga, colonna, ora->msecsSinceStartOfDay() / 86400000.0, f.ora);
    }
    if (const auto* momento = std::get_if<QDateTime>(&v)) {
        if (!momento->isValid()) return LXW_NO_ERROR;
        lxw_datetime d = comeData(momento->date(), momento->time());
        return worksheet_write_datetime(foglio, riga, colonna, &d, f.dataOra);
    }
    if (const auto* numero = std::get_if<qint64>(&v))
        return worksheet_write_number(foglio, riga, colonna, double(*numero), f.numero);
    return LXW_NO_ERROR;
}

}  // namespace

QString esportaXlsx(const foglio_calcolo::Foglio& dati, const QString& percorso,
                    const std::function<bool(int)>& avanzamento, SeEsiste seEsiste) {
    // written beside the target and moved over it at the end: a stopped or
    // failed export leaves no half file, nor spoils an older one
    const QString provvisorio = percorso + QStringLiteral(".parziale");
    QFile::remove(provvisorio);
    // constant memory: each row goes to disk once the next begins, so a million
    // rows cost what one does (rows are written in order, strings inline)
    lxw_workbook_options opzioni{};
    opzioni.constant_memory = LXW_TRUE;
    lxw_workbook* libro = workbook_new_opt(QFile::encodeName(provvisorio).constData(), &opzioni);
    if (!libro)
        return QStringLiteral("IMPOSSIBILE CREARE IL FILE %1").arg(QDir::toNativeSeparators(percorso));
    lxw_worksheet* foglio = workbook_add_worksheet(
        libro, dati.nome.isEmpty() ? nullptr : dati.nome.left(31).toUtf8().constData());
    const Formati f = formati(libro, false, 0);
    const Formati grassetto = formati(libro, true, 0);
    std::vector<Formati> perColonna;
    for (const foglio_calcolo::Colonna& c : dati.colonne)
        perColonna.push_back(formati(libro, c.risalto, c.risalto ? 12 : 0, c.allineamento));

    lxw_error errore = LXW_NO_ERROR;
    for (size_t c = 0; c < dati.colonne.size() && !errore; ++c) {
        const auto colonna = lxw_col_t(c);
        errore = worksheet_set_column(foglio, colonna, colonna, dati.colonne[c].larghezza, nullptr);
        if (!errore)
            errore = worksheet_write_string(
                foglio, 0, colonna, dati.colonne[c].intestazione.toUtf8().constData(), f.intestazione);
    }
    worksheet_freeze_panes(foglio, 1, 0);
    bool fermato = false;
    for (size_t r = 0; r < dati.righe.size() && !errore && !fermato; ++r) {
        const auto& riga = dati.righe[r];
        for (size_t c = 0; c < riga.size() && !errore; ++c)
            errore = scriviCella(foglio, lxw_row_t(r + 1), lxw_col_t(c), riga[c],
                                 c < perColonna.size() ? perColonna[c] : f);
        if (avanzamento && (r + 1) % 1000 == 0) fermato = !avanzamento(int(r + 1));
    }
    const auto ultima = lxw_row_t(dati.righe.size());  // the last data row, 0-based
    for (size_t c = 0; c < dati.colonne.size() && !errore && !fermato; ++c) {
        if (!dati.colonne[c].totale) continue;
        const QString formula = QStringLiteral("=SUM(%1%2:%1%3)").arg(lettere(int(c))).arg(2).arg(ultima + 1);
        errore = worksheet_write_formula_num(foglio, ultima + 1, lxw_col_t(c), formula.toUtf8().constData(),
                                             f.totale, euro(dati.totale(c)));
    }
    for (size_t i = 0; i < dati.sotto.size() && !errore && !fermato; ++i) {
        const auto& sotto = dati.sotto[i];
        for (size_t c = 0; c < sotto.celle.size() && !errore; ++c)
            errore = scriviCella(foglio, ultima + lxw_row_t(std::max(1, sotto.distanza)), lxw_col_t(c),
                                 sotto.celle[c], sotto.grassetto ? grassetto : f);
    }
    const lxw_error chiusura = workbook_close(libro);
    if (!errore) errore = chiusura;
    if (fermato || errore) {
        QFile::remove(provvisorio);
        if (fermato) return QStringLiteral("ESPORTAZIONE INTERROTTA: NESSUN FILE SCRITTO.");
        return QStringLiteral("IMPOSSIBILE SCRIVERE IL FILE %1: %2")
            .arg(QDir::toNativeSeparators(percorso), QString::fromUtf8(lxw_strerror(errore)));
    }
    if (avanzamento) avanzamento(int(dati.righe.size()));
    if (seEsiste == SeEsiste::Rifiuta) {
        // link() will not replace a file another desk wrote meanwhile
        const bool collegato =
            ::link(QFile::encodeName(provvisorio).constData(), QFile::encodeName(percorso).constData()) == 0;
        const int motivo = errno;
        QFile::remove(provvisorio);
        if (collegato) return QString();
        return QStringLiteral("IMPOSSIBILE SCRIVERE IL FILE %1: %2")
            .arg(QDir::toNativeSeparators(percorso), motivo == EEXIST
                                                         ? QStringLiteral("esiste già")
                                                         : QString::fromLocal8Bit(std::strerror(motivo)));
    }
    QFile::remove(percorso);
    if (!QFile::rename(provvisorio, percorso)) {
        QFile::remove(provvisorio);
        return QStringLiteral("IMPOSSIBILE SCRIVERE IL FILE %1").arg(QDir::toNativeSeparators(percorso));
    }
    return QString();
}

QString esportaXlsxConAvanzamento(const foglio_calcolo::Foglio& foglio, const QString& percorso,
                                  QWidget* genitore, SeEsiste seEsiste) {
    QProgressDialog avanzamento(QStringLiteral("Esportazione in Excel..."), QStringLiteral("Annulla"), 0,
                                int(foglio.righe.size()), genitore);
    avanzamento.setObjectName(QStringLiteral("avanzamentoEsportazione"));
    avanzamento.setWindowTitle(QStringLiteral("File Excel"));
    avanzamento.setWindowModality(Qt::WindowModal);
    avanzamento.setMinimumDuration(500);
    avanzamento.setAutoClose(false);
    return esportaXlsx(
        foglio, percorso,
        [&avanzamento](int righe) {
            avanzamento.setValue(righe);
            return !avanzamento.wasCanceled();
        },
        seEsiste);
}
