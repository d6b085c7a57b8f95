#include "model/cours/EmploiDuTempsParSemaine.h"

#include "database/BasesOuvertes.h"
#include "model/calendrier/ConversionsBases.h"
#include "model/cours/AnalyseurChevauchements.h"
#include "model/cours/AnnulationsCours.h"
#include "model/cours/EmploiDuTemps.h"
#include "model/cours/OrdresEmploiDuTemps.h"
#include "model/cours/OrdresZEF_RelationCoursSubstitut.h"
#include "model/cours/PlacesMemorisees.h"
#include "model/cours/RequetesCours.h"
#include "model/cours/WinRelationCoursRessource.h"
#include "model/cours/WinRelationCoursSubstitut.h"
#include "model/ressources/WinMatiere.h"
#include "model/ressources/WinModificationRessource.h"
#include "model/semaines/SemainesPlaces.h"

#include <algorithm>
#include <array>
#include <set>
#include <stdexcept>

namespace {

std::array<TEmploiDuTempsParSemaine*, 4>& EmploisDuTempsParSemaineParBase() {
    static std::array<TEmploiDuTempsParSemaine*, 4> objets{};
    return objets;
}

std::uint64_t MotEdtSemaine(const TDomaine& d) {
    return MotDomaine(d) & MotMasqueDomaine;
}

// Keeps the cursor of a table where the caller left it, whatever happens.
class TGardeCurseurEdtSemaine {
public:
    explicit TGardeCurseurEdtSemaine(TNetXi* Table)
        : table_(Table != nullptr && Table->Handle() != nullptr ? Table : nullptr) {
        if (table_ != nullptr) table_->EmpilerCourant();
    }
    ~TGardeCurseurEdtSemaine() {
        if (table_ != nullptr) table_->DepilerCourant();
    }
    TGardeCurseurEdtSemaine(const TGardeCurseurEdtSemaine&) = delete;
    TGardeCurseurEdtSemaine& operator=(const TGardeCurseurEdtSemaine&) = delete;

private:
    TNetXi* table_;
};

// The resources of one kind of a course whose relation meets the weeks.
std::set<std::uint32_t> RessourcesEdtSemaine(TNetRelationCoursRessource* Relations, std::uint32_t Cours,
                                             TypeGenreRessource Genre, const TDomaine& Semaines) {
    std::set<std::uint32_t> r;
    if (Relations == nullptr || Relations->Handle() == nullptr) return r;
    const std::uint64_t semaines = MotEdtSemaine(Semaines);
    Relations->ParcourirRelationsDeCours(Cours, [&](std::uint32_t, const TArticleRelationCoursRessource& a) {
        if (a.GenreRessource == Genre && (MotEdtSemaine(a.DomaineRelation) & semaines) != 0)
            r.insert(a.Composante);
        return false;
    });
    return r;
}

bool InclusEdtSemaine(const std::set<std::uint32_t>& a, const std::set<std::uint32_t>& b) {
    return std::includes(b.begin(), b.end(), a.begin(), a.end());
}

bool RencontreEdtSemaine(const std::set<std::uint32_t>& a, const std::set<std::uint32_t>& b) {
    for (const std::uint32_t x : a)
        if (b.count(x) != 0) return true;
    return false;
}

} // namespace

TServicesEmploiDuTempsParSemaine& ServicesEmploiDuTempsParSemaine() {
    static TServicesEmploiDuTempsParSemaine services;
    return services;
}

// ---- The resource-modification table's listener ----

void TObjetNotifiableModifZefSemaine::Marquer(std::uint32_t Cours, const TDomaine& Semaines) {
    TNetModificationRessource* table = TableDeSlot(HandlesModificationRessource, numeroBase_);
    if (table == nullptr || table->Handle() == nullptr) return;
    // The marking walks the current slot's relations.
    TGardeBaseCourante gardeBase;
    AffecterBaseCourante(numeroBase_);
    MarquerModificationRessourcesDuCours(*table, Cours, 0x02, Semaines, MaintenantModificationRessource());
}

void TObjetNotifiableModifZefSemaine::SurModificationSubstitut(std::uint32_t Cours,
                                                               const TDomaine& Semaines) {
    Marquer(Cours, Semaines);
}

void TObjetNotifiableModifZefSemaine::SurModificationCoursNormal(std::uint32_t Cours,
                                                                 const TDomaine& Semaines) {
    Marquer(Cours, Semaines);
}

void TObjetNotifiableModifZefSemaine::SurRemplacementCours(std::uint32_t Cours, std::uint32_t) {
    TArticleCours article{};
    TNetCours* cours = TableDeSlot(HandlesCours, numeroBase_);
    if (cours == nullptr || cours->Handle() == nullptr || !cours->LireArticle(Cours, article)) return;
    Marquer(Cours, article.DomaineCours);
}

void TObjetNotifiableModifZefSemaine::SurFinRemplacement() {}

// ---- Life cycle ----

TEmploiDuTempsParSemaine::TEmploiDuTempsParSemaine(TAccesEmploiDuTemps& Acces) : TAPIEmploiDuTemps(Acces) {}

TEmploiDuTempsParSemaine::~TEmploiDuTempsParSemaine() {
    // The access object may already be gone (a slot whose access was freed): the entry is found by
    // address, never through it.
    for (TEmploiDuTempsParSemaine*& entree : EmploisDuTempsParSemaineParBase())
        if (entree == this) entree = nullptr;
    abonnes_.clear();
}

TEmploiDuTempsParSemaine& TEmploiDuTempsParSemaine::DeBase(int NumeroBase) {
    if (NumeroBase < 0 || NumeroBase >= 4) throw std::out_of_range("numéro de base hors de 0..3");
    TEmploiDuTempsParSemaine*& entree = EmploisDuTempsParSemaineParBase()[std::size_t(NumeroBase)];
    TAccesEmploiDuTemps& acces = AccesEmploiDuTempsDeBase(NumeroBase);
    // The object lives as long as its access object: a slot whose access was freed gets a new one.
    if (entree != nullptr && &entree->Acces() != &acces) delete entree;
    if (entree == nullptr) {
        entree = new TEmploiDuTempsParSemaine(acces);
        entree->Abonner(std::make_shared<TObjetNotifiableModifZefSemaine>(NumeroBase));
    }
    return *entree;
}

void TEmploiDuTempsParSemaine::LibererEmploisDuTempsParSemaine() {
    for (TEmploiDuTempsParSemaine*& entree : EmploisDuTempsParSemaineParBase())
        delete entree; // its destructor clears the entry
}

// ---- Listeners ----

bool TEmploiDuTempsParSemaine::Abonner(const PAbonneEmploiDuTempsParSemaine& L) {
    if (!L || std::find(abonnes_.begin(), abonnes_.end(), L) != abonnes_.end()) return false;
    abonnes_.push_back(L);
    return true;
}

bool TEmploiDuTempsParSemaine::Desabonner(const PAbonneEmploiDuTempsParSemaine& L) {
    const auto it = std::find(abonnes_.begin(), abonnes_.end(), L);
    if (it == abonnes_.end()) return false;
    abonnes_.erase(it);
    return true;
}

bool TEmploiDuTempsParSemaine::NotificationsSuspendues() const {
    TNetBase* base = NetBaseNumero(NumeroBase());
    return base != nullptr && base->TraitementEnCours();
}

template <class F> void TEmploiDuTempsParSemaine::Notifier(F&& Appel) {
    if (NotificationsSuspendues()) return;
    // A listener may unsubscribe while it is told: the walk runs over a copy.
    const std::vector<PAbonneEmploiDuTempsParSemaine> abonnes = abonnes_;
    for (const PAbonneEmploiDuTempsParSemaine& abonne : abonnes) {
        try {
            Appel(*abonne);
        } catch (...) {
            // One listener's failure must not keep the others from hearing of the change.
        }
    }
}

namespace {
void MarquerExportEdtSemaine(int NumeroBase) {
    const auto& marquer = ServicesEmploiDuTempsParSemaine().MarquerModificationExport;
    if (NumeroBase == 0 && marquer) marquer(0);
}
} // namespace

void TEmploiDuTempsParSemaine::NotifierModificationSubstitut(std::uint32_t Cours, const TDomaine& Semaines) {
    if (NotificationsSuspendues()) return;
    MarquerExportEdtSemaine(NumeroBase());
    Notifier([&](IAbonneEmploiDuTempsParSemaine& a) { a.SurModificationSubstitut(Cours, Semaines); });
}

void TEmploiDuTempsParSemaine::NotifierModificationCoursNormal(std::uint32_t Cours,
                                                               const TDomaine& Semaines) {
    if (NotificationsSuspendues()) return;
    Notifier([&](IAbonneEmploiDuTempsParSemaine& a) { a.SurModificationCoursNormal(Cours, Semaines); });
    MarquerExportEdtSemaine(NumeroBase());
}

void TEmploiDuTempsParSemaine::NotifierRemplacementCours(std::uint32_t Cours, std::uint32_t Remplacant) {
    Notifier([&](IAbonneEmploiDuTempsParSemaine& a) { a.SurRemplacementCours(Cours, Remplacant); });
}

void TEmploiDuTempsParSemaine::NotifierFinRemplacement() {
    if (NotificationsSuspendues()) return;
    Notifier([](IAbonneEmploiDuTempsParSemaine& a) { a.SurFinRemplacement(); });
    MarquerExportEdtSemaine(NumeroBase());
}

// ---- Updates ----

void TEmploiDuTempsParSemaine::DebuterMiseAJour() {
    ++niveauMiseAJour_;
}

IResultat TEmploiDuTempsParSemaine::TerminerMiseAJour() {
    if (niveauMiseAJour_ <= 0) return nullptr;
    if (--niveauMiseAJour_ > 0) return nullptr;
    const TDomaine semaines = semainesALiberer_;
    semainesALiberer_ = TDomaine{};
    return ReviserAnnulationsFairePlace(semaines);
}

IResultat TEmploiDuTempsParSemaine::LibererAnnulationsFairePlace(const TDomaine& Semaines) {
    if (niveauMiseAJour_ > 0) {
        semainesALiberer_ = DomaineDeMot(MotDomaine(semainesALiberer_) | MotEdtSemaine(Semaines));
        return nullptr;
    }
    return ReviserAnnulationsFairePlace(Semaines);
}

IResultat TEmploiDuTempsParSemaine::ReviserAnnulationsFairePlace(const TDomaine& Semaines) {
    const int slot = NumeroBase();
    TNetAnnulationCours* annulations = TableDeSlot(HandlesAnnulationCours, slot);
    TNetCours* cours = TableDeSlot(HandlesCours, slot);
    if (annulations == nullptr || annulations->Handle() == nullptr || cours == nullptr ||
        cours->Handle() == nullptr)
        return nullptr;
    const std::uint64_t semaines = MotEdtSemaine(Semaines);
    // The analyser and the access read the current slot's tables.
    TGardeBaseCourante gardeBase;
    AffecterBaseCourante(slot);
    TGardeCurseurEdtSemaine gardeAnnulations(annulations);

    std::vector<std::uint32_t> aSupprimer;
    for (const std::uint32_t numero : annulations->AnnulationsDeCause(CauseAnnulationFairePlace)) {
        TArticleAnnulationCours annulation{};
        if (!annulations->LireArticle(numero, annulation)) continue;
        TArticleCours article{};
        if (!cours->LireArticle(annulation.Cours, article)) {
            aSupprimer.push_back(numero);
            continue;
        }
        const std::uint64_t w =
            MotEdtSemaine(article.DomaineCours) & semaines & MotEdtSemaine(annulation.DomaineAnnulation);
        if (w == 0) continue;
        TAnalyseurSuperposition analyseur(28);
        const TPlaceEtDuree emplacement{TCours::PlaceAbsolueArticle(article, slot),
                                        std::int32_t(article.Duree), article.Periode, DomaineDeMot(w)};
        if ((analyseur.Analyser(annulation.Cours, emplacement, RaisonSaturationSalles) &
             RaisonSaturationSalles) != 0)
            continue;
        std::uint64_t occupees = 0;
        for (const std::uint32_t autre : analyseur.CoursEnConflit()) {
            TArticleCours a{};
            if (cours->LireArticle(autre, a)) occupees |= MotEdtSemaine(a.DomaineCours);
        }
        if ((semaines & ~occupees) == 0) continue;
        const std::uint64_t restantes = MotEdtSemaine(annulation.DomaineAnnulation) & ~(semaines & ~occupees);
        if (restantes == 0) {
            aSupprimer.push_back(numero);
            continue;
        }
        if (!annulations->Handle()->XiLire(numero)) continue;
        annulations->Courant().DomaineAnnulation = DomaineDeMot(restantes);
        IResultat r = ModifierAnnulationCoursAcces(Acces());
        if (EstEchec(r)) {
            SetDernierResultat(r);
            return r;
        }
    }
    for (const std::uint32_t numero : aSupprimer) {
        if (!annulations->Handle()->XiLire(numero)) continue;
        IResultat r = SupprimerAnnulationCoursAcces(Acces());
        if (EstEchec(r)) {
            SetDernierResultat(r);
            return r;
        }
    }
    return nullptr;
}

// ---- Queries ----

TDomaine SemainesModifieesDeCours(int NumeroBase, std::uint32_t Cours) {
    std::uint64_t m = 0;
    if (TNetAnnulationCours* annulations = TableDeSlot(HandlesAnnulationCours, NumeroBase);
        annulations != nullptr && annulations->Handle() != nullptr)
        for (const std::uint32_t n : annulations->AnnulationsDuCours(Cours))
            m |= MotEdtSemaine(annulations->Article(n).DomaineAnnulation);
    if (TNetRelationCoursSubstitut* relations = TableDeSlot(HandlesRelationCoursSubstitut, NumeroBase);
        relations != nullptr && relations->Handle() != nullptr)
        m |= MotEdtSemaine(relations->DomaineSubstitue(Cours));
    return DomaineDeMot(m);
}

TDomaine TEmploiDuTempsParSemaine::SemainesModifiees(std::uint32_t Cours) const {
    return SemainesModifieesDeCours(NumeroBase(), Cours);
}

bool TEmploiDuTempsParSemaine::EstCoursModifieSurDomaine(std::uint32_t Cours,
                                                         const TDomaine& Semaines) const {
    return (MotDomaine(SemainesModifiees(Cours)) & MotEdtSemaine(Semaines)) != 0;
}

namespace {
// The first relation of the substitute (its normal course and the weeks taken over); false without one.
bool RelationDeSubstitutEdtSemaine(int Slot, std::uint32_t Substitut,
                                   TArticleRelationCoursSubstitut& Relation) {
    TNetRelationCoursSubstitut* relations = TableDeSlot(HandlesRelationCoursSubstitut, Slot);
    if (relations == nullptr || relations->Handle() == nullptr) return false;
    const std::vector<std::uint32_t> liste = relations->RelationsDuSubstitut(Substitut);
    return !liste.empty() && relations->LireArticle(liste.front(), Relation);
}

bool LireCoursEdtSemaine(int Slot, std::uint32_t Numero, TArticleCours& Article) {
    TNetCours* cours = TableDeSlot(HandlesCours, Slot);
    return Numero != 0 && cours != nullptr && cours->Handle() != nullptr &&
           cours->LireArticle(Numero, Article);
}
} // namespace

bool TEmploiDuTempsParSemaine::EstSubstitutExact(std::uint32_t Cours) const {
    TArticleRelationCoursSubstitut relation{};
    if (!RelationDeSubstitutEdtSemaine(NumeroBase(), Cours, relation)) return true;
    TArticleCours article{};
    LireCoursEdtSemaine(NumeroBase(), Cours, article);
    return MotEdtSemaine(relation.Domaine) == MotEdtSemaine(article.DomaineCours);
}

bool TEmploiDuTempsParSemaine::EstCoursPere(std::uint32_t Cours) const {
    TArticleCours article{};
    return LireCoursEdtSemaine(NumeroBase(), Cours, article) &&
           article.Parente == TypeParenteCours::CoursPere;
}

bool TEmploiDuTempsParSemaine::EstEnCoEnseignement(std::uint32_t Cours) const {
    std::uint32_t c = Cours;
    TArticleRelationCoursSubstitut relation{};
    if (RelationDeSubstitutEdtSemaine(NumeroBase(), Cours, relation)) c = relation.NumeroCoursNormal;
    TArticleCours article{};
    return LireCoursEdtSemaine(NumeroBase(), c, article) && EstArticleEnCoEnseignement(article);
}

bool TEmploiDuTempsParSemaine::DepasseCoursNormal(std::uint32_t Cours) const {
    const int slot = NumeroBase();
    TArticleRelationCoursSubstitut relation{};
    TArticleCours s{}, n{};
    if (!RelationDeSubstitutEdtSemaine(slot, Cours, relation) || !LireCoursEdtSemaine(slot, Cours, s) ||
        !LireCoursEdtSemaine(slot, relation.NumeroCoursNormal, n))
        return false;
    if ((MotEdtSemaine(s.DomaineCours) & ~MotEdtSemaine(n.DomaineCours)) != 0) return true;
    const std::uint32_t debutS = TCours::PlaceAbsolueArticle(s, slot);
    const std::uint32_t debutN = TCours::PlaceAbsolueArticle(n, slot);
    return debutS < debutN || debutS + s.Duree > debutN + n.Duree;
}

std::uint32_t TEmploiDuTempsParSemaine::MatiereDeRessource(std::uint32_t Professeur,
                                                           std::uint32_t Cours) const {
    const int slot = NumeroBase();
    TArticleCours article{};
    LireCoursEdtSemaine(slot, Cours, article);
    TNetRelationCoursRessource* relations = TableDeSlot(HandlesRelationCoursRessource, slot);
    TNetMatiere* matieres = TableDeSlot(HandlesMatiere, slot);
    std::uint32_t matiere = 0;
    if (relations != nullptr && relations->Handle() != nullptr)
        relations->ParcourirRelationsDeCours(
            Cours, [&](std::uint32_t, const TArticleRelationCoursRessource& a) {
                if (a.GenreRessource != TypeGenreRessource::Professeur || a.Composante != Professeur)
                    return false;
                matiere = a.Matiere;
                return true;
            });
    const std::uint32_t vide =
        matieres != nullptr && matieres->Handle() != nullptr ? matieres->NumeroMatiereVide() : 0;
    return matiere != 0 && matiere != vide ? matiere : article.Matiere;
}

void TEmploiDuTempsParSemaine::ProfesseursRemplaces(std::uint32_t Substitut, const TDomaine& Semaines,
                                                    std::vector<std::uint32_t>& Liste) const {
    Liste.clear();
    const int slot = NumeroBase();
    TArticleRelationCoursSubstitut relation{};
    if (!RelationDeSubstitutEdtSemaine(slot, Substitut, relation)) return;
    TNetRelationCoursRessource* relations = TableDeSlot(HandlesRelationCoursRessource, slot);
    const auto profsNormal = RessourcesEdtSemaine(relations, relation.NumeroCoursNormal,
                                                  TypeGenreRessource::Professeur, relation.Domaine);
    const auto profsSubstitut =
        RessourcesEdtSemaine(relations, Substitut, TypeGenreRessource::Professeur, Semaines);
    for (const std::uint32_t p : profsNormal)
        if (profsSubstitut.count(p) == 0) Liste.push_back(p);
}

namespace {
// Same number of teachers and exactly one of A that B does not have.
bool UnPourUnEdtSemaine(const std::set<std::uint32_t>& A, const std::set<std::uint32_t>& B) {
    if (A.size() != B.size()) return false;
    std::size_t hors = 0;
    for (const std::uint32_t p : A)
        if (B.count(p) == 0) ++hors;
    return hors == 1;
}

bool StatutSubstitutEdtSemaine(TypeStatutCours Statut) {
    return Statut == TypeStatutCours::EnseignementRemplacement ||
           Statut == TypeStatutCours::EnseignementAnnule || Statut == TypeStatutCours::EnseignementPermanence;
}
} // namespace

void TEmploiDuTempsParSemaine::ListerRemplacements(std::uint32_t Cours, const TDomaine& Semaines,
                                                   std::set<std::uint32_t>& Matieres,
                                                   std::set<std::uint32_t>& Remplacants,
                                                   std::multimap<std::uint32_t, std::uint32_t>& Table,
                                                   std::uint8_t Genre) const {
    const int slot = NumeroBase();
    TNetRelationCoursSubstitut* substituts = TableDeSlot(HandlesRelationCoursSubstitut, slot);
    TNetRelationCoursRessource* relations = TableDeSlot(HandlesRelationCoursRessource, slot);
    if (substituts == nullptr || substituts->Handle() == nullptr) return;
    const std::uint64_t semaines = MotEdtSemaine(Semaines);
    const auto profsC = RessourcesEdtSemaine(relations, Cours, TypeGenreRessource::Professeur, Semaines);
    const auto classesC = RessourcesEdtSemaine(relations, Cours, TypeGenreRessource::Classe, Semaines);
    const auto partiesC =
        RessourcesEdtSemaine(relations, Cours, TypeGenreRessource::PartieDivision, Semaines);
    for (const std::uint32_t n : substituts->RelationsDuNormal(Cours)) {
        const TArticleRelationCoursSubstitut relation = substituts->Article(n);
        if ((MotEdtSemaine(relation.Domaine) & semaines) == 0) continue;
        const std::uint32_t s = relation.NumeroCoursSubstitut;
        TArticleCours article{};
        if (!LireCoursEdtSemaine(slot, s, article)) continue;
        const auto profsS =
            RessourcesEdtSemaine(relations, s, TypeGenreRessource::Professeur, article.DomaineCours);
        const bool permanence = article.StatutCours == TypeStatutCours::EnseignementPermanence;
        if (Genre == 2) {
            if (permanence ? !profsS.empty() : !UnPourUnEdtSemaine(profsS, profsC)) continue;
            if (article.Etat == TypeEtatCours::Impose) continue;
            if (!classesC.empty() || !partiesC.empty()) {
                const auto classesS =
                    RessourcesEdtSemaine(relations, s, TypeGenreRessource::Classe, article.DomaineCours);
                const auto partiesS = RessourcesEdtSemaine(relations, s, TypeGenreRessource::PartieDivision,
                                                           article.DomaineCours);
                if (!RencontreEdtSemaine(classesS, classesC) && !RencontreEdtSemaine(partiesS, partiesC))
                    continue;
            }
            if (permanence) Table.emplace(0u, s);
        }
        const bool tous = Genre == 1 && DepasseCoursNormal(s);
        for (const std::uint32_t t : profsS) {
            if (!tous && profsC.count(t) != 0) continue;
            Remplacants.insert(t);
            Matieres.insert(MatiereDeRessource(t, s));
            Table.emplace(t, s);
        }
    }
}

void TEmploiDuTempsParSemaine::SubstitutsContenus(std::uint32_t Cours, const TDomaine& Semaines,
                                                  std::vector<std::uint32_t>& Liste) const {
    Liste.clear();
    const int slot = NumeroBase();
    TArticleCours c{};
    if (!LireCoursEdtSemaine(slot, Cours, c)) return;
    std::set<std::uint32_t> matieres, remplacants;
    std::multimap<std::uint32_t, std::uint32_t> table;
    ListerRemplacements(Cours, Semaines, matieres, remplacants, table, 2);
    const std::uint32_t debut = TCours::PlaceAbsolueArticle(c, slot);
    std::set<std::uint32_t> contenus;
    for (const auto& [cle, s] : table) {
        TArticleCours a{};
        if (!LireCoursEdtSemaine(slot, s, a)) continue;
        const std::uint32_t debutS = TCours::PlaceAbsolueArticle(a, slot);
        if (debutS >= debut && debutS + a.Duree <= debut + c.Duree) contenus.insert(s);
    }
    Liste.assign(contenus.begin(), contenus.end());
}

void TEmploiDuTempsParSemaine::CoursRemplacesParProfesseur(std::uint32_t Professeur, const TDomaine& Semaines,
                                                           std::vector<std::uint32_t>& Liste,
                                                           std::uint8_t Genre) const {
    const int slot = NumeroBase();
    TNetRelationCoursRessource* relations = TableDeSlot(HandlesRelationCoursRessource, slot);
    if (relations == nullptr || relations->Handle() == nullptr) return;
    const std::uint64_t semaines = MotEdtSemaine(Semaines);
    std::set<std::uint32_t> candidats;
    relations->ParcourirRelationsDeRessource(TypeGenreRessource::Professeur, Professeur,
                                             [&](std::uint32_t, const TArticleRelationCoursRessource& r) {
                                                 if ((MotEdtSemaine(r.DomaineRelation) & semaines) != 0)
                                                     candidats.insert(r.Cours);
                                                 return false;
                                             });
    for (const std::uint32_t c : candidats) {
        TArticleCours article{};
        if (!LireCoursEdtSemaine(slot, c, article) || !StatutSubstitutEdtSemaine(article.StatutCours))
            continue;
        const TDomaine ici = DomaineDeMot(MotEdtSemaine(article.DomaineCours) & semaines);
        if (RessourcesEdtSemaine(relations, c, TypeGenreRessource::Professeur, ici).count(Professeur) == 0)
            continue;
        TArticleRelationCoursSubstitut relation{};
        if (!RelationDeSubstitutEdtSemaine(slot, c, relation)) continue;
        const std::uint32_t n = relation.NumeroCoursNormal;
        const auto profsN =
            RessourcesEdtSemaine(relations, n, TypeGenreRessource::Professeur, relation.Domaine);
        if (Genre == 2 &&
            !UnPourUnEdtSemaine(RessourcesEdtSemaine(relations, c, TypeGenreRessource::Professeur, Semaines),
                                profsN))
            continue;
        const auto classesN =
            RessourcesEdtSemaine(relations, n, TypeGenreRessource::Classe, relation.Domaine);
        const auto partiesN =
            RessourcesEdtSemaine(relations, n, TypeGenreRessource::PartieDivision, relation.Domaine);
        if (!classesN.empty() || !partiesN.empty()) {
            const auto classesS = RessourcesEdtSemaine(relations, c, TypeGenreRessource::Classe, Semaines);
            const auto partiesS =
                RessourcesEdtSemaine(relations, c, TypeGenreRessource::PartieDivision, Semaines);
            if (!RencontreEdtSemaine(classesS, classesN) && !RencontreEdtSemaine(partiesS, partiesN))
                continue;
        }
        if (profsN.count(Professeur) != 0 && !(Genre == 1 && DepasseCoursNormal(c))) continue;
        Liste.push_back(c);
    }
}

std::uint16_t TEmploiDuTempsParSemaine::GenreSubstitution(std::uint32_t Substitut,
                                                          const TDomaine& Semaines) const {
    const int slot = NumeroBase();
    TArticleRelationCoursSubstitut relation{};
    TArticleCours s{}, n{};
    if (!RelationDeSubstitutEdtSemaine(slot, Substitut, relation) ||
        !LireCoursEdtSemaine(slot, Substitut, s) || !LireCoursEdtSemaine(slot, relation.NumeroCoursNormal, n))
        return SubstitutSansCoursNormal;
    std::uint16_t f = 0;
    if (s.Duree == n.Duree) f |= SubstitutMemeDuree;
    const std::uint32_t debutS = TCours::PlaceAbsolueArticle(s, slot);
    const std::uint32_t debutN = TCours::PlaceAbsolueArticle(n, slot);
    const std::uint32_t finS = debutS + s.Duree;
    const std::uint32_t finN = debutN + n.Duree;
    if (debutS == debutN && finS == finN)
        f |= SubstitutMemeDebut | SubstitutDansDuree;
    else if (debutS >= debutN && finS <= finN)
        f |= SubstitutDansDuree;
    else if (debutN >= debutS && finN <= finS)
        f |= SubstitutEnglobeNormal;
    if ((MotEdtSemaine(s.DomaineCours) & ~MotEdtSemaine(n.DomaineCours)) == 0) f |= SubstitutDansSemaines;
    if (s.Matiere == n.Matiere) f |= SubstitutMemeMatiere;

    TNetRelationCoursRessource* relations = TableDeSlot(HandlesRelationCoursRessource, slot);
    const auto de = [&](std::uint32_t cours, TypeGenreRessource genre, const TDomaine& semaines) {
        return RessourcesEdtSemaine(relations, cours, genre, semaines);
    };
    const TDomaine semainesN = relation.Domaine;
    const auto classesS = de(Substitut, TypeGenreRessource::Classe, Semaines);
    const auto classesN = de(relation.NumeroCoursNormal, TypeGenreRessource::Classe, semainesN);
    const auto partiesS = de(Substitut, TypeGenreRessource::PartieDivision, Semaines);
    const auto partiesN = de(relation.NumeroCoursNormal, TypeGenreRessource::PartieDivision, semainesN);
    const auto profsS = de(Substitut, TypeGenreRessource::Professeur, Semaines);
    const auto profsN = de(relation.NumeroCoursNormal, TypeGenreRessource::Professeur, semainesN);
    const auto sallesS = de(Substitut, TypeGenreRessource::Salle, Semaines);
    const auto sallesN = de(relation.NumeroCoursNormal, TypeGenreRessource::Salle, semainesN);

    const bool memesClasses = classesS == classesN && partiesS == partiesN;
    if (memesClasses) f |= SubstitutMemesClasses | SubstitutClassesIncluses | SubstitutClasseCommune;
    if (memesClasses && profsS == profsN && sallesS == sallesN) {
        return std::uint16_t(f | SubstitutMemesRessources | SubstitutProfesseursInclus |
                             SubstitutMemesProfesseurs | SubstitutMemesSalles | SubstitutSallesIncluses);
    }
    if (!memesClasses) {
        if ((!classesS.empty() || !partiesS.empty()) && InclusEdtSemaine(classesS, classesN) &&
            InclusEdtSemaine(partiesS, partiesN))
            f |= SubstitutClassesIncluses | SubstitutClasseCommune;
        else if (RencontreEdtSemaine(classesS, classesN) || RencontreEdtSemaine(partiesS, partiesN))
            f |= SubstitutClasseCommune;
    }
    if (profsS == profsN)
        f |= SubstitutMemesProfesseurs | SubstitutProfesseursInclus;
    else if (!profsS.empty() && InclusEdtSemaine(profsS, profsN))
        f |= SubstitutProfesseursInclus;
    if (sallesS == sallesN)
        f |= SubstitutMemesSalles | SubstitutSallesIncluses;
    else if (!sallesS.empty() && InclusEdtSemaine(sallesS, sallesN))
        f |= SubstitutSallesIncluses;
    if (profsS.size() == profsN.size()) {
        std::size_t horsS = 0, horsN = 0;
        for (const std::uint32_t p : profsS)
            if (profsN.count(p) == 0) ++horsS;
        for (const std::uint32_t p : profsN)
            if (profsS.count(p) == 0) ++horsN;
        if (horsS == 1 && horsN == 1) f |= SubstitutUnProfesseurPourUn;
    }
    return f;
}

std::uint8_t TEmploiDuTempsParSemaine::CodeSubstitution(std::uint16_t Flags) {
    const auto tous = [&](std::uint16_t m) { return (Flags & m) == m; };
    if ((Flags & SubstitutSansCoursNormal) != 0) return 6;
    if (tous(0x021A)) return (Flags & SubstitutMemeDebut) != 0 ? 0 : 1;
    if (tous(0x0210)) return (Flags & SubstitutMemeDuree) != 0 ? 2 : 3;
    if (tous(0x490F)) return 7;
    if ((Flags & SubstitutClassesIncluses) != 0) return (Flags & SubstitutMemeDebut) != 0 ? 4 : 5;
    return 8;
}

// ---- Substitute operations ----

std::uint32_t TEmploiDuTempsParSemaine::CreerCoursTemporaire(std::uint32_t CoursModele,
                                                             const TDomaine& Semaines, std::uint32_t Duree,
                                                             const TDomaine& SemainesPotentielles) {
    TGardeBaseCourante gardeBase;
    AffecterBaseCourante(NumeroBase());
    return ::CreerCoursTemporaire(CoursModele, Semaines, Duree, SemainesPotentielles);
}

void TEmploiDuTempsParSemaine::SupprimerCoursTemporaire(std::uint32_t Cours) {
    TGardeBaseCourante gardeBase;
    AffecterBaseCourante(NumeroBase());
    ::SupprimerCoursTemporaire(Cours);
}

IResultat TEmploiDuTempsParSemaine::DupliquerRelationsRessources(std::uint32_t Source, std::uint32_t Cible,
                                                                 bool Directe,
                                                                 const TypeIndicesParGenreRessource* Exclues,
                                                                 const TDomaine& Semaines) {
    TArticleCours cible{};
    if (!LireCoursEdtSemaine(NumeroBase(), Cible, cible)) {
        IResultat r = std::make_shared<TErreurArticleInexistant>();
        SetDernierResultat(r);
        return r;
    }
    return DupliquerRelationsRessources(Source, Cible, Directe, Exclues, Semaines, cible.DomainePotentiel);
}

IResultat TEmploiDuTempsParSemaine::DupliquerRelationsRessources(std::uint32_t Source, std::uint32_t Cible,
                                                                 bool Directe,
                                                                 const TypeIndicesParGenreRessource* Exclues,
                                                                 const TDomaine& Semaines,
                                                                 const TDomaine& SemainesCopie) {
    const int slot = NumeroBase();
    TNetRelationCoursRessource* relations = TableDeSlot(HandlesRelationCoursRessource, slot);
    if (relations == nullptr || relations->Handle() == nullptr) return nullptr;
    TGardeBaseCourante gardeBase;
    AffecterBaseCourante(slot);
    TArticleRelationCoursRessource blanc{};
    relations->InitialiserRelationCoursRessource(blanc);
    const std::uint64_t semaines = MotEdtSemaine(Semaines);
    std::vector<TArticleRelationCoursRessource> copies;
    relations->ParcourirRelationsDeCours(Source, [&](std::uint32_t, const TArticleRelationCoursRessource& a) {
        if ((MotEdtSemaine(a.DomaineRelation) & semaines) == 0) return false;
        const std::size_t genre = std::size_t(a.GenreRessource);
        if (Exclues != nullptr && genre < Exclues->size()) {
            const auto& exclues = (*Exclues)[genre];
            if (std::find(exclues.begin(), exclues.end(), a.Composante) != exclues.end()) return false;
        }
        TArticleRelationCoursRessource copie = a;
        copie.Ident = 0;
        copie.Cours = Cible;
        copie.DomaineRelation = SemainesCopie;
        copie.Alternance = blanc.Alternance;
        copies.push_back(copie);
        return false;
    });
    // The walk is over before anything is written: the copies never meet the walk.
    for (const TArticleRelationCoursRessource& copie : copies) {
        IResultat r;
        if (Directe) {
            TGardeCurseurEdtSemaine garde(relations);
            relations->Courant() = copie;
            if (!CreerRelationDirecte())
                r = std::make_shared<TErreurCreation>(GenreAccesRelationCoursRessource, CodeAccesRefusTable);
        } else {
            TOrdreCreerRelationCoursRessourceSurModele ordre(slot, copie);
            r = ordre.Executer();
        }
        if (EstEchec(r)) {
            SetDernierResultat(r);
            return r;
        }
    }
    return nullptr;
}

// The resources of a course as (kind, resource) with repeats, and the (teacher, subject) pairs.
struct TRessourcesCompareesParSemaine {
    std::multiset<std::pair<std::uint8_t, std::uint32_t>> Ressources;
    std::multiset<std::pair<std::uint32_t, std::uint32_t>> Matieres;
};

namespace {

TRessourcesCompareesParSemaine RessourcesCompareesEdtSemaine(int Slot, std::uint32_t Cours,
                                                             const TArticleCours& Article) {
    TRessourcesCompareesParSemaine r;
    TNetRelationCoursRessource* relations = TableDeSlot(HandlesRelationCoursRessource, Slot);
    if (relations == nullptr || relations->Handle() == nullptr) return r;
    const bool ordinaire = !StatutSubstitutEdtSemaine(Article.StatutCours);
    const std::uint64_t semaines = MotEdtSemaine(Article.DomaineCours);
    relations->ParcourirRelationsDeCours(Cours, [&](std::uint32_t, const TArticleRelationCoursRessource& a) {
        if (ordinaire && (MotEdtSemaine(a.DomaineRelation) & semaines) == 0) return false;
        r.Ressources.emplace(std::uint8_t(a.GenreRessource), a.Composante);
        if (a.GenreRessource == TypeGenreRessource::Professeur) r.Matieres.emplace(a.Composante, a.Matiere);
        return false;
    });
    return r;
}
} // namespace

// What is compared of the model: read once, so that a walk still compares after the model is gone.
struct TModeleSubstitutParSemaine {
    TArticleCours Article{};
    std::uint32_t Place = 0;
    TRessourcesCompareesParSemaine Ressources;
};

namespace {

bool LireModeleSubstitutEdtSemaine(int Slot, std::uint32_t S, std::uint32_t Duree, std::uint32_t Place,
                                   TModeleSubstitutParSemaine& Modele) {
    if (!LireCoursEdtSemaine(Slot, S, Modele.Article)) return false;
    Modele.Place = Duree != 0 ? Place : TCours::PlaceAbsolueArticle(Modele.Article, Slot);
    if (Duree != 0) Modele.Article.Duree = Duree;
    Modele.Ressources = RessourcesCompareesEdtSemaine(Slot, S, Modele.Article);
    return true;
}
} // namespace

bool TEmploiDuTempsParSemaine::SubstitutsIdentiques(std::uint32_t S, std::uint32_t Autre, std::uint32_t Duree,
                                                    std::uint32_t Place) const {
    TModeleSubstitutParSemaine modele;
    return LireModeleSubstitutEdtSemaine(NumeroBase(), S, Duree, Place, modele) &&
           EstPareilAuModele(modele, Autre);
}

bool TEmploiDuTempsParSemaine::EstPareilAuModele(const TModeleSubstitutParSemaine& Modele,
                                                 std::uint32_t Autre) const {
    const int slot = NumeroBase();
    const TArticleCours& s = Modele.Article;
    TArticleCours autre{};
    if (!LireCoursEdtSemaine(slot, Autre, autre)) return false;
    if (s.Matiere != autre.Matiere || Modele.Place != TCours::PlaceAbsolueArticle(autre, slot) ||
        s.Duree != autre.Duree || s.StatutCours != autre.StatutCours || !EstSubstitutExact(Autre) ||
        s.Ponderation != autre.Ponderation)
        return false;
    const TRessourcesCompareesParSemaine b = RessourcesCompareesEdtSemaine(slot, Autre, autre);
    return Modele.Ressources.Ressources == b.Ressources && Modele.Ressources.Matieres == b.Matieres;
}

bool TEmploiDuTempsParSemaine::CreerRelationSubstitut(std::uint32_t Normal, std::uint32_t Substitut,
                                                      const TDomaine& Semaines) {
    TOrdreCreerRelationCoursSubstitut ordre(NumeroBase(), Normal, Substitut, Semaines);
    IResultat r = ordre.Executer();
    const bool succes = !EstEchec(r);
    SetDernierResultat(std::move(r));
    return succes;
}

IResultat TEmploiDuTempsParSemaine::ModifierDomaineSubstitut(std::uint32_t Cours, const TDomaine& Semaines) {
    const auto& modifier = ServicesEmploiDuTempsParSemaine().ModifierDomaineSubstitut;
    IResultat r =
        modifier ? modifier(NumeroBase(), Cours, Semaines) : std::make_shared<TErreurNonImplemente>();
    if (EstEchec(r)) SetDernierResultat(r);
    return r;
}

IResultat TEmploiDuTempsParSemaine::RemplacerCoursSurDomaine(std::uint32_t Cours, const TDomaine& Semaines,
                                                             std::uint32_t Remplacant, TDomaine& Reste) {
    const int slot = NumeroBase();
    TArticleCours article{};
    if (!LireCoursEdtSemaine(slot, Cours, article)) {
        Reste = TDomaine{};
        IResultat r = std::make_shared<TErreurArticleInexistant>();
        SetDernierResultat(r);
        return r;
    }
    const std::uint64_t avant = MotEdtSemaine(article.DomaineCours);
    const std::uint64_t reste = avant & ~MotEdtSemaine(Semaines);
    Reste = DomaineDeMot(reste);
    if (reste == 0) {
        if (RemplacerCours(Cours, Remplacant)) return nullptr;
        return DernierResultat();
    }
    // Without the week order nothing is written, not even the relation's weeks.
    if (!ServicesEmploiDuTempsParSemaine().ModifierDomaineSubstitut)
        return ModifierDomaineSubstitut(Cours, Reste);
    TGardeMiseAJourParSemaine miseAJour(*this);
    TNetRelationCoursSubstitut* relations = TableDeSlot(HandlesRelationCoursSubstitut, slot);
    if (relations != nullptr && relations->Handle() != nullptr && EstSubstitutExact(Cours)) {
        const std::vector<std::uint32_t> liste = relations->RelationsDuSubstitut(Cours);
        if (!liste.empty()) {
            TOrdreModifierDomaineRelationsCoursSubstitut ordre(slot, {liste.front()}, MasqueDomaine, Reste);
            IResultat r = ordre.Executer();
            if (EstEchec(r)) {
                SetDernierResultat(r);
                return r;
            }
        }
    }
    IResultat r = ModifierDomaineSubstitut(Cours, Reste);
    if (EstEchec(r)) return r;
    LibererAnnulationsFairePlace(Semaines);
    NotifierModificationSubstitut(Cours, DomaineDeMot(avant & MotEdtSemaine(Semaines)));
    return nullptr;
}

IResultat TEmploiDuTempsParSemaine::SupprimerSubstitutsIdentiques(std::uint32_t Cours, std::uint32_t Modele,
                                                                  std::uint32_t Duree, std::uint32_t Place,
                                                                  const TDomaine& Semaines) {
    TNetRelationCoursSubstitut* relations = TableDeSlot(HandlesRelationCoursSubstitut, NumeroBase());
    if (relations == nullptr || relations->Handle() == nullptr) return nullptr;
    TModeleSubstitutParSemaine modele;
    if (!LireModeleSubstitutEdtSemaine(NumeroBase(), Modele, Duree, Place, modele)) return nullptr;
    std::vector<std::uint32_t> substituts;
    for (const std::uint32_t n : relations->RelationsDuNormal(Cours))
        substituts.push_back(relations->Article(n).NumeroCoursSubstitut);
    for (const std::uint32_t s : substituts) {
        if (!EstPareilAuModele(modele, s)) continue;
        TDomaine reste{};
        IResultat r = RemplacerCoursSurDomaine(s, Semaines, 0, reste);
        if (EstEchec(r)) return r;
    }
    return nullptr;
}

bool TEmploiDuTempsParSemaine::RemplacerCours(std::uint32_t Cours, std::uint32_t Remplacant) {
    const int slot = NumeroBase();
    TArticleCours article{};
    if (!LireCoursEdtSemaine(slot, Cours, article)) {
        SetDernierResultat(std::make_shared<TErreurArticleInexistant>());
        return false;
    }
    const bool place = TCours::PlaceAbsolueArticle(article, slot) < NONPLACE(slot);
    const TDomaine anciennesSemaines = article.DomaineCours;
    if (place) NotifierRemplacementCours(Cours, Remplacant);
    bool succes = false;
    {
        TGardeMiseAJourParSemaine miseAJour(*this);
        TEmploiDuTemps& edt = TEmploiDuTemps::DeBase(slot);
        TypeRefusMultiple refus;
        edt.SupprimerCours(std::vector<std::uint32_t>{Cours}, 0, refus);
        TArticleCours reste{};
        succes = !LireCoursEdtSemaine(slot, Cours, reste);
        if (!succes) {
            IResultat r = edt.DernierResultat();
            SetDernierResultat(EstEchec(r) ? r
                                           : std::make_shared<TErreurSuppression>(GenreAccesCours,
                                                                                  CodeAccesAvantSuppression));
        }
        if (succes) LibererAnnulationsFairePlace(anciennesSemaines);
    }
    if (place) NotifierFinRemplacement();
    return succes;
}

// ---- Registration ----

void EnregistrerEmploiDuTempsParSemaine() {
    // The overlap analyser sees which ordinary courses are cancelled or replaced on which weeks.
    TServicesAnalyseurSuperposition& analyseur = ServicesAnalyseurSuperposition();
    analyseur.DomaineModifieDeCours = [](std::uint32_t Cours) {
        return SemainesModifieesDeCours(NumeroBaseCourante(), Cours);
    };
    analyseur.ExisteRelationCoursSubstitut = [](std::uint32_t Cours, std::uint32_t Substitut) {
        TNetRelationCoursSubstitut* relations = RelationCoursSubstitutBaseCourante();
        return relations != nullptr && relations->Handle() != nullptr &&
               relations->NumeroRelation(Cours, Substitut) != 0;
    };
}

IResultat TEmploiDuTempsParSemaine::EvaluerPlacesSubstitut(std::uint8_t Genre, std::uint8_t Options,
                                                           const TDomaine& Semaines,
                                                           const TDomaine& SemainesPotentielles,
                                                           std::uint32_t Duree, std::uint64_t Ignorees,
                                                           TValeursPlaces& Valeurs) {
    const int slot = NumeroBase();
    const auto& evaluer = ServicesEmploiDuTempsParSemaine().EvaluerPlaces;
    if (!evaluer) return std::make_shared<TErreur>(QStringLiteral("Aucun moteur de placement n'évalue les places"));
    TNetCours* cours = TableDeSlot(HandlesCours, slot);
    const std::uint32_t courant = cours != nullptr && cours->Handle() != nullptr ? cours->Handle()->XiNumeroCourant() : 0;
    TArticleCours article;
    if (!LireCoursEdtSemaine(slot, courant, article)) return std::make_shared<TErreurArticleInexistant>();
    const TDomaine semaines = TDomaine::NombreSemaines(Semaines) != 0 ? Semaines : SemainesPotentielles;
    TGardeBaseCourante gardeBase;
    AffecterBaseCourante(slot);
    std::uint32_t evalue = courant;
    std::uint32_t exclu = article.StatutCours == TypeStatutCours::EnseignementNormal ? courant : 0;
    // The copy is a trial record: it goes on every exit and the course becomes current again.
    struct Fin {
        TEmploiDuTempsParSemaine& edt;
        TNetCours& table;
        std::uint32_t courant;
        std::uint32_t copie = 0;
        ~Fin() {
            if (copie != 0) edt.SupprimerCoursTemporaire(copie);
            table.Handle()->XiLire(courant);
        }
    } fin{*this, *cours, courant};
    if (Duree != 0) {
        fin.copie = CreerCoursTemporaire(courant, semaines, Duree, SemainesPotentielles);
        if (fin.copie == 0) return std::make_shared<TErreur>(QStringLiteral("La copie du cours n'a pu être créée"));
        evalue = fin.copie;
        exclu = courant;
    }
    if (!evaluer(slot, evalue, semaines, exclu, Ignorees | DiagnosticsIgnoresSubstitut, (Options & 1) != 0, Genre,
                 Valeurs))
        return std::make_shared<TErreur>(QStringLiteral("Le cours n'a pu être évalué"));
    return {};
}

IResultat TEmploiDuTempsParSemaine::EvaluerPlacesSubstitut(std::uint8_t Genre, std::uint8_t Options,
                                                           const TDomaine& SemainesPotentielles,
                                                           std::uint32_t Duree, std::uint64_t Ignorees,
                                                           TValeursPlaces& Valeurs) {
    return EvaluerPlacesSubstitut(Genre, Options, TDomaine{}, SemainesPotentielles, Duree, Ignorees, Valeurs);
}
