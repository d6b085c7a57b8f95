// The regime table REGIME of one base (day pupil, boarder, half-boarder...). The regime with an
// empty long label is the default regime: protected, and what a student gets when his regime goes.
#pragma once
#include "model/eleves/ListeCodee.h"
#include "model/eleves/WinEleve.h"

#include <QtCore/QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

using TArticleRegime = TArticleListeCodee;
constexpr std::int32_t ModuleRegime = 82;

std::shared_ptr<const TDescriptionTable> DescriptionRegime();

class TNetRegime : public TNetListeCodee<TArticleRegime> {
public:
    // `slot`: the base slot whose HandlesRegime cell the table takes (-1: none).
    explicit TNetRegime(INetBaseTables& base, int slot = -1);
    ~TNetRegime() override;

    static std::unique_ptr<TNetRegime> CreerTable(INetBaseTables& base, const TypeVersion& version, int slot);

    // Runs TOrdreCreerRegimesParDefaut; its result is not looked at.
    void CreerArticlesParDefaut() override;

    std::uint32_t NombreRegimes() const { return Nombre(); }
    // Every regime in the order of that index, each current while the action runs (true stops the
    // walk, which then answers true); the cursor is kept.
    bool PourChaqueRegime(int numIndex, const std::function<bool()>& action);
    // The list emptied, then, in record order, the regimes that a student with a class holds as his
    // regime of the current year; their count.
    int ListerRegimesUtilises(std::vector<std::uint32_t>& liste);

private:
    TInscriptionSlot<TNetRegime> inscription_;
};

// The distinct values of that reference of the current year (regime, exit regime...) held by the students
// of the base that have a class, ascending.
std::vector<std::uint32_t> ReferencesAnneeCouranteDesElevesEnClasse(INetBaseTables& base,
                                                                    std::uint32_t TAnneeEleve::*champ);

// The dictionary keys of the standard regimes, in creation order.
inline constexpr const char* ClesRegimesStandard[] = {"WinRegimeExterne", "WinRegimeInterne",
                                                      "WinRegimeDemiPensionnaire"};

// The empty regime unless one exists; then, when the table holds that one record only, the standard
// regimes whose text no regime holds. Failures are gathered under (82, -1, 7).
class TOrdreCreerRegimesParDefaut : public TOrdreDBReseauModal {
public:
    TOrdreCreerRegimesParDefaut(TNetRegime& table, std::uint8_t mode);
    std::int32_t ModuleErreurs() const override { return ModuleRegime; }

protected:
    IResultat Traiter() override;

private:
    TNetRegime& table_;
};

extern THandlesTable<TNetRegime> HandlesRegime;
// The table of the current base slot; nullptr when that slot has none.
TNetRegime* RegimesBaseCourante();
// The table of that base (nullptr when it has none).
TNetRegime* TableRegime(INetBaseTables& base);

// On the current base slot; 0 is never a record; positions preserved; "" and 0 when absent.
bool RegimeExiste(std::uint32_t Numero);
std::uint32_t IdentDeRegime(std::uint32_t Numero);
std::uint32_t NumeroDeRegimeParIdent(std::uint32_t Ident);
std::uint32_t NumeroRegimeDIdent(std::uint32_t Ident);
// The empty regime (empty long label); 0 when none.
std::uint32_t NumeroDeRegimeParDefaut();
std::uint32_t NumeroRegimeVide();
void LibelleDeRegime(std::uint32_t Numero, QString& S);
void LibelleLongDeRegime(std::uint32_t Numero, QString& S);
void LibelleCourtDeRegime(std::uint32_t Numero, QString& S);
void CodeDeRegime(std::uint32_t Numero, QString& S);
void CodeGEPDeRegime(std::uint32_t Numero, QString& S);
// "%*sRegime N°%d inconnu" for an absent record.
void DumpRegime(std::uint32_t Numero, std::uint32_t Champs, const QString& Suffixe, QString& S,
                int Indentation);

// What the table answers the others by its name (default record, label, dump).
void EnregistrerServicesRegime();
