// The exit regime table REGIMESORTIE of one base: a code (the unique key) and a description. The exit
// regime with an empty code is the default one: protected, and what a student gets when his exit
// regime goes.
#pragma once
#include "model/eleves/ListeCodee.h"

#include <QtCore/QString>
#include <cstdint>
#include <memory>

struct TArticleRegimeSortie {
    std::uint32_t Ident;
    TypeChaineCourte3 Code; // unique key, letter case ignored; empty for the default record
    TypeChaineCourte255 Description;
};
static_assert(sizeof(TArticleRegimeSortie) == 524);

constexpr std::int32_t ModuleRegimeSortie = 83;

std::shared_ptr<const TDescriptionTable> DescriptionRegimeSortie();

class TNetRegimeSortie : public TNetTableEntite<TArticleRegimeSortie> {
public:
    explicit TNetRegimeSortie(INetBaseTables& base, int slot = -1);
    ~TNetRegimeSortie() override;

    static std::unique_ptr<TNetRegimeSortie> CreerTable(INetBaseTables& base, const TypeVersion& version,
                                                        int slot);

    // Runs TOrdreCreerRegimesSortieParDefaut; its result is not looked at.
    void CreerArticlesParDefaut() override;

    static void InitialiserArticleRegimeSortie(TArticleRegimeSortie& article);
    static std::uint32_t TailleArticlesRegimeSortie(std::uint32_t n) {
        return n * sizeof(TArticleRegimeSortie);
    }

    bool RegimeSortieExiste(std::uint32_t numero) const;
    // Current record searches; the found record becomes current.
    bool ChercherRegimeSortieParIdent(std::uint32_t ident);
    bool ChercherRegimeSortieParCode(const QString& code);
    bool ChercherRegimeSortieParDefaut();
    // The current record has an empty code.
    bool EstRegimeSortieParDefaut();
    // 0 when absent; position preserved.
    std::uint32_t NumeroRegimeSortieVide();
    std::uint32_t IdentDeRegimeSortie(std::uint32_t numero) const;
    std::uint32_t NumeroRegimeSortieDIdent(std::uint32_t ident) const;

    QString CodeRegimeSortieCourant() { return Courant().Code.VersChaine(); }
    QString DescriptionRegimeSortieCourant() { return Courant().Description.VersChaine(); }
    // The code, " - " and the description; the code alone when the description is empty.
    QString LibelleRegimeSortieCourant();
    // "" when absent.
    QString CodeDeRegimeSortie(std::uint32_t numero) const;
    QString DescriptionDeRegimeSortie(std::uint32_t numero) const;
    QString LibelleDeRegimeSortie(std::uint32_t numero) const;
    // The descriptions in code order (the default record first), with their numbers.
    TElementsListe RemplirListe() const;

    // "RegimeSortie" right-aligned in `indentation`, " :" and the fields asked (0 N°, 1 Ident, 2 Code,
    // 3 Description), then the suffix.
    QString DumpRegimeSortieCourant(std::uint32_t champs, const QString& suffixe, int indentation);
    QString DumpDeRegimeSortie(std::uint32_t numero, std::uint32_t champs, const QString& suffixe,
                               int indentation);

    // Every exit regime in the order of that index, each current while the action runs (true stops the
    // walk, which then answers true); the cursor is kept.
    bool PourChaqueRegimeSortie(int numIndex, const std::function<bool()>& action);
    // The list emptied, then, in record order, the exit regimes that a student with a class holds for
    // the current year; their count.
    int ListerRegimesSortieUtilises(std::vector<std::uint32_t>& liste);

    // Usage elements of the current record: 0 the default record, 1 a student (registered test).
    std::uint32_t UtilisationsRegimeSortie(std::uint32_t verifications);
    bool EstRegimeSortieUtilise() { return UtilisationsRegimeSortie(1) != 0; }

    // The generic orders; `forcer`: the default record may be deleted.
    std::shared_ptr<const TReglesOrdresTable> Regles(bool forcer = false) const;
    TOrdresTable<TArticleRegimeSortie> Ordres(bool forcer = false) {
        return TOrdresTable<TArticleRegimeSortie>(*this, Regles(forcer));
    }

    // Wrappers (mode 0), as those of the coded lists.
    bool CreerRegimeSortieSurModele(const TArticleRegimeSortie& modele, IResultatParCode& Resultat);
    // Code cut to 3 characters, description to 255.
    bool CreerRegimeSortie(const QString& code, const QString& description, IResultatParCode& Resultat);
    bool SupprimerRegimeSortie(bool forcerSiParDefaut, IResultatParCode& Resultat);
    bool ModifierCodeRegimeSortieCourant(const QString& code, IResultatParCode& Resultat);
    bool ModifierDescriptionRegimeSortieCourant(const QString& description, IResultatParCode& Resultat);

private:
    TInscriptionSlot<TNetRegimeSortie> inscription_;
    mutable std::shared_ptr<const TReglesOrdresTable> regles_[2];
};

// The exit regime with an empty code and description, unless one with an empty code exists.
class TOrdreCreerRegimesSortieParDefaut : public TOrdreDBReseauModal {
public:
    TOrdreCreerRegimesSortieParDefaut(TNetRegimeSortie& table, std::uint8_t mode);
    std::int32_t ModuleErreurs() const override { return ModuleRegimeSortie; }

protected:
    IResultat Traiter() override;

private:
    TNetRegimeSortie& table_;
};

extern THandlesTable<TNetRegimeSortie> HandlesRegimeSortie;
TNetRegimeSortie* RegimesSortieBaseCourante();
TNetRegimeSortie* TableRegimeSortie(INetBaseTables& base);

// On the current base slot; 0 is never a record; positions preserved; "" and 0 when absent.
bool RegimeSortieExiste(std::uint32_t Numero);
std::uint32_t IdentDeRegimeSortie(std::uint32_t Numero);
std::uint32_t NumeroDeRegimeSortieParIdent(std::uint32_t Ident);
// The exit regime with the empty code; 0 when none.
std::uint32_t NumeroDeRegimeSortieParDefaut();
std::uint32_t NumeroRegimeSortieVide();
void CodeDeRegimeSortie(std::uint32_t Numero, QString& S);
void DescriptionDeRegimeSortie(std::uint32_t Numero, QString& S);
void LibelleDeRegimeSortie(std::uint32_t Numero, QString& S);
void DumpRegimeSortie(std::uint32_t Numero, std::uint32_t Champs, const QString& Suffixe, QString& S,
                      int Indentation);

void EnregistrerServicesRegimeSortie();
