#include "model/cours/OrdresSuppressionCours.h"

#include "database/BasesOuvertes.h"
#include "database/NetBaseTrans.h"
#include "model/cours/CompactageCours.h"
#include "model/cours/EmploiDuTemps.h"
#include "model/ressources/WinPrioriteRessourceGroupeDeSalles.h"
#include "model/ressources/WinSalle.h"

#include <algorithm>
#include <optional>
#include <set>

TSurVerrouCompactage& SurVerrouCompactage() {
    static TSurVerrouCompactage rappel;
    return rappel;
}

namespace {

// Keeps the caller's current course around the treatment.
class TGardeCurseurSuppressionCours {
public:
    explicit TGardeCurseurSuppressionCours(TNetCours* Table) : table_(Table) {
        if (table_ != nullptr) table_->EmpilerCourant();
    }
    ~TGardeCurseurSuppressionCours() {
        if (table_ != nullptr) table_->DepilerCourant();
    }
    TGardeCurseurSuppressionCours(const TGardeCurseurSuppressionCours&) = delete;
    TGardeCurseurSuppressionCours& operator=(const TGardeCurseurSuppressionCours&) = delete;

private:
    TNetCours* table_;
};

// The rooms of the course that are room groups (more than one occurrence).
void SallesPartageesSuppressionCours(INetBaseTables& Base, std::uint32_t Cours, std::set<std::uint32_t>& Salles) {
    TNetRelationCoursRessource* relations = TableRelationCoursRessource(Base);
    TNetSalle* salles = TableSalle(Base);
    if (relations == nullptr || relations->Handle() == nullptr || salles == nullptr || salles->Handle() == nullptr)
        return;
    relations->ParcourirRelationsDeCours(Cours, [&](std::uint32_t, const TArticleRelationCoursRessource& r) {
        if (r.GenreRessource == TypeGenreRessource::Salle && salles->NombreDOccurencesSalle(r.Composante) > 1)
            Salles.insert(r.Composante);
        return false;
    });
}

} // namespace

// ---- Deletion ----

TOrdreSupprimerCours::TOrdreSupprimerCours(int NumeroBase, std::vector<std::uint32_t> Cours, std::uint8_t Options)
    : TOrdreEmploiDuTemps(NumeroBase), Cours(std::move(Cours)), Options(Options) {}

IResultat TOrdreSupprimerCours::Traiter() {
    try {
        Refus.clear();
        TNetCours* table = TableCoursOrdre();
        INetBaseTables* base = Base();
        if (table == nullptr || base == nullptr) return std::make_shared<TErreurArticleInexistant>();
        TGardeCurseurSuppressionCours curseur(table);
        TGardeVerrouCompactage verrou(NumeroBase());
        // A failed deletion leaves nothing of the order behind.
        TGardeTransactionOrdre transactionOrdre(*base);
        TEmploiDuTemps& edt = TEmploiDuTemps::DeBase(NumeroBase());
        std::set<std::uint32_t> salles;
        bool ordinaire = false;
        for (const std::uint32_t numero : Cours) {
            TArticleCours c{};
            if (numero == 0 || !table->LireArticle(numero, c)) {
                TEmploiDuTemps::AjouterRefus(Refus, RaisonSuppressionCoursInexistant);
                continue;
            }
            if (c.Etat == TypeEtatCours::Impose && (Options & OptionSuppressionCoursImposes) == 0) {
                TEmploiDuTemps::AjouterRefus(Refus, RaisonSuppressionCoursImpose);
                continue;
            }
            // A refused course keeps everything it had.
            TGardeTransactionOrdre transactionCours(*base);
            if (c.StatutCours == TypeStatutCours::EnseignementNormal) {
                ordinaire = true;
                if (EtatCoursPlace(c.Etat) &&
                    edt.DeposerCours(numero, MasqueDomaine, (Options & OptionSuppressionDepot25) != 0 ? 25 : 17) != 0) {
                    TEmploiDuTemps::AjouterRefus(Refus, RaisonSuppressionDepot);
                    continue;
                }
                SallesPartageesSuppressionCours(*base, numero, salles);
            }
            if (c.Parente == TypeParenteCours::CoursPere) {
                const std::vector<std::uint32_t> fils = CoursFilsSelonLiens(*base, numero);
                if (!fils.empty()) {
                    TypeRefusMultiple refusFils;
                    edt.SupprimerCours(fils, std::uint8_t(Options | OptionSuppressionCoursImposes), refusFils);
                    if (!refusFils.empty()) {
                        TEmploiDuTemps::AjouterRefusMultiple(Refus, refusFils);
                        continue;
                    }
                }
            }
            if (!table->Handle()->XiLire(numero)) {
                TEmploiDuTemps::AjouterRefus(Refus, RaisonSuppressionCoursInexistant);
                continue;
            }
            IResultat r = SupprimerCoursAcces(Acces());
            if (EstEchec(r)) {
                if (CodeErreurAcces(r) == CodeAccesAvantSuppression) {
                    TEmploiDuTemps::AjouterRefus(Refus, RaisonSuppressionDependants);
                    continue;
                }
                return r;
            }
            transactionCours.Valider();
        }
        if (ordinaire)
            for (const std::uint32_t salle : salles)
                MettreAJourPrioritesGroupeDeSalles(*base, salle, MasqueDomaine);
        transactionOrdre.Valider();
        return {};
    } catch (const EResultatInterne& e) {
        return e.Resultat();
    }
}

void TOrdreSupprimerCours::EcrireRequete(TBinaryFormatter& F) const {
    TOrdreEmploiDuTemps::EcrireRequete(F);
    EcrireCours(F, Cours);
    EcrireBloc(F, &Options, 1);
}

void TOrdreSupprimerCours::LireRequete(TBinaryFormatter& F) {
    TOrdreEmploiDuTemps::LireRequete(F);
    LireCours(F, Cours);
    LireBloc(F, &Options, 1);
}

void TOrdreSupprimerCours::EcrireReponse(TBinaryFormatter& F) const {
    TOrdreEmploiDuTemps::EcrireReponse(F);
    EcrireRefusMultiple(F, Refus);
}

void TOrdreSupprimerCours::LireReponse(TBinaryFormatter& F) {
    TOrdreEmploiDuTemps::LireReponse(F);
    LireRefusMultiple(F, Refus);
}

// ---- Compaction lock ----

TOrdreVerrouCompactage::TOrdreVerrouCompactage(int NumeroBase, std::vector<std::uint32_t> Cours, std::int32_t Delta)
    : TOrdreEmploiDuTemps(NumeroBase), Cours(std::move(Cours)), Delta(Delta) {}

IResultat TOrdreVerrouCompactage::Traiter() {
    Refus.clear();
    const int compteur = ModifierCompteurVerrouillage(Delta, NumeroBase());
    Verrouille = compteur > 0;
    if (const TSurVerrouCompactage& rappel = SurVerrouCompactage()) rappel(Delta, NumeroBase());
    if (compteur > 0) return {};
    TNetCours* table = TableCoursOrdre();
    if (table == nullptr) return {};
    std::vector<std::uint32_t> aCompacter;
    std::set<std::uint32_t> vus;
    const auto ajouter = [&](std::uint32_t n) {
        if (vus.insert(n).second) aCompacter.push_back(n);
    };
    if (Cours.size() == 1 && Cours.front() == 0) {
        std::vector<std::uint32_t> tous = table->Handle()->XiListerNumeros(1);
        std::sort(tous.begin(), tous.end());
        for (const std::uint32_t n : tous) {
            TArticleCours c{};
            if (table->LireArticle(n, c) && c.StatutCours == TypeStatutCours::EnseignementNormal &&
                c.Parente != TypeParenteCours::CoursFils)
                ajouter(n);
        }
    } else {
        for (const std::uint32_t n : Cours) {
            TArticleCours c{};
            if (n == 0 || !table->LireArticle(n, c)) {
                TEmploiDuTemps::AjouterRefus(Refus, RaisonSuppressionCoursInexistant);
                continue;
            }
            ajouter(c.Parente == TypeParenteCours::CoursFils && c.CoursPere != 0 ? c.CoursPere : n);
        }
    }
    if (aCompacter.empty()) return {};
    // No compaction inside compaction: the deletions of the merges take and give back the lock too.
    struct TCompteurPendantCompactage {
        int slot;
        explicit TCompteurPendantCompactage(int s) : slot(s) { ModifierCompteurVerrouillage(+1, slot); }
        ~TCompteurPendantCompactage() { ModifierCompteurVerrouillage(-1, slot); }
    } pendant(NumeroBase());
    for (const std::uint32_t n : aCompacter)
        if (table->CoursExiste(n)) CompacterCoursIdentiques(n, NumeroBase());
    return {};
}

void TOrdreVerrouCompactage::EcrireRequete(TBinaryFormatter& F) const {
    TOrdreEmploiDuTemps::EcrireRequete(F);
    EcrireCours(F, Cours);
    F.EcrireInteger(Delta);
}

void TOrdreVerrouCompactage::LireRequete(TBinaryFormatter& F) {
    TOrdreEmploiDuTemps::LireRequete(F);
    // "Every course" travels as the Ident 0, which no course carries: it reads back as 0.
    LireCours(F, Cours);
    if (F.LireInteger(Delta) < 0) throw EErreurFlux(QString::fromUtf8(MessageErreurLectureFlux));
}

void TOrdreVerrouCompactage::EcrireReponse(TBinaryFormatter& F) const {
    TOrdreEmploiDuTemps::EcrireReponse(F);
    EcrireRefusMultiple(F, Refus);
    F.EcrireBooleen(Verrouille);
}

void TOrdreVerrouCompactage::LireReponse(TBinaryFormatter& F) {
    TOrdreEmploiDuTemps::LireReponse(F);
    LireRefusMultiple(F, Refus);
    if (F.LireBooleen(Verrouille) < 0) throw EErreurFlux(QString::fromUtf8(MessageErreurLectureFlux));
}

TGardeVerrouCompactage::TGardeVerrouCompactage(int NumeroBase) : numeroBase_(NumeroBase) {
    TEmploiDuTemps::DeBase(numeroBase_).VerrouillerCompactage();
}

TGardeVerrouCompactage::~TGardeVerrouCompactage() {
    try {
        TEmploiDuTemps::DeBase(numeroBase_).DeverrouillerCompactage(Cours);
    } catch (...) {
        // A destructor cannot pass a failure on; the counter at least comes down.
        ModifierCompteurVerrouillage(-1, numeroBase_);
    }
}

// ---- The timetable object's side ----

void TEmploiDuTemps::VerrouillerCompactage() {
    TOrdreVerrouCompactage ordre(NumeroBase(), {}, +1);
    ExecuterOrdre(ordre);
}

void TEmploiDuTemps::DeverrouillerCompactage(const std::vector<std::uint32_t>& Cours) {
    TOrdreVerrouCompactage ordre(NumeroBase(), Cours, -1);
    ExecuterOrdre(ordre);
}

void TEmploiDuTemps::CompacterCours(const std::vector<std::uint32_t>& Cours) {
    TOrdreVerrouCompactage ordre(NumeroBase(), Cours, 0);
    ExecuterOrdre(ordre);
}

void TEmploiDuTemps::SupprimerCours(const std::vector<std::uint32_t>& Cours, std::uint8_t Options,
                                    TypeRefusMultiple& Refus) {
    TOrdreSupprimerCours ordre(NumeroBase(), Cours, Options);
    NotifierAvant(Cours, 5, 6);
    struct TApres {
        TEmploiDuTemps& edt;
        const std::vector<std::uint32_t>& cours;
        ~TApres() { edt.NotifierApres(cours, 6); }
    } apres{*this, Cours};
    Refus = ExecuterOrdre(ordre) ? ordre.Refus : RefusEchecOrdre();
}

std::uint32_t TEmploiDuTemps::SupprimerCours(std::uint32_t Cours, std::uint8_t Options) {
    TypeRefusMultiple refus;
    SupprimerCours(std::vector<std::uint32_t>{Cours}, Options, refus);
    return MasqueDesRefus(refus);
}
