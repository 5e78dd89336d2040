#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <span>

enum class FileConfig { Config, ConfigNew, ConfigPosta, PrintS, ProgFat, TestoDaAggiungere };
enum class TipoChiave { SiNo, Numero, Testo };

QString nomeFileConfig(FileConfig file);

struct Chiave {
    FileConfig file;
    const char* sezione;
    const char* nome;
    TipoChiave tipo;
    const char* consegnato;         // value written by a new installation
    const char* seManca = nullptr;  // read when missing or empty; nullptr: the rule of its type
};

// Typed handles, so each key is read as what it is.
struct ChiaveSiNo {
    Chiave chiave;
};
struct ChiaveNumero {
    Chiave chiave;
};
struct ChiaveTesto {
    Chiave chiave;
};

namespace chiavi {
#define CHIAVE_SE_MANCA(Tipo, Nome, File, Sezione, NomeChiave, Valore, SeManca) \
    inline constexpr Chiave##Tipo Nome{                                         \
        {FileConfig::File, Sezione, NomeChiave, TipoChiave::Tipo, Valore, SeManca}};
#define CHIAVE(Tipo, Nome, File, Sezione, NomeChiave, Valore) \
    CHIAVE_SE_MANCA(Tipo, Nome, File, Sezione, NomeChiave, Valore, nullptr)
#include "config/chiavi.def"
#undef CHIAVE
#undef CHIAVE_SE_MANCA
}  // namespace chiavi

// Every key of every file, in catalogue order.
std::span<const Chiave> catalogoChiavi();

// A colour written the old way, "&H" and blue-green-red hex digits
// ("&H404000" is dark cyan), as 0xRRGGBB; nothing for "0", empty or unreadable.
std::optional<quint32> coloreRgb(const QString& testo);

// "Val" of the old texts: the number its leading digits spell, 0 when none.
int valoreNumerico(const QString& testo);

// Settings are read from their file at the moment of use and written at once;
// nothing is cached. A missing or non-numeric value reads as 0, unless the
// catalogue gives the key a value of its own for missing.
class Impostazioni {
  public:
    using SegnalaErrore = std::function<void(const QString&)>;

    explicit Impostazioni(QString cartellaProgramma, SegnalaErrore segnala = {});

    const QString& cartellaProgramma() const { return m_cartella; }
    QString percorsoFile(FileConfig file) const;

    bool leggi(const ChiaveSiNo& k) const;
    int leggi(const ChiaveNumero& k) const;
    QString leggi(const ChiaveTesto& k) const;
    QString leggiTesto(const Chiave& k) const;

    bool scrivi(const ChiaveSiNo& k, bool valore) const;
    bool scrivi(const ChiaveNumero& k, int valore) const;
    bool scrivi(const ChiaveTesto& k, const QString& valore) const;
    bool scriviTesto(const Chiave& k, const QString& valore) const;

    // A new installation: every key of the catalogue that has no value yet
    // gets its delivered value; values already set are kept.
    bool completaConValoriConsegnati() const;
    // The files that exist but cannot be read, with a message each.
    QStringList fileIllegibili() const;

  private:
    QString m_cartella;
    SegnalaErrore m_segnala;
};
