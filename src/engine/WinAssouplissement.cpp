#include "engine/WinAssouplissement.h"

#include "database/BasesOuvertes.h"
#include "database/NetBase.h"
#include "database/WinNetBase.h"
#include "engine/ContraintesCours.h"
#include "engine/ContraintesDemiJournees.h"
#include "engine/OrdresZEF_Assouplissement.h"
#include "engine/WinDiagnostic.h"
#include "engine/WinGestionViolation.h"
#include "engine/WinPiloteOptimisation.h"
#include "engine/WinValeursPlacesAssouplies.h"
#include "model/ecole/InfosBase.h"
#include "model/ecole/StockageInfosBase.h"
#include "model/ecole/WinClasse.h"
#include "model/ecole/WinProfesseur.h"
#include "model/ressources/ChargesPonderees.h"
#include "model/ressources/WinContrainteMatiereClasse.h"
#include "model/ressources/WinPartieDeClasse.h"
#include "model/ressources/WinRelationAssouplissementMatiereRessource.h"
#include "model/ressources/WinSalle.h"

#include <QtEndian>

#include <algorithm>
#include <bit>
#include <cstring>

namespace winassouplissement {

constexpr int NbJoursEntree = 7;

std::int8_t Signe(std::uint8_t b) {
    return std::int8_t(b);
}
// Signed-byte arithmetic, as the margins are kept.
std::int8_t Octet(int v) {
    return std::int8_t(std::uint8_t(v & 0xFF));
}

// The key with a class part replaced by its class; false when the part does not exist.
bool CleDeClasse(const TypeCleViolation& Cle, TypeCleViolation& Resultat) {
    Resultat = Cle;
    if (TypeGenreRessource(Cle.GenreRessource & 0xFF) != TypeGenreRessource::PartieDivision) return true;
    const std::uint32_t classe = ClasseDePartieDeClasse(Cle.Ressource);
    if (classe == 0) return false;
    Resultat.GenreRessource = std::uint32_t(TypeGenreRessource::Classe);
    Resultat.Ressource = classe;
    return true;
}

bool LireProfesseur(std::uint32_t Numero, TArticleProfesseur& P) {
    TNetProfesseur* t = ProfesseursBaseCourante();
    return t != nullptr && t->LireArticle(Numero, P);
}
bool LireClasse(std::uint32_t Numero, TArticleClasse& C) {
    TNetClasse* t = ClassesBaseCourante();
    return t != nullptr && t->LireArticle(Numero, C);
}

std::unique_ptr<TJeuDAssouplissements>& Jeu() {
    static std::unique_ptr<TJeuDAssouplissements> jeu;
    return jeu;
}

constexpr std::uint8_t Bit(TypeGenreRessource g) {
    return std::uint8_t(1u << std::uint8_t(g));
}
constexpr std::uint8_t Prof = Bit(TypeGenreRessource::Professeur);
constexpr std::uint8_t Classes = Bit(TypeGenreRessource::Classe) | Bit(TypeGenreRessource::PartieDivision);

bool Rencontre(const TDomaine& a, const TDomaine& b) {
    return TDomaine::NombreSemaines(InterSemainesValides(a, b)) != 0;
}

// A change of a relaxation goes through its order on the current base (recorded as a change of the
// base); before any base is opened the set alone is changed.
template <class Ordre, class Direct, class... Args>
void Executer(TAssouplissement& A, Direct direct, Args... args) {
    if (NetBaseCourante() == nullptr) {
        direct();
        return;
    }
    ExecuterEtLiberer(std::make_unique<Ordre>(A, args...));
}

} // namespace winassouplissement

using namespace winassouplissement;

// ---- TAssouplissement ----

TAssouplissement::TAssouplissement(TypeDiagnostic Diagnostic_, const TDomaine& Domaine_, std::uint8_t Ressources_)
    : Diagnostic(Diagnostic_), Ressources(Ressources_), Domaine(Domaine_) {}

void TAssouplissement::EcrireParametres(TypeParametresAssouplissement& Parametres) const {
    Parametres.fill(0);
}

void TAssouplissement::Evaluer(const TypeCleViolation&, const TypeDetailViolation& Entree,
                               TypeEvaluationAssouplissement& Resultat) const {
    Resultat.Marges[0] = Signe(Entree[0]);
    Resultat.Autorise = Signe(Entree[0]) <= 0;
}

bool TAssouplissement::AppliquerSeuil(TypeEvaluationAssouplissement& Resultat) const {
    Resultat.Autorise = true;
    return true;
}

bool TAssouplissement::Concerne(const TypeCleViolation&) const {
    return true;
}

bool DansTolerance(TypeDiagnostic Genre, const TypeParametresAssouplissement& Etat,
                   const TypeEvaluationAssouplissement& Tolere) {
    const int g = Genre & 0x7F;
    const auto dans = [&](int n) {
        for (int i = 1; i <= n; ++i)
            if (Signe(Etat[std::size_t(i)]) > Tolere.Marges[std::size_t(i - 1)]) return false;
        return true;
    };
    if ((g >= 4 && g <= 11) || (g >= 15 && g <= 19) || (g >= 21 && g <= 28) || (g >= 33 && g <= 36)) return dans(1);
    if (g == 12 || g == 54) return dans(2);
    if (g == 13) return dans(4);
    return true;
}

bool TAssouplissement::AutoriserDansValeurs(int Semaine, std::uint32_t Place, int& Quantite, const TViolable& Violable,
                                            bool Avec, const TDomaine* Tolerees,
                                            const TypeEvaluationAssouplissement* Evaluations) const {
    if (!Avec || Violable.ValeursAssouplies == nullptr || Tolerees == nullptr || Evaluations == nullptr ||
        Semaine < 1 || Semaine > 52 || !TDomaine::Contient(Semaine, *Tolerees))
        return false;
    const int depassement = Violable.ValeursAssouplies->Cout(Semaine, Place);
    return MargeDisponible(depassement, Evaluations[Semaine - 1], Quantite);
}

bool TAssouplissement::PlusFortQueTolere(const TypeParametresAssouplissement& Etat, const TDomaine& Domaine,
                                         const TDomaine& Tolerees,
                                         const TypeEvaluationAssouplissement* Evaluations) const {
    if (Evaluations == nullptr) return true;
    const std::uint64_t w =
        MotDomaine(Domaine) & MotDomaine(Tolerees) & MotDomaine(this->Domaine) & MotMasqueDomaine;
    for (std::uint64_t m = w; m != 0; m &= m - 1)
        if (DansTolerance(Diagnostic, Etat, Evaluations[std::countr_zero(m) - 1])) return false;
    return true;
}

bool TAssouplissement::MargeDisponible(int Valeur, const TypeEvaluationAssouplissement& Evaluation,
                                       int& Quantite) const {
    const int m = Evaluation.Marges[0];
    if (m < Valeur) return false;
    Quantite = m - Valeur + 1;
    return true;
}

void TAssouplissement::EvaluerAvecSeuil(const TypeCleViolation& Cle, const TypeDetailViolation& Entree,
                                        TypeEvaluationAssouplissement& Resultat) const {
    Evaluer(Cle, Entree, Resultat);
    if (Actif) AppliquerSeuil(Resultat);
}

bool TAssouplissement::AccepteEtat(const TypeParametresAssouplissement& Etat) const {
    TypeEvaluationAssouplissement e{};
    std::memcpy(&e, Etat.data(), sizeof e);
    e.Autorise = Etat[0] != 0;
    if (Actif) AppliquerSeuil(e);
    return e.Autorise;
}

void TAssouplissement::AffecterActif(bool Valeur) {
    if (Actif != Valeur)
        Executer<TOrdreAssouplissementSetActif>(*this, [&] { Actif = Valeur; }, Valeur);
    if (!Actif) return;
    if (NbViolationsAutoriseesParRessource == 0)
        Executer<TOrdreAssouplissementSetNbViolationsAutoriseesParRessource>(
            *this, [&] { NbViolationsAutoriseesParRessource = 1; }, std::uint8_t(1));
    AppliquerValeursStandards(false);
}

void TAssouplissement::AffecterNbViolationsAutorisees(std::uint8_t Nb) {
    if (Nb == NbViolationsAutoriseesParRessource) return;
    if (Nb == 0 && Actif) Executer<TOrdreAssouplissementSetActif>(*this, [&] { Actif = false; }, false);
    Executer<TOrdreAssouplissementSetNbViolationsAutoriseesParRessource>(
        *this, [&] { NbViolationsAutoriseesParRessource = Nb; }, Nb);
}

void TAssouplissement::AffecterSeuilsParOrdre(std::int8_t Seuil, std::int8_t Seuil2) {
    Executer<TOrdreAssouplissementSetSeuilPlus>(*this, [&] { AffecterSeuils(Seuil, Seuil2); }, Seuil, Seuil2);
}

std::uint8_t TAssouplissement::GenrePrincipal() const {
    for (std::uint8_t g = 0; g < 8; ++g)
        if ((Ressources & (1u << g)) != 0) return g;
    return 1;
}

// ---- Pseudo relaxations ----

bool TPseudoAssouplissement::AppliquerSeuil(TypeEvaluationAssouplissement& Resultat) const {
    Resultat.Autorise = Resultat.Marges[0] < 1;
    return Resultat.Autorise;
}

void TPseudoAssouplissementPicOccupation::Evaluer(const TypeCleViolation& Cle, const TypeDetailViolation& Entree,
                                                  TypeEvaluationAssouplissement& Resultat) const {
    std::int32_t n = 0;
    TArticleSalle s{};
    if (TNetSalle* t = SallesBaseCourante(); t != nullptr && t->LireArticle(Cle.Ressource, s))
        n = std::int32_t(s.NombreDOccurences);
    Resultat.Marges[0] = Octet(Signe(Entree[0]) - n);
    Resultat.Autorise = Resultat.Marges[0] < 1;
}

// ---- One threshold ----

void TAssouplissementSeuilSimple::LireParametres(const TypeParametresAssouplissement& Parametres) {
    Seuil = Signe(Parametres[0]);
}
void TAssouplissementSeuilSimple::EcrireParametres(TypeParametresAssouplissement& Parametres) const {
    Parametres.fill(0);
    Parametres[0] = std::uint8_t(Seuil);
}
void TAssouplissementSeuilSimple::AppliquerValeursStandards(bool Forcer) {
    if (Forcer || Seuil == 0) AffecterSeuilsParOrdre(1, 0);
}
bool TAssouplissementSeuilSimple::AutoriserDansValeurs(int Semaine, std::uint32_t Place, int& Quantite,
                                                       const TViolable& Violable, bool Avec, const TDomaine* Tolerees,
                                                       const TypeEvaluationAssouplissement* Evaluations) const {
    if (TAssouplissement::AutoriserDansValeurs(Semaine, Place, Quantite, Violable, Avec, Tolerees, Evaluations))
        return true;
    if (Violable.ValeursAssouplies == nullptr || Semaine < 1 || Semaine > 52) return false;
    const int depassement = Violable.ValeursAssouplies->Cout(Semaine, Place);
    if (Seuil < depassement) return false;
    Quantite = Seuil - depassement + 1;
    return true;
}

bool TAssouplissementPoidsPedagogiques::AutoriserDansValeurs(int Semaine, std::uint32_t Place, int& Quantite,
                                                             const TViolable& Violable, bool Avec,
                                                             const TDomaine* Tolerees,
                                                             const TypeEvaluationAssouplissement* Evaluations) const {
    if (TAssouplissementSeuilSimple::AutoriserDansValeurs(Semaine, Place, Quantite, Violable, Avec, Tolerees,
                                                          Evaluations))
        return true;
    const auto* indirecte = dynamic_cast<const TContrainteIndirecte*>(Violable.Contrainte());
    if (indirecte == nullptr || Semaine < 1 || Semaine > 52) return false;
    std::int64_t somme = 0;
    for (int i = 0; const TValeursIntermediaires* v = indirecte->Intermediaire(i); ++i)
        if (Place < v->NombreDePlaces()) somme += v->Cout(Semaine, Place);
    if (Seuil < somme) return false;
    Quantite = 1;
    return true;
}

bool TAssouplissementSeuilSimple::AppliquerSeuil(TypeEvaluationAssouplissement& Resultat) const {
    Resultat.Marges[0] = Octet(Resultat.Marges[0] - Seuil);
    Resultat.Autorise = Resultat.Marges[0] <= 0;
    return Resultat.Autorise;
}

void TAssouplissementMaxHoraireRessource::Evaluer(const TypeCleViolation& Cle0, const TypeDetailViolation& Entree,
                                                  TypeEvaluationAssouplissement& Resultat) const {
    TypeCleViolation Cle;
    Resultat.Marges[0] = Signe(Entree[0]);
    std::int32_t j = 0, m = 0, a = 0;
    if (CleDeClasse(Cle0, Cle)) {
        const auto genre = TypeGenreRessource(Cle.GenreRessource & 0xFF);
        if (TArticleProfesseur p{}; genre == TypeGenreRessource::Professeur && LireProfesseur(Cle.Ressource, p)) {
            j = std::int32_t(p.MaxHeuresParJour), m = std::int32_t(p.MaxHeuresMatin), a = std::int32_t(p.MaxHeuresApresMidi);
        } else if (TArticleClasse c{}; genre == TypeGenreRessource::Classe && LireClasse(Cle.Ressource, c)) {
            j = std::int32_t(c.MaxHeuresParJour), m = std::int32_t(c.MaxHeuresMatin), a = std::int32_t(c.MaxHeuresApresMidi);
        }
    }
    switch (Cle0.Portee) {
    case 1: Resultat.Marges[0] = Octet(Resultat.Marges[0] - m); break;
    case 2: Resultat.Marges[0] = Octet(Resultat.Marges[0] - a); break;
    case 3: Resultat.Marges[0] = Octet(Resultat.Marges[0] - (m + a)); break;
    case 4: Resultat.Marges[0] = Octet(Resultat.Marges[0] - j); break;
    default: break;
    }
    Resultat.Autorise = Resultat.Marges[0] < 1;
}

void TAssouplissementPoidsPedagogiques::Evaluer(const TypeCleViolation& Cle, const TypeDetailViolation& Entree,
                                                TypeEvaluationAssouplissement& Resultat) const {
    const TypeInfosBase& infos = InfosBaseCourante();
    const auto h = std::int32_t(PlacesParHeurePoids(infos));
    const TypeInfoPoids& p = infos.InfoPoids;
    Resultat.Marges[0] = Signe(Entree[0]);
    switch (Cle.Portee) {
    case 1: Resultat.Marges[0] = Octet(Resultat.Marges[0] - h * p.PoidsMatin); break;
    case 2: Resultat.Marges[0] = Octet(Resultat.Marges[0] - h * p.PoidsApMidi); break;
    case 3: Resultat.Marges[0] = Octet(Resultat.Marges[0] - (p.PoidsMatin + p.PoidsApMidi) * h); break;
    case 4: Resultat.Marges[0] = Octet(Resultat.Marges[0] - h * p.PoidsJournee); break;
    default: break;
    }
    Resultat.Autorise = Resultat.Marges[0] < 1;
}

namespace winassouplissement {
bool EstGenreCoupleMatieres(std::uint8_t d) {
    return (d >= DiagSuccessionMatiere && d <= DiagMatieresIncompatiblesDeuxJours) ||
           (d >= DiagMaximumHoraireMatiereJourneeAB && d <= DiagMaximumHoraireMatiereMatinOuSoirQ);
}
bool LireCouple(std::uint32_t Numero, TArticleContrainteMatiereClasse& C) {
    TNetContrainteMatiereClasse* t = ContraintesMatiereClasseBaseCourante();
    return t != nullptr && t->LireArticle(Numero, C);
}
} // namespace winassouplissement

void TAssouplissementMatieres::Evaluer(const TypeCleViolation& Cle, const TypeDetailViolation& Entree,
                                       TypeEvaluationAssouplissement& Resultat) const {
    const std::uint8_t d = std::uint8_t(Cle.Diagnostic & 0xFF);
    Resultat.Marges[0] = Signe(Entree[0]);
    if (d >= DiagMatieresIncompatiblesJournee && d <= DiagMatieresIncompatiblesDeuxJours) {
        Resultat.Marges[0] = Octet(Signe(Entree[0]) - 1);
    } else if (d >= DiagMaximumHoraireMatiereJourneeAB && d <= DiagMaximumHoraireMatiereMatinOuSoirQ) {
        TArticleContrainteMatiereClasse c{};
        const std::int32_t max = LireCouple(Cle.Source, c) ? std::int32_t(c.MaxHeures) : 0;
        Resultat.Marges[0] = Octet(Signe(Entree[0]) - max);
    }
    Resultat.Autorise = Resultat.Marges[0] <= 0;
}

bool TAssouplissementMatieres::Concerne(const TypeCleViolation& Cle0) const {
    const std::uint8_t d = std::uint8_t(Cle0.Diagnostic & 0xFF);
    if (!EstGenreCoupleMatieres(d)) return true;
    TypeCleViolation Cle;
    if (!CleDeClasse(Cle0, Cle)) return false;
    TArticleContrainteMatiereClasse c{};
    if (!LireCouple(Cle0.Source, c)) return false;
    const auto& existe = ServicesAssouplissement().ExisteRelationAssouplissement;
    if (!existe) return false;
    const auto diag = TypeDiagnostic(d);
    return existe(diag, TypeGenreRessource::Classe, Cle.Ressource, c.Matiere1) &&
           existe(diag, TypeGenreRessource::Classe, Cle.Ressource, c.Matiere2);
}

// ---- Guaranteed free time of teachers ----

void TAssouplissementPLG::Evaluer(const TypeCleViolation& Cle, const TypeDetailViolation& Entree,
                                  TypeEvaluationAssouplissement& Resultat) const {
    Resultat = TypeEvaluationAssouplissement{};
    Resultat.Marges[0] = Signe(Entree[0]);
    TArticleProfesseur p{};
    const bool lu = LireProfesseur(Cle.Ressource, p);
    Resultat.Marges[0] = lu ? Octet(std::int32_t(p.JoursLibresGarantis)) : 0;
    Resultat.Marges[1] = lu ? Octet(std::int32_t(p.DemiJoursLibresGarantis)) : 0;
    const TypeInfosBase& infos = InfosBaseCourante();
    const int nbJours = std::min<int>(int(infos.JoursParSemaine), NbJoursEntree);
    std::array<bool, NbJoursEntree> utilise{};
    auto libre = [&](int d) { return Entree[3 * d] == 0 && Entree[3 * d + 1] == 0 && Entree[3 * d + 2] == 0; };
    for (int k = 0; k <= 2 && Resultat.Marges[0] > 0; ++k) {
        for (int d = 0; d < nbJours; ++d) {
            const int j = int(!DemiJourLibre(infos, 0, d)) + int(!DemiJourLibre(infos, 1, d));
            if (j == k && (infos.JourneesIgnorees & (1u << d)) == 0 && libre(d)) {
                Resultat.Marges[0] = Octet(Resultat.Marges[0] - 1);
                utilise[std::size_t(d)] = true;
            }
            if (Resultat.Marges[0] <= 0) break;
        }
    }
    for (int d = 0; d < nbJours; ++d) {
        if (utilise[std::size_t(d)]) continue;
        const bool matin = !DemiJourLibre(infos, 0, d) && Entree[3 * d] == 0;
        const bool apresMidi = !DemiJourLibre(infos, 1, d) && Entree[3 * d + 2] == 0;
        Resultat.Marges[1] = Octet(Resultat.Marges[1] - int(matin) - int(apresMidi));
        if (matin && apresMidi && Entree[3 * d + 1] > 0) Resultat.Marges[1] = Octet(Resultat.Marges[1] + 1);
    }
    Resultat.Autorise = Resultat.Marges[0] <= 0 && Resultat.Marges[1] <= 0;
}

bool TAssouplissementPLG::AppliquerSeuil(TypeEvaluationAssouplissement& Resultat) const {
    for (int i = 0; i < Seuil; ++i) {
        if (Resultat.Marges[0] > 0) {
            Resultat.Marges[0] = Octet(Resultat.Marges[0] - 1);
            Resultat.Marges[1] = Octet(Resultat.Marges[1] + 1);
        } else {
            Resultat.Marges[1] = Octet(Resultat.Marges[1] - 1);
        }
    }
    Resultat.Autorise = Resultat.Marges[0] <= 0 && Resultat.Marges[1] <= 0;
    return Resultat.Autorise;
}

// ---- Guaranteed shortened days ----

void TAssouplissementJEG::Evaluer(const TypeCleViolation& Cle0, const TypeDetailViolation& Entree,
                                  TypeEvaluationAssouplissement& Resultat) const {
    Resultat = TypeEvaluationAssouplissement{};
    std::uint32_t tot = 0, hTot = 0, tard = 0, hTard = 0;
    TypeCleViolation Cle;
    if (CleDeClasse(Cle0, Cle)) {
        const auto genre = TypeGenreRessource(Cle.GenreRessource & 0xFF);
        if (TArticleProfesseur p{}; genre == TypeGenreRessource::Professeur && LireProfesseur(Cle.Ressource, p)) {
            tot = p.JoursEcourtesMatin, hTot = p.HeuresEcourteesMatin;
            tard = p.JoursEcourtesApresMidi, hTard = p.HeuresEcourteesApresMidi;
        } else if (TArticleClasse c{}; genre == TypeGenreRessource::Classe && LireClasse(Cle.Ressource, c)) {
            tot = c.JoursEcourtesMatin, hTot = c.HeuresEcourteesMatin;
            tard = c.JoursEcourtesApresMidi, hTard = c.HeuresEcourteesApresMidi;
        }
    }
    Resultat.Marges[0] = tot != 0 && hTot != 0 ? Octet(std::int32_t(tot)) : 0;
    Resultat.Marges[1] = tard != 0 && hTard != 0 ? Octet(std::int32_t(tard)) : 0;
    const int nbJours = std::min<int>(int(InfosBaseCourante().JoursParSemaine), NbJoursEntree);
    for (int d = 0; d < nbJours; ++d) {
        if (Entree[2 * d] == 0) Resultat.Marges[0] = Octet(Resultat.Marges[0] - 1);
        if (Entree[2 * d + 1] == 0) Resultat.Marges[1] = Octet(Resultat.Marges[1] - 1);
    }
    Resultat.Autorise = Resultat.Marges[0] <= 0 && Resultat.Marges[1] <= 0;
}

bool TAssouplissementJEG::AppliquerSeuil(TypeEvaluationAssouplissement& Resultat) const {
    auto& m1 = Resultat.Marges[0];
    auto& m2 = Resultat.Marges[1];
    if (m1 > 0 || m2 > 0) {
        for (int i = 0; i < Seuil; ++i) {
            if (m2 >= m1) {
                if (m2 >= 1) m2 = Octet(m2 - 1);
            } else {
                m1 = Octet(m1 - 1);
            }
        }
    }
    Resultat.Autorise = m1 <= 0 && m2 <= 0;
    return Resultat.Autorise;
}

// ---- Worked half-days ----

void TAssouplissementDJT::LireParametres(const TypeParametresAssouplissement& Parametres) {
    SeuilMatins = Signe(Parametres[0]);
    SeuilApresMidis = Signe(Parametres[1]);
}
void TAssouplissementDJT::EcrireParametres(TypeParametresAssouplissement& Parametres) const {
    Parametres.fill(0);
    Parametres[0] = std::uint8_t(SeuilMatins);
    Parametres[1] = std::uint8_t(SeuilApresMidis);
}
void TAssouplissementDJT::AppliquerValeursStandards(bool Forcer) {
    if (Forcer || (SeuilMatins == 0 && SeuilApresMidis == 0)) AffecterSeuilsParOrdre(1, 1);
}

void TAssouplissementDJT::Evaluer(const TypeCleViolation& Cle0, const TypeDetailViolation& Entree,
                                  TypeEvaluationAssouplissement& Resultat) const {
    Resultat = TypeEvaluationAssouplissement{};
    int matins = 0, apresMidis = 0, midis = 0, pleines = 0;
    for (int d = 0; d < NbJoursEntree; ++d) {
        const std::uint8_t m = Entree[3 * d], mi = Entree[3 * d + 1], a = Entree[3 * d + 2];
        matins += m > 0;
        apresMidis += a > 0;
        midis += m == 0 && a == 0 && mi > 0;
        pleines += m > 0 && a > 0;
    }
    std::int32_t lm = 0, la = 0;
    bool td = false;
    TypeCleViolation Cle;
    if (CleDeClasse(Cle0, Cle)) {
        const auto genre = TypeGenreRessource(Cle.GenreRessource & 0xFF);
        if (TArticleProfesseur p{}; genre == TypeGenreRessource::Professeur && LireProfesseur(Cle.Ressource, p)) {
            lm = std::int32_t(p.MaxMatinsTravailles), la = std::int32_t(p.MaxApresMidisTravailles);
            td = p.TravailEnDemiJournee;
        } else if (TArticleClasse c{}; genre == TypeGenreRessource::Classe && LireClasse(Cle.Ressource, c)) {
            lm = std::int32_t(c.MaxMatinsTravailles), la = std::int32_t(c.MaxApresMidisTravailles);
            td = c.TravailEnDemiJournee;
        }
    }
    auto& M = Resultat.Marges;
    M[0] = Octet(matins - lm);
    if (M[0] > 0 && lm == 8) M[0] = 0;
    M[1] = Octet(apresMidis - la);
    if (M[1] > 0 && la == 8) M[1] = 0;
    M[2] = Octet(matins + apresMidis + midis - lm - la);
    M[3] = td ? Octet(pleines) : 0;
    Resultat.Autorise = M[0] <= 0 && M[1] <= 0 && M[2] <= 0 && M[3] <= 0;
}

bool TAssouplissementDJT::AppliquerSeuil(TypeEvaluationAssouplissement& Resultat) const {
    auto& M = Resultat.Marges;
    M[0] = Octet(M[0] - SeuilMatins);
    M[1] = Octet(M[1] - SeuilApresMidis);
    M[2] = Octet(M[2] - (SeuilMatins + SeuilApresMidis));
    M[3] = Octet(M[3] - std::max(SeuilMatins, SeuilApresMidis));
    Resultat.Autorise = M[0] <= 0 && M[1] <= 0 && M[2] <= 0 && M[3] <= 0;
    return Resultat.Autorise;
}

// ---- TJeuDAssouplissements ----

int TJeuDAssouplissements::NombreAssouplissementsReels() const {
    for (std::size_t i = 0; i < liste_.size(); ++i)
        if (dynamic_cast<const TPseudoAssouplissement*>(liste_[i].get()) != nullptr) return int(i);
    return int(liste_.size());
}

TAssouplissement* TJeuDAssouplissements::Assouplissement(int Index) const {
    return Index >= 0 && Index < Nombre() ? liste_[std::size_t(Index)].get() : nullptr;
}

void TJeuDAssouplissements::Ajouter(std::unique_ptr<TAssouplissement> A) {
    liste_.push_back(std::move(A));
}

TAssouplissement* TJeuDAssouplissements::Chercher(TypeDiagnostic Diagnostic, std::uint8_t Genre,
                                                  const TDomaine& Domaine) const {
    if (Genre > 7) return nullptr;
    for (const auto& a : liste_)
        if (a->Diagnostic == Diagnostic && (a->Ressources & (1u << Genre)) != 0 && Rencontre(a->Domaine, Domaine))
            return a.get();
    return nullptr;
}

TAssouplissement* TJeuDAssouplissements::AssouplissementDe(const TypeCleViolation& Cle, const TDomaine& Domaine) const {
    return Chercher(TypeDiagnostic(Cle.Diagnostic & 0xFF), std::uint8_t(Cle.GenreRessource & 0xFF), Domaine);
}

TAssouplissement* TJeuDAssouplissements::AssouplissementDe(const TArticleViolation& V) const {
    return AssouplissementDe(V.Cle, V.DomaineViole);
}

void TJeuDAssouplissements::AppliquerValeursStandards() {
    const int reels = NombreAssouplissementsReels();
    for (int i = 0; i < Nombre(); ++i) {
        TAssouplissement* a = liste_[std::size_t(i)].get();
        if (i < reels) {
            a->AppliquerValeursStandards(true);
            a->NbViolationsAutoriseesParRessource = 1;
        } else {
            a->NbViolationsAutoriseesParRessource = 0;
        }
    }
}

// Entry: week set (TailleDomaine bytes), resource kind, kind, Actif, quota, 5 parameter bytes.
void TJeuDAssouplissements::LireEntree(const std::uint8_t* e, int TailleDomaine, TypeDiagnostic Diagnostic) {
    TDomaine d{};
    std::memcpy(d.Octets, e, std::size_t(TailleDomaine));
    TAssouplissement* a = Chercher(Diagnostic, e[TailleDomaine], d);
    if (a == nullptr) return;
    a->Actif = e[TailleDomaine + 2] != 0;
    a->NbViolationsAutoriseesParRessource = e[TailleDomaine + 3];
    TypeParametresAssouplissement p{};
    std::memcpy(p.data(), e + TailleDomaine + 4, p.size());
    a->LireParametres(p);
}

void TJeuDAssouplissements::LireBloc(const QByteArray& Bloc) {
    if (Bloc.size() < 208) return;
    const auto* b = reinterpret_cast<const std::uint8_t*>(Bloc.constData());
    for (int i = 0; i < NombreAssouplissementsReels() && i < 12; ++i)
        LireEntree(b + 17 * i, 8, TypeDiagnostic(b[17 * i + 9]));
}

void TJeuDAssouplissements::LireBloc196(const QByteArray& Bloc, bool AncienGenre) {
    if (Bloc.size() < 196) return;
    const auto* b = reinterpret_cast<const std::uint8_t*>(Bloc.constData());
    for (int i = 0; i < NombreAssouplissementsReels() && 16 * (i + 1) <= 192; ++i) {
        const std::uint8_t* e = b + 16 * i;
        TypeDiagnostic d = AncienGenre ? DiagnosticDAncienGenre(e[8]) : TypeDiagnostic(e[8]);
        if (!AncienGenre && d == DiagReutilisable) d = DiagOccupe;
        LireEntree(e, 7, d);
    }
}

void TJeuDAssouplissements::LireBloc133(const QByteArray& Bloc) {
    if (Bloc.size() < 133) return;
    const auto* b = reinterpret_cast<const std::uint8_t*>(Bloc.constData()) + 1;
    for (int i = 0; i < NombreAssouplissementsReels() && i < 8; ++i)
        LireEntree(b + 16 * i, 7, DiagnosticDAncienGenre(b[16 * i + 8]));
}

QByteArray TJeuDAssouplissements::EcrireBloc(std::uint32_t MaxContraintes) const {
    QByteArray bloc(208, '\0');
    auto* b = reinterpret_cast<std::uint8_t*>(bloc.data());
    qToLittleEndian(MaxContraintes, b + 204);
    for (int i = 0; i < NombreAssouplissementsReels() && i < 12; ++i) {
        const TAssouplissement* a = liste_[std::size_t(i)].get();
        std::uint8_t* e = b + 17 * i;
        std::memcpy(e, a->Domaine.Octets, 8);
        std::uint8_t genre = 0;
        while (genre < 4 && (a->Ressources & (1u << genre)) == 0)
            ++genre;
        e[8] = genre;
        e[9] = a->Diagnostic;
        e[10] = a->Actif ? 1 : 0;
        e[11] = a->NbViolationsAutoriseesParRessource;
        TypeParametresAssouplissement p{};
        a->EcrireParametres(p);
        std::memcpy(e + 12, p.data(), p.size());
    }
    return bloc;
}

TJeuDAssouplissements* G_Assouplissements() {
    return Jeu().get();
}

void CreerAssouplissementsStandards() {
    auto jeu = std::make_unique<TJeuDAssouplissements>();
    const TDomaine tout = MasqueDomaine;
    const std::uint8_t salle = Bit(TypeGenreRessource::Salle);
    jeu->Ajouter(std::make_unique<TAssouplissementMaxHoraireRessource>(DiagMaximumHoraireRessourceJourneeAB, tout, Prof));
    jeu->Ajouter(std::make_unique<TAssouplissementMaxHoraireRessource>(DiagMaximumHoraireRessourceJourneeAB, tout, Classes));
    jeu->Ajouter(std::make_unique<TAssouplissementPLG>(DiagPlageHoraireGarantie, tout, Prof));
    jeu->Ajouter(std::make_unique<TAssouplissementDJT>(DiagDemiJourneeTravaillee, tout, Prof));
    if (const auto& djt = DJTPourClasse(); djt && djt())
        jeu->Ajouter(std::make_unique<TAssouplissementDJT>(DiagDemiJourneeTravaillee, tout, Classes));
    jeu->Ajouter(std::make_unique<TAssouplissementMatieres>(DiagSuccessionMatiere, tout, Classes));
    jeu->Ajouter(std::make_unique<TAssouplissementMatieres>(DiagMatieresIncompatiblesJournee, tout, Classes));
    jeu->Ajouter(std::make_unique<TAssouplissementMatieres>(DiagMaximumHoraireMatiereJourneeAB, tout, Classes));
    jeu->Ajouter(std::make_unique<TAssouplissementPoidsPedagogiques>(DiagPoidsPedagogiquesJournee, tout, Classes));
    jeu->Ajouter(std::make_unique<TAssouplissementJEG>(DiagJoursEcourtesGarantis, tout, Prof));
    jeu->Ajouter(std::make_unique<TAssouplissementJEG>(DiagJoursEcourtesGarantis, tout, Classes));
    jeu->Ajouter(std::make_unique<TPseudoAssouplissementPicOccupation>(DiagPicOccupation, tout, salle));
    // The relaxed values and their intermediate values belonged to the old set.
    LibererValeursPlacesAssouplies();
    Jeu() = std::move(jeu);
}

void LibererAssouplissements() {
    LibererValeursPlacesAssouplies();
    std::unique_ptr<TJeuDAssouplissements> ancien = std::move(Jeu());
}

TServicesAssouplissement& ServicesAssouplissement() {
    static TServicesAssouplissement services;
    return services;
}

namespace winassouplissement {

// The set as stored with the base's parameters of slot 0.
class TStockageAssouplissements final : public IServiceAssouplissements {
public:
    QByteArray FormeStockee(std::uint32_t MaxContraintes) const override {
        if (G_Assouplissements() == nullptr) CreerAssouplissementsStandards();
        return G_Assouplissements()->EcrireBloc(MaxContraintes);
    }
    std::uint32_t Charger(const QByteArray& Bloc, EFormeAssouplissements Forme) override {
        CreerAssouplissementsStandards();
        TJeuDAssouplissements& jeu = *G_Assouplissements();
        switch (Forme) {
        case EFormeAssouplissements::Forme208:
            jeu.LireBloc(Bloc);
            return Bloc.size() >= 208 ? qFromLittleEndian<std::uint32_t>(Bloc.constData() + 204) : 0;
        case EFormeAssouplissements::Forme196Avant1499:
        case EFormeAssouplissements::Forme196Avant12:
            jeu.LireBloc196(Bloc, Forme == EFormeAssouplissements::Forme196Avant12);
            return Bloc.size() >= 196 ? qFromLittleEndian<std::uint32_t>(Bloc.constData() + 192) : 0;
        case EFormeAssouplissements::Forme133Avant11:
            jeu.LireBloc133(Bloc);
            return Bloc.size() >= 133 ? qFromLittleEndian<std::uint32_t>(Bloc.constData() + 129) : 0;
        case EFormeAssouplissements::Forme133Avant10:
            break;
        }
        return 0;
    }
    void Reinitialiser() override { CreerAssouplissementsStandards(); }
};

} // namespace winassouplissement

void EnregistrerAssouplissements() {
    if (G_Assouplissements() == nullptr) CreerAssouplissementsStandards();
    static TStockageAssouplissements stockage;
    ServicesStockageInfosBase().Assouplissements = &stockage;
    // The manager drops the weeks a relaxation accepts as they are (its raw check, without threshold).
    ServicesGestionViolations().AssouplissementAccepte = [](const TJeuDAssouplissements* jeu,
                                                            const TypeCleViolation& cle,
                                                            const TypeDetailViolation& detail) {
        const TAssouplissement* a = jeu != nullptr ? jeu->AssouplissementDe(cle, MasqueDomaine) : nullptr;
        if (a == nullptr) return false;
        TypeEvaluationAssouplissement e{};
        a->Evaluer(cle, detail, e);
        return e.Autorise;
    };
    ServicesAssouplissement().ExisteRelationAssouplissement = [](TypeDiagnostic Diagnostic, TypeGenreRessource Genre,
                                                                 std::uint32_t Ressource, std::uint32_t Matiere) {
        return ::ExisteRelationAssouplissement(Diagnostic, std::uint8_t(Genre), Ressource, Matiere);
    };
    TServicesPiloteOptimisation& pilote = ServicesPiloteOptimisation();
    pilote.AssouplissementActif = [] { return G_Assouplissements() != nullptr && G_Assouplissements()->AssouplissementActif; };
    pilote.AffecterAssouplissementActif = [](bool Actif) {
        if (G_Assouplissements() != nullptr) G_Assouplissements()->AssouplissementActif = Actif;
    };
    pilote.CreerTableViolationsTolerees = [](const TDomaine& Domaine) {
        if (G_Violations() != nullptr && G_Assouplissements() != nullptr)
            G_Violations()->CreerTableViolationsTolerees(*G_Assouplissements(), Domaine);
    };
    pilote.LibererTableViolationsTolerees = [] {
        if (G_Violations() != nullptr) G_Violations()->LibererTableViolationsTolerees();
    };
    // A new empty base of slot 0 starts from the standard set, not from the previous base's.
    TServicesBaseProgramme services = ServicesBaseProgramme();
    services.PreparerStructuresBase = [precedent = services.PreparerStructuresBase](int Slot) {
        if (precedent) precedent(Slot);
        if (Slot == 0) CreerAssouplissementsStandards();
    };
    DefinirServicesBaseProgramme(std::move(services));
    static bool etapeAjoutee = false;
    if (etapeAjoutee) return;
    etapeAjoutee = true;
    // An opened base relaxes when its violations are recorded.
    TNetBase::AjouterEtapeApresChargerBase([](TNetBase& base) -> IResultat {
        if (base.NumeroSlot() != 0 || G_Assouplissements() == nullptr) return {};
        G_Assouplissements()->AssouplissementActif = G_Violations() != nullptr && G_Violations()->EstActif();
        return {};
    });
}
