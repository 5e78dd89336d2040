/*
 * Reads Access files through libmdb and turns their rows into ValoreAccess values.
 * apriArchivioAccess checks the header, page size and protection with QFile before handing the
 * path to mdb_open, so common failures get their own operator message. ArchivioMdb then owns the
 * handle, lists the user tables and opens a TabellaMdb per table on request. A TabellaMdb reads
 * its columns once. prossima then fetches a row, locates it on the page in the handle's buffer,
 * splits it into fields and converts each one by column type, decoding text with testoJet. Tables
 * only borrow the handle, which ArchivioMdb closes, so the source must outlive every table it
 * opened.
 */
#include "importazione/archivio_access.h"

#include "importazione/protezione_access.h"

#include <QFile>
#include <QtEndian>
#include <cstring>

#include <mdbtools.h>

using namespace importazione;

namespace archivio_access {

namespace {
// Windows-1252 from 0x80 to 0x9F; the rest of the page is Latin-1.
constexpr char16_t kCp1252[32] = {0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                  0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD,
                                  0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                  0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};
}  // namespace

// Decodes `quanti` raw bytes into a QString and never reads past `quanti`.
QString testoJet(const unsigned char* byte, qsizetype quanti, bool jet3) {
    QString testo;
    // Jet 3 maps one byte to one character: 0x80 to 0x9F go through the table, every other byte is
    // its own code point, so 0x41 gives 'A'.
    if (jet3) {
        testo.reserve(quanti);
        for (qsizetype i = 0; i < quanti; ++i) {
            const unsigned char c = byte[i];
            testo.append(QChar(c >= 0x80 && c < 0xA0 ? kCp1252[c - 0x80] : char16_t(c)));
        }
        return testo;
    }
    // The 0xFF 0xFE mark selects compressed text and is not part of the result.
    if (quanti >= 2 && byte[0] == 0xFF && byte[1] == 0xFE) {
        testo.reserve(quanti);
        // Decoding starts in one-byte mode. Each zero byte flips the mode and is skipped. For
        // example, FF FE 41 42 00 41 00 gives 'A', 'B', then the pair 41 00 read as 0x0041, so
        // "ABA".
        bool compresso = true;
        for (qsizetype i = 2; i < quanti;) {
            if (byte[i] == 0) {
                compresso = !compresso;
                ++i;
            } else if (compresso) {
                testo.append(QChar(char16_t(byte[i++])));
            } else if (i + 1 < quanti) {
                testo.append(QChar(char16_t(byte[i] | (byte[i + 1] << 8))));
                i += 2;
            } else {
                break;
            }
        }
        return testo;
    }
    // Plain UCS-2 is little-endian pairs. An odd count drops the last byte, so 5 bytes give 2
    // characters.
    testo.resize(quanti / 2);
    for (qsizetype i = 0; i + 1 < quanti; i += 2)
        testo[i / 2] = QChar(char16_t(byte[i] | (byte[i + 1] << 8)));
    return testo;
}

}  // namespace archivio_access

namespace {

// Keeps only the part after the last '/'. A path without '/' comes back whole.
QString nomeFile(const QString& percorso) {
    return percorso.section(QLatin1Char('/'), -1);
}

// The shared message for anything libmdb cannot read once the file has passed the header checks.
ErroreLetturaAccess illeggibile(const QString& percorso) {
    return ErroreLetturaAccess(
        QStringLiteral("IL FILE %1 E' DANNEGGIATO, CIFRATO O PROTETTO DA PASSWORD: NON SI PUO' LEGGERE. "
                       "APRIRLO CON ACCESS, TOGLIERE LA PASSWORD O LA CRITTOGRAFIA, COMPATTARLO E RIPROVARE.")
            .arg(nomeFile(percorso)));
}

// Collapses libmdb column types into the importer's few kinds. Byte, Int and LongInt are all
// Intero; Float and Double are both Virgola; any other type is Altro.
TipoAccess tipoDi(int tipoMdb) {
    switch (tipoMdb) {
        case MDB_BOOL:
            return TipoAccess::SiNo;
        case MDB_BYTE:
        case MDB_INT:
        case MDB_LONGINT:
            return TipoAccess::Intero;
        case MDB_MONEY:
            return TipoAccess::Valuta;
        case MDB_FLOAT:
        case MDB_DOUBLE:
            return TipoAccess::Virgola;
        case MDB_DATETIME:
            return TipoAccess::DataOra;
        case MDB_TEXT:
        case MDB_MEMO:
            return TipoAccess::Testo;
        case MDB_NUMERIC:
            return TipoAccess::Decimale;
        default:
            return TipoAccess::Altro;
    }
}

// One open table over the archive's handle. Rows are read forward only, one prossima call per row.
class TabellaMdb : public TabellaAccess {
  public:
    // The table definition passed in is owned from here on and freed in the destructor.
    TabellaMdb(MdbTableDef* tabella, const QString& percorso) : m_tabella(tabella), m_percorso(percorso) {
        m_mdb = tabella->entry->mdb;
        m_jet3 = m_mdb->f->jet_version == MDB_VER_JET3;
        // A throwing constructor runs no destructor, so the definition is freed here before
        // throwing.
        if (!mdb_read_columns(tabella)) {
            mdb_free_tabledef(tabella);
            throw illeggibile(percorso);
        }
        for (unsigned i = 0; i < tabella->num_cols; ++i) {
            auto* c = static_cast<MdbColumn*>(g_ptr_array_index(tabella->columns, i));
            m_colonne.push_back({QString::fromUtf8(c->name), tipoDi(c->col_type)});
        }
        // One field slot per column, reused by every prossima call for mdb_crack_row.
        m_campi.resize(tabella->num_cols);
        // Positions the cursor before the first row, so the first prossima returns row one.
        mdb_rewind_table(tabella);
    }
    ~TabellaMdb() override { mdb_free_tabledef(m_tabella); }

    const std::vector<ColonnaAccess>& colonne() const override { return m_colonne; }

    // Fills `riga` with one value per column, in column order. It returns false once the table has
    // no more rows.
    bool prossima(std::vector<ValoreAccess>& riga) override {
        if (!mdb_fetch_row(m_tabella)) return false;
        // the row just fetched is on the page in pg_buf: its fields, with their null bits
        int inizio = 0;
        size_t lunghezza = 0;
        // The fetch has already moved cur_row past the row just read, hence the minus one.
        if (mdb_find_row(m_mdb, static_cast<int>(m_tabella->cur_row) - 1, &inizio, &lunghezza) != 0)
            throw illeggibile(m_percorso);
        // Only the low 13 bits of the offset from mdb_find_row are used as the row start.
        inizio &= 0x1fff;
        const int campi = mdb_crack_row(m_tabella, inizio, lunghezza, m_campi.data());
        if (campi < 0) throw illeggibile(m_percorso);
        // Columns the cracked row does not mention stay monostate, which is read as null.
        riga.assign(m_colonne.size(), std::monostate{});
        for (int i = 0; i < campi; ++i) {
            const MdbField& campo = m_campi[static_cast<size_t>(i)];
            // A field whose column number lies outside the column list is skipped rather than
            // indexed.
            if (campo.colnum < 0 || campo.colnum >= static_cast<int>(m_colonne.size())) continue;
            auto* c = static_cast<MdbColumn*>(g_ptr_array_index(m_tabella->columns, campo.colnum));
            riga[static_cast<size_t>(campo.colnum)] = valore(*c, campo);
        }
        return true;
    }

  private:
    // Reads the field's bytes at its start in pg_buf, which holds the page of the row just
    // located. The value therefore has to be taken before the next fetch reuses that buffer.
    ValoreAccess valore(const MdbColumn& colonna, const MdbField& campo) {
        // a Yes/No is its null bit: set is true
        if (colonna.col_type == MDB_BOOL) return !campo.is_null;
        if (campo.is_null) return std::monostate{};
        const unsigned char* b = m_mdb->pg_buf + campo.start;
        const int n = campo.siz;
        switch (colonna.col_type) {
            case MDB_BYTE:
                // Integer widths follow the Access types: 1 unsigned byte, 2 and 4 little-endian
                // signed bytes, all widened to qint64.
                return qint64(b[0]);
            case MDB_INT:
                return qint64(qFromLittleEndian<qint16>(b));
            case MDB_LONGINT:
                return qint64(qFromLittleEndian<qint32>(b));
            case MDB_MONEY:  // a 64-bit count of ten-thousandths, as Importo
                return Importo::daDecimi(qFromLittleEndian<qint64>(b));
            case MDB_FLOAT:
                return double(qFromLittleEndian<float>(b));
            case MDB_DOUBLE:
                return qFromLittleEndian<double>(b);
            case MDB_DATETIME:
                // The stored double is passed to dataOraDaOle as it is.
                return dataOraDaOle(qFromLittleEndian<double>(b));
            case MDB_TEXT:
                return archivio_access::testoJet(b, n, m_jet3);
            case MDB_MEMO:
                return memo(b, n);
            case MDB_NUMERIC: {
                // libmdb formats the decimal with the column's scale and precision into a string
                // that must be released with g_free, so it is copied into a QString first.
                char* testo = mdb_numeric_to_string(m_mdb, campo.start, colonna.col_scale, colonna.col_prec);
                QString risultato = QString::fromUtf8(testo);
                g_free(testo);
                return risultato;
            }
            default:
                return std::monostate{};
        }
    }

    // A Memo whole: inline in the row, or on one or more pages of long values.
    QString memo(const unsigned char* b, int n) {
        // A field shorter than the Memo header cannot hold a length or a page pointer, and yields
        // empty text.
        if (n < MDB_MEMO_OVERHEAD) return QString();
        const quint32 testa = qFromLittleEndian<quint32>(b);
        // The top two bits of the header are flags, and the rest is the byte length of the whole
        // text.
        const quint32 lunghezza = testa & 0x3fffffff;
        QByteArray byte;
        // Inline Memo: the text follows the header inside the row itself.
        if (testa & 0x80000000) {
            byte = QByteArray(reinterpret_cast<const char*>(b + MDB_MEMO_OVERHEAD), n - MDB_MEMO_OVERHEAD);
        } else {
            // Otherwise the header is followed by the first page to read. A page pointer of zero
            // ends the chain.
            int pagina = qFromLittleEndian<qint32>(b + 4);
            const bool unaPagina = testa & 0x40000000;
            byte.reserve(lunghezza);
            while (pagina) {
                void* buffer = nullptr;
                int inizio = 0;
                size_t quanti = 0;
                if (mdb_find_pg_row(m_mdb, pagina, &buffer, &inizio, &quanti) != 0)
                    throw illeggibile(m_percorso);
                const auto* dati = static_cast<const unsigned char*>(buffer) + inizio;
                // A single-page Memo takes the whole located row as text, with no chaining.
                if (unaPagina) {
                    byte.append(reinterpret_cast<const char*>(dati), static_cast<qsizetype>(quanti));
                    break;
                }
                // On a chain, each row starts with 4 bytes pointing to the next page. Rows too
                // short for that, or text growing past the declared length, are treated as damage
                // instead of being read further.
                if (quanti < 4 || byte.size() + qsizetype(quanti) - 4 > qsizetype(lunghezza))
                    throw illeggibile(m_percorso);
                byte.append(reinterpret_cast<const char*>(dati + 4), static_cast<qsizetype>(quanti) - 4);
                pagina = qFromLittleEndian<qint32>(dati);
            }
            // The pages must add up to the declared length exactly. For example, a length of 6000
            // built from rows of 4004 and 2000 bytes gives 4000 + 1996 = 5996, which throws.
            if (byte.size() != qsizetype(lunghezza)) throw illeggibile(m_percorso);
        }
        return archivio_access::testoJet(reinterpret_cast<const unsigned char*>(byte.constData()),
                                         byte.size(), m_jet3);
    }

    MdbTableDef* m_tabella;
    MdbHandle* m_mdb;
    QString m_percorso;
    bool m_jet3;
    std::vector<ColonnaAccess> m_colonne;
    std::vector<MdbField> m_campi;
};

// The opened file: it owns the libmdb handle and the list of user table names, read once.
class ArchivioMdb : public SorgenteAccess {
  public:
    ArchivioMdb(MdbHandle* mdb, QString percorso) : m_mdb(mdb), m_percorso(std::move(percorso)) {
        // Only table entries of the catalog are read. A file without them cannot be imported.
        GPtrArray* catalogo = mdb_read_catalog(mdb, MDB_TABLE);
        if (!catalogo || mdb->num_catalog == 0) {
            // The handle is closed here because a throwing constructor does not reach the
            // destructor.
            mdb_close(mdb);
            throw illeggibile(m_percorso);
        }
        for (unsigned i = 0; i < mdb->num_catalog; ++i) {
            auto* voce = static_cast<MdbCatalogEntry*>(g_ptr_array_index(mdb->catalog, i));
            // System tables are left out, so tabelle() lists only the user's tables.
            if (voce->object_type == MDB_TABLE && mdb_is_user_table(voce))
                m_tabelle << QString::fromUtf8(voce->object_name);
        }
    }
    ~ArchivioMdb() override { mdb_close(m_mdb); }

    QString formato() const override {
        // Any version other than Jet 3 and Jet 4 is reported as ACE.
        switch (m_mdb->f->jet_version) {
            case MDB_VER_JET3:
                return QStringLiteral("Jet 3 (Access 97)");
            case MDB_VER_JET4:
                return QStringLiteral("Jet 4 (Access 2000-2003)");
            default:
                return QStringLiteral("ACE (Access 2007 e successivi)");
        }
    }

    QStringList tabelle() const override { return m_tabelle; }

    std::unique_ptr<TabellaAccess> apri(const QString& nome) override {
        // The UTF-8 copy is kept in a named variable so the pointer passed to libmdb stays valid
        // for the call.
        QByteArray utf8 = nome.toUtf8();
        MdbTableDef* tabella = mdb_read_table_by_name(m_mdb, utf8.data(), MDB_TABLE);
        // A name that is not a table of this file throws the same unreadable-file error as damage.
        if (!tabella) throw illeggibile(m_percorso);
        return std::make_unique<TabellaMdb>(tabella, m_percorso);
    }

  private:
    MdbHandle* m_mdb;
    QString m_percorso;
    QStringList m_tabelle;
};

}  // namespace

// The QFile checks run first so that a wrong, truncated, encrypted or protected file gets its own
// message before libmdb is involved.
std::unique_ptr<SorgenteAccess> apriArchivioAccess(const QString& percorso) {
    QFile file(percorso);
    if (!file.open(QIODevice::ReadOnly))
        throw ErroreLetturaAccess(
            QStringLiteral("IMPOSSIBILE APRIRE IL FILE %1: %2").arg(percorso, file.errorString()));
    // the header: a page type 0x00 0x01, then the format's name
    const QByteArray testa = file.read(0x20);
    // The file needs the full 32-byte header, the page-type bytes and one of the two format names
    // at offset 4.
    const bool access = testa.size() == 0x20 && testa.startsWith(QByteArray("\x00\x01\x00\x00", 4)) &&
                        (testa.mid(4, 15) == "Standard Jet DB" || testa.mid(4, 15) == "Standard ACE DB");
    if (!access)
        throw ErroreLetturaAccess(
            QStringLiteral("IL FILE %1 NON E' UN ARCHIVIO ACCESS (.mdb o .accdb): NON VIENE IMPORTATO.")
                .arg(nomeFile(percorso)));
    // A zero byte at offset 0x14 gives 2048-byte pages; any other value gives 4096.
    const qint64 pagina = testa.at(0x14) == 0 ? 2048 : 4096;
    // The file must hold at least two whole pages. For example, with 4096-byte pages a size of
    // 12288 passes, while 12000 or 4096 throws.
    if (file.size() < 2 * pagina || file.size() % pagina != 0) throw illeggibile(percorso);
    file.seek(0);
    // The protection flags are read from the first 0x100 bytes, and QFile is closed before libmdb
    // opens the file itself.
    const ProtezioneAccess protezione = leggiProtezioneAccess(file.read(0x100));
    file.close();
    // Encryption is checked before the password, so a file that is both reports the encryption.
    if (protezione.cifrato)
        throw ErroreLetturaAccess(
            QStringLiteral("IL FILE %1 E' CIFRATO: TOGLIERE LA CIFRATURA CON ACCESS E RIPETERE L'IMPORTAZIONE.")
                .arg(nomeFile(percorso)));
    if (protezione.password)
        throw ErroreLetturaAccess(
            QStringLiteral("IL FILE %1 E' PROTETTO DA PASSWORD: TOGLIERE LA PASSWORD CON ACCESS E RIPETERE "
                           "L'IMPORTAZIONE.")
                .arg(nomeFile(percorso)));
    // The path is passed in the local file-name encoding, which mdb_open expects as a C string.
    MdbHandle* mdb = mdb_open(QFile::encodeName(percorso).constData(), MDB_NOFLAGS);
    if (!mdb) throw illeggibile(percorso);
    return std::make_unique<ArchivioMdb>(mdb, percorso);
}
