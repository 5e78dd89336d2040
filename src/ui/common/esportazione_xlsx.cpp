/*
 * Writes .xlsx workbooks through libxlsxwriter in constant-memory mode. ScritturaXlsx keeps its
 * state in Stato: the constructor opens a temporary file beside the target and writes the widths
 * and the heading, riga() appends one data row and adds amounts to the running totals, and
 * concludi() writes the SUM formulas and the rows under the table, closes the workbook and moves
 * it onto the target. The first error met is kept and stops further writing, and a writer
 * destroyed before concludi removes its temporary file. esportaXlsx drives one writer over a sheet
 * already in memory.
 */
#include "common/esportazione_xlsx.h"

#include <xlsxwriter.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <utility>

#include <unistd.h>

namespace {

using foglio_calcolo::Valore;

lxw_datetime comeData(const QDate& d, const QTime& t = QTime(0, 0)) {
    return lxw_datetime{d.year(), d.month(), d.day(), t.hour(), t.minute(), double(t.second())};
}

// The column letters of a 0-based index: 0 -> A, 27 -> AB.
QString lettere(int colonna) {
    QString t;
    // Bijective base 26: each step takes a letter from (c - 1) % 26 and moves on with (c - 1) /
    // 26. For index 26, c = 27 gives 'A', then c = 1 gives another 'A', so the result is "AA".
    for (int c = colonna + 1; c > 0; c = (c - 1) / 26) t.prepend(QChar(char16_t(u'A' + (c - 1) % 26)));
    return t;
}

double euro(const Importo& i) {
    // Amounts are held in ten-thousandths of a euro: 123450 becomes 12.345, which the cell format
    // shows to two decimals.
    return double(i.decimillesimi()) / 10000.0;
}

struct Formati {
    lxw_format* intestazione;
    lxw_format* importo;
    lxw_format* totale;
    lxw_format* data;
    lxw_format* ora;
    lxw_format* dataOra;
    // Null means the library's default format; only bold or aligned columns get a format here, one
    // shared by text and integers.
    lxw_format* testo = nullptr;
    lxw_format* numero = nullptr;
};

// The cell formats, plain or bold (`punti` 0: the default size), with the column's alignment.
Formati formati(lxw_workbook* libro, bool grassetto, int punti,
                foglio_calcolo::Allineamento allineamento = foglio_calcolo::Allineamento::Predefinito) {
    // Each call adds a new format to the workbook carrying the column's bold, size and alignment,
    // with an optional number format.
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
        f.numero = f.testo;
    }
    return f;
}

lxw_error scriviCella(lxw_worksheet* foglio, lxw_row_t riga, lxw_col_t colonna, const Valore& v,
                      const Formati& f) {
    if (const auto* testo = std::get_if<QString>(&v)) {
        // Empty strings and invalid dates, times and moments leave the cell blank instead of
        // writing an empty or zero value.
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
    // Midday becomes 43200000 / 86400000 = 0.5 of a day.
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
    // Any other alternative of Valore writes nothing.
    return LXW_NO_ERROR;
}

}  // namespace

struct ScritturaXlsx::Stato {
    QString percorso;
    QString provvisorio;
    SeEsiste seEsiste;
    std::vector<foglio_calcolo::Colonna> colonne;
    lxw_workbook* libro = nullptr;
    lxw_worksheet* foglio = nullptr;
    Formati normale{};
    Formati grassetto{};
    std::vector<Formati> perColonna;
    std::vector<Importo> totali;  // of the columns that show one
    lxw_row_t righe = 0;          // written under the heading
    QString errore;

    // Keeps only the first error; later calls leave it as it is.
    void fallita(lxw_error e) {
        if (errore.isEmpty())
            errore = QStringLiteral("IMPOSSIBILE SCRIVERE IL FILE %1: %2")
                         .arg(QDir::toNativeSeparators(percorso), QString::fromUtf8(lxw_strerror(e)));
    }
};

ScritturaXlsx::ScritturaXlsx(const QString& percorso, const QString& nomeFoglio,
                             std::vector<foglio_calcolo::Colonna> colonne, SeEsiste seEsiste)
    : m(std::make_unique<Stato>()) {
    m->percorso = percorso;
    m->seEsiste = seEsiste;
    m->colonne = std::move(colonne);
    // One running total per column, indexed like colonne, whether or not the column shows a sum.
    m->totali.resize(m->colonne.size());
    // written beside the target and moved over it at the end: a stopped or
    // failed export leaves no half file, nor spoils an older one
    m->provvisorio = percorso + QStringLiteral(".parziale");
    // Any file left at the temporary name is removed first.
    QFile::remove(m->provvisorio);
    // constant memory: each row goes to disk once the next begins, so a million
    // rows cost what one does (rows are written in order, strings inline)
    lxw_workbook_options opzioni{};
    opzioni.constant_memory = LXW_TRUE;
    m->libro = workbook_new_opt(QFile::encodeName(m->provvisorio).constData(), &opzioni);
    // With no workbook, the error is set and every later call returns early: riga sees the error,
    // while concludi and the destructor see the null workbook.
    if (!m->libro) {
        m->errore = QStringLiteral("IMPOSSIBILE CREARE IL FILE %1").arg(QDir::toNativeSeparators(percorso));
        return;
    }
    m->foglio = workbook_add_worksheet(
        m->libro, nomeFoglio.isEmpty() ? nullptr : nomeFoglio.left(31).toUtf8().constData());
    m->normale = formati(m->libro, false, 0);
    m->grassetto = formati(m->libro, true, 0);
    // One format object per look: the library caches the index of a format only
    // in the first of two equal ones and hashes the others at every cell.
    std::map<std::pair<bool, foglio_calcolo::Allineamento>, Formati> perAspetto{
        {{false, foglio_calcolo::Allineamento::Predefinito}, m->normale}};
    for (const foglio_calcolo::Colonna& c : m->colonne) {
        const auto aspetto = std::make_pair(c.risalto, c.allineamento);
        auto trovato = perAspetto.find(aspetto);
        if (trovato == perAspetto.end())
            trovato = perAspetto
                          .emplace(aspetto, formati(m->libro, c.risalto, c.risalto ? 12 : 0, c.allineamento))
                          .first;
        m->perColonna.push_back(trovato->second);
    }
    lxw_error e = LXW_NO_ERROR;
    // Widths and headings stop at the first failing call.
    for (size_t c = 0; c < m->colonne.size() && !e; ++c) {
        const auto colonna = lxw_col_t(c);
        e = worksheet_set_column(m->foglio, colonna, colonna, m->colonne[c].larghezza, nullptr);
        if (!e)
            e = worksheet_write_string(m->foglio, 0, colonna, m->colonne[c].intestazione.toUtf8().constData(),
                                       m->normale.intestazione);
    }
    if (e) m->fallita(e);
    // Freezes everything above row 1, the heading, so the heading stays in view while scrolling.
    worksheet_freeze_panes(m->foglio, 1, 0);
}

ScritturaXlsx::~ScritturaXlsx() {
    // not concluded (stopped, failed, or left by an exception): no file stays behind
    if (m->libro) workbook_close(m->libro);
    if (!m->provvisorio.isEmpty()) QFile::remove(m->provvisorio);
}

const QString& ScritturaXlsx::errore() const {
    return m->errore;
}

qint64 ScritturaXlsx::righe() const {
    return qint64(m->righe);
}

bool ScritturaXlsx::riga(const std::vector<Valore>& celle) {
    if (!m->errore.isEmpty()) return false;
    // Row 0 is the heading, so the n-th data row (counted from 0) goes to row n + 1.
    const lxw_row_t riga = m->righe + 1;
    for (size_t c = 0; c < celle.size(); ++c) {
        const lxw_error e = scriviCella(m->foglio, riga, lxw_col_t(c), celle[c],
                                        c < m->perColonna.size() ? m->perColonna[c] : m->normale);
        if (e) {
            m->fallita(e);
            return false;
        }
        // Only Importo cells of a total column add to that column's sum, which becomes the
        // formula's cached value.
        if (c < m->colonne.size() && m->colonne[c].totale)
            if (const auto* importo = std::get_if<Importo>(&celle[c])) m->totali[c] += *importo;
    }
    ++m->righe;
    return true;
}

QString ScritturaXlsx::concludi(const std::vector<foglio_calcolo::RigaSotto>& sotto) {
    if (!m->libro) return m->errore;
    // With 3 rows written, the data sit in 0-based rows 1 to 3, which are sheet rows 2 to 4;
    // column A gets =SUM(A2:A4), written in 0-based row 4, which is sheet row 5.
    const lxw_row_t ultima = m->righe;  // the last data row, 0-based
    lxw_error e = LXW_NO_ERROR;
    // a sum over no rows is no total: an empty sheet gets none
    for (size_t c = 0; c < m->colonne.size() && !e && m->errore.isEmpty() && ultima > 0; ++c) {
        if (!m->colonne[c].totale) continue;
        const QString formula = QStringLiteral("=SUM(%1%2:%1%3)").arg(lettere(int(c))).arg(2).arg(ultima + 1);
        e = worksheet_write_formula_num(m->foglio, ultima + 1, lxw_col_t(c), formula.toUtf8().constData(),
                                        m->normale.totale, euro(m->totali[c]));
    }
    // A row under the table goes distanza rows below the last data row, at least one row; distanza
    // 1 is the same row as the sums.
    for (size_t i = 0; i < sotto.size() && !e && m->errore.isEmpty(); ++i) {
        const auto& s = sotto[i];
        for (size_t c = 0; c < s.celle.size() && !e; ++c)
            e = scriviCella(m->foglio, ultima + lxw_row_t(std::max(1, s.distanza)), lxw_col_t(c), s.celle[c],
                            s.grassetto ? m->grassetto : m->normale);
    }
    if (e) m->fallita(e);
    // Closed even after an error, so the library frees the workbook; the null workbook then tells
    // the destructor it is already closed.
    const lxw_error chiusura = workbook_close(m->libro);
    m->libro = nullptr;
    if (chiusura) m->fallita(chiusura);
    if (!m->errore.isEmpty()) return m->errore;
    // the company's figures: for the operator only, whatever the process's umask
    QFile::setPermissions(m->provvisorio, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // Emptied so the destructor removes nothing; from here, each path deals with the temporary
    // file itself.
    const QString provvisorio = std::exchange(m->provvisorio, QString());
    if (m->seEsiste == SeEsiste::Rifiuta) {
        // link() will not replace a file another desk wrote meanwhile
        const bool collegato = ::link(QFile::encodeName(provvisorio).constData(),
                                      QFile::encodeName(m->percorso).constData()) == 0;
        // errno is read at once, before QFile::remove can change it.
        const int motivo = errno;
        // After a successful link the target is a second name for the same file, so dropping the
        // temporary name leaves the workbook in place.
        QFile::remove(provvisorio);
        if (collegato) return QString();
        return m->errore = QStringLiteral("IMPOSSIBILE SCRIVERE IL FILE %1: %2")
                               .arg(QDir::toNativeSeparators(m->percorso),
                                    motivo == EEXIST ? QStringLiteral("esiste già")
                                                     : QString::fromLocal8Bit(std::strerror(motivo)));
    }
    // QFile::rename does not overwrite an existing file, so the old file goes first.
    QFile::remove(m->percorso);
    if (!QFile::rename(provvisorio, m->percorso)) {
        QFile::remove(provvisorio);
        return m->errore = QStringLiteral("IMPOSSIBILE SCRIVERE IL FILE %1")
                               .arg(QDir::toNativeSeparators(m->percorso));
    }
    return QString();
}

QString esportaXlsx(const foglio_calcolo::Foglio& dati, const QString& percorso,
                    const std::function<bool(int)>& avanzamento, SeEsiste seEsiste) {
    ScritturaXlsx libro(percorso, dati.nome, dati.colonne, seEsiste);
    for (size_t r = 0; r < dati.righe.size(); ++r) {
        if (!libro.riga(dati.righe[r])) return libro.errore();
        // Progress is reported every 1000 rows: after row 1000, row 2000 and so on. Returning
        // early destroys the writer, which removes the partial file.
        if (avanzamento && (r + 1) % 1000 == 0 && !avanzamento(int(r + 1)))
            return QStringLiteral("ESPORTAZIONE INTERROTTA: NESSUN FILE SCRITTO.");
    }
    const QString errore = libro.concludi(dati.sotto);
    // A final report with the full count, once the file is in place.
    if (errore.isEmpty() && avanzamento) avanzamento(int(dati.righe.size()));
    return errore;
}
